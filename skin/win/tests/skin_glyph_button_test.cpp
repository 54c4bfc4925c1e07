// Glyph buttons, speed buttons and the navigator's signs drawn by the skin, buttons and check
// boxes on their parent's background, and the press the skin takes from a button still firing
// the control's OnMouseDown. Synthetic skin: each button frame a border of its own colour around
// a transparent (magenta) middle.
#include <windows.h>
// after windows.h
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "skin/core/bmp.h"
#include "skin/core/skin_reader.h"
#include "skin/win/skin_attach.h"
#include "skin/win/tests/skin_test_support.h"
#include "test_support/wine_test_support.h"
#include "winui/winui.h"

namespace skin {
namespace {

using nltest::Pump;
using namespace skin::win;
using namespace winui;

constexpr Colour kFace = Rgb(230, 210, 150), kParent = Rgb(10, 200, 200);
// Frames 1-5 of the "Buttons" picture: normal, pressed, disabled, hot, (unused).
const Colour kFrames[5] = {Rgb(20, 120, 220), Rgb(220, 40, 40), Rgb(120, 120, 40), Rgb(40, 220, 40),
                           Rgb(90, 90, 90)};
// The glyph's four images on a keyed background (its bottom-left colour).
constexpr Colour kKey = Rgb(0, 128, 0);
const Colour kImages[4] = {Rgb(240, 0, 0), Rgb(0, 0, 150), Rgb(240, 240, 0), Rgb(0, 90, 90)};
constexpr int kGlyph = 16;

Colour Grey(Colour c) {
  const int v = (RedOf(c) + GreenOf(c) + BlueOf(c)) / 3;
  return Rgb(v, v, v);
}

std::shared_ptr<const SkinElements> BorderSkin() {
  Image buttons(5 * 20, 20, kMagenta);
  for (int f = 0; f < 5; ++f) {
    buttons.FillRect({f * 20, 0, f * 20 + 20, 20}, kFrames[f]);
    buttons.FillRect({f * 20 + 4, 4, f * 20 + 16, 16}, kMagenta);
  }
  const Image check(4 * 13, 13, Rgb(60, 60, 60));
  const std::string ini =
      "[Colours]\r\nButtonFace=230 210 150\r\n"
      "[Buttons]\r\nBitmap=button.bmp\r\nTrans=1\r\nCheckButton=check.bmp\r\n"
      "CheckButtonFrame=4\r\n";
  std::vector<SkinEntry> entries = {{"button.bmp", WriteBmp24(buttons)},
                                    {"check.bmp", WriteBmp24(check)},
                                    {"s.ini", std::vector<uint8_t>(ini.begin(), ini.end())}};
  return LoadSkin(PackSkin(BuildUnpackedSkin(entries))).Skin;
}

// A glyph of `count` images, each a square of its colour with a keyed border.
void FillGlyph(TBitmap* glyph, int count) {
  glyph->SetSize(count * kGlyph, kGlyph);
  HDC dc = glyph->Canvas()->GetHandle();
  for (int i = 0; i < count; ++i) {
    RECT all{i * kGlyph, 0, (i + 1) * kGlyph, kGlyph},
        ink{i * kGlyph + 3, 3, (i + 1) * kGlyph - 3, kGlyph - 3};
    HBRUSH key = CreateSolidBrush(kKey), colour = CreateSolidBrush(kImages[i]);
    FillRect(dc, &all, key);
    FillRect(dc, &ink, colour);
    DeleteObject(key);
    DeleteObject(colour);
  }
}

class TGlyphForm : public TForm {
  WINUI_SIMPLE_CLASS(TGlyphForm, TForm)
 public:
  explicit TGlyphForm(TComponent* owner) : TForm(owner) {
    SetCaption("Glyphs");
    SetBounds(40, 40, 420, 300);
    SetColor(TColor(kParent));
    four = Add<TBitBtn>(8, 8, 60, 30);
    FillGlyph(four->Glyph(), 4);
    four->SetNumGlyphs(4);
    one = Add<TBitBtn>(80, 8, 60, 30);
    FillGlyph(one->Glyph(), 1);
    speed = Add<TSpeedButton>(152, 8, 40, 30);
    FillGlyph(speed->Glyph(), 4);
    speed->SetNumGlyphs(4);
    speed->SetFlat(true);
    speed->SetGroupIndex(1);
    speed->SetAllowAllUp(true);
    tagged = Add<TButton>(8, 60, 60, 30);
    tagged->SetTag(5555);
    plain = Add<TButton>(80, 60, 60, 30);
    taggedCheck = Add<TCheckBox>(8, 100, 120, 20);
    taggedCheck->SetTag(5555);
    plainCheck = Add<TCheckBox>(140, 100, 120, 20);
    navigator = Add<TDBNavigator>(8, 140, 270, 25);
    // Holds the focus, so that no button under test shows its focused frame.
    sink = Add<TEdit>(8, 200, 100, 22);
  }
  template <class T>
  T* Add(int x, int y, int w, int h) {
    auto* c = new T(this);
    c->SetParent(this);
    c->SetBounds(x, y, w, h);
    return c;
  }
  TBitBtn *four, *one;
  TSpeedButton* speed;
  TButton *tagged, *plain;
  TCheckBox *taggedCheck, *plainCheck;
  TDBNavigator* navigator;
  TEdit* sink;
};

using skin::testing::Shown;

bool ShowsColour(HWND w, Colour colour) {
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  Pump();
  RECT r;
  GetWindowRect(w, &r);
  HDC dc = GetWindowDC(w);
  bool found = false;
  for (int y = 0; y < r.bottom - r.top && !found; ++y)
    for (int x = 0; x < r.right - r.left && !found; ++x)
      found = Colour(GetPixel(dc, x, y)) == colour;
  ReleaseDC(w, dc);
  return found;
}

struct GlyphFixture : skin::testing::SkinnedFormFixture<TGlyphForm> {
  std::shared_ptr<const SkinElements> MakeSkin() override { return BorderSkin(); }
  void Skin() {
    Skinned();
    form->sink->SetFocus();
    Pump();
  }
};

TEST_F(GlyphFixture, BitButtonShowsTheImageOfItsState) {
  Skin();
  // 60 x 30, a 16 x 16 glyph and no caption: the glyph is centred at (22, 7).
  HWND four = form->four->Handle();
  EXPECT_EQ(Shown(four, 30, 15), kImages[0]);
  EXPECT_EQ(Shown(four, 1, 1), kFrames[0]);
  EXPECT_EQ(Shown(four, 22, 7), kFace) << "the glyph's key colour is left out";

  SendMessageW(four, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(Shown(four, 30, 15), kImages[2]) << "pressed: image 3";
  EXPECT_EQ(Shown(four, 1, 1), kFrames[1]);
  SendMessageW(four, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));

  form->four->SetEnabled(false);
  EXPECT_EQ(Shown(four, 30, 15), Grey(kImages[1])) << "disabled: image 2, grey";
  EXPECT_EQ(Shown(four, 1, 1), kFrames[2]);

  // A single image is the disabled one too, grey.
  HWND one = form->one->Handle();
  EXPECT_EQ(Shown(one, 30, 15), kImages[0]);
  form->one->SetEnabled(false);
  EXPECT_EQ(Shown(one, 30, 15), Grey(kImages[0]));
}

TEST_F(GlyphFixture, FlatSpeedButtonShowsAFrameOnlyWhenDown) {
  Skin();
  HWND speed = form->speed->Handle();
  // 40 x 30, spacing 4 but no caption: margin (40 - 16) / 2 + 1 = 13.
  EXPECT_EQ(Shown(speed, 1, 1), kFace) << "flat at rest: no frame";
  EXPECT_EQ(Shown(speed, 21, 15), kImages[0]);
  form->speed->SetDown(true);
  EXPECT_EQ(Shown(speed, 1, 1), kFrames[1]) << "down: the pressed frame";
  EXPECT_EQ(Shown(speed, 21, 15), kImages[2]);
}

TEST_F(GlyphFixture, TaggedButtonsAndBoxesShowTheirParentsBackground) {
  Skin();
  // The middle of the button picture is transparent.
  EXPECT_EQ(Shown(form->tagged->Handle(), 30, 15), kParent);
  EXPECT_EQ(Shown(form->tagged->Handle(), 1, 1), kFrames[0]);
  EXPECT_EQ(Shown(form->plain->Handle(), 30, 15), kFace);
  EXPECT_EQ(Shown(form->taggedCheck->Handle(), 100, 10), kParent);
  EXPECT_EQ(Shown(form->plainCheck->Handle(), 100, 10), kFace);

  // xoTransparent: every button.
  controls.reset();
  settings.Options.Include(xoTransparent);
  Skin();
  EXPECT_EQ(Shown(form->plain->Handle(), 30, 15), kParent);
  EXPECT_EQ(Shown(form->plainCheck->Handle(), 100, 10), kParent);
}

TEST_F(GlyphFixture, APressTakenByTheSkinStillFiresOnMouseDownOnce) {
  int downs = 0, clicks = 0;
  TMouseButton button = mbRight;
  TShiftState shift = 0;
  POINT at{};
  form->plain->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState s, int x, int y) {
    ++downs;
    button = b;
    shift = s;
    at = {x, y};
  };
  form->plain->OnClick = [&](TObject*) { ++clicks; };
  Skin();
  HWND b = form->plain->Handle();
  SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(11, 13));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(button, mbLeft);
  EXPECT_EQ(shift & (ssLeft | ssShift | ssCtrl), ssLeft | ssShift);
  EXPECT_EQ(at.x, 11);
  EXPECT_EQ(at.y, 13);
  SendMessageW(b, WM_LBUTTONUP, 0, MAKELPARAM(11, 13));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(GlyphFixture, NavigatorSignsAreDrawnUnderTheSkin) {
  Skin();
  for (TNavigateBtn kind : {nbFirst, nbInsert, nbPost}) {
    TNavButton* nav = form->navigator->Buttons(kind);
    ASSERT_NE(controls->ControlOf(nav->Handle()), nullptr);
    const Colour ink =
        nav->GetEnabled() ? Colour(ColorToRGB(clBtnText)) : Grey(Colour(ColorToRGB(clGrayText)));
    EXPECT_EQ(Shown(nav->Handle(), 1, 1), kFrames[nav->GetEnabled() ? 0 : 2]) << int(kind);
    EXPECT_TRUE(ShowsColour(nav->Handle(), ink)) << int(kind);
  }
}

}  // namespace
}  // namespace skin
