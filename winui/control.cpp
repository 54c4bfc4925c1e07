#include "winui/control.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cwchar>
#include <map>
#include <optional>
#include <unordered_map>

#include "core/text.h"
#include "winui/application.h"
#include "winui/form.h"
#include "winui/menu.h"
#include "winui/paint_batch.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace winui {

namespace {

HINSTANCE ModuleInstance() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

ATOM gControlAtom = 0;
// The control whose window is being created: bound at the window's first message.
thread_local TControl* gCreating = nullptr;

std::map<std::wstring, WNDPROC>& ClassProcs() {
  static std::map<std::wstring, WNDPROC> procs;
  return procs;
}

std::wstring WindowClassName(HWND h) {
  wchar_t buf[256] = {};
  GetClassNameW(h, buf, 255);
  return buf;
}

WNDPROC DefProcOf(HWND h) {
  auto& procs = ClassProcs();
  auto it = procs.find(WindowClassName(h));
  return it == procs.end() ? DefWindowProcW : it->second;
}

WNDPROC RegisterFor(const TCreateParams& p) {
  auto& procs = ClassProcs();
  auto it = procs.find(p.WinClassName);
  if (it != procs.end()) return it->second;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  WNDPROC base = DefWindowProcW;
  if (!p.BaseClass.empty()) {
    if (!GetClassInfoExW(nullptr, p.BaseClass.c_str(), &wc))
      throw core::Error("Unknown window class " + core::WideToUtf8(p.BaseClass));
    base = wc.lpfnWndProc;
    wc.style &= ~CS_GLOBALCLASS;
  } else {
    wc.style = p.ClassStyle;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  }
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = ClassWndProc;
  wc.hInstance = ModuleInstance();
  wc.lpszClassName = p.WinClassName.c_str();
  wc.lpszMenuName = nullptr;
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw core::Error("Cannot register the window class " + core::WideToUtf8(p.WinClassName));
  procs[p.WinClassName] = base;
  return base;
}

bool IsOwnControlMessage(UINT msg) { return msg >= CM_BASE && msg < CN_BASE + 0x400; }

// The windows of the layer and their controls, kept in step with the "ControlOfs" property (set
// at a window's first message, removed at its last one and when its control is freed). Asking
// the property is a round trip to the window server under Wine, and the parents look their
// children up at every notification, colour and drawing message; the property stays for the
// code that finds our objects by it (the skin).
class TControlWindows {
 public:
  TControl* Find(HWND window) {
    AcquireSRWLockShared(&lock_);
    auto it = controls_.find(window);
    TControl* c = it == controls_.end() ? nullptr : it->second;
    ReleaseSRWLockShared(&lock_);
    return c;
  }
  void Bind(HWND window, TControl* c) {
    AcquireSRWLockExclusive(&lock_);
    controls_[window] = c;
    ReleaseSRWLockExclusive(&lock_);
  }
  // Forgets the window when it is still bound to `c`; false when it was not.
  bool Unbind(HWND window, TControl* c) {
    AcquireSRWLockExclusive(&lock_);
    auto it = controls_.find(window);
    const bool bound = it != controls_.end() && it->second == c;
    if (bound) controls_.erase(it);
    ReleaseSRWLockExclusive(&lock_);
    return bound;
  }
  // Forgets every window of `c` (a control freed while one of its windows is still bound).
  void UnbindAll(TControl* c) {
    AcquireSRWLockExclusive(&lock_);
    for (auto it = controls_.begin(); it != controls_.end();)
      it = it->second == c ? controls_.erase(it) : std::next(it);
    ReleaseSRWLockExclusive(&lock_);
  }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
  std::unordered_map<HWND, TControl*> controls_;
};

TControlWindows& ControlWindows() {
  static TControlWindows windows;
  return windows;
}

}  // namespace

std::wstring ControlAtomName() {
  wchar_t buf[64];
  swprintf(buf, 64, L"ControlOfs%.8X%.8X",
           static_cast<unsigned>(reinterpret_cast<uintptr_t>(ModuleInstance())),
           static_cast<unsigned>(GetCurrentThreadId()));
  return buf;
}

void InitWindowClasses() {
  if (gControlAtom) return;
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES |
                                            ICC_UPDOWN_CLASS | ICC_PROGRESS_CLASS |
                                            ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  gControlAtom = GlobalAddAtomW(ControlAtomName().c_str());
}

TControl* FindControl(HWND window) {
  if (!window || !gControlAtom) return nullptr;
  return ControlWindows().Find(window);
}

