#include "obslog/ui/html_export_form.h"

#include <windows.h>

#include <vector>

#include "core/files.h"
#include "core/text.h"
#include "obslog/core/report_writers.h"
#include "winui/application.h"

namespace obslog {

using namespace winui;

namespace {
constexpr const char* kPagePath = "RESULT\\CROA.html";
constexpr const char* kSourcePath = "RESULT\\CROA_html.txt";

std::string CurrentDir() {
  wchar_t buffer[MAX_PATH] = {};
  const DWORD n = GetCurrentDirectoryW(MAX_PATH, buffer);
  return n > 0 && n < MAX_PATH ? core::WideToUtf8(std::wstring(buffer, n)) + "\\" : std::string();
}
}  // namespace

TForm14::TForm14(TComponent* owner) : TForm(owner) {
  SetName("Form14");
  SetCaption("HTML Export.");
  SetPosition(poScreenCenter);
  SetBorderStyle(bsSizeToolWin);
  SetBounds(0, 0, 640, 480);
  BuildForm(*this,
            {
                Row(&TForm14::Notebook1, "Notebook1", "", {4, 4, 624, 404}),
                Row<TTabSheet>("TabSheet1", "Notebook1", {}, "Page HTML"),
                Row<TTabSheet>("TabSheet2", "Notebook1", {}, "Source"),
                Row(&TForm14::WebBrowser1, "WebBrowser1", "TabSheet1", {}).Set([](THtmlView& v) {
                  v.SetAlign(alClient);
                }),
                Row(&TForm14::Memo1, "Memo1", "TabSheet2", {0, 0, 612, 336})
                    .Set([](TMemo& m) {
                      m.SetScrollBars(ssBoth);
                      m.SetWordWrap(false);
                    })
                    .On(&TForm14::Memo1Change),
                Row(&TForm14::Button1, "Button1", "TabSheet2", {4, 342, 260, 26},
                    "Copier la source vers le presse-papier.")
                    .On(&TForm14::Button1Click),
                Row(&TForm14::Button2, "Button2", "", {540, 416, 88, 28}, "Quitter")
                    .On(&TForm14::Button2Click),
                Row(&TForm14::Button3, "Button3", "", {440, 416, 88, 28}, "Actualiser")
                    .On(&TForm14::Button3Click)
                    .Set([](TButton& b) { b.SetVisible(false); }),
            });
  Notebook1->SetStyle(tsButtons);
  OnShow = [this](TObject* s) { FormShow(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
}

void TForm14::FormShow(TObject*) {
  std::vector<std::string> lines;
  if (core::ReadTextLines(kSourcePath, lines)) {
    // Setting the same text again changes nothing and saves nothing.
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    if (text != Memo1->GetLines()->GetText()) {
      // Saved once here: the memo may have no window yet to report the change.
      loading_ = true;
      Memo1->GetLines()->SetText(text);
      loading_ = false;
      Memo1Change(Memo1);
    }
  }
  SetCaption("HTML Export. " + dir_ + kSourcePath);
}

void TForm14::FormActivate(TObject*) { Button3Click(Button3); }

void TForm14::Memo1Change(TObject*) {
  if (loading_) return;
  dir_ = CurrentDir();
  if (SaveReportLines(dir_ + kPagePath, Memo1->GetLines()->ToVector()).written)
    Button3Click(Button3);
  // A page that cannot be saved leaves the view as it was.
}

void TForm14::Button1Click(TObject*) {
  Memo1->SelectAll();
  SendMessageW(Memo1->Handle(), WM_COPY, 0, 0);
}

void TForm14::Button2Click(TObject*) { Close(); }

void TForm14::Button3Click(TObject*) {
  if (dir_.empty()) return;
  try {
    WebBrowser1->LoadFromFile(dir_ + kPagePath);
  } catch (const std::exception&) {
    // The view keeps the page it showed.
  }
}

}  // namespace obslog
