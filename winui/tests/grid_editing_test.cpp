// The string grid's in-cell editor (typing or F2 opens it, Enter or moving on keeps the text,
// Escape drops it) and column sizing by dragging the line between two titles.
#include <windows.h>

#include "core/text.h"
#include "winui/tests/all_controls.h"

namespace winui::testing {
namespace {

class GridEditingTest : public nltest::FormTest<> {
 public:
  void SetUp() override {
    nltest::FormTest<>::SetUp();
    form->SetBounds(40, 40, 500, 300);
    grid = new TStringGrid(form);
    grid->SetParent(form);
    grid->SetBounds(8, 8, 400, 200);
    grid->SetColCount(4);
    grid->SetRowCount(4);
    grid->SetOptions(grid->GetOptions() | goEditing);
    form->Show();
    Pump();
  }
  HWND EditorWindow() const {
    return grid->InplaceEditor() ? grid->InplaceEditor()->Handle() : nullptr;
  }
  TStringGrid* grid = nullptr;
};

TEST_F(GridEditingTest, TheEditorKeepsOrDropsTheTextAsTheUserLeavesIt) {
  struct Case {
    const char* what;
    std::function<void(GridEditingTest*)> act;
    const char* cell;  // cell (1, 1) after
    int setEvents;
    int row;  // current row after
  };
  const Case cases[] = {
      {"typed, Enter",
       [](GridEditingTest* t) {
         Type(t->grid->Handle(), L"NGC");
         PressKey(t->EditorWindow(), VK_RETURN);
       },
       "NGC", 1, 1},
      {"F2 appends, Enter",
       [](GridEditingTest* t) {
         PressKey(t->grid->Handle(), VK_F2);
         Type(t->EditorWindow(), L"7");
         PressKey(t->EditorWindow(), VK_RETURN);
       },
       "M427", 1, 1},
      {"double click appends, Enter",
       [](GridEditingTest* t) {
         RECT r = t->grid->CellRect(1, 1);
         SendMessageW(t->grid->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON,
                      MAKELPARAM(r.left + 4, r.top + 4));
         Type(t->EditorWindow(), L"7");
         PressKey(t->EditorWindow(), VK_RETURN);
       },
       "M427", 1, 1},
      {"typed, Escape",
       [](GridEditingTest* t) {
         Type(t->grid->Handle(), L"NGC");
         PressKey(t->EditorWindow(), VK_ESCAPE);
       },
       "M42", 0, 1},
      {"F2, Down keeps and moves on",
       [](GridEditingTest* t) {
         PressKey(t->grid->Handle(), VK_F2);
         Type(t->EditorWindow(), L"b");
         PressKey(t->EditorWindow(), VK_DOWN);
       },
       "M42b", 1, 2},
      {"typed, a click on another cell",
       [](GridEditingTest* t) {
         Type(t->grid->Handle(), L"x");
         RECT r = t->grid->CellRect(2, 3);
         ClickAt(t->grid->Handle(), r.left + 4, r.top + 4);
       },
       "x", 1, 3},
      {"typed without goEditing",
       [](GridEditingTest* t) {
         t->grid->SetOptions(t->grid->GetOptions() & ~goEditing);
         Type(t->grid->Handle(), L"x");
         PressKey(t->grid->Handle(), VK_F2);
       },
       "M42", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid->SetOptions(grid->GetOptions() | goEditing);
    grid->SetCells(1, 1, "M42");
    grid->SetCol(1);
    grid->SetRow(1);
    grid->SetFocus();
    std::vector<std::string> set;
    grid->OnSetEditText = [&](TObject*, int col, int row, const std::string& v) {
      EXPECT_EQ(col, 1);
      EXPECT_EQ(row, 1);
      set.push_back(v);
    };
    c.act(this);
    EXPECT_EQ(grid->Cells(1, 1), c.cell);
    EXPECT_EQ(static_cast<int>(set.size()), c.setEvents);
    if (!set.empty()) {
      EXPECT_EQ(set.back(), c.cell);
    }
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetRow(), c.row);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(GridEditingTest, TheEditorStartsWithWhatOnGetEditTextGives) {
  grid->SetCells(2, 1, "12.5");
  grid->OnGetEditText = [](TObject*, int col, int row, std::string& v) {
    if (col == 2 && row == 1) v += " mag";
  };
  grid->SetCol(2);
  grid->SetFocus();
  PressKey(grid->Handle(), VK_F2);
  ASSERT_TRUE(grid->GetEditorMode());
  EXPECT_EQ(grid->InplaceEditor()->GetText(), "12.5 mag");
  // The editor covers its cell.
  RECT cell = grid->CellRect(2, 1);
  EXPECT_EQ(grid->InplaceEditor()->GetLeft(), cell.left);
  EXPECT_EQ(grid->InplaceEditor()->GetWidth(), RectWidth(cell));
  PressKey(EditorWindow(), VK_RETURN);
  EXPECT_EQ(grid->Cells(2, 1), "12.5 mag");
}

TEST_F(GridEditingTest, DraggingTheLineBetweenTwoTitlesSizesTheColumn) {
  struct Case {
    const char* what;
    unsigned options;
    int grabDx, grabY;  // from column 1's right edge; y in the grid
    int moveTo;         // the x the mouse is let go at, from column 1's left edge
    int width;          // column 1's width after
  };
  const int titleY = 5, dataY = grid->CellRect(1, 2).top + 5;
  const Case cases[] = {
      {"wider", goColSizing, 0, titleY, 100, 100},
      {"grabbed a pixel off the line", goColSizing, -1, titleY, 90, 90},
      {"narrower", goColSizing, 1, titleY, 20, 20},
      {"never below one pixel", goColSizing, 0, titleY, -30, 1},
      {"without goColSizing", 0, 0, titleY, 100, 64},
      {"on a data row", goColSizing, 0, dataY, 100, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid->SetColWidths(1, 64);
    grid->SetOptions((grid->GetOptions() & ~goColSizing) | c.options);
    int left = grid->CellRect(1, 0).left;
    int edge = grid->CellRect(1, 0).right;
    HWND h = grid->Handle();
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(edge + c.grabDx, c.grabY));
    SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(left + (c.moveTo + 64) / 2, c.grabY));
    SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(left + c.moveTo, c.grabY));
    SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(left + c.moveTo, c.grabY));
    EXPECT_EQ(grid->ColWidths(1), c.width);
    // The next column starts after the new width and its grid line.
    EXPECT_EQ(grid->CellRect(2, 0).left, left + c.width + grid->GetGridLineWidth());
    EXPECT_EQ(GetCapture(), nullptr);
  }
  // The middle of a title is no edge.
  grid->SetOptions(grid->GetOptions() | goColSizing);
  EXPECT_EQ(grid->ColumnEdgeAt(grid->CellRect(1, 0).left + 20, 5), -1);
  EXPECT_EQ(grid->ColumnEdgeAt(grid->CellRect(1, 0).right, 5), 1);
}

}  // namespace
}  // namespace winui::testing
