#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace skin {

// Colours are 0x00BBGGRR, the layout of a Win32 COLORREF, so skin colours, pixels and GetPixel
// results compare directly.
using Colour = uint32_t;

constexpr Colour kMagenta = 0xFF00FF;  // the transparent colour of skin pictures
constexpr Colour Rgb(int r, int g, int b) {
  return Colour(r & 0xFF) | (Colour(g & 0xFF) << 8) | (Colour(b & 0xFF) << 16);
}
constexpr int RedOf(Colour c) { return int(c & 0xFF); }
constexpr int GreenOf(Colour c) { return int((c >> 8) & 0xFF); }
constexpr int BlueOf(Colour c) { return int((c >> 16) & 0xFF); }

// A rectangle (left, top, right, bottom); right and bottom are exclusive.
struct Rect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  // Right < Left or Bottom < Top: such a rectangle is never drawn.
  constexpr bool Inverted() const { return Right < Left || Bottom < Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool operator==(const Rect&) const = default;
};

constexpr Rect RectOfSize(int x, int y, int width, int height) {
  return {x, y, x + width, y + height};
}

// An in-memory picture: rows top to bottom, one Colour per pixel. The bit count records the
// picture's depth as it was loaded (24 for everything the engine composes). Copies share their
// pixels until one of them is written to, so a picture named by many elements is held once.
class Image {
 public:
  // Pictures beyond this many pixels are refused (no skin element is anywhere near it).
  static constexpr int64_t kMaxPixels = int64_t(1) << 26;

  Image() = default;
  // A width or height that is not positive, or an area above kMaxPixels, gives an empty image.
  Image(int width, int height, Colour fill = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  int BitCount() const { return bitCount_; }
  void SetBitCount(int bits) { bitCount_ = bits; }

  Colour Pixel(int x, int y) const { return (*pixels_)[size_t(y) * size_t(width_) + size_t(x)]; }
  void SetPixel(int x, int y, Colour c) {
    Own();
    (*pixels_)[size_t(y) * size_t(width_) + size_t(x)] = c;
  }
  // A row to write to; the pointer is good until the image is copied or changed in size.
  Colour* Row(int y) {
    Own();
    return pixels_->data() + size_t(y) * size_t(width_);
  }
  const Colour* Row(int y) const { return pixels_->data() + size_t(y) * size_t(width_); }
  std::span<const Colour> Pixels() const {
    return pixels_ ? std::span<const Colour>(*pixels_) : std::span<const Colour>();
  }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // True when both hold the very same pixels (not a copy of them).
  bool SharesPixelsWith(const Image& other) const {
    return pixels_ != nullptr && pixels_ == other.pixels_;
  }

  void Fill(Colour c);
  // Fills the part of `r` that lies inside the image.
  void FillRect(Rect r, Colour c);
  void Clear() { *this = Image(); }
  // The part `r` of this image as a new image (clipped to the image).
  Image Crop(Rect r) const;

  bool operator==(const Image& other) const {
    return width_ == other.width_ && height_ == other.height_ &&
           std::ranges::equal(Pixels(), other.Pixels());
  }

 private:
  // Takes a copy of shared pixels before a write.
  void Own() {
    if (pixels_ && pixels_.use_count() > 1)
      pixels_ = std::make_shared<std::vector<Colour>>(*pixels_);
  }

  int width_ = 0;
  int height_ = 0;
  int bitCount_ = 24;
  std::shared_ptr<std::vector<Colour>> pixels_;
};

// Intersection of two rectangles (empty when they do not meet).
Rect Intersect(Rect a, Rect b);

}  // namespace skin
