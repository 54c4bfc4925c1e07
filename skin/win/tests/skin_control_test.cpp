// The skinned controls under Wine: plain child windows of a test window get skin objects of a
// small skin whose every frame is one flat colour; what each control shows in each state is
// read back through its window DC (never a text pixel), and clicks go through the real message
// path.
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "skin/core/bmp.h"
#include "skin/core/skin_data.h"
#include "skin/core/skin_reader.h"
#include "skin/win/skin_attach.h"
#include "skin/win/skin_buttons.h"
#include "skin/win/skin_host.h"
#include "skin/win/skin_panels.h"
#include "skin/win/tests/skin_test_support.h"
#include "test_support/wine_test_support.h"

namespace skin {
namespace {

using nltest::Pump;
using nltest::PumpUntil;
using namespace skin::win;

// One colour per frame of every element, all distinct and none near the system's colours.
Colour FrameColour(int element, int frame) { return Rgb(40 + element * 12, 20 + frame * 17, 200); }
enum Element { kButton = 1, kCheck, kRadio, kProgress, kStatus, kCombo, kUpDown, kThumb, kTrack };
constexpr Colour kFace = Rgb(230, 210, 150), kShadow = Rgb(90, 60, 20), kText = Rgb(10, 10, 10);

std::vector<uint8_t> Strip(Element element, int frames, int frameWidth, int height) {
  Image strip(frames * frameWidth, height);
  for (int f = 0; f < frames; ++f)
    strip.FillRect(RectOfSize(f * frameWidth, 0, frameWidth, height), FrameColour(element, f + 1));
  return WriteBmp24(strip);
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::string ColourKey(const char* name, Colour c) {
  return std::string(name) + "=" + std::to_string(RedOf(c)) + " " + std::to_string(GreenOf(c)) +
         " " + std::to_string(BlueOf(c)) + "\r\n";
}

SkinEnvironment FlatEnvironment() {
  SkinEnvironment env;
  env.LoadResource = [](std::string_view name, Image& picture) {
    picture = Image(30, 6, FrameColour(kTrack, name == "TRACK" ? 1 : 2));
    return true;
  };
  return env;
}

std::vector<uint8_t> FlatControlContainer() {
  const std::string ini =
      "[TitlebarSkin]\r\nSkinName=Controls\r\n[Colours]\r\n" + ColourKey("ButtonFace", kFace) +
      ColourKey("ButtonShadow", kShadow) + ColourKey("ButtonText", kText) +
      "[Buttons]\r\nBitmap=button.bmp\r\nCheckButton=check.bmp\r\nCheckButtonFrame=12\r\n"
      "RadioButton=radio.bmp\r\nRadioButtonFrame=8\r\n"
      "[Progress]\r\nBitmap=progress.bmp\r\nFrameCount=2\r\n"
      "[StatusBarEdges]\r\nImage=statusbar.bmp\r\nFrameCount=3\r\n"
      "[ComboButton]\r\nImage=combobutton.bmp\r\nFrameCount=4\r\n"
      "[UpDown.Vert]\r\nImage=updownvert.bmp\r\nFrameCount=8\r\n"
      "[Trackbar.ThumbHorz]\r\nImage=thumbhorz.bmp\r\nFrameCount=5\r\n";
  std::vector<SkinEntry> entries = {
      {"button.bmp", Strip(kButton, 5, 20, 20)},     {"check.bmp", Strip(kCheck, 12, 13, 13)},
      {"combobutton.bmp", Strip(kCombo, 4, 17, 20)}, {"controls.ini", Bytes(ini)},
      {"progress.bmp", Strip(kProgress, 2, 20, 12)}, {"radio.bmp", Strip(kRadio, 8, 13, 13)},
      {"statusbar.bmp", Strip(kStatus, 3, 12, 12)},  {"thumbhorz.bmp", Strip(kThumb, 5, 11, 21)},
      {"updownvert.bmp", Strip(kUpDown, 8, 16, 10)},
  };
  return PackSkin(BuildUnpackedSkin(entries));
}

std::shared_ptr<const SkinElements> FlatControlSkin() {
  SkinLoadResult r = LoadSkin(FlatControlContainer(), FlatEnvironment());
  EXPECT_TRUE(r.Skin && r.Skin->Problems.empty());
  return r.Skin;
}

ControlSkinSettings Settings() {
  static const std::shared_ptr<const SkinElements> skin = FlatControlSkin();
  ControlSkinSettings s;
  s.Skin = skin;
  s.Options.Include(xoNoFocusRect);
  return s;
}

// A top-level window of the test that counts its buttons' clicks and, as the class layer
// does, sends its children's notifications back to them.
struct Host {
  static inline int clicks = 0;
  static inline HWND lastClicked = nullptr;
  HWND h = nullptr;

  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
      ++clicks;
      lastClicked = reinterpret_cast<HWND>(lParam);
      return 0;
    }
    if (msg == WM_NOTIFY) {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      return SendMessageW(n->hwndFrom, 0xBC00 + WM_NOTIFY, wParam, lParam);
    }
    return DefWindowProcW(h, msg, wParam, lParam);
  }
  explicit Host(DWORD style = WS_POPUP) {
    static const ATOM cls = [] {
      INITCOMMONCONTROLSEX icc{
          sizeof icc, ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
      InitCommonControlsEx(&icc);
      WNDCLASSW wc{};
      wc.lpfnWndProc = Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"SkinControlTestHost";
      wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
      return RegisterClassW(&wc);
    }();
    (void)cls;
    clicks = 0;
    lastClicked = nullptr;
    h = CreateWindowExW(0, L"SkinControlTestHost", L"", style | WS_VISIBLE | WS_CLIPCHILDREN, 40,
                        40, 420, 320, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(h);
    Pump();
  }
  ~Host() { DestroyWindow(h); }
  HWND Child(const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w, int hgt,
             int id = 100, DWORD exStyle = 0) {
    HWND c =
        CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, hgt, h,
                        reinterpret_cast<HMENU>(INT_PTR(id)), GetModuleHandleW(nullptr), nullptr);
    Pump();
    return c;
  }
};

using skin::testing::Shown;

template <class T>
std::unique_ptr<T> Attached(HWND w) {
  auto object = std::make_unique<T>(Settings());
  EXPECT_TRUE(object->AttachWindow(w));
  return object;
}

TEST(SkinButtonTest, EachStateShowsItsFrame) {
  Host host;
  HWND b = host.Child(L"BUTTON", L"", BS_PUSHBUTTON, 10, 10, 80, 30);
  HWND other = host.Child(L"BUTTON", L"", BS_PUSHBUTTON, 10, 50, 80, 30, 101);
  auto skin = Attached<TSkinButton>(b);
  SetFocus(other);
  EXPECT_EQ(Shown(b, 40, 15), FrameColour(kButton, 1)) << "normal";
  SendMessageW(b, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(Shown(b, 40, 15), FrameColour(kButton, 4)) << "hot";
  SendMessageW(b, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(Shown(b, 40, 15), FrameColour(kButton, 1)) << "left again";
  SetFocus(b);
  EXPECT_EQ(Shown(b, 40, 15), FrameColour(kButton, 4)) << "focused";
  SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(Shown(b, 40, 15), FrameColour(kButton, 2)) << "pressed";
  SendMessageW(b, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EnableWindow(b, FALSE);
  EXPECT_EQ(Shown(b, 40, 15), FrameColour(kButton, 3)) << "disabled";
}

// The columns [first, last] that hold ink in rows top..bottom of a DC, against its colour at
// (0, top); {-1, -1} when none.
std::pair<int, int> InkColumns(HDC dc, int width, int top, int bottom) {
  const COLORREF back = GetPixel(dc, 0, top);
  std::pair<int, int> span{-1, -1};
  for (int x = 0; x < width; ++x)
    for (int y = top; y < bottom; ++y)
      if (GetPixel(dc, x, y) != back) {
        if (span.first < 0) span.first = x;
        span.second = x;
        break;
      }
  return span;
}

// A caption is drawn whole: the ink of its last letter, which may reach a pixel past the width
// GDI measures, is not clipped. The same text drawn unclipped on a memory picture gives the
// ink's span.
TEST(SkinButtonTest, CaptionKeepsTheInkOfItsLastLetter) {
  Host host;
  HFONT font =
      CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Sans Serif");
  const wchar_t* const captions[] = {L"Настроить место наблюдения",
                                     L"Налаштувати місце спостереження", L"За замовчуванням",
                                     L"Vers le fichier :", L"Ángulo de fase : 101.95°"};
  for (const wchar_t* caption : captions) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(caption)));
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 30);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    RECT all{0, 0, 400, 30};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HGDIOBJ oldFont = SelectObject(memory, font);
    SetBkMode(memory, TRANSPARENT);
    RECT at{20, 5, 400, 30};
    DrawTextW(memory, caption, -1, &at, DT_SINGLELINE | DT_NOCLIP);
    const auto drawn = InkColumns(memory, 400, 2, 28);
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);

