#pragma once
// Edit fields and memos.
#include <memory>

#include "winui/control.h"
#include "winui/strings.h"

namespace winui {

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TCustomEdit : public TWinControl {
  WINUI_CLASS(TCustomEdit)
 public:
  explicit TCustomEdit(TComponent* owner);
  bool GetReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  int GetMaxLength() const { return maxLength_; }
  void SetMaxLength(int n);
  // bsSingle: the sunken frame; bsNone: the text alone on the background.
  TBorderStyle GetBorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle s);
  // Letters typed become capitals or small letters; setting it converts the text there is.
  TEditCharCase GetCharCase() const { return charCase_; }
  void SetCharCase(TEditCharCase c);
  // The whole text is selected when the field gets the focus from the keyboard or from code
  // (not by a click, which places the caret); single-line fields only.
  bool GetAutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool v) { autoSelect_ = v; }
  std::string GetPasswordChar() const { return passwordChar_; }
  void SetPasswordChar(const std::string& c);
  int GetSelStart() const;
  void SetSelStart(int pos);
  int GetSelLength() const;
  void SetSelLength(int n);
  std::string GetSelText() const;
  void SelectAll();
  void Clear() { SetText(""); }
  bool GetModified() const;
  void SetModified(bool v);
  TNotifyEvent OnChange;

 protected:
  void CreateParams(TCreateParams& p) override;
  void InitWnd() override;
  void WndProc(TMessage& m) override;
  HBRUSH CtlColor(HDC dc) override;
  void DoEnter() override;
  // Ctrl+A selects the whole text, which the system's edit control leaves undone.
  bool DoKeyDown(WORD& key, TShiftState shift) override;
  // Every change of the text, by the user or by code.
  virtual void Change();

 private:
  bool readOnly_ = false;
  int maxLength_ = 0;
  std::string passwordChar_;
  TBorderStyle borderStyle_ = bsSingle;
  TEditCharCase charCase_ = ecNormal;
  bool autoSelect_ = true;
};

class TEdit : public TCustomEdit {
  WINUI_CLASS(TEdit)
 public:
  using TCustomEdit::TCustomEdit;
};

class TCustomMemo : public TCustomEdit {
  WINUI_CLASS(TCustomMemo)
 public:
  explicit TCustomMemo(TComponent* owner);
  ~TCustomMemo() override;
  // The lines of the text (split at line breaks, not at wrapping).
  TStrings* Lines() const { return lines_.get(); }
  TStrings* GetLines() const { return lines_.get(); }
  TScrollStyle GetScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle s);
  bool GetWordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  bool GetWantReturns() const { return wantReturns_; }
  void SetWantReturns(bool v) { wantReturns_ = v; }
  bool GetWantTabs() const { return wantTabs_; }
  void SetWantTabs(bool v) { wantTabs_ = v; }
  TAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(TAlignment a);

 protected:
  void CreateParams(TCreateParams& p) override;
  void WndProc(TMessage& m) override;

 private:
  void Recreate();
  std::unique_ptr<TStrings> lines_;
  TScrollStyle scrollBars_ = ssNone;
  bool wordWrap_ = true;
  bool wantReturns_ = true;
  bool wantTabs_ = false;
  TAlignment alignment_ = taLeftJustify;
};

class TMemo : public TCustomMemo {
  WINUI_CLASS(TMemo)
 public:
  using TCustomMemo::TCustomMemo;
};

}  // namespace winui
