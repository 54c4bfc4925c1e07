#pragma once
// The geometry of a skinned window's frame: what kind of frame a window gets, the frame sizes a
// skin gives it, the client rectangle, hit-testing, where the caption text and buttons stand and
// which buttons show, the window sizes when the frame is put on and taken off, and the window
// region cut from the borders' magenta. Pure arithmetic over the skin's elements, so the Win32
// layer only reads the window and applies the answers.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "skin/core/image.h"
#include "skin/core/skin_elements.h"

namespace skin {

// The platform branches of the engine, forced by tests.
struct PlatformInfo {
  bool Windows95Family = false;  // no wide text drawing; no skinned system menu
  bool Nt4OrEarlier = false;     // the fixed skinned system menu
  bool Windows2000 = false;      // application windows lose their caption while skinned
  bool HasGetScrollBarInfo = true;
};

enum class FrameKind : uint8_t { Sizable = 0, Fixed = 1, NoCaption = 2, Dialog = 3 };
enum class ShowState : uint8_t { Normal = 0, Maximized = 1, Minimized = 2 };
enum class MdiKind : uint8_t { None = 0, Frame = 1, Child = 2 };

// StyleFlags bits.
constexpr uint8_t kStyleMaximizeBox = 1;
constexpr uint8_t kStyleMinimizeBox = 2;
constexpr uint8_t kStyleSizingFrame = 4;
constexpr uint8_t kStyleSysMenu = 8;
constexpr uint8_t kStyleCaptionRemoved = 16;

// What attaching reads from a window's styles and class.
struct WindowFrameFacts {
  FrameKind Kind = FrameKind::Fixed;
  uint8_t StyleFlags = 0;
  bool RightToLeft = false;
  bool IsChild = false;
  bool IsDialog = false;  // a system dialog or the class library's message box
  bool MdiChild = false;
};
WindowFrameFacts ReadWindowFrameFacts(uint32_t style, uint32_t exStyle, std::string_view className,
                                      const PlatformInfo& platform);

// A system command that a system menu opened by the engine reports through WM_COMMAND; the
// window skin posts it as WM_SYSCOMMAND.
bool IsSystemMenuCommand(unsigned commandId);

// The style with the caption taken away (on = false) or given back; only for a window whose
// caption is removed while skinned.
uint32_t CaptionStyle(uint32_t style, bool on, uint8_t styleFlags);
// The style while the skinned frame paints: without the system menu (so the system draws no
// caption buttons) unless minimized; with it again when switched off and the window has one.
uint32_t SysMenuStyle(uint32_t style, bool on, bool minimized, bool hasSystemMenu,
                      uint8_t styleFlags);

// The skinned frame's sizes; Top is the caption bar's height, MenuHeight the menu bar's below it.
struct FrameMetrics {
  int Left = 0, Top = 0, Right = 0, Bottom = 0, MenuHeight = 0;
  constexpr bool operator==(const FrameMetrics&) const = default;
};
// Border sizes from the border pictures (size along the frames divided by the frame count); all
// zero for a window without a caption.
FrameMetrics LoadFrameMetrics(const SkinElements& skin, FrameKind kind, int menuHeight);

// The largest frame a skin may put around a window: its borders together, across (left and
// right) and down (top and bottom). A frame past them would leave a small window no client.
struct FrameLimits {
  int MaxAcross = 128;
  int MaxDown = 192;
};
// A caption lower than this leaves nothing to drag between the sizing edge and the client.
constexpr int kMinCaptionHeight = 8;
// What keeps a skin from framing a window, in words for a message (each problem once, joined by
// "; "); empty when it can. A usable frame has a picture for each of its four borders, a caption
// high enough to drag the window by, a close button with a picture, and borders within `limits`.
std::string SkinFrameProblem(const SkinElements& skin, const FrameLimits& limits = {});

// A window's own copy of the skin's caption buttons: an icon button (action 3 or 11) without a
// picture draws `smallIcon`, and every icon button has one frame. The skin itself is shared by
// every window and stays untouched.
std::vector<TDataSkinSysButton> WindowCaptionButtons(const SkinElements& skin,
                                                     const Image& smallIcon);

// The client rectangle of WM_NCCALCSIZE for a window placed at (x, y) with size (cx, cy).
Rect ClientRectForWindow(int x, int y, int cx, int cy, const FrameMetrics& m);

// The system's own caption buttons: HTSYSMENU, HTMINBUTTON, HTMAXBUTTON, HTCLOSE, HTHELP.
bool IsSystemCaptionButtonHit(int hitCode);
// WM_NCHITTEST after the previous procedure answered `systemAnswer`, for a point `y` pixels below
// the top of a window `height` high. Only the system's HTNOWHERE and HTCAPTION and its caption
// buttons (which the skinned caption does not show) are reconsidered: a point in the caption
// band (below the top 3 pixels, above the menu bar) gives HTCAPTION, one in the menu band
// HTMENU, one in the top 3 pixels keeps the system's answer (a system button there HTCAPTION),
// and any other (the side and bottom borders) HTNOWHERE. The bottom border wins over the bands
// of a window lower than they are. The skin's own buttons answer HTCAPTION. A maximized window
// cannot be sized: its sizing edges answer as the band they lie in (caption, menu or nothing).
int SkinHitTest(int systemAnswer, int y, int height, const FrameMetrics& m, bool maximized = false);

// A skinned popup menu's frame: the outer 3-pixel band of its picture (top and bottom rows, then
// the left and right columns between them), and the inside the system draws the items in.
std::array<Rect, 4> PopupFrameBands(int width, int height);
Rect PopupItemsClip(int width, int height);

// The border frame drawn: 1 for an active window or a single-frame element, else 2.
int BorderFrame(const TDataSkinObject& border, bool active);

// Window size when the frame is put on: the client size plus the skinned frame.
struct FittedSize {
  int Width = 0, Height = 0;
  int ChildShift = 0;  // a widened dialog moves its children right by this much
  constexpr bool operator==(const FittedSize&) const = default;
};
// A dialog whose caption (TextShift + text width + TextRightClip) is wider than its client is
// widened to it; `captionTextWidth` < 0 means no widening (not a dialog, or keeping the client).
FittedSize FitToFrame(int clientWidth, int clientHeight, const FrameMetrics& m,
                      const TDataSkinTitle& title, int captionTextWidth);
// Window size when the frame is taken off, so the client keeps its size under the system frame.
FittedSize UnskinnedSize(int width, int height, int systemExtraWidth, int systemExtraHeight,
                         const FrameMetrics& m);

// Where the caption text goes in the caption rectangle A, for a text measured textWidth x
// textHeight (the prefix and suffix blanks included).
struct CaptionTextPlacement {
  Rect TextRect;  // also the TextBack area
  Rect DrawRect;  // TextRect without the TextBack ends: where the text is drawn
  bool AlignRight = false;
};
struct CaptionTextInput {
  Rect Caption;
  int TextWidth = 0, TextHeight = 0;
  bool RightToLeft = false;
  bool Popup = false;  // WS_POPUP: clipped at the right-hand caption buttons
  int RightButtonsLeft = 0;
  FrameKind Kind = FrameKind::Fixed;
};
CaptionTextPlacement PlaceCaptionText(const CaptionTextInput& in, const TDataSkinTitle& title);

// What a caption button's visibility codes look at.
struct CaptionButtonContext {
  bool Maximized = false;
  bool Active = true;
  uint8_t StyleFlags = 0;
  bool MdiChildMaximized = false;
  bool HasMenuBar = false;
  FrameKind Kind = FrameKind::Fixed;
  bool IsDialog = false;
  // The host's answer to WM_SKIN_BUTTONVISIBLE (code, action) for codes 1000 to 2000; unset:
  // hidden, as a window that does not answer.
  std::function<bool(int code, int action)> AskHost;
};
bool IsButtonVisible(const TDataSkinSysButton& button, const CaptionButtonContext& c);

// Positions of the caption buttons; an empty rectangle for a button not laid out (hidden, or
// without a picture).
struct CaptionButtonLayout {
  std::vector<Rect> Rects;
  int RightButtonsLeft = 0;  // the largest left edge of a right-aligned button, 0 when none
};
struct CaptionLayoutInput {
  int WindowWidth = 0;
  Rect TextRect;
  FrameMetrics Metrics;
  bool RightToLeft = false;
  int MenuBarMargin = 0;  // the menu-bar element's left margin, 0 without one
};
CaptionButtonLayout LayoutCaptionButtons(const std::vector<TDataSkinSysButton>& buttons,
                                         const std::vector<bool>& visible,
                                         const CaptionLayoutInput& in);

// The frame of a caption button drawn with the whole caption: 1 when active or with fewer than
// four frames, else 4 (the inactive picture).
int CaptionButtonFrame(const TDataSkinSysButton& button, bool active);
// The frame after a press (2), hover (3) or leave (1); an MDI control's hot state uses frame 4.
// Always within the element's frames.
int CaptionButtonStateFrame(const TDataSkinSysButton& button, int buttonState);

// The window region: the client part plus each border cut at its magenta (tolerance 1 per
// channel) where the border cuts, as rectangles in window coordinates.
struct RegionPieces {
  bool WholeWindow = false;  // no border cuts: a plain rectangle of the window
  std::vector<Rect> Rects;
  bool operator==(const RegionPieces&) const = default;
};
RegionPieces BuildRegionPieces(const SkinElements& skin, int width, int height,
                               const FrameMetrics& m, FrameKind kind, bool active);
// The active and inactive borders cut different regions at this size, so the region must be
// rebuilt when the window's activation changes.
bool RegionDependsOnActivation(const SkinElements& skin, int width, int height,
                               const FrameMetrics& m, FrameKind kind);

// The four border sides' rectangles in a W x H window: left, right, bottom, top.
struct BorderSides {
  Rect Left, Right, Bottom, Top;
};
BorderSides BorderSideRects(int width, int height, const FrameMetrics& m);

}  // namespace skin
