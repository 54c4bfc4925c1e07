#pragma once
// Timers: window-message timers of the application's hidden window, so they are dispatched by
// every message loop of the thread (modal forms and message boxes included).
#include "winui/control.h"

namespace winui {

class TTimer : public TComponent {
  WINUI_CLASS(TTimer)
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;
  bool GetEnabled() const { return enabled_; }
  void SetEnabled(bool v);
  int GetInterval() const { return interval_; }
  void SetInterval(int ms);
  TNotifyEvent OnTimer;

  // Runs by the application's timer window.
  static void Dispatch(UINT_PTR id);

 private:
  void Update();
  bool enabled_ = true;
  int interval_ = 1000;
  bool running_ = false;
};

}  // namespace winui
