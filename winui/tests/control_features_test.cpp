// Smaller control features driven through real windows: pictures of every format in an image,
// a label's accelerator that focuses another control, an edit's letter case and select-on-
// enter, pictures on tabs, a transparent panel.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/text.h"
#include "test_support/test_folder.h"
#include "test_support/test_images.h"
#include "winui/tests/all_controls.h"

namespace winui::testing {
namespace {

class FeatureTest : public nltest::FormTest<> {
 protected:
  void SetUp() override {
    // The application's loop, where accelerators and dialog keys are handled.
    nltest::UseApplicationLoop();
    nltest::FormTest<>::SetUp();
    form->SetBounds(40, 40, 420, 320);
    form->SetColor(clWhite);
  }
  template <class T>
  T* Add(int left, int top, int width, int height, TWinControl* parent = nullptr) {
    auto* c = new T(form);
    c->SetBounds(left, top, width, height);
    c->SetParent(parent ? parent : form);
    return c;
  }
  void ShowAndPaint() {
    form->Show();
    Pump();
    RedrawWindow(form->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
  }
  const nltest::TestFolder folder;
};

COLORREF PixelOf(HWND h, int x, int y) {
  HDC dc = GetDC(h);
  COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(h, dc);
  return c;
}

bool Near(COLORREF c, int r, int g, int b, int tolerance) {
  return std::abs(GetRValue(c) - r) <= tolerance && std::abs(GetGValue(c) - g) <= tolerance &&
         std::abs(GetBValue(c) - b) <= tolerance;
}

std::string WriteTemp(const nltest::TestFolder& folder, const std::string& name,
                      const std::string& bytes) {
  std::string path = folder.File(name);
  EXPECT_TRUE(core::ReplaceFileAtomically(path, bytes));
  return path;
}

// ---------------------------------------------------------------- image

TEST_F(FeatureTest, ImageLoadsJpegPngAndGifWithTheirColours) {
  using namespace imaging;
  auto* image = Add<TImage>(10, 10, 40, 40);
  const struct {
    const char* file;
    std::string (*make)();
    int tolerance;
  } cases[] = {{"winui_test.jpg", MakeTestJpeg, 12},
               {"winui_test.gif", MakeTestGif, 0},
               {"winui_test.png", MakeTestPng, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = WriteTemp(folder, c.file, c.make());
    image->LoadFromFile(path);
    core::RemoveFile(path);
    ASSERT_EQ(image->Picture()->GetWidth(), kTestImageSize);
    ASSERT_EQ(image->Picture()->GetHeight(), kTestImageSize);
    for (const TTestQuarter& q : kTestQuarters) {
      // The PNG's half-transparent quarter is blended over the image's (the form's) white.
      const bool blended = c.make == MakeTestPng && q.A != 255;
      auto over = [&](int v) { return blended ? (v * q.A + 255 * (255 - q.A) + 127) / 255 : v; };
      COLORREF p = image->Picture()->Canvas()->GetPixel(q.X + 4, q.Y + 4);
      EXPECT_TRUE(Near(p, over(q.R), over(q.G), over(q.B), c.tolerance))
          << "quarter " << q.X << "," << q.Y << ": " << std::hex << p;
    }
  }
  // The last one (the PNG) is what the control shows.
  ShowAndPaint();
  const TTestQuarter& topLeft = kTestQuarters[0];
  EXPECT_TRUE(Near(PixelOf(image->Handle(), 3, 3), topLeft.R, topLeft.G, topLeft.B, 1));
  EXPECT_TRUE(errors.empty());
}

TEST_F(FeatureTest, ImageKeepsItsPictureWhenAFileCannotBeRead) {
  auto* image = Add<TImage>(10, 10, 40, 40);
  const std::string good = WriteTemp(folder, "winui_good.gif", imaging::MakeTestGif());
  image->LoadFromFile(good);
  core::RemoveFile(good);
  const COLORREF before = image->Picture()->Canvas()->GetPixel(12, 12);
  const std::string bad = WriteTemp(folder, "winui_bad.jpg", "\xFF\xD8\xFF this is no picture");
  const std::string cases[] = {bad, folder.File("winui_missing.png")};
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    try {
      image->LoadFromFile(path);
      ADD_FAILURE() << "loaded";
    } catch (const core::Error& e) {
      EXPECT_NE(std::string(e.what()).find(path.substr(path.find("winui_"))), std::string::npos)
          << e.what();
    }
    EXPECT_EQ(image->Picture()->GetWidth(), imaging::kTestImageSize);
    EXPECT_EQ(image->Picture()->Canvas()->GetPixel(12, 12), before);
  }
  core::RemoveFile(bad);
}

// ---------------------------------------------------------------- label accelerator

TEST_F(FeatureTest, AltWithALabelsLetterFocusesItsControlWhenThatCanTakeTheFocus) {
  auto* label = Add<TLabel>(10, 10, 60, 16);
  label->SetCaption("&Jour :");
  auto* edit = Add<TEdit>(80, 8, 80, 22);
  auto* button = Add<TButton>(180, 8, 80, 24);
  button->SetCaption("OK");
  label->SetFocusControl(edit);
  ShowAndPaint();

  const struct {
    const char* name;
    wchar_t key;
    bool targetEnabled;
    bool showAccel;
    bool focused;  // the edit has the focus after Alt+key
  } cases[] = {
      {"its letter", L'j', true, true, true},
      {"its letter in capitals", L'J', true, true, true},
      {"another letter", L'o', true, true, false},
      {"disabled target", L'j', false, true, false},
      {"accelerators not shown", L'j', true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    edit->SetEnabled(c.targetEnabled);
    label->SetShowAccelChar(c.showAccel);
    button->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == button->Handle(); }));
    PostMessageW(button->Handle(), WM_SYSCHAR, c.key, 1 << 29);
    if (c.focused) {
      EXPECT_TRUE(PumpUntil([&] { return edit->Focused(); }));
    } else {
      Pump();
      EXPECT_TRUE(button->Focused());
    }
  }
  // A freed focus control is forgotten, not used.
  delete edit;
  EXPECT_EQ(label->GetFocusControl(), nullptr);
  label->SetShowAccelChar(true);
  PostMessageW(button->Handle(), WM_SYSCHAR, L'j', 1 << 29);
  Pump();
  EXPECT_TRUE(button->Focused());
  EXPECT_TRUE(errors.empty());
}

// ---------------------------------------------------------------- edit

TEST_F(FeatureTest, EditCharCaseChangesTypedLettersAndTheTextThere) {
  auto* edit = Add<TEdit>(10, 10, 200, 22);
  ShowAndPaint();
  const struct {
    TEditCharCase charCase;
    const char* before;  // text set before the case is chosen
    const char* after;   // ...as the case leaves it
    const wchar_t* typed;
    const char* result;
  } cases[] = {
      {ecUpperCase, "Pic du Midi", "PIC DU MIDI", L" été", "PIC DU MIDI ÉTÉ"},
      {ecLowerCase, "Pic du Midi", "pic du midi", L" ÉTÉ", "pic du midi été"},
      {ecNormal, "Pic du Midi", "Pic du Midi", L" Été", "Pic du Midi Été"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    edit->SetCharCase(ecNormal);
    edit->SetText(c.before);
    edit->SetCharCase(c.charCase);
    EXPECT_EQ(edit->GetText(), c.after);
    edit->SetFocus();
    edit->SetSelStart(static_cast<int>(core::Utf8ToWide(c.after).size()));
    Type(edit->Handle(), c.typed);
    EXPECT_EQ(edit->GetText(), c.result);
  }
}

TEST_F(FeatureTest, TabIntoAnEditSelectsItsWholeTextWhenAutoSelectIsOn) {
  auto* first = Add<TEdit>(10, 10, 100, 22);
  auto* edit = Add<TEdit>(10, 40, 100, 22);
  auto* memo = Add<TMemo>(10, 70, 100, 60);
  ShowAndPaint();
  const struct {
    const char* name;
    TCustomEdit* target;
    bool autoSelect;
    int selected;  // characters selected after the Tab
  } cases[] = {
      {"edit", edit, true, 8},
      {"edit without AutoSelect", edit, false, 0},
      {"memo", memo, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.target->SetText("Saturne.");
    c.target->SetAutoSelect(c.autoSelect);
    c.target->SetSelStart(0);
    c.target->SetSelLength(0);
    // Tab from the control before it.
    TWinControl* before = c.target == edit ? static_cast<TWinControl*>(first) : edit;
    before->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return before->Focused(); }));
    PressKey(before->Handle(), VK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return c.target->Focused(); }));
    EXPECT_EQ(c.target->GetSelStart(), 0);
    EXPECT_EQ(c.target->GetSelLength(), c.selected);
  }
}

