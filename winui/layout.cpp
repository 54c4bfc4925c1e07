#include "winui/layout.h"

#include "winui/bars.h"
#include "winui/check_box.h"
#include "winui/combo_box.h"
#include "winui/edit.h"
#include "winui/image.h"
#include "winui/label.h"
#include "winui/list_box.h"
#include "winui/page_control.h"
#include "winui/panel.h"
#include "winui/speed_button.h"
#include "winui/spin_edit.h"
#include "winui/status_bar.h"
#include "winui/string_grid.h"

namespace winui {

TControl* CreateControl(TControlKind kind, TComponent* owner) {
  switch (kind) {
    case TControlKind::Label: return new TLabel(owner);
    case TControlKind::Button: return new TButton(owner);
    case TControlKind::BitBtn: return new TBitBtn(owner);
    case TControlKind::SpeedButton: return new TSpeedButton(owner);
    case TControlKind::Edit: return new TEdit(owner);
    case TControlKind::SpinEdit: return new TSpinEdit(owner);
    case TControlKind::Memo: return new TMemo(owner);
    case TControlKind::CheckBox: return new TCheckBox(owner);
    case TControlKind::RadioButton: return new TRadioButton(owner);
    case TControlKind::RadioGroup: return new TRadioGroup(owner);
    case TControlKind::GroupBox: return new TGroupBox(owner);
    case TControlKind::ComboBox: return new TComboBox(owner);
    case TControlKind::ListBox: return new TListBox(owner);
    case TControlKind::Panel: return new TPanel(owner);
    case TControlKind::Image: return new TImage(owner);
    case TControlKind::PaintBox: return new TPaintBox(owner);
    case TControlKind::PageControl: return new TPageControl(owner);
    case TControlKind::TabSheet: return new TTabSheet(owner);
    case TControlKind::StatusBar: return new TStatusBar(owner);
    case TControlKind::ProgressBar: return new TProgressBar(owner);
    case TControlKind::TrackBar: return new TTrackBar(owner);
    case TControlKind::ScrollBar: return new TScrollBar(owner);
    case TControlKind::StringGrid: return new TStringGrid(owner);
  }
  throw core::Error("Unknown control kind");
}

void LayoutControls(TCustomForm* form, std::initializer_list<TControlSpec> specs) {
  for (const TControlSpec& s : specs) {
    TWinControl* parent = form;
    if (s.Parent && *s.Parent) {
      parent = dynamic_cast<TWinControl*>(form->FindComponent(s.Parent));
      if (!parent) throw core::Error(std::string("Layout of \"") + s.Name + "\": no container \"" + s.Parent + "\"");
    }
    TControl* c = CreateControl(s.Kind, form);
    c->SetName(s.Name);
    if (s.Caption) c->SetText(s.Caption);
    if (s.Kind == TControlKind::TabSheet) {
      auto* pc = dynamic_cast<TPageControl*>(parent);
      if (!pc) throw core::Error(std::string("Tab sheet \"") + s.Name + "\" needs a page control");
      static_cast<TTabSheet*>(c)->SetPageControl(pc);
      continue;
    }
    c->SetBounds(s.Left, s.Top, s.Width, s.Height);
    c->SetParent(parent);
  }
}

}  // namespace winui
