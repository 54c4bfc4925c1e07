#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace obslog {

// One column of a table as a data packet describes it.
struct ColumnDef {
  std::string name;       // the column's own name, case-sensitive
  std::string fieldType;  // "string", "bin.hex", ...
  std::string subtype;    // "Text" (memo), "Graphics" (picture) or empty
  int width = 0;          // characters, for text columns; 0 when unbounded
  bool required = false;

  // Memos hold text like the text columns; other "bin.hex" columns hold bytes.
  bool IsBinary() const { return fieldType == "bin.hex" && subtype != "Text"; }
};

// A field object: how the windows reach a column, by name or by its position.
struct FieldDef {
  std::string objectName;  // "cds1nom", ...
  int column = 0;          // index into the table's columns
  int declaredSize = 0;    // the size the field object declares (0 for the memo)
};

// The report record ("CROA"): 71 columns in file order.
const std::vector<ColumnDef>& ReportColumns();
// Its 70 field objects in position order (`pJ` has none).
const std::vector<FieldDef>& ReportFields();

// The width in characters of a report column, 0 for the memo, the picture and unknown names.
int ReportColumnWidth(std::string_view name);

// A text with more characters than its report column holds: a value on its way into a report
// is refused whole rather than cut.
struct OverlongValue {
  std::string column;
  std::string text;
  int width = 0;
};
// Whether `utf8` fits the report column `column` (a column without a width takes any length).
bool FitsReportColumn(std::string_view column, std::string_view utf8);
// The first of the (column, text) pairs whose text does not fit its column, or none.
std::optional<OverlongValue> FindOverlongValue(
    const std::vector<std::pair<std::string, std::string>>& values);

constexpr int kReportColumnCount = 71;
constexpr int kReportFieldCount = 70;

}  // namespace obslog