    HWND b = host.Child(L"BUTTON", caption, BS_PUSHBUTTON, 10, 10, 300, 25);
    SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    auto skin = Attached<TSkinButton>(b);
    Shown(b, 0, 0);  // every paint done
    HDC dc = GetDC(b);
    const auto shown = InkColumns(dc, 300, 4, 21);
    ReleaseDC(b, dc);
    skin.reset();
    DestroyWindow(b);
    ASSERT_GE(drawn.first, 0);
    ASSERT_GE(shown.first, 0);
    EXPECT_EQ(shown.second - shown.first, drawn.second - drawn.first);
  }
  DeleteObject(font);
}

TEST(SkinButtonTest, ClickReachesTheParentOnlyWhenReleasedOverTheButton) {
  Host host;
  HWND b = host.Child(L"BUTTON", L"", BS_PUSHBUTTON, 10, 10, 80, 30, 7);
  auto skin = Attached<TSkinButton>(b);
  SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
  SendMessageW(b, WM_LBUTTONUP, 0, MAKELPARAM(20, 10));
  ASSERT_TRUE(PumpUntil([] { return Host::clicks == 1; }, 5000));
  EXPECT_EQ(Host::lastClicked, b);

  // Down, away from the button, up outside: no click, and the button is at rest again.
  SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
  SendMessageW(b, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 100));
  SendMessageW(b, WM_LBUTTONUP, 0, MAKELPARAM(200, 100));
  Pump();
  EXPECT_EQ(Host::clicks, 1);
  EXPECT_EQ(skin->MouseState() & TSkinControl::kPressed, 0);
  EXPECT_NE(GetCapture(), b);
}

