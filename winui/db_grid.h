#pragma once
// A read-only grid of the rows of a data source: one column per chosen field (title, field,
// width), a title row, an indicator column marking the current row, and a current row that
// follows the source both ways (moving in the grid moves the source, moving the source moves
// the grid).
#include <memory>
#include <vector>

#include "winui/data_source.h"
#include "winui/string_grid.h"

namespace winui {

// Options bits (TDBGridOptions).
constexpr unsigned dgTitles = 1u << 0, dgIndicator = 1u << 1, dgColLines = 1u << 2,
                   dgRowLines = 1u << 3, dgRowSelect = 1u << 4;

class TDBGrid;

class TColumn : public TPersistent {
  WINUI_CLASS(TColumn)
 public:
  explicit TColumn(TDBGrid* grid) : grid_(grid) {}
  std::string GetFieldName() const { return fieldName_; }
  void SetFieldName(const std::string& name);
  std::string GetTitle() const { return title_; }
  void SetTitle(const std::string& title);
  int GetWidth() const { return width_; }
  void SetWidth(int width);

 private:
  TDBGrid* grid_;
  std::string fieldName_, title_;
  int width_ = 64;
};

class TDBGrid : public TCustomGrid {
  WINUI_CLASS(TDBGrid)
 public:
  explicit TDBGrid(TComponent* owner);
  TDataSource* GetDataSource() const { return link_.DataSource(); }
  void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
  unsigned GetDBOptions() const { return dbOptions_; }
  void SetDBOptions(unsigned o);

  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  TColumn* Columns(int index) const { return columns_.at(static_cast<size_t>(index)).get(); }
  TColumn* AddColumn(const std::string& fieldName, const std::string& title, int width);

  // The grid row that shows a source row (from 1), and back (0 for the row being inserted).
  int GridRowOf(int recNo) const;
  int RecNoOf(int gridRow) const;
  // The text a cell shows: a title, a field of a row, the pending value of a row being inserted.
  std::string CellText(int col, int row) const;
  // Columns or options changed: counts, widths and the current row are set again.
  void LayoutChanged();

 protected:
  void DrawCell(int col, int row, const RECT& rect, unsigned state) override;
  bool SelectCell(int col, int row) override;
  bool ShowsSelection() const override;
  void UpdateDeferred() override;

 private:
  void SyncRow();
  bool RowCountMatches() const;
  // The rows the grid shows: the source's, and the one being inserted.
  int RowsShown() const;
  // The grid row of the row being inserted; 0 when none is.
  int InsertRow() const;
  TDataLink link_;
  std::vector<std::unique_ptr<TColumn>> columns_;
  unsigned dbOptions_ = dgTitles | dgIndicator | dgColLines | dgRowLines;
  int syncing_ = 0;
  // The source moved while the grid's window was hidden: the row follows when it is shown.
  bool rowStale_ = false;
};

}  // namespace winui
