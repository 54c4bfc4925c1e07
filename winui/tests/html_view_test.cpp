// The page view through a real window: what it draws (cell colour, table border, bold text, a
// picture), a link click handed to the shell, scrolling, and selection copied to the clipboard.
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "core/files.h"
#include "core/text.h"
#include "test_support/test_folder.h"
#include "test_support/test_images.h"
#include "winui/shell_open.h"
#include "winui/tests/all_controls.h"

namespace winui::testing {
namespace {

class HtmlViewTest : public nltest::FormTest<> {
 protected:
  void SetUp() override {
    nltest::UseApplicationLoop();
    nltest::FormTest<>::SetUp();
    form->SetBounds(40, 40, 460, 360);
    view = new THtmlView(form);
    view->SetBounds(0, 0, 400, 300);
    view->SetParent(form);
    SetShellOpenForTests([this](const std::string& target) { opened.push_back(target); });
  }
  void TearDown() override {
    SetShellOpenForTests(nullptr);
    nltest::FormTest<>::TearDown();
  }
  void ShowAndPaint() {
    form->Show();
    Pump();
    RedrawWindow(view->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Pump();
  }
  std::string WriteTemp(const std::string& name, const std::string& bytes) {
    const std::string path = folder.File(name);
    EXPECT_TRUE(core::ReplaceFileAtomically(path, bytes));
    return path;
  }
  COLORREF Pixel(int x, int y) {
    HDC dc = GetDC(view->Handle());
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(view->Handle(), dc);
    return c;
  }
  // The first box of that kind (and text), in page coordinates.
  const html::TBox* Box(html::TBox::TKind kind, const std::string& text = {}) {
    for (const html::TBox& b : view->PageLayout().Boxes)
      if (b.Kind == kind && (text.empty() || b.Text == text)) return &b;
    return nullptr;
  }
  // The rightmost pixel of a row range that is not white, or -1.
  int InkRight(int top, int bottom) {
    RECT client;
    GetClientRect(view->Handle(), &client);
    int right = -1;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < client.right; ++x)
        if (Pixel(x, y) != RGB(255, 255, 255)) right = std::max(right, x);
    return right;
  }

  THtmlView* view = nullptr;
  std::vector<std::string> opened;
  const nltest::TestFolder folder;
};

bool Near(COLORREF c, int r, int g, int b, int tolerance) {
  return std::abs(GetRValue(c) - r) <= tolerance && std::abs(GetGValue(c) - g) <= tolerance &&
         std::abs(GetBValue(c) - b) <= tolerance;
}

TEST_F(HtmlViewTest, DrawsCellColourTableBorderBoldTextAndPicture) {
  WriteTemp("html_view_q.png", imaging::MakeTestPng());
  const std::string page =
      WriteTemp("html_view_page.html",
                "<body bgcolor=white><table border=4 cellspacing=0 cellpadding=6><tr>"
                "<td bgcolor=\"#00C000\">cell</td></tr></table>"
                "<b>MMMMMMMM</b><br>MMMMMMMM<br><img src=\"html_view_q.png\" width=32 height=32>");
  view->LoadFromFile(page);
  ShowAndPaint();
  EXPECT_EQ(view->GetFileName(), page);

  const html::TBox* fill = Box(html::TBox::kFill);
  ASSERT_NE(fill, nullptr);
  EXPECT_TRUE(Near(Pixel(fill->X + fill->Width - 3, fill->Y + fill->Height - 3), 0, 0xC0, 0, 0));
  // The table's frame: 4 pixels wide, dark at its bottom right, around the cell.
  const html::TBox* frame = nullptr;
  for (const html::TBox& b : view->PageLayout().Boxes)
    if (b.Kind == html::TBox::kFrame && b.Thickness == 4) frame = &b;
  ASSERT_NE(frame, nullptr);
  const COLORREF edge = Pixel(frame->X + frame->Width - 2, frame->Y + frame->Height / 2);
  EXPECT_TRUE(Near(edge, 0x80, 0x80, 0x80, 0)) << std::hex << edge;
  EXPECT_EQ(Pixel(frame->X + frame->Width + 2, frame->Y + frame->Height / 2), RGB(255, 255, 255));

  // The bold run is wider on screen than its plain twin.
  std::vector<const html::TBox*> runs;
  for (const html::TBox& b : view->PageLayout().Boxes)
    if (b.Kind == html::TBox::kText && b.Text == "MMMMMMMM") runs.push_back(&b);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[0]->Style.Bold);
  const int boldRight = InkRight(runs[0]->Y, runs[0]->Y + runs[0]->Height);
  const int plainRight = InkRight(runs[1]->Y, runs[1]->Y + runs[1]->Height);
  EXPECT_GT(plainRight, runs[1]->X);
  EXPECT_GT(boldRight, plainRight + 3);

