#include "winui/string_grid.h"

#include <windowsx.h>

#include <algorithm>

namespace winui {

const TClassInfo& TCustomGrid::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TCustomGrid", &TCustomControl::StaticClass());
    c.Int<TCustomGrid>("ColCount", &TCustomGrid::GetColCount, &TCustomGrid::SetColCount);
    c.Int<TCustomGrid>("DefaultColWidth", &TCustomGrid::GetDefaultColWidth,
                       &TCustomGrid::SetDefaultColWidth);
    c.Bool<TCustomGrid>("DefaultDrawing", &TCustomGrid::GetDefaultDrawing,
                        &TCustomGrid::SetDefaultDrawing);
    c.Int<TCustomGrid>("DefaultRowHeight", &TCustomGrid::GetDefaultRowHeight,
                       &TCustomGrid::SetDefaultRowHeight);
    c.Int<TCustomGrid>("FixedColor", &TCustomGrid::GetFixedColor, &TCustomGrid::SetFixedColor);
    c.Int<TCustomGrid>("FixedCols", &TCustomGrid::GetFixedCols, &TCustomGrid::SetFixedCols);
    c.Int<TCustomGrid>("FixedRows", &TCustomGrid::GetFixedRows, &TCustomGrid::SetFixedRows);
    c.Int<TCustomGrid>("GridLineWidth", &TCustomGrid::GetGridLineWidth,
                       &TCustomGrid::SetGridLineWidth);
    c.Set<TCustomGrid>(
        "Options",
        {"goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine", "goRangeSelect",
         "goDrawFocusSelected", "goRowSizing", "goColSizing", "goRowMoving", "goColMoving",
         "goEditing", "goTabs", "goRowSelect", "goAlwaysShowEditor", "goThumbTracking"},
        &TCustomGrid::GetOptions, &TCustomGrid::SetOptions);
    c.Int<TCustomGrid>("RowCount", &TCustomGrid::GetRowCount, &TCustomGrid::SetRowCount);
    c.Enum<TCustomGrid, TScrollStyle>("ScrollBars",
                                      {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"},
                                      &TCustomGrid::GetScrollBars, &TCustomGrid::SetScrollBars);
    return c;
  }();
  return info;
}

const TClassInfo& TCustomDrawGrid::StaticClass() {
  static const TClassInfo info("TCustomDrawGrid", &TCustomGrid::StaticClass());
  return info;
}
const TClassInfo& TDrawGrid::StaticClass() {
  static const TClassInfo info("TDrawGrid", &TCustomDrawGrid::StaticClass());
  return info;
}
const TClassInfo& TStringGrid::StaticClass() {
  static const TClassInfo info("TStringGrid", &TDrawGrid::StaticClass());
  return info;
}

TCustomGrid::TCustomGrid(TComponent* owner) : TCustomControl(owner) {
  tabStop_ = true;
  color_ = clWindow;
  width_ = 320;
  height_ = 120;
  colWidths_.assign(static_cast<size_t>(colCount_), defaultColWidth_);
  rowHeights_.assign(static_cast<size_t>(rowCount_), defaultRowHeight_);
}

void TCustomGrid::CreateParams(TCreateParams& p) {
  TCustomControl::CreateParams(p);
  p.ExStyle |= WS_EX_CLIENTEDGE;
  p.Style |= WS_CLIPCHILDREN;  // the in-cell editor
  if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) p.Style |= WS_VSCROLL;
  if (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) p.Style |= WS_HSCROLL;
}

void TCustomGrid::SetColCount(int n) {
  n = std::max(n, 1);
  int old = colCount_;
  colCount_ = n;
  colWidths_.resize(static_cast<size_t>(n), defaultColWidth_);
  if (fixedCols_ >= n) fixedCols_ = n - 1;
  SizeChanged(old, rowCount_);
  FocusCell(std::min(col_, n - 1), row_, true);
  ClampTopLeft();
  UpdateScrollRange();
  Invalidate();
}

void TCustomGrid::SetRowCount(int n) {
  n = std::max(n, 1);
  int old = rowCount_;
  rowCount_ = n;
  rowHeights_.resize(static_cast<size_t>(n), defaultRowHeight_);
  if (fixedRows_ >= n) fixedRows_ = n - 1;
  SizeChanged(colCount_, old);
  FocusCell(col_, std::min(row_, n - 1), true);
  ClampTopLeft();
  UpdateScrollRange();
  Invalidate();
}

