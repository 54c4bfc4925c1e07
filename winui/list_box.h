#pragma once
// List boxes.
#include <memory>

#include "winui/list_items.h"
#include "winui/control.h"

namespace winui {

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
  bool Selected(int index) const;
  void SetSelected(int index, bool v);
  int GetTopIndex() const;
  void SetTopIndex(int i);
  // The item under a point of the client area, or -1.
  int ItemAtPos(POINT p) const;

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
};

class TListBox : public TCustomListBox {
  WINUI_CLASS(TListBox)
 public:
  using TCustomListBox::TCustomListBox;
};

}  // namespace winui
