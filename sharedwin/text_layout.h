#pragma once
// Layouts that follow their texts: the language files change captions after the windows are
// built, so labels are sized from their measured text and the fields beside them make room.
#include <windows.h>

#include <string>

#include "winui/control.h"
#include "winui/form.h"
#include "winui/label.h"

namespace sharedwin {

// A pixel or two to spare beside a fitted label: the system's own drawing of a label may round
// wider than measured.
constexpr int kLabelSpare = 3;

// Lays a window out from its texts as they stand: every label takes the width its text shows,
// and what follows a label on its line makes room (a field gives up width at its left and keeps
// its right edge; anything else moves right, with what follows it); a group box, and the window,
// grow to hold what grew out of them. Each pass starts from the places the window was built
// with, so shorter texts give them back.
void FitToTexts(winui::TCustomForm& form);

}  // namespace sharedwin
