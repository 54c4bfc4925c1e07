#include "winui/db_grid.h"

#include <algorithm>

namespace winui {

namespace {
constexpr int kIndicatorWidth = 11;
}

const TClassInfo& TColumn::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TColumn", &TPersistent::StaticClass());
    c.Str<TColumn>("FieldName", &TColumn::GetFieldName, &TColumn::SetFieldName);
    c.Str<TColumn>("Title", &TColumn::GetTitle, &TColumn::SetTitle);
    c.Int<TColumn>("Width", &TColumn::GetWidth, &TColumn::SetWidth);
    return c;
  }();
  return info;
}

const TClassInfo& TDBGrid::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TDBGrid", &TCustomGrid::StaticClass());
    c.Obj<TDBGrid, TDataSource>("DataSource", &TDBGrid::GetDataSource);
    c.Set<TDBGrid>("DBOptions",
                   {"dgTitles", "dgIndicator", "dgColLines", "dgRowLines", "dgRowSelect"},
                   &TDBGrid::GetDBOptions, &TDBGrid::SetDBOptions);
    return c;
  }();
  return info;
}

void TColumn::SetFieldName(const std::string& name) {
  fieldName_ = name;
  grid_->Invalidate();
}

void TColumn::SetTitle(const std::string& title) {
  title_ = title;
  grid_->Invalidate();
}

void TColumn::SetWidth(int width) {
  width_ = std::max(width, 0);
  grid_->LayoutChanged();
}

TDBGrid::TDBGrid(TComponent* owner) : TCustomGrid(owner) {
  link_.OnDataEvent = [this](TDataEvent e, const std::string&) {
    switch (e) {
      case TDataEvent::RecordMoved:
        // The rows are the same: only the current one changes (the grid repaints what moved).
        if (RowCountMatches()) {
          // Hidden (its page not shown): moving the row scrolls and invalidates a window nobody
          // sees, at every move; the row follows once, when the grid is shown or asked.
          if (HandleAllocated() && !IsWindowVisible(Handle())) {
            rowStale_ = true;
            break;
          }
          SyncRow();
          break;
        }
        [[fallthrough]];
      case TDataEvent::DataChanged:
      case TDataEvent::StateChanged:
        LayoutChanged();
        Invalidate();
        break;
      case TDataEvent::FieldChanged:
        Invalidate();
        break;
      case TDataEvent::UpdateRecord:
        break;
    }
  };
  LayoutChanged();
}

void TDBGrid::SetDBOptions(unsigned o) {
  dbOptions_ = o;
  LayoutChanged();
}

TColumn* TDBGrid::AddColumn(const std::string& fieldName, const std::string& title, int width) {
  auto column = std::make_unique<TColumn>(this);
  TColumn* c = column.get();
  columns_.push_back(std::move(column));
  c->SetFieldName(fieldName);
  c->SetTitle(title);
  c->SetWidth(width);
  return c;
}

int TDBGrid::InsertRow() const {
  TDataSource* s = link_.DataSource();
  const int at = s ? s->InsertRecNo() : 0;
  return at > 0 ? GetFixedRows() + at - 1 : 0;
}

int TDBGrid::RowsShown() const {
  TDataSource* s = link_.DataSource();
  if (!s || !s->Active()) return 0;
  return s->RecordCount() + (s->InsertRecNo() > 0 ? 1 : 0);
}

int TDBGrid::GridRowOf(int recNo) const {
  const int insertRow = InsertRow();
  const int row = GetFixedRows() + recNo - 1;
  return insertRow > 0 && row >= insertRow ? row + 1 : row;
}

int TDBGrid::RecNoOf(int gridRow) const {
  const int insertRow = InsertRow();
  if (insertRow > 0 && gridRow == insertRow) return 0;
  const int recNo = gridRow - GetFixedRows() + 1;
  return insertRow > 0 && gridRow > insertRow ? recNo - 1 : recNo;
}

std::string TDBGrid::CellText(int col, int row) const {
  const int i = col - GetFixedCols();
  if (i < 0 || i >= ColumnCount()) return {};
  const TColumn* column = columns_[static_cast<size_t>(i)].get();
  if (row < GetFixedRows()) return column->GetTitle();
  TDataSource* s = link_.DataSource();
  if (!s || !s->Active()) return {};
  if (row == InsertRow()) return s->FieldText(column->GetFieldName());
  const int recNo = RecNoOf(row);
  if (recNo < 1 || recNo > s->RecordCount()) return {};
  return s->RowText(recNo - 1, column->GetFieldName());
}

bool TDBGrid::ShowsSelection() const { return RowsShown() > 0; }