TEST(SkinButtonTest, WithoutAButtonsPictureTheSystemPaintsIt) {
  Host host;
  HWND b = host.Child(L"BUTTON", L"", BS_PUSHBUTTON, 10, 10, 80, 30, 7);
  const Colour plain = Shown(b, 40, 15);
  ControlSkinSettings s = Settings();
  s.Skin = std::make_shared<SkinElements>();
  TSkinButton skin(s);
  ASSERT_TRUE(skin.AttachWindow(b));
  EXPECT_EQ(Shown(b, 40, 15), plain);
  // Clicks are the system button's own then.
  SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
  SendMessageW(b, WM_LBUTTONUP, 0, MAKELPARAM(20, 10));
  EXPECT_TRUE(PumpUntil([] { return Host::clicks == 1; }, 5000));
}

TEST(SkinControlTest, SkinSwitchQueryDetachAndDestruction) {
  Host host;
  HWND b = host.Child(L"BUTTON", L"", BS_PUSHBUTTON, 10, 10, 80, 30);
  const Colour plain = Shown(b, 40, 15);
  auto skin = Attached<TSkinButton>(b);
  EXPECT_EQ(TSkinControl::FromWindow(b), skin.get());
  EXPECT_EQ(SendMessageW(b, ControlMessagePath::kSkinQuery, 0, 0), 1);
  EXPECT_FALSE(TSkinButton(Settings()).AttachWindow(b)) << "one skin object per window";

  SendMessageW(b, ControlMessagePath::kSkinControl, 0, 0);
  EXPECT_EQ(Shown(b, 40, 15), plain) << "skin switched off";
  EXPECT_EQ(SendMessageW(b, ControlMessagePath::kSkinQuery, 0, 0), 0);
  SendMessageW(b, ControlMessagePath::kSkinControl, 1, 0);
  EXPECT_EQ(Shown(b, 40, 15), FrameColour(kButton, 1));

  skin->Detach();
  EXPECT_EQ(Shown(b, 40, 15), plain) << "the system look is back";
  EXPECT_EQ(TSkinControl::FromWindow(b), nullptr);

  // A skinned window destroyed: the object detaches and tells its owner once.
  auto again = Attached<TSkinButton>(b);
  int told = 0;
  again->OnWindowDestroyed = [&told](TSkinControl&) { ++told; };
  DestroyWindow(b);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(again->Status(), ControlMessagePath::kDestroyed);
  EXPECT_FALSE(again->Attached());
}

