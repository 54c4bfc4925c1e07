#include "skin/core/image_ops.h"

#include <algorithm>

namespace skin {

void GrayscaleBitmap(Image& image) {
  for (int y = 0; y < image.Height(); ++y) {
    Colour* row = image.Row(y);
    for (int x = 0; x < image.Width(); ++x) {
      const int v = (RedOf(row[x]) + GreenOf(row[x]) + BlueOf(row[x])) / 3;
      row[x] = Rgb(v, v, v);
    }
  }
  image.SetBitCount(24);
}

void MirrorBitmap(Image& image) {
  for (int y = 0; y < image.Height(); ++y) std::reverse(image.Row(y), image.Row(y) + image.Width());
}

void FlipBitmap(Image& image) {
  for (int top = 0, bottom = image.Height() - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(image.Row(top), image.Row(top) + image.Width(), image.Row(bottom));
}

void RotateBitmapLeft(Image& image) {
  const int w = image.Width(), h = image.Height();
  Image out(h, w);
  for (int y = 0; y < w; ++y)
    for (int x = 0; x < h; ++x) out.SetPixel(x, y, image.Pixel(w - 1 - y, x));
  out.SetBitCount(24);
  image = std::move(out);
}

void RotateBitmapRight(Image& image) {
  const int w = image.Width(), h = image.Height();
  Image out(h, w);
  for (int y = 0; y < w; ++y)
    for (int x = 0; x < h; ++x) out.SetPixel(x, y, image.Pixel(y, h - 1 - x));
  out.SetBitCount(24);
  image = std::move(out);
}

}  // namespace skin
