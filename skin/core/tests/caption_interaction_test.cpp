#include "skin/core/caption_interaction.h"

#include <gtest/gtest.h>

#include "skin/core/win_constants.h"

namespace skin {
namespace {

using namespace win32;

TEST(CaptionInteractionTest, HotSpotsKeepOneHotAndRepaintEachChange) {
  HotSpots h(3);
  h.Hover(0);
  h.Hover(0);  // already hot: nothing
  EXPECT_EQ(h.Hot(), 0);
  EXPECT_EQ(h.TakeRepaints(), (std::vector<int>{0}));
  h.Hover(1);
  EXPECT_EQ(h.Hot(), 1);
  EXPECT_EQ(h.State(0), HotSpots::kNormal);
  EXPECT_EQ(h.State(1), HotSpots::kHot);
  EXPECT_EQ(h.TakeRepaints(), (std::vector<int>{0, 1}));
  h.Press(2);
  EXPECT_EQ(h.Hot(), 2);
  EXPECT_EQ(h.State(1), HotSpots::kNormal);
  EXPECT_EQ(h.State(2), HotSpots::kPressed);
  h.Release(2);
  EXPECT_EQ(h.State(2), HotSpots::kHot);
  h.Leave(2);
  EXPECT_EQ(h.Hot(), -1);
  EXPECT_EQ(h.State(2), HotSpots::kNormal);
  EXPECT_EQ(h.TakeRepaints(), (std::vector<int>{1, 2, 2, 2}));

  // A hidden spot does not change; an index out of range is ignored.
  h.SetVisible(1, false);
  h.Hover(1);
  h.Press(7);
  h.Hover(-1);
  EXPECT_EQ(h.Hot(), -1);
  EXPECT_TRUE(h.TakeRepaints().empty());
  h.Press(0);
  h.SetVisible(0, false);  // hidden while pressed: no longer hot
  EXPECT_EQ(h.Hot(), -1);
}

TEST(CaptionInteractionTest, NonClientMouseFindsTheButtonUnderIt) {
  std::vector<TDataSkinSysButton> buttons(4);
  buttons[0].Action = 0;
  buttons[1].Action = -1;  // drawn only, never clicked
  buttons[2].Action = 2;
  buttons[3].Action = 1;
  const std::vector<Rect> rects = {
      {10, 0, 20, 10}, {30, 0, 40, 10}, {30, 0, 50, 10}, {60, 0, 70, 10}};
  const std::vector<bool> visible = {true, true, true, false};
  struct Case {
    int x, y, expected;
  } cases[] = {{10, 0, 0}, {19, 9, 0},  {20, 5, -1}, {15, 10, -1}, {35, 5, 2},
               {45, 5, 2}, {65, 5, -1}, {-1, 5, -1}, {100, 5, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(CaptionButtonAt(buttons, rects, visible, c.x, c.y), c.expected) << c.x << "," << c.y;
  // Fewer rectangles than buttons (nothing laid out yet) finds only what is laid out.
  EXPECT_EQ(CaptionButtonAt(buttons, {}, visible, 15, 5), -1);

  EXPECT_EQ(NcMouseMove(false, true), NcMouseMoveEffect::Swallow);
  EXPECT_EQ(NcMouseMove(true, true), NcMouseMoveEffect::Hover);
  EXPECT_EQ(NcMouseMove(true, false), NcMouseMoveEffect::LeaveAndPassOn);
  EXPECT_EQ(NcPressHitCode(kHtCaption, true, true), kHtMenu);
  EXPECT_EQ(NcPressHitCode(kHtCaption, true, false), kHtCaption);
  EXPECT_EQ(NcPressHitCode(kHtCaption, false, true), kHtCaption);
  EXPECT_EQ(NcPressHitCode(17 /* HTBOTTOMRIGHT */, true, true), 17);
  EXPECT_TRUE(RightClickShowsSystemMenu(kHtCaption, false));
  EXPECT_FALSE(RightClickShowsSystemMenu(kHtCaption, true));
  EXPECT_FALSE(RightClickShowsSystemMenu(kHtMenu, false));
}

TEST(CaptionInteractionTest, ButtonActions) {
  struct Case {
    int action;
    bool hasClose;
    ButtonEffect expected;
  } cases[] = {
      {0, true, ButtonEffect::Close},          {0, false, ButtonEffect::None},
      {1, true, ButtonEffect::ToggleMaximize}, {22, true, ButtonEffect::ToggleMaximize},
      {2, true, ButtonEffect::ToggleMinimize}, {23, true, ButtonEffect::ToggleMinimize},
      {3, true, ButtonEffect::SystemMenu},     {11, true, ButtonEffect::SystemMenu},
      {12, true, ButtonEffect::SystemMenu},    {7, true, ButtonEffect::MdiMinimize},
      {60, true, ButtonEffect::MdiMinimize},   {8, true, ButtonEffect::MdiRestore},
      {61, true, ButtonEffect::MdiRestore},    {9, true, ButtonEffect::MdiClose},
      {62, true, ButtonEffect::MdiClose},      {4, true, ButtonEffect::PostAction},
      {500, true, ButtonEffect::PostAction},   {-2, true, ButtonEffect::PostAction},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CaptionButtonEffect(c.action, c.hasClose, {}), c.expected) << c.action;
  PlatformInfo nt4;
  nt4.Nt4OrEarlier = true;
  EXPECT_EQ(CaptionButtonEffect(0, false, nt4), ButtonEffect::Close);
  PlatformInfo win95;
  win95.Windows95Family = true;
  EXPECT_EQ(CaptionButtonEffect(0, false, win95), ButtonEffect::Close);

  EXPECT_EQ(ToggleMaximize(ShowState::Normal).Command, kScMaximize);
  EXPECT_EQ(ToggleMaximize(ShowState::Minimized).NewState, ShowState::Maximized);
  EXPECT_EQ(ToggleMaximize(ShowState::Maximized).Command, kScRestore);
  EXPECT_EQ(ToggleMaximize(ShowState::Maximized).NewState, ShowState::Normal);
  EXPECT_EQ(ToggleMinimize(ShowState::Maximized).Command, kScMinimize);
  EXPECT_EQ(ToggleMinimize(ShowState::Minimized).Command, kScRestore);
}

TEST(CaptionInteractionTest, DoubleClicksOnTheCaption) {
  struct Case {
    bool onButton;
    int action;
    ShowState state;
    bool maxBox;
    DoubleClickEffect expected;
  } cases[] = {
      {true, 3, ShowState::Normal, true, DoubleClickEffect::Close},
      {true, 11, ShowState::Maximized, false, DoubleClickEffect::Close},
      {true, 1, ShowState::Normal, true, DoubleClickEffect::Nothing},
      {true, 0, ShowState::Normal, true, DoubleClickEffect::Nothing},
      {false, 0, ShowState::Maximized, true, DoubleClickEffect::Restore},
      {false, 0, ShowState::Minimized, false, DoubleClickEffect::Restore},
      {false, 0, ShowState::Normal, true, DoubleClickEffect::Maximize},
      {false, 0, ShowState::Normal, false, DoubleClickEffect::PassOn},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CaptionDoubleClick(c.onButton, c.action, c.state, c.maxBox), c.expected)
        << c.onButton << " " << c.action << " " << int(c.state);
}

TEST(CaptionInteractionTest, OneGestureAsksForOneClose) {
  using A = MenuRequestAnswer;
  using R = MenuRequest;
  // One step: a request (or, with `dbl`, a double click on the icon) at a tick.
  struct Step {
    bool dbl;
    R source;
    uint32_t tick;
    int expected;  // a MenuRequestAnswer, or for a double click 1 = close posted, 0 = not
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"two clicks on the icon",
       {{false, R::IconClick, 1000, int(A::ShowMenu)}, {false, R::IconClick, 1300, int(A::Close)}}},
      {"a double click on the icon: press, release, double click, release",
       {{false, R::IconClick, 1000, int(A::ShowMenu)},
        {true, R::IconClick, 1200, 1},
        {false, R::IconClick, 1250, int(A::Ignore)}}},
      {"two clicks, then the system's double click",
       {{false, R::IconClick, 1000, int(A::ShowMenu)},
        {false, R::IconClick, 1100, int(A::Close)},
        {true, R::IconClick, 1150, 0}}},
      {"keyboard twice never closes",
       {{false, R::Keyboard, 1000, int(A::ShowMenu)},
        {false, R::Keyboard, 1100, int(A::Ignore)},
        {false, R::Keyboard, 1200, int(A::Ignore)}}},
      {"keyboard, then the icon",
       {{false, R::Keyboard, 1000, int(A::ShowMenu)}, {false, R::IconClick, 1100, int(A::Ignore)}}},
      {"right click, then the icon",
       {{false, R::CaptionRightClick, 1000, int(A::ShowMenu)},
        {false, R::IconClick, 1100, int(A::Ignore)}}},
      {"slow clicks open the menu each time",
       {{false, R::IconClick, 1000, int(A::ShowMenu)},
        {false, R::IconClick, 1501, int(A::ShowMenu)},
        {false, R::IconClick, 2100, int(A::ShowMenu)}}},
      {"at exactly the double-click time",
       {{false, R::IconClick, 1000, int(A::ShowMenu)}, {false, R::IconClick, 1500, int(A::Close)}}},
      {"across the tick counter's wrap",
       {{false, R::IconClick, 0xFFFFFF00u, int(A::ShowMenu)},
        {false, R::IconClick, 0x40, int(A::Close)}}},
      {"a later gesture closes again",
       {{true, R::IconClick, 1000, 1},
        {true, R::IconClick, 1200, 0},
        {true, R::IconClick, 5000, 1}}},
  };
  for (const Case& c : cases) {
    SystemMenuGesture g(500);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      const int got = s.dbl ? int(g.IconDoubleClick(s.tick)) : int(g.Request(s.source, s.tick));
      EXPECT_EQ(got, s.expected) << c.what << ", step " << i;
    }
  }
}

TEST(CaptionInteractionTest, KeyboardMenuCommand) {
  using K = KeyMenuEffect;
  struct Case {
    uint32_t command, key;
    bool menuBar, found, captured;
    K expected;
  } cases[] = {
      {kScKeyMenu, 0, true, true, false, K::OpenMenuItem},  // Alt alone: the first menu
      {kScKeyMenu, 0, false, false, false, K::AnswerOnly},  // no menu bar: nothing opens
      {kScKeyMenu, 0, true, false, false, K::AnswerOnly},
      {kScKeyMenu | 0x5, 'f', true, true, false, K::OpenMenuItem},
      {kScKeyMenu, 'q', true, false, false, K::PassOn},
      {kScKeyMenu, ' ', true, true, false, K::ShowSystemMenu},
      {kScKeyMenu, '-', true, true, false, K::PassOn},
      {kScKeyMenu, 'f', true, true, true, K::PassOn},  // the mouse is captured
      {kScClose, 0, true, true, false, K::PassOn},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeyMenuCommand(c.command, c.key, c.menuBar, c.found, c.captured), c.expected)
        << std::hex << c.command << " " << c.key;
}

TEST(CaptionInteractionTest, SkinnedSystemMenuItems) {
  const uint8_t both = kStyleMaximizeBox | kStyleMinimizeBox | kStyleSysMenu | kStyleSizingFrame;
  const uint8_t fixed = kStyleMaximizeBox | kStyleMinimizeBox | kStyleSysMenu;
  struct Case {
    uint32_t command;
    bool systemEnabled;
    ShowState state;
    uint8_t flags;
    int image;
    bool enabled;
  } cases[] = {
      {kScMove, true, ShowState::Maximized, both, -1, false},
      {kScSize, true, ShowState::Maximized, both, -1, false},
      {kScRestore, true, ShowState::Maximized, both, 0, true},
      {kScMaximize, true, ShowState::Maximized, both, 1, false},
      {kScMove, true, ShowState::Normal, both, -1, true},
      {kScRestore, true, ShowState::Normal, both, 0, false},
      {kScMaximize, true, ShowState::Normal, both, 1, true},
      {kScMaximize, true, ShowState::Normal, kStyleSysMenu, 1, false},
      {kScMinimize, true, ShowState::Normal, both, 2, true},
      {kScMinimize, true, ShowState::Minimized, both, 2, false},
      {kScMinimize, true, ShowState::Normal, kStyleMaximizeBox, 2, false},
      {kScClose, true, ShowState::Normal, both, 3, true},
      {kScClose, false, ShowState::Normal, both, 3, false},
      {kScSize, true, ShowState::Normal, fixed, -1, false},  // a fixed frame greys Size
      {kScSize, true, ShowState::Normal, both, -1, true},
      {kScSize, true, ShowState::Minimized, both, -1, false},
      {kScMove, true, ShowState::Minimized, both, -1, true},
      {kScRestore, true, ShowState::Minimized, both, 0, true},
      // States the system set while the window was minimized do not outlive it.
      {kScSize, false, ShowState::Normal, both, -1, true},
      {kScMinimize, false, ShowState::Normal, both, 2, true},
      {kScMaximize, false, ShowState::Normal, both, 1, true},
      {kScRestore, true, ShowState::Normal, both, 0, false},
      {0x1234, true, ShowState::Normal, both, -1, true},
      {0x1234, false, ShowState::Normal, both, -1, false},
  };
  for (const Case& c : cases) {
    const SystemMenuItem item = SkinnedSystemMenuItem(c.command, c.systemEnabled, c.state, c.flags);
    EXPECT_EQ(item.Image, c.image) << std::hex << c.command;
    EXPECT_EQ(item.Enabled, c.enabled) << std::hex << c.command << " state " << int(c.state);
  }
}

TEST(CaptionInteractionTest, FixedSystemMenuFollowsTheBoxes) {
  auto describe = [](uint8_t flags) {
    std::string s;
    for (const FixedSystemMenuItem& i : FixedSystemMenuItems(flags))
      s += std::string("[") + i.Caption + "|" + std::to_string(i.Tag) + "|" + i.Shortcut + "]";
    return s;
  };
  EXPECT_EQ(describe(kStyleMaximizeBox | kStyleMinimizeBox),
            "[ Restore |0|][ Maximize |1|][ Minimize |2|][-|100|][ Close |3|ALT+F4]");
  EXPECT_EQ(describe(kStyleMinimizeBox), "[ Restore |0|][ Minimize |2|][-|100|][ Close |3|ALT+F4]");
  EXPECT_EQ(describe(0), "[ Restore |0|][-|100|][ Close |3|ALT+F4]");
}

}  // namespace
}  // namespace skin
