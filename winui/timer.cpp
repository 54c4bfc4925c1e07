#include "winui/timer.h"

#include <set>

#include "winui/application.h"

namespace winui {

namespace {
// Live timers; a tick of a timer freed meanwhile is ignored.
std::set<TTimer*>& LiveTimers() {
  static std::set<TTimer*> timers;
  return timers;
}
}  // namespace

const TClassInfo& TTimer::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TTimer", &TComponent::StaticClass());
    c.Bool<TTimer>("Enabled", &TTimer::GetEnabled, &TTimer::SetEnabled);
    c.Int<TTimer>("Interval", &TTimer::GetInterval, &TTimer::SetInterval);
    return c;
  }();
  return info;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
  LiveTimers().insert(this);
  Update();
}

TTimer::~TTimer() {
  enabled_ = false;
  Update();
  LiveTimers().erase(this);
}

void TTimer::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Update();
}

void TTimer::SetInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  Update();
}

void TTimer::Update() {
  HWND w = Application->TimerWindow();
  auto id = reinterpret_cast<UINT_PTR>(this);
  if (running_) {
    KillTimer(w, id);
    running_ = false;
  }
  if (enabled_ && interval_ > 0)
    running_ = SetTimer(w, id, static_cast<UINT>(interval_), nullptr) != 0;
}

void TTimer::Dispatch(UINT_PTR id) {
  auto* t = reinterpret_cast<TTimer*>(id);
  if (!LiveTimers().count(t) || !t->enabled_ || !t->OnTimer) return;
  // A handler may free its own timer: it runs from a copy.
  TNotifyEvent handler = t->OnTimer;
  TControl::Guard([&] { handler(t); });
}

}  // namespace winui
