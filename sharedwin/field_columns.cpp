#include "sharedwin/field_columns.h"

#include <windows.h>

#include <algorithm>

#include "winui/combo_box.h"
#include "winui/text_measure.h"

namespace sharedwin {

using namespace winui;

namespace {

// What a field takes beside its text: its frame and margins, and a combo box's button. A combo
// box whose window exists says it itself: the box's width less the width of its text area, plus
// the margins of its edit and a pixel for the caret.
int FieldFrameWidth(TControl& field) {
  auto* combo = dynamic_cast<TCustomComboBox*>(&field);
  if (combo && combo->HandleAllocated()) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    RECT box{};
    if (GetComboBoxInfo(combo->Handle(), &info) && GetWindowRect(combo->Handle(), &box)) {
      int margins = 2;
      if (info.hwndItem && info.hwndItem != combo->Handle()) {
        const LRESULT m = SendMessageW(info.hwndItem, EM_GETMARGINS, 0, 0);
        margins = LOWORD(m) + HIWORD(m) + 1;
      }
      return (box.right - box.left) - (info.rcItem.right - info.rcItem.left) + margins;
    }
  }
  const int button = combo ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  return 2 * GetSystemMetrics(SM_CXEDGE) + 6 + button;
}

}  // namespace

int UsualValueWidth(TControl& field, const std::string& text) {
  return ShownTextWidth(field, text) + FieldFrameWidth(field);
}

int WidestItemWidth(TCustomComboBox& box) {
  int widest = 0;
  for (int i = 0; i < box.GetItems()->Count(); ++i)
    widest = std::max(widest, UsualValueWidth(box, box.GetItems()->Get(i)));
  return widest;
}

int FieldColumnLeft(const std::vector<TFieldRow>& rows, int gap) {
  int left = 0;
  for (const TFieldRow& r : rows) {
    left = std::max(left, r.Left);
    if (r.Label && r.Label->GetVisible() && !r.Label->GetCaption().empty())
      left = std::max(left, r.Label->GetLeft() + r.Label->GetWidth() + gap);
  }
  return left;
}

int AfterLabelLeft(const std::vector<TFieldRow>& rows, int left, int gap) {
  int own = 0;
  for (const TFieldRow& r : rows)
    if (r.AfterLabel && r.Label && r.Label->GetVisible() && !r.Label->GetCaption().empty())
      own = std::max(own, r.Label->GetLeft() + r.Label->GetWidth() + gap);
  return own > 0 ? std::min(own, left) : left;
}

int FieldColumnGrowth(const std::vector<TFieldRow>& rows, int left, int gap) {
  const int afterLabel = AfterLabelLeft(rows, left, gap);
  int growth = 0;
  for (const TFieldRow& r : rows)
    growth = std::max(growth, r.MinWidth - (r.Right - (r.AfterLabel ? afterLabel : left)));
  return growth;
}

void PlaceFieldColumn(const std::vector<TFieldRow>& rows, int left, int growth, int gap) {
  const int afterLabel = AfterLabelLeft(rows, left, gap);
  for (const TFieldRow& r : rows) {
    const int at = r.AfterLabel ? afterLabel : left;
    r.Field->SetBounds(at, r.Field->GetTop(), r.Right + growth - at, r.Field->GetHeight());
  }
}

}  // namespace sharedwin
