#pragma once
#include "skin/core/image.h"

namespace skin {

// Grey version of a picture: every pixel's three channels become (B + G + R) div 3; the picture
// becomes 24-bit.
void GrayscaleBitmap(Image& image);
// Left-right mirror: column x becomes column width - 1 - x.
void MirrorBitmap(Image& image);
// Top-bottom flip: row y becomes row height - 1 - y.
void FlipBitmap(Image& image);
// Quarter turn counter-clockwise (width and height swap): result (x', y') = source
// (width - 1 - y', x'); the source's top-right corner ends top-left.
void RotateBitmapLeft(Image& image);
// Quarter turn clockwise: result (x', y') = source (y', height - 1 - x'); the source's
// bottom-left corner ends top-left.
void RotateBitmapRight(Image& image);

}  // namespace skin
