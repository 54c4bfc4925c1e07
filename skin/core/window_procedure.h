#pragma once
// The route of a message through a skinned window's procedure: which of the window skin's
// handlers run, in order, and whether the previous procedure sees the message. Three stages: what
// every skinned window answers, what a framed top-level window tracks, and the non-client work
// that applies while the frame is drawn (not minimized, not a maximized MDI child, started).
#include <array>
#include <cstddef>
#include <cstdint>

namespace skin {

// Where a window skin is in its life (its State, numbered as the skin's documents number it;
// refreshing (3) and fitting the window (5) are never states of their own here).
enum class SkinFormState : uint8_t {
  Attached = 0,   // attached, not started: WM_SKIN_START has not arrived, nothing is painted
  Running = 1,    // started: the frame is painted and the menus handled
  Detaching = 4,  // WM_NCDESTROY: the skin lets go of the window before its own handling
  Destroyed = 6,  // the window is gone; the owner may free the object
};

enum class SkinStep : uint8_t {
  CallOld,  // the previous window procedure
  AnswerZero,
  AnswerOne,
  FillFace,         // fill the client with the face brush (a plain window's background)
  TransparentText,  // SetBkMode(wParam, TRANSPARENT)
  AnswerFaceBrush,
  NcDestroy,         // Detaching, detach on destroy, the previous procedure, Destroyed
  NotePopupContext,  // system menu or another popup
  Start,
  SizeHandler,  // the previous procedure, the show state, the region
  ActiveFromWParam,
  MinMaxHandler,
  ReadShowState,
  CommandHandler,
  SysCommandHandler,
  MenuChanged,
  DrawItem,
  MeasureItem,
  NcCalcSize,
  NcHitTest,
  NcPaint,
  NcActivate,
  NcMouse,
  PaintNonClient,
};

// Up to four steps in order.
struct SkinRoute {
  std::array<SkinStep, 4> Steps{};
  int Count = 0;
  void Add(SkinStep s) { Steps[std::size_t(Count++)] = s; }
  const SkinStep* begin() const { return Steps.data(); }
  const SkinStep* end() const { return Steps.data() + Count; }
};

// What the route depends on.
struct RouteFacts {
  SkinFormState State = SkinFormState::Running;
  bool SkinFrame = true;     // the frame and menu bar are skinned
  bool PlainWindow = false;  // not a form of the class library
  bool MdiChild = false;
  bool ChildStyle = false;  // WS_CHILD
  bool Minimized = false;
  bool MdiChildMaximized = false;  // an MDI child shown maximized
};

SkinRoute RouteSkinMessage(uint32_t message, const RouteFacts& f);

}  // namespace skin
