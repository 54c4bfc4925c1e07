#pragma once
// The base of every window object: components with owners and names, controls that own one
// window each, and windowed containers that lay out and reflect their children's notifications.
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "winui/graphics.h"
#include "winui/types.h"

namespace winui {

class TWinControl;
class TCustomForm;
class TPopupMenu;

// A named object owned by another; the owner frees what it owns.
class TComponent : public TPersistent {
  WINUI_CLASS(TComponent)
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  std::string GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  int GetTag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(static_cast<size_t>(index)); }
  // The owned component of that name (letter case ignored), or null.
  TComponent* FindComponent(std::string_view name) const;
  // The owned component of that name and type; throws core::Error when there is none.
  template <class T>
  T* Find(std::string_view name) const {
    T* t = dynamic_cast<T*>(FindComponent(name));
    if (!t) throw core::Error("Component \"" + std::string(name) + "\" not found");
    return t;
  }

 protected:
  // Frees every owned component, the last first (run by the most derived destructor that still
  // needs its own state while its components go).
  void DestroyComponents();

 private:
  TComponent* owner_;
  std::vector<TComponent*> components_;
  std::string name_;
  int tag_ = 0;
};

// What a control asks for when its window is created.
struct TCreateParams {
  std::wstring WinClassName;  // registered by the layer under this name
  std::wstring BaseClass;     // system class it extends; empty: a class of its own
  UINT ClassStyle = CS_DBLCLKS;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND Parent = nullptr;
  HMENU Menu = nullptr;
};

// The name of the window property that ties a window to its control object:
// "ControlOfs" + module instance and thread id, each as 8 hexadecimal digits.
std::wstring ControlAtomName();
class TControl;
// The window procedure of every window class of the layer.
LRESULT CALLBACK ClassWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
// The control object of a window of this module and thread, or null.
TControl* FindControl(HWND window);

