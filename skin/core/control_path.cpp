#include "skin/core/control_path.h"

namespace skin {

namespace {
constexpr unsigned kSetFocus = 0x0007, kKillFocus = 0x0008, kEnable = 0x000A, kSetText = 0x000C,
                   kPaint = 0x000F, kNcDestroy = 0x0082;
constexpr unsigned kEnabledChanged = 0xB000 + 12;  // the class layer's notification
}  // namespace

void ControlMessagePath::Handle(ControlMessage& m,
                                const std::function<void(ControlMessage&)>& previous) {
  if (m.Msg == kSkinControl) {
    const bool on = m.WParam > 0;
    const bool switchedOn = on && !skinOn_;
    skinOn_ = on;
    if (switchedOn) RefreshControl();
    return;
  }
  if (!skinOn_) {
    previous(m);
    return;
  }
  if (!BeforeMessage(m, previous)) return;
  previous(m);
  AfterMessage(m);
}

bool ControlMessagePath::BeforeMessage(ControlMessage& m,
                                       const std::function<void(ControlMessage&)>& previous) {
  switch (m.Msg) {
    case kNcDestroy:
      // The control sees its last message before the skin gives back what it changed.
      previous(m);
      skinOn_ = false;
      status_ = kDestroyed;
      RestoreControl();
      return false;
    case kSkinQuery:
      m.Result = 1;
      return false;
    default:
      return true;
  }
}

void ControlMessagePath::AfterMessage(ControlMessage& m) {
  switch (m.Msg) {
    case kSetFocus:
    case kKillFocus:
    case kEnable:
    case kSetText:
    case kEnabledChanged:
      RefreshControl();
      break;
    case kPaint:
      PaintFrame(m.WParam);
      break;
    default:
      break;
  }
}

}  // namespace skin
