#include "skin/core/menu_layout.h"

#include <gtest/gtest.h>

namespace skin {

// gtest prints rectangles in failure messages through this.
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}

namespace {

TEST(MenuBarLayoutTest, StartAndCells) {
  const std::vector<MenuBarItem> items = {{true, true, true, 30},
                                          {false, true, true, 40},
                                          {true, true, true, 0},
                                          {true, true, true, 20}};
  struct Case {
    const char* what;
    MenuBarMetrics bar;
    std::vector<Rect> cells;
  } cases[] = {
      // The default margins (1) start items at 5.
      {"element",
       {400, 19, true, 1, 1, false},
       {{5, 0, 45, 18}, {}, {45, 0, 45, 18}, {45, 0, 75, 18}}},
      {"wide margins",
       {400, 19, true, 10, 3, false},
       {{14, 0, 54, 18}, {}, {54, 0, 54, 18}, {54, 0, 84, 18}}},
      {"no element",
       {400, 19, false, 10, 10, false},
       {{6, 0, 46, 18}, {}, {46, 0, 46, 18}, {46, 0, 76, 18}}},
      {"right to left",
       {400, 19, true, 1, 1, true},
       {{351, 0, 391, 18}, {}, {351, 0, 351, 18}, {321, 0, 351, 18}}},
      // A bar narrower than its start begins at 12; what does not fit whole is left out.
      {"narrow bar", {60, 19, true, 60, 1, false}, {{12, 0, 52, 18}, {}, {52, 0, 52, 18}, {}}},
      {"narrow right to left",
       {60, 19, true, 1, 60, true},
       {{8, 0, 48, 18}, {}, {8, 0, 8, 18}, {}}},
      {"too narrow for any", {10, 19, true, 20, 1, false}, {{}, {}, {}, {}}},
      {"the last cut", {70, 19, false, 0, 0, false}, {{6, 0, 46, 18}, {}, {46, 0, 46, 18}, {}}},
  };
  for (const Case& c : cases) {
    std::vector<Rect> cells = LayoutMenuBar(c.bar, items);
    ASSERT_EQ(cells.size(), c.cells.size()) << c.what;
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i], c.cells[i]) << c.what << " " << i;
  }
}

// A 112-pixel window's bar: "Fichier" and "Edition" fit, "Imprimer..." would be cut at the
// border and is left out, and so is the short item after it (the bar keeps its order). Nothing
// left out is hit.
TEST(MenuBarLayoutTest, ItemThatDoesNotFitWholeIsLeftOut) {
  const std::vector<MenuBarItem> items = {{true, true, true, 38},
                                          {true, true, true, 36},
                                          {true, true, true, 52},
                                          {true, true, true, 6}};
  const MenuBarMetrics bar{112 - 8, 19, false, 0, 0, false};
  const std::vector<Rect> cells = LayoutMenuBar(bar, items);
  const std::vector<Rect> expected = {{6, 0, 54, 18}, {54, 0, 100, 18}, {}, {}};
  EXPECT_EQ(cells, expected);
  EXPECT_EQ(MenuBarItemAt(cells, items, 101, 5), -1);
  for (const Rect& c : cells) EXPECT_LE(c.Right, bar.Width);
}

TEST(MenuBarLayoutTest, HitSkipsEmptyCaptionsAndHiddenItems) {
  std::vector<MenuBarItem> items = {{true, true, true, 30},
                                    {true, true, false, 20},
                                    {true, true, true, 20},
                                    {false, true, true, 20}};
  std::vector<Rect> cells = {{5, 0, 45, 18}, {45, 0, 75, 18}, {45, 0, 75, 18}, {0, 0, 100, 18}};
  EXPECT_EQ(MenuBarItemAt(cells, items, 5, 0), 0);
  EXPECT_EQ(MenuBarItemAt(cells, items, 44, 17), 0);
  EXPECT_EQ(MenuBarItemAt(cells, items, 50, 5), 2);  // the caption-less item under it is skipped
  EXPECT_EQ(MenuBarItemAt(cells, items, 80, 5), -1);
  EXPECT_EQ(MenuBarItemAt(cells, items, 10, 18), -1);
  EXPECT_EQ(MenuBarFrame(true), 1);
  EXPECT_EQ(MenuBarFrame(false), 2);
}