TEST(SkinCheckBoxTest, BoxFrameFollowsTheButtonState) {
  Host host;
  struct Case {
    DWORD style;
    WPARAM check;
    bool enabled;
    int frame;  // of the 12-frame check strip or the 8-frame radio strip
  };
  const Case checks[] = {
      {BS_AUTOCHECKBOX, BST_UNCHECKED, true, 1},   {BS_AUTOCHECKBOX, BST_CHECKED, true, 5},
      {BS_AUTOCHECKBOX, BST_UNCHECKED, false, 4},  {BS_AUTOCHECKBOX, BST_CHECKED, false, 8},
      {BS_AUTO3STATE, BST_INDETERMINATE, true, 9}, {BS_AUTO3STATE, BST_INDETERMINATE, false, 12},
  };
  for (const Case& c : checks) {
    HWND w = host.Child(L"BUTTON", L"", c.style, 10, 10, 120, 21);
    auto skin = Attached<TSkinCheckBox>(w);
    SendMessageW(w, BM_SETCHECK, c.check, 0);
    EnableWindow(w, c.enabled);
    // The box is 13 x 13 at the left, centred vertically: (6, 10) is inside it.
    EXPECT_EQ(Shown(w, 6, 10), FrameColour(kCheck, c.frame))
        << "style " << c.style << " check " << c.check << " enabled " << c.enabled;
    skin.reset();
    DestroyWindow(w);
  }
  const Case radios[] = {
      {BS_AUTORADIOBUTTON, BST_UNCHECKED, true, 1},
      {BS_AUTORADIOBUTTON, BST_CHECKED, true, 5},
      {BS_AUTORADIOBUTTON, BST_UNCHECKED, false, 4},
      {BS_AUTORADIOBUTTON, BST_CHECKED, false, 8},
  };
  for (const Case& c : radios) {
    HWND w = host.Child(L"BUTTON", L"", c.style, 10, 10, 120, 21);
    auto skin = Attached<TSkinRadioButton>(w);
    SendMessageW(w, BM_SETCHECK, c.check, 0);
    EnableWindow(w, c.enabled);
    EXPECT_EQ(Shown(w, 6, 10), FrameColour(kRadio, c.frame))
        << "check " << c.check << " enabled " << c.enabled;
    skin.reset();
    DestroyWindow(w);
  }
}

