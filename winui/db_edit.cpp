#include "winui/db_edit.h"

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

TDBEdit::TDBEdit(TComponent* owner) : TCustomEdit(owner) {
  link_.OnDataChange = [this](const std::string& text) {
    SetText(text);
    SetModified(false);
  };
  link_.OnUpdateData = [this] { return GetText(); };
}

void TDBEdit::Change() {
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

}  // namespace winui
