#pragma once
// Forms laid out in code from compact tables: one row per control (name, kind, parent,
// rectangle, caption), so that coordinates stay in one place per form.
#include <initializer_list>
#include <string>

#include "winui/form.h"

namespace winui {

enum class TControlKind {
  Label, Button, BitBtn, SpeedButton, Edit, SpinEdit, Memo, CheckBox, RadioButton, RadioGroup, GroupBox,
  ComboBox, ListBox, Panel, Image, PaintBox, PageControl, TabSheet, StatusBar, ProgressBar, TrackBar,
  ScrollBar, StringGrid
};

struct TControlSpec {
  const char* Name;
  TControlKind Kind;
  const char* Parent;  // a control of the form by name; "" or null: the form
  int Left, Top, Width, Height;
  const char* Caption;  // caption or text; a tab sheet's tab text
};

// A new control of that kind, owned by `owner`, without parent.
TControl* CreateControl(TControlKind kind, TComponent* owner);

// Creates the controls in table order (a parent row before its children); a tab sheet's parent
// is its page control. Throws core::Error naming the row when a parent is missing.
void LayoutControls(TCustomForm* form, std::initializer_list<TControlSpec> specs);

}  // namespace winui