  // The picture, scaled to 32 x 32: each 8 x 8 quarter is now 16 x 16.
  const html::TBox* image = Box(html::TBox::kImage);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->Width, 32);
  for (const imaging::TTestQuarter& q : imaging::kTestQuarters) {
    // The half-transparent quarter over the page's white.
    auto over = [&](int v) { return (v * q.A + 255 * (255 - q.A) + 127) / 255; };
    const COLORREF c = Pixel(image->X + q.X * 2 + 8, image->Y + q.Y * 2 + 8);
    EXPECT_TRUE(Near(c, over(q.R), over(q.G), over(q.B), 1))
        << q.X << "," << q.Y << ": " << std::hex << c;
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(HtmlViewTest, AClickOnALinkAsksTheShellAndNothingElseDoes) {
  const std::string page =
      WriteTemp("html_view_links.html",
                "plain <a href=\"notes.html\">local</a> <a href=\"http://example.org/x\">web</a>");
  view->LoadFromFile(page);
  ShowAndPaint();
  EXPECT_TRUE(opened.empty());  // loading opens nothing
  const struct {
    const char* Word;
    std::vector<std::string> Opened;
  } kCases[] = {
      {"plain", {}},
      {"local", {folder.File("notes.html")}},
      {"web", {folder.File("notes.html"), "http://example.org/x"}},
  };
  for (const auto& c : kCases) {
    const html::TBox* b = Box(html::TBox::kText, c.Word);
    ASSERT_NE(b, nullptr) << c.Word;
    ClickAt(view->Handle(), b->X + b->Width / 2, b->Y + b->Height / 2);
    Pump();
    EXPECT_EQ(opened, c.Opened) << c.Word;
  }
  // A drag that starts on a link selects instead.
  const html::TBox* local = Box(html::TBox::kText, "local");
  SendMessageW(view->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(local->X + 1, local->Y + 4));
  SendMessageW(view->Handle(), WM_MOUSEMOVE, MK_LBUTTON,
               MAKELPARAM(local->X + local->Width - 1, local->Y + 4));
  SendMessageW(view->Handle(), WM_LBUTTONUP, 0,
               MAKELPARAM(local->X + local->Width - 1, local->Y + 4));
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(view->GetSelText(), "local");
}

// A report's link of 64 KB, as the HTML export writes it (the address also as the link's
// text): the click is answered with the refusal box at once. The clicks come from another thread
// with a bound, so a view that spends minutes measuring the word fails instead of passing late.
TEST_F(HtmlViewTest, AClickOnAVeryLongLinkGivesTheRefusalBox) {
  const std::string target = "http://example.org/" + std::string(64 * 1024, 'a');
  view->LoadFromString("<table border=1><tr><td><a href=" + target + ">" + target +
                       "</a></td></tr></table>after");
  ShowAndPaint();
  const html::TBox* link = Box(html::TBox::kText, target);
  ASSERT_NE(link, nullptr);
  // Drawn across the whole width (only its visible letters are drawn).
  RECT client;
  GetClientRect(view->Handle(), &client);
  EXPECT_GE(InkRight(link->Y, link->Y + link->Height), client.right - 12);
  std::vector<std::string> boxes;
  SetMessageBoxHook([&](const std::string& text, const std::string&, UINT) {
    boxes.push_back(text);
    return IDOK;
  });
  const HWND h = view->Handle();
  const LPARAM at = MAKELPARAM(link->X + 20, link->Y + link->Height / 2);
  std::atomic<int> answered = 0;
  std::atomic<bool> done = false;
  std::thread user([&] {
    DWORD_PTR result = 0;
    for (const UINT msg : {WM_LBUTTONDOWN, WM_LBUTTONUP})
      if (SendMessageTimeoutW(h, msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, at, SMTO_NORMAL,
                              20000, &result))
        ++answered;
    done = true;
  });
  const bool finished = PumpUntil([&] { return done.load(); }, 600000);
  user.join();
  SetMessageBoxHook(nullptr);
  ASSERT_TRUE(finished);
  EXPECT_EQ(answered.load(), 2);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("trop long"), std::string::npos) << boxes[0].substr(0, 300);
  EXPECT_LT(boxes[0].size(), 1000u);
  EXPECT_TRUE(opened.empty());

  // Selecting the whole word and painting it scrolled stay within the same bound.
  view->SelectAll();
  view->SetScrollTop(1);
  done = false;
  answered = 0;
  std::thread painter([&] {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(h, WM_PAINT, 0, 0, SMTO_NORMAL, 20000, &result)) ++answered;
    done = true;
  });
  EXPECT_TRUE(PumpUntil([&] { return done.load(); }, 600000));
  painter.join();
  EXPECT_EQ(answered.load(), 1);
  EXPECT_EQ(view->GetSelText().size(), target.size() + 7);
  EXPECT_TRUE(errors.empty());
}

