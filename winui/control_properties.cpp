// Controls' geometry and state: bounds, alignment, visibility, enabling, text and hints, and the
// properties and methods the layer publishes by name.
#include "winui/control.h"

#include <algorithm>

#include "core/text.h"
#include "winui/application.h"
#include "winui/menu.h"
#include "winui/paint_batch.h"

namespace winui {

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

}  // namespace winui
