#include "obslog/core/client_table.h"

#include "core/error.h"
#include "core/text.h"

namespace obslog {

size_t Utf8PrefixBytes(std::string_view utf8, size_t count) {
  size_t pos = 0;
  for (size_t i = 0; i < count && pos < utf8.size(); ++i) {
    if (static_cast<unsigned char>(utf8[pos]) < 0x80)
      ++pos;
    else
      core::NextCodePoint(utf8, pos);
  }
  return pos;
}

// --- Field -------------------------------------------------------------------------------------

const std::string& Field::FieldName() const {
  return table_->columns_[table_->fieldDefs_[index_].column].name;
}
int Field::Column() const { return table_->fieldDefs_[index_].column; }
int Field::Size() const { return table_->fieldDefs_[index_].declaredSize; }
bool Field::IsNull() const { return !table_->ColumnValue(Column()).has_value(); }
std::optional<std::string_view> Field::Value() const { return table_->ColumnValue(Column()); }
std::string Field::AsString() const {
  const auto v = table_->ColumnValue(Column());
  return v ? std::string(*v) : std::string();
}
void Field::SetAsString(std::string_view utf8) { table_->SetColumnValue(Column(), utf8); }
void Field::SetValue(std::optional<std::string_view> utf8) {
  table_->SetColumnValue(Column(), utf8);
}

// --- ClientTable -------------------------------------------------------------------------------

ClientTable::ClientTable(std::vector<ColumnDef> columns, std::vector<FieldDef> fields)
    : columns_(std::move(columns)), fieldDefs_(std::move(fields)), store_(columns_.size()) {
  for (const FieldDef& f : fieldDefs_)
    if (f.column < 0 || f.column >= static_cast<int>(columns_.size()))
      throw core::Error("Objet champ sans colonne : " + f.objectName);
  fields_.reserve(fieldDefs_.size());
  for (size_t i = 0; i < fieldDefs_.size(); ++i)
    fields_.push_back(Field(this, static_cast<int>(i)));
  pending_.resize(columns_.size());
  pendingNull_.assign(columns_.size(), 1);
}

ClientTable ClientTable::MakeReportTable() { return ClientTable(ReportColumns(), ReportFields()); }

ClientTable::ClientTable(ClientTable&& o) noexcept
    : OnEvent(std::move(o.OnEvent)),
      RequiredMessage(std::move(o.RequiredMessage)),
      columns_(std::move(o.columns_)),
      fieldDefs_(std::move(o.fieldDefs_)),
      fields_(std::move(o.fields_)),
      store_(std::move(o.store_)),
      states_(std::move(o.states_)),
      log_(std::move(o.log_)),
      browse_(std::move(o.browse_)),
      cur_(o.cur_),
      bof_(o.bof_),
      eof_(o.eof_),
      mode_(o.mode_),
      pending_(std::move(o.pending_)),
      pendingNull_(std::move(o.pendingNull_)),
      pendingModified_(o.pendingModified_),
      insertAt_(o.insertAt_),
      readOnly_(o.readOnly_),
      disabled_(o.disabled_),
      filterText_(std::move(o.filterText_)),
      filtered_(o.filtered_),
      filterCaseInsensitive_(o.filterCaseInsensitive_),
      filterColumn_(o.filterColumn_),
      pattern_(std::move(o.pattern_)),
      pass_(std::move(o.pass_)) {
  for (Field& f : fields_) f.table_ = this;
}

Field& ClientTable::Fields(int position) {
  if (position < 0 || position >= FieldCount())
    throw core::Error("Index de champ hors limites : " + std::to_string(position));
  return fields_[position];
}

Field* ClientTable::FindField(std::string_view name) {
  for (size_t i = 0; i < fieldDefs_.size(); ++i)
    if (columns_[fieldDefs_[i].column].name == name) return &fields_[i];
  return nullptr;
}

Field& ClientTable::FieldByName(std::string_view name) {
  Field* f = FindField(name);
  if (!f) throw core::Error("Champ '" + std::string(name) + "' introuvable");
  return *f;
}

int ClientTable::ColumnIndex(std::string_view name) const {
  for (size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].name == name) return static_cast<int>(i);
  return -1;
}

