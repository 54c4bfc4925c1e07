#pragma once
// Which skin object a control gets: the rules for the class library's controls (class tests,
// known class names, the Skin3rd map) and for plain child windows (class name and style). The
// decisions only; the Win32 layer gathers the facts and attaches what is chosen.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "skin/core/skin_data.h"

namespace skin {

enum class SkinKind : uint8_t {
  None,
  Tab,          // TSkinTab
  Tab31,        // TSkinTab31
  TabSheet,     // TSkinTabSheet
  CheckBox,     // TSkinCheckBox
  RadioButton,  // TSkinRadioButton
  UpDown,       // TSkinUpDown
  Box,          // TSkinBox
  BoxH,         // TSkinBoxH
  ObjImage,     // TSkinObjImage (ImageKind 1 check, 2 radio, 3 other check glyphs)
  GroupBox,     // TSkinGroupBox
  StatusBar,    // TSkinStatusBar
  Progress,     // TSkinProgress
  ScControl,    // TSkinScControl: a scroll-bar control
  ComBox,       // TSkinComBox
  Scrollbar,    // TSkinScrollbar: overlays on window scroll bars
  BitButton,    // TSkinBitButton
  SpeedButton,  // TSkinSpeedButton
  Button,       // TSkinButton
  Edit,         // TSkinEdit
  TrackBar,     // TSkinTrackBar
  Sizer,        // TSkinSizer
  Supplied,     // the host's OnSkinControl gave the object
};

// What is done with a control's children after (or instead of) its own skin.
enum class ChildRule : uint8_t {
  None,
  OwnedControls,    // AttachChildControls: every owned control classified
  EachChild,        // every child control classified (no parent argument)
  EmbedScrollbars,  // each child: a scroll-bar control ScControl, one with scroll bars Scrollbar
  RadioGroupItems,  // each child: GroupItemSkin(radio)
  CheckGroupItems,  // each child: GroupItemSkin(check)
};

struct ControlSkinChoice {
  SkinKind Kind = SkinKind::None;
  bool Recolor = false;
  int ImageKind = 0;  // for ObjImage
  ChildRule Children = ChildRule::None;
  bool ChildrenFirst = false;     // the children before the group box itself
  bool SetTransparent = false;    // published Transparent := "True" first
  bool FixedColorToFace = false;  // a grid's FixedColor := ButtonFace (given back at detach)
  bool AttachAsWindow = false;    // attached as a plain window with the control's handle
  constexpr bool operator==(const ControlSkinChoice&) const = default;
};

// What the classification needs to know of one control of the class library.
struct ControlFacts {
  std::string ClassName;               // ClassName() as the library gives it
  std::vector<std::string> Ancestors;  // the class and its ancestors, for is-a tests
  int Tag = 0;
  bool HasParent = true;
  bool AlreadySkinned = false;  // answers the skin query or has a skin object in this window
  bool HandleFails = false;     // creating its window failed
  uint32_t Style = 0;
  bool BorderedClient = false;  // window and client rectangles differ in size
  int NumButtons = -1;          // published NumButtons, -1 without one
  // The parent is a radio or check group left plain by the DisableTag.
  bool ParentIsDisabledGroup = false;

  bool IsA(std::string_view className) const;
};

struct ClassifyOptions {
  TSkinControlTypes SkinControls = kDefaultSkinControls;
  int DisableTag = 99;
  bool HasTabs = false;  // the skin has a Tabs element
  const std::vector<std::string>* Skin3rd = nullptr;
  // OnSkinControl: true when the host supplied the control's skin object.
  std::function<bool(const ControlFacts&)> OnSkinControl;
};

// A radio or check group (its class name holds "radiogroup" or "checkgroup", any case) left plain
// by the DisableTag: its items stay plain too.
bool IsDisabledGroup(std::string_view className, int tag, int disableTag);

// AttachControlSkin's rules, first match wins. A control with the DisableTag, and the items of a
// radio or check group with it, keep their own look (their tags are left as they are).
ControlSkinChoice ClassifyControl(const ControlFacts& control, const ClassifyOptions& options);

// The Skin3rd line for a class: the lower-cased value after the first "=" of the first line that
// starts (letter case ignored) with the class name and "=", at most 50 characters; empty when no
// line matches or the value is empty.
std::string Skin3rdValue(const std::vector<std::string>& lines, std::string_view className);
// The map's decision for a value; `decided` false when the value is empty.
ControlSkinChoice Skin3rdChoice(std::string_view value, const ControlFacts& control,
                                const ClassifyOptions& options, bool& decided);

// The skin of one item of a radio or check group handled by the Skin3rd map.
ControlSkinChoice GroupItemSkin(ChildRule groupRule, std::string_view childClassName,
                                TSkinControlTypes skinControls);
// The skin of one child of an "embedscrollbar" control.
ControlSkinChoice EmbeddedScrollbarSkin(const ControlFacts& child);

// A plain child window (a system dialog's control) by class name and style.
struct PlainWindowChoice {
  SkinKind Kind = SkinKind::None;
  bool ChildrenFirst = false;     // its own children are attached first
  bool OnFirstChild = false;      // the object goes on its first child (the inner combo box)
  bool FaceColourBehind = false;  // the class-library control behind it gets ButtonFace
  constexpr bool operator==(const PlainWindowChoice&) const = default;
};
PlainWindowChoice ClassifyPlainWindow(std::string_view className, uint32_t style);

}  // namespace skin
