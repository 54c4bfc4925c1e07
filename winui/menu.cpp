#include "winui/menu.h"

#include <algorithm>
#include <map>

#include "core/text.h"
#include "winui/application.h"
#include "winui/form.h"

namespace winui {

namespace {

unsigned gGeneration = 0;

std::map<UINT, TMenuItem*>& Commands() {
  static std::map<UINT, TMenuItem*> commands;
  return commands;
}

UINT NewCommand(TMenuItem* item) {
  auto& commands = Commands();
  // Small identifiers, reused after items go, as the original library hands them out.
  UINT id = 1;
  for (const auto& [cmd, owner] : commands) {
    if (cmd != id) break;
    ++id;
  }
  commands[id] = item;
  return id;
}

std::string KeyName(WORD key) {
  if (key >= VK_F1 && key <= VK_F24) return "F" + std::to_string(key - VK_F1 + 1);
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
    return std::string(1, static_cast<char>(key));
  switch (key) {
    case VK_BACK:
      return "BkSp";
    case VK_TAB:
      return "Tab";
    case VK_RETURN:
      return "Enter";
    case VK_ESCAPE:
      return "Esc";
    case VK_SPACE:
      return "Space";
    case VK_PRIOR:
      return "PgUp";
    case VK_NEXT:
      return "PgDn";
    case VK_END:
      return "End";
    case VK_HOME:
      return "Home";
    case VK_LEFT:
      return "Left";
    case VK_UP:
      return "Up";
    case VK_RIGHT:
      return "Right";
    case VK_DOWN:
      return "Down";
    case VK_INSERT:
      return "Ins";
    case VK_DELETE:
      return "Del";
    default:
      return "";
  }
}

}  // namespace

unsigned MenuGeneration() { return gGeneration; }

TShortCut ShortCut(WORD key, TShiftState shift) {
  TShortCut sc = key & 0xFF;
  if (shift & ssShift) sc |= scShift;
  if (shift & ssCtrl) sc |= scCtrl;
  if (shift & ssAlt) sc |= scAlt;
  return sc;
}

std::string ShortCutToText(TShortCut sc) {
  std::string name = KeyName(sc & 0xFF);
  if (name.empty()) return "";
  std::string out;
  if (sc & scShift) out += "Shift+";
  if (sc & scCtrl) out += "Ctrl+";
  if (sc & scAlt) out += "Alt+";
  return out + name;
}

// ---------------------------------------------------------------- class information

const TClassInfo& TMenuItem::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TMenuItem", &TComponent::StaticClass());
    c.Bool<TMenuItem>("AutoCheck", &TMenuItem::GetAutoCheck, &TMenuItem::SetAutoCheck);
    c.Str<TMenuItem>("Caption", &TMenuItem::GetCaption, &TMenuItem::SetCaption);
    c.Bool<TMenuItem>("Checked", &TMenuItem::GetChecked, &TMenuItem::SetChecked);
    c.Bool<TMenuItem>("Default", &TMenuItem::GetDefault, &TMenuItem::SetDefault);
    c.Bool<TMenuItem>("Enabled", &TMenuItem::GetEnabled, &TMenuItem::SetEnabled);
    c.Int<TMenuItem>("GroupIndex", &TMenuItem::GetGroupIndex, &TMenuItem::SetGroupIndex);
    c.Str<TMenuItem>("Hint", &TMenuItem::GetHint, &TMenuItem::SetHint);
    c.Int<TMenuItem>("ImageIndex", &TMenuItem::GetImageIndex, &TMenuItem::SetImageIndex);
    c.Bool<TMenuItem>("RadioItem", &TMenuItem::GetRadioItem, &TMenuItem::SetRadioItem);
    c.Int<TMenuItem>("ShortCut", &TMenuItem::GetShortCut, &TMenuItem::SetShortCut);
    c.Bool<TMenuItem>("Visible", &TMenuItem::GetVisible, &TMenuItem::SetVisible);
    return c;
  }();
  return info;
}

