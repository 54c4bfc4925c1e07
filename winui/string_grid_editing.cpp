// The grid's in-cell editor (goEditing): the edit shown over the current cell, and when the
// grid opens, keeps and drops it.
#include "winui/string_grid.h"

#include "core/text.h"

namespace winui {

const TClassInfo& TInplaceEdit::StaticClass() {
  static const TClassInfo info("TInplaceEdit", &TCustomEdit::StaticClass());
  return info;
}

TInplaceEdit::TInplaceEdit(TCustomGrid* grid) : TCustomEdit(grid), grid_(grid) {
  visible_ = false;
  tabStop_ = false;
}

void TInplaceEdit::CreateParams(TCreateParams& p) {
  TCustomEdit::CreateParams(p);
  p.ExStyle &= ~WS_EX_CLIENTEDGE;
}

void TInplaceEdit::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE:
      // Enter, Escape, Tab and the arrows belong to the editor while it is open.
      m.Result = DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
      return;
    case WM_KILLFOCUS:
      TCustomEdit::WndProc(m);
      // Another window took the focus: the text is kept.
      Guard([this] { grid_->HideEditor(); });
      return;
    default:
      TCustomEdit::WndProc(m);
  }
}

bool TInplaceEdit::DoKeyDown(WORD& key, TShiftState shift) {
  if (TCustomEdit::DoKeyDown(key, shift)) return true;
  switch (key) {
    case VK_RETURN:
      grid_->HideEditor();
      return true;
    case VK_ESCAPE:
      grid_->CancelEditor();
      return true;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_TAB:
      grid_->HideEditor();
      return grid_->DoKeyDown(key, shift);
    default:
      return false;
  }
}

bool TCustomGrid::CanEditShow() {
  return (options_ & goEditing) && !(options_ & goRowSelect) && col_ >= fixedCols_ &&
         row_ >= fixedRows_ && handle_;
}

std::string TCustomGrid::GetEditText(int col, int row) {
  std::string value;
  if (OnGetEditText) OnGetEditText(this, col, row, value);
  return value;
}

void TCustomGrid::SetEditText(int col, int row, const std::string& value) {
  if (OnSetEditText) OnSetEditText(this, col, row, value);
}

void TCustomGrid::PlaceEditor() {
  if (!editorShown_ || !editor_) return;
  RECT r = CellRect(editCol_, editRow_);
  editor_->SetBounds(r.left, r.top, RectWidth(r), RectHeight(r));
}

void TCustomGrid::ShowEditor() {
  if (editorShown_ || !CanEditShow()) return;
  MakeVisible(col_, row_);
  if (!editor_) {
    editor_ = new TInplaceEdit(this);
    editor_->SetParent(this);
  }
  editCol_ = col_;
  editRow_ = row_;
  editor_->SetText(GetEditText(col_, row_));
  editorShown_ = true;
  PlaceEditor();
  editor_->SetVisible(true);
  editor_->SetFocus();
  editor_->SelectAll();
}

void TCustomGrid::HideEditor() {
  if (!editorShown_) return;
  // Marked hidden first: hiding moves the focus, which comes back here.
  editorShown_ = false;
  std::string text = editor_->GetText();
  bool hadFocus = GetFocus() == editor_->WindowHandle();
  editor_->SetVisible(false);
  if (hadFocus) ::SetFocus(handle_);
  Invalidate();
  SetEditText(editCol_, editRow_, text);
}

void TCustomGrid::CancelEditor() {
  if (!editorShown_) return;
  editorShown_ = false;
  bool hadFocus = GetFocus() == editor_->WindowHandle();
  editor_->SetVisible(false);
  if (hadFocus) ::SetFocus(handle_);
  Invalidate();
}

bool TCustomGrid::DoKeyPress(wchar_t& key) {
  if (TCustomControl::DoKeyPress(key)) return true;
  if (!(options_ & goEditing) || key < L' ') return false;
  // The first character typed replaces the cell's text; characters that were on their way
  // to the grid when the editor opened follow it there.
  if (!editorShown_) ShowEditor();
  if (!editorShown_) return false;
  SendMessageW(editor_->Handle(), WM_CHAR, key, 1);
  return true;
}

void TCustomGrid::DblClick() {
  TCustomControl::DblClick();
  if (options_ & goEditing) ShowEditorAtEnd();
}

// Opened to change the text rather than replace it: the caret after the text.
void TCustomGrid::ShowEditorAtEnd() {
  ShowEditor();
  if (editorShown_)
    editor_->SetSelStart(static_cast<int>(core::Utf8ToWide(editor_->GetText()).size()));
}

}  // namespace winui
