#include "skin/core/window_frame.h"

#include <algorithm>

#include "skin/core/primitives.h"
#include "skin/core/win_constants.h"

namespace skin {

using namespace win32;

WindowFrameFacts ReadWindowFrameFacts(uint32_t style, uint32_t exStyle, std::string_view className,
                                      const PlatformInfo& platform) {
  WindowFrameFacts f;
  f.RightToLeft = (exStyle & kWsExLeftScrollBar) != 0;
  f.IsChild = (style & kWsChild) != 0;
  f.MdiChild = (exStyle & kWsExMdiChild) != 0;
  if (style & kWsSysMenu) f.StyleFlags |= kStyleSysMenu;
  if (style & kWsMinimizeBox) f.StyleFlags |= kStyleMinimizeBox;
  if (style & kWsMaximizeBox) f.StyleFlags |= kStyleMaximizeBox;
  if (style & kWsThickFrame) f.StyleFlags |= kStyleSizingFrame;
  if ((exStyle & kWsExAppWindow) && platform.Windows2000) f.StyleFlags |= kStyleCaptionRemoved;
  f.Kind = FrameKind::Fixed;
  if ((style & kWsCaption) != kWsCaption)
    f.Kind = FrameKind::NoCaption;
  else if (style & kWsThickFrame)
    f.Kind = FrameKind::Sizable;
  else if (style & kDsModalFrame)
    f.Kind = FrameKind::Dialog;
  if (exStyle & kWsExDlgModalFrame) f.Kind = FrameKind::Dialog;
  if (className == "#32770" || className == "TMessageForm") {
    f.Kind = FrameKind::Dialog;
    f.IsDialog = true;
  }
  return f;
}

bool IsSystemMenuCommand(unsigned id) {
  switch (id) {
    case kScSize:
    case kScMove:
    case kScMinimize:
    case kScMaximize:
    case kScNextWindow:
    case kScPrevWindow:
    case kScClose:
    case kScRestore:
      return true;
    default:
      return false;
  }
}

uint32_t CaptionStyle(uint32_t style, bool on, uint8_t styleFlags) {
  if (!(styleFlags & kStyleCaptionRemoved)) return style;
  return on ? style | kWsCaption : style & ~kWsCaption;
}

uint32_t SysMenuStyle(uint32_t style, bool on, bool minimized, bool hasSystemMenu,
                      uint8_t styleFlags) {
  if (styleFlags & kStyleCaptionRemoved) return style;
  if (!minimized && on) return style & ~kWsSysMenu;
  return hasSystemMenu ? style | kWsSysMenu : style;
}

static int Along(const Image& picture, bool stacked, int frameCount) {
  return (stacked ? picture.Height() : picture.Width()) / std::max(frameCount, 1);
}

FrameMetrics LoadFrameMetrics(const SkinElements& skin, FrameKind kind, int menuHeight) {
  if (kind == FrameKind::NoCaption) return {};
  FrameMetrics m;
  m.Top = Along(skin.BorderTop.Bitmap, true, skin.BorderTop.FrameCount);
  m.Left = Along(skin.BorderLeft.Bitmap, false, skin.BorderLeft.FrameCount);
  m.Right = Along(skin.BorderRight.Bitmap, false, skin.BorderRight.FrameCount);
  m.Bottom = Along(skin.BorderBottom.Bitmap, true, skin.BorderBottom.FrameCount);
  m.MenuHeight = std::max(menuHeight, 0);
  return m;
}

std::string SkinFrameProblem(const SkinElements& skin, const FrameLimits& limits) {
  std::vector<std::string> problems;
  const struct {
    const char* name;
    const TDataSkinBorder& border;
  } sides[] = {{"top", skin.BorderTop},
               {"left", skin.BorderLeft},
               {"right", skin.BorderRight},
               {"bottom", skin.BorderBottom}};
  for (const auto& side : sides) {
    if (!side.border.Bitmap.Empty()) continue;
    // Why the picture is not there, as the load noted it ("[Personality] Top: ...").
    std::string why = "no picture is named for it";
    const std::string tag = "[Personality] " + side.border.Name + ": ";
    for (const std::string& p : skin.Problems)
      if (p.compare(0, tag.size(), tag) == 0) {
        why = p.substr(tag.size());
        if (const size_t cut = why.rfind("; left out"); cut != std::string::npos) why.resize(cut);
        break;
      }
    problems.push_back(std::string("the ") + side.name + " border has no picture (" + why + ")");
  }
  const FrameMetrics m = LoadFrameMetrics(skin, FrameKind::Sizable, 0);
  if (!skin.BorderTop.Bitmap.Empty() && m.Top < kMinCaptionHeight)
    problems.push_back("the caption is " + std::to_string(m.Top) +
                       " pixels high, too low to drag the window by");
  const bool hasClose =
      std::any_of(skin.CaptionButtons.begin(), skin.CaptionButtons.end(),
                  [](const TDataSkinSysButton& b) { return b.Action == 0 && !b.Bitmap.Empty(); });
  if (!hasClose) problems.push_back("the caption has no close button");
  if (m.Left + m.Right > limits.MaxAcross)
    problems.push_back("the left and right borders are " + std::to_string(m.Left + m.Right) +
                       " pixels wide together, more than " + std::to_string(limits.MaxAcross));
  if (m.Top + m.Bottom > limits.MaxDown)
    problems.push_back("the caption and bottom border are " + std::to_string(m.Top + m.Bottom) +
                       " pixels high together, more than " + std::to_string(limits.MaxDown));
  std::string out;
  for (const std::string& p : problems) out += (out.empty() ? "" : "; ") + p;
  return out;
}

std::vector<TDataSkinSysButton> WindowCaptionButtons(const SkinElements& skin,
                                                     const Image& smallIcon) {
  std::vector<TDataSkinSysButton> buttons = skin.CaptionButtons;
  for (TDataSkinSysButton& b : buttons) {
    if (b.Action != 3 && b.Action != 11) continue;
    if (b.Bitmap.Empty()) b.Bitmap = smallIcon;
    b.FrameCount = 1;
  }
  return buttons;
}

Rect ClientRectForWindow(int x, int y, int cx, int cy, const FrameMetrics& m) {
  return {x + m.Left, y + m.Top + m.MenuHeight, x + cx - m.Right, y + cy - m.Bottom};
}

bool IsSystemCaptionButtonHit(int hitCode) {
  switch (hitCode) {
    case kHtSysMenu:
    case kHtMinButton:
    case kHtMaxButton:
    case kHtClose:
    case kHtHelp:
      return true;
    default:
      return false;
  }
}

int SkinHitTest(int systemAnswer, int y, int height, const FrameMetrics& m, bool maximized) {
  // The system places its own caption buttons beside the skin's: they are not drawn, so there
  // they answer as the caption around them (a press there must neither close nor maximize).
  const bool systemButton = IsSystemCaptionButtonHit(systemAnswer);
  const bool sizingEdge =
      maximized && ((systemAnswer >= kHtFirstSizingEdge && systemAnswer <= kHtLastSizingEdge) ||
                    systemAnswer == kHtBorder);
  if (!systemButton && !sizingEdge && systemAnswer != kHtNowhere && systemAnswer != kHtCaption)
    return systemAnswer;
  if (y <= 3 && !sizingEdge) return systemButton ? kHtCaption : systemAnswer;
  // The bottom border comes first: a window lower than its caption and menu bar shows its
  // bottom border over them, and a click there must not open a menu.
  if (y >= height - m.Bottom) return kHtNowhere;
  if (y < m.Top) return kHtCaption;
  if (m.MenuHeight > 0 && y < m.Top + m.MenuHeight) return kHtMenu;
  return kHtNowhere;
}

std::array<Rect, 4> PopupFrameBands(int w, int h) {
  const int band = 3;
  const int top = std::min(band, h), bottom = std::max(h - band, top);
  return {Rect{0, 0, w, top}, Rect{0, bottom, w, h}, Rect{0, top, std::min(band, w), bottom},
          Rect{std::max(w - band, 0), top, w, bottom}};
}

Rect PopupItemsClip(int w, int h) { return {3, 3, w - 3, h - 3}; }

int BorderFrame(const TDataSkinObject& border, bool active) {
  return active || border.FrameCount <= 1 ? 1 : 2;
}

FittedSize FitToFrame(int clientWidth, int clientHeight, const FrameMetrics& m,
                      const TDataSkinTitle& title, int captionTextWidth) {
  FittedSize s;
  s.Width = clientWidth + m.Left + m.Right;
  s.Height = clientHeight + m.Top + m.Bottom + m.MenuHeight;
  if (captionTextWidth >= 0) {
    const int needed = title.LeftWidth + captionTextWidth + title.RightWidth;
    if (s.Width < needed) {
      s.ChildShift = (needed - s.Width) / 2;
      s.Width = needed;
    }
  }
  return s;
}

FittedSize UnskinnedSize(int width, int height, int systemExtraWidth, int systemExtraHeight,
                         const FrameMetrics& m) {
  return {width + systemExtraWidth - m.Left - m.Right,
          height + systemExtraHeight - m.Top - m.Bottom - m.MenuHeight, 0};
}

CaptionTextPlacement PlaceCaptionText(const CaptionTextInput& in, const TDataSkinTitle& title) {
  const Rect a = in.Caption;
  Rect t{a.Left, a.Top, a.Left + in.TextWidth, a.Top + in.TextHeight};
  t.Right += title.TXTBackleft + title.TXTBackRight;
  const int wa = a.Width(), wt = t.Width();
  const int rightRule = wa - title.RightWidth - wt;
  int dx = 0;
  if (in.RightToLeft) {
    dx = rightRule;
  } else {
    switch (title.TextAlignment) {
      case 0:
        dx = title.LeftWidth;
        break;
      case 1:
        dx = (wa - wt) / 2;
        break;
      case 2:
        dx = rightRule;
        break;
      default:
        dx = 0;
    }
  }
  const int dy = (a.Height() - t.Height()) / 2 + title.TopHeight / 2;
  t = {t.Left + dx, t.Top + dy, t.Right + dx, t.Bottom + dy};
  if (!in.Popup) {
    t.Right = std::min(t.Right, a.Right - title.RightWidth);
  } else if (in.RightButtonsLeft > 5) {
    t.Right = std::min(t.Right, in.RightButtonsLeft - 5);
  }
  if (in.Kind == FrameKind::Dialog && title.TextAlignment == 0) t.Left -= 16;
  CaptionTextPlacement p;
  p.TextRect = t;
  p.DrawRect = {t.Left + title.TXTBackleft, t.Top, t.Right - title.TXTBackRight, t.Bottom};
  p.AlignRight = in.RightToLeft;
  return p;
}

namespace {

// One visibility code; `first` selects the Visibility column, else the Visibility1 column, whose
// code 100 repeats the first column's result.
bool VisibilityCondition(int code, bool first, bool firstResult, const TDataSkinSysButton& b,
                         const CaptionButtonContext& c) {
  const bool maxBox = c.StyleFlags & kStyleMaximizeBox;
  const bool minBox = c.StyleFlags & kStyleMinimizeBox;
  const bool sysMenu = c.StyleFlags & kStyleSysMenu;
  switch (code) {
    case 0:
      return true;
    case 1:
      return c.Maximized;
    case 2:
      return !c.Maximized;
    case 3:
      return c.Active;
    case 4:
      return !c.Active;
    case 5:
      return false;
    case 6:
      return maxBox && (sysMenu || !first);
    case 7:
      return !maxBox;
    case 8:
      return minBox && (sysMenu || !first);
    case 9:
      return !minBox;
    case 100:
      return first ? c.MdiChildMaximized && c.HasMenuBar : firstResult;
    case 200:
      return c.Kind == FrameKind::Dialog && !c.IsDialog;
    default:
      break;
  }
  if (code >= 201 && code <= 999) return true;
  if (code >= 1000 && code <= 2000) return first ? c.AskHost && c.AskHost(code, b.Action) : true;
  // -1 (a skin file's choice) and every other code: hidden.
  return false;
}

}  // namespace

bool IsButtonVisible(const TDataSkinSysButton& b, const CaptionButtonContext& c) {
  const bool first = VisibilityCondition(b.Visibility, true, false, b, c);
  bool shown = first && VisibilityCondition(b.Visibility1, false, first, b, c);
  if (b.Action == 1 && !(c.StyleFlags & kStyleMaximizeBox)) shown = false;
  if (b.Action == 2 && !(c.StyleFlags & kStyleMinimizeBox)) shown = false;
  if ((b.Action == 3 || b.Action == 11 || b.Action == 12) && c.Kind == FrameKind::Dialog)
    shown = false;
  return shown;
}

CaptionButtonLayout LayoutCaptionButtons(const std::vector<TDataSkinSysButton>& buttons,
                                         const std::vector<bool>& visible,
                                         const CaptionLayoutInput& in) {
  CaptionButtonLayout out;
  out.Rects.resize(buttons.size());
  int rightmostLeft = 0;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const TDataSkinSysButton& b = buttons[i];
    if (i >= visible.size() || !visible[i] || b.Bitmap.Empty()) continue;
    const int w = b.Bitmap.Width() / std::max(b.FrameCount, 1), h = b.Bitmap.Height();
    int x = 0, y = 0;
    switch (b.Align) {
      case 0:
        x = b.Xcoord;
        y = b.Ycoord;
        break;
      case 1:
        x = in.WindowWidth - b.Xcoord;
        y = b.Ycoord;
        rightmostLeft = std::max(rightmostLeft, x);
        break;
      case 2:
      case 8:
        x = in.TextRect.Left - w - b.Xcoord;
        y = b.Ycoord;
        break;
      case 3:
      case 9:
        x = b.Xcoord + in.TextRect.Right;
        y = b.Ycoord;
        break;
      case 100:
        y = in.Metrics.Top + (in.Metrics.MenuHeight - h) / 2;
        x = in.RightToLeft ? b.Xcoord + in.Metrics.Left + in.MenuBarMargin
                           : in.WindowWidth - b.Xcoord - in.Metrics.Right - in.MenuBarMargin;
        break;
      default:
        break;
    }
    out.Rects[i] = RectOfSize(x, y, w, h);
  }
  if (rightmostLeft > 0) out.RightButtonsLeft = rightmostLeft;
  return out;
}