const TClassInfo& TMenu::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TMenu", &TComponent::StaticClass());
    c.Obj<TMenu, TMenuItem>("Items", &TMenu::Items);
    c.Bool<TMenu>("OwnerDraw", &TMenu::GetOwnerDraw, &TMenu::SetOwnerDraw);
    c.Obj<TMenu, TCustomImageList>("Images", &TMenu::GetImages);
    return c;
  }();
  return info;
}

const TClassInfo& TMainMenu::StaticClass() {
  static const TClassInfo info("TMainMenu", &TMenu::StaticClass());
  return info;
}

const TClassInfo& TPopupMenu::StaticClass() {
  static const TClassInfo info("TPopupMenu", &TMenu::StaticClass());
  return info;
}

// ---------------------------------------------------------------- TMenuItem

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) { command_ = NewCommand(this); }

TMenuItem::~TMenuItem() {
  while (!items_.empty()) delete items_.back();
  if (parent_) parent_->Remove(this);
  Commands().erase(command_);
  ++gGeneration;
}

TMenuItem* TMenuItem::FindByCommand(UINT command) {
  auto it = Commands().find(command);
  return it == Commands().end() ? nullptr : it->second;
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (item->parent_)
    throw core::Error("Menu item \"" + item->GetName() + "\" is already in a menu");
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
  Changed();
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
  Changed();
}

void TMenuItem::Clear() {
  while (!items_.empty()) delete items_.back();
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* i = this;
  while (i->parent_) i = i->parent_;
  return i->menu_;
}

TMenuItem* TMenuItem::Find(UINT command) {
  if (command_ == command) return this;
  for (TMenuItem* i : items_) {
    if (TMenuItem* f = i->Find(command)) return f;
  }
  return nullptr;
}

void TMenuItem::Changed(bool rebuild) {
  ++gGeneration;
  if (TMenu* m = GetParentMenu()) m->ItemsChanged(rebuild);
}

void TMenuItem::SetCaption(const std::string& c) {
  if (c == caption_) return;
  caption_ = c;
  Changed();
}

void TMenuItem::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  if (v && radioItem_ && parent_) {
    for (TMenuItem* sibling : parent_->items_) {
      if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_)
        sibling->checked_ = false;
    }
  }
  Changed();
}

void TMenuItem::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Changed();
}

void TMenuItem::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Changed();
}

void TMenuItem::SetRadioItem(bool v) {
  if (v == radioItem_) return;
  radioItem_ = v;
  Changed();
}

void TMenuItem::SetDefault(bool v) {
  if (v == default_) return;
  default_ = v;
  Changed();
}

void TMenuItem::SetShortCut(int sc) {
  if (sc == shortCut_) return;
  shortCut_ = sc;
  Changed();
}

void TMenuItem::Click() {
  if (!enabled_) return;
  if (autoCheck_) SetChecked(!checked_);
  if (OnClick) OnClick(this);
}

void TMenuItem::AppendTo(HMENU menu, bool ownerDraw) {
  MENUITEMINFOW mi{};
  mi.cbSize = sizeof(mi);
  mi.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_DATA;
  mi.wID = command_;
  mi.dwItemData = reinterpret_cast<ULONG_PTR>(this);
  std::wstring text;
  if (IsLine()) {
    mi.fType = MFT_SEPARATOR;
  } else {
    text = core::Utf8ToWide(caption_);
    std::string sc = ShortCutToText(static_cast<TShortCut>(shortCut_));
    if (!sc.empty()) text += L"\t" + core::Utf8ToWide(sc);
    mi.fMask |= MIIM_STRING;
    mi.dwTypeData = text.data();
    mi.fType = MFT_STRING;
    if (radioItem_) mi.fType |= MFT_RADIOCHECK;
  }
  if (ownerDraw && parent_ && parent_->parent_) mi.fType |= MFT_OWNERDRAW;
  if (ownerDraw && !(parent_ && parent_->parent_) && dynamic_cast<TPopupMenu*>(GetParentMenu()))
    mi.fType |= MFT_OWNERDRAW;
  if (checked_) mi.fState |= MFS_CHECKED;
  if (!enabled_) mi.fState |= MFS_DISABLED;
  if (default_) mi.fState |= MFS_DEFAULT;
  handle_ = nullptr;
  if (!items_.empty()) {
    handle_ = CreatePopupMenu();
    for (TMenuItem* i : items_) {
      if (i->visible_) i->AppendTo(handle_, ownerDraw);
    }
    mi.fMask |= MIIM_SUBMENU;
    mi.hSubMenu = handle_;
  }
  InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &mi);
}

