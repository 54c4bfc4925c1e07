#include "skin/core/window_procedure.h"

#include <gtest/gtest.h>

#include "skin/core/skin_manager.h"
#include "skin/core/win_constants.h"

namespace skin {
namespace {

using namespace win32;

std::string Describe(const SkinRoute& r) {
  static const char* const kNames[] = {
      "old",      "0",       "1",          "fill",       "transparent", "brush",
      "destroy",  "context", "start",      "size",       "active",      "minmax",
      "show",     "command", "syscommand", "menu",       "draw",        "measure",
      "calcsize", "hittest", "ncpaint",    "ncactivate", "mouse",       "paint"};
  std::string s;
  for (SkinStep step : r) s += (s.empty() ? "" : " ") + std::string(kNames[int(step)]);
  return s;
}

TEST(WindowProcedureTest, MessagesTakeTheirStages) {
  enum Kind {
    kRunning,
    kNotStarted,
    kPlain,
    kUnframed,
    kChild,
    kMdiChild,
    kMinimized,
    kMdiMaximized,
    kMdiChildNotStarted
  };
  auto facts = [](Kind k) {
    RouteFacts f;
    switch (k) {
      case kNotStarted:
        f.State = SkinFormState::Attached;
        break;
      case kPlain:
        f.PlainWindow = true;
        break;
      case kUnframed:
        f.SkinFrame = false;
        break;
      case kChild:
        f.ChildStyle = true;
        break;
      case kMdiChild:
        f.ChildStyle = f.MdiChild = true;
        break;
      case kMinimized:
        f.Minimized = true;
        break;
      case kMdiMaximized:
        f.ChildStyle = f.MdiChild = f.MdiChildMaximized = true;
        break;
      case kMdiChildNotStarted:
        f.State = SkinFormState::Attached;
        f.ChildStyle = f.MdiChild = true;
        break;
      default:
        break;
    }
    return f;
  };
  struct Case {
    uint32_t msg;
    Kind kind;
    const char* route;
  } cases[] = {
      // Before the start nothing is painted and activation is refused (not by an MDI child).
      {kWmNcPaint, kNotStarted, "0"},
      {kWmNcActivate, kNotStarted, "0"},
      {kWmNcActivate, kMdiChildNotStarted, "active old"},
      {kWmNcCalcSize, kNotStarted, "old"},
      {kWmSize, kNotStarted, "size"},
      // Stage 1.
      {kWmEraseBkgnd, kRunning, "old"},
      {kWmEraseBkgnd, kPlain, "old fill 1"},
      {kWmCtlColorBtn, kPlain, "old transparent"},
      {kWmCtlColorStatic, kPlain, "old transparent brush"},
      {kWmCtlColorStatic, kRunning, "old"},
      {kWmNcDestroy, kRunning, "destroy"},
      {kWmInitMenuPopup, kRunning, "context old"},
      {kWmSkinStart, kUnframed, "start"},
      {kWmSkinQuery, kUnframed, "1"},
      {kWmNcPaint, kUnframed, "old"},
      {kWmSize, kUnframed, "old"},
      // A child window (not an MDI child) only passes the rest on.
      {kWmNcPaint, kChild, "old"},
      {kWmSysCommand, kChild, "old"},
      // Stages 2 and 3 of a running framed window.
      {kWmSize, kRunning, "size size"},
      {kWmActivate, kRunning, "active old"},
      {kWmGetMinMaxInfo, kRunning, "minmax"},
      {kWmWindowPosChanged, kRunning, "show old"},
      {kWmWindowPosChanging, kRunning, "old"},
      {kWmNcActivate, kRunning, "active ncactivate"},
      {kWmCommand, kRunning, "command"},
      {kWmSysCommand, kRunning, "syscommand"},
      {kCmMenuChanged, kRunning, "menu"},
      {kWmDrawItem, kRunning, "draw"},
      {kWmMeasureItem, kRunning, "measure"},
      {kWmNcCalcSize, kRunning, "calcsize"},
      {kWmNcHitTest, kRunning, "hittest"},
      {kWmNcPaint, kRunning, "ncpaint"},
      {kWmNcMouseMove, kRunning, "mouse"},
      {kWmNcLButtonDown, kRunning, "mouse"},
      {kWmNcLButtonUp, kRunning, "mouse"},
      {kWmNcLButtonDblClk, kRunning, "mouse"},
      {kWmNcRButtonDown, kRunning, "mouse"},
      {kWmSkinRefresh, kRunning, "paint"},
      {0x0200 /* WM_MOUSEMOVE */, kRunning, "old"},
      {kWmNcPaint, kMdiChild, "ncpaint"},
      // Minimized or a maximized MDI child: the system's frame, stage 2 only.
      {kWmNcPaint, kMinimized, "old"},
      {kWmNcHitTest, kMinimized, "old"},
      {kWmSize, kMinimized, "size"},
      {kWmNcActivate, kMinimized, "active old"},
      {kWmSysCommand, kMinimized, "syscommand"},
      {kWmNcCalcSize, kMdiMaximized, "old"},
      {kWmSkinRefresh, kMdiMaximized, "old"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Describe(RouteSkinMessage(c.msg, facts(c.kind))), c.route)
        << std::hex << c.msg << " kind " << c.kind;
}

}  // namespace
}  // namespace skin
