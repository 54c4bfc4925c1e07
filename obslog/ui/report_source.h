#pragma once
// The report table seen by the data-aware controls: fields by column name, the table's modes as
// the source's states, its moves, changes, filter and record count. Changes made on the table
// directly (by another window through the field objects) reach the controls too.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "obslog/core/client_table.h"
#include "winui/data_source.h"

namespace obslog {

class TReportSource : public winui::TDataSource {
  WINUI_SIMPLE_CLASS(TReportSource, winui::TDataSource)
 public:
  TReportSource(winui::TComponent* owner, ClientTable& table);
  ~TReportSource() override;

  ClientTable& Table() const { return table_; }

  // A text longer than its column is refused whole, never cut: with these words (the program's
  // language), or French ones when unset.
  std::function<std::string(const OverlongValue& value)> OverlongMessage;
  bool CanModify() const override { return !table_.ReadOnly(); }

 protected:
  winui::TDataSetState GetState() const override;
  bool GetBof() const override { return table_.Bof(); }
  bool GetEof() const override { return table_.Eof(); }
  int GetRecordCount() const override { return table_.RecordCount(); }
  int GetRecNo() const override { return table_.RecNo(); }
  int GetInsertRecNo() const override;
  bool GetModified() const override { return table_.Modified(); }
  std::vector<std::string> GetFieldNames() const override;
  std::string GetFieldText(const std::string& field) const override;
  void DoSetFieldText(const std::string& field, const std::string& text) override;
  std::string GetRowText(int index, const std::string& field) const override;
  void DoFirst() override;
  void DoPrior() override;
  void DoNext() override;
  void DoLast() override;
  void DoMoveTo(int recNo) override;
  void DoInsert() override;
  void DoEdit() override;
  void DoPost() override;
  void DoCancel() override;
  void DoDelete() override;
  void DoRefresh() override;

 private:
  int Column(const std::string& field) const;  // throws core::Error when unknown
  const std::vector<uint32_t>& Shown() const;
  void TableEvent(obslog::TableEvent event);

  ClientTable& table_;
  // Row versions in the order shown; rebuilt after any change of the table.
  mutable std::vector<uint32_t> shown_;
  mutable bool shownValid_ = false;
  int own_ = 0;  // inside one of this source's own operations
};

}  // namespace obslog
