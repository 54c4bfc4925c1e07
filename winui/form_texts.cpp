#include "winui/form_texts.h"

#include "winui/application.h"
#include "winui/db_grid.h"
#include "winui/edit.h"
#include "winui/form.h"
#include "winui/menu.h"

namespace winui {

namespace {

using core::TTextProperty;

TCustomForm* FormOfClass(std::string_view className) {
  for (TCustomForm* form : Application->Forms())
    if (form->ClassName() == className) return form;
  return nullptr;
}

// What a text would be set on; null members where it would land nowhere.
struct TLanding {
  TCustomForm* Form = nullptr;
  TMenuItem* Item = nullptr;
  TControl* Control = nullptr;
};

TLanding Find(const core::TTextTarget& target) {
  TLanding landing;
  landing.Form = FormOfClass(target.Form);
  if (!landing.Form || target.Property == TTextProperty::Title) return landing;
  TComponent* component = landing.Form->FindComponent(std::string(target.Control));
  landing.Item = dynamic_cast<TMenuItem*>(component);
  if (!landing.Item) landing.Control = dynamic_cast<TControl*>(component);
  return landing;
}

}  // namespace

void TFormTextSink::SetText(const core::TTextTarget& target, const std::string& text) {
  const TLanding landing = Find(target);
  if (!landing.Form) return;
  if (target.Property == TTextProperty::Title) {
    landing.Form->SetCaption(text);
    return;
  }
  if (landing.Item) {
    landing.Item->SetCaption(text);
    return;
  }
  TControl* c = landing.Control;
  if (!c) return;
  switch (target.Property) {
    case TTextProperty::Caption:
    case TTextProperty::ChartTitle:
      c->SetCaption(text);
      break;
    case TTextProperty::Hint:
      c->SetHint(text);
      break;
    case TTextProperty::ColumnTitle:
      if (auto* grid = dynamic_cast<TDBGrid*>(c);
          grid && target.Index >= 0 && target.Index < grid->ColumnCount())
        grid->Columns(target.Index)->SetTitle(text);
      break;
    case TTextProperty::MemoLine:
      if (auto* memo = dynamic_cast<TCustomMemo*>(c); memo && target.Index >= 0) {
        TStrings* lines = memo->Lines();
        while (lines->Count() <= target.Index) lines->Add("");
        lines->Put(target.Index, text);
      }
      break;
    case TTextProperty::Title:
      break;
  }
}

bool TFormTextSink::HasTarget(const core::TTextTarget& target) {
  const TLanding landing = Find(target);
  if (!landing.Form) return false;
  switch (target.Property) {
    case TTextProperty::Title:
      return true;
    case TTextProperty::Caption:
      return landing.Item || landing.Control;
    case TTextProperty::Hint:
    case TTextProperty::ChartTitle:
      return landing.Control != nullptr;
    case TTextProperty::ColumnTitle: {
      auto* grid = dynamic_cast<TDBGrid*>(landing.Control);
      return grid && target.Index >= 0 && target.Index < grid->ColumnCount();
    }
    case TTextProperty::MemoLine:
      return dynamic_cast<TCustomMemo*>(landing.Control) && target.Index >= 0;
  }
  return false;
}

}  // namespace winui
