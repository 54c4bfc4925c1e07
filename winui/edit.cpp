#include "winui/edit.h"

#include "core/text.h"

namespace winui {

const TClassInfo& TCustomEdit::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TCustomEdit", &TWinControl::StaticClass());
    c.Enum<TCustomEdit, TBorderStyle>("BorderStyle", {"bsNone", "bsSingle"},
                                      &TCustomEdit::GetBorderStyle, &TCustomEdit::SetBorderStyle);
    c.Bool<TCustomEdit>("AutoSelect", &TCustomEdit::GetAutoSelect, &TCustomEdit::SetAutoSelect);
    c.Enum<TCustomEdit, TEditCharCase>("CharCase", {"ecNormal", "ecUpperCase", "ecLowerCase"},
                                       &TCustomEdit::GetCharCase, &TCustomEdit::SetCharCase);
    c.Int<TCustomEdit>("MaxLength", &TCustomEdit::GetMaxLength, &TCustomEdit::SetMaxLength);
    c.Str<TCustomEdit>("PasswordChar", &TCustomEdit::GetPasswordChar,
                       &TCustomEdit::SetPasswordChar);
    c.Bool<TCustomEdit>("ReadOnly", &TCustomEdit::GetReadOnly, &TCustomEdit::SetReadOnly);
    return c;
  }();
  return info;
}

const TClassInfo& TEdit::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TEdit", &TCustomEdit::StaticClass());
    c.Str<TEdit>("Text", &TEdit::GetText, &TEdit::SetText);
    return c;
  }();
  return info;
}

const TClassInfo& TCustomMemo::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TCustomMemo", &TCustomEdit::StaticClass());
    c.Enum<TCustomMemo, TAlignment>("Alignment", {"taLeftJustify", "taRightJustify", "taCenter"},
                                    &TCustomMemo::GetAlignment, &TCustomMemo::SetAlignment);
    c.Obj<TCustomMemo, TStrings>("Lines", &TCustomMemo::GetLines);
    c.Enum<TCustomMemo, TScrollStyle>("ScrollBars",
                                      {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"},
                                      &TCustomMemo::GetScrollBars, &TCustomMemo::SetScrollBars);
    c.Bool<TCustomMemo>("WantReturns", &TCustomMemo::GetWantReturns, &TCustomMemo::SetWantReturns);
    c.Bool<TCustomMemo>("WantTabs", &TCustomMemo::GetWantTabs, &TCustomMemo::SetWantTabs);
    c.Bool<TCustomMemo>("WordWrap", &TCustomMemo::GetWordWrap, &TCustomMemo::SetWordWrap);
    return c;
  }();
  return info;
}

const TClassInfo& TMemo::StaticClass() {
  static const TClassInfo info("TMemo", &TCustomMemo::StaticClass());
  return info;
}

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  tabStop_ = true;
  color_ = clWindow;
  width_ = 121;
  height_ = 21;
}

void TCustomEdit::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.BaseClass = L"EDIT";
  p.Style |= ES_AUTOHSCROLL;
  if (borderStyle_ == bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
  if (readOnly_) p.Style |= ES_READONLY;
  if (!passwordChar_.empty()) p.Style |= ES_PASSWORD;
  if (charCase_ == ecUpperCase) p.Style |= ES_UPPERCASE;
  if (charCase_ == ecLowerCase) p.Style |= ES_LOWERCASE;
}

