#include "calculator/win/picture_bitmap.h"

#include <cstring>

namespace calculator {

void AssignPicture(winui::TBitmap& bitmap, const TPixelPicture& picture) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = picture.Width;
  info.bmiHeader.biHeight = -picture.Height;  // rows from the top, as the picture holds them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib) return;
  // 0x00RRGGBB is the BGRA byte order of a 32-bit DIB.
  std::memcpy(bits, picture.Pixels.data(), picture.Pixels.size() * sizeof(picture.Pixels[0]));
  bitmap.LoadFromHandle(dib);
  DeleteObject(dib);
}

}  // namespace calculator
