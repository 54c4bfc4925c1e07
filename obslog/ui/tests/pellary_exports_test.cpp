// Pellary's exports: the report written as the editors and the viewer show it, Cyrillic
// included, a failed export that says so, the text viewer and the HTML viewer.
#include "obslog/ui/tests/pellary_windows_fixture.h"

namespace obslog::windows_test {
namespace {

TEST_F(PellaryWindows, ExportsWriteTheReportAsTheEditorsShowIt) {
  // The second sample report: every character of it fits the 8-bit files (the first one's
  // comment has Cyrillic letters, which make the text export UTF-8).
  Navigate(nbFirst);
  Navigate(nbNext);
  TypeInto(Form1->DBEdit1, L" <b>&");  // an unsaved edit is exported as typed
  const std::string name = Form1->DBEdit1->GetText();
  Form1->ExportReport(TForm1::ExportKind::Text);
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  EXPECT_TRUE(IsWindowVisible(Form4->Handle()));
  const std::string viewer = Form4->Memo1->GetText();
  EXPECT_NE(viewer.find(name), std::string::npos);
  EXPECT_NE(core::Cp1252ToUtf8(ReadFile(programFolder / "RESULT" / "CROA.txt")).find(name),
            std::string::npos);
  Form1->ExportReport(TForm1::ExportKind::Html);
  const std::string html = ReadFile(programFolder / "RESULT" / "CROA_html.txt");
  EXPECT_NE(html.find("&lt;b&gt;&amp;"), std::string::npos);
  EXPECT_EQ(Form4->Memo1->GetText(), viewer);  // the HTML goes to its own viewer
  Form4->Hide();
  Form14->Hide();
  Navigate(nbCancel);
}

// The viewer's text as lines, each ended as a file ends it.
std::string ViewerLinesWithCrLf() {
  std::string text;
  for (int i = 0; i < Form4->Memo1->GetLines()->Count(); ++i)
    text += Form4->Memo1->GetLines()->Get(i) + "\r\n";
  return text;
}

// A report in Russian goes out whole as the viewer shows it: the file is UTF-8 after its mark
// (Windows-1252 has no Cyrillic) and holds the viewer's text, line for line.
TEST_F(PellaryWindows, ACyrillicReportIsWrittenAsTheViewerShowsIt) {
  Navigate(nbFirst);
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  Form1->DataSource1->Edit();
  Form1->DataSource1->SetFieldText("nom", "Москва: Луна и Юпитер");
  Form1->DataSource1->SetFieldText("objet_obs", "NGC 7000 Hα");
  Application->ProcessMessages();
  for (const auto kind : {TForm1::ExportKind::Text, TForm1::ExportKind::BBCode}) {
    boxes.clear();
    Form1->ExportReport(kind);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    ASSERT_TRUE(IsWindowVisible(Form4->Handle()));
    const std::string viewer = ViewerLinesWithCrLf();
    EXPECT_NE(viewer.find("Москва: Луна и Юпитер\r\n"), std::string::npos) << viewer;
    EXPECT_NE(viewer.find("NGC 7000 Hα\r\n"), std::string::npos) << viewer;
    EXPECT_EQ(ReadFile(programFolder / "RESULT" / "CROA.txt"), "\xEF\xBB\xBF" + viewer);
  }
  Form4->Hide();
  Navigate(nbCancel);
}

// A write that fails shows no viewer (an open one closes: it held an older report) and says so
// once, in the interface's language, with Windows paths; Enter pressed to close the box reaches
// no viewer, and typed into the viewer it adds no line before the report.
TEST_F(PellaryWindows, AFailedExportShowsNoOlderReportAndSaysSoInOneLanguage) {
  Navigate(nbFirst);
  Navigate(nbNext);
  Form1->ExportReport(TForm1::ExportKind::Text);
  ASSERT_TRUE(IsWindowVisible(Form4->Handle()));
  const std::string shown = Form4->Memo1->GetText();
  SetFocus(Form4->Memo1->Handle());
  for (int i = 0; i < 5; ++i) {
    PostMessageW(Form4->Memo1->Handle(), WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(Form4->Memo1->Handle(), WM_CHAR, '\r', 1);
    PostMessageW(Form4->Memo1->Handle(), WM_KEYUP, VK_RETURN, 0xC0000001);
  }
  Application->ProcessMessages();
  EXPECT_EQ(Form4->Memo1->GetText(), shown);

  const fs::path file = programFolder / "RESULT" / "CROA.txt";
  const std::string older = ReadFile(file);
  // Another program holds the file open without sharing: it can be neither replaced nor removed.
  const HANDLE held = CreateFileW(file.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Form1->ApplyLanguage("russe");
  boxes.clear();
  Form1->ExportReport(TForm1::ExportKind::BBCode);
  CloseHandle(held);
  EXPECT_FALSE(IsWindowVisible(Form4->Handle()));
  EXPECT_EQ(Form1->LastExport(), TForm1::ExportKind::None);  // "Imprimer" prints nothing older
  ASSERT_EQ(boxes.size(), 1u);
  const std::string message = boxes[0].text;
  EXPECT_EQ(message.rfind("Не удалось записать файл ", 0), 0u) << message;
  EXPECT_NE(message.find("\\RESULT\\CROA.txt."), std::string::npos) << message;
  EXPECT_EQ(message.find('/'), std::string::npos) << message;
  // The file could not be removed either: the message says it still holds the older export.
  EXPECT_EQ(ReadFile(file), older);
  EXPECT_NE(message.find("Внимание"), std::string::npos) << message;
  EXPECT_EQ(message.find("Cannot"), std::string::npos) << message;
  Navigate(nbCancel);
}

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* w = static_cast<const wchar_t*>(GlobalLock(h))) {
      text = core::WideToUtf8(w);
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return text;
}

void EmptyTheClipboard() {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
}

// The text viewer opens at the report's first line, scrolls, copies the whole text from its
// button or with Ctrl+A, Ctrl+C, and closes from its own button.
TEST_F(PellaryWindows, TextViewerShowsCopiesAndClosesTheExport) {
  Navigate(nbFirst);
  Navigate(nbNext);
  Form1->DataSource1->Edit();
  std::string comment;
  for (int i = 1; i <= 60; ++i) comment += "Remarque " + std::to_string(i) + "\r\n";
  Form1->DataSource1->SetFieldText("commentaires", comment);
  Form1->ExportReport(TForm1::ExportKind::BBCode);
  ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(Form4->Handle()) != 0; }));
  const HWND memo = Form4->Memo1->Handle();
  EXPECT_TRUE(GetWindowLongW(memo, GWL_STYLE) & WS_VSCROLL);
  EXPECT_GT(SendMessageW(memo, EM_GETLINECOUNT, 0, 0), 70);
  EXPECT_EQ(SendMessageW(memo, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  const std::string text = Form4->Memo1->GetText();
  ASSERT_EQ(text.rfind("Nom du CROA : ", 0), 0u) << text.substr(0, 40);

  auto* copy = dynamic_cast<TButton*>(Form4->FindComponent("Button1"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetCaption(), "Copier le CROA vers le presse-papier");
  EmptyTheClipboard();
  copy->Click();
  EXPECT_EQ(ClipboardText(), text);

  EmptyTheClipboard();
  Form4->Memo1->SetSelStart(3);
  Form4->Memo1->SetSelLength(0);
  SetFocus(memo);
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  for (WORD key : {WORD('A'), WORD('C')}) {
    PostMessageW(memo, WM_KEYDOWN, key, 1);
    PostMessageW(memo, WM_KEYUP, key, 0xC0000001);
    Application->ProcessMessages();
  }
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(ClipboardText(), text);

  auto* quit = dynamic_cast<TButton*>(Form4->FindComponent("Button2"));
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->GetCaption(), "Quitter");
  quit->Click();
  EXPECT_TRUE(PumpUntil([] { return IsWindowVisible(Form4->Handle()) == 0; }));
  Navigate(nbCancel);
}

TEST_F(PellaryWindows, ExportMenuHtmlItemShowsTheReportInTheHtmlViewer) {
  Navigate(nbFirst);
  Navigate(nbNext);
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  const std::string name = Value("nom");
  const std::string comment = Value("commentaires");
  ASSERT_FALSE(IsWindowVisible(Form14->Handle()));
  // The user opens the export menu and takes its second item with the keyboard: the timer runs
  // inside the menu's loop and types once the menu is up (or, bounded, after 10 s).
  bool typed = false;
  const DWORD opened = GetTickCount();
  auto* timer = new TTimer(Form1);
  timer->SetInterval(20);
  timer->OnTimer = [&](TObject*) {
    const HWND menu = FindWindowW(L"#32768", nullptr);
    const bool up = menu && IsWindowVisible(menu);
    if (typed || (!up && GetTickCount() - opened < 10000)) return;
    typed = true;
    for (WORD key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
      PostMessageW(Form1->Handle(), WM_KEYDOWN, key, 1);
      PostMessageW(Form1->Handle(), WM_KEYUP, key, 0xC0000001);
    }
  };
  Form1->SpeedButton2->Click();
  delete timer;
  EXPECT_EQ(Form1->LastExport(), TForm1::ExportKind::Html);
  ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(Form14->Handle()) != 0; }));
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  // The source, the page saved from it and the page view all hold the report (the files with
  // the name's accents as character references: its "CROA nnnnn" is taken there).
  const std::string number = name.substr(0, 10);
  const std::string source = Form14->Memo1->GetText();
  EXPECT_NE(source.find(number), std::string::npos);
  EXPECT_NE(source.find("<table"), std::string::npos);
  const std::string page = ReadFile(programFolder / "RESULT" / "CROA.html");
  EXPECT_NE(page.find(number), std::string::npos);
  EXPECT_EQ(page, ReadFile(programFolder / "RESULT" / "CROA_html.txt"));
  EXPECT_NE(Form14->WebBrowser1->GetFileName().find("CROA.html"), std::string::npos);
  Form14->WebBrowser1->SelectAll();
  const std::string shown = Form14->WebBrowser1->GetSelText();
  EXPECT_NE(shown.find(name), std::string::npos);
  EXPECT_NE(shown.find(comment.substr(0, comment.find('\r'))), std::string::npos);
  EXPECT_EQ(shown.find("<td"), std::string::npos);  // shown as a page, not as its source
  Form14->Hide();
}

