#pragma once
// A column of fields with their labels at its left, as in a group box of a form: the language's
// labels push the fields' left edge, and where that leaves a field narrower than the value it
// usually holds, its container grows instead, so that every field of the column starts at the
// same place and none cuts its usual value.
#include <string>
#include <vector>

#include "winui/combo_box.h"
#include "winui/control.h"
#include "winui/label.h"

namespace sharedwin {

struct TFieldRow {
  winui::TLabel* Label = nullptr;  // null for a field under the one before, with no label
  winui::TControl* Field = nullptr;
  int Left = 0, Right = 0;  // the field's built place (with the form's own texts)
  int MinWidth = 0;         // what its usual value needs (UsualValueWidth)
  // A list of long items starts right after its own label, left of the column where the column's
  // other labels are longer, so that it gains their room without widening the column; such rows
  // of a column start at one place.
  bool AfterLabel = false;
};

// Width a field needs to show `text` whole: the text in the field's font, the field's frame and
// margins, and a combo box's button.
int UsualValueWidth(winui::TControl& field, const std::string& text);

// Width a list box needs to show each of its items whole (0 for an empty list).
int WidestItemWidth(winui::TCustomComboBox& box);

// Where the fields start: right of the longest label (sized already) by `gap`, at least at their
// built left.
int FieldColumnLeft(const std::vector<TFieldRow>& rows, int gap);

// Where the column's AfterLabel rows start: right of the longest of their labels by `gap`, never
// right of the column's `left`.
int AfterLabelLeft(const std::vector<TFieldRow>& rows, int left, int gap);

// How far the column's right side must move right (0 when it need not) so that, starting at
// `left` (AfterLabel rows at AfterLabelLeft), no field is narrower than its MinWidth.
int FieldColumnGrowth(const std::vector<TFieldRow>& rows, int left, int gap);

// Every field at `left` (AfterLabel rows at AfterLabelLeft), its right edge `growth` right of its
// built one.
void PlaceFieldColumn(const std::vector<TFieldRow>& rows, int left, int growth, int gap);

}  // namespace sharedwin
