#pragma once
// Grids drawn by the layer itself: fixed rows and columns, column widths and row heights, a
// fixed-cell colour, a current cell and a selected range, scrolling and keyboard moves; the
// string grid keeps a text per cell.
#include <vector>

#include "winui/control.h"
#include "winui/edit.h"

namespace winui {

// Grid options bits (TGridOptions).
constexpr unsigned goFixedVertLine = 1u << 0, goFixedHorzLine = 1u << 1, goVertLine = 1u << 2,
                   goHorzLine = 1u << 3, goRangeSelect = 1u << 4, goDrawFocusSelected = 1u << 5,
                   goRowSizing = 1u << 6, goColSizing = 1u << 7, goRowMoving = 1u << 8,
                   goColMoving = 1u << 9, goEditing = 1u << 10, goTabs = 1u << 11,
                   goRowSelect = 1u << 12, goAlwaysShowEditor = 1u << 13,
                   goThumbTracking = 1u << 14;
// Cell drawing state bits (TGridDrawState).
constexpr unsigned gdSelected = 1, gdFocused = 2, gdFixed = 4;

struct TGridRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TCustomGrid;

// The editor a grid shows over its current cell (goEditing): Enter keeps the text, Escape
// drops it, the arrow keys keep it and move on.
class TInplaceEdit : public TCustomEdit {
  WINUI_CLASS(TInplaceEdit)
 public:
  explicit TInplaceEdit(TCustomGrid* grid);

 protected:
  void CreateParams(TCreateParams& p) override;
  void WndProc(TMessage& m) override;
  bool DoKeyDown(WORD& key, TShiftState shift) override;

