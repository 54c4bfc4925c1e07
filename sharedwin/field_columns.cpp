#include "sharedwin/field_columns.h"

#include <windows.h>

#include <algorithm>

#include "winui/combo_box.h"
#include "winui/text_measure.h"

namespace sharedwin {

using namespace winui;

int UsualValueWidth(TControl& field, const std::string& text) {
  // The edit's frame and its left and right margins; a combo box adds its button.
  const int frame = 2 * GetSystemMetrics(SM_CXEDGE) + 6;
  const int button = dynamic_cast<TCustomComboBox*>(&field) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  return ShownTextWidth(field, text) + frame + button;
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

int FieldColumnGrowth(const std::vector<TFieldRow>& rows, int left) {
  int growth = 0;
  for (const TFieldRow& r : rows) growth = std::max(growth, r.MinWidth - (r.Right - left));
  return growth;
}

void PlaceFieldColumn(const std::vector<TFieldRow>& rows, int left, int growth) {
  for (const TFieldRow& r : rows)
    r.Field->SetBounds(left, r.Field->GetTop(), r.Right + growth - left, r.Field->GetHeight());
}

}  // namespace sharedwin
