#pragma once
// A check box bound to a field of a data source: checked when the field holds ValueChecked
// (letter case ignored), unchecked otherwise; a click puts the row into edit mode and the box
// writes ValueChecked or ValueUnchecked back before a post.
#include "winui/check_box.h"
#include "winui/data_source.h"

namespace winui {

class TDBCheckBox : public TCustomCheckBox {
  WINUI_CLASS(TDBCheckBox)
 public:
  explicit TDBCheckBox(TComponent* owner);
  TDataSource* GetDataSource() const { return link_.DataSource(); }
  void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
  std::string GetDataField() const { return link_.FieldName(); }
  void SetDataField(const std::string& name) { link_.SetFieldName(name); }
  std::string GetValueChecked() const { return valueChecked_; }
  void SetValueChecked(const std::string& v);
  std::string GetValueUnchecked() const { return valueUnchecked_; }
  void SetValueUnchecked(const std::string& v);
  TFieldDataLink* DataLink() { return &link_; }

 protected:
  void UpdateDeferred() override;
  void Click() override;

 private:
  std::string ValueText() const;
  void ShowValue(const std::string& text);
  TFieldDataLink link_;
  std::string valueChecked_ = "True", valueUnchecked_ = "False";
};

}  // namespace winui