TEST_F(HtmlViewTest, ScrollingMovesTheContent) {
  std::string html =
      "<table cellspacing=0 cellpadding=0><tr><td bgcolor=red height=60 "
      "width=200>top</td></tr></table>";
  for (int i = 0; i < 60; ++i) html += "line " + std::to_string(i) + "<br>";
  view->LoadFromString(html);
  ShowAndPaint();
  const html::TBox* fill = Box(html::TBox::kFill);
  ASSERT_NE(fill, nullptr);
  const int x = fill->X + 150, bottom = fill->Y + fill->Height;
  ASSERT_EQ(Pixel(x, bottom - 5), RGB(255, 0, 0));
  ASSERT_GT(view->PageLayout().Height, 600);

  SendMessageW(view->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
  Pump();
  const int moved = view->GetScrollTop();
  EXPECT_EQ(moved, 20);
  EXPECT_EQ(GetScrollPos(view->Handle(), SB_VERT), moved);
  EXPECT_EQ(Pixel(x, bottom - 5), RGB(255, 255, 255));
  EXPECT_EQ(Pixel(x, bottom - moved - 5), RGB(255, 0, 0));

  // The wheel, the keyboard and the bottom of the page.
  SendMessageW(view->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  EXPECT_EQ(view->GetScrollTop(), moved + 60);
  view->SetFocus();
  PressKey(view->Handle(), VK_END);
  RECT client;
  GetClientRect(view->Handle(), &client);
  EXPECT_EQ(view->GetScrollTop(), view->PageLayout().Height - client.bottom);
  PressKey(view->Handle(), VK_HOME);
  EXPECT_EQ(view->GetScrollTop(), 0);
}

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return "<no clipboard>";
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    if (auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
      text = core::WideToUtf8(p);
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return text;
}

TEST_F(HtmlViewTest, SelectionWithTheMouseIsCopiedWithCtrlC) {
  view->LoadFromString("alpha beta<br>gamma <b>delta</b> &#201;toile");
  ShowAndPaint();
  const html::TBox* from = Box(html::TBox::kText, "beta");
  const html::TBox* to = Box(html::TBox::kText, "delta");
  ASSERT_TRUE(from && to);
  SendMessageW(view->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from->X, from->Y + 4));
  SendMessageW(view->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to->X + to->Width, to->Y + 4));
  SendMessageW(view->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(to->X + to->Width, to->Y + 4));
  EXPECT_EQ(view->GetSelText(), "beta\r\ngamma delta");

  // The selection is drawn highlighted.
  Pump();
  RedrawWindow(view->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(Pixel(from->X + 1, from->Y + 1), GetSysColor(COLOR_HIGHLIGHT));

  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  PressKey(view->Handle(), 'C');
  EXPECT_EQ(ClipboardText(), "beta\r\ngamma delta");
  PressKey(view->Handle(), 'A');
  PressKey(view->Handle(), 'C');
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(ClipboardText(), "alpha beta\r\ngamma delta \xC3\x89toile");
  EXPECT_TRUE(errors.empty());
}

TEST_F(HtmlViewTest, AnUnreadableFileKeepsThePageShown) {
  view->LoadFromString("kept");
  EXPECT_THROW(view->LoadFromFile(folder.File("html_view_missing.html")), core::Error);
  ASSERT_NE(Box(html::TBox::kText, "kept"), nullptr);
}

}  // namespace
}  // namespace winui::testing
