#pragma once
#include <string>
#include <vector>

#include "skin/core/image.h"
#include "skin/core/skin_reader.h"

namespace skin {

// Our own skin, "Noctilane Night", drawn from code: the pictures as 24-bit bitmap files and
// the description "noctilane.ini", every frame count written out. Entries are in name order.
std::vector<SkinEntry> BuildNoctilaneSkin();
// The description alone.
std::string NoctilaneIni();

// The small skin behind the element tests, with the measures of the programs' first skin:
// caption pictures of 126 x 21 without a "frame" key, a 65 x 13 check strip
// without a frame count, top border ends 16 and 119, left border ends 29 and 5, two frames per
// border, [Progress] Tile 2, [ToolBars] FrameCount 3 and a fifth caption button of Action 3
// without a picture. Every frame is one flat colour, FixtureColour(element, frame).
std::vector<SkinEntry> BuildFixtureSkin();
Colour FixtureColour(int element, int frame);

}  // namespace skin
