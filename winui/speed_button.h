#pragma once
// Speed buttons and bit buttons: buttons that draw a glyph beside their caption. Speed buttons
// take no focus and can stay down, alone or in groups (GroupIndex, AllowAllUp).
#include <memory>

#include "winui/button.h"

namespace winui {

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TBitBtnKind {
  bkCustom,
  bkOK,
  bkCancel,
  bkHelp,
  bkYes,
  bkNo,
  bkClose,
  bkAbort,
  bkRetry,
  bkIgnore,
  bkAll
};

// The glyph-and-caption drawing the two share.
void DrawButtonFace(TCanvas* canvas, const RECT& rect, const std::string& caption, TBitmap* glyph,
                    int numGlyphs, int glyphIndex, TButtonLayout layout, int margin, int spacing,
                    bool enabled, bool down);

class TSpeedButton : public TGraphicControl {
  WINUI_CLASS(TSpeedButton)
 public:
  explicit TSpeedButton(TComponent* owner);
  int GetGroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int v);
  bool GetDown() const { return down_; }
  // Going down puts the other buttons of the group up; a down button of a group that does not
  // allow all up stays down. Runs no click.
  void SetDown(bool v);
  bool GetAllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool v);
  bool GetFlat() const { return flat_; }
  void SetFlat(bool v);
  TBitmap* Glyph() const { return glyph_.get(); }
  TBitmap* GetGlyph() const { return glyph_.get(); }
  int GetNumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int n);
  TButtonLayout GetLayout() const { return layout_; }
  void SetLayout(TButtonLayout l);
  int GetMargin() const { return margin_; }
  void SetMargin(int v);
  int GetSpacing() const { return spacing_; }
  void SetSpacing(int v);
  // As a user's click: the down state changes as the group allows, then OnClick.
  void Press();

 protected:
  void Paint() override;
  void WndProc(TMessage& m) override;
  bool ClickOnMouseUp() const override { return false; }

 private:
  void UpdateExclusive();
  int groupIndex_ = 0;
  bool down_ = false, allowAllUp_ = false, flat_ = false;
  bool pressing_ = false, hot_ = false;
  std::unique_ptr<TBitmap> glyph_;
  int numGlyphs_ = 1;
  TButtonLayout layout_ = blGlyphLeft;
  int margin_ = -1, spacing_ = 4;
};

class TBitBtn : public TButton {
  WINUI_CLASS(TBitBtn)
 public:
  explicit TBitBtn(TComponent* owner);
  TBitBtnKind GetKind() const { return kind_; }
  // A standard kind sets the caption and the modal result.
  void SetKind(TBitBtnKind k);
  TBitmap* Glyph() const { return glyph_.get(); }
  TBitmap* GetGlyph() const { return glyph_.get(); }
  int GetNumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int n);
  TButtonLayout GetLayout() const { return layout_; }
  void SetLayout(TButtonLayout l);
  int GetMargin() const { return margin_; }
  void SetMargin(int v);
  int GetSpacing() const { return spacing_; }
  void SetSpacing(int v);

 protected:
  void CreateParams(TCreateParams& p) override;
  void WndProc(TMessage& m) override;

 private:
  TBitBtnKind kind_ = bkCustom;
  std::unique_ptr<TBitmap> glyph_;
  int numGlyphs_ = 1;
  TButtonLayout layout_ = blGlyphLeft;
  int margin_ = -1, spacing_ = 4;
};

}  // namespace winui