void TCustomGrid::SetFixedCols(int n) {
  if (n < 0 || n >= colCount_)
    throw core::Error("Fixed column count must be less than column count");
  fixedCols_ = n;
  FocusCell(std::max(col_, n), row_, true);
  ClampTopLeft();
  UpdateScrollRange();
  Invalidate();
}

void TCustomGrid::SetFixedRows(int n) {
  if (n < 0 || n >= rowCount_) throw core::Error("Fixed row count must be less than row count");
  fixedRows_ = n;
  FocusCell(col_, std::max(row_, n), true);
  ClampTopLeft();
  UpdateScrollRange();
  Invalidate();
}

void TCustomGrid::SetDefaultColWidth(int w) {
  defaultColWidth_ = w;
  colWidths_.assign(static_cast<size_t>(colCount_), w);
  UpdateScrollRange();
  Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int h) {
  defaultRowHeight_ = h;
  rowHeights_.assign(static_cast<size_t>(rowCount_), h);
  UpdateScrollRange();
  Invalidate();
}

int TCustomGrid::ColWidths(int col) const { return colWidths_.at(static_cast<size_t>(col)); }
void TCustomGrid::SetColWidths(int col, int width) {
  colWidths_.at(static_cast<size_t>(col)) = std::max(width, 0);
  UpdateScrollRange();
  Invalidate();
  PlaceEditor();
}
int TCustomGrid::RowHeights(int row) const { return rowHeights_.at(static_cast<size_t>(row)); }

void TCustomGrid::SetFixedColor(TColor c) {
  fixedColor_ = c;
  Invalidate();
}
void TCustomGrid::SetGridLineWidth(int w) {
  gridLineWidth_ = std::max(w, 0);
  Invalidate();
}
void TCustomGrid::SetOptions(unsigned o) {
  options_ = o;
  FocusCell(col_, row_, true);
  Invalidate();
}
void TCustomGrid::SetScrollBars(TScrollStyle s) {
  scrollBars_ = s;
  if (handle_) {
    DestroyHandle();
    HandleNeeded();
  }
}

int TCustomGrid::ColX(int col) {
  int x = 0;
  for (int c = 0; c < fixedCols_ && c < col; ++c)
    x += colWidths_[static_cast<size_t>(c)] + gridLineWidth_;
  if (col < fixedCols_) return x;
  if (col < leftCol_) return -1;
  for (int c = leftCol_; c < col; ++c) x += colWidths_[static_cast<size_t>(c)] + gridLineWidth_;
  return x;
}

int TCustomGrid::RowY(int row) {
  int y = 0;
  for (int r = 0; r < fixedRows_ && r < row; ++r)
    y += rowHeights_[static_cast<size_t>(r)] + gridLineWidth_;
  if (row < fixedRows_) return y;
  if (row < topRow_) return -1;
  for (int r = topRow_; r < row; ++r) y += rowHeights_[static_cast<size_t>(r)] + gridLineWidth_;
  return y;
}

RECT TCustomGrid::CellRect(int col, int row) {
  if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) return RECT{0, 0, 0, 0};
  int x = ColX(col), y = RowY(row);
  RECT client = ClientRect();
  if (x < 0 || y < 0 || x >= client.right || y >= client.bottom) return RECT{0, 0, 0, 0};
  return RECT{x, y, x + colWidths_[static_cast<size_t>(col)],
              y + rowHeights_[static_cast<size_t>(row)]};
}

bool TCustomGrid::MouseToCell(int x, int y, int& col, int& row) {
  col = row = -1;
  // Shown columns (the fixed ones, then from the left column on) lie left to right, each
  // with its grid line: walk them once.
  auto find = [this](int pos, int fixed, int first, int count, const std::vector<int>& sizes) {
    int edge = 0, found = -1;
    auto visit = [&](int i) {
      int end = edge + sizes[static_cast<size_t>(i)] + gridLineWidth_;
      if (pos >= edge && pos < end) found = i;
      edge = end;
    };
    for (int i = 0; i < fixed && i < count; ++i) visit(i);
    for (int i = first; i < count && edge <= pos; ++i) visit(i);
    return found;
  };
  col = find(x, fixedCols_, leftCol_, colCount_, colWidths_);
  row = find(y, fixedRows_, topRow_, rowCount_, rowHeights_);
  return col >= 0 && row >= 0;
}

