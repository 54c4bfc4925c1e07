#include "winui/db_memo.h"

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

TDBMemo::TDBMemo(TComponent* owner) : TCustomMemo(owner) {
  link_.OnDataChange = [this](const std::string& text) {
    SetText(text);
    SetModified(false);
  };
  link_.OnUpdateData = [this] { return GetText(); };
}

void TDBMemo::Change() {
  if (handle_) {
    // The caret as the user left it: entering a mode may reload the field before the user's
    // text is put back.
    int start = GetSelStart(), length = GetSelLength();
    link_.UserChanged([this] { return GetText(); },
                      [this, start, length](const std::string& t) {
                        SetText(t);
                        SetSelStart(start);
                        SetSelLength(length);
                      });
  }
  TCustomMemo::Change();
}

void TDBMemo::DoExit() {
  link_.UpdateRecord();
  TCustomMemo::DoExit();
}

}  // namespace winui