TEST(SkinCheckBoxTest, AClickTicksTheSkinnedBox) {
  Host host;
  HWND w = host.Child(L"BUTTON", L"", BS_AUTOCHECKBOX, 10, 10, 120, 21);
  auto skin = Attached<TSkinCheckBox>(w);
  SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(6, 10));
  SendMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(6, 10));
  Pump();
  EXPECT_EQ(SendMessageW(w, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(Shown(w, 6, 10), FrameColour(kCheck, 5));
}

// A plain check box or radio button keeps the system's painting of its label under the skin's
// box: after the window is blackened, a repaint shows the label the system paints unskinned.
TEST(SkinCheckBoxTest, PlainBoxKeepsTheSystemsLabelUnderTheSkinsBox) {
  Host host;
  for (DWORD style : {DWORD(BS_AUTOCHECKBOX), DWORD(BS_AUTORADIOBUTTON)}) {
    HWND w = host.Child(L"BUTTON", L"Option", style, 10, 10, 120, 21);
    auto label = [w](bool blacken) {
      HDC dc = GetWindowDC(w);
      if (blacken) PatBlt(dc, 0, 0, 120, 21, BLACKNESS);
      ReleaseDC(w, dc);
      Shown(w, 0, 0);
      std::vector<Colour> pixels;
      dc = GetWindowDC(w);
      for (int y = 0; y < 21; ++y)
        for (int x = 20; x < 120; ++x) pixels.push_back(Colour(GetPixel(dc, x, y)));
      ReleaseDC(w, dc);
      return pixels;
    };
    const std::vector<Colour> system = label(true);
    const auto ink =
        std::count_if(system.begin(), system.end(), [&](Colour c) { return c != system.back(); });
    ASSERT_GT(ink, 20) << "the system drew no label";
    ASSERT_NE(system.back(), 0u) << "the system left the window black";
    std::unique_ptr<TSkinControl> skin;
    if (style == BS_AUTOCHECKBOX)
      skin = Attached<TSkinCheckBox>(w);
    else
      skin = Attached<TSkinRadioButton>(w);
    EXPECT_TRUE(label(true) == system) << style;
    EXPECT_EQ(Shown(w, 6, 10), FrameColour(style == BS_AUTOCHECKBOX ? kCheck : kRadio, 1)) << style;
    skin.reset();
    DestroyWindow(w);
  }
}

TEST(SkinProgressTest, FillFollowsTheRangeFromItsMinimum) {
  Host host;
  HWND p = host.Child(PROGRESS_CLASSW, L"", 0, 10, 10, 200, 16);
  auto skin = Attached<TSkinProgress>(p);
  struct Case {
    int min, max, pos;
  } cases[] = {{0, 100, 50}, {50, 150, 100}, {100, 200, 150}};
  for (const Case& c : cases) {
    SendMessageW(p, PBM_SETRANGE32, WPARAM(c.min), LPARAM(c.max));
    SendMessageW(p, PBM_SETPOS, WPARAM(c.pos), 0);
    EXPECT_EQ(Shown(p, 50, 8), FrameColour(kProgress, 2)) << c.min << ".." << c.max;
    EXPECT_EQ(Shown(p, 150, 8), FrameColour(kProgress, 1)) << c.min << ".." << c.max;
  }
  SendMessageW(p, PBM_SETRANGE32, 0, 100);
  SendMessageW(p, PBM_SETPOS, 0, 0);
  EXPECT_EQ(Shown(p, 2, 8), FrameColour(kProgress, 1)) << "empty";
  SendMessageW(p, PBM_SETPOS, 100, 0);
  EXPECT_EQ(Shown(p, 197, 8), FrameColour(kProgress, 2)) << "full";
}

// Panels of a status bar: frames by bevel, and owner drawing only of owner-draw panels.
struct DrawItemCounter {
  static inline std::vector<UINT> items;
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR) {
    if (msg == WM_DRAWITEM) {
      items.push_back(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->itemID);
      return TRUE;
    }
    return DefSubclassProc(h, msg, wParam, lParam);
  }
};

TEST(SkinStatusBarTest, PanelsTakeTheFramesOfTheirBevels) {
  Host host;
  DrawItemCounter::items.clear();
  SetWindowSubclass(host.h, DrawItemCounter::Proc, 1, 0);
  HWND s = host.Child(STATUSCLASSNAMEW, L"", CCS_BOTTOM, 0, 0, 0, 0);
  int parts[] = {100, 200, -1};
  SendMessageW(s, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(parts));
  SendMessageW(s, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L""));
  SendMessageW(s, SB_SETTEXTW, 1 | SBT_POPOUT, reinterpret_cast<LPARAM>(L""));
  SendMessageW(s, SB_SETTEXTW, 2 | SBT_OWNERDRAW, 1234);
  auto skin = Attached<TSkinStatusBar>(s);
  RECT r;
  GetWindowRect(s, &r);
  const int mid = (r.bottom - r.top) / 2;
  EXPECT_EQ(Shown(s, 50, mid), FrameColour(kStatus, 1)) << "lowered";
  EXPECT_EQ(Shown(s, 150, mid), FrameColour(kStatus, 2)) << "raised";
  EXPECT_EQ(Shown(s, r.right - r.left - 3, mid), FrameColour(kStatus, 1))
      << "the last panel reaches the right edge";
  ASSERT_FALSE(DrawItemCounter::items.empty());
  for (UINT item : DrawItemCounter::items) EXPECT_EQ(item, 2u);

  SendMessageW(s, SB_SIMPLE, TRUE, 0);
  EXPECT_EQ(Shown(s, 150, mid), FrameColour(kStatus, 1)) << "simple mode: one panel";
  skin.reset();
  RemoveWindowSubclass(host.h, DrawItemCounter::Proc, 1);
}

