#pragma once
// Forms: top-level windows created once and shown, hidden, shown modally and closed.
#include <windows.h>

#include <vector>

#include "winui/control.h"

namespace winui {

class TMainMenu;
class TMenu;

class TScrollingWinControl : public TWinControl {
  WINUI_CLASS(TScrollingWinControl)
 public:
  using TWinControl::TWinControl;
  // Kept for code that sets it by name; forms of this layer do not scroll.
  bool GetAutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool v) { autoScroll_ = v; }

 private:
  bool autoScroll_ = false;
};

// Border icons bits (TBorderIcons).
constexpr unsigned biSystemMenu = 1, biMinimize = 2, biMaximize = 4;
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

class TCustomForm : public TScrollingWinControl {
  WINUI_CLASS(TCustomForm)
 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;

  void SetVisible(bool visible) override;
  // Shows the form and runs a nested message loop until ModalResult is set (buttons with a
  // ModalResult, Close, or code); other windows are disabled meanwhile. Timers keep firing.
  TModalResult ShowModal();
  bool IsModal() const { return modal_; }
  TModalResult GetModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult r) { modalResult_ = r; }
  // As the close box: OnCloseQuery, OnClose with its action; closing the main form ends the
  // program; a modal form gets ModalResult mrCancel.
  void Close();
  bool CloseQuery();
  // Frees the form after the handler that called this has returned.
  void Release();

  TBorderStyle GetBorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle s);
  unsigned GetBorderIcons() const { return borderIcons_; }
  void SetBorderIcons(unsigned icons);
  TPosition GetPosition() const { return position_; }
  void SetPosition(TPosition p) { position_ = p; }
  bool GetKeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool v) { keyPreview_ = v; }
  TWindowState GetWindowState() const;
  void SetWindowState(TWindowState s);
  void SetClientWidth(int w);
  void SetClientHeight(int h);
  RECT ClientRect() override;

  TMainMenu* GetMenu() const { return menu_; }
  void SetMenu(TMainMenu* menu);
  TWinControl* GetActiveControl() const { return activeControl_; }
  bool Active() const;

  // The shortcut of an enabled menu item of the form's menus (visible or not) runs its click.
  bool IsShortCut(MSG& msg);
  // Called by the menus when items change.
  void MenuChanged(TMenu* menu);

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnDestroy;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  // Used by the controls and the application.
  void SetFocusedControl(TWinControl* c);
  void ControlDestroyed(TControl* c);
  void UpdateToolTip(TControl* c);
  // A mouse message from the application's loop, for the tooltip of the control it is for.
  void RelayToolTipMessage(const MSG& msg);
  void DoCreate();

 protected:
  void CreateParams(TCreateParams& p) override;
  void CreateWnd() override;
  void WndProc(TMessage& m) override;
  void DoClose(TCloseAction& action);
  void PlaceOnFirstShow();
  void FocusFirst();

 private:
  void StyleFor(DWORD& style, DWORD& exStyle) const;
  // Hides the window; when it was the active one, the window it was shown from comes back to
  // the front with the focus.
  void HideAndReturn();
  void DestroyAccelerators();

  TBorderStyle borderStyle_ = bsSizeable;
  unsigned borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  TPosition position_ = poDesigned;
  bool keyPreview_ = false;
  TWindowState windowState_ = wsNormal;
  TMainMenu* menu_ = nullptr;
  TWinControl* activeControl_ = nullptr;
  TModalResult modalResult_ = mrNone;
  bool modal_ = false;
  bool shownOnce_ = false;
  HWND toolTip_ = nullptr;
  HWND returnTo_ = nullptr;  // the window that was active when this one was shown
  HACCEL accel_ = nullptr;
  unsigned accelGeneration_ = ~0u;
};

class TForm : public TCustomForm {
  WINUI_CLASS(TForm)
 public:
  explicit TForm(TComponent* owner);
};

}  // namespace winui