void TMenuItem::MeasureItem(TCanvas* canvas, int& width, int& height) {
  if (IsLine()) {
    width = 10;
    height = 8;
  } else {
    std::string text = caption_;
    std::string sc = ShortCutToText(static_cast<TShortCut>(shortCut_));
    SIZE s = canvas->TextExtent(text.empty() ? " " : text);
    width = s.cx + 32 + (sc.empty() ? 0 : canvas->TextWidth(sc) + 16);
    height = std::max<int>(s.cy + 4, GetSystemMetrics(SM_CYMENU) - 1);
  }
  if (OnMeasureItem) OnMeasureItem(this, canvas, width, height);
}

void TMenuItem::DrawItem(TCanvas* canvas, const RECT& rect, bool selected) {
  if (OnDrawItem) {
    OnDrawItem(this, canvas, rect, selected);
    return;
  }
  canvas->Brush()->SetColor(selected ? clHighlight : clMenu);
  canvas->FillRect(rect);
  if (IsLine()) {
    RECT line = rect;
    line.top += RectHeight(rect) / 2 - 1;
    DrawEdge(canvas->GetHandle(), &line, EDGE_ETCHED, BF_TOP);
    return;
  }
  canvas->Font()->SetColor(!enabled_ ? clGrayText : selected ? clHighlightText : clMenuText);
  canvas->Brush()->SetStyle(bsClear);
  if (checked_) {
    RECT box{rect.left + 2, rect.top, rect.left + 18, rect.bottom};
    canvas->DrawText(radioItem_ ? "\xE2\x97\x8F" : "\xE2\x9C\x93", box,
                     DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  RECT text{rect.left + 22, rect.top, rect.right - 8, rect.bottom};
  canvas->DrawText(caption_, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  std::string sc = ShortCutToText(static_cast<TShortCut>(shortCut_));
  if (!sc.empty()) canvas->DrawText(sc, text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
}

bool TMenuItem::MeasureMenuItem(MEASUREITEMSTRUCT& mis) {
  TMenuItem* item = FindByCommand(mis.itemID);
  if (!item) return false;
  HDC dc = GetDC(nullptr);
  TCanvas canvas;
  NONCLIENTMETRICSW ncm{};
  ncm.cbSize = sizeof(ncm);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
  canvas.Font()->SetName(core::WideToUtf8(ncm.lfMenuFont.lfFaceName));
  canvas.Font()->SetHeight(ncm.lfMenuFont.lfHeight);
  canvas.SetHandle(dc);
  int w = 0, h = 0;
  item->MeasureItem(&canvas, w, h);
  canvas.SetHandle(nullptr);
  ReleaseDC(nullptr, dc);
  mis.itemWidth = static_cast<UINT>(std::max(w, 0));
  mis.itemHeight = static_cast<UINT>(std::max(h, 0));
  return true;
}

bool TMenuItem::DrawMenuItem(const DRAWITEMSTRUCT& dis) {
  TMenuItem* item = FindByCommand(dis.itemID);
  if (!item) return false;
  TCanvas canvas;
  NONCLIENTMETRICSW ncm{};
  ncm.cbSize = sizeof(ncm);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
  canvas.Font()->SetName(core::WideToUtf8(ncm.lfMenuFont.lfFaceName));
  canvas.Font()->SetHeight(ncm.lfMenuFont.lfHeight);
  int saved = SaveDC(dis.hDC);
  canvas.SetHandle(dis.hDC);
  item->DrawItem(&canvas, dis.rcItem, (dis.itemState & ODS_SELECTED) != 0);
  canvas.SetHandle(nullptr);
  RestoreDC(dis.hDC, saved);
  return true;
}

// ---------------------------------------------------------------- TMenu

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(this)) {
  items_->menu_ = this;
  imagesLink_.OnChange = [this] {
    if (!imagesLink_.Sender()) images_ = nullptr;
  };
}

TMenu::~TMenu() {
  items_->menu_ = nullptr;
  delete items_;
  if (handle_) DestroyMenu(handle_);
  handle_ = nullptr;
}

TMenuItem* TMenu::AddItem(TMenuItem* parent, const std::string& name, const std::string& caption,
                          TNotifyEvent onClick, TShortCut shortCut) {
  auto* item = new TMenuItem(Owner() ? Owner() : this);
  item->SetName(name);
  item->caption_ = caption;
  item->shortCut_ = shortCut;
  item->OnClick = std::move(onClick);
  (parent ? parent : items_)->Add(item);
  return item;
}

void TMenu::SetImages(TCustomImageList* images) {
  if (images == images_) return;
  if (images_) images_->UnRegisterChanges(&imagesLink_);
  images_ = images;
  if (images_) images_->RegisterChanges(&imagesLink_);
}

void TMenu::SetOwnerDraw(bool v) {
  if (v == ownerDraw_) return;
  ownerDraw_ = v;
  ItemsChanged(true);
}

HMENU TMenu::Handle() {
  if (dirty_ || !handle_) Rebuild();
  return handle_;
}

void TMenu::Rebuild() {
  HMENU fresh = CreateEmpty();
  for (TMenuItem* i : items_->items_) {
    if (i->visible_) i->AppendTo(fresh, ownerDraw_);
  }
  HMENU old = handle_;
  handle_ = fresh;
  items_->handle_ = handle_;
  dirty_ = false;
  Attach();
  if (old) DestroyMenu(old);
}

void TMainMenu::Attach() {
  TCustomForm* form = OwnerForm();
  if (form && form->GetMenu() == this && form->HandleAllocated()) {
    ::SetMenu(form->WindowHandle(), handle_);
    DrawMenuBar(form->WindowHandle());
  }
}

void TMenu::ItemsChanged(bool rebuild) {
  dirty_ = true;
  if (!rebuild) return;
  TCustomForm* form = OwnerForm();
  if (form && !form->Destroying() && form->GetMenu() == this && form->HandleAllocated())
    form->MenuChanged(this);
}

TCustomForm* TMenu::OwnerForm() const {
  for (TComponent* c = Owner(); c; c = c->Owner()) {
    if (auto* f = dynamic_cast<TCustomForm*>(c)) return f;
  }
  return nullptr;
}

std::vector<TMenuItem*> TMenu::AllItems() const {
  std::vector<TMenuItem*> out;
  std::function<void(TMenuItem*)> walk = [&](TMenuItem* i) {
    for (TMenuItem* c : i->items_) {
      out.push_back(c);
      walk(c);
    }
  };
  walk(items_);
  return out;
}

TMainMenu::~TMainMenu() {
  // The form's window lets go of the menu before it is destroyed.
  TCustomForm* form = OwnerForm();
  if (form && form->GetMenu() == this) form->SetMenu(nullptr);
}

TPopupMenu::~TPopupMenu() {
  // Controls of the same owner no longer point to it.
  TComponent* owner = OwnerForm();
  if (!owner) return;
  std::function<void(TComponent*)> clear = [&](TComponent* c) {
    for (int i = 0; i < c->ComponentCount(); ++i) {
      if (auto* control = dynamic_cast<TControl*>(c->Components(i));
          control && control->GetPopupMenu() == this)
        control->SetPopupMenu(nullptr);
    }
  };
  clear(owner);
}

void TPopupMenu::Popup(int x, int y) {
  if (OnPopup) OnPopup(this);
  Rebuild();
  TCustomForm* form = OwnerForm();
  HWND owner = form && form->HandleAllocated() ? form->WindowHandle() : nullptr;
  if (!owner && Application->MainForm()) owner = Application->MainForm()->Handle();
  if (owner) SetForegroundWindow(owner);
  UINT cmd = static_cast<UINT>(TrackPopupMenuEx(
      handle_, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, x, y, owner, nullptr));
  if (owner) PostMessageW(owner, WM_NULL, 0, 0);
  if (cmd) {
    if (TMenuItem* item = TMenuItem::FindByCommand(cmd)) item->Click();
  }
}

}  // namespace winui