void TCustomEdit::InitWnd() {
  SendMessageW(handle_, EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
  if (!passwordChar_.empty()) {
    std::wstring w = core::Utf8ToWide(passwordChar_);
    SendMessageW(handle_, EM_SETPASSWORDCHAR, w.empty() ? 0 : w[0], 0);
  }
}

void TCustomEdit::SetReadOnly(bool v) {
  readOnly_ = v;
  if (handle_) SendMessageW(handle_, EM_SETREADONLY, v, 0);
}

void TCustomEdit::SetBorderStyle(TBorderStyle s) {
  borderStyle_ = s == bsNone ? bsNone : bsSingle;
  if (!handle_) return;
  const LONG ex = GetWindowLongW(handle_, GWL_EXSTYLE);
  SetWindowLongW(handle_, GWL_EXSTYLE,
                 borderStyle_ == bsSingle ? (ex | WS_EX_CLIENTEDGE) : (ex & ~WS_EX_CLIENTEDGE));
  SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
}

void TCustomEdit::SetCharCase(TEditCharCase c) {
  if (c == charCase_) return;
  charCase_ = c;
  if (handle_) {
    LONG st = GetWindowLongW(handle_, GWL_STYLE) & ~(ES_UPPERCASE | ES_LOWERCASE);
    if (c == ecUpperCase) st |= ES_UPPERCASE;
    if (c == ecLowerCase) st |= ES_LOWERCASE;
    SetWindowLongW(handle_, GWL_STYLE, st);
  }
  if (c == ecNormal) return;
  std::wstring w = core::Utf8ToWide(GetText());
  if (w.empty()) return;
  if (c == ecUpperCase)
    CharUpperBuffW(w.data(), static_cast<DWORD>(w.size()));
  else
    CharLowerBuffW(w.data(), static_cast<DWORD>(w.size()));
  SetText(core::WideToUtf8(w));
}

void TCustomEdit::SetMaxLength(int n) {
  maxLength_ = n < 0 ? 0 : n;
  if (handle_) SendMessageW(handle_, EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

void TCustomEdit::SetPasswordChar(const std::string& c) {
  passwordChar_ = c;
  if (handle_) {
    std::wstring w = core::Utf8ToWide(c);
    SendMessageW(handle_, EM_SETPASSWORDCHAR, w.empty() ? 0 : w[0], 0);
    Invalidate();
  }
}

int TCustomEdit::GetSelStart() const {
  DWORD start = 0;
  if (handle_) SendMessageW(handle_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<int>(start);
}

void TCustomEdit::SetSelStart(int pos) {
  if (handle_) SendMessageW(handle_, EM_SETSEL, static_cast<WPARAM>(pos), pos);
}

int TCustomEdit::GetSelLength() const {
  DWORD start = 0, end = 0;
  if (handle_)
    SendMessageW(handle_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(end - start);
}

void TCustomEdit::SetSelLength(int n) {
  int start = GetSelStart();
  if (handle_) SendMessageW(handle_, EM_SETSEL, static_cast<WPARAM>(start), start + n);
}

std::string TCustomEdit::GetSelText() const {
  std::wstring w = core::Utf8ToWide(GetText());
  int start = GetSelStart(), len = GetSelLength();
  if (start < 0 || start > static_cast<int>(w.size())) return "";
  return core::WideToUtf8(w.substr(static_cast<size_t>(start), static_cast<size_t>(len)));
}

void TCustomEdit::SelectAll() {
  if (handle_) SendMessageW(handle_, EM_SETSEL, 0, -1);
}

bool TCustomEdit::GetModified() const {
  return handle_ && SendMessageW(handle_, EM_GETMODIFY, 0, 0) != 0;
}

void TCustomEdit::SetModified(bool v) {
  if (handle_) SendMessageW(handle_, EM_SETMODIFY, v, 0);
}

void TCustomEdit::DoEnter() {
  // A click places the caret where it lands; a memo keeps its caret.
  if (autoSelect_ && handle_ && !(GetWindowLongW(handle_, GWL_STYLE) & ES_MULTILINE) &&
      GetKeyState(VK_LBUTTON) >= 0)
    SelectAll();
  TWinControl::DoEnter();
}

bool TCustomEdit::DoKeyDown(WORD& key, TShiftState shift) {
  if (TWinControl::DoKeyDown(key, shift)) return true;
  if (key == 'A' && (shift & ssCtrl) && !(shift & (ssAlt | ssShift))) {
    SelectAll();
    return true;
  }
  return false;
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

HBRUSH TCustomEdit::CtlColor(HDC dc) {
  HBRUSH b = TWinControl::CtlColor(dc);
  if (!enabled_) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  return b;
}

void TCustomEdit::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      if (HIWORD(m.WParam) == EN_CHANGE) Change();
      return;
    default:
      TWinControl::WndProc(m);
  }
}

// ---------------------------------------------------------------- memo

namespace {

// The lines of a memo, read from and written to its text.
class TMemoStrings : public TStrings {
 public:
  explicit TMemoStrings(TCustomMemo* memo) : memo_(memo) {}
  int Count() const override { return static_cast<int>(Lines().size()); }
  std::string Get(int index) const override {
    auto lines = Lines();
    Check(index, static_cast<int>(lines.size()));
    return lines[static_cast<size_t>(index)];
  }
  void Put(int index, const std::string& s) override {
    auto lines = Lines();
    Check(index, static_cast<int>(lines.size()));
    lines[static_cast<size_t>(index)] = s;
    Assign(lines);
  }
  void Insert(int index, const std::string& s) override {
    auto lines = Lines();
    Check(index, static_cast<int>(lines.size()) + 1);
    if (index == static_cast<int>(lines.size()) && memo_->HandleAllocated()) {
      // Appending goes at the end of the text without rewriting it (long reports).
      std::string text = memo_->GetText();
      std::string add = (!text.empty() && text.back() != '\n' ? "\r\n" : "") + s + "\r\n";
      std::wstring w = core::Utf8ToWide(add);
      HWND h = memo_->WindowHandle();
      int len = GetWindowTextLengthW(h);
      SendMessageW(h, EM_SETSEL, static_cast<WPARAM>(len), len);
      SendMessageW(h, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(w.c_str()));
      return;
    }
    lines.insert(lines.begin() + index, s);
    Assign(lines);
  }
  void Delete(int index) override {
    auto lines = Lines();
    Check(index, static_cast<int>(lines.size()));
    lines.erase(lines.begin() + index);
    Assign(lines);
  }
  void Clear() override { memo_->SetText(""); }
  void Assign(const std::vector<std::string>& items) override {
    std::string text;
    for (const auto& s : items) text += s + "\r\n";
    memo_->SetText(text);
  }

 private:
  std::vector<std::string> Lines() const { return core::SplitLines(memo_->GetText()); }
  static void Check(int index, int count) {
    if (index < 0 || index >= count)
      throw core::Error("List index out of bounds (" + std::to_string(index) + ")");
  }
  TCustomMemo* memo_;
};

}  // namespace

TCustomMemo::TCustomMemo(TComponent* owner)
    : TCustomEdit(owner), lines_(std::make_unique<TMemoStrings>(this)) {
  width_ = 185;
  height_ = 89;
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::CreateParams(TCreateParams& p) {
  TCustomEdit::CreateParams(p);
  p.Style &= ~ES_AUTOHSCROLL;
  p.Style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
  if (!wordWrap_) p.Style |= ES_AUTOHSCROLL;
  if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) p.Style |= WS_VSCROLL;
  if (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) p.Style |= WS_HSCROLL;
  if (alignment_ == taCenter) p.Style |= ES_CENTER;
  if (alignment_ == taRightJustify) p.Style |= ES_RIGHT;
}

void TCustomMemo::Recreate() {
  if (!handle_) return;
  // Wrapping and scroll bars are fixed when the edit window is created.
  DestroyHandle();
  HandleNeeded();
}

void TCustomMemo::SetScrollBars(TScrollStyle s) {
  if (s == scrollBars_) return;
  scrollBars_ = s;
  Recreate();
}

void TCustomMemo::SetWordWrap(bool v) {
  if (v == wordWrap_) return;
  wordWrap_ = v;
  Recreate();
}

void TCustomMemo::SetAlignment(TAlignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  Recreate();
}

namespace {
bool SameScrollInfo(HWND handle, int bar, const SCROLLINFO& before) {
  SCROLLINFO after{};
  after.cbSize = sizeof(after);
  after.fMask = SIF_ALL;
  GetScrollInfo(handle, bar, &after);
  return after.nMin == before.nMin && after.nMax == before.nMax && after.nPage == before.nPage &&
         after.nPos == before.nPos;
}
}  // namespace

void TCustomMemo::WndProc(TMessage& m) {
  if (m.Msg == WM_SETTEXT && scrollBars_ != ssNone && handle_ && IsWindowVisible(handle_)) {
    // Wine's edit control redraws its scroll bars whenever the text changes, even when they
    // stay as they were: about a millisecond each, the bulk of following a record. The text is
    // set with the control marked hidden; the bars are drawn again only when they changed.
    SCROLLINFO vert{}, horz{};
    vert.cbSize = horz.cbSize = sizeof(SCROLLINFO);
    vert.fMask = horz.fMask = SIF_ALL;
    GetScrollInfo(handle_, SB_VERT, &vert);
    GetScrollInfo(handle_, SB_HORZ, &horz);
    // Nothing waiting to be painted: showing the control again exposes all of it, frame
    // included, and painting the frame (border and bars) costs as much as the bar's redraw
    // avoided; that exposure is dropped below and only the text is painted again.
    const bool nothingPending = !GetUpdateRect(handle_, nullptr, FALSE);
    const LONG_PTR style = GetWindowLongPtrW(handle_, GWL_STYLE);
    SetWindowLongPtrW(handle_, GWL_STYLE, style & ~WS_VISIBLE);
    try {
      TCustomEdit::WndProc(m);
    } catch (...) {
      SetWindowLongPtrW(handle_, GWL_STYLE, style);
      throw;
    }
    SetWindowLongPtrW(handle_, GWL_STYLE, style);
    const bool barsChanged =
        !SameScrollInfo(handle_, SB_VERT, vert) || !SameScrollInfo(handle_, SB_HORZ, horz);
    if (nothingPending && !barsChanged) {
      RedrawWindow(handle_, nullptr, nullptr, RDW_VALIDATE | RDW_NOFRAME);
      RECT client;
      GetClientRect(handle_, &client);
      RedrawWindow(handle_, &client, nullptr, RDW_INVALIDATE | RDW_ERASE);
    } else {
      RedrawWindow(handle_, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | (barsChanged ? RDW_FRAME : 0));
    }
    return;
  }
  // Outside a dialog the system's memo takes Enter whatever its style says: a memo that wants
  // no returns drops it (Enter pressed to close a message box would otherwise go on as blank
  // lines wherever the caret is).
  if (m.Msg == WM_CHAR && m.WParam == '\r' && !wantReturns_) return;
  if (m.Msg == WM_GETDLGCODE) {
    TCustomEdit::WndProc(m);
    if (!wantTabs_) m.Result &= ~DLGC_WANTTAB;
    if (!wantReturns_) m.Result &= ~DLGC_WANTALLKEYS;
    return;
  }
  TCustomEdit::WndProc(m);
}

}  // namespace winui