TEST(SkinPanelsTest, GroupBoxEditAndComboFrames) {
  Host host;
  HWND g = host.Child(L"BUTTON", L"", BS_GROUPBOX, 10, 10, 150, 80);
  auto group = Attached<TSkinGroupBox>(g);
  EXPECT_EQ(Shown(g, 1, 50), kShadow) << "the frame line";
  EXPECT_EQ(Shown(g, 75, 78), kShadow) << "the bottom line";

  HWND e = host.Child(L"EDIT", L"", 0, 10, 100, 150, 24, 101, WS_EX_CLIENTEDGE);
  auto edit = Attached<TSkinEdit>(e);
  EXPECT_EQ(Shown(e, 0, 12), kShadow);
  EXPECT_EQ(Shown(e, 1, 12), Rgb(255, 255, 255));

  HWND c = host.Child(L"COMBOBOX", L"", CBS_DROPDOWNLIST, 200, 10, 150, 200, 102);
  auto combo = Attached<TSkinComBox>(c);
  RECT cr;
  GetWindowRect(c, &cr);
  const int w = cr.right - cr.left, h = cr.bottom - cr.top;
  EXPECT_EQ(Shown(c, w - 4, h / 2), FrameColour(kCombo, 1)) << "normal";
  EnableWindow(c, FALSE);
  EXPECT_EQ(Shown(c, w - 4, h / 2), FrameColour(kCombo, 3)) << "disabled";
  EnableWindow(c, TRUE);

  // A drop-down combo box's edit is subclassed, Unicode window or not, and keeps its text.
  HWND d = host.Child(L"COMBOBOX", L"", CBS_DROPDOWN, 200, 60, 150, 200, 103);
  auto dropDown = Attached<TSkinComBox>(d);
  ASSERT_NE(dropDown->EditHandle(), nullptr);
  GetWindowRect(d, &cr);
  EXPECT_EQ(Shown(d, cr.right - cr.left - 4, (cr.bottom - cr.top) / 2), FrameColour(kCombo, 1))
      << "the skin's button beside the edit";
  SetWindowTextW(d, L"\u00e9t\u00e9 \u2609");
  wchar_t text[32] = {};
  GetWindowTextW(dropDown->EditHandle(), text, 32);
  EXPECT_EQ(std::wstring(text), L"\u00e9t\u00e9 \u2609");
  dropDown.reset();
  EXPECT_EQ(GetWindowTextW(d, text, 32), 5);
}