int TCustomGrid::VisibleRowCount() {
  int h = GetClientHeight() - RowY(fixedRows_ < rowCount_ ? fixedRows_ : 0);
  if (fixedRows_ >= rowCount_) return 0;
  int y = 0, n = 0;
  for (int r = topRow_; r < rowCount_; ++r) {
    y += rowHeights_[static_cast<size_t>(r)] + gridLineWidth_;
    if (y > h) break;
    ++n;
  }
  return std::max(n, 1);
}

int TCustomGrid::VisibleColCount() {
  int fixedWidth = 0;
  for (int c = 0; c < fixedCols_; ++c)
    fixedWidth += colWidths_[static_cast<size_t>(c)] + gridLineWidth_;
  int w = GetClientWidth() - fixedWidth;
  int x = 0, n = 0;
  for (int c = leftCol_; c < colCount_; ++c) {
    x += colWidths_[static_cast<size_t>(c)] + gridLineWidth_;
    if (x > w) break;
    ++n;
  }
  return std::max(n, 1);
}

void TCustomGrid::ClampTopLeft() {
  topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
  leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, colCount_ - 1));
}

void TCustomGrid::SetTopRow(int row) {
  int old = topRow_;
  topRow_ = row;
  ClampTopLeft();
  if (topRow_ != old) {
    HideEditor();
    UpdateScrollRange();
    Invalidate();
    if (OnTopLeftChanged) OnTopLeftChanged(this);
  }
}

void TCustomGrid::SetLeftCol(int col) {
  int old = leftCol_;
  leftCol_ = col;
  ClampTopLeft();
  if (leftCol_ != old) {
    HideEditor();
    UpdateScrollRange();
    Invalidate();
    if (OnTopLeftChanged) OnTopLeftChanged(this);
  }
}

void TCustomGrid::MakeVisible(int col, int row) {
  if (!handle_) return;
  if (row >= fixedRows_) {
    if (row < topRow_) SetTopRow(row);
    // One jump that is right for rows of one height (a long data grid's Last), then steps.
    if (int shown = VisibleRowCount(); row >= topRow_ + shown)
      SetTopRow(std::max(row - shown + 1, topRow_));
    while (row >= topRow_ + VisibleRowCount() && topRow_ < row) SetTopRow(topRow_ + 1);
  }
  if (col >= fixedCols_) {
    if (col < leftCol_) SetLeftCol(col);
    if (int shown = VisibleColCount(); col >= leftCol_ + shown)
      SetLeftCol(std::max(col - shown + 1, leftCol_));
    while (col >= leftCol_ + VisibleColCount() && leftCol_ < col) SetLeftCol(leftCol_ + 1);
  }
}

void TCustomGrid::UpdateScrollRange() {
  if (!handle_) return;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) {
    si.nMin = fixedRows_;
    si.nMax = rowCount_ - 1;
    si.nPage = static_cast<UINT>(VisibleRowCount());
    si.nPos = topRow_;
    SetScrollInfo(handle_, SB_VERT, &si, TRUE);
  }
  if (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) {
    si.nMin = fixedCols_;
    si.nMax = colCount_ - 1;
    si.nPage = static_cast<UINT>(VisibleColCount());
    si.nPos = leftCol_;
    SetScrollInfo(handle_, SB_HORZ, &si, TRUE);
  }
}

bool TCustomGrid::SelectCell(int col, int row) {
  bool can = true;
  if (OnSelectCell) OnSelectCell(this, col, row, can);
  return can;
}

