#include "winui/dialogs.h"

#include <commdlg.h>

#include "core/error.h"
#include "core/text.h"
#include "winui/application.h"
#include "winui/form.h"

namespace winui {

const TClassInfo& TCommonDialog::StaticClass() {
  static const TClassInfo info("TCommonDialog", &TComponent::StaticClass());
  return info;
}

const TClassInfo& TOpenDialog::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TOpenDialog", &TCommonDialog::StaticClass());
    c.Str<TOpenDialog>("DefaultExt", &TOpenDialog::GetDefaultExt, &TOpenDialog::SetDefaultExt);
    c.Str<TOpenDialog>("FileName", &TOpenDialog::GetFileName, &TOpenDialog::SetFileName);
    c.Str<TOpenDialog>("Filter", &TOpenDialog::GetFilter, &TOpenDialog::SetFilter);
    c.Int<TOpenDialog>("FilterIndex", &TOpenDialog::GetFilterIndex, &TOpenDialog::SetFilterIndex);
    c.Str<TOpenDialog>("InitialDir", &TOpenDialog::GetInitialDir, &TOpenDialog::SetInitialDir);
    c.Str<TOpenDialog>("Title", &TOpenDialog::GetTitle, &TOpenDialog::SetTitle);
    return c;
  }();
  return info;
}

const TClassInfo& TSaveDialog::StaticClass() {
  static const TClassInfo info("TSaveDialog", &TOpenDialog::StaticClass());
  return info;
}

const TClassInfo& TPrintDialog::StaticClass() {
  static const TClassInfo info("TPrintDialog", &TCommonDialog::StaticClass());
  return info;
}

const TClassInfo& TPrinter::StaticClass() {
  static const TClassInfo info("TPrinter", &TObject::StaticClass());
  return info;
}

HWND TCommonDialog::OwnerWindow() const {
  HWND h = GetActiveWindow();
  if (!h && Application->MainForm() && Application->MainForm()->HandleAllocated())
    h = Application->MainForm()->WindowHandle();
  return h;
}

bool TOpenDialog::Run(bool save) {
  std::wstring filter = core::Utf8ToWide(filter_);
  for (auto& ch : filter) {
    if (ch == L'|') ch = L'\0';
  }
  filter += L'\0';
  filter += L'\0';
  std::vector<wchar_t> file(32768, L'\0');
  std::wstring initial = core::Utf8ToWide(fileName_);
  wcsncpy(file.data(), initial.c_str(), file.size() - 1);
  std::wstring dir = core::Utf8ToWide(initialDir_), ext = core::Utf8ToWide(defaultExt_),
               title = core::Utf8ToWide(title_);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = OwnerWindow();
  ofn.lpstrFilter = filter_.empty() ? nullptr : filter.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(filterIndex_);
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = dir.empty() ? nullptr : dir.c_str();
  ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_ENABLESIZING;
  if (options_ & ofOverwritePrompt) ofn.Flags |= OFN_OVERWRITEPROMPT;
  if (options_ & ofHideReadOnly) ofn.Flags |= OFN_HIDEREADONLY;
  if (options_ & ofNoChangeDir) ofn.Flags |= OFN_NOCHANGEDIR;
  if (options_ & ofAllowMultiSelect) ofn.Flags |= OFN_ALLOWMULTISELECT;
  if (options_ & ofPathMustExist) ofn.Flags |= OFN_PATHMUSTEXIST;
  if (options_ & ofFileMustExist) ofn.Flags |= OFN_FILEMUSTEXIST;
  if (options_ & ofCreatePrompt) ofn.Flags |= OFN_CREATEPROMPT;
  if (options_ & ofNoReadOnlyReturn) ofn.Flags |= OFN_NOREADONLYRETURN;
  BOOL ok = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
  if (!ok) return false;
  filterIndex_ = static_cast<int>(ofn.nFilterIndex);
  files_.clear();
  // With several files the buffer holds the folder, then each name, separated by nulls.
  std::wstring first(file.data());
  const wchar_t* p = file.data() + first.size() + 1;
  if ((options_ & ofAllowMultiSelect) && *p) {
    while (*p) {
      std::wstring name(p);
      files_.push_back(core::WideToUtf8(first + L"\\" + name));
      p += name.size() + 1;
    }
    fileName_ = files_.front();
  } else {
    fileName_ = core::WideToUtf8(first);
    files_.push_back(fileName_);
  }
  return true;
}

bool TOpenDialog::Execute() { return Run(false); }
bool TSaveDialog::Execute() { return Run(true); }

// ---------------------------------------------------------------- printer

TPrinter* Printer() {
  static TPrinter* printer = new TPrinter;
  return printer;
}

TPrinter::~TPrinter() {
  canvas_.SetHandle(nullptr);
  if (dc_) DeleteDC(dc_);
}

void TPrinter::SetDC(HDC dc) {
  if (printing_) throw core::Error("Printing in progress");
  canvas_.SetHandle(nullptr);
  if (dc_) DeleteDC(dc_);
  dc_ = dc;
}

bool TPrinter::EnsureDC() {
  if (dc_) return true;
  PRINTDLGW pd{};
  pd.lStructSize = sizeof(pd);
  pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  if (!PrintDlgW(&pd)) return false;
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
  dc_ = pd.hDC;
  return dc_ != nullptr;
}

void TPrinter::BeginDoc() {
  if (printing_) throw core::Error("Printing in progress");
  if (!EnsureDC()) throw core::Error("There is no default printer currently selected");
  std::wstring title = core::Utf8ToWide(title_);
  DOCINFOW di{};
  di.cbSize = sizeof(di);
  di.lpszDocName = title.c_str();
  if (StartDocW(dc_, &di) <= 0) throw core::Error("Printing could not start");
  StartPage(dc_);
  printing_ = true;
  pageNumber_ = 1;
  canvas_.SetHandle(dc_);
}

void TPrinter::NewPage() {
  if (!printing_) throw core::Error("Printer is not currently printing");
  canvas_.SetHandle(nullptr);
  EndPage(dc_);
  StartPage(dc_);
  ++pageNumber_;
  canvas_.SetHandle(dc_);
}

void TPrinter::EndDoc() {
  if (!printing_) throw core::Error("Printer is not currently printing");
  canvas_.SetHandle(nullptr);
  EndPage(dc_);
  ::EndDoc(dc_);
  printing_ = false;
}

void TPrinter::Abort() {
  if (!printing_) return;
  canvas_.SetHandle(nullptr);
  AbortDoc(dc_);
  printing_ = false;
}

int TPrinter::PageWidth() { return EnsureDC() ? GetDeviceCaps(dc_, HORZRES) : 0; }
int TPrinter::PageHeight() { return EnsureDC() ? GetDeviceCaps(dc_, VERTRES) : 0; }

bool TPrintDialog::Execute() {
  PRINTDLGW pd{};
  pd.lStructSize = sizeof(pd);
  pd.hwndOwner = OwnerWindow();
  pd.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
  pd.nCopies = static_cast<WORD>(copies_);
  if (!PrintDlgW(&pd)) return false;
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
  copies_ = pd.nCopies;
  Printer()->SetDC(pd.hDC);
  return true;
}

}  // namespace winui
