#pragma once
// The skin objects of one skinned window's controls: which control gets which kind (the
// portable classification over facts read from the windows), making them through a table of
// factories by kind, and owning them until the window is unskinned. A kind whose factory is
// empty (or replaced by an empty one) gets no object: its control draws as before.
#include <windows.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "skin/core/control_classes.h"
#include "skin/core/skin_data.h"
#include "skin/win/skin_control.h"

namespace skin::win {

// Makes the skin object of a kind; `imageKind` is the glyph kind of TSkinObjImage.
using SkinControlFactory =
    std::function<std::unique_ptr<TSkinControl>(const ControlSkinSettings&, int imageKind)>;
inline constexpr size_t kSkinKindCount = size_t(SkinKind::Supplied) + 1;
using SkinControlFactories = std::array<SkinControlFactory, kSkinKindCount>;

// The factories of every kind; the tab controls and the scroll bars put on (and take off) the
// skin objects their windows own.
const SkinControlFactories& DefaultSkinControlFactories();
// The table every new TFormControls starts from; a kind can be plugged in here once.
SkinControlFactories& SkinControlFactoryTable();

// The settings of a skin data component for its windows' controls.
ControlSkinSettings SettingsOf(const TSkinData& data);

class TFormControls {
 public:
  TFormControls(HWND form, ControlSkinSettings settings, std::vector<std::string> skin3rd = {});
  // Releases every skin object (each control gets its look back).
  ~TFormControls();
  TFormControls(const TFormControls&) = delete;
  TFormControls& operator=(const TFormControls&) = delete;

  // Gives every control of the window (at every depth) its skin object.
  void AttachFormControls();
  // One child window: a control of the class library by its class, a plain window by class
  // name and style. True when an object was attached.
  bool AttachControlSkin(HWND window);
  // Frees the objects whose windows are gone.
  void PurgeDetachedControls();
  // Restores and frees every object; grids get their own fixed-cell colour back.
  void ReleaseControls();
  // The skin was reloaded: every object draws from the new one, grids take its face colour.
  void SkinChanged(std::shared_ptr<const SkinElements> skin);

  TSkinControl* ControlOf(HWND window) const;
  int Count() const { return int(controls_.size()); }
  HWND Form() const { return form_; }
  SkinControlFactories& Factories() { return factories_; }

 private:
  ControlSkinChoice ChooseForControl(HWND window, const winui::TObject& control) const;
  bool Make(HWND window, SkinKind kind, int imageKind, bool recolor);

  HWND form_;
  ControlSkinSettings settings_;
  std::vector<std::string> skin3rd_;
  SkinControlFactories factories_;
  std::map<HWND, std::unique_ptr<TSkinControl>> controls_;
  // The rule a window's children follow (radio or check group items, embedded scroll bars).
  std::map<HWND, ChildRule> childRules_;
  // Colour properties that took the skin's face colour (a grid's FixedColor, a tab sheet's
  // Color, which the labels on it follow), with their own colours to give back; a Color that
  // followed the parent's gets that tie back.
  struct OwnColour {
    int64_t Colour = 0;
    bool FromParent = false;
  };
  std::map<std::pair<HWND, std::string>, OwnColour> ownColours_;
  void GiveFaceColour(HWND window, winui::TObject& control, const std::string& property);
};

}  // namespace skin::win
