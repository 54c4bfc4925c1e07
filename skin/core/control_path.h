#pragma once
// The message path every skinned control runs: the skin may act before the control's own
// procedure, the control handles the message, and the skin draws over the result. Kept apart from
// the window so the window layer only forwards messages and the order is tested natively.
#include <cstdint>
#include <functional>

namespace skin {

struct ControlMessage {
  unsigned Msg = 0;
  intptr_t WParam = 0;
  intptr_t LParam = 0;
  intptr_t Result = 0;
};

class ControlMessagePath {
 public:
  // Switches a control's skin on (wParam > 0) or off; never reaches the control.
  static constexpr unsigned kSkinControl = 13574;
  // Answered 1 by a skinned control: "already skinned".
  static constexpr unsigned kSkinQuery = 13603;
  // Status values.
  static constexpr int kNew = 0, kAttached = 1, kRestored = 2, kDestroyed = 6;

  virtual ~ControlMessagePath() = default;

  // Runs one message; `previous` is the control's own handling and sets m.Result.
  void Handle(ControlMessage& m, const std::function<void(ControlMessage&)>& previous);

  bool SkinOn() const { return skinOn_; }
  int Status() const { return status_; }
  void SetStatus(int status) { status_ = status; }

 protected:
  // True: the control's own handling runs next, then AfterMessage; false: the message is done.
  virtual bool BeforeMessage(ControlMessage& m,
                             const std::function<void(ControlMessage&)>& previous);
  virtual void AfterMessage(ControlMessage& m);
  // Hooks of the window layer.
  virtual void RefreshControl() {}
  virtual void PaintFrame(intptr_t /*dc*/) {}
  virtual void RestoreControl() {}

 private:
  bool skinOn_ = true;
  int status_ = kNew;
};

}  // namespace skin