LRESULT CALLBACK ClassWndProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  TControl* c = FindControl(h);
  if (!c) {
    if (!gCreating) return CallWindowProcW(DefProcOf(h), h, msg, w, l);
    c = gCreating;
    gCreating = nullptr;
    c->handle_ = h;
    c->defProc_ = DefProcOf(h);
    SetPropW(h, MAKEINTATOM(gControlAtom), c);
    ControlWindows().Bind(h, c);
    ++c->boundWindows_;
  }
  TMessage m{msg, w, l, 0};
  if (c->destroying_)
    c->DefaultHandler(m);
  else
    TControl::Guard([&] { c->Deliver(m); });
  if (msg == WM_NCDESTROY) {
    RemovePropW(h, MAKEINTATOM(gControlAtom));
    if (ControlWindows().Unbind(h, c)) --c->boundWindows_;
    if (c->handle_ == h) c->handle_ = nullptr;
  }
  if (c->freeAfterMessage_ && !c->destroying_) {
    c->freeAfterMessage_ = false;
    delete c;
  }
  return m.Result;
}

bool IsAccel(wchar_t ch, const std::string& caption) {
  std::wstring w = core::Utf8ToWide(caption);
  for (size_t i = 0; i + 1 < w.size(); ++i) {
    if (w[i] != L'&') continue;
    if (w[i + 1] == L'&') {
      ++i;
      continue;
    }
    return CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(w[i + 1]))) ==
           CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(ch)));
  }
  return false;
}

std::string GetShortHint(const std::string& hint) {
  size_t bar = hint.find('|');
  return bar == std::string::npos ? hint : hint.substr(0, bar);
}

std::string GetLongHint(const std::string& hint) {
  size_t bar = hint.find('|');
  return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

// ---------------------------------------------------------------- class information

const TClassInfo& TComponent::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TComponent", &TPersistent::StaticClass());
    c.Str<TComponent>("Name", &TComponent::GetName, &TComponent::SetName);
    c.Int<TComponent>("Tag", &TComponent::GetTag, &TComponent::SetTag);
    return c;
  }();
  return info;
}

const TClassInfo& TControl::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TControl", &TComponent::StaticClass());
    c.Enum<TControl, TAlign>("Align",
                             {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"},
                             &TControl::GetAlign, &TControl::SetAlign);
    c.Int<TControl>("Color", &TControl::GetColor, &TControl::SetColor);
    c.Bool<TControl>("Enabled", &TControl::GetEnabled, &TControl::SetEnabled);
    c.Obj<TControl, TFont>("Font", &TControl::GetFont);
    c.Int<TControl>("Height", &TControl::GetHeight, &TControl::SetHeight);
    c.Str<TControl>("Hint", &TControl::GetHint, &TControl::SetHint);
    c.Int<TControl>("Left", &TControl::GetLeft, &TControl::SetLeft);
    c.Int<TControl>("Cursor", &TControl::GetCursor, &TControl::SetCursor);
    c.Bool<TControl>("ParentColor", &TControl::GetParentColor, &TControl::SetParentColor);
    c.Bool<TControl>("ParentFont", &TControl::GetParentFont, &TControl::SetParentFont);
    c.Bool<TControl>("ParentShowHint", &TControl::GetParentShowHint, &TControl::SetParentShowHint);
    c.Obj<TControl, TPopupMenu>("PopupMenu", &TControl::GetPopupMenu);
    c.Bool<TControl>("ShowHint", &TControl::GetShowHint, &TControl::SetShowHint);
    c.Int<TControl>("Top", &TControl::GetTop, &TControl::SetTop);
    c.Bool<TControl>("Visible", &TControl::GetVisible, &TControl::SetVisible);
    c.Int<TControl>("Width", &TControl::GetWidth, &TControl::SetWidth);
    // For a procedure in front of the control that takes a press away from it (a skin's
    // button): the control's OnMouseDown still fires.
    c.Method<TControl>(
        "MouseDown",
        {{TTypeKind::tkEnumeration, {"mbLeft", "mbRight", "mbMiddle"}},
         {TTypeKind::tkSet,
          {"ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble"}},
         {TTypeKind::tkInteger, {}},
         {TTypeKind::tkInteger, {}}},
        [](TControl* self, const std::vector<std::int64_t>& a) {
          self->MouseDown(static_cast<TMouseButton>(a[0]), static_cast<TShiftState>(a[1]),
                          static_cast<int>(a[2]), static_cast<int>(a[3]));
        });
    return c;
  }();
  return info;
}

