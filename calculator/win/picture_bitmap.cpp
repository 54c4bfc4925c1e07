#include "calculator/win/picture_bitmap.h"

#include <cstring>

namespace calculator {

namespace {

// Rows from the top in blue-green-red-x bytes, the layout of a top-down 32-bit DIB.
void AssignTopDown32(winui::TBitmap& bitmap, int width, int height, const void* pixels) {
  void* bits = nullptr;
  HBITMAP dib = winui::CreateDib(width, height, winui::TDibFormat::kTopDown32, &bits);
  if (!dib) return;
  std::memcpy(bits, pixels, static_cast<std::size_t>(width) * height * 4);
  bitmap.LoadFromHandle(dib);
  DeleteObject(dib);
}

}  // namespace

void AssignPicture(winui::TBitmap& bitmap, const TPixelPicture& picture) {
  // 0x00RRGGBB is the BGRA byte order of a 32-bit DIB.
  AssignTopDown32(bitmap, picture.Width, picture.Height, picture.Pixels.data());
}

void AssignDecodedImage(winui::TBitmap& bitmap, const imaging::TDecodedImage& image) {
  AssignTopDown32(bitmap, image.Width, image.Height, image.Pixels.data());
}

}  // namespace calculator
