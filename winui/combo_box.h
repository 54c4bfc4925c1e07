#pragma once
// Combo boxes: a drop-down list, editable or not. ItemIndex is -1 while the text matches no
// item.
#include <memory>

#include "winui/control.h"
#include "winui/list_box.h"
#include "winui/list_items.h"

namespace winui {

// The owner-drawn styles are drop-down lists whose items the program draws.
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TCustomComboBox : public TWinControl {
  WINUI_CLASS(TCustomComboBox)
 public:
  explicit TCustomComboBox(TComponent* owner);
  ~TCustomComboBox() override;
  TStrings* Items() const { return items_.get(); }
  TStrings* GetItems() const { return items_.get(); }
  int GetItemIndex() const;
  // Selects an item (-1: none); runs no event.
  void SetItemIndex(int index);
  TComboBoxStyle GetStyle() const { return style_; }
  // A simple combo box shows its list as a child window, which a batch does not paint.
  bool PrintsLikePaint() const override {
    return style_ != csSimple && TWinControl::PrintsLikePaint();
  }
  // The edit part of an editable box, when it paints as the system's edit field (no procedure
  // but ours, which only reads its keys, in front of it); null otherwise.
  HWND PrintableEdit() const;
  void SetStyle(TComboBoxStyle s);
  bool GetSorted() const { return items_->GetSorted(); }
  void SetSorted(bool v) { items_->SetSorted(v); }
  int GetDropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int n) { dropDownCount_ = n; }
  bool GetDroppedDown() const;
  void SetDroppedDown(bool v);
  // Sets the text; in a drop-down list it selects the item with that text (or none).
  void SetText(const std::string& text) override;
  void SetComboText(const std::string& text) { SetText(text); }
  void SetBounds(int left, int top, int width, int height) override;
  // The most characters the user can type into the edit part (0: no limit); texts set by the
  // program or chosen from the list are not cut.
  int GetMaxLength() const { return maxLength_; }
  void SetMaxLength(int n);
  // The height of the items of an owner-drawn box (and the start of each measure).
  int GetItemHeight() const { return itemHeight_; }
  void SetItemHeight(int h);

  TNotifyEvent OnChange;
  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;
  TNotifyEvent OnSelect;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;

 protected:
  void CreateParams(TCreateParams& p) override;
  void InitWnd() override;
  void WndProc(TMessage& m) override;
  HBRUSH CtlColor(HDC dc) override;
  void SaveWndState() override;
  virtual void Change();

 private:
  static LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  int ListHeight() const;
  // A list as wide as its widest item (and never narrower than the box), set as it drops.
  void FitDroppedWidth();
  // A list to choose from, without an edit part.
  bool ListOnly() const {
    return style_ == csDropDownList || style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable;
  }
  std::unique_ptr<TListItems> items_;
  TComboBoxStyle style_ = csDropDown;
  int dropDownCount_ = 8;
  int savedIndex_ = -1;
  HWND edit_ = nullptr;
  int itemHeight_ = 16;
  int maxLength_ = 0;
};

class TComboBox : public TCustomComboBox {
  WINUI_CLASS(TComboBox)
 public:
  using TCustomComboBox::TCustomComboBox;
};

}  // namespace winui