class TControl : public TComponent {
  WINUI_CLASS(TControl)
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  // ---- window ----
  HWND Handle();  // creates the window when it does not exist yet
  HWND WindowHandle() const { return handle_; }
  bool HandleAllocated() const { return handle_ != nullptr; }
  void HandleNeeded();
  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  TCustomForm* GetParentForm() const;
  // The message procedure in front of the control's own handling; replaceable (the skin
  // engine puts its own in front and calls the saved one).
  std::function<void(TMessage&)> WindowProc;
  // Sends a message through WindowProc, as if the window had received it.
  LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  // Sends one of the layer's notifications (winui/types.h) through the window, so that a
  // procedure put in front of ours with SetWindowSubclass sees it and may answer it; through
  // WindowProc while the control has no window.
  LRESULT Notify(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

  // ---- geometry (parent client coordinates; forms: screen and outer size) ----
  int GetLeft() const { return left_; }
  int GetTop() const { return top_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(int left, int top, int width, int height);
  virtual RECT ClientRect();
  int GetClientWidth() { return RectWidth(ClientRect()); }
  int GetClientHeight() { return RectHeight(ClientRect()); }
  TAlign GetAlign() const { return align_; }
  void SetAlign(TAlign align);
  POINT ClientToScreen(POINT p);
  POINT ScreenToClient(POINT p);

  // ---- state ----
  bool GetVisible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool GetEnabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);
  std::string GetText() const;
  virtual void SetText(const std::string& text);
  std::string GetCaption() const { return GetText(); }
  void SetCaption(const std::string& text) { SetText(text); }
  TColor GetColor() const;
  void SetColor(TColor color);
  bool GetParentColor() const { return parentColor_; }
  void SetParentColor(bool v);
  TFont* Font() const { return font_.get(); }
  TFont* GetFont() const { return font_.get(); }
  bool GetParentFont() const { return parentFont_; }
  void SetParentFont(bool v);
  std::string GetHint() const { return hint_; }
  void SetHint(const std::string& hint);
  bool GetShowHint() const { return showHint_; }
  void SetShowHint(bool v);
  bool GetParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool v);
  // ShowHint as it applies (inherited from the parent while ParentShowHint holds).
  bool EffectiveShowHint() const;
  TPopupMenu* GetPopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }
  // Mouse pointer over the control (crDefault: the window class's).
  TCursor GetCursor() const { return cursor_; }
  void SetCursor(TCursor cursor) { cursor_ = cursor; }
  bool GetParentBackground() const { return parentBackground_; }
  void SetParentBackground(bool v);

  // ---- operations ----
  void Invalidate();
  void Update();
  void Repaint();
  void Refresh() { Repaint(); }
  void BringToFront();
  // Whether a paint batch (winui/paint_batch.h) may draw the window itself: WM_PRINTCLIENT draws
  // what WM_PAINT draws (the layer's own painting, or the system's edit, button, label or combo
  // box) and no procedure was put in front of the window's (a skin paints in its own way).
  virtual bool PrintsLikePaint() const;
  virtual void Click();
  virtual void DblClick();
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  // Runs `f` on each child control (windowed containers have them; other controls none).
  virtual void ForEachChild(const std::function<void(TControl*)>& f) const {}
  // Places the children that have an Align (nothing to place for a control without children).
  virtual void AlignControls() {}
  // Drawing surface while painting (own painting only), else bound to nothing.
  TCanvas* Canvas() { return &canvas_; }

  // ---- events ----
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnResize;
  // Own-painted controls: runs after the control painted itself (paint boxes, forms).
  TNotifyEvent OnPaint;

  // The object is being freed (its window and owned objects are going).
  bool Destroying() const { return destroying_; }

  // Runs a handler's code with the layer's error handling (the default error box); anything
  // thrown, std::exception or not, is shown there and the caller goes on.
  static void Guard(const std::function<void()>& code);

 protected:
  virtual void CreateParams(TCreateParams& params);
  virtual void CreateWnd();
  // After the window exists: push the stored state into it (items, ranges, selection).
  virtual void InitWnd() {}
  // Before the window goes: keep what only the window knew.
  virtual void SaveWndState();
  void DestroyHandle();
  virtual void WndProc(TMessage& m);
  void DefaultHandler(TMessage& m);
  // Own painting; the canvas is bound to the paint's device context.
  virtual void Paint();
  virtual bool OwnPaint() const;
  // The window's messages come to the layer's procedure first (none was put in front of it).
  bool ProcedureIsOurs() const;
  // Own-painted controls click on a left-button release inside them (after a press there).
  virtual bool ClickOnMouseUp() const { return OwnPaint(); }
  virtual void EraseBackground(HDC dc);
  // Brush and text colours for a system control's WM_CTLCOLOR*; null: the system's.
  virtual HBRUSH CtlColor(HDC dc);
  HBRUSH ColorBrush();
  virtual void FontChanged();
  virtual void ColorChanged();
  virtual void Resize();
  virtual void VisibleChanging() {}
  // Brings up to date what the control put off while its window was hidden (a data-aware
  // editor's field): run before its text or value is read and when it or a parent is shown
  // and before any message to it (Deliver).
  virtual void UpdateDeferred() {}
  // The control was shown: UpdateDeferred on it and on every control inside it that is visible.
  void ShownWithChildren();
  // Runs a message through WindowProc once UpdateDeferred has run.
  void Deliver(TMessage& m);
  virtual bool DoKeyDown(WORD& key, TShiftState shift);
  virtual bool DoKeyPress(wchar_t& key);
  virtual bool DoKeyUp(WORD& key, TShiftState shift);
  void ParentFontChanged();
  void UpdateBoundsFromWindow();

  friend class TWinControl;
  friend class TApplication;
  friend LRESULT CALLBACK ClassWndProc(HWND, UINT, WPARAM, LPARAM);

  HWND handle_ = nullptr;
  WNDPROC defProc_ = nullptr;
  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TAlign align_ = alNone;
  bool visible_ = true;
  bool enabled_ = true;
  std::string text_;
  TColor color_ = clBtnFace;
  bool parentColor_ = false;
  std::unique_ptr<TFont> font_;
  bool parentFont_ = true;
  bool inheritingFont_ = false;
  std::string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TPopupMenu* popupMenu_ = nullptr;
  bool doubleBuffered_ = false;
  bool parentBackground_ = false;
  bool mouseInside_ = false;
  bool pressed_ = false;
  TCursor cursor_ = crDefault;
  bool destroying_ = false;
  // Set by a handler that frees its own object (a form's Release): the window procedure frees
  // the object after the message, when no code of the object is running any more.
  bool freeAfterMessage_ = false;
  // Windows bound to this object in the layer's lookup (normally 0 or 1).
  int boundWindows_ = 0;
  TCanvas canvas_;
  HBRUSH brush_ = nullptr;
  TColor brushColor_ = clNone;

 private:
  // WndProc's message groups: each answers the messages of its group (true) and leaves the
  // others to the next group (false).
  bool MouseMessage(TMessage& m);
  bool KeyMessage(TMessage& m);
  bool SizeMessage(TMessage& m);
  bool PointerMessage(TMessage& m);
  bool PaintMessage(TMessage& m);
  bool ChildMessage(TMessage& m);
  void WmButtonDown(TMessage& m);
  void WmButtonUp(TMessage& m);
  void WmMouseMove(TMessage& m);
  void WmMouseLeave(TMessage& m);
  void WmSetCursor(TMessage& m);
  void WmContextMenu(TMessage& m);
  void WmEraseBkgnd(TMessage& m);
  void WmPaint(TMessage& m);
  void WmDrawItem(TMessage& m);
  void WmMeasureItem(TMessage& m);
};

