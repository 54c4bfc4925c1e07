#include "calculator/win/language_loader.h"

#include "calculator/win/forms.h"
#include "calculator/win/main_form.h"
#include "calculator/win/settings_form.h"
#include "winui/application.h"
#include "winui/edit.h"
#include "winui/menu.h"

namespace calculator {

using namespace winui;

namespace {

TCustomForm* FormOfClass(std::string_view className) {
  for (TCustomForm* form : Application->Forms())
    if (form->ClassName() == className) return form;
  return nullptr;
}

}  // namespace

void TWindowTextSink::SetText(std::string_view formClass, std::string_view control,
                              TTextProperty property, const std::string& text) {
  TCustomForm* form = FormOfClass(formClass);
  if (!form) return;
  if (property == TTextProperty::Title) {
    form->SetCaption(text);
    return;
  }
  TComponent* component = form->FindComponent(control);
  if (auto* item = dynamic_cast<TMenuItem*>(component)) {
    item->SetCaption(text);
    return;
  }
  auto* c = dynamic_cast<TControl*>(component);
  if (!c) return;
  switch (property) {
    case TTextProperty::Caption:
    case TTextProperty::ChartTitle:
      c->SetCaption(text);
      break;
    case TTextProperty::Hint:
      c->SetHint(text);
      break;
    case TTextProperty::MemoLine0:
    case TTextProperty::MemoLine1:
      if (auto* memo = dynamic_cast<TCustomMemo*>(c)) {
        const int line = property == TTextProperty::MemoLine0 ? 0 : 1;
        TStrings* lines = memo->Lines();
        while (lines->Count() <= line) lines->Add("");
        lines->Put(line, text);
      }
      break;
    case TTextProperty::Title:
      break;
  }
}

void LoadLanguage(std::string_view name) {
  try {
    TWindowTextSink sink;
    LoadLanguageTexts(name, Form1->Inputs.LanguageTexts, sink);
    Form1->FitTexts();
    if (Form2) Form2->FitTexts();
    Form1->SpeedButton5Click();
  } catch (const std::exception&) {
    // As the profile routines never fail, nothing should get here; a load that did stops.
  }
}

}  // namespace calculator