// ---------------------------------------------------------------- tab pictures

// A square picture of one colour.
void Fill(TBitmap& b, COLORREF color) {
  b.SetSize(16, 16);
  RECT r{0, 0, 16, 16};
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(b.Canvas()->GetHandle(), &r, brush);
  DeleteObject(brush);
}

// Some pixel of the rectangle of the window has exactly that colour.
bool Shows(HWND h, const RECT& r, COLORREF color) {
  HDC dc = GetDC(h);
  bool found = false;
  for (int y = r.top; y < r.bottom && !found; ++y)
    for (int x = r.left; x < r.right && !found; ++x) found = GetPixel(dc, x, y) == color;
  ReleaseDC(h, dc);
  return found;
}

TEST_F(FeatureTest, TabsShowThePicturesOfTheirImageIndex) {
  const COLORREF red = RGB(255, 0, 0), green = RGB(0, 160, 0);
  auto* images = new TImageList(form);
  TBitmap picture;
  Fill(picture, red);
  ASSERT_EQ(images->Add(picture), 0);
  Fill(picture, green);
  ASSERT_EQ(images->Add(picture), 1);
  auto* pages = Add<TPageControl>(10, 10, 380, 200);
  TTabSheet* lune = pages->AddPage("TabSheet1", "Lune");
  TTabSheet* mars = pages->AddPage("TabSheet2", "Mars");
  lune->SetImageIndex(1);
  mars->SetImageIndex(0);
  pages->SetImages(images);
  ShowAndPaint();
  HWND h = pages->Handle();
  auto tab = [&](int i) { return pages->TabRect(i); };
  EXPECT_TRUE(Shows(h, tab(0), green));
  EXPECT_FALSE(Shows(h, tab(0), red));
  EXPECT_TRUE(Shows(h, tab(1), red));

  // A changed index shows at once; -1 shows none.
  lune->SetImageIndex(-1);
  mars->SetImageIndex(1);
  ShowAndPaint();
  EXPECT_FALSE(Shows(h, tab(0), green));
  EXPECT_TRUE(Shows(h, tab(1), green));

  // The list freed before the page control: the tabs lose their pictures, nothing breaks.
  delete images;
  EXPECT_EQ(pages->GetImages(), nullptr);
  ShowAndPaint();
  EXPECT_FALSE(Shows(h, tab(1), green));
  EXPECT_TRUE(errors.empty());
}

