#include "skin/win/skin_attach.h"

#include <vector>

#include "skin/win/skin_buttons.h"
#include "skin/win/skin_panels.h"
#include "winui/class_info.h"

namespace skin::win {

namespace {

template <class T>
SkinControlFactory Maker() {
  return [](const ControlSkinSettings& s, int) { return std::make_unique<T>(s); };
}

std::string ClassNameOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

struct ChildList {
  std::vector<HWND> Windows;
  static BOOL CALLBACK Add(HWND window, LPARAM self) {
    reinterpret_cast<ChildList*>(self)->Windows.push_back(window);
    return TRUE;
  }
};

}  // namespace

const SkinControlFactories& DefaultSkinControlFactories() {
  static const SkinControlFactories table = [] {
    SkinControlFactories t;
    auto at = [&t](SkinKind k) -> SkinControlFactory& { return t[size_t(k)]; };
    at(SkinKind::TabSheet) = Maker<TSkinTabSheet>();
    at(SkinKind::CheckBox) = Maker<TSkinCheckBox>();
    at(SkinKind::RadioButton) = Maker<TSkinRadioButton>();
    at(SkinKind::UpDown) = Maker<TSkinUpDown>();
    at(SkinKind::Box) = Maker<TSkinBox>();
    at(SkinKind::BoxH) = Maker<TSkinBoxH>();
    at(SkinKind::ObjImage) = [](const ControlSkinSettings& s, int imageKind) {
      return std::make_unique<TSkinObjImage>(s, imageKind);
    };
    at(SkinKind::GroupBox) = Maker<TSkinGroupBox>();
    at(SkinKind::StatusBar) = Maker<TSkinStatusBar>();
    at(SkinKind::Progress) = Maker<TSkinProgress>();
    at(SkinKind::ComBox) = Maker<TSkinComBox>();
    at(SkinKind::BitButton) = Maker<TSkinBitButton>();
    at(SkinKind::SpeedButton) = Maker<TSkinSpeedButton>();
    at(SkinKind::Button) = Maker<TSkinButton>();
    at(SkinKind::Edit) = Maker<TSkinEdit>();
    at(SkinKind::TrackBar) = Maker<TSkinTrackBar>();
    at(SkinKind::Sizer) = Maker<TSkinSizer>();
    // Tab, Tab31, Scrollbar and ScControl: the tab controls and the scroll-bar overlays, plugged
    // in through SkinControlFactoryTable by the code that builds them.
    return t;
  }();
  return table;
}

SkinControlFactories& SkinControlFactoryTable() {
  static SkinControlFactories table = DefaultSkinControlFactories();
  return table;
}

ControlSkinSettings SettingsOf(const TSkinData& data) {
  ControlSkinSettings s;
  s.Skin = data.Skin();
  s.SkinControls = data.SkinControls;
  s.Options = data.Options;
  s.DisableTag = data.DisableTag;
  return s;
}

TFormControls::TFormControls(HWND form, ControlSkinSettings settings,
                             std::vector<std::string> skin3rd)
    : form_(form),
      settings_(std::move(settings)),
      skin3rd_(std::move(skin3rd)),
      factories_(SkinControlFactoryTable()) {}

TFormControls::~TFormControls() { ReleaseControls(); }

void TFormControls::AttachFormControls() {
  PurgeDetachedControls();
  if (!settings_.Skin || !IsWindow(form_)) return;
  ChildList list;
  // Every descendant, each parent before its children.
  EnumChildWindows(form_, ChildList::Add, reinterpret_cast<LPARAM>(&list));
  for (HWND w : list.Windows) AttachControlSkin(w);
}

ControlSkinChoice TFormControls::ChooseForControl(HWND window,
                                                  const winui::TObject& control) const {
  ControlFacts f;
  f.ClassName = control.ClassName();
  for (const winui::TClassInfo* c = &control.ClassType(); c; c = c->Parent())
    f.Ancestors.push_back(c->Name());
  f.Tag = int(winui::GetOrdProp(&control, "Tag").value_or(0));
  HWND parent = GetParent(window);
  f.HasParent = parent != nullptr;
  f.AlreadySkinned = TSkinControl::FromWindow(window) != nullptr || controls_.count(window) != 0;
  f.Style = uint32_t(GetWindowLongW(window, GWL_STYLE));
  RECT w, c;
  GetWindowRect(window, &w);
  GetClientRect(window, &c);
  f.BorderedClient = (w.right - w.left) != c.right || (w.bottom - w.top) != c.bottom;
  f.NumButtons = int(winui::GetOrdProp(&control, "NumButtons").value_or(-1));
  if (parent)
    if (const winui::TObject* p = ControlObjectOf(parent))
      f.ParentIsDisabledGroup = IsDisabledGroup(
          p->ClassName(), int(winui::GetOrdProp(p, "Tag").value_or(0)), settings_.DisableTag);

  // Items of a group the map handles, and children of an "embedscrollbar" control.
  if (auto it = childRules_.find(parent); it != childRules_.end() && !f.ParentIsDisabledGroup) {
    if (it->second == ChildRule::RadioGroupItems || it->second == ChildRule::CheckGroupItems)
      return GroupItemSkin(it->second, f.ClassName, settings_.SkinControls);
    if (it->second == ChildRule::EmbedScrollbars) return EmbeddedScrollbarSkin(f);
  }
  ClassifyOptions o;
  o.SkinControls = settings_.SkinControls;
  o.DisableTag = settings_.DisableTag;
  const TDataSkinObject* tabs = settings_.Skin->Element("Tabs");
  o.HasTabs = tabs && !tabs->Bitmap.Empty();
  o.Skin3rd = &skin3rd_;
  return ClassifyControl(f, o);
}

bool TFormControls::AttachControlSkin(HWND window) {
  if (!window || controls_.count(window) || TSkinControl::FromWindow(window)) return false;
  if (winui::TObject* control = ControlObjectOf(window)) {
    const ControlSkinChoice choice = ChooseForControl(window, *control);
    if (choice.Children != ChildRule::None) childRules_[window] = choice.Children;
    if (choice.Kind == SkinKind::None) return false;
    if (choice.SetTransparent) winui::SetPropValue(control, "Transparent", "True");
    return Make(window, choice.Kind, choice.ImageKind, choice.Recolor);
  }
  if (!(GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) return false;
  const PlainWindowChoice p =
      ClassifyPlainWindow(ClassNameOf(window), uint32_t(GetWindowLongW(window, GWL_STYLE)));
  if (p.Kind == SkinKind::None) return false;
  HWND target = p.OnFirstChild ? GetWindow(window, GW_CHILD) : window;
  if (!target || controls_.count(target)) return false;
  return Make(target, p.Kind, 0, false);
}

bool TFormControls::Make(HWND window, SkinKind kind, int imageKind, bool recolor) {
  const SkinControlFactory& factory = factories_[size_t(kind)];
  if (!factory) return false;
  std::unique_ptr<TSkinControl> object = factory(settings_, imageKind);
  if (!object || !object->AttachWindow(window, recolor)) return false;
  controls_[window] = std::move(object);
  return true;
}

void TFormControls::PurgeDetachedControls() {
  for (auto it = controls_.begin(); it != controls_.end();) {
    if (it->second->Status() == ControlMessagePath::kDestroyed || !IsWindow(it->first))
      it = controls_.erase(it);
    else
      ++it;
  }
  for (auto it = childRules_.begin(); it != childRules_.end();)
    it = IsWindow(it->first) ? std::next(it) : childRules_.erase(it);
}

void TFormControls::ReleaseControls() {
  // Each object restores its control and its procedure as it is freed.
  std::map<HWND, std::unique_ptr<TSkinControl>> objects;
  objects.swap(controls_);
  objects.clear();
  childRules_.clear();
}

void TFormControls::SkinChanged(std::shared_ptr<const SkinElements> skin) {
  if (!skin) return;
  settings_.Skin = skin;
  for (auto& [window, object] : controls_)
    if (object->Status() != ControlMessagePath::kDestroyed) object->SetSkin(skin);
}

TSkinControl* TFormControls::ControlOf(HWND window) const {
  auto it = controls_.find(window);
  return it == controls_.end() ? nullptr : it->second.get();
}

}  // namespace skin::win
