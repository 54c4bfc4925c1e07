#pragma once
// Skinned scroll bars. The system keeps its scroll bars, their arrows, thumb and tracking loop;
// the skin lays a small window of its own, an overlay, exactly over each visible bar, paints it
// from the skin's scroll-bar pictures and hands every press on it to the real bar. The overlay
// reads the bar back from the system each time (GetScrollBarInfo for the place, GetScrollInfo for
// the thumb), so what it shows is what the system would.
#include <windows.h>

#include <memory>

#include "skin/core/scroll_geometry.h"
#include "skin/core/skin_elements.h"

namespace skin::win {

// The pictures and colour a scroll bar is drawn from; an element whose picture is empty is
// absent. Without the "Scrollbar" picture nothing is skinned.
struct ScrollSkin {
  TDataSkinObject Arrows;                // "Scrollbar": 23 frames side by side
  TDataSkinObject HorzTrack, VertTrack;  // "HorzScroll", "VertScroll": 4 frames
  TDataSkinObject HorzThumb, VertThumb;  // "HorzScrollThumb", "VertScrollThumb"
  uint32_t Face = SysColour(15);         // "ButtonFace"
  uint32_t Shadow = SysColour(16);       // "ButtonShadow"

  static ScrollSkin FromElements(const SkinElements& skin);
};

class TSkinScrollbar;

// One overlay over one bar: the horizontal or vertical window scroll bar of a window, or a
// scroll-bar control.
class TWScrollbar {
 public:
  enum Kind { kHorizontal = 0, kVertical = 1, kControl = 2 };

  TWScrollbar(TSkinScrollbar& owner, HWND target, Kind kind);
  ~TWScrollbar();
  TWScrollbar(const TWScrollbar&) = delete;
  TWScrollbar& operator=(const TWScrollbar&) = delete;

  // Reads the bar and shows, moves or hides the overlay; repaints it when what it shows changed.
  void PlaceBar();
  void HideBar();
  // Paints the overlay now.
  void Refresh();

  HWND Handle() const { return window_; }
  bool Vertical() const { return vertical_; }
  bool Shown() const { return shown_; }
  // The bar in the target's window coordinates, as last placed.
  Rect BarRect() const { return barRect_; }
  // The thumb as last painted, along the bar from its start.
  Thumb DrawnThumb() const { return drawnThumb_; }
  ScrollPart HotPart() const { return hot_; }
  // A scroll code the real bar reported while tracking: the part it works on.
  void ScrollCodeArrived(int code);

 private:
  static LRESULT CALLBACK OverlayProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  // The real bar now: place (screen), state and arrow size. False when the system gives none.
  bool ReadBar(SCROLLBARINFO& info) const;
  Thumb RealThumb(int barLength, int arrowSize) const;
  void Paint(HDC dc);
  void Press(LPARAM lParam);
  void Release(LPARAM lParam);

  TSkinScrollbar& owner_;
  HWND target_;
  Kind kind_;
  bool vertical_;
  HWND window_ = nullptr;
  bool shown_ = false;
  bool pressed_ = false;
  bool tracking_ = false;  // a mouse-leave request is pending
  ScrollPart hot_ = ScrollPart::None;
  Rect barRect_;
  Rect placed_;  // the overlay's rectangle in its parent's coordinates when shown
  Thumb drawnThumb_;
  // What the last paint showed, to repaint only on a change.
  struct Look {
    Thumb ThumbAt;
    bool Enabled = true;
  } look_;
  // Cleared when the object ends, so a press forwarded into the system's tracking loop can tell
  // whether the window (and this overlay) went away meanwhile.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The overlays of one window: both window scroll bars of a control or plain window, or the one
// bar of a scroll-bar control ("ScrollBar" class). Owned by the window from Attach until Detach
// or the window's end (AttachScrollSkin / DetachScrollSkin).
class TSkinScrollbar {
 public:
  // The window property that marks a window whose bars are skinned (its value is this object).
  static constexpr const wchar_t* kPropName = L"NlScrollSkin";

  // `border`: the window's edge is drawn over too (a control with a border of its own).
  TSkinScrollbar(HWND window, std::shared_ptr<const ScrollSkin> skin, bool border = false);
  ~TSkinScrollbar();
  TSkinScrollbar(const TSkinScrollbar&) = delete;
  TSkinScrollbar& operator=(const TSkinScrollbar&) = delete;

  // False when the window is gone, already has skinned bars or the skin has no Scrollbar
  // picture (the system's bars stay).
  bool Attach();
  void Detach();
  static TSkinScrollbar* FromWindow(HWND window);

  HWND Target() const { return window_; }
  const ScrollSkin& Skin() const { return *skin_; }
  TWScrollbar* HorizontalBar() const { return horizontal_.get(); }
  TWScrollbar* VerticalBar() const { return vertical_.get(); }
  TWScrollbar* ControlBar() const { return control_.get(); }
  // The square between both bars (target's window coordinates); empty unless both are shown.
  Rect Corner() const;
  // Places every overlay after a change of the window.
  void PlaceBars();

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR data);
  LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam, bool& destroyed);
  void PaintCorner();
  void PaintBorder();

  HWND window_;
  std::shared_ptr<const ScrollSkin> skin_;
  bool attached_ = false;
  bool border_ = false;
  bool addedClipSiblings_ = false;
  bool placing_ = false;
  std::unique_ptr<TWScrollbar> horizontal_, vertical_, control_;
};

// The uniform entry points: skin the bars of a window (the object lives with the window) and
// take the skin off again. `border`: a control with a border of its own gets the skin's (a
// shadow line and a face line inside it).
bool AttachScrollSkin(HWND window, const SkinElements& skin, bool border = false);
bool AttachScrollSkin(HWND window, const ScrollSkin& skin, bool border = false);
void DetachScrollSkin(HWND window);

}  // namespace skin::win
