#pragma once
#include <cstdint>
#include <vector>

#include "skin/core/image.h"

namespace skin {

// The bitmap resources every program carries for the skin engine.

// TRACK: the 16 x 4 channel of a horizontal track bar (4 bits per pixel, standard palette).
Image MakeTrackBitmap();
// TRACKVERT: the 4 x 16 channel of a vertical track bar, the transpose of TRACK.
Image MakeTrackVertBitmap();
// GLOAMERMENU: 64 x 16 at 1 bit per pixel, black glyphs on white (white is transparent), left
// to right restore, maximize, minimize and close of the skinned system menu.
Image MakeMenuGlyphs();

// The same pictures as bitmap files in their resource formats.
std::vector<uint8_t> TrackBmpFile();
std::vector<uint8_t> TrackVertBmpFile();
std::vector<uint8_t> MenuGlyphsBmpFile();

}  // namespace skin
