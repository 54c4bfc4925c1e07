#include "skin/win/skin_attach.h"

#include <vector>

#include "core/text.h"
#include "skin/win/skin_buttons.h"
#include "skin/win/skin_panels.h"
#include "skin/win/skin_scroll.h"
#include "skin/win/skin_tabs.h"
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

// The kinds whose skin lives with the window itself (scroll-bar overlays, tab strips): the
// object attaches it and, at its end, takes it off again while the window is still there and
// still carries the skin this object gave it.
class TWindowOwnedSkin : public TSkinControl {
 public:
  using TSkinControl::TSkinControl;
  ~TWindowOwnedSkin() override { Release(); }

  bool AttachWindow(HWND window, bool) override {
    if (window_ || !IsWindow(window) || !Settings().Skin) return false;
    take_ = Put(window);
    if (!take_) return false;
    window_ = window;
    return true;
  }
  void PaintFrame(intptr_t) override {
    if (IsWindow(window_)) InvalidateRect(window_, nullptr, TRUE);
  }
  void RefreshControl() override { PaintFrame(0); }

 protected:
  // Attaches the window's own skin object and answers what takes it off again; nothing when
  // it was refused. The answer runs from the destructor, so it holds all it needs.
  virtual std::function<void()> Put(HWND window) = 0;
  void SkinChanged() override {
    // The overlays and strips keep their pictures: they are put on again from the new skin.
    if (!window_) return;
    HWND window = window_;
    Release();
    if (!IsWindow(window)) return;
    take_ = Put(window);
    if (take_) window_ = window;
  }

 private:
  void Release() {
    if (take_ && IsWindow(window_)) take_();
    take_ = nullptr;
    window_ = nullptr;
  }
  HWND window_ = nullptr;
  std::function<void()> take_;
};

// Window scroll bars of a control or plain window, and scroll-bar controls.
class TScrollbarSkin : public TWindowOwnedSkin {
 public:
  TScrollbarSkin(SkinControlKind kind, const ControlSkinSettings& s) : TWindowOwnedSkin(kind, s) {}

 protected:
  std::function<void()> Put(HWND window) override {
    if (!AttachScrollSkin(window, Skin(), HasBorder(window))) return {};
    const TSkinScrollbar* object = TSkinScrollbar::FromWindow(window);
    return [window, object] {
      if (TSkinScrollbar::FromWindow(window) == object) DetachScrollSkin(window);
    };
  }

 private:
  // A control of the class library with a border of its own; an image scroll box never.
  static bool HasBorder(HWND window) {
    const winui::TObject* control = ControlObjectOf(window);
    if (!control || control->ClassName() == "TImageScrollBox") return false;
    const auto style = winui::GetEnumProp(control, "BorderStyle");
    if (!style) return false;
    return !core::SameTextAscii(*style, "bsNone");
  }
};

// Tab controls and page controls; a page control tagged kCloseBoxesTag with its tabs on top gets
// close boxes. A closed tab is deleted through the window: a page control frees its sheet with it.
class TTabSkinAdapter : public TWindowOwnedSkin {
 public:
  explicit TTabSkinAdapter(const ControlSkinSettings& s)
      : TWindowOwnedSkin(SkinControlKind::Tab, s) {}

 protected:
  std::function<void()> Put(HWND window) override {
    TabSkinOptions options;
    if (const winui::TObject* control = ControlObjectOf(window))
      options.CloseBoxes = control->InheritsFrom("TPageControl") &&
                           winui::GetOrdProp(control, "Tag").value_or(0) == kCloseBoxesTag &&
                           winui::GetEnumProp(control, "TabPosition").value_or("") == "tpTop";
    if (!AttachTabSkin(window, Skin(), std::move(options))) return {};
    const TSkinTab* object = TSkinTab::FromWindow(window);
    return [window, object] {
      if (TSkinTab::FromWindow(window) == object) DetachTabSkin(window);
    };
  }
};

// Old-style tab sets: what they show is read from the control's published properties at each
// paint.
class TTabSetSkinAdapter : public TWindowOwnedSkin {
 public:
  explicit TTabSetSkinAdapter(const ControlSkinSettings& s)
      : TWindowOwnedSkin(SkinControlKind::Tab31, s) {}

