#include "winui/application.h"

#include <commctrl.h>

#include "core/text.h"
#include "winui/form.h"
#include "winui/status_bar.h"
#include "winui/timer.h"

namespace winui {

namespace {

// Never destroyed by static destruction (it would outlive the tables the controls use); Run
// frees the forms when the loop ends.
TApplication& Instance() {
  static TApplication* app = new TApplication;
  return *app;
}

LRESULT CALLBACK TimerWndProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_TIMER) {
    TTimer::Dispatch(w);
    return 0;
  }
  return DefWindowProcW(h, msg, w, l);
}

// The control of a window of ours, or of the nearest parent window that is ours (the edit
// inside a combo box, the up-down of a spin edit).
TControl* OwnControlOf(HWND h) {
  for (; h; h = GetParent(h)) {
    if (TControl* c = FindControl(h)) return c;
    if (!(GetWindowLongW(h, GWL_STYLE) & WS_CHILD)) break;
  }
  return nullptr;
}

}  // namespace

TApplication* Application = &Instance();

namespace {
TMessageBoxHook& MessageBoxHook() {
  static TMessageBoxHook hook;
  return hook;
}
}  // namespace

void SetMessageBoxHook(TMessageBoxHook hook) { MessageBoxHook() = std::move(hook); }

const TClassInfo& TApplication::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TApplication", &TComponent::StaticClass());
    c.Str<TApplication>("Hint", &TApplication::GetHint, &TApplication::SetHint);
    c.Str<TApplication>("Title", &TApplication::GetTitle, &TApplication::SetTitle);
    return c;
  }();
  return info;
}

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
  // Forms go while the application is still whole.
  DestroyComponents();
  if (timerWindow_) DestroyWindow(timerWindow_);
}

std::vector<TCustomForm*> TApplication::Forms() const {
  std::vector<TCustomForm*> out;
  for (int i = 0; i < ComponentCount(); ++i) {
    if (auto* f = dynamic_cast<TCustomForm*>(Components(i))) out.push_back(f);
  }
  return out;
}

void TApplication::FormCreated(TCustomForm* form) {
  if (!mainForm_) mainForm_ = form;
  if (form == mainForm_ || !formWindowsWhenNeeded_) form->HandleNeeded();
  form->DoCreate();
}

HWND TApplication::TimerWindow() {
  if (!timerWindow_) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = TimerWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TWinuiTimerWindow";
    RegisterClassExW(&wc);
    timerWindow_ = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   wc.hInstance, nullptr);
  }
  return timerWindow_;
}

void TApplication::Run() {
  if (mainForm_) {
    TControl::Guard([this] { mainForm_->Show(); });
  }
  while (!terminated_) HandleMessage();
  DestroyComponents();
}

void TApplication::Terminate() {
  if (!terminated_) PostQuitMessage(0);
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (ProcessMessage(msg)) {
  }
}

void TApplication::HandleMessage() {
  MSG msg;
  if (!ProcessMessage(msg)) WaitMessage();
}