// Switching sheets back and forth: only the active sheet is shown, on top, and painted by the
// switch itself (no repaint asked for).
TEST_F(FeatureTest, SwitchedSheetsShowOnlyTheActiveOneOnTopAndPainted) {
  const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};
  auto* pages = Add<TPageControl>(10, 10, 380, 200);
  std::vector<TTabSheet*> sheets;
  std::vector<TPanel*> panels;
  for (int i = 0; i < 3; ++i) {
    sheets.push_back(pages->AddPage("TabSheet" + std::to_string(i + 1), "Page"));
    // Each sheet's panel in a place of its own: what another sheet showed there must go.
    panels.push_back(Add<TPanel>(i * 100, 0, 90, 120, sheets.back()));
    panels.back()->SetColor(static_cast<TColor>(colors[i]));
  }
  ShowAndPaint();
  for (int index : {1, 2, 0, 2, 1, 0}) {
    pages->SetActivePageIndex(index);
    UpdateWindow(form->Handle());
    Pump();
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(IsWindowVisible(sheets[i]->Handle()) != 0, i == index) << index << " " << i;
    EXPECT_EQ(GetWindow(pages->Handle(), GW_CHILD), sheets[index]->Handle()) << index;
    EXPECT_EQ(PixelOf(panels[index]->Handle(), 45, 100), colors[index]) << index;
    for (int other = 0; other < 3; ++other) {
      if (other != index) {
        EXPECT_NE(PixelOf(sheets[index]->Handle(), other * 100 + 45, 100), colors[other])
            << index << " " << other;
      }
    }
  }

  EXPECT_TRUE(errors.empty());
}

// What a window shows in a rectangle of its client area, read through its DC.
std::vector<COLORREF> Capture(HWND h, const RECT& r) {
  std::vector<COLORREF> out;
  HDC dc = GetDC(h);
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) out.push_back(GetPixel(dc, x, y));
  ReleaseDC(h, dc);
  return out;
}

