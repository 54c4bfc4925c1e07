#include "obslog/ui/report_source.h"

#include <algorithm>

#include "core/error.h"
#include "core/text.h"
#include "obslog/core/language_table.h"

namespace obslog {

namespace {
// Marks the source's own operations, so that the table's events for them are not sent twice.
struct OwnScope {
  explicit OwnScope(int& depth) : depth_(depth) { ++depth_; }
  ~OwnScope() { --depth_; }
  OwnScope(const OwnScope&) = delete;
  OwnScope& operator=(const OwnScope&) = delete;
  int& depth_;
};
}  // namespace

TReportSource::TReportSource(winui::TComponent* owner, ClientTable& table)
    : TDataSource(owner), table_(table) {
  table_.OnEvent = [this](obslog::TableEvent e) { TableEvent(e); };
}

TReportSource::~TReportSource() { table_.OnEvent = nullptr; }

void TReportSource::TableEvent(obslog::TableEvent event) {
  shownValid_ = false;
  if (own_ > 0) return;
  switch (event) {
    case TableEvent::Scrolled:
      DataEvent(winui::TDataEvent::RecordMoved);
      break;
    case TableEvent::ModeChanged:
      DataEvent(winui::TDataEvent::StateChanged);
      break;
    case TableEvent::FieldChanged:
    case TableEvent::DataChanged:
      DataEvent(winui::TDataEvent::DataChanged);
      break;
  }
}

winui::TDataSetState TReportSource::GetState() const {
  switch (table_.Mode()) {
    case TableMode::Edit:
      return winui::dsEdit;
    case TableMode::Insert:
      return winui::dsInsert;
    case TableMode::Browse:
      break;
  }
  return winui::dsBrowse;
}

std::vector<std::string> TReportSource::GetFieldNames() const {
  std::vector<std::string> names;
  for (const ColumnDef& c : table_.Columns()) names.push_back(c.name);
  return names;
}

int TReportSource::Column(const std::string& field) const {
  const int column = table_.ColumnIndex(field);
  if (column < 0) throw core::Error("Champ \"" + field + "\" introuvable");
  return column;
}

std::string TReportSource::GetFieldText(const std::string& field) const {
  const auto value = table_.ColumnValue(Column(field));
  return value ? std::string(*value) : std::string();
}

void TReportSource::DoSetFieldText(const std::string& field, const std::string& text) {
  OwnScope own(own_);
  const int column = Column(field);
  // Editors take no more than their columns hold; a longer text comes from elsewhere (a list's
  // item, a file, a dialog) and is refused as a whole rather than cut behind the user's back.
  const int width = table_.Columns()[static_cast<size_t>(column)].width;
  if (width > 0 && core::CharCount(text) > static_cast<size_t>(width)) {
    const OverlongValue value{field, text, width};
    throw core::Error(OverlongMessage ? OverlongMessage(value)
                                      : FillMessage(FrenchTexts().ValueTooLong,
                                                    {text, field, std::to_string(width)}));
  }
  if (text.empty())
    table_.SetColumnValue(column, std::nullopt);
  else
    table_.SetColumnValue(column, text);
}

const std::vector<uint32_t>& TReportSource::Shown() const {
  if (!shownValid_) {
    shown_.clear();
    for (uint32_t v : table_.BrowseOrder())
      if (table_.Shows(v)) shown_.push_back(v);
    shownValid_ = true;
  }
  return shown_;
}

std::string TReportSource::GetRowText(int index, const std::string& field) const {
  const auto& shown = Shown();
  if (index < 0 || static_cast<size_t>(index) >= shown.size()) return {};
  const uint32_t version = shown[static_cast<size_t>(index)];
  // The row being edited shows its pending values.
  if (version == table_.CurrentVersion() && table_.Mode() == TableMode::Edit)
    return GetFieldText(field);
  const auto value = table_.Versions().Value(version, static_cast<size_t>(Column(field)));
  return value ? std::string(*value) : std::string();
}

int TReportSource::GetInsertRecNo() const {
  // The rows shown before the place the new row will take.
  const auto& order = table_.BrowseOrder();
  const size_t end = std::min(table_.InsertPosition(), order.size());
  int before = 0;
  for (size_t i = 0; i < end; ++i) before += table_.Shows(order[i]) ? 1 : 0;
  return before + 1;
}

void TReportSource::DoFirst() {
  OwnScope own(own_);
  table_.First();
}
void TReportSource::DoPrior() {
  OwnScope own(own_);
  table_.Prior();
}
void TReportSource::DoNext() {
  OwnScope own(own_);
  table_.Next();
}
void TReportSource::DoLast() {
  OwnScope own(own_);
  table_.Last();
}

void TReportSource::DoMoveTo(int recNo) {
  OwnScope own(own_);
  const int current = table_.RecNo();
  if (current > 0 && recNo > current) {
    while (table_.RecNo() < recNo && !table_.Eof()) table_.Next();
  } else if (current > 0 && recNo < current && recNo > current / 2) {
    while (table_.RecNo() > recNo && !table_.Bof()) table_.Prior();
  } else {
    table_.First();
    while (table_.RecNo() < recNo && !table_.Eof()) table_.Next();
  }
}

void TReportSource::DoInsert() {
  OwnScope own(own_);
  table_.Insert();
}
void TReportSource::DoEdit() {
  OwnScope own(own_);
  table_.Edit();
}
void TReportSource::DoPost() {
  OwnScope own(own_);
  table_.Post();
}
void TReportSource::DoCancel() {
  OwnScope own(own_);
  table_.Cancel();
}
void TReportSource::DoDelete() {
  OwnScope own(own_);
  table_.Delete();
}
void TReportSource::DoRefresh() { shownValid_ = false; }

}  // namespace obslog
