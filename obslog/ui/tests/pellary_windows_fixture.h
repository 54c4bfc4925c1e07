#pragma once
// What the tests of Pellary's windows share: the fixture that gives every test a program folder,
// an application and windows of its own, and the message boxes of the whole run, answered from a
// queue (pellary_windows_fixture.cpp).
#include <windows.h>
#include <windowsx.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/ini_file.h"
#include "core/text.h"
#include "imaging/picture_size.h"
#include "obslog/core/editor_lists.h"
#include "obslog/core/language_table.h"
#include "obslog/core/picture_link.h"
#include "obslog/core/report_columns.h"
#include "obslog/core/report_database.h"
#include "obslog/tools/sample_reports.h"
#include "obslog/ui/forms.h"
#include "obslog/ui/html_export_form.h"
#include "obslog/ui/main_form.h"
#include "obslog/ui/small_forms.h"
#include "skin/win/skin_component.h"
#include "skin/win/skin_form.h"
#include "skin/win/skin_host.h"
#include "skin/win/tests/hit_test_map.h"
#include "test_support/caption_placement.h"
#include "test_support/program_windows.h"
#include "test_support/test_files.h"
#include "test_support/test_images.h"
#include "test_support/win_input.h"
#include "test_support/wine_test_support.h"
#include "winui/application.h"
#include "winui/form_texts.h"

namespace obslog::windows_test {

namespace fs = std::filesystem;
using namespace winui;

inline constexpr size_t kSampleCount = 12;

inline nltest::ProgramWatch program;
inline std::vector<nltest::ShownBox>& boxes = program.boxes;
inline std::vector<int>& answers =
    program.answers;  // the buttons the next boxes get (IDOK when none is left)
inline std::vector<std::string>& errors = program.errors;
inline fs::path programFolder;

using nltest::PumpUntil;

using nltest::ReadFile;
using nltest::WriteFile;

inline const char* const kSettings =
    "[TEXTURES]\r\nAPP_NOCTILANE=1\r\n[OPTIONS]\r\nSCALE_PICK=0\r\nCOULEUR=12\r\nLANGUE=1\r\n"
    "[SITE]\r\nVILLE=Lyon\r\n";

// The width `text` takes in `font`.
inline int TextWidth(const std::string& text, TFont* font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font->Handle());
  const std::wstring w = core::Utf8ToWide(text);
  SIZE size{};
  GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

// Every test gets a program folder, an application and windows of its own, so that no test
// sees what another one saved, deleted or closed, whatever order they run in.
class PellaryWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    program.Clear();
    static int folderNumber = 0;
    folder_.emplace("pellary-windows-" + std::to_string(++folderNumber));
    programFolder = folder_->Path();
    folder_->Write("DATABASE/pellary.xml", DatabaseBytes());
    folder_->Write(
        "DATABASE/city.csv",
        "Paris;48;51;24;N;2;21;3;E\r\nCassée;4x;0;0;N;1;0;0;E\r\nLyon;45;45;0;N;4;50;0;E\r\n");
    folder_->Write("LANG/language_cr_fr.ini", "[francais]\r\n");
    // The catalogues come with the program: the catalogue windows read them when created.
    folder_->CopyData({"LANG/language_cr_ru.ini", "DATABASE/messier.csv", "DATABASE/caldwell.csv",
                       "DATABASE/autres.csv"});
    folder_->Write("Noctilane.INI", kSettings);
    PrepareFolder();
    sharedApplication_ = Application;
    Application = new TApplication;
    program.WatchErrors();
    Application->SetTitle("Pellary");
    CreatePellaryForms();
    Form1->Show();
    ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(Form1->Handle()) != 0; }));
  }
  void TearDown() override {
    EXPECT_TRUE(errors.empty()) << errors.front();
    if (Form1->DataSource1->Editing()) Form1->DataSource1->Cancel();
    Form1->Button3Click(nullptr);
    // A quit request still queued would end the next test's application.
    Application->ProcessMessages();
    delete Application;
    Application = sharedApplication_;
    folder_.reset();
  }
  // What DATABASE\pellary.xml holds when the program starts.
  virtual std::string DatabaseBytes() const { return MakeSampleDatabase(kSampleCount); }
  // Changes the program folder before the program starts.
  virtual void PrepareFolder() {}
  ClientTable& table() { return Form1->cds1; }
  std::string Value(const char* field) { return table().FieldByName(field).AsString(); }
  // The names of the reports the table shows, in order.
  std::vector<std::string> ShownNames() {
    std::vector<std::string> names;
    for (int i = 0; i < table().RecordCount(); ++i)
      names.push_back(Form1->DataSource1->RowText(i, "nom"));
    return names;
  }
  static void ClickAt(HWND h, int x, int y) {
    nltest::ClickAt(h, x, y);
    Application->ProcessMessages();
  }
  void Navigate(TNavigateBtn button) {
    Form1->DBNavigator1->BtnClick(button);
    Application->ProcessMessages();
  }
  // Types at the end of the control's text.
  void TypeInto(TWinControl* c, const std::wstring& text) {
    SetFocus(c->Handle());
    SendMessageW(c->Handle(), EM_SETSEL, 0x7FFF, 0x7FFF);
    for (wchar_t ch : text) SendMessageW(c->Handle(), WM_CHAR, ch, 1);
    Application->ProcessMessages();
  }
  void ChooseItem(TCustomComboBox* box, int index) {
    SendMessageW(box->Handle(), CB_SETCURSEL, index, 0);
    SendMessageW(GetParent(box->Handle()), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(box->Handle()), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box->Handle()));
    Application->ProcessMessages();
  }

 private:
  TApplication* sharedApplication_ = nullptr;
  std::optional<nltest::ProgramFolder> folder_;
};

}  // namespace obslog::windows_test
