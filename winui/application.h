#pragma once
// The application object: title, forms, the message loop (shortcuts, dialog keys, hints) and
// the default error box.
#include <windows.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "winui/control.h"

namespace winui {

class TCustomForm;

class TApplication : public TComponent {
  WINUI_CLASS(TApplication)
 public:
  TApplication();
  ~TApplication() override;

  std::string GetTitle() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }
  TCustomForm* MainForm() const { return mainForm_; }
  // Off (the default): CreateForm makes a form's windows at once. On: the forms after the main
  // form make theirs when first needed (shown, or a window of theirs asked for), so that a
  // program whose windows are mostly hidden at start shows sooner. Set before the forms are made.
  void SetFormWindowsWhenNeeded(bool v) { formWindowsWhenNeeded_ = v; }
  std::vector<TCustomForm*> Forms() const;

  // Creates a form owned by the application, creates its windows (see SetFormWindowsWhenNeeded)
  // and runs its OnCreate (an error there is shown in the error box and creation goes on). The
  // first form is the main form.
  template <class T>
  T* CreateForm(T** reference = nullptr) {
    T* form = new T(this);
    if (reference) *reference = form;
    FormCreated(form);
    return form;
  }
  // Shows the main form and runs the message loop until Terminate.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Handles every waiting message, then returns.
  void ProcessMessages();
  // Handles one message, waiting for one when none is there.
  void HandleMessage();

  // The long hint of the control under the mouse. Setting it runs OnHint, or, without one,
  // shows it in the status bars with AutoHint of that control's form.
  std::string GetHint() const { return hint_; }
  void SetHint(const std::string& hint);
  TNotifyEvent OnHint;
  // Clears the hint (the mouse is over no control with a hint any more).
  void CancelHint();

  // An error that a handler did not catch: OnException when set, else the default error box.
  std::function<void(TObject* sender, const std::exception& e)> OnException;
  void HandleException(const std::exception& e);
  // The default error box: the error's text (with a final "." added as the original library
  // does) under the application title, with an OK button; the program goes on.
  void ShowException(const std::exception& e);
  // A message box owned by the active window; returns the button chosen (IDOK...). Every box
  // of the layer (ShowMessage, MessageDlg, the default error box) comes through here.
  int MessageBox(const std::string& text, const std::string& caption, UINT flags);

  // Used by the controls.
  void UpdateToolTip(TControl* control);
  void ControlDestroyed(TControl* control);
  // The control's hint text changed; the mouse left the control.
  void HintChanged(TControl* control);
  void MouseLeft(TControl* control);
  HWND TimerWindow();

 private:
  void FormCreated(TCustomForm* form);
  bool ProcessMessage(MSG& msg);
  bool IsKeyMsg(MSG& msg);
  void TrackHint(const MSG& msg);

  std::string title_;
  TCustomForm* mainForm_ = nullptr;
  bool terminated_ = false;
  bool formWindowsWhenNeeded_ = false;
  std::string hint_;
  TControl* hintControl_ = nullptr;
  HWND timerWindow_ = nullptr;
};

extern TApplication* Application;

// Receives every message box instead of the screen while set (text, caption, flags; returns
// the button), so that tests can answer them; null puts the screen back.
using TMessageBoxHook =
    std::function<int(const std::string& text, const std::string& caption, UINT flags)>;
void SetMessageBoxHook(TMessageBoxHook hook);

// Message boxes of the original library: ShowMessage (OK, application title) and MessageDlg.
void ShowMessage(const std::string& text);
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
// Buttons: MB_OK, MB_OKCANCEL, MB_YESNO, MB_YESNOCANCEL...; returns mrOk, mrYes...
int MessageDlg(const std::string& text, TMsgDlgType type, UINT buttons);

// The text shown in the default error box for an error message.
std::string ErrorBoxText(const std::string& message);

}  // namespace winui
