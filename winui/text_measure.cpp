#include "winui/text_measure.h"

#include <algorithm>

#include "core/text.h"
#include "winui/graphics.h"

namespace winui {

int TextWidth(TControl& control, const std::string& text) {
  return TextWidth(control.Font()->Handle(), text);
}

int TextWidth(HFONT font, const std::string& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  const std::wstring w = core::Utf8ToWide(text);
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, w.c_str(), static_cast<int>(w.size()), &r, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return r.right - r.left;
}

bool HasLettersBeyondAscii(const std::string& text) {
  for (unsigned char ch : text)
    if (ch >= 0x80) return true;
  return false;
}

int InkWidth(HFONT font, const std::string& text) {
  return DrawnTextWidth(font, core::Utf8ToWide(text), DT_SINGLELINE);
}

int ShownTextWidth(HFONT font, const std::string& text) {
  const int measured = TextWidth(font, text);
  const int ink = InkWidth(font, text);
  return std::max(ink, HasLettersBeyondAscii(text) ? measured + measured / 8 + 2 : measured);
}

int ShownTextWidth(TControl& control, const std::string& text) {
  return ShownTextWidth(control.Font()->Handle(), text);
}

}  // namespace winui
