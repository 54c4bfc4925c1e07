#include "calculator/win/text_fit.h"

#include <algorithm>

#include "core/text.h"
#include "winui/graphics.h"

namespace calculator {

using namespace winui;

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

namespace {

constexpr int kMaxGap = 6;

bool HasLettersBeyondAscii(const std::string& text) {
  for (unsigned char ch : text)
    if (ch >= 0x80) return true;
  return false;
}

}  // namespace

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

void FitLabelWidth(TLabel& label) {
  if (HasLettersBeyondAscii(label.GetCaption())) {
    label.SetAutoSize(false);
    label.SetWidth(ShownTextWidth(label, label.GetCaption()));
  } else {
    label.SetAutoSize(true);
  }
}

int ButtonWidthFor(TControl& button) {
  // The box, the gap after it and room for the focus rectangle.
  return ShownTextWidth(button, button.GetCaption()) + GetSystemMetrics(SM_CXMENUCHECK) + 8;
}

TFlowLine::TFlowLine(std::initializer_list<TControl*> controls) {
  for (TControl* c : controls) items_.push_back({c, c->GetLeft(), c->GetWidth()});
}

int TFlowLine::Apply() const {
  int right = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    const TItem& item = items_[i];
    int left = item.Left;
    if (i > 0) {
      const TItem& before = items_[i - 1];
      // The designed gap, but no wider than a gap between a label and its field.
      const int gap = std::clamp(item.Left - (before.Left + before.Width), 0, kMaxGap);
      left = std::max(left, right + gap);
    }
    if (left != item.Control->GetLeft()) item.Control->SetLeft(left);
    right = left + item.Control->GetWidth();
  }
  return right;
}

std::vector<std::string> SplitAtBlanks(const std::string& caption) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start < caption.size()) {
    size_t blanks = caption.find("   ", start);
    const size_t end = blanks == std::string::npos ? caption.size() : blanks;
    std::string piece = caption.substr(start, end - start);
    const size_t first = piece.find_first_not_of(' ');
    if (first != std::string::npos)
      pieces.push_back(piece.substr(first, piece.find_last_not_of(' ') - first + 1));
    if (blanks == std::string::npos) break;
    start = caption.find_first_not_of(' ', blanks);
    if (start == std::string::npos) break;
  }
  return pieces;
}

void LayOutAroundFields(TControl& caption, const std::vector<TControl*>& pieces,
                        const std::vector<TControl*>& fields) {
  const std::vector<std::string> parts = SplitAtBlanks(caption.GetCaption());
  constexpr int kGap = 4;
  int x = caption.GetLeft();
  for (size_t i = 0; i < pieces.size(); ++i) {
    std::string text = i < parts.size() ? parts[i] : "";
    if (i + 1 == pieces.size())
      for (size_t k = i + 1; k < parts.size(); ++k) text += " " + parts[k];
    pieces[i]->SetCaption(text);
    if (auto* label = dynamic_cast<TLabel*>(pieces[i])) FitLabelWidth(*label);
    pieces[i]->SetLeft(x);
    if (!text.empty()) x = pieces[i]->GetLeft() + pieces[i]->GetWidth() + kGap;
    if (i < fields.size()) {
      fields[i]->SetLeft(x);
      x = fields[i]->GetLeft() + fields[i]->GetWidth() + kGap;
    }
  }
}

}  // namespace calculator
