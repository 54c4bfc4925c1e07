#include "winui/db_check_box.h"

#include "core/text.h"

namespace winui {

const TClassInfo& TDBCheckBox::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TDBCheckBox", &TCustomCheckBox::StaticClass());
    c.Str<TDBCheckBox>("DataField", &TDBCheckBox::GetDataField, &TDBCheckBox::SetDataField);
    c.Obj<TDBCheckBox, TDataSource>("DataSource", &TDBCheckBox::GetDataSource);
    c.Str<TDBCheckBox>("ValueChecked", &TDBCheckBox::GetValueChecked,
                       &TDBCheckBox::SetValueChecked);
    c.Str<TDBCheckBox>("ValueUnchecked", &TDBCheckBox::GetValueUnchecked,
                       &TDBCheckBox::SetValueUnchecked);
    return c;
  }();
  return info;
}

TDBCheckBox::TDBCheckBox(TComponent* owner) : TCustomCheckBox(owner) {
  link_.SetControl(this);
  link_.OnDataChange = [this](const std::string& text) { ShowValue(text); };
  link_.OnUpdateData = [this] { return ValueText(); };
}

std::string TDBCheckBox::ValueText() const {
  return GetChecked() ? valueChecked_ : valueUnchecked_;
}

void TDBCheckBox::ShowValue(const std::string& text) {
  SetState(core::SameTextNoCase(text, valueChecked_) ? cbChecked : cbUnchecked);
}

void TDBCheckBox::SetValueChecked(const std::string& v) {
  valueChecked_ = v;
  link_.Reset();
}

void TDBCheckBox::SetValueUnchecked(const std::string& v) {
  valueUnchecked_ = v;
  link_.Reset();
}

void TDBCheckBox::Click() {
  link_.UserChanged([this] { return ValueText(); }, [this](const std::string& t) { ShowValue(t); });
  TCustomCheckBox::Click();
}

// Hidden while the row moved: the field is loaded now (shown, or its value read).
void TDBCheckBox::UpdateDeferred() { link_.LoadIfStale(); }

}  // namespace winui