bool TApplication::ProcessMessage(MSG& msg) {
  if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    return true;
  }
  if (msg.message == WM_MOUSEMOVE) TrackHint(msg);
  switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      if (TControl* c = FindControl(msg.hwnd))
        if (TCustomForm* form = c->GetParentForm()) form->RelayToolTipMessage(msg);
      break;
    default:
      break;
  }
  if (!IsKeyMsg(msg)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

bool TApplication::IsKeyMsg(MSG& msg) {
  bool isChar =
      msg.message == WM_SYSCHAR ||
      (msg.message == WM_CHAR && !(SendMessageW(msg.hwnd, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS));
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN && !isChar) return false;
  TControl* c = OwnControlOf(msg.hwnd);
  if (!c) return false;
  TCustomForm* form = c->GetParentForm();
  if (!form) return false;
  bool handled = false;
  if (isChar) {
    // Alt+letter (or a letter where no text is typed) runs the control whose caption marks it.
    TControl::Guard([&] { handled = form->Notify(CM_DIALOGCHAR, msg.wParam, msg.lParam) != 0; });
    return handled;
  }
  TControl::Guard([&] { handled = form->IsShortCut(msg); });
  if (handled) return true;
  if (msg.message != WM_KEYDOWN) return false;
  UINT mask = 0;
  switch (msg.wParam) {
    case VK_TAB:
      mask = DLGC_WANTTAB;
      break;
    case VK_RETURN:
    case VK_ESCAPE:
      mask = DLGC_WANTALLKEYS;
      break;
    default:
      return false;
  }
  // Asked without the message, as outside a dialog: a multi-line edit given the message turns to
  // dialog behaviour and closes its parent window on Escape.
  LRESULT code = SendMessageW(msg.hwnd, WM_GETDLGCODE, 0, 0);
  if (code & mask) return false;
  TControl::Guard([&] { handled = form->Notify(CM_DIALOGKEY, msg.wParam, msg.lParam) != 0; });
  return handled;
}

void TApplication::TrackHint(const MSG& msg) {
  TControl* c = OwnControlOf(msg.hwnd);
  hintControl_ = c;
  std::string hint;
  for (TControl* p = c; p; p = p->Parent()) {
    if (!p->GetHint().empty()) {
      hint = GetLongHint(p->GetHint());
      break;
    }
  }
  if (hint != hint_) TControl::Guard([&] { SetHint(hint); });
}

void TApplication::SetHint(const std::string& hint) {
  hint_ = hint;
  if (OnHint) {
    OnHint(this);
    return;
  }
  TCustomForm* form = hintControl_ ? hintControl_->GetParentForm() : nullptr;
  if (!form) return;
  for (int i = 0; i < form->ComponentCount(); ++i) {
    if (auto* bar = dynamic_cast<TStatusBar*>(form->Components(i)); bar && bar->GetAutoHint())
      bar->ShowHintText(hint);
  }
}

void TApplication::CancelHint() {
  if (hint_.empty()) {
    hintControl_ = nullptr;
    return;
  }
  // The form whose status bar shows the hint is found through the control that gave it.
  TControl::Guard([this] { SetHint(""); });
  hintControl_ = nullptr;
}

void TApplication::HintChanged(TControl* control) {
  // The text shown came from this control or one of its parents: it is out of date now (a
  // language switch sets every hint while the status bar still shows the old one).
  for (TControl* c = hintControl_; c; c = c->Parent()) {
    if (c == control) {
      CancelHint();
      return;
    }
  }
}

void TApplication::MouseLeft(TControl* control) {
  if (control == hintControl_) CancelHint();
}

void TApplication::UpdateToolTip(TControl* control) {
  if (!control) return;
  if (TCustomForm* form = control->GetParentForm()) form->UpdateToolTip(control);
}

void TApplication::ControlDestroyed(TControl* control) {
  if (hintControl_ == control) hintControl_ = nullptr;
  if (mainForm_ == control) mainForm_ = nullptr;
}

std::string ErrorBoxText(const std::string& message) {
  std::string text = message;
  // The original library ends the text with a period unless it ends with punctuation below ".".
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

void TApplication::HandleException(const std::exception& e) {
  if (OnException) {
    OnException(this, e);
    return;
  }
  ShowException(e);
}

void TApplication::ShowException(const std::exception& e) {
  MessageBox(ErrorBoxText(e.what()), title_, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
  // A copy: the hook may replace itself while it answers.
  if (TMessageBoxHook hook = MessageBoxHook()) return hook(text, caption, flags);
  HWND owner = GetActiveWindow();
  if (!owner && mainForm_ && mainForm_->HandleAllocated() && mainForm_->GetVisible())
    owner = mainForm_->WindowHandle();
  std::wstring t = core::Utf8ToWide(text), c = core::Utf8ToWide(caption);
  return ::MessageBoxW(owner, t.c_str(), c.c_str(), flags);
}

void ShowMessage(const std::string& text) {
  Application->MessageBox(text, Application->GetTitle(), MB_OK);
}

int MessageDlg(const std::string& text, TMsgDlgType type, UINT buttons) {
  static const UINT kIcons[] = {MB_ICONWARNING, MB_ICONERROR, MB_ICONINFORMATION, MB_ICONQUESTION,
                                0};
  static const char* const kCaptions[] = {"Warning", "Error", "Information", "Confirm", ""};
  std::string caption = type == mtCustom ? Application->GetTitle() : kCaptions[type];
  return Application->MessageBox(text, caption, buttons | kIcons[type]);
}

}  // namespace winui