void TDBGrid::LayoutChanged() {
  ++syncing_;
  try {
    int fixedCols = (dbOptions_ & dgIndicator) ? 1 : 0;
    int fixedRows = (dbOptions_ & dgTitles) ? 1 : 0;
    const int records = RowsShown();
    if (GetColCount() != fixedCols + std::max(1, ColumnCount()))
      SetColCount(fixedCols + std::max(1, ColumnCount()));
    if (GetRowCount() != fixedRows + std::max(1, records))
      SetRowCount(fixedRows + std::max(1, records));
    if (GetFixedCols() != fixedCols) SetFixedCols(fixedCols);
    if (GetFixedRows() != fixedRows) SetFixedRows(fixedRows);
    // Each width set recomputes the scroll range and repaints: only the ones that differ.
    if (fixedCols && ColWidths(0) != kIndicatorWidth) SetColWidths(0, kIndicatorWidth);
    for (int i = 0; i < ColumnCount(); ++i) {
      const int width = columns_[static_cast<size_t>(i)]->GetWidth();
      if (ColWidths(fixedCols + i) != width) SetColWidths(fixedCols + i, width);
    }
    unsigned o =
        GetOptions() & ~(goVertLine | goHorzLine | goRangeSelect | goRowSelect | goEditing);
    if (dbOptions_ & dgColLines) o |= goVertLine;
    if (dbOptions_ & dgRowLines) o |= goHorzLine;
    if (dbOptions_ & dgRowSelect) o |= goRowSelect;
    if (o != GetOptions()) SetOptions(o);
  } catch (...) {
    --syncing_;
    throw;
  }
  --syncing_;
  SyncRow();
}

bool TDBGrid::RowCountMatches() const {
  return GetRowCount() == ((dbOptions_ & dgTitles) ? 1 : 0) + std::max(1, RowsShown());
}

void TDBGrid::UpdateDeferred() {
  if (rowStale_) SyncRow();
}

void TDBGrid::SyncRow() {
  rowStale_ = false;
  TDataSource* s = link_.DataSource();
  if (!s || !s->Active()) return;
  // The row being inserted is the current one.
  int row = InsertRow();
  if (row == 0) {
    if (s->RecNo() <= 0) return;
    row = GridRowOf(s->RecNo());
  }
  if (row == GetRow() || row >= GetRowCount()) return;
  ++syncing_;
  try {
    SetRow(row);
  } catch (...) {
    --syncing_;
    throw;
  }
  --syncing_;
}

bool TDBGrid::SelectCell(int col, int row) {
  TDataSource* s = link_.DataSource();
  if (!syncing_ && row != GetRow() && s && s->Active() && !s->IsEmpty()) {
    if (const int insertRow = InsertRow(); insertRow > 0) {
      // Leaving the new row: it is posted (and stays where it is shown) or, untouched, dropped
      // (and the rows below it move up); then the source moves to the row clicked. The grid
      // has followed the source on the way.
      const int records = s->RecordCount();
      int recNo = RecNoOf(row);
      s->CheckBrowseMode();
      if (s->State() == dsInsert) return false;  // refused: the new row stays
      if (s->RecordCount() > records && row > insertRow) ++recNo;
      s->MoveTo(recNo);
      SyncRow();
      return false;
    }
    // The source moves first (posting a pending edit); the grid follows only if it did.
    int recNo = RecNoOf(row);
    s->MoveTo(recNo);
    if (s->RecNo() != recNo) return false;
  }
  return TCustomGrid::SelectCell(col, row);
}

void TDBGrid::DrawCell(int col, int row, const RECT& rect, unsigned state) {
  TCanvas* c = Canvas();
  TDataSource* s = link_.DataSource();
  int fixedCols = GetFixedCols(), fixedRows = GetFixedRows();
  bool active = s && s->Active();
  if (GetDefaultDrawing()) {
    c->Brush()->SetStyle(bsClear);
    RECT r = rect;
    if (col < fixedCols) {
      // The indicator: an arrow at the current row, a star while inserting, a bar while editing.
      if (row >= fixedRows && active && row == GetRow() && (s->RecNo() > 0 || InsertRow() > 0)) {
        HDC dc = c->GetHandle();
        int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
        if (s->State() == dsInsert) {
          c->TextRect(r, rect.left + 1, rect.top + 2, "*");
        } else if (s->State() == dsEdit) {
          c->TextRect(r, rect.left + 2, rect.top + 2, "I");
        } else {
          HBRUSH ink = CreateSolidBrush(ColorToRGB(clBtnText));
          HGDIOBJ oldBrush = SelectObject(dc, ink);
          HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
          POINT pts[3] = {{cx + 3, cy}, {cx - 2, cy - 5}, {cx - 2, cy + 5}};
          Polygon(dc, pts, 3);
          SelectObject(dc, oldPen);
          SelectObject(dc, oldBrush);
          DeleteObject(ink);
        }
      }
    } else if (col - fixedCols < ColumnCount()) {
      c->TextRect(r, rect.left + 2, rect.top + 2, CellText(col, row));
    }
  }
  TCustomGrid::DrawCell(col, row, rect, state);
}

}  // namespace winui
