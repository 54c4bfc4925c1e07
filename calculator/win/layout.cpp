#include "calculator/win/layout.h"

#include "core/error.h"
#include "winui/bars.h"
#include "winui/button.h"
#include "winui/check_box.h"
#include "winui/combo_box.h"
#include "winui/edit.h"
#include "winui/image.h"
#include "winui/label.h"
#include "winui/page_control.h"
#include "winui/panel.h"
#include "winui/speed_button.h"
#include "winui/spin_edit.h"
#include "winui/string_grid.h"

namespace calculator {

using namespace winui;

namespace {

TControl* Make(TKind kind, TCustomForm* form) {
  switch (kind) {
    case TKind::Panel:
      return new TPanel(form);
    case TKind::GroupBox:
      return new TGroupBox(form);
    case TKind::Label:
      return new TLabel(form);
    case TKind::Edit:
      return new TEdit(form);
    case TKind::SpinEdit:
      return new TSpinEdit(form);
    case TKind::ComboBox:
      return new TComboBox(form);
    case TKind::ComboList: {
      auto* c = new TComboBox(form);
      c->SetStyle(csDropDownList);
      return c;
    }
    case TKind::Button:
      return new TButton(form);
    case TKind::SpeedButton:
      return new TSpeedButton(form);
    case TKind::BitBtn:
      return new TBitBtn(form);
    case TKind::CheckBox:
      return new TCheckBox(form);
    case TKind::RadioButton:
      return new TRadioButton(form);
    case TKind::PageControl:
      return new TPageControl(form);
    case TKind::TabSheet:
      return new TTabSheet(form);
    case TKind::StringGrid:
      return new TStringGrid(form);
    case TKind::Image:
      return new TImage(form);
    case TKind::PaintBox:
      return new TPaintBox(form);
    case TKind::Memo:
      return new TMemo(form);
    case TKind::ScrollBar:
      return new TScrollBar(form);
  }
  return nullptr;
}

}  // namespace

void BuildControls(TCustomForm* form, std::initializer_list<TLayoutItem> items) {
  for (const TLayoutItem& item : items) {
    TWinControl* parent = form;
    if (item.Parent && *item.Parent) {
      parent = dynamic_cast<TWinControl*>(form->FindComponent(item.Parent));
      if (!parent)
        throw core::Error(std::string("No parent \"") + item.Parent + "\" for " + item.Name);
    }
    TControl* c = Make(item.Kind, form);
    c->SetName(item.Name);
    if (item.Kind == TKind::TabSheet) {
      auto* pages = dynamic_cast<TPageControl*>(parent);
      if (!pages)
        throw core::Error(std::string("Tab sheet ") + item.Name + " needs a page control");
      static_cast<TTabSheet*>(c)->SetPageControl(pages);
    } else {
      c->SetParent(parent);
      c->SetBounds(item.Left, item.Top, item.Width, item.Height);
    }
    if (item.Caption && *item.Caption) c->SetCaption(item.Caption);
  }
}

}  // namespace calculator