void ClientTable::CreateDataSet() {
  throw core::Error("Opération impossible sur une table ouverte");
}

bool ClientTable::Passes(uint32_t version) const {
  if (!filtered_ || filterColumn_ < 0) return true;
  return pass_[version - 1] != 0;
}

bool ClientTable::Visible(size_t i) const { return Passes(browse_[i]); }

void ClientTable::RefreshFilter() {
  if (!filtered_ || filterColumn_ < 0) return;
  pass_.assign(store_.Count(), 0);
  for (uint32_t v : browse_) {
    const auto value = store_.Value(v, filterColumn_);
    pass_[v - 1] = value && pattern_.Matches(*value);
  }
}

void ClientTable::Resync() {
  const ptrdiff_t n = static_cast<ptrdiff_t>(browse_.size());
  if (cur_ >= n) cur_ = n - 1;
  if (cur_ < 0 && n > 0) cur_ = 0;
  ptrdiff_t found = -1;
  for (ptrdiff_t i = cur_; i >= 0 && i < n; ++i)
    if (Visible(i)) {
      found = i;
      break;
    }
  if (found < 0)
    for (ptrdiff_t i = cur_ - 1; i >= 0; --i)
      if (Visible(i)) {
        found = i;
        break;
      }
  cur_ = found;
  bof_ = eof_ = cur_ < 0;
}

void ClientTable::First() {
  CheckBrowseMode();
  cur_ = -1;
  for (size_t i = 0; i < browse_.size(); ++i)
    if (Visible(i)) {
      cur_ = static_cast<ptrdiff_t>(i);
      break;
    }
  bof_ = true;
  eof_ = cur_ < 0;
  Notify(TableEvent::Scrolled);
}

void ClientTable::Last() {
  CheckBrowseMode();
  cur_ = -1;
  for (size_t i = browse_.size(); i-- > 0;)
    if (Visible(i)) {
      cur_ = static_cast<ptrdiff_t>(i);
      break;
    }
  eof_ = true;
  bof_ = cur_ < 0;
  Notify(TableEvent::Scrolled);
}

void ClientTable::Next() {
  CheckBrowseMode();
  if (cur_ < 0) {
    eof_ = true;
    return;
  }
  for (size_t i = cur_ + 1; i < browse_.size(); ++i)
    if (Visible(i)) {
      cur_ = static_cast<ptrdiff_t>(i);
      bof_ = eof_ = false;
      Notify(TableEvent::Scrolled);
      return;
    }
  eof_ = true;
}

void ClientTable::Prior() {
  CheckBrowseMode();
  if (cur_ < 0) {
    bof_ = true;
    return;
  }
  for (ptrdiff_t i = cur_ - 1; i >= 0; --i)
    if (Visible(i)) {
      cur_ = i;
      bof_ = eof_ = false;
      Notify(TableEvent::Scrolled);
      return;
    }
  bof_ = true;
}

int ClientTable::RecordCount() const {
  if (!filtered_ || filterColumn_ < 0) return static_cast<int>(browse_.size());
  int n = 0;
  for (uint32_t v : browse_) n += pass_[v - 1];
  return n;
}

int ClientTable::RecNo() const {
  if (cur_ < 0) return 0;
  int n = 0;
  for (ptrdiff_t i = 0; i <= cur_; ++i) n += Visible(i) ? 1 : 0;
  return n;
}

uint32_t ClientTable::CurrentVersion() const { return cur_ < 0 ? 0 : browse_[cur_]; }

