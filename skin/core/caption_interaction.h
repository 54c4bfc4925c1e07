#pragma once
// The decisions of a skinned window's caption: the hot spots' states, what a caption button's
// action does, the system-menu requests and their double clicks, the keyboard's menu command and
// the items of the skinned system menu. The Win32 layer feeds the events in and carries out the
// answers (posting commands, opening menus, painting).
#include <cstdint>
#include <vector>

#include "skin/core/window_frame.h"

namespace skin {

// The hot spots of a non-client area (caption buttons, menu-bar items) by index. At most one is
// hot (state other than 1); only a visible one changes. Each change is listed for repainting.
class HotSpots {
 public:
  static constexpr int kNormal = 1, kPressed = 2, kHot = 3;

  explicit HotSpots(int count = 0) { Reset(count); }
  void Reset(int count);
  void SetVisible(int index, bool visible);

  void Press(int index);
  void Hover(int index);
  void Release(int index);
  void Leave(int index);

  int Hot() const { return hot_; }
  int State(int index) const { return spots_[size_t(index)].State; }
  // The spots changed since the last call, in order.
  std::vector<int> TakeRepaints();

 private:
  struct Spot {
    bool Visible = true;
    int State = kNormal;
  };
  bool Valid(int index) const { return index >= 0 && index < int(spots_.size()); }
  void SetState(int index, int state);
  std::vector<Spot> spots_;
  std::vector<int> repaints_;
  int hot_ = -1;
};

// The caption button at a point in window coordinates: the first visible one whose action is not
// negative and whose laid-out rectangle holds the point; -1 for none.
int CaptionButtonAt(const std::vector<TDataSkinSysButton>& buttons, const std::vector<Rect>& rects,
                    const std::vector<bool>& visible, int x, int y);

// WM_NCMOUSEMOVE: an inactive window swallows it (no highlighting); otherwise the object under
// the mouse is hovered and the message answered, or, with none, the hot one left and the message
// passed on.
enum class NcMouseMoveEffect : uint8_t { Swallow, Hover, LeaveAndPassOn };
NcMouseMoveEffect NcMouseMove(bool active, bool overObject);
// WM_NCLBUTTONDOWN off the buttons: the hit code passed on. A maximized active window cannot be
// dragged by its caption, so its caption answers as a menu.
int NcPressHitCode(int hitCode, bool maximized, bool active);
// WM_NCRBUTTONDOWN: the system menu at the cursor on the caption of a window that is not an MDI
// child; otherwise the message is passed on.
bool RightClickShowsSystemMenu(int hitCode, bool mdiChild);

// What a click on a caption button does, by its element's Action.
enum class ButtonEffect : uint8_t {
  None,   // close without a close command in the system menu
  Close,  // post SC_CLOSE
  ToggleMaximize,
  ToggleMinimize,
  SystemMenu,   // show the system menu at the cursor + (1, 1)
  MdiMinimize,  // SC_MINIMIZE to the active MDI child
  MdiRestore,
  MdiClose,
  PostAction,  // WM_SKIN_BUTTONACTION with the action
};
ButtonEffect CaptionButtonEffect(int action, bool systemMenuHasClose, const PlatformInfo& platform);

// What maximize, minimize and restore ask of the window.
struct ShowChange {
  uint32_t Command = 0;  // the SC_ command to post
  ShowState NewState = ShowState::Normal;
};
ShowChange ToggleMaximize(ShowState current);
ShowChange ToggleMinimize(ShowState current);

// A double click on the caption.
enum class DoubleClickEffect : uint8_t { Close, Nothing, Restore, Maximize, PassOn };
DoubleClickEffect CaptionDoubleClick(bool onButton, int action, ShowState state,
                                     bool hasMaximizeBox);

// Where a request for the system menu comes from.
enum class MenuRequest : uint8_t { IconClick, CaptionRightClick, Keyboard };
enum class MenuRequestAnswer : uint8_t { ShowMenu, Close, Ignore };

// The system menu's requests and the close gestures of the icon. A second click on the icon
// within the double-click time closes the window; so does a double click on it. One gesture asks
// for one close (the host's close handling runs once), and a request from the keyboard or a
// right click never closes.
class SystemMenuGesture {
 public:
  explicit SystemMenuGesture(uint32_t doubleClickTime) : doubleClickTime_(doubleClickTime) {}
  // ShowSystemMenu: ShowMenu (and remember the moment), Close (post one SC_CLOSE) or Ignore (a
  // repeat within the double-click time).
  MenuRequestAnswer Request(MenuRequest source, uint32_t nowTick);
  // A double click on the icon button: true when SC_CLOSE is to be posted.
  bool IconDoubleClick(uint32_t nowTick);

 private:
  bool Within(uint32_t since, uint32_t now) const { return now - since <= doubleClickTime_; }
  bool ClosedRecently(uint32_t now) const { return closed_ && Within(closeTick_, now); }
  uint32_t doubleClickTime_;
  bool haveLast_ = false;
  uint32_t lastTick_ = 0;
  MenuRequest lastSource_ = MenuRequest::Keyboard;
  bool closed_ = false;
  uint32_t closeTick_ = 0;
};

// WM_SYSCOMMAND SC_KEYMENU while no drop-down is tracked.
enum class KeyMenuEffect : uint8_t {
  PassOn,          // to the previous procedure
  OpenMenuItem,    // open the menu-bar item found (answer 1)
  AnswerOnly,      // answer 1, open nothing
  ShowSystemMenu,  // Alt+Space: at the client area's origin
};
// `key` is the lParam (0 for Alt alone); `itemFound` whether the menu bar has the item (its first
// one for key 0, the accelerator's otherwise).
KeyMenuEffect KeyMenuCommand(uint32_t command, uint32_t key, bool hasMenuBar, bool itemFound,
                             bool mouseCaptured);

// One item of the skinned system menu.
struct SystemMenuItem {
  int Image = -1;  // the glyph: 0 restore, 1 maximize, 2 minimize, 3 close; -1 none
  bool Enabled = true;
};
// The window commands (Restore, Move, Size, Minimize, Maximize) are offered as the window is
// now: its state and its style's boxes and sizing frame (kStyleSizingFrame), whatever the system
// menu last said of them (the system sets their states only when it shows its own menu, and
// leaves them as they were, say while minimized). Close and any other item keep the system
// menu's state.
SystemMenuItem SkinnedSystemMenuItem(uint32_t command, bool enabledBySystem, ShowState state,
                                     uint8_t styleFlags);

// The system menu of the oldest platforms, built by the engine: " Restore " (tag 0), " Maximize "
// (1) with a maximize box, " Minimize " (2) with a minimize box, "-" (100) and " Close " (3).
struct FixedSystemMenuItem {
  const char* Caption;
  int Tag;  // also the glyph, but for the separator
  const char* Shortcut;
};
std::vector<FixedSystemMenuItem> FixedSystemMenuItems(uint8_t styleFlags);

}  // namespace skin
