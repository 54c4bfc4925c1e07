#pragma once
// Common dialogs (open, save, print) and the printer they choose.
#include <memory>
#include <string>
#include <vector>

#include "winui/control.h"

namespace winui {

// Options bits (TOpenOptions) that the dialogs honour.
constexpr unsigned ofOverwritePrompt = 1u << 1, ofHideReadOnly = 1u << 2, ofNoChangeDir = 1u << 3,
                   ofAllowMultiSelect = 1u << 9, ofPathMustExist = 1u << 11,
                   ofFileMustExist = 1u << 12, ofCreatePrompt = 1u << 13,
                   ofNoReadOnlyReturn = 1u << 15;

class TCommonDialog : public TComponent {
  WINUI_CLASS(TCommonDialog)
 public:
  using TComponent::TComponent;
  // Shows the dialog modally (timers keep firing); true when the user confirmed.
  virtual bool Execute() = 0;

 protected:
  HWND OwnerWindow() const;
};

class TOpenDialog : public TCommonDialog {
  WINUI_CLASS(TOpenDialog)
 public:
  using TCommonDialog::TCommonDialog;
  bool Execute() override;
  // "Text files (*.txt)|*.txt|All files|*.*"
  std::string GetFilter() const { return filter_; }
  void SetFilter(const std::string& f) { filter_ = f; }
  int GetFilterIndex() const { return filterIndex_; }  // from 1
  void SetFilterIndex(int i) { filterIndex_ = i; }
  std::string GetFileName() const { return fileName_; }
  void SetFileName(const std::string& f) { fileName_ = f; }
  std::string GetInitialDir() const { return initialDir_; }
  void SetInitialDir(const std::string& d) { initialDir_ = d; }
  std::string GetDefaultExt() const { return defaultExt_; }
  void SetDefaultExt(const std::string& e) { defaultExt_ = e; }
  std::string GetTitle() const { return title_; }
  void SetTitle(const std::string& t) { title_ = t; }
  unsigned GetOptions() const { return options_; }
  void SetOptions(unsigned o) { options_ = o; }

 protected:
  bool Run(bool save);

 private:
  std::string filter_, fileName_, initialDir_, defaultExt_, title_;
  std::vector<std::string> files_;
  int filterIndex_ = 1;
  unsigned options_ = ofHideReadOnly;
};

class TSaveDialog : public TOpenDialog {
  WINUI_CLASS(TSaveDialog)
 public:
  using TOpenDialog::TOpenDialog;
  bool Execute() override;
};

// The printer chosen last (or the system's default one): pages drawn on its canvas.
class TPrinter : public TObject {
  WINUI_CLASS(TPrinter)
 public:
  TPrinter() = default;
  ~TPrinter() override;
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;
  void BeginDoc();
  void NewPage();
  void EndDoc();
  void Abort();
  TCanvas* Canvas() { return &canvas_; }
  int PageWidth();
  int PageHeight();
  int PageNumber() const { return pageNumber_; }
  std::string GetTitle() const { return title_; }
  void SetTitle(const std::string& t) { title_ = t; }
  // Takes a device context from the print dialog (the printer owns it from then on).
  void SetDC(HDC dc);

 private:
  bool EnsureDC();
  HDC dc_ = nullptr;
  TCanvas canvas_;
  bool printing_ = false;
  int pageNumber_ = 0;
  std::string title_;
};

TPrinter* Printer();

class TPrintDialog : public TCommonDialog {
  WINUI_CLASS(TPrintDialog)
 public:
  using TCommonDialog::TCommonDialog;
  // On OK the chosen printer becomes Printer()'s.
  bool Execute() override;

 private:
  int copies_ = 1;
};

}  // namespace winui
