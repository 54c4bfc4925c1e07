#pragma once
// Main and popup menus. Items form a tree; the system menu is rebuilt from it whenever an
// item changes. Hidden items are left out of the system menu but their shortcuts still work
// through the form's accelerator table.
#include <windows.h>

#include <string>
#include <vector>

#include "winui/control.h"
#include "winui/image_list.h"

namespace winui {

class TMenu;
class TCustomForm;

// A shortcut: virtual-key code plus modifier bits (TShortCut).
using TShortCut = WORD;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0;
TShortCut ShortCut(WORD key, TShiftState shift);
std::string ShortCutToText(TShortCut shortCut);

class TMenuItem : public TComponent {
  WINUI_CLASS(TMenuItem)
 public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Remove(TMenuItem* item);
  void Clear();  // frees the subitems
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(static_cast<size_t>(index)); }
  TMenuItem* Parent() const { return parent_; }
  TMenu* GetParentMenu() const;
  // The item with this command or shortcut in this subtree, or null.
  TMenuItem* Find(UINT command);

  std::string GetCaption() const { return caption_; }
  void SetCaption(const std::string& c);
  bool IsLine() const { return caption_ == "-"; }
  bool GetChecked() const { return checked_; }
  // Checking a radio item unchecks the other radio items of its group under the same parent.
  void SetChecked(bool v);
  bool GetEnabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool GetVisible() const { return visible_; }
  void SetVisible(bool v);
  bool GetRadioItem() const { return radioItem_; }
  void SetRadioItem(bool v);
  int GetGroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int v) { groupIndex_ = v; }
  bool GetAutoCheck() const { return autoCheck_; }
  void SetAutoCheck(bool v) { autoCheck_ = v; }
  bool GetDefault() const { return default_; }
  void SetDefault(bool v);
  int GetShortCut() const { return shortCut_; }
  void SetShortCut(int sc);
  std::string GetHint() const { return hint_; }
  void SetHint(const std::string& h) { hint_ = h; }
  int GetImageIndex() const { return imageIndex_; }
  void SetImageIndex(int i) { imageIndex_ = i; }
  UINT Command() const { return command_; }
  // The drop-down of an item with subitems (0 before the menu is built).
  HMENU Handle() const { return handle_; }

  // Runs the click as a user's choice does: nothing when disabled; an AutoCheck item toggles
  // its check mark first; then OnClick.
  virtual void Click();
  TNotifyEvent OnClick;
  std::function<void(TObject* sender, TCanvas* canvas, int& width, int& height)> OnMeasureItem;
  std::function<void(TObject* sender, TCanvas* canvas, const RECT& rect, bool selected)> OnDrawItem;

  // Owner drawing (menus with OwnerDraw): the plain measuring and drawing.
  void MeasureItem(TCanvas* canvas, int& width, int& height);
  void DrawItem(TCanvas* canvas, const RECT& rect, bool selected);

  static TMenuItem* FindByCommand(UINT command);
  static bool MeasureMenuItem(MEASUREITEMSTRUCT& mis);
  static bool DrawMenuItem(const DRAWITEMSTRUCT& dis);

 private:
  friend class TMenu;
  void Changed(bool rebuild = true);
  void AppendTo(HMENU menu, bool ownerDraw);

  std::vector<TMenuItem*> items_;
  TMenuItem* parent_ = nullptr;
  TMenu* menu_ = nullptr;  // set on the root item
  std::string caption_;
  bool checked_ = false, enabled_ = true, visible_ = true, radioItem_ = false, autoCheck_ = false,
       default_ = false;
  int groupIndex_ = 0;
  int shortCut_ = 0;
  std::string hint_;
  int imageIndex_ = -1;
  UINT command_ = 0;
  HMENU handle_ = nullptr;
};

class TMenu : public TComponent {
  WINUI_CLASS(TMenu)
 public:
  explicit TMenu(TComponent* owner);
  ~TMenu() override;
  // The root whose subitems are the menu's items.
  TMenuItem* Items() const { return items_; }
  // Creates an item owned by the menu's owner, adds it under `parent` (the root when null).
  TMenuItem* AddItem(TMenuItem* parent, const std::string& name, const std::string& caption,
                     TNotifyEvent onClick = nullptr, TShortCut shortCut = 0);
  TMenuItem* FindItem(UINT command) const { return items_->Find(command); }
  bool GetOwnerDraw() const { return ownerDraw_; }
  void SetOwnerDraw(bool v);
  // The pictures of the items' ImageIndex; null when none. The menu lets go of a list that is
  // freed before it.
  TCustomImageList* GetImages() const { return images_; }
  void SetImages(TCustomImageList* images);
  HMENU Handle();
  // Every item of the tree (hidden ones too), depth first.
  std::vector<TMenuItem*> AllItems() const;
  // Rebuilds the system menu from the items.
  void Rebuild();
  TCustomForm* OwnerForm() const;

 protected:
  virtual HMENU CreateEmpty() = 0;
  // Puts a rebuilt menu in place (a main menu on its form's window).
  virtual void Attach() {}
  HMENU handle_ = nullptr;
  bool dirty_ = true;

 private:
  friend class TMenuItem;
  void ItemsChanged(bool rebuild);
  TMenuItem* items_;
  bool ownerDraw_ = false;
  TCustomImageList* images_ = nullptr;
  TChangeLink imagesLink_;
};

class TMainMenu : public TMenu {
  WINUI_CLASS(TMainMenu)
 public:
  explicit TMainMenu(TComponent* owner) : TMenu(owner) {}
  ~TMainMenu() override;

 protected:
  HMENU CreateEmpty() override { return CreateMenu(); }
  void Attach() override;
};

class TPopupMenu : public TMenu {
  WINUI_CLASS(TPopupMenu)
 public:
  explicit TPopupMenu(TComponent* owner) : TMenu(owner) {}
  ~TPopupMenu() override;
  // Shows the menu at a screen position and runs the chosen item's click.
  void Popup(int x, int y);
  TNotifyEvent OnPopup;

 protected:
  HMENU CreateEmpty() override { return CreatePopupMenu(); }
};

// Incremented whenever any menu item changes (forms rebuild their accelerator tables).
unsigned MenuGeneration();

}  // namespace winui
