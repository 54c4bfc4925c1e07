#pragma once
// The program's drawn pictures as bitmaps of the class layer.
#include "calculator/core/pictures.h"
#include "winui/graphics.h"

namespace calculator {

// Copies the picture into the bitmap (resized to it).
void AssignPicture(winui::TBitmap& bitmap, const TPixelPicture& picture);

}  // namespace calculator
