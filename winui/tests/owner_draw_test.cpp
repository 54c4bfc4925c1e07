// Owner-drawn list and combo boxes: the measure and draw events get the right item, height,
// rectangle and state, and the canvas draws into the item.
#include <windows.h>

#include <algorithm>

#include "winui/tests/all_controls.h"

namespace winui::testing {
namespace {

struct Drawn {
  int index;
  RECT rect;
  TOwnerDrawState state;
};

class OwnerDrawTest : public nltest::FormTest<> {
 protected:
  void SetUp() override {
    nltest::FormTest<>::SetUp();
    form->SetBounds(40, 40, 400, 300);
    form->Show();
    Pump();
  }
  // The last drawing of an item, or null.
  const Drawn* LastOf(int index) const {
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
      if (it->index == index) return &*it;
    return nullptr;
  }
  TDrawItemEvent Recorder(TWinControl* expected) {
    return [this, expected](TWinControl* c, int index, const RECT& r, TOwnerDrawState state) {
      EXPECT_EQ(c, expected);
      drawn.push_back({index, r, state});
      c->Canvas()->FillRect(r);
    };
  }
  std::vector<Drawn> drawn;
};

TEST_F(OwnerDrawTest, ListBoxItemsAreMeasuredAndDrawnWithTheirState) {
  struct Case {
    TListBoxStyle style;
    int heights[3];  // what each item measures, as the list keeps it
  };
  const Case cases[] = {{lbOwnerDrawFixed, {20, 20, 20}}, {lbOwnerDrawVariable, {12, 24, 36}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    auto* list = new TListBox(form);
    list->SetBounds(8, 8, 150, 120);
    list->SetStyle(c.style);
    list->SetItemHeight(20);
    std::vector<int> measured;
    list->OnMeasureItem = [&](TWinControl* ctl, int index, int& height) {
      EXPECT_EQ(ctl, list);
      EXPECT_EQ(height, 20);
      measured.push_back(index);
      height = 12 * (index + 1);
    };
    list->OnDrawItem = Recorder(list);
    list->Items()->Assign({"Soleil", "Lune", "Mars"});
    drawn.clear();
    list->SetParent(form);
    ASSERT_TRUE(PumpUntil([&] { return LastOf(0) && LastOf(1) && LastOf(2); }));
    if (c.style == lbOwnerDrawVariable)
      EXPECT_EQ(measured, (std::vector<int>{0, 1, 2}));
    else
      EXPECT_TRUE(measured.empty());
    int top = 0;
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(SendMessageW(list->Handle(), LB_GETITEMHEIGHT, static_cast<WPARAM>(i), 0),
                c.heights[i]);
      EXPECT_EQ(LastOf(i)->rect.top, top);
      EXPECT_EQ(RectHeight(LastOf(i)->rect), c.heights[i]);
      EXPECT_EQ(LastOf(i)->state & odSelected, 0u);
      top += c.heights[i];
    }

    // Choosing an item draws it selected; with the focus the caret item is drawn focused
    // (the system may draw the focus and the selection in separate passes).
    list->SetFocus();
    drawn.clear();
    list->SetItemIndex(1);
    ASSERT_EQ(GetFocus(), list->Handle());
    ASSERT_TRUE(PumpUntil([&] { return LastOf(1) && (LastOf(1)->state & odSelected); }));
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                            [](const Drawn& d) { return d.index == 1 && (d.state & odFocused); }));
    if (const Drawn* other = LastOf(0)) {
      EXPECT_EQ(other->state & odSelected, 0u);
    }
    delete list;
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(OwnerDrawTest, TheCanvasDrawsIntoTheItem) {
  auto* list = new TListBox(form);
  list->SetBounds(8, 8, 150, 120);
  list->SetStyle(lbOwnerDrawFixed);
  list->Items()->Assign({"Soleil", "Lune"});
  list->OnDrawItem = [&](TWinControl*, int index, const RECT& r, TOwnerDrawState) {
    list->Canvas()->Brush()->SetColor(index == 1 ? clRed : clBlue);
    list->Canvas()->FillRect(r);
    drawn.push_back({index, r, 0});
  };
  list->SetParent(form);
  ASSERT_TRUE(PumpUntil([&] { return LastOf(1) != nullptr; }));
  RECT r = LastOf(1)->rect;
  HDC dc = GetDC(list->Handle());
  COLORREF second = GetPixel(dc, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  COLORREF first = GetPixel(dc, (r.left + r.right) / 2, r.top - 3);
  ReleaseDC(list->Handle(), dc);
  EXPECT_EQ(second, RGB(255, 0, 0));
  EXPECT_EQ(first, RGB(0, 0, 255));
}

TEST_F(OwnerDrawTest, ComboBoxItemsAreMeasuredAndDrawnWithTheirState) {
  struct Case {
    TComboBoxStyle style;
    bool measuresEachItem;
  };
  const Case cases[] = {{csOwnerDrawFixed, false}, {csOwnerDrawVariable, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    auto* combo = new TComboBox(form);
    combo->SetBounds(8, 8, 150, 22);
    combo->SetStyle(c.style);
    combo->SetItemHeight(18);
    std::vector<int> measured;
    combo->OnMeasureItem = [&](TWinControl* ctl, int index, int& height) {
      EXPECT_EQ(ctl, combo);
      measured.push_back(index);
      height = 18 + index;
    };
    combo->OnDrawItem = Recorder(combo);
    combo->Items()->Assign({"Pickering", "Ciel-Extrême", "Bortle"});
    combo->SetParent(form);
    combo->SetItemIndex(2);
    EXPECT_EQ(combo->GetText(), "Bortle");
    if (c.measuresEachItem)
      EXPECT_EQ(measured, (std::vector<int>{0, 1, 2}));
    else
      EXPECT_TRUE(measured.empty());
    EXPECT_EQ(SendMessageW(combo->Handle(), CB_GETITEMHEIGHT, 0, 0), 18);

    // The closed box draws its chosen item as its edit field.
    drawn.clear();
    combo->Invalidate();
    ASSERT_TRUE(PumpUntil([&] { return LastOf(2) != nullptr; }));
    EXPECT_NE(LastOf(2)->state & odComboBoxEdit, 0u);

    // The open list draws every item, the chosen one selected.
    drawn.clear();
    combo->SetDroppedDown(true);
    ASSERT_TRUE(PumpUntil([&] { return LastOf(0) && LastOf(1) && LastOf(2); }));
    combo->SetDroppedDown(false);
    EXPECT_EQ(LastOf(0)->state & (odSelected | odComboBoxEdit), 0u);
    if (c.measuresEachItem) {
      EXPECT_EQ(RectHeight(LastOf(1)->rect), 19);
    }
    Pump();
    delete combo;
  }
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace winui::testing