// The page view shows the export's white space as a browser does: one blank where an element
// meets the text beside it, and the comment's line break as a blank.
TEST_F(PellaryWindows, HtmlViewKeepsOneBlankAcrossElementEdges) {
  Navigate(nbFirst);
  Navigate(nbNext);
  Form1->ExportReport(TForm1::ExportKind::Html);
  ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(Form14->Handle()) != 0; }));
  Form14->WebBrowser1->SelectAll();
  const std::string shown = Form14->WebBrowser1->GetSelText();
  EXPECT_NE(shown.find("AD : " + Value("AD") + " DEC: " + Value("DEC")), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("Commentaires : Belle nuit, seeing 3/5. Objet"), std::string::npos) << shown;

  // On the screen too: the blank between two words of a line stays free of ink.
  THtmlView* view = Form14->WebBrowser1;
  const auto& words = view->PageLayout().Boxes;
  const auto dec = std::find_if(words.begin(), words.end(),
                                [](const html::TBox& b) { return b.Text == "DEC:"; });
  ASSERT_NE(dec, words.end());
  view->ClearSelection();
  view->SetScrollTop(dec->Y - 20);
  RedrawWindow(view->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  RECT client;
  GetClientRect(view->Handle(), &client);
  HDC screen = GetDC(view->Handle());
  int gaps = 0;
  for (size_t i = 1; i < words.size(); ++i) {
    const html::TBox &a = words[i - 1], &b = words[i];
    if (a.Kind != html::TBox::kText || b.Kind != html::TBox::kText || a.Line != b.Line ||
        !b.SpaceBefore)
      continue;
    const int top = b.Y - view->GetScrollTop();
    if (top < 0 || top + b.Height > client.bottom) continue;
    ++gaps;
    int ink = 0;
    for (int x = a.X + a.Width; x < b.X; ++x)
      for (int y = top; y < top + b.Height; ++y) {
        const COLORREF p = GetPixel(screen, x, y);
        ink += GetRValue(p) + GetGValue(p) + GetBValue(p) < 3 * 160;
      }
    EXPECT_EQ(ink, 0) << "between \"" << a.Text << "\" and \"" << b.Text << "\"";
  }
  ReleaseDC(view->Handle(), screen);
  EXPECT_GT(gaps, 10);
  Form14->Hide();
}

}  // namespace
}  // namespace obslog::windows_test