int CaptionButtonFrame(const TDataSkinSysButton& b, bool active) {
  return active || b.FrameCount < 4 ? 1 : 4;
}

int CaptionButtonStateFrame(const TDataSkinSysButton& b, int buttonState) {
  int frame = buttonState;
  if (b.Visibility == 100 && buttonState == 3) frame = 4;
  return std::clamp(frame, 1, std::max(b.FrameCount, 1));
}

BorderSides BorderSideRects(int w, int h, const FrameMetrics& m) {
  return {{0, 0, m.Left, h},
          {w - m.Right, 0, w, h},
          {m.Left, h - m.Bottom, w - m.Right, h},
          {m.Left, 0, w - m.Right, m.Top}};
}

namespace {

// The border picture drawn at the size of its piece, as the frame painter draws it.
Image PaintBorderSide(const TDataSkinBorder& border, bool stacked, Rect piece, bool active) {
  return BuildNinePart({0, 0, piece.Width(), piece.Height()}, border.Bitmap, border.GetMargins(),
                       stacked, border.Tile != 1, border.FrameCount, BorderFrame(border, active));
}

// Pieces reaching past a window smaller than its frame are cut to the window.
void AddRect(RegionPieces& out, Rect r, Rect window) {
  const Rect c = Intersect(r, window);
  if (!c.IsEmpty()) out.Rects.push_back(c);
}

void AddSide(RegionPieces& out, const TDataSkinBorder& border, bool stacked, Rect piece,
             bool active, Rect window) {
  if (piece.IsEmpty()) return;
  if (border.Trans != 1 || border.Bitmap.Empty()) {
    AddRect(out, piece, window);
    return;
  }
  const Image picture = PaintBorderSide(border, stacked, piece, active);
  for (const Rect& r : RegionFromBitmap(picture, piece.Left, piece.Top, 1, 1, 1))
    AddRect(out, r, window);
}

}  // namespace