void TCustomGrid::FocusCell(int col, int row, bool moveAnchor) {
  col = std::clamp(col, fixedCols_, std::max(fixedCols_, colCount_ - 1));
  row = std::clamp(row, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
  if ((col != col_ || row != row_) && !SelectCell(col, row)) return;
  if (col != col_ || row != row_) HideEditor();
  col_ = col;
  row_ = row;
  if (moveAnchor || !(options_ & goRangeSelect)) {
    anchorCol_ = col;
    anchorRow_ = row;
  }
  selection_ = {std::min(anchorCol_, col_), std::min(anchorRow_, row_), std::max(anchorCol_, col_),
                std::max(anchorRow_, row_)};
  if (options_ & goRowSelect) {
    selection_.Left = fixedCols_;
    selection_.Right = colCount_ - 1;
  }
  MakeVisible(col_, row_);
  Invalidate();
}

void TCustomGrid::DrawCell(int col, int row, const RECT& rect, unsigned state) {
  if (OnDrawCell) OnDrawCell(this, col, row, rect, state);
}

void TCustomGrid::Paint() {
  TCanvas* c = Canvas();
  RECT client = ClientRect();
  bool focused = handle_ && GetFocus() == handle_;
  auto drawRange = [&](int firstRow, int lastRow, int firstCol, int lastCol) {
    for (int r = firstRow; r <= lastRow && r < rowCount_; ++r) {
      int y = RowY(r);
      if (y >= client.bottom) break;  // rows below are further down
      if (y < 0) continue;
      for (int col = firstCol; col <= lastCol && col < colCount_; ++col) {
        int x = ColX(col);
        if (x >= client.right) break;
        if (x < 0) continue;
        RECT cell{x, y, x + colWidths_[static_cast<size_t>(col)],
                  y + rowHeights_[static_cast<size_t>(r)]};
        bool fixed = col < fixedCols_ || r < fixedRows_;
        unsigned state = 0;
        if (fixed) state |= gdFixed;
        bool isCurrent = col == col_ && r == row_;
        if (!fixed && ShowsSelection() && col >= selection_.Left && col <= selection_.Right &&
            r >= selection_.Top && r <= selection_.Bottom)
          state |= gdSelected;
        if (isCurrent && focused) state |= gdFocused;
        bool highlight =
            (state & gdSelected) &&
            (!isCurrent || (options_ & (goDrawFocusSelected | goRowSelect)) || !focused);
        if (defaultDrawing_) {
          c->Brush()->SetColor(fixed ? fixedColor_ : highlight ? clHighlight : GetColor());
          c->FillRect(cell);
          c->Font()->SetColor(highlight ? clHighlightText : font_->GetColor());
        }
        c->Brush()->SetColor(fixed ? fixedColor_ : highlight ? clHighlight : GetColor());
        DrawCell(col, r, cell, state);
        if (defaultDrawing_ && fixed && (options_ & (goFixedVertLine | goFixedHorzLine))) {
          RECT e = cell;
          DrawEdge(c->GetHandle(), &e, BDR_RAISEDINNER, BF_RECT);
        }
        if (defaultDrawing_ && (state & gdFocused) && !(options_ & goRowSelect)) {
          RECT f = cell;
          c->DrawFocusRect(f);
        }
        // Grid lines to the right and below the cell.
        if (gridLineWidth_ > 0) {
          bool vert = fixed ? (options_ & goFixedVertLine) : (options_ & goVertLine);
          bool horz = fixed ? (options_ & goFixedHorzLine) : (options_ & goHorzLine);
          c->Brush()->SetColor(fixed ? clBlack : clSilver);
          RECT v{cell.right, cell.top, cell.right + gridLineWidth_, cell.bottom + gridLineWidth_};
          RECT h{cell.left, cell.bottom, cell.right + gridLineWidth_, cell.bottom + gridLineWidth_};
          if (vert) c->FillRect(v);
          if (horz) c->FillRect(h);
          c->Brush()->SetColor(GetColor());
          if (!vert) c->FillRect(v);
          if (!horz) c->FillRect(h);
        }
      }
    }
  };
  drawRange(0, fixedRows_ - 1, 0, fixedCols_ - 1);
  drawRange(0, fixedRows_ - 1, leftCol_, colCount_ - 1);
  drawRange(topRow_, rowCount_ - 1, 0, fixedCols_ - 1);
  drawRange(topRow_, rowCount_ - 1, leftCol_, colCount_ - 1);
  // The part of the client area beyond the last cells.
  int right = ColX(colCount_ - 1) + colWidths_.back() + gridLineWidth_;
  int bottom = RowY(rowCount_ - 1) + rowHeights_.back() + gridLineWidth_;
  c->Brush()->SetColor(GetColor());
  if (right >= 0 && right < client.right) c->FillRect(RECT{right, 0, client.right, client.bottom});
  if (bottom >= 0 && bottom < client.bottom)
    c->FillRect(RECT{0, bottom, std::min<LONG>(right < 0 ? client.right : right, client.right),
                     client.bottom});
  TCustomControl::Paint();
}

void TCustomGrid::Resize() {
  UpdateScrollRange();
  TCustomControl::Resize();
}

bool TCustomGrid::DoKeyDown(WORD& key, TShiftState shift) {
  if (TCustomControl::DoKeyDown(key, shift)) return true;
  if (key == VK_F2 && (options_ & goEditing)) {
    ShowEditorAtEnd();
    return true;
  }
  bool extend = (shift & ssShift) && (options_ & goRangeSelect);
  int col = col_, row = row_;
  switch (key) {
    case VK_UP:
      --row;
      break;
    case VK_DOWN:
      ++row;
      break;
    case VK_LEFT:
      --col;
      break;
    case VK_RIGHT:
      ++col;
      break;
    case VK_PRIOR:
      row -= VisibleRowCount();
      break;
    case VK_NEXT:
      row += VisibleRowCount();
      break;
    case VK_HOME:
      (shift & ssCtrl) ? row = fixedRows_ : col = fixedCols_;
      break;
    case VK_END:
      (shift & ssCtrl) ? row = rowCount_ - 1 : col = colCount_ - 1;
      break;
    case VK_TAB:
      if (!(options_ & goTabs)) return false;
      col += (shift & ssShift) ? -1 : 1;
      extend = false;
      break;
    default:
      return false;
  }
  int oldCol = col_, oldRow = row_;
  FocusCell(col, row, !extend);
  if (col_ != oldCol || row_ != oldRow) Click();
  return true;
}

// Each group answers the messages it takes whole (true); the others, after what the grid does
// with them, go on to the control's own handling (false).
void TCustomGrid::WndProc(TMessage& m) {
  if (FocusMessage(m) || GridMouseMessage(m) || ScrollMessage(m)) return;
  TCustomControl::WndProc(m);
}

// The keys the grid wants from the dialog manager, and the focus mark to redraw.
bool TCustomGrid::FocusMessage(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE:
      m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | ((options_ & goTabs) ? DLGC_WANTTAB : 0);
      return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Invalidate();
      return false;
    default:
      return false;
  }
}

