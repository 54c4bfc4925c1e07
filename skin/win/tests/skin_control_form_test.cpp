// The skinned controls of a form of the class layer: each control gets its kind through the
// class surface (class names and ancestors, published properties), a click on a skinned button
// reaches its handler, and releasing the skins gives every control its own look and colour back.
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "skin/core/bmp.h"
#include "skin/core/skin_reader.h"
#include "skin/win/skin_attach.h"
#include "skin/win/skin_blit.h"
#include "skin/win/skin_host.h"
#include "skin/win/skin_scroll.h"
#include "skin/win/skin_tabs.h"
#include "skin/win/tests/skin_test_support.h"
#include "test_support/wine_test_support.h"
#include "winui/string_grid.h"
#include "winui/winui.h"

namespace skin {
namespace {

using nltest::Pump;
using nltest::PumpUntil;
using namespace skin::win;
using namespace winui;

constexpr Colour kFace = Rgb(230, 210, 150), kNormal = Rgb(20, 120, 220),
                 kPressed = Rgb(220, 40, 40), kChecked = Rgb(30, 200, 90);

std::shared_ptr<const SkinElements> ButtonSkin() {
  Image buttons(100, 20, kNormal);
  buttons.FillRect({20, 0, 40, 20}, kPressed);
  Image check(4 * 13, 13, Rgb(60, 60, 60));
  check.FillRect({13, 0, 26, 13}, kChecked);
  const std::string ini =
      "[Colours]\r\nButtonFace=230 210 150\r\n"
      "[Buttons]\r\nBitmap=button.bmp\r\nCheckButton=check.bmp\r\nCheckButtonFrame=4\r\n";
  std::vector<SkinEntry> entries = {{"button.bmp", WriteBmp24(buttons)},
                                    {"check.bmp", WriteBmp24(check)},
                                    {"s.ini", std::vector<uint8_t>(ini.begin(), ini.end())}};
  return LoadSkin(PackSkin(BuildUnpackedSkin(entries))).Skin;
}

class TSkinnedForm : public TForm {
  WINUI_SIMPLE_CLASS(TSkinnedForm, TForm)
 public:
  explicit TSkinnedForm(TComponent* owner) : TForm(owner) {
    SetCaption("Skinned");
    SetBounds(40, 40, 560, 360);
    BuildForm(*this, {
                         Row<TButton>("Button1", "", {8, 8, 80, 26}),
                         Row<TBitBtn>("BitBtn1", "", {96, 8, 80, 26}, "OK"),
                         Row<TSpeedButton>("SpeedButton1", "", {184, 8, 40, 26}, "S"),
                         Row<TSpeedButton>("SignOnly", "", {232, 8, 26, 26}),
                         Row<TBitBtn>("GlyphOnly", "", {262, 8, 26, 26}),
                         Row<TCheckBox>("CheckBox1", "", {8, 40, 120, 20}),
                         Row<TRadioButton>("RadioButton1", "", {140, 40, 120, 20}),
                         Row<TEdit>("Edit1", "", {8, 66, 120, 22}),
                         Row<TComboBox>("ComboBox1", "", {140, 66, 120, 22}),
                         Row<TPanel>("Panel1", "", {8, 100, 200, 80}),
                         Row<TButton>("Button2", "Panel1", {8, 8, 80, 26}),
                         Row<TGroupBox>("GroupBox1", "", {220, 100, 200, 80}, "Site"),
                         Row<TProgressBar>("ProgressBar1", "", {8, 190, 200, 16}),
                         Row<TTrackBar>("TrackBar1", "", {220, 190, 120, 30}),
                         Row<TLabel>("Label1", "", {8, 220, 80, 16}, "Label"),
                         Row<TButton>("Plain", "", {300, 8, 80, 26}),
                         Row<TStatusBar>("StatusBar1", "", {0, 0, 0, 19}),
                     });
    Find<TButton>("Plain")->SetTag(99);
  }
  template <class T>
  T* C(const char* name) {
    return Find<T>(name);
  }
};

using skin::testing::Shown;

struct FormFixture : skin::testing::SkinnedFormFixture<TSkinnedForm> {
  std::shared_ptr<const SkinElements> MakeSkin() override { return ButtonSkin(); }
  TSkinControl* Of(const char* name) {
    return controls->ControlOf(form->C<TControl>(name)->Handle());
  }
};

TEST_F(FormFixture, EachControlGetsTheKindOfItsClass) {
  Skinned();
  const std::map<std::string, SkinControlKind> expected = {
      {"Button1", SkinControlKind::Button},           {"BitBtn1", SkinControlKind::BitButton},
      {"SpeedButton1", SkinControlKind::SpeedButton}, {"CheckBox1", SkinControlKind::CheckBox},
      {"RadioButton1", SkinControlKind::RadioButton}, {"Edit1", SkinControlKind::Edit},
      {"ComboBox1", SkinControlKind::ComBox},         {"Panel1", SkinControlKind::Box},
      {"Button2", SkinControlKind::Button},           {"GroupBox1", SkinControlKind::GroupBox},
      {"ProgressBar1", SkinControlKind::Progress},    {"StatusBar1", SkinControlKind::StatusBar},
  };
  for (const auto& [name, kind] : expected) {
    TSkinControl* object = Of(name.c_str());
    ASSERT_NE(object, nullptr) << name;
    EXPECT_EQ(object->Kind(), kind) << name;
  }
  EXPECT_EQ(Of("Plain"), nullptr) << "the disable tag";
  // Buttons without a caption are skinned too: the skin draws their glyphs.
  ASSERT_NE(Of("SignOnly"), nullptr);
  EXPECT_EQ(Of("SignOnly")->Kind(), SkinControlKind::SpeedButton);
  ASSERT_NE(Of("GlyphOnly"), nullptr);
  EXPECT_EQ(Of("GlyphOnly")->Kind(), SkinControlKind::BitButton);
  EXPECT_EQ(Of("Label1"), nullptr);
  EXPECT_EQ(Of("TrackBar1"), nullptr) << "a track bar only through the Skin3rd map";
}

TEST_F(FormFixture, ClickOnASkinnedButtonReachesItsHandler) {
  int clicks = 0, inPanel = 0;
  form->C<TButton>("Button1")->OnClick = [&](TObject*) { ++clicks; };
  form->C<TButton>("Button2")->OnClick = [&](TObject*) { ++inPanel; };
  Skinned();
  HWND b = form->C<TButton>("Button1")->Handle();
  EXPECT_EQ(Shown(b, 40, 4), kNormal);
  SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  EXPECT_EQ(Shown(b, 40, 4), kPressed);
  SendMessageW(b, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(clicks, 1) << "as with the system's button, the click has run when the release returns";

  // Pressed, dragged away and released outside: no click.
  SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  SendMessageW(b, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 200));
  EXPECT_NE(Shown(b, 40, 4), kPressed);
  SendMessageW(b, WM_LBUTTONUP, 0, MAKELPARAM(300, 200));
  Pump();
  EXPECT_EQ(clicks, 1);

  // A button inside a panel: the click goes through the panel to the button.
  HWND inner = form->C<TButton>("Button2")->Handle();
  SendMessageW(inner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  SendMessageW(inner, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(inPanel, 1);
}

TEST_F(FormFixture, ReleasingGivesColoursAndLookBack) {
  auto* panel = form->C<TPanel>("Panel1");
  const TColor before = panel->GetColor();
  HWND b = form->C<TButton>("Button1")->Handle();
  const Colour plain = Shown(b, 40, 4);
  auto* check = form->C<TCheckBox>("CheckBox1");
  check->SetChecked(true);
  Skinned();
  EXPECT_EQ(Colour(panel->GetColor()), kFace) << "the panel takes the skin's face";
  EXPECT_EQ(Shown(check->Handle(), 6, 10), kChecked);
  controls->ReleaseControls();
  EXPECT_EQ(panel->GetColor(), before);
  EXPECT_EQ(Shown(b, 40, 4), plain);
}

// The whole window as it shows once every paint is done.
Image WindowPicture(HWND w) {
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  Pump();
  RECT r;
  GetWindowRect(w, &r);
  DibBitmap picture(r.right - r.left, r.bottom - r.top);
  HDC dc = GetWindowDC(w);
  BitBlt(picture.Dc(), 0, 0, picture.Width(), picture.Height(), dc, 0, 0, SRCCOPY);
  ReleaseDC(w, dc);
  return picture.ToImage();
}

// Check boxes and radio buttons keep the picture they composed while nothing on it changed:
// after each change the kept picture must look like one composed by a new skin object.
TEST_F(FormFixture, KeptCheckBoxPictureLooksLikeOneComposedAfresh) {
  settings.Options.Exclude(xoNoFocusRect);
  auto* check = form->C<TCheckBox>("CheckBox1");
  auto* radio = form->C<TRadioButton>("RadioButton1");
  auto* button = form->C<TButton>("Button1");
  check->SetCaption("Check");
  radio->SetCaption("Radio");
  Skinned();
  const struct {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"checked", [&] { check->SetChecked(true); }},
      {"focused", [&] { check->SetFocus(); }},
      {"new caption", [&] { check->SetCaption("Checked"); }},
      {"focus gone", [&] { button->SetFocus(); }},
      {"radio checked and focused",
       [&] {
         radio->SetChecked(true);
         radio->SetFocus();
       }},
      {"disabled",
       [&] {
         check->SetEnabled(false);
         radio->SetEnabled(false);
       }},
      {"enabled and unchecked",
       [&] {
         check->SetEnabled(true);
         check->SetChecked(false);
         radio->SetEnabled(true);
       }},
  };
  for (const auto& step : steps) {
    step.change();
    Pump();
    for (HWND w : {check->Handle(), radio->Handle()}) {
      const Image kept = WindowPicture(w);
      controls->ReleaseControls();
      controls->AttachFormControls();
      const Image fresh = WindowPicture(w);
      ASSERT_EQ(kept.Width(), fresh.Width());
      ASSERT_EQ(kept.Height(), fresh.Height());
      for (int y = 0; y < kept.Height(); ++y)
        for (int x = 0; x < kept.Width(); ++x)
          ASSERT_EQ(kept.Row(y)[x], fresh.Row(y)[x])
              << step.what << ": pixel " << x << "," << y << " of "
              << (w == check->Handle() ? "the check box" : "the radio button");
    }
  }
}

TEST_F(FormFixture, AFormDestroyedUnderItsSkinsLeavesNothingBehind) {
  Skinned();
  ASSERT_GT(controls->Count(), 10);
  delete form;
  form = nullptr;
  Pump();
  controls->PurgeDetachedControls();
  EXPECT_EQ(controls->Count(), 0);
}

// A form with a page control and a memo with a vertical scroll bar, and a skin whose tab strip,
// scroll-bar arrows, tracks and thumbs are each one flat colour.
constexpr Colour kTabs = Rgb(200, 30, 160), kArrows = Rgb(30, 160, 200), kTrack = Rgb(60, 60, 150),
                 kThumb = Rgb(240, 200, 30), kPageBorder = Rgb(90, 200, 90);

std::vector<uint8_t> Flat(int w, int h, Colour c) { return WriteBmp24(Image(w, h, c)); }

std::vector<uint8_t> TabsAndScrollContainer() {
  const std::string ini =
      "[TitlebarSkin]\r\nSkinName=Scrolling\r\n[Colours]\r\nButtonFace=230 210 150\r\n"
      "[Tabs]\r\nImage=tabs.bmp\r\nBorder=border.bmp\r\n"
      "[Scrollbar]\r\nImage=arrows.bmp\r\n[VertScroll]\r\nImage=track.bmp\r\n"
      "[HorzScroll]\r\nImage=track.bmp\r\n[VertScrollThumb]\r\nImage=thumb.bmp\r\n"
      "[HorzScrollThumb]\r\nImage=thumb.bmp\r\n";
  std::vector<SkinEntry> entries = {
      {"arrows.bmp", Flat(23 * 17, 17, kArrows)},
      {"border.bmp", Flat(12, 12, kPageBorder)},
      {"s.ini", std::vector<uint8_t>(ini.begin(), ini.end())},
      {"tabs.bmp", Flat(5 * 20, 20, kTabs)},
      {"thumb.bmp", Flat(3 * 8, 8, kThumb)},
      {"track.bmp", Flat(4 * 8, 8, kTrack)},
  };
  return PackSkin(BuildUnpackedSkin(entries));
}

class TScrollingForm : public TForm {
  WINUI_SIMPLE_CLASS(TScrollingForm, TForm)
 public:
  explicit TScrollingForm(TComponent* owner) : TForm(owner) {
    SetCaption("Scrolling");
    SetBounds(60, 60, 520, 340);
    BuildForm(*this, {
                         Row<TPageControl>("PageControl1", "", {8, 8, 300, 200}),
                         Row<TTabSheet>("TabSheet1", "PageControl1", {}, "First"),
                         Row<TTabSheet>("TabSheet2", "PageControl1", {}, "Second"),
                         Row<TMemo>("Memo1", "", {320, 8, 170, 200}),
                     });
    auto* memo = Find<TMemo>("Memo1");
    memo->SetScrollBars(ssVertical);
    std::string text;
    for (int i = 0; i < 60; ++i) text += "line " + std::to_string(i) + "\r\n";
    memo->SetText(text);
  }
};

// What the screen shows at a point of a child window, read through its top-level window's DC.
Colour OnScreen(HWND child, POINT p) {
  HWND top = GetAncestor(child, GA_ROOT);
  RedrawWindow(top, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  ClientToScreen(child, &p);
  RECT r;
  GetWindowRect(top, &r);
  HDC dc = GetWindowDC(top);
  const COLORREF c = GetPixel(dc, p.x - r.left, p.y - r.top);
  ReleaseDC(top, dc);
  return Colour(c);
}

TEST(FormScrollingTest, TabsAndScrollBarsAreSkinnedThroughTheManagerAndGivenBack) {
  nltest::UseApplicationLoop();
  {
    // As in the programs: the component is read first, then the form shows and the hook skins it.
    skin::testing::ManagedSkin skin;
    ASSERT_TRUE(skin.Load(TabsAndScrollContainer()));
    TWinSkinManager& manager = skin.manager;
    TSkinData& data = skin.data;
    auto* form = Application->CreateForm<TScrollingForm>();
    form->Show();
    SetForegroundWindow(form->Handle());
    ASSERT_TRUE(PumpUntil([&] { return manager.ControlsOf(form->Handle()) != nullptr; }));
    HWND pages = form->Find<TPageControl>("PageControl1")->Handle();
    HWND memo = form->Find<TMemo>("Memo1")->Handle();
    TFormControls* controls = manager.ControlsOf(form->Handle());
    ASSERT_NE(controls->ControlOf(pages), nullptr);
    EXPECT_EQ(controls->ControlOf(pages)->Kind(), SkinControlKind::Tab);
    ASSERT_NE(controls->ControlOf(memo), nullptr);
    EXPECT_EQ(controls->ControlOf(memo)->Kind(), SkinControlKind::Scrollbar);
    ASSERT_NE(TSkinTab::FromWindow(pages), nullptr);
    TSkinScrollbar* scroll = TSkinScrollbar::FromWindow(memo);
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return scroll->VerticalBar()->Shown(); }));
    const HWND overlay = scroll->VerticalBar()->Handle();

    // A point inside the second (unselected) tab, clear of its caption; the memo's upper arrow.
    RECT tab{};
    ASSERT_TRUE(SendMessageW(pages, TCM_GETITEMRECT, 1, LPARAM(&tab)));
    const POINT onTab{tab.left + 2, (tab.top + tab.bottom) / 2};
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    ASSERT_TRUE(GetScrollBarInfo(memo, OBJID_VSCROLL, &bar));
    POINT onArrow{(bar.rcScrollBar.left + bar.rcScrollBar.right) / 2, bar.rcScrollBar.top + 3};
    ScreenToClient(memo, &onArrow);
    EXPECT_EQ(OnScreen(pages, onTab), kTabs);
    EXPECT_EQ(OnScreen(memo, onArrow), kArrows);

    // The style item for the system's look: every control gets its own back.
    data.SetActive(false);
    ASSERT_TRUE(PumpUntil([&] { return manager.FormOf(form->Handle()) == nullptr; }));
    EXPECT_EQ(TSkinTab::FromWindow(pages), nullptr);
    EXPECT_EQ(TSkinScrollbar::FromWindow(memo), nullptr);
    EXPECT_FALSE(IsWindow(overlay));
    const Colour plainTab = OnScreen(pages, onTab), plainArrow = OnScreen(memo, onArrow);
    EXPECT_NE(plainTab, kTabs);
    EXPECT_NE(plainArrow, kArrows);

    // And back on.
    data.SetActive(true);
    ASSERT_TRUE(PumpUntil([&] { return TSkinTab::FromWindow(pages) != nullptr; }));
    EXPECT_NE(TSkinScrollbar::FromWindow(memo), nullptr);
    EXPECT_EQ(OnScreen(pages, onTab), kTabs);

    // The form goes first; its controls' skins go with it.
    delete form;
    Pump();
    EXPECT_EQ(manager.SkinnedCount(), 0);
  }
  Pump();
  nltest::SetMessageLoop(nullptr);
}

// A form with a string grid and a label, as the programs' pages have.
class TGridForm : public TForm {
  WINUI_SIMPLE_CLASS(TGridForm, TForm)
 public:
  explicit TGridForm(TComponent* owner) : TForm(owner) {
    SetCaption("Grid");
    SetBounds(60, 60, 420, 300);
    BuildForm(*this, {
                         Row<TStringGrid>("Grid1", "", {8, 8, 300, 150}),
                         Row<TLabel>("Label1", "", {8, 170, 80, 16}, "Label"),
                         Row<TPageControl>("Pages", "", {8, 190, 300, 70}),
                         Row<TTabSheet>("Sheet1", "Pages", {}, "First"),
                         Row<TLabel>("OnSheet", "Sheet1", {8, 8, 80, 16}, "Label"),
                         Row<TGroupBox>("Group1", "", {320, 8, 80, 60}, "Site"),
                         Row<TGroupBox>("GroupOnSheet", "Sheet1", {120, 4, 80, 36}, "Site"),
                     });
  }
};

TEST(FormColourTest, FormAndGridFixedCellsTakeTheSkinsFaceAndGetTheirOwnBack) {
  nltest::UseApplicationLoop();
  {
    skin::testing::ManagedSkin skin;
    ASSERT_TRUE(skin.Load(TabsAndScrollContainer()));
    TWinSkinManager& manager = skin.manager;
    TSkinData& data = skin.data;
    auto* form = Application->CreateForm<TGridForm>();
    auto* grid = form->Find<TStringGrid>("Grid1");
    auto* sheet = form->Find<TTabSheet>("Sheet1");
    auto* onSheet = form->Find<TLabel>("OnSheet");
    const TColor ownColour = form->GetColor(), ownFixed = grid->GetFixedColor();
    const TColor ownSheet = sheet->GetColor();
    // Group boxes follow their parent's colour (the form's, the page's).
    auto* group = form->Find<TGroupBox>("Group1");
    auto* groupOnSheet = form->Find<TGroupBox>("GroupOnSheet");
    ASSERT_TRUE(group->GetParentColor());
    ASSERT_TRUE(groupOnSheet->GetParentColor());
    ASSERT_NE(Colour(ColorToRGB(ownColour)), kFace);
    form->Show();
    SetForegroundWindow(form->Handle());
    ASSERT_TRUE(PumpUntil([&] { return manager.ControlsOf(form->Handle()) != nullptr; }));
    EXPECT_EQ(Colour(ColorToRGB(form->GetColor())), kFace);
    EXPECT_EQ(Colour(ColorToRGB(grid->GetFixedColor())), kFace);
    EXPECT_EQ(OnScreen(form->Handle(), {380, 240}), kFace) << "the form's client";
    // A label on a page stands on the page's colour, which is the skin's face too.
    EXPECT_EQ(Colour(ColorToRGB(sheet->GetColor())), kFace);
    EXPECT_EQ(Colour(ColorToRGB(onSheet->GetColor())), kFace);

    // The program changes its colours; the refresh message gives the skin's face again.
    form->SetColor(clWhite);
    grid->SetFixedColor(clWhite);
    SendMessageW(form->Handle(), kWmSkinFormRefresh, 0, 0);
    EXPECT_EQ(Colour(ColorToRGB(form->GetColor())), kFace);
    EXPECT_EQ(Colour(ColorToRGB(grid->GetFixedColor())), kFace);

    // Skinning off: the colours the form and its grid had before the skin.
    data.SetActive(false);
    ASSERT_TRUE(PumpUntil([&] { return manager.FormOf(form->Handle()) == nullptr; }));
    EXPECT_EQ(form->GetColor(), ownColour);
    EXPECT_EQ(grid->GetFixedColor(), ownFixed);
    EXPECT_EQ(sheet->GetColor(), ownSheet);
    EXPECT_NE(OnScreen(form->Handle(), {380, 240}), kFace);
    // The group boxes follow their parents again, with their parents' own colours.
    EXPECT_TRUE(group->GetParentColor());
    EXPECT_TRUE(groupOnSheet->GetParentColor());
    EXPECT_EQ(group->GetColor(), ownColour);
    EXPECT_EQ(groupOnSheet->GetColor(), ownSheet);
    const POINT insideGroup{40, 40};
    EXPECT_EQ(OnScreen(group->Handle(), insideGroup), Colour(ColorToRGB(ownColour)));
    form->SetColor(clWhite);
    EXPECT_EQ(group->GetColor(), clWhite) << "a later change of the form's colour reaches it";
    delete form;
    Pump();
  }
  Pump();
  nltest::SetMessageLoop(nullptr);
}

// Three sheets on a page control, the first with its tab hidden, and a label on the third.
class TClosingForm : public TForm {
  WINUI_SIMPLE_CLASS(TClosingForm, TForm)
 public:
  explicit TClosingForm(TComponent* owner) : TForm(owner) {
    SetCaption("Closing");
    SetBounds(60, 60, 420, 300);
    BuildForm(*this, {
                         Row<TPageControl>("Pages", "", {8, 8, 380, 200}),
                         Row<TTabSheet>("Sheet1", "Pages", {}, "First"),
                         Row<TTabSheet>("Sheet2", "Pages", {}, "Second"),
                         Row<TTabSheet>("Sheet3", "Pages", {}, "Third"),
                         Row<TLabel>("OnSheet3", "Sheet3", {8, 8, 80, 16}, "Label"),
                     });
    Find<TPageControl>("Pages")->Pages(0)->SetTabVisible(false);
  }
};

// Close boxes come from the page control's published Tag and TabPosition; a closed tab frees
// the sheet shown on it (not the sheet of that index among all pages), once, with what is on it.
TEST(FormTabsTest, ACloseBoxFreesTheSheetOfItsTabOnce) {
  nltest::UseApplicationLoop();
  {
    skin::testing::ManagedSkin skin;
    ASSERT_TRUE(skin.Load(TabsAndScrollContainer()));
    const struct {
      int tag;
      TTabPosition position;
      bool boxes;
    } cases[] = {
        {kCloseBoxesTag, tpTop, true}, {kCloseBoxesTag, tpBottom, false}, {0, tpTop, false}};
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.tag) + (c.position == tpTop ? " top" : " bottom"));
      auto* form = Application->CreateForm<TClosingForm>();
      auto* pages = form->Find<TPageControl>("Pages");
      pages->SetTag(c.tag);
      pages->SetTabPosition(c.position);
      form->Show();
      ASSERT_TRUE(PumpUntil([&] { return TSkinTab::FromWindow(pages->Handle()) != nullptr; }));
      RedrawWindow(pages->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      Pump();
      const std::vector<Rect> boxes = TSkinTab::FromWindow(pages->Handle())->CloseRects();
      ASSERT_EQ(boxes.size(), 2u);
      if (!c.boxes) {
        for (const Rect& b : boxes) EXPECT_TRUE(b.IsEmpty());
      } else {
        ASSERT_FALSE(boxes[1].IsEmpty());
        const LPARAM at =
            MAKELPARAM((boxes[1].Left + boxes[1].Right) / 2, (boxes[1].Top + boxes[1].Bottom) / 2);
        SendMessageW(pages->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(pages->Handle(), WM_LBUTTONUP, 0, at);
        ASSERT_TRUE(PumpUntil([&] { return pages->PageCount() == 2; }));
        EXPECT_EQ(form->FindComponent("Sheet3"), nullptr) << "the third sheet's tab was closed";
        EXPECT_EQ(form->FindComponent("OnSheet3"), nullptr) << "what was on it went with it";
        EXPECT_NE(form->FindComponent("Sheet1"), nullptr) << "the hidden sheet stays";
        EXPECT_NE(form->FindComponent("Sheet2"), nullptr);
        EXPECT_EQ(pages->TabCount(), 1);
        Pump();
        EXPECT_EQ(pages->PageCount(), 2) << "one click frees one sheet";
      }
      // The form frees what is left, the skin objects of the freed sheet included.
      delete form;
      Pump();
      EXPECT_EQ(skin.manager.SkinnedCount(), 0);
    }
  }
  Pump();
  nltest::SetMessageLoop(nullptr);
}

}  // namespace
}  // namespace skin
