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

void TDBGrid::ClearColumns() {
  columns_.clear();
  LayoutChanged();
}

int TDBGrid::GridRowOf(int recNo) const { return GetFixedRows() + recNo - 1; }
int TDBGrid::RecNoOf(int gridRow) const { return gridRow - GetFixedRows() + 1; }

void TDBGrid::LayoutChanged() {
  ++syncing_;
  try {
    TDataSource* s = link_.DataSource();
    int fixedCols = (dbOptions_ & dgIndicator) ? 1 : 0;
    int fixedRows = (dbOptions_ & dgTitles) ? 1 : 0;
    int records = s && s->Active() ? s->RecordCount() : 0;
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
  TDataSource* s = link_.DataSource();
  const int records = s && s->Active() ? s->RecordCount() : 0;
  return GetRowCount() == ((dbOptions_ & dgTitles) ? 1 : 0) + std::max(1, records);
}

void TDBGrid::UpdateDeferred() {
  if (rowStale_) SyncRow();
}

void TDBGrid::SyncRow() {
  rowStale_ = false;
  TDataSource* s = link_.DataSource();
  if (!s || !s->Active() || s->RecNo() <= 0) return;
  int row = GridRowOf(s->RecNo());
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
      if (row >= fixedRows && active && row == GetRow() && s->RecNo() > 0) {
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
    } else if (int i = col - fixedCols; i < ColumnCount()) {
      const TColumn* column = columns_[static_cast<size_t>(i)].get();
      std::string text;
      if (row < fixedRows)
        text = column->GetTitle();
      else if (active && RecNoOf(row) <= s->RecordCount())
        text = s->RowText(RecNoOf(row) - 1, column->GetFieldName());
      c->TextRect(r, rect.left + 2, rect.top + 2, text);
    }
  }
  TCustomGrid::DrawCell(col, row, rect, state);
}

}  // namespace winui