// Selecting cells with the left button and sizing columns by the lines between their titles.
bool TCustomGrid::GridMouseMessage(TMessage& m) {
  switch (m.Msg) {
    case WM_SETCURSOR:
      return SizingCursor(m);
    case WM_LBUTTONDOWN:
      GridButtonDown(m);
      return false;
    case WM_MOUSEMOVE:
      GridMouseMove(m);
      return false;
    case WM_LBUTTONUP:
      GridButtonUp();
      return false;
    default:
      return false;
  }
}

// The sizing arrows over a column's edge and while a column is sized.
bool TCustomGrid::SizingCursor(TMessage& m) {
  if (LOWORD(m.LParam) != HTCLIENT || reinterpret_cast<HWND>(m.WParam) != handle_) return false;
  POINT p;
  GetCursorPos(&p);
  ::ScreenToClient(handle_, &p);
  if (sizingCol_ < 0 && ColumnEdgeAt(p.x, p.y) < 0) return false;
  ::SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
  m.Result = TRUE;
  return true;
}

void TCustomGrid::GridButtonDown(const TMessage& m) {
  if (CanFocus() && GetFocus() != handle_) ::SetFocus(handle_);
  if (int edge = ColumnEdgeAt(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)); edge >= 0) {
    // Dragging the line between two titles sizes the column on its left.
    sizingCol_ = edge;
    SetCapture(handle_);
    return;
  }
  int col, row;
  if (MouseToCell(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam), col, row) && col >= fixedCols_ &&
      row >= fixedRows_) {
    bool extend = (m.WParam & MK_SHIFT) && (options_ & goRangeSelect);
    FocusCell(col, row, !extend);
    selecting_ = (options_ & goRangeSelect) != 0;
    if (selecting_) SetCapture(handle_);
    Click();
  }
}

void TCustomGrid::GridMouseMove(const TMessage& m) {
  if (sizingCol_ >= 0) {
    int left = ColX(sizingCol_);
    if (left >= 0) SetColWidths(sizingCol_, std::max(GET_X_LPARAM(m.LParam) - left, 1));
    return;
  }
  if (selecting_) {
    int col, row;
    if (MouseToCell(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam), col, row))
      FocusCell(col, row, false);
  }
}

void TCustomGrid::GridButtonUp() {
  if (sizingCol_ >= 0) {
    sizingCol_ = -1;
    if (GetCapture() == handle_) ReleaseCapture();
    return;
  }
  if (selecting_) {
    selecting_ = false;
    if (GetCapture() == handle_) ReleaseCapture();
  }
}

// The grid's own scroll bars (a scroll bar control's messages carry its window and go on).
bool TCustomGrid::ScrollMessage(TMessage& m) {
  if ((m.Msg != WM_VSCROLL && m.Msg != WM_HSCROLL) || m.LParam != 0) return false;
  bool vert = m.Msg == WM_VSCROLL;
  int pos = ScrollPosition(vert, LOWORD(m.WParam));
  if (vert)
    SetTopRow(pos);
  else
    SetLeftCol(pos);
  return true;
}