const TClassInfo& TWinControl::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TWinControl", &TControl::StaticClass());
    c.Int<TWinControl>("TabOrder", &TWinControl::GetTabOrder, &TWinControl::SetTabOrder);
    c.Bool<TWinControl>("TabStop", &TWinControl::GetTabStop, &TWinControl::SetTabStop);
    return c;
  }();
  return info;
}

const TClassInfo& TGraphicControl::StaticClass() {
  static const TClassInfo info("TGraphicControl", &TControl::StaticClass());
  return info;
}

const TClassInfo& TCustomControl::StaticClass() {
  static const TClassInfo info("TCustomControl", &TWinControl::StaticClass());
  return info;
}

// ---------------------------------------------------------------- TComponent

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_) {
    auto& list = owner_->components_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* c = components_.back();
    components_.pop_back();
    c->owner_ = nullptr;
    delete c;
  }
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  for (TComponent* c : components_) {
    if (core::SameTextNoCase(c->name_, name)) return c;
  }
  return nullptr;
}

// ---------------------------------------------------------------- TControl

TControl::TControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
  InitWindowClasses();
  WindowProc = [this](TMessage& m) { WndProc(m); };
  font_->OnChange = [this](TObject*) { FontChanged(); };
}

TControl::~TControl() {
  destroying_ = true;
  DestroyComponents();
  if (TCustomForm* f = GetParentForm()) f->ControlDestroyed(this);
  Application->ControlDestroyed(this);
  DestroyHandle();
  // A window whose last message did not come through our procedure (taken over by other code)
  // must not lead to this object once freed.
  if (boundWindows_ > 0) ControlWindows().UnbindAll(this);
  if (parent_) parent_->RemoveControl(this);
  parent_ = nullptr;
  if (brush_) DeleteObject(brush_);
}

HWND TControl::Handle() {
  HandleNeeded();
  return handle_;
}

void TControl::HandleNeeded() {
  if (handle_) return;
  if (parent_ && !parent_->handle_) {
    parent_->HandleNeeded();  // creates this control's window too
    if (handle_) return;
  }
  CreateWnd();
}

void TControl::CreateParams(TCreateParams& p) {
  p.WinClassName = core::Utf8ToWide(ClassName());
  p.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (visible_) p.Style |= WS_VISIBLE;
  if (!enabled_) p.Style |= WS_DISABLED;
  p.X = left_;
  p.Y = top_;
  p.Width = width_;
  p.Height = height_;
  p.Parent = parent_ ? parent_->handle_ : nullptr;
}

void TControl::CreateWnd() {
  TCreateParams p;
  CreateParams(p);
  if ((p.Style & WS_CHILD) && !p.Parent)
    throw core::Error("Control \"" + GetName() + "\" has no parent window");
  RegisterFor(p);
  std::wstring text = core::Utf8ToWide(text_);
  gCreating = this;
  HWND h = CreateWindowExW(p.ExStyle, p.WinClassName.c_str(), text.c_str(), p.Style, p.X, p.Y,
                           p.Width, p.Height, p.Parent, p.Menu, ModuleInstance(), nullptr);
  gCreating = nullptr;
  if (!h) throw core::Error("Cannot create the window of \"" + GetName() + "\"");
  if (p.Style & WS_CHILD)
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), FALSE);
  UpdateBoundsFromWindow();
  InitWnd();
  Application->UpdateToolTip(this);
}

void TControl::SaveWndState() { text_ = GetText(); }

void TControl::DestroyHandle() {
  if (!handle_) return;
  ForEachChild([](TControl* c) { c->DestroyHandle(); });
  if (!destroying_) SaveWndState();
  HWND h = handle_;
  DestroyWindow(h);
  handle_ = nullptr;
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw core::Error("A control cannot be its own parent");
  TWinControl* old = parent_;
  if (old) old->RemoveControl(this);
  parent_ = parent;
  if (parent_) parent_->InsertControl(this);
  if (parentFont_) ParentFontChanged();
  if (handle_) {
    if (parent_ && parent_->handle_)
      ::SetParent(handle_, parent_->handle_);
    else
      DestroyHandle();
  } else if (parent_ && parent_->handle_) {
    CreateWnd();  // a container's makes its children's windows too
  }
  if (old && align_ != alNone) old->AlignControls();
  if (parent_ && align_ != alNone) parent_->AlignControls();
}

TCustomForm* TControl::GetParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  return const_cast<TCustomForm*>(dynamic_cast<const TCustomForm*>(c));
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage m{msg, wParam, lParam, 0};
  Deliver(m);
  return m.Result;
}

