#pragma once
// The window magnet of both programs' main windows: while the user drags a window, the rectangle
// it is about to take sticks to the edges of the work area of the monitor it is on.
#include "winui/types.h"

namespace sharedwin {

// Answers WM_MOVING (true: handled, the rectangle in the message snapped as core::SnapToEdges
// says); false for any other message.
bool HandleWindowMagnet(winui::TMessage& m);

}  // namespace sharedwin
