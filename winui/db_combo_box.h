#pragma once
// A combo box bound to a field of a data source: it shows the current row's value; typing or
// choosing an item puts the row into edit mode, and the text goes back into the field on
// leaving the box and before a post.
#include "winui/combo_box.h"
#include "winui/data_source.h"

namespace winui {

class TDBComboBox : public TCustomComboBox {
  WINUI_CLASS(TDBComboBox)
 public:
  explicit TDBComboBox(TComponent* owner);
  TDataSource* GetDataSource() const { return link_.DataSource(); }
  void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
  std::string GetDataField() const { return link_.FieldName(); }
  void SetDataField(const std::string& name) { link_.SetFieldName(name); }
  TFieldDataLink* DataLink() { return &link_; }

 protected:
  void UpdateDeferred() override;
  void Click() override;
  void Change() override;
  void DoExit() override;

 private:
  void UserChanged();
  TFieldDataLink link_;
};

}  // namespace winui
