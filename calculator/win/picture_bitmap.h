#pragma once
// The program's drawn pictures as bitmaps of the class layer.
#include "calculator/core/pictures.h"
#include "imaging/image_decoder.h"
#include "winui/graphics.h"

namespace calculator {

// Copies the picture into the bitmap (resized to it).
void AssignPicture(winui::TBitmap& bitmap, const TPixelPicture& picture);
// Copies a decoded picture into the bitmap (resized to it).
void AssignDecodedImage(winui::TBitmap& bitmap, const imaging::TDecodedImage& image);

}  // namespace calculator
