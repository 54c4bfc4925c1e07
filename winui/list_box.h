#pragma once
// List boxes, with items drawn by the system or by the program (owner draw, items of one
// height or of a height each).
#include <memory>

#include "winui/control.h"
#include "winui/list_items.h"

namespace winui {

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };

// State of an owner-drawn item (TOwnerDrawState; the bits of the system's item state).
constexpr unsigned odSelected = ODS_SELECTED, odGrayed = ODS_GRAYED, odDisabled = ODS_DISABLED,
                   odChecked = ODS_CHECKED, odFocused = ODS_FOCUS, odDefault = ODS_DEFAULT,
                   odComboBoxEdit = ODS_COMBOBOXEDIT;
using TOwnerDrawState = unsigned;
// Draws item `index` into `rect` on the control's canvas (brush and font already set for the
// item's state).
using TDrawItemEvent =
    std::function<void(TWinControl* control, int index, const RECT& rect, TOwnerDrawState state)>;
// Gives the height of item `index` (variable styles); `height` comes in as ItemHeight.
using TMeasureItemEvent = std::function<void(TWinControl* control, int index, int& height)>;

// Owner drawing shared by list and combo boxes: binds the control's canvas to the item's
// device context with colours for its state, then runs `onDraw` or draws the text.
// A child-window id of its own for an owner-drawn list, so that its parent can route the item
// measures to it.
int NextOwnerDrawId();
void DrawOwnerItem(TWinControl* control, TCanvas* canvas, TFont* font, TColor color,
                   const DRAWITEMSTRUCT& dis, const std::string& text,
                   const TDrawItemEvent& onDraw);

class TCustomListBox : public TWinControl {
  WINUI_CLASS(TCustomListBox)
 public:
  explicit TCustomListBox(TComponent* owner);
  TStrings* Items() const { return items_.get(); }
  TStrings* GetItems() const { return items_.get(); }
  int GetItemIndex() const;
  void SetItemIndex(int index);  // no event
  bool GetSorted() const { return items_->GetSorted(); }
  void SetSorted(bool v) { items_->SetSorted(v); }
  bool GetMultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool v);
  TListBoxStyle GetStyle() const { return style_; }
  void SetStyle(TListBoxStyle s);
  // The height of the items of an owner-drawn list (and the start of each measure).
  int GetItemHeight() const { return itemHeight_; }
  void SetItemHeight(int h);

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

 protected:
  void CreateParams(TCreateParams& p) override;
  void InitWnd() override;
  void WndProc(TMessage& m) override;
  void FontChanged() override;
  void SaveWndState() override;

 private:
  void UpdateItemHeight();
  std::unique_ptr<TListItems> items_;
  bool multiSelect_ = false;
  int savedIndex_ = -1;
  TListBoxStyle style_ = lbStandard;
  int itemHeight_ = 16;
};

class TListBox : public TCustomListBox {
  WINUI_CLASS(TListBox)
 public:
  using TCustomListBox::TCustomListBox;
};

}  // namespace winui