TEST(MenuBarPictureTest, FrameByActivationAndPlainWithoutElement) {
  TDataSkinObject bar;
  bar.Bitmap = Image(12, 20, Rgb(1, 0, 0));
  bar.Bitmap.FillRect({0, 10, 12, 20}, Rgb(2, 0, 0));  // the inactive frame below
  bar.Bitmap.FillRect({0, 0, 2, 10}, Rgb(3, 0, 0));    // the left end of the active frame
  bar.LeftWidth = 2;
  bar.RightWidth = 2;
  constexpr Colour kMenubar = Rgb(5, 5, 5);
  struct Case {
    const char* what;
    const TDataSkinObject* element;
    int tile;
    bool active;
    int x;
    Colour expected;
  } cases[] = {
      {"active three-part", &bar, 0, true, 100, Rgb(1, 0, 0)},
      {"its left end", &bar, 0, true, 1, Rgb(3, 0, 0)},
      {"inactive", &bar, 0, false, 100, Rgb(2, 0, 0)},
      {"active nine-part", &bar, 1, true, 100, Rgb(1, 0, 0)},
      {"inactive nine-part", &bar, 1, false, 1, Rgb(2, 0, 0)},
      {"no element", nullptr, 0, true, 100, kMenubar},
  };
  for (const Case& c : cases) {
    bar.Tile = c.tile;
    Image picture = ComposeMenuBar(c.element, 300, 19, c.active, kMenubar);
    ASSERT_EQ(picture.Width(), 300) << c.what;
    EXPECT_EQ(picture.Pixel(c.x, 9), c.expected) << c.what;
  }
}

TEST(MenuItemPictureTest, SelectedFrameAndSeparator) {
  TDataSkinObject item;
  item.Bitmap = Image(50, 12);
  for (int k = 1; k <= 5; ++k) item.Bitmap.FillRect({(k - 1) * 10, 0, k * 10, 12}, Rgb(k, 0, 0));
  item.Bitmap.FillRect({10, 0, 12, 12}, Rgb(9, 0, 0));  // separator's left end
  item.Bitmap.FillRect({12, 0, 18, 6}, kMagenta);       // its upper middle is see-through
  item.LeftWidth = 2;
  item.RightWidth = 2;
  constexpr Colour kBack = Rgb(7, 7, 7);

  EXPECT_EQ(ComposeMenuItem(item, Image(100, 20, kBack), true, false).Pixel(50, 10), Rgb(4, 0, 0));
  EXPECT_EQ(ComposeMenuItem(item, Image(100, 20, kBack), false, false).Pixel(50, 10), Rgb(1, 0, 0));

  Image tall = ComposeMenuItem(item, Image(100, 24, kBack), false, true);
  EXPECT_EQ(tall.Pixel(0, 20), Rgb(9, 0, 0));
  EXPECT_EQ(tall.Pixel(50, 4), kBack);  // magenta shows the background
  EXPECT_EQ(tall.Pixel(50, 20), Rgb(2, 0, 0));
  // A 6-pixel separator item takes the strip's bottom 6 rows: no see-through part.
  Image low = ComposeMenuItem(item, Image(100, 6, kBack), false, true);
  EXPECT_EQ(low.Pixel(50, 0), Rgb(2, 0, 0));
  EXPECT_EQ(low.Pixel(1, 3), Rgb(9, 0, 0));
  // Without the element the background stays.
  EXPECT_EQ(ComposeMenuItem(TDataSkinObject{}, Image(10, 6, kBack), true, false).Pixel(5, 3),
            kBack);
}

