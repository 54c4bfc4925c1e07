#pragma once
// An edit field bound to a field of a data source: it shows the current row's value, typing
// puts the row into edit mode, and the text goes back into the field on leaving the field and
// before a post.
#include "winui/data_source.h"
#include "winui/edit.h"

namespace winui {

class TDBEdit : public TCustomEdit {
  WINUI_CLASS(TDBEdit)
 public:
  explicit TDBEdit(TComponent* owner);
  TDataSource* GetDataSource() const { return link_.DataSource(); }
  void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
  std::string GetDataField() const { return link_.FieldName(); }
  void SetDataField(const std::string& name) { link_.SetFieldName(name); }
  TFieldDataLink* DataLink() { return &link_; }

 protected:
  void UpdateDeferred() override;
  void Change() override;
  void DoExit() override;
  bool DoKeyDown(WORD& key, TShiftState shift) override;

 private:
  TFieldDataLink link_;
};

}  // namespace winui
