#include "sharedwin/text_fit.h"

#include <algorithm>

#include "core/text.h"
#include "winui/graphics.h"

namespace sharedwin {

using namespace winui;

namespace {

constexpr int kMaxGap = 6;

}  // namespace

void FitLabel(TLabel& label, int spare) {
  label.SetAutoSize(false);
  label.SetWidth(ShownTextWidth(label, label.GetCaption()) + spare);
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
    if (auto* label = dynamic_cast<TLabel*>(pieces[i])) FitLabel(*label);
    pieces[i]->SetLeft(x);
    if (!text.empty()) x = pieces[i]->GetLeft() + pieces[i]->GetWidth() + kGap;
    if (i < fields.size()) {
      fields[i]->SetLeft(x);
      x = fields[i]->GetLeft() + fields[i]->GetWidth() + kGap;
    }
  }
}

}  // namespace sharedwin
