// The core of the control classes: the layer's window classes and the map from windows to their
// controls, the class window procedure, components, and a control's window from its creation to
// its destruction with the routing of its messages. The rest of TControl is in control_*.cpp, the
// windowed container in win_control.cpp.
#include "winui/control.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <map>
#include <unordered_map>

#include "core/text.h"
#include "winui/application.h"
#include "winui/form.h"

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

// The procedure of a system window class (null for none).
WNDPROC SystemProc(const wchar_t* name) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  return GetClassInfoExW(nullptr, name, &wc) ? wc.lpfnWndProc : nullptr;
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

bool TControl::ProcedureIsOurs() const {
  return handle_ &&
         GetWindowLongPtrW(handle_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ClassWndProc);
}

bool TControl::PrintsLikePaint() const {
  if (!ProcedureIsOurs()) return false;
  if (OwnPaint()) return true;
  static const WNDPROC printing[] = {SystemProc(L"EDIT"), SystemProc(L"BUTTON"),
                                     SystemProc(L"STATIC"), SystemProc(L"COMBOBOX")};
  return std::find(std::begin(printing), std::end(printing), defProc_) != std::end(printing);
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

void TControl::Resize() {
  if (OnResize) OnResize(this);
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

}  // namespace winui
