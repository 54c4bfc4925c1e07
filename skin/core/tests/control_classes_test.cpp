#include "skin/core/control_classes.h"

#include <gtest/gtest.h>

#include "skin/core/win_constants.h"

namespace skin {
namespace {

using namespace win32;

ControlFacts Control(const char* cls, std::vector<std::string> ancestors) {
  ControlFacts c;
  c.ClassName = cls;
  c.Ancestors = std::move(ancestors);
  c.Ancestors.insert(c.Ancestors.begin(), cls);
  c.Ancestors.push_back("TWinControl");
  c.Ancestors.push_back("TControl");
  return c;
}

std::string KindName(SkinKind k) {
  static const char* const kKinds[] = {
      "None",     "Tab",       "Tab31",    "TabSheet",  "CheckBox",  "RadioButton",
      "UpDown",   "Box",       "BoxH",     "ObjImage",  "GroupBox",  "StatusBar",
      "Progress", "ScControl", "ComBox",   "Scrollbar", "BitButton", "SpeedButton",
      "Button",   "Edit",      "TrackBar", "Sizer",     "Supplied"};
  return kKinds[int(k)];
}

// What classification gives, in one line: the kind, then R (recolour), the children rule and
// the other flags.
std::string Describe(const ControlSkinChoice& c) {
  static const char* const kChildren[] = {"",       " owned",       " each child",
                                          " embed", " radio items", " check items"};
  std::string s = KindName(c.Kind);
  if (c.ImageKind) s += std::to_string(c.ImageKind);
  if (c.Recolor) s += " R";
  s += kChildren[int(c.Children)];
  if (c.ChildrenFirst) s += " first";
  if (c.SetTransparent) s += " transparent";
  if (c.FixedColorToFace) s += " fixed colour";
  if (c.AttachAsWindow) s += " as window";
  return s;
}

TEST(ControlClassesTest, ControlsOfTheTwoProgramsGetTheirSkins) {
  ClassifyOptions o;
  o.HasTabs = true;
  o.Skin3rd = &DefaultSkin3rd();
  ControlFacts memo = Control("TMemo", {"TCustomMemo", "TCustomEdit"});
  ControlFacts listBox = Control("TListBox", {"TCustomListBox"});
  ControlFacts scrolled = Control("TOwnView", {});
  scrolled.Style = kWsVScroll;
  ControlFacts dcEdit1 = Control("TDCEdit", {});
  dcEdit1.NumButtons = 1;
  ControlFacts dcEdit0 = Control("TDCEdit", {});
  dcEdit0.NumButtons = 0;
  struct Case {
    ControlFacts control;
    const char* expected;
  } cases[] = {
      {Control("TPageControl", {"TCustomTabControl"}), "Tab"},
      {Control("TTabSheet", {}), "TabSheet"},
      {Control("TCheckBox", {"TCustomCheckBox"}), "CheckBox"},
      {Control("TDBCheckBox", {"TCustomCheckBox"}), "CheckBox"},
      {Control("TSpinButton", {}), "UpDown"},
      {Control("TSpinEdit", {"TCustomEdit"}), "Edit"},
      {Control("TDBNavigator", {"TCustomPanel"}), "Box R each child"},
      {Control("TRadioGroup", {"TCustomRadioGroup", "TCustomGroupBox"}), "GroupBox R owned"},
      {Control("TGroupBox", {"TCustomGroupBox"}), "GroupBox R owned"},
      {Control("TRadioButton", {}), "RadioButton"},
      {Control("TStatusBar", {"TCustomStatusBar"}), "StatusBar"},
      {Control("TProgressBar", {}), "Progress"},
      {Control("TScrollBar", {}), "ScControl"},
      {Control("TDBComboBox", {"TCustomComboBox"}), "ComBox"},
      {Control("TRichEdit", {"TCustomMemo"}), "Scrollbar"},
      {Control("TBitBtn", {"TButton"}), "BitButton"},
      {Control("TSpeedButton", {"TGraphicControl"}), "SpeedButton"},
      {Control("TPanel", {"TCustomPanel"}), "Box R owned"},
      {memo, "Scrollbar"},
      {Control("TStringGrid", {"TDrawGrid", "TCustomGrid"}), "Scrollbar fixed colour"},
      {Control("TDBGrid", {"TCustomDBGrid", "TCustomGrid"}), "Scrollbar fixed colour"},
      {listBox, "Scrollbar"},
      {scrolled, "Scrollbar"},
      {Control("TButton", {}), "Button"},
      {Control("TEdit", {"TCustomEdit"}), "Edit"},
      {Control("TInnerForm", {"TForm", "TCustomForm"}), "Box R owned"},
      {dcEdit1, "ComBox"},
      {dcEdit0, "Edit as window"},
      {Control("TMVCPanel", {"TCustomPanel"}), "None owned"},
      {Control("TRzCheckBox", {}), "ObjImage1 R"},
      {Control("TRzRadioButton", {}), "ObjImage2 R"},
      {Control("TRzDBRadioButton", {}), "RadioButton"},  // the map names it first
      {Control("TcxCheckBox", {}), "ObjImage3 R"},
      {Control("TTabSet", {}), "Tab31"},
      {Control("TDBComboBoxEh", {"TCustomComboBox"}), "None"},
      {Control("TLabel", {"TGraphicControl"}), "None"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Describe(ClassifyControl(c.control, o)), c.expected) << c.control.ClassName;
}

TEST(ControlClassesTest, RulesNeedTheirKindsAndTheSkinsTabs) {
  struct Case {
    ControlFacts control;
    TSkinControlType without;
    bool hasTabs;
    const char* expected;
  } cases[] = {
      {Control("TPageControl", {"TCustomTabControl"}), xcFastReport, false, "None"},
      {Control("TPageControl", {"TCustomTabControl"}), xcTab, true, "None"},
      // A bitmap button is not skinned as the button it derives from.
      {Control("TBitBtn", {"TButton"}), xcBitBtn, true, "None"},
      {Control("TMemo", {"TCustomMemo", "TCustomEdit"}), xcScrollbar, true, "Edit"},
      {Control("TStringGrid", {"TCustomGrid"}), xcScrollbar, true, "None"},
      {Control("TRadioGroup", {"TCustomGroupBox"}), xcPanel, true, "None"},
      {Control("TDBNavigator", {"TCustomPanel"}), xcPanel, true, "None"},
      {Control("TCheckBox", {"TCustomCheckBox"}), xcCheckBox, true, "None"},
  };
  for (const Case& c : cases) {
    ClassifyOptions o;
    o.HasTabs = c.hasTabs;
    o.SkinControls.Exclude(c.without);
    EXPECT_EQ(Describe(ClassifyControl(c.control, o)), c.expected) << c.control.ClassName;
  }
}

TEST(ControlClassesTest, ControlsLeftAloneBeforeTheRules) {
  ClassifyOptions o;
  o.HasTabs = true;
  ControlFacts tagged = Control("TButton", {});
  tagged.Tag = 99;
  ControlFacts groupItem = Control("TGroupButton", {"TRadioButton"});
  groupItem.ParentIsDisabledGroup = true;
  ControlFacts orphan = Control("TButton", {});
  orphan.HasParent = false;
  ControlFacts skinned = Control("TButton", {});
  skinned.AlreadySkinned = true;
  ControlFacts noHandle = Control("TButton", {});
  noHandle.HandleFails = true;
  for (const ControlFacts& c : {tagged, groupItem, orphan, skinned, noHandle}) {
    const ControlSkinChoice r = ClassifyControl(c, o);
    EXPECT_EQ(Describe(r), "None");
  }
  struct Group {
    const char* cls;
    int tag;
    bool disabled;
  } groups[] = {{"TRadioGroup", 99, true},   {"TDBRadioGroup", 99, true},
                {"TRzCheckGroup", 99, true}, {"TRadioGroup", 98, false},
                {"TGroupBox", 99, false},    {"TPanel", 99, false}};
  for (const Group& g : groups) EXPECT_EQ(IsDisabledGroup(g.cls, g.tag, 99), g.disabled) << g.cls;

  o.DisableTag = 7;
  EXPECT_EQ(Describe(ClassifyControl(tagged, o)), "Button");  // 99 is only the default

  // The host's event is asked before the map and the rules.
  int asked = 0;
  o.OnSkinControl = [&](const ControlFacts&) { return ++asked > 0; };
  EXPECT_EQ(Describe(ClassifyControl(Control("TPanel", {"TCustomPanel"}), o)), "Supplied owned");
  EXPECT_EQ(Describe(ClassifyControl(Control("TButton", {}), o)), "Supplied");
  EXPECT_EQ(asked, 2);
}

TEST(ControlClassesTest, Skin3rdMapDecidesBeforeTheClassRules) {
  ClassifyOptions o;
  o.HasTabs = true;
  o.Skin3rd = &DefaultSkin3rd();
  EXPECT_EQ(Describe(ClassifyControl(Control("TAdvPageControl", {"TCustomTabControl"}), o)),
            "None");
  EXPECT_EQ(Describe(ClassifyControl(Control("TCOMBOBOXEX", {}), o)), "ComBox");
  EXPECT_EQ(Describe(ClassifyControl(Control("TControlBar", {}), o)), "Box R transparent");
  // The map decides even when the kind it names is not skinned.
  o.SkinControls.Exclude(xcCombo);
  EXPECT_EQ(Describe(ClassifyControl(Control("TComboboxex", {"TCustomComboBox"}), o)), "None");

  const std::vector<std::string> lines = {"TOne=",
                                          "TTwo=panel=x",
                                          "TThreeX=edit",
                                          "TFour = edit",
                                          "TFive=" + std::string(60, 'a'),
                                          "tsix=COMBOBOX",
                                          "TSix=edit"};
  EXPECT_EQ(Skin3rdValue(lines, "TOne"), "");
  EXPECT_EQ(Skin3rdValue(lines, "TTwo"), "panel=x");
  EXPECT_EQ(Skin3rdValue(lines, "TThree"), "");  // a longer class name is another class
  EXPECT_EQ(Skin3rdValue(lines, "TFour"), "");   // no blanks around "="
  EXPECT_EQ(Skin3rdValue(lines, "TFive"), std::string(50, 'a'));
  EXPECT_EQ(Skin3rdValue(lines, "TSIX"), "combobox");  // the first line wins, any case
  EXPECT_EQ(Skin3rdValue(lines, "TSeven"), "");
}

TEST(ControlClassesTest, Skin3rdValuesChooseTheirSkins) {
  ControlFacts bordered = Control("TThird", {});
  bordered.BorderedClient = true;
  struct Case {
    const char* value;
    bool bordered;
    TSkinControlType without;
    const char* expected;
  } cases[] = {
      {"combobox", false, xcFastReport, "ComBox"},
      {"edit", true, xcFastReport, "Edit"},
      {"edit", false, xcFastReport, "None"},  // no border: nothing to draw
      {"radiobutton", false, xcFastReport, "RadioButton"},
      {"panel", false, xcFastReport, "Box R transparent"},
      {"panel", false, xcPanel, "None"},
      {"trackbar", false, xcFastReport, "TrackBar transparent"},
      {"trackbar", false, xcButton, "None"},
      {"button", false, xcFastReport, "Button"},
      {"bitbtn", false, xcFastReport, "BitButton"},
      {"bitbtn", false, xcButton, "None"},
      {"speedbutton", false, xcFastReport, "SpeedButton"},
      {"tab", false, xcFastReport, "Tab"},
      {"tab", false, xcTab, "None"},
      {"progress", false, xcFastReport, "Progress"},
      {"scrollbar", false, xcFastReport, "Scrollbar owned"},
      {"embedscrollbar", false, xcFastReport, "None embed"},
      {"embedscrollbar", false, xcScrollbar, "None"},
      {"container", false, xcFastReport, "None each child"},
      {"groupbox", false, xcFastReport, "GroupBox R"},
      {"radiogroup", false, xcFastReport, "GroupBox R radio items first"},
      {"radiogroup", false, xcRadioButton, "GroupBox R"},
      {"radiogroup", false, xcGroupBox, "None"},
      {"checkgroup", false, xcFastReport, "GroupBox R check items first"},
      {"checkgroup", false, xcGroupBox, "None check items first"},
      {"checkgroup", false, xcPanel, "None"},
      {"checkbox", false, xcFastReport, "CheckBox"},
      {"nil", false, xcFastReport, "None"},
      {"gadget", false, xcFastReport, "None"},
  };
  for (const Case& c : cases) {
    ClassifyOptions o;
    o.HasTabs = true;
    o.SkinControls.Exclude(c.without);
    bool decided = false;
    const ControlSkinChoice r =
        Skin3rdChoice(c.value, c.bordered ? bordered : Control("TThird", {}), o, decided);
    EXPECT_TRUE(decided) << c.value;
    EXPECT_EQ(Describe(r), c.expected) << c.value << " without " << int(c.without);
  }
  bool decided = true;
  Skin3rdChoice("", Control("TThird", {}), ClassifyOptions{}, decided);
  EXPECT_FALSE(decided);
}

TEST(ControlClassesTest, GroupItemsAndEmbeddedScrollBars) {
  const TSkinControlTypes all = kDefaultSkinControls;
  EXPECT_EQ(Describe(GroupItemSkin(ChildRule::RadioGroupItems, "TRzRadioButton", all)),
            "ObjImage2 R");
  EXPECT_EQ(Describe(GroupItemSkin(ChildRule::RadioGroupItems, "TGroupButton", all)),
            "RadioButton");
  EXPECT_EQ(Describe(GroupItemSkin(ChildRule::CheckGroupItems, "Trzcheckbox", all)), "ObjImage1 R");
  EXPECT_EQ(Describe(GroupItemSkin(ChildRule::CheckGroupItems, "TCheckBox", all)), "CheckBox");
  TSkinControlTypes noRadio = all;
  noRadio.Exclude(xcRadioButton);
  EXPECT_EQ(Describe(GroupItemSkin(ChildRule::CheckGroupItems, "TCheckBox", noRadio)), "None");

  ControlFacts scrolled = Control("TView", {});
  scrolled.Style = kWsHScroll;
  EXPECT_EQ(Describe(EmbeddedScrollbarSkin(Control("TScrollBar", {}))), "ScControl");
  EXPECT_EQ(Describe(EmbeddedScrollbarSkin(scrolled)), "Scrollbar");
  EXPECT_EQ(Describe(EmbeddedScrollbarSkin(Control("TLabel", {}))), "None");
}

TEST(ControlClassesTest, PlainButtonsByTheirType) {
  const char* const expected[16] = {
      "Button",      "Button",      "CheckBox", "CheckBox",  // push, default, check, auto check
      "RadioButton", "CheckBox",    "CheckBox", "None",      // radio, 3-state, auto 3-state, group
      "Button",      "RadioButton", "Button",   "None",  // user, auto radio, push box, owner draw
      "Button",      "Button",      "Button",   "Button"};  // split, default split, links
  for (uint32_t type = 0; type < 16; ++type) {
    for (uint32_t extra : {0u, 0x50010000u, 0x2000u /* BS_MULTILINE */}) {
      EXPECT_EQ(KindName(ClassifyPlainWindow("Button", type | extra).Kind), expected[type])
          << "type " << type << " extra " << std::hex << extra;
    }
    EXPECT_EQ(ClassifyPlainWindow("BUTTON", type | kBsBitmap).Kind, SkinKind::None) << type;
  }
}

TEST(ControlClassesTest, PlainWindowsByClassAndStyle) {
  struct Case {
    const char* cls;
    uint32_t style;
    PlainWindowChoice expected;
  } cases[] = {
      {"ScrollBar", 0x50000000, {}},  // an ordinary horizontal bar
      {"ScrollBar", 0x50000001, {}},  // vertical
      {"ScrollBar", 0x40000000 | kSbsSizeGrip, {SkinKind::Sizer}},
      {"scrollbar", 0x40000000 | kSbsSizeBox, {SkinKind::Sizer}},
      {"ScrollBar", 0x50000000 | kWsTabStop, {}},  // a tab stop says nothing about sizing
      {"ComboBox", 0x1, {}},                       // simple
      {"ComboBox", 0x2, {SkinKind::ComBox}},       // drop-down
      {"ComboBox", 0x3, {SkinKind::ComBox}},       // drop-down list
      {"ComboBoxEx32", 0, {SkinKind::ComBox, false, true}},
      {"SysTreeView32", 0, {}},
      {"#32770", 0x40000000, {SkinKind::BoxH, true}},
      {"#32770", 0x40000000 | kWsTabStop, {}},
      {"TPanel", 0, {SkinKind::None, true, false, true}},
      {"TSilentPaintPanel", 0, {SkinKind::None, false, false, true}},
      {"TCheckBox", 0, {SkinKind::CheckBox}},
      {"TComboBox", 0, {SkinKind::ComBox}},
      {"TButton", 0, {SkinKind::Button}},
      {"TProgressBar", 0, {SkinKind::Progress}},
      {"SysTabControl32", 0, {SkinKind::Tab}},
      {"SysTabControl32", kTcsOwnerDrawFixed, {}},
      {"Edit", 0x50810080, {SkinKind::Edit}},
      {"Static", 0, {}},
      {"msctls_progress32", 0, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClassifyPlainWindow(c.cls, c.style), c.expected)
        << c.cls << " " << std::hex << c.style;
}

}  // namespace
}  // namespace skin