TEST(MenuAcceleratorTest, KeysFindTheirItems) {
  struct Caption {
    const char16_t* text;
    char16_t accel;
  } captions[] = {{u"&File", u'F'}, {u"Fi&le", u'l'},  {u"A&&B", 0},
                  {u"&&&X", u'X'},  {u"Trailing&", 0}, {u"&\u00c9dition", u'\u00c9'},
                  {u"", 0}};
  for (const Caption& c : captions)
    EXPECT_EQ(MenuAccelerator(c.text), c.accel) << std::u16string(c.text).size();

  const std::vector<MenuBarItem> items = {{true, true, true, 30},
                                          {true, false, true, 30},
                                          {false, true, true, 30},
                                          {true, true, true, 30},
                                          {true, true, true, 30}};
  const std::vector<std::u16string> texts = {u"&File", u"&Edit", u"&View", u"&Extras",
                                             u"&\u00c9toiles"};
  struct Case {
    char16_t key;
    int item;
  } cases[] = {{u'f', 0},      {u'F', 0},  {u'e', 3},  // the disabled Edit is passed over
               {u'v', -1},                             // hidden
               {u'\u00c9', 4}, {u'x', -1}, {0, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(FindMenuAccelerator(items, texts, c.key), c.item) << int(c.key);
}

TEST(MenuMeasureTest, Formulas) {
  EXPECT_EQ(MeasureTextItem(50, 13, false, 0).Width, 76);
  EXPECT_EQ(MeasureTextItem(50, 13, false, 0).Height, 17);
  EXPECT_EQ(MeasureTextItem(50, 13, false, 6).Width, 82);
  EXPECT_EQ(MeasureTextItem(0, 13, true, 0).Height, 8);  // a separator
  EXPECT_EQ(MenuItemFrame(true), 4);
  EXPECT_EQ(MenuItemFrame(false), 1);
}

TEST(MenuItemLayoutTest, NormalAndMirrored) {
  const Rect r{0, 20, 150, 40};  // 20 high
  MenuItemContent n = LayoutMenuItem(r, 16, 2, false, false, 60, 13);
  EXPECT_EQ(n.Glyph, (Rect{3, 21, 19, 37}));
  EXPECT_EQ(n.TextBox, (Rect{22, 20, 149, 40}));
  EXPECT_EQ(n.Caption, (Rect{22, 23, 82, 36}));
  EXPECT_EQ(n.Shortcut, (Rect{82, 20, 139, 40}));

  MenuItemContent m = LayoutMenuItem(r, 16, 2, true, false, 60, 13);
  EXPECT_EQ(m.Glyph, (Rect{131, 21, 147, 37}));
  EXPECT_EQ(m.TextBox, (Rect{1, 20, 128, 40}));
  EXPECT_EQ(m.Caption, (Rect{68, 23, 128, 36}));
  EXPECT_EQ(m.Shortcut, (Rect{11, 20, 128, 40}));

  MenuItemContent s = LayoutMenuItem(r, 16, 0, false, true, 0, 0);
  EXPECT_TRUE(s.Glyph.IsEmpty());
  EXPECT_EQ(s.SeparatorY, 24);
}

TEST(SeparatorTest, OneSeparatorPerGap) {
  struct Case {
    const char* menu;  // '-' separator, 'a' visible item, 'h' hidden item, '_' hidden separator
    const char* shown;
  } cases[] = {
      {"a-a", "a-a"},     {"-a-a-", "_a-a_"}, {"a--a", "a_-a"}, {"a-_a", "a_-a"},
      {"a-h-a", "a_h-a"}, {"a-h", "a_h"},     {"h-a", "h_a"},   {"---", "___"},
      {"a_a", "a-a"},     {"", ""},           {"a-ha", "a-ha"}, {"a-a-h-", "a-a_h_"},
  };
  for (const Case& c : cases) {
    std::vector<MenuEntry> entries;
    for (const char* p = c.menu; *p; ++p)
      entries.push_back({*p == '-' || *p == '_', *p == '-' || *p == 'a'});
    std::vector<bool> shown = TidySeparators(entries);
    std::string got;
    for (size_t i = 0; i < shown.size(); ++i)
      got += entries[i].Separator ? (shown[i] ? '-' : '_') : (shown[i] ? 'a' : 'h');
    EXPECT_EQ(got, c.shown) << c.menu;
  }
}

TEST(MenuOpenTest, ADisabledItemDoesNothing) {
  OpenDecision disabled = DecideOpen({true, false, true, 30}, true);
  EXPECT_FALSE(disabled.PostCommand);
  EXPECT_FALSE(disabled.Track);
  OpenDecision plain = DecideOpen({true, true, true, 30}, false);
  EXPECT_TRUE(plain.PostCommand);
  EXPECT_FALSE(plain.Track);
  OpenDecision dropDown = DecideOpen({true, true, true, 30}, true);
  EXPECT_TRUE(dropDown.PostCommand);
  EXPECT_TRUE(dropDown.Track);
}

std::vector<MenuBarItem> FourItems() {
  return {{true, true, true, 30},
          {true, true, true, 30},
          {true, false, true, 30},
          {true, true, true, 30}};
}

TEST(MenuTrackerTest, FirstMessageSelectsTheFirstItemOnce) {
  MenuTracker t(FourItems(), 0, 10, 10);
  EXPECT_TRUE(t.OnKeyDown(MenuKey::Other, MenuSelection::None, false, false).PostDown);
  EXPECT_FALSE(t.OnKeyDown(MenuKey::Other, MenuSelection::None, false, false).PostDown);
  MenuTracker m(FourItems(), 0, 10, 10);
  EXPECT_TRUE(m.OnMenuSelect(false).PostDown);
  MenuTracker o(FourItems(), 0, 10, 10);
  EXPECT_TRUE(o.OnOtherMessage().PostDown);
  EXPECT_FALSE(o.OnKeyDown(MenuKey::Other, MenuSelection::None, false, false).PostDown);
}

TEST(MenuTrackerTest, DropDownOpenedWithTheMouseSelectsNothing) {
  MenuTracker t(FourItems(), 0, 10, 10, false);
  EXPECT_FALSE(t.OnOtherMessage().PostDown);
  EXPECT_FALSE(t.OnKeyDown(MenuKey::Other, MenuSelection::None, false, false).PostDown);
}

TEST(MenuBarModeTest, KeysMoveAlongTheBarAndOnlyEnterRunsACommandItem) {
  struct Case {
    const char* what;
    int hot;
    BarKey key;
    bool hasDropDown;
    int accelerator;
    bool rtl;
    bool leave;
    int newHot, open;
  } cases[] = {
      {"right to the next", 0, BarKey::Right, false, -1, false, false, 1, -1},
      {"right skips the disabled one", 1, BarKey::Right, true, -1, false, false, 3, -1},
      {"left wraps", 0, BarKey::Left, false, -1, false, false, 3, -1},
      {"right to left swaps", 0, BarKey::Left, false, -1, true, false, 1, -1},
      {"enter runs a command item", 0, BarKey::Enter, false, -1, false, true, 0, 0},
      {"enter opens a drop-down", 1, BarKey::Enter, true, -1, false, true, 1, 1},
      {"down opens a drop-down", 1, BarKey::Down, true, -1, false, true, 1, 1},
      {"down on a command item runs nothing", 0, BarKey::Down, false, -1, false, false, 0, -1},
      {"up on a command item runs nothing", 0, BarKey::Up, false, -1, false, false, 0, -1},
      {"a letter opens its item", 0, BarKey::Letter, false, 3, false, true, 0, 3},
      {"a letter of no item stays", 0, BarKey::Letter, false, -1, false, false, 0, -1},
      {"escape leaves", 1, BarKey::Escape, true, -1, false, true, 1, -1},
      {"alt leaves", 1, BarKey::Alt, true, -1, false, true, 1, -1},
      {"another key is used up", 1, BarKey::Other, true, -1, false, false, 1, -1},
  };
  for (const Case& c : cases) {
    const BarKeyAnswer a =
        BarModeKey(FourItems(), c.hot, c.key, c.hasDropDown, c.accelerator, c.rtl);
    EXPECT_EQ(a.Leave, c.leave) << c.what;
    EXPECT_EQ(a.Hot, c.newHot) << c.what;
    EXPECT_EQ(a.Open, c.open) << c.what;
  }
  EXPECT_EQ(NextBarItem(FourItems(), -1, +1), 0) << "the item Alt highlights";
  EXPECT_EQ(NextBarItem({}, -1, +1), -1);
}

TEST(MenuTrackerTest, ArrowKeysSwitchDropDowns) {
  using S = MenuSelection;
  struct Case {
    const char* what;
    int open;
    MenuKey key;
    S selection;
    bool hasSub, rtl;
    int target;
  } cases[] = {
      {"right to the next", 0, MenuKey::Right, S::InOpenDropDown, false, false, 1},
      {"right skips the disabled one", 1, MenuKey::Right, S::InOpenDropDown, false, false, 3},
      {"right wraps", 3, MenuKey::Right, S::None, false, false, 0},
      {"left wraps", 0, MenuKey::Left, S::InOpenDropDown, false, false, 3},
      {"left from the drop-down itself", 1, MenuKey::Left, S::OpenDropDown, false, false, 0},
      {"left inside a submenu stays", 1, MenuKey::Left, S::Deeper, false, false, -1},
      {"right on an item with a submenu opens it", 0, MenuKey::Right, S::InOpenDropDown, true,
       false, -1},
      {"right to left swaps", 0, MenuKey::Left, S::InOpenDropDown, false, true, 1},
      {"right to left swaps back", 0, MenuKey::Right, S::InOpenDropDown, false, true, 3},
      {"enter", 0, MenuKey::Enter, S::InOpenDropDown, false, false, -1},
  };
  for (const Case& c : cases) {
    MenuTracker t(FourItems(), c.open, 0, 0);
    HookAction a = t.OnKeyDown(c.key, c.selection, c.hasSub, c.rtl);
    EXPECT_EQ(a.SwitchTo, c.target) << c.what;
    if (c.target >= 0) {
      EXPECT_TRUE(a.ByKey) << c.what;
    }
    EXPECT_EQ(t.Switching(), c.target >= 0) << c.what;
  }
}

TEST(MenuTrackerTest, ClosingEndsTrackingUnlessSwitching) {
  MenuTracker t(FourItems(), 0, 0, 0);
  EXPECT_EQ(t.OnKeyDown(MenuKey::Right, MenuSelection::None, false, false).SwitchTo, 1);
  EXPECT_FALSE(t.OnMenuSelect(true).EndTracking);  // the old drop-down closes for the switch

  MenuTracker u(FourItems(), 0, 0, 0);
  EXPECT_TRUE(u.OnMenuSelect(true).EndTracking);
  MenuTracker v(FourItems(), 0, 0, 0);
  v.OnKeyDown(MenuKey::Right, MenuSelection::None, false, false);
  v.OnKeyDown(MenuKey::Escape, MenuSelection::None, false, false);
  EXPECT_TRUE(v.OnMenuSelect(true).EndTracking);
  EXPECT_TRUE(v.OnAltKey().EndTracking);
}

TEST(MenuTrackerTest, MouseSwitchesOnlyWhenItMoves) {
  MenuTracker t(FourItems(), 0, 100, 5);
  EXPECT_EQ(t.OnMouseMove(100, 5, 1).SwitchTo, -1);  // the cursor has not moved
  EXPECT_EQ(t.OnMouseMove(101, 5, 0).SwitchTo, -1);  // over the open item
  EXPECT_EQ(t.OnMouseMove(130, 5, 2).SwitchTo, -1);  // a disabled item opens nothing
  EXPECT_EQ(t.OnMouseMove(140, 5, -1).SwitchTo, -1);
  const HookAction moved = t.OnMouseMove(150, 5, 3);
  EXPECT_EQ(moved.SwitchTo, 3);
  EXPECT_FALSE(moved.ByKey) << "a drop-down opened by the mouse selects nothing";
  EXPECT_TRUE(t.Switching());
}

}  // namespace
}  // namespace skin
