#pragma once
// How wide a text is in a font: as GDI measures it, as far as its ink reaches, and as it is shown
// on the screen. Both programs size their labels from these when a language changes captions.
#include <windows.h>

#include <string>

#include "winui/control.h"

namespace winui {

// Width of a text as a control draws it in its font (an accelerator mark takes no room).
int TextWidth(HFONT font, const std::string& text);
int TextWidth(TControl& control, const std::string& text);

// Width a one-line text needs as drawn in a font, its letters' ink included (see
// DrawnTextWidth): a control narrower than this cuts the text's last letter.
int InkWidth(HFONT font, const std::string& text);

// Width a text takes on the screen: at least its ink. Under Wine, texts with letters beyond ASCII
// (accented, Cyrillic) are drawn on the screen up to a tenth wider than GDI measures them, so they
// get room to spare.
int ShownTextWidth(HFONT font, const std::string& text);
int ShownTextWidth(TControl& control, const std::string& text);

// True when the text holds a letter beyond ASCII.
bool HasLettersBeyondAscii(const std::string& text);

}  // namespace winui
