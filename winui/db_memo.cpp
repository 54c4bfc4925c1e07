#include "winui/db_memo.h"

#include "winui/db_text.h"

namespace winui {

const TClassInfo& TDBMemo::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TDBMemo", &TCustomMemo::StaticClass());
    c.Str<TDBMemo>("DataField", &TDBMemo::GetDataField, &TDBMemo::SetDataField);
    c.Obj<TDBMemo, TDataSource>("DataSource", &TDBMemo::GetDataSource);
    return c;
  }();
  return info;
}

TDBMemo::TDBMemo(TComponent* owner) : TCustomMemo(owner) { BindTextToField(link_, *this); }

void TDBMemo::Change() {
  TextChangedByUser(link_, *this);
  TCustomMemo::Change();
}

void TDBMemo::DoExit() {
  link_.UpdateRecord();
  TCustomMemo::DoExit();
}

// Hidden while the row moved: the field is loaded now (shown, or its value read).
void TDBMemo::UpdateDeferred() { link_.LoadIfStale(); }

}  // namespace winui
