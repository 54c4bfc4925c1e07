#pragma once
// A memo bound to a field of a data source (long texts such as comments); it edits and writes
// back as the data-aware edit field does.
#include "winui/data_source.h"
#include "winui/edit.h"

namespace winui {

class TDBMemo : public TCustomMemo {
  WINUI_CLASS(TDBMemo)
 public:
  explicit TDBMemo(TComponent* owner);
  TDataSource* GetDataSource() const { return link_.DataSource(); }
  void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
  std::string GetDataField() const { return link_.FieldName(); }
  void SetDataField(const std::string& name) { link_.SetFieldName(name); }
  TFieldDataLink* DataLink() { return &link_; }

 protected:
  void UpdateDeferred() override;
  void Change() override;
  void DoExit() override;

 private:
  TFieldDataLink link_;
};

}  // namespace winui
