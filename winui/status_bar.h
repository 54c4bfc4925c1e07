#pragma once
// Status bars with fixed-width panels (the last one takes the rest) or one simple panel.
#include <memory>
#include <vector>

#include "winui/control.h"

namespace winui {

class TCustomStatusBar;
enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };
enum TStatusPanelStyle { psText, psOwnerDraw };

class TStatusPanel : public TPersistent {
  WINUI_CLASS(TStatusPanel)
 public:
  explicit TStatusPanel(TCustomStatusBar* bar) : bar_(bar) {}
  std::string GetText() const { return text_; }
  void SetText(const std::string& t);
  int GetWidth() const { return width_; }
  void SetWidth(int w);
  TAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  TStatusPanelBevel GetBevel() const { return bevel_; }
  void SetBevel(TStatusPanelBevel b);
  TStatusPanelStyle GetStyle() const { return style_; }
  void SetStyle(TStatusPanelStyle s);
  int Index() const;

 private:
  TCustomStatusBar* bar_;
  std::string text_;
  int width_ = 50;
  TAlignment alignment_ = taLeftJustify;
  TStatusPanelBevel bevel_ = pbLowered;
  TStatusPanelStyle style_ = psText;
};

class TStatusPanels : public TPersistent {
  WINUI_CLASS(TStatusPanels)
 public:
  explicit TStatusPanels(TCustomStatusBar* bar) : bar_(bar) {}
  TStatusPanel* Add();
  int Count() const { return static_cast<int>(items_.size()); }
  int GetCount() const { return Count(); }
  TStatusPanel* Items(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
  TStatusPanel* operator[](int index) const { return Items(index); }
  void Clear();
  void Delete(int index);

 private:
  friend class TStatusPanel;
  TCustomStatusBar* bar_;
  std::vector<std::unique_ptr<TStatusPanel>> items_;
};

class TCustomStatusBar : public TWinControl {
  WINUI_CLASS(TCustomStatusBar)
 public:
  explicit TCustomStatusBar(TComponent* owner);
  TStatusPanels* Panels() const { return panels_.get(); }
  TStatusPanels* GetPanels() const { return panels_.get(); }
  // Adds panels of these widths.
  void SetPanelWidths(const std::vector<int>& widths);
  bool GetSimplePanel() const { return simplePanel_; }
  void SetSimplePanel(bool v);
  std::string GetSimpleText() const { return simpleText_; }
  void SetSimpleText(const std::string& t);
  bool GetSizeGrip() const { return sizeGrip_; }
  void SetSizeGrip(bool v);
  bool GetAutoHint() const { return autoHint_; }
  void SetAutoHint(bool v) { autoHint_ = v; }
  // The text of a panel as the window shows it (tests and the skin engine read it back).
  std::string PanelText(int index) const;
  // Where the application's hint goes: the simple text, or the first panel.
  void ShowHintText(const std::string& hint);
  std::function<void(TCustomStatusBar* bar, TStatusPanel* panel, const RECT& rect)> OnDrawPanel;

  void UpdatePanels();
  void UpdatePanel(int index);

 protected:
  void CreateParams(TCreateParams& p) override;
  void InitWnd() override { UpdatePanels(); }
  void WndProc(TMessage& m) override;

 private:
  std::unique_ptr<TStatusPanels> panels_;
  bool simplePanel_ = false;
  std::string simpleText_;
  bool sizeGrip_ = true;
  bool autoHint_ = false;
  int sizedWidth_ = -1;  // the window's width at its last WM_SIZE
};

class TStatusBar : public TCustomStatusBar {
  WINUI_CLASS(TStatusBar)
 public:
  using TCustomStatusBar::TCustomStatusBar;
};

}  // namespace winui