 private:
  TCustomGrid* grid_;
};

class TCustomGrid : public TCustomControl {
  WINUI_CLASS(TCustomGrid)
 public:
  explicit TCustomGrid(TComponent* owner);
  int GetColCount() const { return colCount_; }
  virtual void SetColCount(int n);
  int GetRowCount() const { return rowCount_; }
  virtual void SetRowCount(int n);
  int GetFixedCols() const { return fixedCols_; }
  void SetFixedCols(int n);
  int GetFixedRows() const { return fixedRows_; }
  void SetFixedRows(int n);
  int GetDefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(int w);
  int GetDefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int h);
  int ColWidths(int col) const;
  void SetColWidths(int col, int width);
  int RowHeights(int row) const;
  TColor GetFixedColor() const { return fixedColor_; }
  void SetFixedColor(TColor c);
  int GetGridLineWidth() const { return gridLineWidth_; }
  void SetGridLineWidth(int w);
  unsigned GetOptions() const { return options_; }
  void SetOptions(unsigned o);
  TScrollStyle GetScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle s);
  bool GetDefaultDrawing() const { return defaultDrawing_; }
  void SetDefaultDrawing(bool v) { defaultDrawing_ = v; }

  int GetCol() const { return col_; }
  void SetCol(int col) { FocusCell(col, row_, true); }
  // Brought up to date first (a data grid's row follows a source that moved while it was hidden).
  int GetRow() const {
    const_cast<TCustomGrid*>(this)->UpdateDeferred();
    return row_;
  }
  void SetRow(int row) { FocusCell(col_, row, true); }
  TGridRect Selection() const { return selection_; }
  int GetTopRow() const { return topRow_; }
  void SetTopRow(int row);
  void SetLeftCol(int col);
  // Rows and columns wholly shown past the fixed ones.
  int VisibleRowCount();
  int VisibleColCount();
  // Client rectangle of a cell (empty when it is scrolled out).
  RECT CellRect(int col, int row);
  // The cell under a client point; false outside the cells.
  bool MouseToCell(int x, int y, int& col, int& row);

  // In-cell editing (goEditing): typing or F2 shows the editor over the current cell, a double
  // click too; the text goes to the cell when the editor is left (Enter, another cell, the
  // focus elsewhere) and not when it is dropped (Escape).
  bool GetEditorMode() const { return editorShown_; }
  void ShowEditor();
  void HideEditor();
  void CancelEditor();
  TInplaceEdit* InplaceEditor() const { return editor_; }
  // The column whose right edge a client point is on, in the fixed rows (the place where
  // goColSizing drags a column's width), or -1.
  int ColumnEdgeAt(int x, int y);

  std::function<void(TObject* sender, int col, int row, bool& canSelect)> OnSelectCell;
  // The text the editor starts with (the cell's text in a string grid; the handler may change it).
  std::function<void(TObject* sender, int col, int row, std::string& value)> OnGetEditText;
  // The text the user leaves in the editor, once per edit (after a string grid stored it).
  std::function<void(TObject* sender, int col, int row, const std::string& value)> OnSetEditText;
  std::function<void(TObject* sender, int col, int row, const RECT& rect, unsigned state)>
      OnDrawCell;
  TNotifyEvent OnTopLeftChanged;

 protected:
  void CreateParams(TCreateParams& p) override;
  void InitWnd() override { UpdateScrollRange(); }
  void Paint() override;
  void WndProc(TMessage& m) override;
  void Resize() override;
  bool ClickOnMouseUp() const override { return false; }
  bool DoKeyDown(WORD& key, TShiftState shift) override;
  void EraseBackground(HDC) override {}
  virtual void DrawCell(int col, int row, const RECT& rect, unsigned state);
  virtual bool SelectCell(int col, int row);
  // False while the grid has nothing to select (its one row only stands for no rows).
  virtual bool ShowsSelection() const { return true; }
  virtual void SizeChanged(int oldColCount, int oldRowCount) {}
  bool DoKeyPress(wchar_t& key) override;
  void DblClick() override;
  virtual bool CanEditShow();
  virtual std::string GetEditText(int col, int row);
  virtual void SetEditText(int col, int row, const std::string& value);
  void FocusCell(int col, int row, bool moveAnchor);

 private:
  friend class TInplaceEdit;
  void PlaceEditor();
  void ShowEditorAtEnd();
  // WndProc's message groups: each answers the messages it takes whole (true) and leaves the
  // others, after its part, to the control's own handling (false).
  bool FocusMessage(TMessage& m);
  bool GridMouseMessage(TMessage& m);
  bool ScrollMessage(TMessage& m);
  bool SizingCursor(TMessage& m);
  void GridButtonDown(const TMessage& m);
  void GridMouseMove(const TMessage& m);
  void GridButtonUp();
  int ScrollPosition(bool vert, int request);
  void UpdateScrollRange();
  void ClampTopLeft();
  void MakeVisible(int col, int row);
  int ColX(int col);  // left edge in client coordinates, -1 when not shown
  int RowY(int row);
  int colCount_ = 5, rowCount_ = 5, fixedCols_ = 1, fixedRows_ = 1;
  int defaultColWidth_ = 64, defaultRowHeight_ = 24;
  std::vector<int> colWidths_, rowHeights_;
  TColor fixedColor_ = clBtnFace;
  int gridLineWidth_ = 1;
  unsigned options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
  TScrollStyle scrollBars_ = ssBoth;
  bool defaultDrawing_ = true;
  int col_ = 1, row_ = 1, anchorCol_ = 1, anchorRow_ = 1, topRow_ = 1, leftCol_ = 1;
  TGridRect selection_{1, 1, 1, 1};
  bool selecting_ = false;
  TInplaceEdit* editor_ = nullptr;  // owned as a component of the grid
  bool editorShown_ = false;
  int editCol_ = 0, editRow_ = 0;
  int sizingCol_ = -1;
};

class TCustomDrawGrid : public TCustomGrid {
  WINUI_CLASS(TCustomDrawGrid)
 public:
  using TCustomGrid::TCustomGrid;
};

class TDrawGrid : public TCustomDrawGrid {
  WINUI_CLASS(TDrawGrid)
 public:
  using TCustomDrawGrid::TCustomDrawGrid;
};

class TStringGrid : public TDrawGrid {
  WINUI_CLASS(TStringGrid)
 public:
  explicit TStringGrid(TComponent* owner);
  std::string Cells(int col, int row) const;
  void SetCells(int col, int row, const std::string& text);
  // The texts of a column or a row.
  std::vector<std::string> Cols(int col) const;
  std::vector<std::string> Rows(int row) const;

 protected:
  void DrawCell(int col, int row, const RECT& rect, unsigned state) override;
  void SizeChanged(int oldColCount, int oldRowCount) override;
  std::string GetEditText(int col, int row) override;
  void SetEditText(int col, int row, const std::string& value) override;

 private:
  std::vector<std::vector<std::string>> cells_;  // [row][col]
};

}  // namespace winui