void TControl::Deliver(TMessage& m) {
  // What the control put off while hidden catches up first, so that the message (a key typed,
  // an item chosen, the text read) works on what is due and never on what it showed before.
  if (m.Msg != WM_DESTROY && m.Msg != WM_NCDESTROY) UpdateDeferred();
  WindowProc(m);
}

void TControl::Guard(const std::function<void()>& code) {
  try {
    code();
  } catch (const std::exception& e) {
    Application->HandleException(e);
  } catch (...) {
    // Whatever was thrown, the loop that called us must go on.
    Application->HandleException(core::Error(kUnknownErrorText));
  }
}

LRESULT TControl::Notify(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Through the window while there is one, so that a procedure put in front of ours (a
  // subclass) sees the notification and may answer it.
  if (handle_ && !destroying_) return SendMessageW(handle_, msg, wParam, lParam);
  return Perform(msg, wParam, lParam);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (handle_) {
    SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (resized) {
    AlignControls();
  }
  if (parent_ && align_ != alNone) parent_->AlignControls();
}

void TControl::UpdateBoundsFromWindow() {
  if (!handle_) return;
  RECT r;
  GetWindowRect(handle_, &r);
  if (GetWindowLongW(handle_, GWL_STYLE) & WS_CHILD) {
    HWND p = GetParent(handle_);
    MapWindowPoints(HWND_DESKTOP, p, reinterpret_cast<POINT*>(&r), 2);
  }
  left_ = r.left;
  top_ = r.top;
  width_ = RectWidth(r);
  height_ = RectHeight(r);
}

RECT TControl::ClientRect() {
  RECT r{0, 0, width_, height_};
  if (handle_) GetClientRect(handle_, &r);
  return r;
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  if (parent_) parent_->AlignControls();
}

POINT TControl::ClientToScreen(POINT p) {
  if (handle_) ::ClientToScreen(handle_, &p);
  return p;
}

POINT TControl::ScreenToClient(POINT p) {
  if (handle_) ::ScreenToClient(handle_, &p);
  return p;
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  VisibleChanging();
  visible_ = visible;
  if (handle_) ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
  // A window that was already visible (a sheet shown in a window-position batch) hears no
  // WM_SHOWWINDOW.
  if (visible) ShownWithChildren();
  Notify(CM_VISIBLECHANGED, visible);
  if (parent_ && align_ != alNone) parent_->AlignControls();
}

void TControl::ShownWithChildren() {
  UpdateDeferred();
  ForEachChild([](TControl* c) {
    if (c->visible_) c->ShownWithChildren();
  });
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (handle_) EnableWindow(handle_, enabled);
  Notify(CM_ENABLEDCHANGED);
  Invalidate();
}

std::string TControl::GetText() const {
  const_cast<TControl*>(this)->UpdateDeferred();
  if (!handle_) return text_;
  int n = GetWindowTextLengthW(handle_);
  std::wstring w(static_cast<size_t>(n) + 1, L'\0');
  n = GetWindowTextW(handle_, w.data(), n + 1);
  w.resize(static_cast<size_t>(std::max(n, 0)));
  return core::WideToUtf8(w);
}

void TControl::SetText(const std::string& text) {
  if (GetText() == text) return;
  text_ = text;
  if (handle_) {
    SetWindowTextW(handle_, core::Utf8ToWide(text).c_str());
    TPaintBatch::TextChanged(handle_);
  }
  Notify(CM_TEXTCHANGED);
  if (handle_ && OwnPaint()) Invalidate();
}

TColor TControl::GetColor() const {
  if (parentColor_ && parent_) return parent_->GetColor();
  return color_;
}

void TControl::SetColor(TColor color) {
  if (color == color_ && !parentColor_) return;
  color_ = color;
  parentColor_ = false;
  ColorChanged();
}

void TControl::SetParentColor(bool v) {
  if (v == parentColor_) return;
  if (!v) color_ = GetColor();
  parentColor_ = v;
  ColorChanged();
}

void TControl::ColorChanged() {
  Notify(CM_COLORCHANGED);
  if (handle_)
    RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

HBRUSH TControl::ColorBrush() {
  TColor c = GetColor();
  if (!brush_ || brushColor_ != c) {
    if (brush_) DeleteObject(brush_);
    brush_ = CreateSolidBrush(ColorToRGB(c));
    brushColor_ = c;
  }
  return brush_;
}

HBRUSH TControl::CtlColor(HDC dc) {
  SetTextColor(dc, ColorToRGB(font_->GetColor()));
  SetBkColor(dc, ColorToRGB(GetColor()));
  return ColorBrush();
}

void TControl::FontChanged() {
  if (!inheritingFont_) parentFont_ = false;
  if (handle_) SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), TRUE);
  ForEachChild([](TControl* c) { c->ParentFontChanged(); });
  Notify(CM_FONTCHANGED);
  Invalidate();
}

void TControl::ParentFontChanged() {
  if (!parentFont_ || !parent_) return;
  inheritingFont_ = true;
  font_->Assign(*parent_->font_);
  inheritingFont_ = false;
}

void TControl::SetParentFont(bool v) {
  parentFont_ = v;
  if (v) ParentFontChanged();
}

void TControl::SetHint(const std::string& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  Application->UpdateToolTip(this);
  Application->HintChanged(this);
}

void TControl::SetShowHint(bool v) {
  showHint_ = v;
  parentShowHint_ = false;
  Application->UpdateToolTip(this);
}

void TControl::SetParentShowHint(bool v) {
  parentShowHint_ = v;
  Application->UpdateToolTip(this);
}

bool TControl::EffectiveShowHint() const {
  if (parentShowHint_ && parent_) return parent_->EffectiveShowHint();
  return showHint_;
}

void TControl::SetParentBackground(bool v) {
  if (v == parentBackground_) return;
  parentBackground_ = v;
  Invalidate();
}

void TControl::Invalidate() {
  if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

void TControl::Update() {
  if (handle_) UpdateWindow(handle_);
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::BringToFront() {
  if (handle_)
    SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

bool TControl::DoKeyDown(WORD&, TShiftState) { return false; }
bool TControl::DoKeyPress(wchar_t&) { return false; }
bool TControl::DoKeyUp(WORD&, TShiftState) { return false; }

bool TControl::OwnPaint() const { return defProc_ == DefWindowProcW; }

void TControl::Paint() {
  if (OnPaint) OnPaint(this);
}

void TControl::EraseBackground(HDC dc) {
  RECT r;
  GetClientRect(handle_, &r);
  ::FillRect(dc, &r, ColorBrush());
}

void TControl::DefaultHandler(TMessage& m) {
  if (IsOwnControlMessage(m.Msg) || !handle_) {
    m.Result = 0;
    return;
  }
  m.Result = CallWindowProcW(defProc_, handle_, m.Msg, m.WParam, m.LParam);
}

// Each message belongs to at most one group; what no group takes goes to the window's own
// procedure.
void TControl::WndProc(TMessage& m) {
  if (MouseMessage(m) || KeyMessage(m) || SizeMessage(m) || PointerMessage(m) || PaintMessage(m) ||
      ChildMessage(m))
    return;
  DefaultHandler(m);
}

bool TControl::MouseMessage(TMessage& m) {
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      WmButtonDown(m);
      return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      WmButtonUp(m);
      return true;
    case WM_MOUSEMOVE:
      WmMouseMove(m);
      return true;
    case WM_MOUSELEAVE:
      WmMouseLeave(m);
      return true;
    default:
      return false;
  }
}

void TControl::WmButtonDown(TMessage& m) {
  DefaultHandler(m);
  TMouseButton b = (m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK)   ? mbLeft
                   : (m.Msg == WM_RBUTTONDOWN || m.Msg == WM_RBUTTONDBLCLK) ? mbRight
                                                                            : mbMiddle;
  bool dbl = m.Msg == WM_LBUTTONDBLCLK || m.Msg == WM_RBUTTONDBLCLK || m.Msg == WM_MBUTTONDBLCLK;
  if (m.Msg == WM_LBUTTONDBLCLK) DblClick();
  if (b == mbLeft && ClickOnMouseUp()) {
    SetCapture(handle_);
    pressed_ = true;
  }
  MouseDown(b, KeysToShiftState(m.WParam) | (dbl ? ssDouble : 0), GET_X_LPARAM(m.LParam),
            GET_Y_LPARAM(m.LParam));
}

void TControl::WmButtonUp(TMessage& m) {
  DefaultHandler(m);
  TMouseButton b = m.Msg == WM_LBUTTONUP ? mbLeft : m.Msg == WM_RBUTTONUP ? mbRight : mbMiddle;
  if (b == mbLeft && pressed_) {
    pressed_ = false;
    if (GetCapture() == handle_) ReleaseCapture();
    RECT r;
    GetClientRect(handle_, &r);
    POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    if (PtInRect(&r, p)) Click();
  }
  MouseUp(b, KeysToShiftState(m.WParam), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

void TControl::WmMouseMove(TMessage& m) {
  if (!mouseInside_) {
    mouseInside_ = true;
    TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE, handle_, 0};
    TrackMouseEvent(&t);
    Notify(CM_MOUSEENTER);
  }
  DefaultHandler(m);
  if (OnMouseMove)
    OnMouseMove(this, KeysToShiftState(m.WParam), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

void TControl::WmMouseLeave(TMessage& m) {
  mouseInside_ = false;
  Application->MouseLeft(this);
  Notify(CM_MOUSELEAVE);
  DefaultHandler(m);
}

// The key handlers may change the key (or zero it) before the window sees it, or take it.
bool TControl::KeyMessage(TMessage& m) {
  switch (m.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      WORD key = static_cast<WORD>(m.WParam);
      if (DoKeyDown(key, KeyboardShiftState())) return true;
      m.WParam = key;
      DefaultHandler(m);
      return true;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      WORD key = static_cast<WORD>(m.WParam);
      if (DoKeyUp(key, KeyboardShiftState())) return true;
      m.WParam = key;
      DefaultHandler(m);
      return true;
    }
    case WM_CHAR: {
      wchar_t key = static_cast<wchar_t>(m.WParam);
      if (DoKeyPress(key)) return true;
      m.WParam = key;
      DefaultHandler(m);
      return true;
    }
    default:
      return false;
  }
}

bool TControl::SizeMessage(TMessage& m) {
  switch (m.Msg) {
    case WM_WINDOWPOSCHANGED:
      DefaultHandler(m);
      UpdateBoundsFromWindow();
      return true;
    case WM_SHOWWINDOW:
      DefaultHandler(m);
      if (m.WParam) ShownWithChildren();
      return true;
    case WM_SIZE:
      DefaultHandler(m);
      UpdateBoundsFromWindow();
      Resize();
      return true;
    default:
      return false;
  }
}

// The pointer's shape and its context menu.
bool TControl::PointerMessage(TMessage& m) {
  switch (m.Msg) {
    case WM_SETCURSOR:
      WmSetCursor(m);
      return true;
    case WM_CONTEXTMENU:
      WmContextMenu(m);
      return true;
    default:
      return false;
  }
}

namespace {

// The system pointer shown for a control's Cursor (the arrow for those the layer does not know).
LPCWSTR SystemCursorId(TCursor cursor) {
  switch (cursor) {
    case crCross:
      return IDC_CROSS;
    case crIBeam:
      return IDC_IBEAM;
    case crHourGlass:
      return IDC_WAIT;
    case crAppStart:
      return IDC_APPSTARTING;
    case crHandPoint:
      return IDC_HAND;
    default:
      return IDC_ARROW;
  }
}

}  // namespace

void TControl::WmSetCursor(TMessage& m) {
  if (cursor_ != crDefault && LOWORD(m.LParam) == HTCLIENT &&
      reinterpret_cast<HWND>(m.WParam) == handle_) {
    ::SetCursor(LoadCursorW(nullptr, SystemCursorId(cursor_)));
    m.Result = TRUE;
    return;
  }
  DefaultHandler(m);
}

void TControl::WmContextMenu(TMessage& m) {
  if (popupMenu_) {
    POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    if (m.LParam == -1) {  // from the keyboard: the menu opens at the control's centre
      RECT r;
      GetWindowRect(handle_, &r);
      p = {r.left + RectWidth(r) / 2, r.top + RectHeight(r) / 2};
    }
    popupMenu_->SetPopupComponent(this);
    popupMenu_->Popup(p.x, p.y);
    return;
  }
  DefaultHandler(m);
}

// Own painting, and the colours the control gives its system window (reflected WM_CTLCOLOR*).
bool TControl::PaintMessage(TMessage& m) {
  switch (m.Msg) {
    case WM_ERASEBKGND:
      WmEraseBkgnd(m);
      return true;
    case WM_PAINT:
    case WM_PRINTCLIENT:
      WmPaint(m);
      return true;
    case CN_CTLCOLORSTATIC:
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORBTN:
    case CN_CTLCOLORSCROLLBAR:
      m.Result = reinterpret_cast<LRESULT>(CtlColor(reinterpret_cast<HDC>(m.WParam)));
      return true;
    default:
      return false;
  }
}

void TControl::WmEraseBkgnd(TMessage& m) {
  if (OwnPaint()) {
    if (!doubleBuffered_) EraseBackground(reinterpret_cast<HDC>(m.WParam));
    m.Result = 1;
    return;
  }
  DefaultHandler(m);
}

void TControl::WmPaint(TMessage& m) {
  if (OwnPaint()) {
    PAINTSTRUCT ps{};
    HDC dc = m.WParam ? reinterpret_cast<HDC>(m.WParam) : BeginPaint(handle_, &ps);
    RECT r;
    GetClientRect(handle_, &r);
    std::optional<TPaintBuffer> buffer;
    if (doubleBuffered_) buffer.emplace(dc, r);
    HDC target = buffer && buffer->Dc() ? buffer->Dc() : dc;
    if (doubleBuffered_) EraseBackground(target);  // WM_ERASEBKGND left it to the painting
    canvas_.Font()->Assign(*font_);
    canvas_.SetHandle(target);
    try {
      Paint();
    } catch (...) {
      canvas_.SetHandle(nullptr);
      if (!m.WParam) EndPaint(handle_, &ps);
      throw;
    }
    canvas_.SetHandle(nullptr);
    if (buffer) buffer->CopyToTarget();
    if (!m.WParam) EndPaint(handle_, &ps);
    m.Result = 0;
    return;
  }
  DefaultHandler(m);
}

// Notifications a system window sends its parent go back to the child's object (CN_*).
bool TControl::ChildMessage(TMessage& m) {
  switch (m.Msg) {
    case WM_COMMAND:
      if (TControl* child = FindControl(reinterpret_cast<HWND>(m.LParam)); child && m.LParam) {
        m.Result = child->Notify(CN_COMMAND, m.WParam, m.LParam);
        return true;
      }
      DefaultHandler(m);
      return true;
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(m.LParam);
      if (TControl* child = hdr ? FindControl(hdr->hwndFrom) : nullptr; child && child != this) {
        m.Result = child->Notify(CN_NOTIFY, m.WParam, m.LParam);
        return true;
      }
      DefaultHandler(m);
      return true;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (TControl* child = FindControl(reinterpret_cast<HWND>(m.LParam)); child && m.LParam) {
        m.Result = child->Notify(CN_BASE + m.Msg, m.WParam, m.LParam);
        return true;
      }
      DefaultHandler(m);
      return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
      if (TControl* child = FindControl(reinterpret_cast<HWND>(m.LParam)); child && child != this) {
        m.Result = child->Notify(CN_BASE + m.Msg, m.WParam, m.LParam);
        if (m.Result) return true;
      }
      DefaultHandler(m);
      return true;
    case WM_DRAWITEM:
      WmDrawItem(m);
      return true;
    case WM_MEASUREITEM:
      WmMeasureItem(m);
      return true;
    default:
      return false;
  }
}

void TControl::WmDrawItem(TMessage& m) {
  auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
  if (dis->CtlType == ODT_MENU) {
    if (TMenuItem::DrawMenuItem(*dis)) {
      m.Result = TRUE;
      return;
    }
  } else if (TControl* child = FindControl(dis->hwndItem); child && child != this) {
    m.Result = child->Notify(CN_DRAWITEM, m.WParam, m.LParam);
    return;
  }
  DefaultHandler(m);
}

void TControl::WmMeasureItem(TMessage& m) {
  auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
  if (mis->CtlType == ODT_MENU) {
    if (TMenuItem::MeasureMenuItem(*mis)) {
      m.Result = TRUE;
      return;
    }
  } else if (TControl* child = FindControl(GetDlgItem(handle_, static_cast<int>(mis->CtlID)))) {
    m.Result = child->Notify(CN_MEASUREITEM, m.WParam, m.LParam);
    return;
  }
  DefaultHandler(m);
}

// ---------------------------------------------------------------- TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  destroying_ = true;
  while (!controls_.empty()) delete controls_.back();
}

void TWinControl::InsertControl(TControl* c) { controls_.push_back(c); }

void TWinControl::ForEachChild(const std::function<void(TControl*)>& f) const {
  for (TControl* c : controls_) f(c);
}

void TWinControl::RemoveControl(TControl* c) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
}

void TWinControl::CreateParams(TCreateParams& p) {
  TControl::CreateParams(p);
  if (tabStop_) p.Style |= WS_TABSTOP;
}

void TWinControl::CreateWnd() {
  TControl::CreateWnd();
  for (size_t i = 0; i < controls_.size(); ++i) {
    if (!controls_[i]->handle_) controls_[i]->CreateWnd();
  }
  AlignControls();
}

void TWinControl::SetTabStop(bool v) {
  if (v == tabStop_) return;
  tabStop_ = v;
  if (handle_) {
    LONG s = GetWindowLongW(handle_, GWL_STYLE);
    SetWindowLongW(handle_, GWL_STYLE, v ? (s | WS_TABSTOP) : (s & ~WS_TABSTOP));
  }
}

int TWinControl::GetTabOrder() const {
  if (!parent_) return -1;
  int n = 0;
  for (TControl* c : parent_->controls_) {
    if (c == this) return n;
    if (dynamic_cast<TWinControl*>(c)) ++n;
  }
  return -1;
}

void TWinControl::SetTabOrder(int order) {
  if (!parent_ || order < 0) return;
  auto& list = parent_->controls_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  int n = 0;
  auto it = list.begin();
  for (; it != list.end(); ++it) {
    if (dynamic_cast<TWinControl*>(*it)) {
      if (n == order) break;
      ++n;
    }
  }
  list.insert(it, this);
}

bool TWinControl::Focused() const { return handle_ && GetFocus() == handle_; }

bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->visible_ || !c->enabled_) return false;
  }
  return true;
}