void ClientTable::CheckWritable() const {
  if (readOnly_)
    throw core::Error(ReadOnlyMessage ? ReadOnlyMessage()
                                      : "La base de données est ouverte en lecture seule : elle "
                                        "ne peut pas être modifiée.");
}

void ClientTable::SetMode(TableMode mode) {
  mode_ = mode;
  Notify(TableEvent::ModeChanged);
}

void ClientTable::StartPending(TableMode mode) {
  for (size_t c = 0; c < pending_.size(); ++c) pending_[c].clear();  // keeps their capacity
  std::fill(pendingNull_.begin(), pendingNull_.end(), 1);
  pendingModified_ = false;
  SetMode(mode);
}

void ClientTable::Append() {
  CheckWritable();
  CheckBrowseMode();
  insertAt_ = browse_.size();
  StartPending(TableMode::Insert);
}

void ClientTable::Insert() {
  CheckWritable();
  CheckBrowseMode();
  // Before the current row, as the navigator's insert button shows it.
  insertAt_ = cur_ >= 0 ? static_cast<size_t>(cur_) : browse_.size();
  StartPending(TableMode::Insert);
}

void ClientTable::Edit() {
  if (mode_ != TableMode::Browse) return;
  CheckWritable();
  if (cur_ < 0) {
    Insert();
    return;
  }
  const uint32_t v = browse_[cur_];
  for (size_t c = 0; c < columns_.size(); ++c) {
    const auto value = store_.Value(v, c);
    pendingNull_[c] = !value;
    if (value)
      pending_[c].assign(*value);
    else
      pending_[c].clear();
  }
  pendingModified_ = false;
  SetMode(TableMode::Edit);
}

void ClientTable::Post() {
  if (mode_ == TableMode::Browse) return;
  for (size_t c = 0; c < columns_.size(); ++c)
    if (columns_[c].required && pendingNull_[c])
      throw core::Error(RequiredMessage
                            ? RequiredMessage(columns_[c].name)
                            : "Le champ '" + columns_[c].name + "' doit avoir une valeur");
  if (mode_ == TableMode::Edit && !pendingModified_) {
    // Nothing changed: no new version, no log entry.
    Cancel();
    return;
  }
  // The change log names the version an edit replaces in 28 bits.
  if (mode_ == TableMode::Edit && browse_[cur_] > ChangeLogEntry::kMaxReplaced)
    throw core::Error("Trop de versions dans la table");
  store_.Begin();
  for (size_t c = 0; c < columns_.size(); ++c)
    if (!pendingNull_[c]) store_.Set(c, pending_[c]);
  const uint32_t v = store_.Commit();
  if (mode_ == TableMode::Insert) {
    states_.push_back(kRowAppended);
    log_.push_back({v, 0, kRowAppended});
    browse_.insert(browse_.begin() + static_cast<ptrdiff_t>(insertAt_), v);
    cur_ = static_cast<ptrdiff_t>(insertAt_);
  } else {
    const uint32_t old = browse_[cur_];
    states_.push_back(static_cast<uint8_t>(kRowChanged | (states_[old - 1] & kRowAppended)));
    states_[old - 1] |= kRowReplaced;
    log_.push_back({v, old, kRowChanged});
    browse_[cur_] = v;
  }
  if (filtered_ && filterColumn_ >= 0) {
    pass_.resize(store_.Count());
    const auto value = store_.Value(v, filterColumn_);
    pass_[v - 1] = value && pattern_.Matches(*value);
  }
  pendingModified_ = false;
  mode_ = TableMode::Browse;
  // A row that no longer passes the filter leaves the view.
  Resync();
  Notify(TableEvent::ModeChanged);
  Notify(TableEvent::DataChanged);
}

void ClientTable::Cancel() {
  if (mode_ == TableMode::Browse) return;
  pendingModified_ = false;
  mode_ = TableMode::Browse;
  Resync();
  Notify(TableEvent::ModeChanged);
  Notify(TableEvent::DataChanged);
}

