#include "winui/spin_edit.h"

#include <commctrl.h>

#include "core/number_text.h"
#include "core/text.h"

namespace winui {

const TClassInfo& TSpinEdit::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TSpinEdit", &TCustomEdit::StaticClass());
    c.Bool<TSpinEdit>("EditorEnabled", &TSpinEdit::GetEditorEnabled, &TSpinEdit::SetEditorEnabled);
    c.Int<TSpinEdit>("Increment", &TSpinEdit::GetIncrement, &TSpinEdit::SetIncrement);
    c.Int<TSpinEdit>("MaxValue", &TSpinEdit::GetMaxValue, &TSpinEdit::SetMaxValue);
    c.Int<TSpinEdit>("MinValue", &TSpinEdit::GetMinValue, &TSpinEdit::SetMinValue);
    c.Str<TSpinEdit>("Text", &TSpinEdit::GetText, &TSpinEdit::SetText);
    c.Int<TSpinEdit>("Value", &TSpinEdit::GetValue, &TSpinEdit::SetValue);
    return c;
  }();
  return info;
}

TSpinEdit::TSpinEdit(TComponent* owner) : TCustomEdit(owner) {
  text_ = "0";
  width_ = 121;
  height_ = 22;
}

void TSpinEdit::CreateParams(TCreateParams& p) {
  TCustomEdit::CreateParams(p);
  p.Style |= WS_CLIPCHILDREN;
}

void TSpinEdit::InitWnd() {
  TCustomEdit::InitWnd();
  upDown_ = CreateWindowExW(0, UPDOWN_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, handle_,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(upDown_, UDM_SETRANGE32, 0, 100);
  SendMessageW(upDown_, UDM_SETPOS32, 0, 50);
  PlaceButton();
}

void TSpinEdit::PlaceButton() {
  if (!upDown_) return;
  RECT r;
  GetClientRect(handle_, &r);
  int w = 15;
  MoveWindow(upDown_, r.right - w, 0, w, r.bottom, TRUE);
  SendMessageW(handle_, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, w + 1));
  EnableWindow(upDown_, enabled_);
}

void TSpinEdit::Resize() {
  PlaceButton();
  TCustomEdit::Resize();
}

int TSpinEdit::CheckValue(int v) const {
  if (maxValue_ != minValue_) {
    if (v < minValue_) return minValue_;
    if (v > maxValue_) return maxValue_;
  }
  return v;
}

int TSpinEdit::GetValue() const {
  int v = 0;
  if (core::TryStrToInt(core::Trim(GetText()), v)) return v;
  return minValue_;
}

void TSpinEdit::SetValue(int v) { SetText(std::to_string(CheckValue(v))); }

void TSpinEdit::SetMinValue(int v) { minValue_ = v; }
void TSpinEdit::SetMaxValue(int v) { maxValue_ = v; }

void TSpinEdit::UpClick() {
  if (GetReadOnly()) {
    MessageBeep(0);
    return;
  }
  SetValue(GetValue() + increment_);
}

void TSpinEdit::DownClick() {
  if (GetReadOnly()) {
    MessageBeep(0);
    return;
  }
  SetValue(GetValue() - increment_);
}

bool TSpinEdit::DoKeyDown(WORD& key, TShiftState shift) {
  if (key == VK_UP) UpClick();
  if (key == VK_DOWN) DownClick();
  return TCustomEdit::DoKeyDown(key, shift);
}

bool TSpinEdit::DoKeyPress(wchar_t& key) {
  bool valid = (key >= L'0' && key <= L'9') || key == L'+' || key == L'-' || key == L'.' ||
               (key < 32 && key != VK_RETURN);
  if (!editorEnabled_ && valid && (key >= 32 || key == VK_BACK || key == VK_DELETE)) valid = false;
  if (!valid) {
    key = 0;
    return true;
  }
  return TCustomEdit::DoKeyPress(key);
}

void TSpinEdit::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(m.LParam);
      if (hdr->hwndFrom == upDown_ && hdr->code == UDN_DELTAPOS) {
        auto* ud = reinterpret_cast<NMUPDOWN*>(m.LParam);
        if (ud->iDelta > 0)
          UpClick();
        else if (ud->iDelta < 0)
          DownClick();
        m.Result = 1;  // the button keeps no position of its own
        return;
      }
      break;
    }
    case WM_VSCROLL:
      if (reinterpret_cast<HWND>(m.LParam) == upDown_) return;
      break;
    case CM_EXIT:
      // A typed value is clamped when the field loses the focus.
      if (CheckValue(GetValue()) != GetValue()) SetValue(GetValue());
      break;
    case CM_ENABLEDCHANGED:
      if (upDown_) EnableWindow(upDown_, enabled_);
      break;
    case WM_NCDESTROY:
      upDown_ = nullptr;
      break;
    default:
      break;
  }
  TCustomEdit::WndProc(m);
}

}  // namespace winui