void TWinControl::SetFocus() {
  HandleNeeded();
  ::SetFocus(handle_);
}

std::vector<TWinControl*> TWinControl::GetTabOrderList() const {
  std::vector<TWinControl*> out;
  for (TControl* c : controls_) {
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
      out.push_back(w);
      auto inner = w->GetTabOrderList();
      out.insert(out.end(), inner.begin(), inner.end());
    }
  }
  return out;
}

void TWinControl::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
  auto list = GetTabOrderList();
  if (list.empty()) return;
  auto n = static_cast<int>(list.size());
  int start = -1;
  for (int i = 0; i < n; ++i) {
    if (list[static_cast<size_t>(i)] == current) start = i;
  }
  for (int step = 1; step <= n; ++step) {
    int i = start < 0 ? (forward ? step - 1 : n - step)
                      : ((start + (forward ? step : -step)) % n + n) % n;
    TWinControl* c = list[static_cast<size_t>(i)];
    if (c->CanFocus() && (!checkTabStop || c->tabStop_) && c != current) {
      c->SetFocus();
      return;
    }
  }
}

void TWinControl::AlignControls() {
  if (aligning_) return;
  aligning_ = true;
  RECT r = DisplayRect();
  for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : controls_) {
      if (c->align_ != kind || !c->visible_) continue;
      switch (kind) {
        case alTop:
          c->SetBounds(r.left, r.top, RectWidth(r), c->height_);
          r.top += c->height_;
          break;
        case alBottom:
          c->SetBounds(r.left, r.bottom - c->height_, RectWidth(r), c->height_);
          r.bottom -= c->height_;
          break;
        case alLeft:
          c->SetBounds(r.left, r.top, c->width_, RectHeight(r));
          r.left += c->width_;
          break;
        case alRight:
          c->SetBounds(r.right - c->width_, r.top, c->width_, RectHeight(r));
          r.right -= c->width_;
          break;
        default:
          c->SetBounds(r.left, r.top, RectWidth(r), RectHeight(r));
          break;
      }
    }
  }
  aligning_ = false;
}

