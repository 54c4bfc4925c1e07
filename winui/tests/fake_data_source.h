#pragma once
// An in-memory data source for the tests of the data-aware controls.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/error.h"
#include "winui/data_source.h"

namespace winui::testing {

using FakeRow = std::map<std::string, std::string>;

// An in-memory table with the rules of the report table: a required "nom", edits and inserts
// kept in a pending row until posted, begin/end flags set by the moves.
class TFakeSource : public TDataSource {
 public:
  explicit TFakeSource(TComponent* owner) : TDataSource(owner) {}
  std::vector<FakeRow> rows;
  bool readOnly = false;
  int posts = 0, deletes = 0;

  void Open(std::vector<FakeRow> r) {
    rows = std::move(r);
    state_ = dsBrowse;
    cur_ = rows.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows.empty();
    DataEvent(TDataEvent::DataChanged);
  }
  bool CanModify() const override { return !readOnly; }

 protected:
  TDataSetState GetState() const override { return state_; }
  bool GetBof() const override { return bof_; }
  bool GetEof() const override { return eof_; }
  int GetRecordCount() const override { return static_cast<int>(rows.size()); }
  int GetRecNo() const override { return cur_ + 1; }
  bool GetModified() const override { return modified_; }
  std::vector<std::string> GetFieldNames() const override {
    return {"nom", "lieu", "commentaires", "vu"};
  }
  std::string GetFieldText(const std::string& f) const override {
    const FakeRow* r = state_ == dsEdit || state_ == dsInsert ? &pending_
                       : cur_ >= 0                            ? &rows[static_cast<size_t>(cur_)]
                                                              : nullptr;
    if (!r) return "";
    auto it = r->find(f);
    return it == r->end() ? "" : it->second;
  }
  void DoSetFieldText(const std::string& f, const std::string& text) override {
    pending_[f] = text;
    modified_ = true;
  }
  std::string GetRowText(int index, const std::string& f) const override {
    const FakeRow& r = rows.at(static_cast<size_t>(index));
    auto it = r.find(f);
    return it == r.end() ? "" : it->second;
  }
  void DoFirst() override {
    cur_ = rows.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows.empty();
  }
  void DoLast() override {
    cur_ = static_cast<int>(rows.size()) - 1;
    eof_ = true;
    bof_ = rows.empty();
  }
  void DoNext() override {
    if (cur_ + 1 < static_cast<int>(rows.size())) {
      ++cur_;
      bof_ = eof_ = false;
    } else {
      eof_ = true;
    }
  }
  void DoPrior() override {
    if (cur_ > 0) {
      --cur_;
      bof_ = eof_ = false;
    } else {
      bof_ = true;
    }
  }
  void DoMoveTo(int recNo) override {
    cur_ = recNo - 1;
    bof_ = eof_ = false;
  }
  void DoInsert() override {
    pending_.clear();
    modified_ = false;
    state_ = dsInsert;
  }
  void DoEdit() override {
    pending_ = rows.at(static_cast<size_t>(cur_));
    modified_ = false;
    state_ = dsEdit;
  }
  void DoPost() override {
    if (pending_["nom"].empty()) throw core::Error("Le champ 'nom' doit avoir une valeur");
    if (state_ == dsInsert) {
      int at = std::max(cur_, 0);
      rows.insert(rows.begin() + at, pending_);
      cur_ = at;
    } else {
      rows[static_cast<size_t>(cur_)] = pending_;
    }
    ++posts;
    state_ = dsBrowse;
  }
  void DoCancel() override { state_ = dsBrowse; }
  void DoDelete() override {
    rows.erase(rows.begin() + cur_);
    ++deletes;
    cur_ = std::min(cur_, static_cast<int>(rows.size()) - 1);
    eof_ = rows.empty();
  }

 private:
  TDataSetState state_ = dsInactive;
  int cur_ = -1;
  bool bof_ = true, eof_ = true, modified_ = false;
  FakeRow pending_;
};

}  // namespace winui::testing