// A control with a window that can take the focus and hold other controls.
class TWinControl : public TControl {
  WINUI_CLASS(TWinControl)
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(static_cast<size_t>(index)); }
  bool GetTabStop() const { return tabStop_; }
  void SetTabStop(bool v);
  int GetTabOrder() const;
  void SetTabOrder(int order);
  bool Focused() const;
  virtual bool CanFocus() const;
  virtual void SetFocus();
  // Windowed controls at every depth, in tab order.
  std::vector<TWinControl*> GetTabOrderList() const;
  // Moves the focus to the next (or previous) control of this container that takes the focus.
  void SelectNext(TWinControl* current, bool forward, bool checkTabStop);
  void ForEachChild(const std::function<void(TControl*)>& f) const override;
  void AlignControls() override;

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void WndProc(TMessage& m) override;
  void Resize() override;
  virtual void DoEnter();
  virtual void DoExit();
  bool DoKeyDown(WORD& key, TShiftState shift) override;
  bool DoKeyPress(wchar_t& key) override;
  bool DoKeyUp(WORD& key, TShiftState shift) override;
  // Where child controls are placed (the page area of a page control, the client of others).
  virtual RECT DisplayRect() { return ClientRect(); }
  void InsertControl(TControl* c);
  void RemoveControl(TControl* c);

  friend class TControl;
  friend class TCustomForm;
  std::vector<TControl*> controls_;
  bool tabStop_ = false;
  bool aligning_ = false;
};

// Names kept for the original class tree: controls without a focus of their own (labels,
// speed buttons, images, paint boxes) and own-painted windowed controls.
class TGraphicControl : public TControl {
  WINUI_CLASS(TGraphicControl)
 public:
  using TControl::TControl;
};

class TCustomControl : public TWinControl {
  WINUI_CLASS(TCustomControl)
 public:
  using TWinControl::TWinControl;
};

// What the default error box says of something thrown that is not a std::exception.
inline constexpr const char* kUnknownErrorText = "Unknown error";

// The caption marks this character as its accelerator ("&Calculer" and 'c' or 'C').
bool IsAccel(wchar_t ch, const std::string& caption);

// The short hint (before "|") and the long one (after it; the whole text without "|").
std::string GetShortHint(const std::string& hint);
std::string GetLongHint(const std::string& hint);

// Registers the layer's window classes and the control atom (idempotent).
void InitWindowClasses();

}  // namespace winui
