#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "obslog/core/like_filter.h"
#include "obslog/core/report_columns.h"
#include "obslog/core/version_store.h"

namespace obslog {

// Bits of a row version's state.
enum RowStateBit : uint8_t {
  kRowReplaced = 1,  // a later change replaced this version
  kRowDeleted = 2,
  kRowAppended = 4,  // appended during this run
  kRowChanged = 8,
};

// One change: the version it concerns, the version it replaced (0 when none) and its kind
// (4 appended, 8 changed, 2 deleted). Eight bytes, as every row of a table has one: a replaced
// version takes 28 bits, more than a file of at most 2 GiB holds rows that a log may name (and a
// table of more versions could not be saved in such a file).
struct ChangeLogEntry {
  static constexpr uint32_t kMaxReplaced = (uint32_t{1} << 28) - 1;
  uint32_t version = 0;
  uint32_t replaced : 28 = 0;
  uint32_t kind : 4 = 0;
  bool operator==(const ChangeLogEntry&) const = default;
};

enum class TableMode { Browse, Edit, Insert };

// What the data-aware controls hear about.
enum class TableEvent { Scrolled, ModeChanged, FieldChanged, DataChanged };

class ClientTable;

// A field object: the windows read and write the current row through it.
class Field {
 public:
  const std::string& FieldName() const;  // the column's name ("nom")
  int Index() const { return index_; }   // position among the field objects
  int Column() const;
  int Size() const;  // the declared size in characters (0 for the memo)

  bool IsNull() const;
  // Null reads as the empty text.
  std::string AsString() const;
  std::optional<std::string_view> Value() const;
  // An empty text stores null; a longer text than the column's width keeps its first
  // characters. Throws core::Error outside edit and insert mode.
  void SetAsString(std::string_view utf8);
  void SetValue(std::optional<std::string_view> utf8);
  void Clear() { SetValue(std::nullopt); }

 private:
  friend class ClientTable;
  Field(ClientTable* table, int index) : table_(table), index_(index) {}
  ClientTable* table_;
  int index_;
};

// The in-memory table behind Pellary's reports: stored row versions with their states, the
// change log (always on), a browse order, an edit buffer and the LIKE filter.
class ClientTable {
 public:
  ClientTable(std::vector<ColumnDef> columns, std::vector<FieldDef> fields);
  // The report table `cds1`: the 71 report columns and their 70 field objects.
  static ClientTable MakeReportTable();
  ClientTable(ClientTable&&) noexcept;
  ClientTable& operator=(ClientTable&&) = delete;
  ClientTable(const ClientTable&) = delete;

  const std::vector<ColumnDef>& Columns() const { return columns_; }
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  Field& Fields(int position);
  Field& FieldByName(std::string_view name);     // throws core::Error when unknown
  Field* FindField(std::string_view name);       // null when unknown
  int ColumnIndex(std::string_view name) const;  // -1 when unknown

  // The table is open from the start; creating it again fails.
  bool Active() const { return true; }
  void CreateDataSet();

  // Navigation within the rows the filter lets through, in browse order.
  void First();
  void Last();
  void Next();
  void Prior();
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  int RecordCount() const;
  bool IsEmpty() const { return RecordCount() == 0; }
  int RecNo() const;  // 1-based among the rows shown, 0 without a current row

  TableMode Mode() const { return mode_; }
  // While inserting: the place in browse order that the new row takes when posted.
  size_t InsertPosition() const { return insertAt_; }
  bool Modified() const { return mode_ != TableMode::Browse && pendingModified_; }
  void Append();
  void Insert();
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  // Posts a pending row that holds changes, cancels one that does not.
  void CheckBrowseMode();

  // Read-only tables refuse every change (a second program instance opens the database so).
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool ReadOnly() const { return readOnly_; }

  // Filter: "field LIKE 'pattern'". Setting an invalid text throws core::Error.
  void SetFilter(std::string_view text);
  const std::string& Filter() const { return filterText_; }
  void SetFiltered(bool on);
  bool Filtered() const { return filtered_; }

  // Row values of the current row (or the pending one while editing), by column.
  std::optional<std::string_view> ColumnValue(int column) const;
  // Writes a column of the pending row; returns true when the text had to be cut.
  bool SetColumnValue(int column, std::optional<std::string_view> utf8);

  // Stored versions, their states, the log and the browse order, as the file keeps them.
  const VersionStore& Versions() const { return store_; }
  const std::vector<uint8_t>& States() const { return states_; }
  const std::vector<ChangeLogEntry>& ChangeLog() const { return log_; }
  const std::vector<uint32_t>& BrowseOrder() const { return browse_; }
  // Version number of the current row, 0 when none.
  uint32_t CurrentVersion() const;
  // Whether a version of the browse order passes the filter (grids list the rows shown).
  bool Shows(uint32_t version) const { return Passes(version); }

  // Room for `rows` rows in all, holding `values` values and `bytes` bytes of them in all.
  void Reserve(size_t rows, size_t bytes, size_t values);
  // Appends every version of `store` (same columns, in the table's order) as rows appended and
  // posted one by one would: each becomes a new appended version with its log entry, the last the
  // current row. Only into an empty table in browse mode; the store's values are taken as they
  // stand (no width or required check).
  void AppendVersions(VersionStore&& store);

  // Events go to the data-aware controls, unless they are switched off (nested) during bulk
  // work such as a merge; switching them back on sends one DataChanged.
  std::function<void(TableEvent)> OnEvent;
  // The words of a post refused for a required column without a value; unset, "Le champ 'nom'
  // doit avoir une valeur". A program names the field as its window does, in its language.
  std::function<std::string(const std::string& column)> RequiredMessage;
  // The words of a change refused by a read-only table; unset, the French text. A program gives
  // them in its language.
  std::function<std::string()> ReadOnlyMessage;
  void DisableControls() { ++disabled_; }
  void EnableControls() {
    if (disabled_ > 0 && --disabled_ == 0) Notify(TableEvent::DataChanged);
  }

 private:
  friend class Field;
  bool Visible(size_t browseIndex) const;
  bool Passes(uint32_t version) const;
  void RefreshFilter();
  void Resync();
  void Notify(TableEvent e) {
    if (OnEvent && disabled_ == 0) OnEvent(e);
  }
  void CheckWritable() const;
  void StartPending(TableMode mode);
  void SetMode(TableMode mode);

  std::vector<ColumnDef> columns_;
  std::vector<FieldDef> fieldDefs_;
  std::vector<Field> fields_;

  VersionStore store_;
  std::vector<uint8_t> states_;
  std::vector<ChangeLogEntry> log_;
  std::vector<uint32_t> browse_;  // version numbers in browse order
  ptrdiff_t cur_ = -1;            // index into browse_
  bool bof_ = true, eof_ = true;

  TableMode mode_ = TableMode::Browse;
  std::vector<std::string> pending_;
  std::vector<uint8_t> pendingNull_;
  bool pendingModified_ = false;
  size_t insertAt_ = 0;

  bool readOnly_ = false;
  int disabled_ = 0;

  std::string filterText_;
  bool filtered_ = false;
  bool filterCaseInsensitive_ = true;
  int filterColumn_ = -1;
  LikePattern pattern_;
  std::vector<uint8_t> pass_;  // per version, valid while filtered_
};

// The byte offset of the end of the first `count` characters of UTF-8 text.
size_t Utf8PrefixBytes(std::string_view utf8, size_t count);

}  // namespace obslog