void ClientTable::Delete() {
  CheckWritable();
  if (mode_ == TableMode::Insert) {
    Cancel();
    return;
  }
  if (mode_ == TableMode::Edit) Cancel();
  if (cur_ < 0) throw core::Error("Opération impossible sur une table vide");
  const uint32_t v = browse_[cur_];
  states_[v - 1] |= kRowDeleted;
  log_.push_back({v, 0, kRowDeleted});
  browse_.erase(browse_.begin() + cur_);
  Resync();
  Notify(TableEvent::DataChanged);
}

void ClientTable::CheckBrowseMode() {
  if (mode_ == TableMode::Browse) return;
  if (pendingModified_)
    Post();
  else
    Cancel();
}

void ClientTable::SetFilter(std::string_view text) {
  int column = -1;
  LikePattern pattern;
  if (!core::Trim(text).empty()) {
    LikeFilterExpression e;
    std::string error;
    if (!ParseLikeFilter(text, e, &error)) throw core::Error(error);
    column = ColumnIndex(e.field);
    if (column < 0) throw core::Error("Champ '" + e.field + "' introuvable");
    pattern = LikePattern(e.pattern, filterCaseInsensitive_);
  }
  filterText_ = std::string(text);
  filterColumn_ = column;
  pattern_ = std::move(pattern);
  if (filtered_) {
    CheckBrowseMode();
    RefreshFilter();
    First();
  }
}

void ClientTable::SetFiltered(bool on) {
  CheckBrowseMode();
  filtered_ = on;
  RefreshFilter();
  First();
}

std::optional<std::string_view> ClientTable::ColumnValue(int column) const {
  if (mode_ != TableMode::Browse) {
    if (pendingNull_[column]) return std::nullopt;
    return std::string_view(pending_[column]);
  }
  if (cur_ < 0) return std::nullopt;
  return store_.Value(browse_[cur_], column);
}

bool ClientTable::SetColumnValue(int column, std::optional<std::string_view> value) {
  if (mode_ == TableMode::Browse)
    throw core::Error("La table n'est pas en mode édition ou insertion");
  bool cut = false;
  if (!value || value->empty()) {
    pending_[column].clear();
    pendingNull_[column] = 1;
  } else {
    std::string_view v = *value;
    const ColumnDef& def = columns_[column];
    // A text of no more bytes than the width has no more characters either.
    if (def.width > 0 && v.size() > static_cast<size_t>(def.width)) {
      const size_t n = Utf8PrefixBytes(v, static_cast<size_t>(def.width));
      cut = n < v.size();
      v = v.substr(0, n);
    }
    pending_[column].assign(v);
    pendingNull_[column] = 0;
  }
  pendingModified_ = true;
  Notify(TableEvent::FieldChanged);
  return cut;
}

void ClientTable::Reserve(size_t rows, size_t bytes, size_t values) {
  store_.Reserve(rows, bytes, values);
  states_.reserve(rows);
  log_.reserve(rows);
  browse_.reserve(rows);
}

void ClientTable::AppendVersions(VersionStore&& store) {
  CheckWritable();
  if (store.ColumnCount() != columns_.size() || store_.Count() != 0 || mode_ != TableMode::Browse)
    throw core::Error("Données incompatibles avec la table");
  const uint32_t n = static_cast<uint32_t>(store.Count());
  store_ = std::move(store);
  states_.assign(n, kRowAppended);
  log_.clear();
  log_.reserve(n);
  browse_.clear();
  browse_.reserve(n);
  for (uint32_t v = 1; v <= n; ++v) {
    log_.push_back({v, 0, kRowAppended});
    browse_.push_back(v);
  }
  cur_ = static_cast<ptrdiff_t>(n) - 1;
  RefreshFilter();
  Resync();
  Notify(TableEvent::DataChanged);
}

}  // namespace obslog
