#include "skin/core/caption_interaction.h"

#include <algorithm>

#include "skin/core/win_constants.h"

namespace skin {

using namespace win32;

void HotSpots::Reset(int count) {
  spots_.assign(size_t(count > 0 ? count : 0), Spot{});
  repaints_.clear();
  hot_ = -1;
}

void HotSpots::SetVisible(int index, bool visible) {
  if (!Valid(index)) return;
  spots_[size_t(index)].Visible = visible;
  if (!visible && hot_ == index) {
    spots_[size_t(index)].State = kNormal;
    hot_ = -1;
  }
}

void HotSpots::SetState(int index, int state) {
  spots_[size_t(index)].State = state;
  repaints_.push_back(index);
}

void HotSpots::Press(int index) {
  if (!Valid(index) || !spots_[size_t(index)].Visible) return;
  if (hot_ >= 0 && hot_ != index) Leave(hot_);
  hot_ = index;
  SetState(index, kPressed);
}

void HotSpots::Hover(int index) {
  if (!Valid(index) || !spots_[size_t(index)].Visible || hot_ == index) return;
  if (hot_ >= 0) Leave(hot_);
  hot_ = index;
  SetState(index, kHot);
}

void HotSpots::Release(int index) {
  if (!Valid(index) || !spots_[size_t(index)].Visible) return;
  SetState(index, kHot);
}

void HotSpots::Leave(int index) {
  if (!Valid(index) || !spots_[size_t(index)].Visible) return;
  if (hot_ == index) hot_ = -1;
  SetState(index, kNormal);
}

std::vector<int> HotSpots::TakeRepaints() {
  std::vector<int> out;
  out.swap(repaints_);
  return out;
}

int CaptionButtonAt(const std::vector<TDataSkinSysButton>& buttons, const std::vector<Rect>& rects,
                    const std::vector<bool>& visible, int x, int y) {
  const size_t n = std::min({buttons.size(), rects.size(), visible.size()});
  for (size_t i = 0; i < n; ++i) {
    const Rect& r = rects[i];
    if (visible[i] && buttons[i].Action >= 0 && x >= r.Left && x < r.Right && y >= r.Top &&
        y < r.Bottom)
      return int(i);
  }
  return -1;
}

NcMouseMoveEffect NcMouseMove(bool active, bool overObject) {
  if (!active) return NcMouseMoveEffect::Swallow;
  return overObject ? NcMouseMoveEffect::Hover : NcMouseMoveEffect::LeaveAndPassOn;
}

int NcPressHitCode(int hitCode, bool maximized, bool active) {
  return maximized && active && hitCode == kHtCaption ? kHtMenu : hitCode;
}

bool RightClickShowsSystemMenu(int hitCode, bool mdiChild) {
  return hitCode == kHtCaption && !mdiChild;
}

ButtonEffect CaptionButtonEffect(int action, bool systemMenuHasClose,
                                 const PlatformInfo& platform) {
  switch (action) {
    case 0:
      // The old platforms cannot be asked; their system menu always has the command.
      return systemMenuHasClose || platform.Nt4OrEarlier || platform.Windows95Family
                 ? ButtonEffect::Close
                 : ButtonEffect::None;
    case 1:
    case 22:
      return ButtonEffect::ToggleMaximize;
    case 2:
    case 23:
      return ButtonEffect::ToggleMinimize;
    case 3:
    case 11:
    case 12:
      return ButtonEffect::SystemMenu;
    case 7:
    case 60:
      return ButtonEffect::MdiMinimize;
    case 8:
    case 61:
      return ButtonEffect::MdiRestore;
    case 9:
    case 62:
      return ButtonEffect::MdiClose;
    default:
      return ButtonEffect::PostAction;
  }
}

ShowChange ToggleMaximize(ShowState current) {
  if (current == ShowState::Maximized) return {kScRestore, ShowState::Normal};
  return {kScMaximize, ShowState::Maximized};
}

ShowChange ToggleMinimize(ShowState current) {
  if (current == ShowState::Minimized) return {kScRestore, ShowState::Normal};
  return {kScMinimize, ShowState::Minimized};
}

DoubleClickEffect CaptionDoubleClick(bool onButton, int action, ShowState state,
                                     bool hasMaximizeBox) {
  if (onButton)
    return action == 3 || action == 11 ? DoubleClickEffect::Close : DoubleClickEffect::Nothing;
  if (state != ShowState::Normal) return DoubleClickEffect::Restore;
  return hasMaximizeBox ? DoubleClickEffect::Maximize : DoubleClickEffect::PassOn;
}

MenuRequestAnswer SystemMenuGesture::Request(MenuRequest source, uint32_t now) {
  if (haveLast_ && Within(lastTick_, now)) {
    // The second half of a double click: only two clicks on the icon close, and only once.
    if (source == MenuRequest::IconClick && lastSource_ == MenuRequest::IconClick &&
        !ClosedRecently(now)) {
      closed_ = true;
      closeTick_ = now;
      return MenuRequestAnswer::Close;
    }
    return MenuRequestAnswer::Ignore;
  }
  haveLast_ = true;
  lastTick_ = now;
  lastSource_ = source;
  return MenuRequestAnswer::ShowMenu;
}

bool SystemMenuGesture::IconDoubleClick(uint32_t now) {
  if (ClosedRecently(now)) return false;
  closed_ = true;
  closeTick_ = now;
  return true;
}

KeyMenuEffect KeyMenuCommand(uint32_t command, uint32_t key, bool hasMenuBar, bool itemFound,
                             bool mouseCaptured) {
  if ((command & 0xFFF0) != kScKeyMenu) return KeyMenuEffect::PassOn;
  if (key != ' ' && key != '-' && !mouseCaptured) {
    if (key == 0)
      return hasMenuBar && itemFound ? KeyMenuEffect::OpenMenuItem : KeyMenuEffect::AnswerOnly;
    if (itemFound) return KeyMenuEffect::OpenMenuItem;
  }
  if (key == ' ') return KeyMenuEffect::ShowSystemMenu;
  return KeyMenuEffect::PassOn;
}

SystemMenuItem SkinnedSystemMenuItem(uint32_t command, bool enabledBySystem, ShowState state,
                                     uint8_t styleFlags) {
  SystemMenuItem item;
  item.Enabled = enabledBySystem;
  switch (command) {
    case kScSize:
      item.Enabled = state == ShowState::Normal && (styleFlags & kStyleSizingFrame);
      break;
    case kScMove:
      item.Enabled = state != ShowState::Maximized;
      break;
    case kScMinimize:
      item.Image = 2;
      item.Enabled = state != ShowState::Minimized && (styleFlags & kStyleMinimizeBox);
      break;
    case kScMaximize:
      item.Image = 1;
      item.Enabled = state != ShowState::Maximized && (styleFlags & kStyleMaximizeBox);
      break;
    case kScClose:
      item.Image = 3;
      break;
    case kScRestore:
      item.Image = 0;
      item.Enabled = state != ShowState::Normal;
      break;
    default:
      break;
  }
  return item;
}

std::vector<FixedSystemMenuItem> FixedSystemMenuItems(uint8_t styleFlags) {
  std::vector<FixedSystemMenuItem> items = {{" Restore ", 0, ""}};
  if (styleFlags & kStyleMaximizeBox) items.push_back({" Maximize ", 1, ""});
  if (styleFlags & kStyleMinimizeBox) items.push_back({" Minimize ", 2, ""});
  items.push_back({"-", 100, ""});
  items.push_back({" Close ", 3, "ALT+F4"});
  return items;
}

}  // namespace skin
