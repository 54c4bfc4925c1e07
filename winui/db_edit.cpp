#include "winui/db_edit.h"

#include "winui/db_text.h"

namespace winui {

const TClassInfo& TDBEdit::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TDBEdit", &TCustomEdit::StaticClass());
    c.Str<TDBEdit>("DataField", &TDBEdit::GetDataField, &TDBEdit::SetDataField);
    c.Obj<TDBEdit, TDataSource>("DataSource", &TDBEdit::GetDataSource);
    return c;
  }();
  return info;
}

TDBEdit::TDBEdit(TComponent* owner) : TCustomEdit(owner) { BindTextToField(link_, *this); }

void TDBEdit::Change() {
  TextChangedByUser(link_, *this);
  TCustomEdit::Change();
}

void TDBEdit::DoExit() {
  link_.UpdateRecord();
  TCustomEdit::DoExit();
}

bool TDBEdit::DoKeyDown(WORD& key, TShiftState shift) {
  if (TCustomEdit::DoKeyDown(key, shift)) return true;
  // Escape takes back what was typed into this field.
  if (key == VK_ESCAPE && link_.IsModified()) {
    link_.Reset();
    SelectAll();
    return true;
  }
  return false;
}

// Hidden while the row moved: the field is loaded now (shown, or its value read).
void TDBEdit::UpdateDeferred() { link_.LoadIfStale(); }

}  // namespace winui
