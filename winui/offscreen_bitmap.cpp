#include "winui/offscreen_bitmap.h"

#include <algorithm>
#include <utility>

namespace winui {

BITMAPINFO DibInfo(int width, int height, TDibFormat format) {
  const bool topDown = format == TDibFormat::kTopDown32;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = topDown ? -height : height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = topDown ? 32 : 24;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

std::size_t DibStride(int width, TDibFormat format) {
  const std::size_t bytes = format == TDibFormat::kTopDown32 ? 4 : 3;
  return (static_cast<std::size_t>(width) * bytes + 3) & ~std::size_t{3};
}

HBITMAP CreateDib(int width, int height, TDibFormat format, void** bits) {
  *bits = nullptr;
  if (width <= 0 || height <= 0) return nullptr;
  const BITMAPINFO info = DibInfo(width, height, format);
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
  if (bitmap && !*bits) {
    DeleteObject(bitmap);
    return nullptr;
  }
  return bitmap;
}

TOffscreenBitmap::TOffscreenBitmap(TOffscreenBitmap&& other) noexcept { *this = std::move(other); }

TOffscreenBitmap& TOffscreenBitmap::operator=(TOffscreenBitmap&& other) noexcept {
  if (this != &other) {
    Release();
    std::swap(dc_, other.dc_);
    std::swap(bitmap_, other.bitmap_);
    std::swap(old_, other.old_);
    std::swap(bits_, other.bits_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(format_, other.format_);
  }
  return *this;
}

bool TOffscreenBitmap::Create(int width, int height, TDibFormat format, HDC like) {
  Release();
  void* bits = nullptr;
  HBITMAP bitmap = CreateDib(width, height, format, &bits);
  if (!bitmap) return false;
  HDC dc = CreateCompatibleDC(like);
  if (!dc) {
    DeleteObject(bitmap);
    return false;
  }
  dc_ = dc;
  bitmap_ = bitmap;
  old_ = SelectObject(dc_, bitmap_);
  bits_ = bits;
  width_ = width;
  height_ = height;
  format_ = format;
  return true;
}

bool TOffscreenBitmap::Grow(int width, int height) {
  if (bitmap_ && dc_ && width <= width_ && height <= height_) return true;
  width = std::max(width, width_);
  height = std::max(height, height_);
  if (!dc_) return Create(width, height, format_);
  // The context is kept, with what the caller selected into it.
  void* bits = nullptr;
  HBITMAP bitmap = CreateDib(width, height, format_, &bits);
  if (!bitmap) return false;
  SelectObject(dc_, bitmap);
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = bitmap;
  bits_ = bits;
  width_ = width;
  height_ = height;
  return true;
}

void TOffscreenBitmap::Release() {
  Unselect();
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = nullptr;
  bits_ = nullptr;
  width_ = height_ = 0;
}

HBITMAP TOffscreenBitmap::Unselect() {
  if (dc_) {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  dc_ = nullptr;
  old_ = nullptr;
  return bitmap_;
}

}  // namespace winui