// The tabs are painted off the screen and copied: a repaint of part of the strip puts the same
// pixels in the same places as the whole paint did, the strip's background is erased, and the
// sheet in the page area is not painted over.
TEST_F(FeatureTest, TabStripRepaintsWholeOrInPartWithoutCoveringTheSheet) {
  auto* pages = Add<TPageControl>(10, 10, 380, 200);
  TTabSheet* first = pages->AddPage("TabSheet1", "Lune");
  pages->AddPage("TabSheet2", "Mars");
  pages->AddPage("TabSheet3", "Jupiter");
  auto* panel = Add<TPanel>(0, 0, 200, 150, first);
  panel->SetColor(static_cast<TColor>(RGB(0, 160, 0)));
  pages->SetActivePageIndex(0);
  ShowAndPaint();
  HWND h = pages->Handle();
  const RECT last = pages->TabRect(2);
  RECT client;
  GetClientRect(h, &client);
  const RECT strip{0, 0, client.right, last.bottom};
  const std::vector<COLORREF> whole = Capture(h, strip);
  for (int i = 0; i < 3; ++i) {
    const RECT t = pages->TabRect(i);
    const auto tab = Capture(h, {t.left + 2, t.top + 2, t.right - 2, t.bottom - 2});
    EXPECT_NE(std::count(tab.begin(), tab.end(), tab.front()), static_cast<long>(tab.size()))
        << "tab " << i << " shows no caption";
  }
  EXPECT_NE(PixelOf(h, (last.right + client.right) / 2, last.top + 4), RGB(0, 0, 0));

  auto blacken = [&] {
    HDC dc = GetDC(h);
    FillRect(dc, &strip, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(h, dc);
  };
  // Part of the strip: the second tab and the space right of the last.
  blacken();
  const RECT second = pages->TabRect(1);
  const RECT right{last.right, 0, client.right, last.bottom};
  InvalidateRect(h, &second, FALSE);
  InvalidateRect(h, &right, FALSE);
  UpdateWindow(h);
  const std::vector<COLORREF> part = Capture(h, strip);
  const int width = strip.right;
  for (int y = 0; y < strip.bottom; ++y)
    for (int x = 0; x < width; ++x) {
      const POINT p{x, y};
      if (PtInRect(&second, p) || PtInRect(&right, p)) {
        ASSERT_EQ(part[y * width + x], whole[y * width + x]) << x << "," << y;
      }
    }
  // The whole control again: the strip as before, the sheet's panel untouched.
  blacken();
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(Capture(h, strip), whole);
  EXPECT_EQ(PixelOf(panel->Handle(), 100, 75), RGB(0, 160, 0));
  EXPECT_TRUE(errors.empty());
}

TEST_F(FeatureTest, ImageListDrawsMaskedPicturesAndTellsItsUsersOfChangesAndItsEnd) {
  auto* images = new TImageList(form);
  int changes = 0;
  TChangeLink link;
  link.OnChange = [&] { ++changes; };
  images->RegisterChanges(&link);

  // A red square on magenta, magenta masked out.
  TBitmap picture;
  Fill(picture, RGB(255, 0, 255));
  RECT inner{4, 4, 12, 12};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(picture.Canvas()->GetHandle(), &inner, red);
  DeleteObject(red);
  EXPECT_EQ(images->AddMasked(picture, static_cast<TColor>(RGB(255, 0, 255))), 0);
  EXPECT_EQ(images->Count(), 1);
  EXPECT_EQ(changes, 1);

  TBitmap target;
  target.SetSize(16, 16);  // white
  images->Draw(target.Canvas(), 0, 0, 0);
  EXPECT_EQ(target.Canvas()->GetPixel(8, 8), RGB(255, 0, 0));
  EXPECT_EQ(target.Canvas()->GetPixel(1, 1), RGB(255, 255, 255));

  EXPECT_THROW(images->Delete(1), core::Error);
  images->Delete(0);
  EXPECT_EQ(images->Count(), 0);
  EXPECT_EQ(changes, 2);
  images->Add(picture);
  images->SetWidth(24);  // another size empties the list
  EXPECT_EQ(images->Count(), 0);
  EXPECT_EQ(changes, 4);

  delete images;
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(link.Sender(), nullptr);
}

// ---------------------------------------------------------------- transparent panel

TEST_F(FeatureTest, TransparentPanelShowsItsParentsPaintingThrough) {
  const COLORREF stripe = RGB(0, 200, 0);
  // The form paints a green stripe across the left half of where the panel is.
  form->OnPaint = [&](TObject*) {
    RECT r{20, 20, 70, 120};
    HBRUSH b = CreateSolidBrush(stripe);
    FillRect(form->Canvas()->GetHandle(), &r, b);
    DeleteObject(b);
  };
  auto* panel = Add<TPanel>(20, 20, 100, 100);
  panel->SetColor(clYellow);
  panel->SetBevelOuter(bvNone);
  const struct {
    bool transparent;
    COLORREF left, right;  // inside the panel, over the stripe and beside it
  } cases[] = {
      {false, RGB(255, 255, 0), RGB(255, 255, 0)},
      {true, stripe, RGB(255, 255, 255)},
      {false, RGB(255, 255, 0), RGB(255, 255, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.transparent);
    panel->SetTransparent(c.transparent);
    ShowAndPaint();
    EXPECT_EQ(PixelOf(panel->Handle(), 10, 50), c.left);
    EXPECT_EQ(PixelOf(panel->Handle(), 80, 50), c.right);
  }
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace winui::testing
