#pragma once
// Pictures drawn off the screen: a device-independent bitmap (DIB section) selected into a
// memory device context of its own, its pixels reachable in memory. Every off-screen picture of
// the class layer, the skin and the programs is made here.
#include <windows.h>

#include <cstddef>

namespace winui {

enum class TDibFormat {
  kTopDown32,   // rows from the top, 0x00RRGGBB: what GDI and the skin draw on
  kBottomUp24,  // rows from the bottom, blue-green-red, rows padded to 4 bytes: OpenGL's read-back
};

// The header of a picture of width x height in `format`.
BITMAPINFO DibInfo(int width, int height, TDibFormat format);
// The header of a 32-bit top-down picture of width x height (rows from the top, 0x00RRGGBB).
inline BITMAPINFO TopDownBitmapInfo(int width, int height) {
  return DibInfo(width, height, TDibFormat::kTopDown32);
}
// Bytes from one row to the next.
std::size_t DibStride(int width, TDibFormat format);
// A DIB section of width x height, its pixels in `*bits` (not set); null when it cannot be made.
HBITMAP CreateDib(int width, int height, TDibFormat format, void** bits);

class TOffscreenBitmap {
 public:
  TOffscreenBitmap() = default;
  ~TOffscreenBitmap() { Release(); }
  TOffscreenBitmap(TOffscreenBitmap&& other) noexcept;
  TOffscreenBitmap& operator=(TOffscreenBitmap&& other) noexcept;
  TOffscreenBitmap(const TOffscreenBitmap&) = delete;
  TOffscreenBitmap& operator=(const TOffscreenBitmap&) = delete;

  // A new picture of width x height (the one held is let go first), its pixels not set; its
  // device context like `like` (a memory context like the screen's when null). False, and
  // nothing held, when it cannot be made.
  bool Create(int width, int height, TDibFormat format = TDibFormat::kTopDown32,
              HDC like = nullptr);
  // At least width x height: kept when it is, else made again as large as both sizes in the same
  // device context, with what is selected into it (the pixels are not kept). False, the old
  // picture kept, when it cannot be made.
  bool Grow(int width, int height);
  void Release();
  // Takes the bitmap out of the device context, for a call that selects it into one of its own
  // (a bitmap is selected into one context at a time); Dc() is null afterwards.
  HBITMAP Unselect();

  HDC Dc() const { return dc_; }
  HBITMAP Handle() const { return bitmap_; }
  void* Bits() const { return bits_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::size_t Stride() const { return DibStride(width_, format_); }
  bool Empty() const { return bitmap_ == nullptr; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
  int width_ = 0, height_ = 0;
  TDibFormat format_ = TDibFormat::kTopDown32;
};

}  // namespace winui
