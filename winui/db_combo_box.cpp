#include "winui/db_combo_box.h"

namespace winui {

const TClassInfo& TDBComboBox::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TDBComboBox", &TCustomComboBox::StaticClass());
    c.Str<TDBComboBox>("DataField", &TDBComboBox::GetDataField, &TDBComboBox::SetDataField);
    c.Obj<TDBComboBox, TDataSource>("DataSource", &TDBComboBox::GetDataSource);
    return c;
  }();
  return info;
}

TDBComboBox::TDBComboBox(TComponent* owner) : TCustomComboBox(owner) {
  link_.SetControl(this);
  link_.OnDataChange = [this](const std::string& text) { SetText(text); };
  link_.OnUpdateData = [this] { return GetText(); };
}

void TDBComboBox::UserChanged() {
  if (handle_)
    link_.UserChanged([this] { return GetText(); }, [this](const std::string& t) { SetText(t); });
}

// A choice in the list (the box's text is already the item's).
void TDBComboBox::Click() {
  UserChanged();
  TCustomComboBox::Click();
}

// Typing into the edit part.
void TDBComboBox::Change() {
  UserChanged();
  TCustomComboBox::Change();
}

void TDBComboBox::DoExit() {
  link_.UpdateRecord();
  TCustomComboBox::DoExit();
}

// Hidden while the row moved: the field is loaded now (shown, or its value read).
void TDBComboBox::UpdateDeferred() { link_.LoadIfStale(); }

}  // namespace winui
