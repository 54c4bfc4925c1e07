#include "skin/core/image.h"

#include <algorithm>

namespace skin {

Image::Image(int width, int height, Colour fill) {
  if (width <= 0 || height <= 0 || int64_t(width) * int64_t(height) > kMaxPixels) return;
  width_ = width;
  height_ = height;
  pixels_ = std::make_shared<std::vector<Colour>>(size_t(width) * size_t(height), fill);
}

void Image::Fill(Colour c) {
  if (!pixels_) return;
  // Shared pixels are not copied only to be overwritten.
  if (pixels_.use_count() > 1)
    pixels_ = std::make_shared<std::vector<Colour>>(pixels_->size(), c);
  else
    std::fill(pixels_->begin(), pixels_->end(), c);
}

void Image::FillRect(Rect r, Colour c) {
  r = Intersect(r, {0, 0, width_, height_});
  for (int y = r.Top; y < r.Bottom; ++y) std::fill(Row(y) + r.Left, Row(y) + r.Right, c);
}

Image Image::Crop(Rect r) const {
  r = Intersect(r, {0, 0, width_, height_});
  Image out(r.Width(), r.Height());
  for (int y = 0; y < out.height_; ++y)
    std::copy(Row(r.Top + y) + r.Left, Row(r.Top + y) + r.Right, out.Row(y));
  out.bitCount_ = bitCount_;
  return out;
}

Rect Intersect(Rect a, Rect b) {
  Rect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
         std::min(a.Bottom, b.Bottom)};
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

}  // namespace skin