 protected:
  std::function<void()> Put(HWND window) override {
    auto facts = [window] {
      TabSetFacts f;
      const winui::TObject* control = ControlObjectOf(window);
      if (!control) return f;
      if (auto tabs = winui::GetStrProp(control, "Tabs")) {
        std::wstring all = Utf8ToWide(*tabs);
        size_t start = 0;
        while (start <= all.size() && !all.empty()) {
          size_t end = all.find_first_of(L"\r\n", start);
          if (end == std::wstring::npos) end = all.size();
          if (end > start) f.Captions.push_back(all.substr(start, end - start));
          start = end + 1;
        }
      }
      f.FirstVisible = int(winui::GetOrdProp(control, "FirstIndex").value_or(0));
      f.Current = int(winui::GetOrdProp(control, "TabIndex").value_or(-1));
      f.StartMargin = int(winui::GetOrdProp(control, "StartMargin").value_or(5));
      f.EndMargin = int(winui::GetOrdProp(control, "EndMargin").value_or(5));
      f.Font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
      return f;
    };
    if (!AttachTabSetSkin(window, TabSkin::FromElements(Skin()), facts)) return {};
    const TSkinTab31* object = TSkinTab31::FromWindow(window);
    return [window, object] {
      if (TSkinTab31::FromWindow(window) == object) DetachTabSetSkin(window);
    };
  }

 private:
  static std::wstring Utf8ToWide(const std::string& s) {
    if (s.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0);
    std::wstring w(size_t(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), w.data(), n);
    return w;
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
    at(SkinKind::Tab) = Maker<TTabSkinAdapter>();
    at(SkinKind::Tab31) = Maker<TTabSetSkinAdapter>();
    at(SkinKind::Scrollbar) = [](const ControlSkinSettings& s, int) {
      return std::make_unique<TScrollbarSkin>(SkinControlKind::Scrollbar, s);
    };
    at(SkinKind::ScControl) = [](const ControlSkinSettings& s, int) {
      return std::make_unique<TScrollbarSkin>(SkinControlKind::ScControl, s);
    };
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
    if (choice.FixedColorToFace) GiveFaceColour(window, *control, "FixedColor");
    // The sheet is painted in the skin's face: so is what sits on it in its colour.
    if (choice.Kind == SkinKind::TabSheet) GiveFaceColour(window, *control, "Color");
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

void TFormControls::GiveFaceColour(HWND window, winui::TObject& control,
                                   const std::string& property) {
  const std::optional<int64_t> own = winui::GetOrdProp(&control, property);
  if (!own || !settings_.Skin) return;
  const bool fromParent =
      property == "Color" && winui::GetEnumProp(&control, "ParentColor").value_or("") == "True";
  ownColours_.try_emplace({window, property}, OwnColour{*own, fromParent});
  winui::SetOrdProp(&control, property,
                    int64_t(ResolveSkinColour(settings_.Skin->Colours.ButtonFace)));
}

void TFormControls::ReleaseControls() {
  // Each object restores its control and its procedure as it is freed.
  std::map<HWND, std::unique_ptr<TSkinControl>> objects;
  objects.swap(controls_);
  objects.clear();
  childRules_.clear();
  for (const auto& [key, own] : ownColours_)
    if (winui::TObject* control = IsWindow(key.first) ? ControlObjectOf(key.first) : nullptr) {
      winui::SetOrdProp(control, key.second, own.Colour);
      if (own.FromParent) winui::SetPropValue(control, "ParentColor", "True");
    }
  ownColours_.clear();
}

void TFormControls::SkinChanged(std::shared_ptr<const SkinElements> skin) {
  if (!skin) return;
  settings_.Skin = skin;
  for (auto& [window, object] : controls_)
    if (object->Status() != ControlMessagePath::kDestroyed) object->SetSkin(skin);
  for (const auto& entry : ownColours_)
    if (winui::TObject* control =
            IsWindow(entry.first.first) ? ControlObjectOf(entry.first.first) : nullptr)
      GiveFaceColour(entry.first.first, *control, entry.first.second);
}

TSkinControl* TFormControls::ControlOf(HWND window) const {
  auto it = controls_.find(window);
  return it == controls_.end() ? nullptr : it->second.get();
}

}  // namespace skin::win