// The first scrolling row (or column) a scroll bar's request leads to, short of scrolling the
// last ones out of sight.
int TCustomGrid::ScrollPosition(bool vert, int request) {
  int pos = vert ? topRow_ : leftCol_;
  int page = vert ? VisibleRowCount() : VisibleColCount();
  switch (request) {
    case SB_LINEUP:
      --pos;
      break;
    case SB_LINEDOWN:
      ++pos;
      break;
    case SB_PAGEUP:
      pos -= page;
      break;
    case SB_PAGEDOWN:
      pos += page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO si{};
      si.cbSize = sizeof(si);
      si.fMask = SIF_TRACKPOS;
      GetScrollInfo(handle_, vert ? SB_VERT : SB_HORZ, &si);
      pos = si.nTrackPos;
      break;
    }
    case SB_TOP:
      pos = 0;
      break;
    case SB_BOTTOM:
      pos = vert ? rowCount_ : colCount_;
      break;
    default:
      break;
  }
  int last = (vert ? rowCount_ : colCount_) - page;
  return std::min(pos, std::max(last, vert ? fixedRows_ : fixedCols_));
}

int TCustomGrid::ColumnEdgeAt(int x, int y) {
  if (!(options_ & goColSizing) || fixedRows_ == 0 || y < 0 ||
      y >= RowY(fixedRows_ - 1) + RowHeights(fixedRows_ - 1))
    return -1;
  constexpr int kGrip = 2;  // pixels either side of the line that catch the mouse
  int found = -1;
  auto check = [&](int c) {
    int left = ColX(c);
    if (left < 0) return;
    int right = left + colWidths_[static_cast<size_t>(c)];
    if (x >= right - kGrip && x <= right + gridLineWidth_ + kGrip) found = c;
  };
  for (int c = 0; c < fixedCols_ && c < colCount_; ++c) check(c);
  RECT client = ClientRect();
  for (int c = leftCol_; c < colCount_ && ColX(c) < client.right; ++c) check(c);
  return found;
}

// ---------------------------------------------------------------- string grid

TStringGrid::TStringGrid(TComponent* owner) : TDrawGrid(owner) { SizeChanged(0, 0); }

void TStringGrid::SizeChanged(int, int) {
  cells_.resize(static_cast<size_t>(GetRowCount()));
  for (auto& row : cells_) row.resize(static_cast<size_t>(GetColCount()));
}

std::string TStringGrid::Cells(int col, int row) const {
  if (row < 0 || row >= static_cast<int>(cells_.size()) || col < 0 || col >= GetColCount())
    return "";
  return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void TStringGrid::SetCells(int col, int row, const std::string& text) {
  if (row < 0 || row >= GetRowCount() || col < 0 || col >= GetColCount())
    throw core::Error("Grid index out of range (" + std::to_string(col) + ", " +
                      std::to_string(row) + ")");
  auto& cell = cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
  if (cell == text) return;
  cell = text;
  RECT r = CellRect(col, row);
  if (handle_ && r.right > r.left) InvalidateRect(handle_, &r, FALSE);
}

std::vector<std::string> TStringGrid::Cols(int col) const {
  std::vector<std::string> out;
  for (int r = 0; r < GetRowCount(); ++r) out.push_back(Cells(col, r));
  return out;
}

std::vector<std::string> TStringGrid::Rows(int row) const {
  std::vector<std::string> out;
  for (int c = 0; c < GetColCount(); ++c) out.push_back(Cells(c, row));
  return out;
}

std::string TStringGrid::GetEditText(int col, int row) {
  std::string value = Cells(col, row);
  if (OnGetEditText) OnGetEditText(this, col, row, value);
  return value;
}

void TStringGrid::SetEditText(int col, int row, const std::string& value) {
  SetCells(col, row, value);
  if (OnSetEditText) OnSetEditText(this, col, row, value);
}

void TStringGrid::DrawCell(int col, int row, const RECT& rect, unsigned state) {
  if (GetDefaultDrawing()) {
    Canvas()->Brush()->SetStyle(bsClear);
    RECT r = rect;
    Canvas()->TextRect(r, rect.left + 2, rect.top + 2, Cells(col, row));
  }
  TDrawGrid::DrawCell(col, row, rect, state);
}

}  // namespace winui
