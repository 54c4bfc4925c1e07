#include "skin/core/control_classes.h"

#include <algorithm>

#include "core/text.h"
#include "skin/core/win_constants.h"

namespace skin {

using namespace win32;

namespace {

bool OneOf(const std::string& s, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (s == n) return true;
  return false;
}

bool HasScrollBars(const ControlFacts& c) {
  return (c.Style & (kWsHScroll | kWsVScroll)) || c.IsA("TListBox") || c.IsA("TMemo") ||
         c.IsA("TCustomListBox");
}

ControlSkinChoice Choice(SkinKind kind, bool recolor = false,
                         ChildRule children = ChildRule::None) {
  ControlSkinChoice c;
  c.Kind = kind;
  c.Recolor = recolor;
  c.Children = children;
  return c;
}

ControlSkinChoice ObjImage(int imageKind) {
  ControlSkinChoice c = Choice(SkinKind::ObjImage, true);
  c.ImageKind = imageKind;
  return c;
}

}  // namespace

bool ControlFacts::IsA(std::string_view className) const {
  const std::string wanted = core::LowerAscii(className);
  return std::any_of(Ancestors.begin(), Ancestors.end(),
                     [&](const std::string& a) { return core::LowerAscii(a) == wanted; });
}

bool IsDisabledGroup(std::string_view className, int tag, int disableTag) {
  if (tag != disableTag) return false;
  const std::string c = core::LowerAscii(className);
  return c.find("radiogroup") != std::string::npos || c.find("checkgroup") != std::string::npos;
}

std::string Skin3rdValue(const std::vector<std::string>& lines, std::string_view className) {
  const std::string key = core::LowerAscii(className) + "=";
  for (const std::string& line : lines) {
    const std::string lower = core::LowerAscii(line);
    if (lower.rfind(key, 0) != 0) continue;
    return lower.substr(lower.find('=') + 1, 50);
  }
  return {};
}

ControlSkinChoice Skin3rdChoice(std::string_view value, const ControlFacts& control,
                                const ClassifyOptions& o, bool& decided) {
  decided = !value.empty();
  const TSkinControlTypes sc = o.SkinControls;
  ControlSkinChoice c;
  if (value == "combobox") {
    if (sc.Has(xcCombo)) c = Choice(SkinKind::ComBox);
  } else if (value == "edit") {
    if (sc.Has(xcEdit) && control.BorderedClient) c = Choice(SkinKind::Edit);
  } else if (value == "radiobutton") {
    if (sc.Has(xcRadioButton)) c = Choice(SkinKind::RadioButton);
  } else if (value == "panel") {
    if (sc.Has(xcPanel)) {
      c = Choice(SkinKind::Box, true);
      c.SetTransparent = true;
    }
  } else if (value == "trackbar") {
    if (sc.Has(xcButton)) {
      c = Choice(SkinKind::TrackBar);
      c.SetTransparent = true;
    }
  } else if (value == "button") {
    if (sc.Has(xcButton)) c = Choice(SkinKind::Button);
  } else if (value == "bitbtn") {
    if (sc.Has(xcButton)) c = Choice(SkinKind::BitButton);
  } else if (value == "speedbutton") {
    if (sc.Has(xcSpeedButton)) c = Choice(SkinKind::SpeedButton);
  } else if (value == "tab") {
    if (sc.Has(xcTab) && o.HasTabs) c = Choice(SkinKind::Tab);
  } else if (value == "progress") {
    if (sc.Has(xcProgress)) c = Choice(SkinKind::Progress);
  } else if (value == "scrollbar") {
    if (sc.Has(xcScrollbar)) c = Choice(SkinKind::Scrollbar, false, ChildRule::OwnedControls);
  } else if (value == "embedscrollbar") {
    if (sc.Has(xcScrollbar)) c = Choice(SkinKind::None, false, ChildRule::EmbedScrollbars);
  } else if (value == "container") {
    c = Choice(SkinKind::None, false, ChildRule::EachChild);
  } else if (value == "groupbox") {
    if (sc.Has(xcGroupBox)) c = Choice(SkinKind::GroupBox, true);
  } else if (value == "radiogroup") {
    if (sc.Has(xcGroupBox)) {
      c = Choice(SkinKind::GroupBox, true,
                 sc.Has(xcRadioButton) ? ChildRule::RadioGroupItems : ChildRule::None);
      c.ChildrenFirst = c.Children != ChildRule::None;
    }
  } else if (value == "checkgroup") {
    if (sc.Has(xcPanel)) {
      c = Choice(sc.Has(xcGroupBox) ? SkinKind::GroupBox : SkinKind::None, sc.Has(xcGroupBox),
                 sc.Has(xcRadioButton) ? ChildRule::CheckGroupItems : ChildRule::None);
      c.ChildrenFirst = c.Children != ChildRule::None;
    }
  } else if (value == "checkbox") {
    if (sc.Has(xcCheckBox)) c = Choice(SkinKind::CheckBox);
  }
  // "nil" and words the map does not know leave the control plain; the map has decided.
  return c;
}

ControlSkinChoice GroupItemSkin(ChildRule groupRule, std::string_view childClassName,
                                TSkinControlTypes skinControls) {
  if (!skinControls.Has(xcRadioButton)) return {};
  const bool glyphImage = core::UpperAscii(childClassName).find("TRZ") != std::string::npos;
  if (groupRule == ChildRule::RadioGroupItems)
    return glyphImage ? ObjImage(2) : Choice(SkinKind::RadioButton);
  if (groupRule == ChildRule::CheckGroupItems)
    return glyphImage ? ObjImage(1) : Choice(SkinKind::CheckBox);
  return {};
}

ControlSkinChoice EmbeddedScrollbarSkin(const ControlFacts& child) {
  if (child.IsA("TScrollBar")) return Choice(SkinKind::ScControl);
  if (HasScrollBars(child)) return Choice(SkinKind::Scrollbar);
  return {};
}

ControlSkinChoice ClassifyControl(const ControlFacts& c, const ClassifyOptions& o) {
  if (c.Tag == o.DisableTag || c.ParentIsDisabledGroup) return {};
  if (!c.HasParent || c.AlreadySkinned || c.HandleFails) return {};
  if (o.OnSkinControl && o.OnSkinControl(c)) {
    ControlSkinChoice s = Choice(SkinKind::Supplied);
    if (c.IsA("TCustomPanel")) s.Children = ChildRule::OwnedControls;
    return s;
  }
  if (o.Skin3rd) {
    bool decided = false;
    const ControlSkinChoice s = Skin3rdChoice(Skin3rdValue(*o.Skin3rd, c.ClassName), c, o, decided);
    if (decided) return s;
  }
  const std::string u = core::UpperAscii(c.ClassName);
  if (OneOf(u, {"TDBCOMBOBOXEH", "TFRDESIGNERPAGE", "TFRPBOX"})) return {};

  const TSkinControlTypes sc = o.SkinControls;
  const bool tabs = sc.Has(xcTab) && o.HasTabs;
  if (c.IsA("TCustomTabControl") && tabs) return Choice(SkinKind::Tab);
  if (u == "TTABSET" && tabs) return Choice(SkinKind::Tab31);
  if (c.IsA("TTabSheet") && tabs) return Choice(SkinKind::TabSheet);
  if (u == "TTABBEDNOTEBOOK" && tabs) return Choice(SkinKind::Tab);
  if (u == "TMVCPANEL") return Choice(SkinKind::None, false, ChildRule::OwnedControls);
  if (c.IsA("TCustomCheckBox") && sc.Has(xcCheckBox)) return Choice(SkinKind::CheckBox);
  if (OneOf(u, {"TUPDOWN", "TSPINBUTTON"}) && sc.Has(xcSpin)) return Choice(SkinKind::UpDown);
  if (u == "TDBNAVIGATOR" && sc.Has(xcPanel))
    return Choice(SkinKind::Box, true, ChildRule::EachChild);
  if (OneOf(u, {"TRZDBCHECKBOX", "TRZCHECKBOX"}) && sc.Has(xcCheckBox)) return ObjImage(1);
  if (OneOf(u, {"TRZRADIOBUTTON", "TRZDBRADIOBUTTON"}) && sc.Has(xcRadioButton)) return ObjImage(2);
  if (OneOf(u, {"TCXDBCHECKBOX", "TCXCHECKBOX"}) && sc.Has(xcCheckBox)) return ObjImage(3);
  if (c.IsA("TCustomGroupBox") && sc.Has(xcPanel))
    return Choice(SkinKind::GroupBox, true, ChildRule::OwnedControls);
  if (c.IsA("TRadioButton") && sc.Has(xcRadioButton)) return Choice(SkinKind::RadioButton);
  if (c.IsA("TCustomStatusBar") && sc.Has(xcStatusBar)) return Choice(SkinKind::StatusBar);
  if (c.IsA("TProgressBar") && sc.Has(xcProgress)) return Choice(SkinKind::Progress);
  if (c.IsA("TScrollBar") && sc.Has(xcScrollbar)) return Choice(SkinKind::ScControl);
  if (u == "TTNTCOMBOBOX" && sc.Has(xcCombo)) return Choice(SkinKind::ComBox);
  if (c.IsA("TCustomComboBox") && sc.Has(xcCombo)) return Choice(SkinKind::ComBox);
  if (OneOf(u, {"TRICHEDIT", "TWWDBRICHEDIT", "TDXDBMEMO"}) && sc.Has(xcScrollbar))
    return Choice(SkinKind::Scrollbar);
  // A bitmap button is never skinned as the plain button it derives from.
  if (c.IsA("TBitBtn")) return sc.Has(xcBitBtn) ? Choice(SkinKind::BitButton) : ControlSkinChoice{};
  if (c.IsA("TSpeedButton") && sc.Has(xcSpeedButton)) return Choice(SkinKind::SpeedButton);
  if (c.IsA("TCustomPanel") && sc.Has(xcPanel))
    return Choice(SkinKind::Box, true, ChildRule::OwnedControls);
  if (OneOf(u, {"TDXTREELIST", "TDXDBTREELIST", "TDXDBGRID"}) && sc.Has(xcScrollbar))
    return Choice(SkinKind::Scrollbar);
  if (c.IsA("TCustomMemo") && sc.Has(xcScrollbar)) return Choice(SkinKind::Scrollbar);
  if (c.IsA("TCustomGrid") && sc.Has(xcScrollbar)) {
    ControlSkinChoice s = Choice(SkinKind::Scrollbar);
    s.FixedColorToFace = true;
    return s;
  }
  if (HasScrollBars(c) && sc.Has(xcScrollbar)) return Choice(SkinKind::Scrollbar);
  if (c.IsA("TButton") && sc.Has(xcButton)) return Choice(SkinKind::Button);
  if (c.IsA("TCustomEdit") && sc.Has(xcEdit)) return Choice(SkinKind::Edit);
  const bool dcEdit = OneOf(u, {"TDCEDIT", "TDCDBEDIT"});
  if (c.IsA("TCustomForm") && !dcEdit) return Choice(SkinKind::Box, true, ChildRule::OwnedControls);
  if (dcEdit) {
    if (c.NumButtons == 1 && sc.Has(xcCombo)) return Choice(SkinKind::ComBox);
    if (c.NumButtons == 0 && sc.Has(xcEdit)) {
      ControlSkinChoice s = Choice(SkinKind::Edit);
      s.AttachAsWindow = true;
      return s;
    }
  }
  return {};
}

PlainWindowChoice ClassifyPlainWindow(std::string_view className, uint32_t style) {
  const std::string c = core::LowerAscii(className);
  PlainWindowChoice p;
  if (c == "button") {
    switch (style & kBsTypeMask) {
      case kBsOwnerDraw:
      case kBsGroupBox:
        return p;
      default:
        break;
    }
    if (style & kBsBitmap) return p;
    switch (style & kBsTypeMask) {
      case kBsCheckBox:
      case kBsAutoCheckBox:
      case kBs3State:
      case kBsAuto3State:
        p.Kind = SkinKind::CheckBox;
        break;
      case kBsRadioButton:
      case kBsAutoRadioButton:
        p.Kind = SkinKind::RadioButton;
        break;
      default:
        p.Kind = SkinKind::Button;
        break;
    }
  } else if (c == "combobox") {
    if ((style & kCbsTypeMask) != kCbsSimple) p.Kind = SkinKind::ComBox;
  } else if (c == "comboboxex32") {
    p.Kind = SkinKind::ComBox;
    p.OnFirstChild = true;
  } else if (c == "scrollbar") {
    // Only a size box or size grip is a sizer; an ordinary scroll bar keeps its look.
    if (style & (kSbsSizeBox | kSbsSizeGrip)) p.Kind = SkinKind::Sizer;
  } else if (c == "#32770") {
    if (!(style & kWsTabStop)) {
      p.Kind = SkinKind::BoxH;
      p.ChildrenFirst = true;
    }
  } else if (c == "tpanel") {
    p.ChildrenFirst = true;
    p.FaceColourBehind = true;
  } else if (c == "tcheckbox") {
    p.Kind = SkinKind::CheckBox;
  } else if (c == "tcombobox") {
    p.Kind = SkinKind::ComBox;
  } else if (c == "tbutton") {
    p.Kind = SkinKind::Button;
  } else if (c == "tprogressbar") {
    p.Kind = SkinKind::Progress;
  } else if (c == "tsilentpaintpanel") {
    p.FaceColourBehind = true;
  } else if (c == "systabcontrol32") {
    if (!(style & kTcsOwnerDrawFixed)) p.Kind = SkinKind::Tab;
  } else if (c == "edit") {
    p.Kind = SkinKind::Edit;
  }
  return p;
}

}  // namespace skin
