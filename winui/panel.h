#pragma once
// Panels, group boxes and radio groups: containers that paint their own frames.
#include <memory>
#include <vector>

#include "winui/check_box.h"
#include "winui/strings.h"

namespace winui {

class TCustomPanel : public TCustomControl {
  WINUI_CLASS(TCustomPanel)
 public:
  explicit TCustomPanel(TComponent* owner);
  TBevelCut GetBevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut b);
  TBevelCut GetBevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut b);
  int GetBevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int w);
  TBorderStyle GetBorderStyle() const { return borderStyle_; }  // bsNone or bsSingle
  void SetBorderStyle(TBorderStyle s);
  TAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  // Draws the parent's background and painting under the panel instead of its own colour
  // (the bevels and the caption are drawn on it).
  bool GetTransparent() const { return transparent_; }
  void SetTransparent(bool v);

 protected:
  void CreateParams(TCreateParams& p) override;
  void EraseBackground(HDC dc) override;
  void Paint() override;
  RECT DisplayRect() override;

 private:
  int BevelSpace() const;
  TBevelCut bevelOuter_ = bvRaised;
  TBevelCut bevelInner_ = bvNone;
  int bevelWidth_ = 1;
  TBorderStyle borderStyle_ = bsNone;
  TAlignment alignment_ = taCenter;
  bool transparent_ = false;
};

class TPanel : public TCustomPanel {
  WINUI_CLASS(TPanel)
 public:
  using TCustomPanel::TCustomPanel;
};

class TCustomGroupBox : public TCustomControl {
  WINUI_CLASS(TCustomGroupBox)
 public:
  explicit TCustomGroupBox(TComponent* owner);

 protected:
  void CreateParams(TCreateParams& p) override;
  void Paint() override;
  RECT DisplayRect() override;
  bool ClickOnMouseUp() const override { return true; }
  int CaptionHeight();
};

class TGroupBox : public TCustomGroupBox {
  WINUI_CLASS(TGroupBox)
 public:
  using TCustomGroupBox::TCustomGroupBox;
};

class TCustomRadioGroup;

// One radio button of a radio group.
class TGroupButton : public TRadioButton {
  WINUI_CLASS(TGroupButton)
 public:
  TGroupButton(TCustomRadioGroup* group);
  void Click() override;

 private:
  TCustomRadioGroup* group_;
};

// A group box of radio buttons made from its items; OnClick runs whenever ItemIndex changes,
// by the user or by code.
class TCustomRadioGroup : public TCustomGroupBox {
  WINUI_CLASS(TCustomRadioGroup)
 public:
  explicit TCustomRadioGroup(TComponent* owner);
  ~TCustomRadioGroup() override;
  TStrings* Items() const { return items_.get(); }
  TStrings* GetItems() const { return items_.get(); }
  int GetItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  int GetColumns() const { return columns_; }
  void SetColumns(int n);
  TRadioButton* Buttons(int index) const { return buttons_.at(static_cast<size_t>(index)); }

 protected:
  void Resize() override;
  void FontChanged() override;

 private:
  friend class TGroupButton;
  void ButtonClicked(TGroupButton* button);
  void UpdateButtons();
  void ArrangeButtons();
  std::unique_ptr<TStringList> items_;
  std::vector<TGroupButton*> buttons_;
  int itemIndex_ = -1;
  int columns_ = 1;
  bool updating_ = false;
};

class TRadioGroup : public TCustomRadioGroup {
  WINUI_CLASS(TRadioGroup)
 public:
  using TCustomRadioGroup::TCustomRadioGroup;
};

}  // namespace winui
