#pragma once
// Layouts that follow their texts: the language files change captions after the windows are
// built, so labels are sized from their measured text and the fields beside them make room.
#include <windows.h>

#include <string>

#include "winui/control.h"
#include "winui/form.h"
#include "winui/label.h"
#include "winui/text_measure.h"

namespace obslog {

using winui::ShownTextWidth;
using winui::TextWidth;

// Sizes a label to its text as shown (a fixed width, so the label never wraps or cuts it).
void FitLabel(winui::TLabel& label);

// Lays a window out from its texts as they stand: every label takes the width its text shows,
// and what follows a label on its line makes room (a field gives up width at its left and keeps
// its right edge; anything else moves right, with what follows it); a group box, and the window,
// grow to hold what grew out of them. Each pass starts from the places the window was built
// with, so shorter texts give them back.
void FitToTexts(winui::TCustomForm& form);

}  // namespace obslog