TEST(SkinPanelsTest, UpDownHalvesAndTrackBarThumb) {
  Host host;
  HWND u = host.Child(UPDOWN_CLASSW, L"", 0, 10, 10, 16, 40);
  SetCursorPos(300, 300);
  auto upDown = Attached<TSkinUpDown>(u);
  EXPECT_EQ(Shown(u, 8, 10), FrameColour(kUpDown, UpDownFrame(1, 0))) << "upper, normal";
  EXPECT_EQ(Shown(u, 8, 30), FrameColour(kUpDown, UpDownFrame(1, 1))) << "lower, normal";
  // The mouse over the lower half: that half hot, then pressed; the upper one stays normal.
  POINT lower{8, 30};
  ClientToScreen(u, &lower);
  SetCursorPos(lower.x, lower.y);
  SendMessageW(u, WM_MOUSEMOVE, 0, MAKELPARAM(8, 30));
  EXPECT_EQ(Shown(u, 8, 30), FrameColour(kUpDown, UpDownFrame(4, 1))) << "lower, hot";
  EXPECT_EQ(Shown(u, 8, 10), FrameColour(kUpDown, UpDownFrame(1, 0))) << "upper, normal";
  SendMessageW(u, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 30));
  EXPECT_EQ(Shown(u, 8, 30), FrameColour(kUpDown, UpDownFrame(2, 1))) << "lower, pressed";
  SendMessageW(u, WM_LBUTTONUP, 0, MAKELPARAM(8, 30));
  SendMessageW(u, WM_MOUSELEAVE, 0, 0);
  SetCursorPos(300, 300);
  EnableWindow(u, FALSE);
  EXPECT_EQ(Shown(u, 8, 10), FrameColour(kUpDown, UpDownFrame(3, 0))) << "upper, disabled";
  EXPECT_EQ(Shown(u, 8, 30), FrameColour(kUpDown, UpDownFrame(3, 1))) << "lower, disabled";

  HWND t = host.Child(TRACKBAR_CLASSW, L"", TBS_HORZ | TBS_NOTICKS, 40, 10, 200, 30);
  auto track = Attached<TSkinTrackBar>(t);
  Shown(t, 0, 0);
  RECT thumb;
  SendMessageW(t, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  EXPECT_EQ(Shown(t, (thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2),
            FrameColour(kThumb, 2));
  RECT channel;
  SendMessageW(t, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  EXPECT_EQ(Shown(t, channel.right - 3, (channel.top + channel.bottom) / 2),
            FrameColour(kTrack, 1));

  // A new skin repaints the track bar and leaves the focus where it was.
  HWND focus = host.Child(L"BUTTON", L"", BS_PUSHBUTTON, 10, 60, 80, 30, 101);
  SetFocus(focus);
  track->SetSkin(Settings().Skin);
  EXPECT_EQ(GetFocus(), focus);
}

TEST(SkinObjImageTest, GlyphStripsTakeTheSkinFramesInTheirPlaces) {
  TDataSkinButton b;
  auto strip = [](Element e, int frames) {
    Image s(frames * 4, 4);
    for (int f = 0; f < frames; ++f) s.FillRect({f * 4, 0, f * 4 + 4, 4}, FrameColour(e, f + 1));
    return s;
  };
  struct Case {
    int kind, checkFrames;
    std::vector<int> frames;  // 0: left empty
  } cases[] = {
      {1, 4, {1, 2, 0, 1, 2, 0, 3, 4, 0}},
      {1, 5, {1, 2, 5, 1, 2, 5, 3, 4, 5}},
      {2, 4, {1, 2, 1, 2, 3, 4}},
      {3, 5, {1, 2, 5, 1, 2, 5}},
  };
  for (const Case& c : cases) {
    b.CheckBitmap = strip(kCheck, c.checkFrames);
    b.CheckButtonFrame = c.checkFrames;
    b.RadioBitmap = strip(kRadio, 4);
    b.RadioButtonFrame = 4;
    const Image glyphs = BuildGlyphStrip(b, c.kind);
    ASSERT_EQ(glyphs.Width(), 4 * int(c.frames.size())) << "kind " << c.kind;
    for (size_t i = 0; i < c.frames.size(); ++i)
      EXPECT_EQ(glyphs.Pixel(int(i) * 4 + 2, 2),
                c.frames[i] ? FrameColour(c.kind == 2 ? kRadio : kCheck, c.frames[i]) : kMagenta)
          << "kind " << c.kind << " place " << i;
  }
  EXPECT_TRUE(BuildGlyphStrip(TDataSkinButton{}, 1).Empty());
}

TEST(FormControlsTest, PlainChildWindowsGetTheirKinds) {
  Host host;
  struct Case {
    const wchar_t* cls;
    DWORD style;
    SkinControlKind kind;  // Box: none expected
    bool skinned;
  };
  const Case cases[] = {
      {L"BUTTON", BS_PUSHBUTTON, SkinControlKind::Button, true},
      {L"BUTTON", BS_DEFPUSHBUTTON, SkinControlKind::Button, true},
      {L"BUTTON", BS_AUTOCHECKBOX, SkinControlKind::CheckBox, true},
      {L"BUTTON", BS_AUTO3STATE, SkinControlKind::CheckBox, true},
      {L"BUTTON", BS_AUTORADIOBUTTON, SkinControlKind::RadioButton, true},
      {L"BUTTON", BS_GROUPBOX, SkinControlKind::Box, false},
      {L"BUTTON", BS_OWNERDRAW, SkinControlKind::Box, false},
      {L"BUTTON", BS_SPLITBUTTON, SkinControlKind::Button, true},
      {L"EDIT", WS_BORDER, SkinControlKind::Edit, true},
      {L"COMBOBOX", CBS_DROPDOWNLIST, SkinControlKind::ComBox, true},
      {L"COMBOBOX", CBS_SIMPLE, SkinControlKind::Box, false},
      {L"SCROLLBAR", SBS_HORZ, SkinControlKind::Box, false},
      {L"SCROLLBAR", SBS_SIZEGRIP, SkinControlKind::Sizer, true},
      {L"STATIC", 0, SkinControlKind::Box, false},
  };
  std::vector<HWND> windows;
  int id = 200;
  for (const Case& c : cases)
    windows.push_back(host.Child(c.cls, L"", c.style, 10, 10, 60, 20, id++));
  TFormControls controls(host.h, Settings());
  controls.AttachFormControls();
  for (size_t i = 0; i < std::size(cases); ++i) {
    TSkinControl* object = controls.ControlOf(windows[i]);
    EXPECT_EQ(object != nullptr, cases[i].skinned) << "case " << i;
    if (object && cases[i].skinned) {
      EXPECT_EQ(object->Kind(), cases[i].kind) << "case " << i;
    }
  }
  // A kind without a factory draws as before.
  TFormControls withoutButtons(host.h, Settings());
  controls.ReleaseControls();
  withoutButtons.Factories()[size_t(SkinKind::Button)] = nullptr;
  withoutButtons.AttachFormControls();
  EXPECT_EQ(withoutButtons.ControlOf(windows[0]), nullptr);
  EXPECT_NE(withoutButtons.ControlOf(windows[2]), nullptr);

  // A destroyed control's object is purged; releasing gives every control its procedure back.
  DestroyWindow(windows[2]);
  withoutButtons.PurgeDetachedControls();
  EXPECT_EQ(withoutButtons.ControlOf(windows[2]), nullptr);
  withoutButtons.ReleaseControls();
  EXPECT_EQ(withoutButtons.Count(), 0);
  for (HWND w : windows)
    if (IsWindow(w)) {
      EXPECT_EQ(TSkinControl::FromWindow(w), nullptr);
    }
}

TEST(FormControlsTest, SkinningAWindowSkinsItsControlsAndUnskinningGivesThemBack) {
  // The window and its controls are up before the skin comes on, as a program's form is.
  Host host(WS_OVERLAPPEDWINDOW);
  HWND b = host.Child(L"BUTTON", L"", BS_PUSHBUTTON, 10, 10, 80, 30);
  const Colour plain = Shown(b, 40, 15);
  skin::testing::ManagedSkin skin;
  TWinSkinManager& manager = skin.manager;
  ASSERT_TRUE(skin.Load(FlatControlContainer(),
                        [](TSkinData& data) { data.Environment = FlatEnvironment(); }));
  Pump();
  if (!manager.FormOf(host.h)) {
    EXPECT_EQ(manager.SkinWindow(host.h), SkinWindowVerdict::Skin);
  }
  ASSERT_NE(manager.ControlsOf(host.h), nullptr);
  EXPECT_NE(manager.ControlsOf(host.h)->ControlOf(b), nullptr);
  EXPECT_EQ(Shown(b, 40, 15), FrameColour(kButton, 1));

  manager.UnskinWindow(host.h);
  EXPECT_EQ(TSkinControl::FromWindow(b), nullptr);
  EXPECT_EQ(Shown(b, 40, 15), plain);
}

}  // namespace
}  // namespace skin
