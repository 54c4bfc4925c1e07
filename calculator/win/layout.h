#pragma once
// Controls of a form from a compact table: kind, name, parent, rectangle, caption. The form owns
// every control, so the language loader and the tests find them by name.
#include <initializer_list>
#include <string>

#include "winui/form.h"

namespace calculator {

enum class TKind {
  Panel,
  GroupBox,
  Label,
  Edit,
  SpinEdit,
  ComboBox,
  ComboList,
  Button,
  SpeedButton,
  BitBtn,
  CheckBox,
  RadioButton,
  PageControl,
  TabSheet,
  StringGrid,
  Image,
  PaintBox,
  Memo,
  ScrollBar
};

struct TLayoutItem {
  TKind Kind;
  const char* Name;
  const char* Parent;  // "" for the form; a tab sheet's parent is its page control
  int Left, Top, Width, Height;
  const char* Caption = "";
};

// Creates the controls in table order (a parent before its children).
void BuildControls(winui::TCustomForm* form, std::initializer_list<TLayoutItem> items);

// The form's control of that name and class; throws core::Error when there is none.
template <class T>
T* Control(winui::TCustomForm* form, const char* name) {
  return form->Find<T>(name);
}

}  // namespace calculator