RegionPieces BuildRegionPieces(const SkinElements& skin, int w, int h, const FrameMetrics& m,
                               FrameKind kind, bool active) {
  RegionPieces out;
  if (w <= 0 || h <= 0) return out;
  if (skin.BorderLeft.Trans == 0 && skin.BorderRight.Trans == 0 && skin.BorderTop.Trans == 0 &&
      skin.BorderBottom.Trans == 0) {
    out.WholeWindow = true;
    out.Rects.push_back({0, 0, w, h});
    return out;
  }
  const Rect window{0, 0, w, h};
  AddRect(out, {m.Left, m.Top, w - m.Right, h - m.Bottom}, window);
  if (kind == FrameKind::NoCaption) return out;
  const BorderSides s = BorderSideRects(w, h, m);
  AddSide(out, skin.BorderLeft, false, s.Left, active, window);
  AddSide(out, skin.BorderRight, false, s.Right, active, window);
  AddSide(out, skin.BorderBottom, true, s.Bottom, active, window);
  AddSide(out, skin.BorderTop, true, s.Top, active, window);
  return out;
}

bool RegionDependsOnActivation(const SkinElements& skin, int w, int h, const FrameMetrics& m,
                               FrameKind kind) {
  return BuildRegionPieces(skin, w, h, m, kind, true) !=
         BuildRegionPieces(skin, w, h, m, kind, false);
}

}  // namespace skin