void TWinControl::Resize() {
  AlignControls();
  TControl::Resize();
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_SETFOCUS:
      DefaultHandler(m);
      if (TCustomForm* f = GetParentForm(); f && f != this) f->SetFocusedControl(this);
      return;
    case CM_ENTER:
      DoEnter();
      return;
    case CM_EXIT:
      DoExit();
      return;
    default:
      TControl::WndProc(m);
  }
}

// Key events: the form sees them first when it previews keys.
bool TWinControl::DoKeyDown(WORD& key, TShiftState shift) {
  TCustomForm* f = GetParentForm();
  if (f && f != this && f->GetKeyPreview() && f->OnKeyDown) {
    f->OnKeyDown(f, key, shift);
    if (key == 0) return true;
  }
  if (OnKeyDown) OnKeyDown(this, key, shift);
  return key == 0;
}

bool TWinControl::DoKeyUp(WORD& key, TShiftState shift) {
  TCustomForm* f = GetParentForm();
  if (f && f != this && f->GetKeyPreview() && f->OnKeyUp) {
    f->OnKeyUp(f, key, shift);
    if (key == 0) return true;
  }
  if (OnKeyUp) OnKeyUp(this, key, shift);
  return key == 0;
}

bool TWinControl::DoKeyPress(wchar_t& key) {
  TCustomForm* f = GetParentForm();
  if (f && f != this && f->GetKeyPreview() && f->OnKeyPress) {
    f->OnKeyPress(f, key);
    if (key == 0) return true;
  }
  if (OnKeyPress) OnKeyPress(this, key);
  return key == 0;
}

}  // namespace winui
