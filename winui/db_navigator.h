#pragma once
// The navigator of a data source: a row of buttons that move through the rows and insert,
// delete, edit, post and cancel, each enabled only when its action applies; deleting asks
// first. Each button shows its own hint.
#include <array>
#include <memory>

#include "winui/data_source.h"
#include "winui/panel.h"
#include "winui/speed_button.h"

namespace winui {

enum TNavigateBtn {
  nbFirst,
  nbPrior,
  nbNext,
  nbLast,
  nbInsert,
  nbDelete,
  nbEdit,
  nbPost,
  nbCancel,
  nbRefresh
};
constexpr int kNavButtonCount = 10;
// VisibleButtons bits (1 << TNavigateBtn); refresh is hidden unless asked for.
constexpr unsigned kNavDefaultButtons = (1u << nbRefresh) - 1;

class TDBNavigator;

// One button of the navigator: a speed button whose glyph is its action's sign (two images:
// enabled, disabled).
class TNavButton : public TSpeedButton {
  WINUI_CLASS(TNavButton)
 public:
  TNavButton(TDBNavigator* navigator, TNavigateBtn kind);
  TNavigateBtn Kind() const { return kind_; }

 private:
  TNavigateBtn kind_;
};

class TDBNavigator : public TCustomPanel {
  WINUI_CLASS(TDBNavigator)
 public:
  explicit TDBNavigator(TComponent* owner);
  TDataSource* GetDataSource() const { return link_.DataSource(); }
  void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
  unsigned GetVisibleButtons() const { return visibleButtons_; }
  void SetVisibleButtons(unsigned buttons);
  bool GetConfirmDelete() const { return confirmDelete_; }
  void SetConfirmDelete(bool v) { confirmDelete_ = v; }
  // One hint per button in TNavigateBtn order; missing lines keep the default hints.
  TStrings* Hints() const { return hints_.get(); }
  TStrings* GetHints() const { return hints_.get(); }
  TNavButton* Buttons(TNavigateBtn kind) const { return buttons_[kind]; }

  // Runs a button's action as its click does (BeforeAction, the action, then OnClick); a
  // disabled or hidden button still acts, as when a program calls it.
  void BtnClick(TNavigateBtn kind);

  // Before and after a button's action (the action may have been refused: a delete answered
  // Cancel still reports the click).
  std::function<void(TObject* sender, TNavigateBtn button)> BeforeAction;
  std::function<void(TObject* sender, TNavigateBtn button)> OnClick;

 protected:
  void Resize() override;

 private:
  void UpdateButtons();
  void UpdateHints();
  void ArrangeButtons();
  TDataLink link_;
  std::array<TNavButton*, kNavButtonCount> buttons_{};
  unsigned visibleButtons_ = kNavDefaultButtons;
  bool confirmDelete_ = true;
  std::string deleteQuestion_ = "Supprimer l'enregistrement ?";
  std::unique_ptr<TStringList> hints_;
};

}  // namespace winui
