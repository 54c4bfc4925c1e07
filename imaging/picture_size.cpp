#include "imaging/picture_size.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "core/error.h"
#include "imaging/image_decoder.h"

namespace imaging {
namespace {

std::atomic<int64_t> decoderRuns{0};

uint32_t Big16(std::string_view b, size_t at) {
  return (uint32_t{static_cast<uint8_t>(b[at])} << 8) | static_cast<uint8_t>(b[at + 1]);
}
uint32_t Big32(std::string_view b, size_t at) { return (Big16(b, at) << 16) | Big16(b, at + 2); }
uint32_t Little16(std::string_view b, size_t at) {
  return static_cast<uint8_t>(b[at]) | (uint32_t{static_cast<uint8_t>(b[at + 1])} << 8);
}
uint32_t Little32(std::string_view b, size_t at) {
  return Little16(b, at) | (Little16(b, at + 2) << 16);
}

bool Fail(std::string* why, const char* text) {
  if (why) *why = text;
  return false;
}

// The first start-of-frame marker's dimensions; markers before it are skipped by their length.
bool JpegSize(std::string_view b, TPictureSize& size, std::string* why) {
  size_t at = 2;
  for (;;) {
    const size_t start = at;
    while (at < b.size() && static_cast<uint8_t>(b[at]) == 0xFF) ++at;  // fill bytes
    if (at >= b.size()) return Fail(why, "the JPEG header is cut");
    if (at == start) return Fail(why, "the JPEG header is damaged");
    const uint8_t marker = static_cast<uint8_t>(b[at++]);
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (marker == 0xD9 || marker == 0xDA) return Fail(why, "the JPEG file has no frame header");
    if (at + 2 > b.size()) return Fail(why, "the JPEG header is cut");
    const size_t length = Big16(b, at);
    if (length < 2) return Fail(why, "the JPEG header is damaged");
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 7 || at + 7 > b.size()) return Fail(why, "the JPEG frame header is cut");
      size.Height = Big16(b, at + 3);
      size.Width = Big16(b, at + 5);
      return true;
    }
    at += length;
  }
}

bool PngSize(std::string_view b, TPictureSize& size, std::string* why) {
  if (b.size() < 24) return Fail(why, "the PNG header is cut");
  if (b.substr(12, 4) != "IHDR") return Fail(why, "the PNG file has no image header");
  size.Width = Big32(b, 16);
  size.Height = Big32(b, 20);
  return true;
}

// The logical screen, then the first image descriptor after the colour table and extensions.
bool GifSize(std::string_view b, TPictureSize& size, std::string* why) {
  if (b.size() < 13) return Fail(why, "the GIF header is cut");
  size.Width = Little16(b, 6);
  size.Height = Little16(b, 8);
  size_t at = 13;
  if (static_cast<uint8_t>(b[10]) & 0x80) at += 3u << ((static_cast<uint8_t>(b[10]) & 7) + 1);
  while (at < b.size()) {
    const uint8_t kind = static_cast<uint8_t>(b[at]);
    if (kind == 0x2C) {
      if (at + 9 > b.size()) return Fail(why, "the GIF image header is cut");
      size.Width = std::max<int64_t>(size.Width, Little16(b, at + 1) + Little16(b, at + 5));
      size.Height = std::max<int64_t>(size.Height, Little16(b, at + 3) + Little16(b, at + 7));
      return true;
    }
    if (kind != 0x21 || at + 2 > b.size()) return Fail(why, "the GIF file has no image");
    at += 2;  // introducer and label, then sub-blocks up to an empty one
    while (at < b.size() && b[at] != 0) at += 1 + static_cast<uint8_t>(b[at]);
    ++at;
  }
  return Fail(why, "the GIF file has no image");
}

bool BmpSize(std::string_view b, TPictureSize& size, std::string* why) {
  if (b.size() < 26) return Fail(why, "the BMP header is cut");
  const uint32_t header = Little32(b, 14);
  if (header == 12) {
    size.Width = Little16(b, 18);
    size.Height = Little16(b, 20);
    return true;
  }
  if (header < 40) return Fail(why, "the BMP header is damaged");
  const int64_t w = static_cast<int32_t>(Little32(b, 18));
  const int64_t h = static_cast<int32_t>(Little32(b, 22));
  size.Width = w < 0 ? -w : w;
  size.Height = h < 0 ? -h : h;  // negative: rows top first
  return true;
}

// The first directory's width and height tags (the frame the decoders take).
bool TiffSize(std::string_view b, TPictureSize& size, std::string* why) {
  const bool big = b[0] == 'M';
  auto u16 = [&](size_t at) { return big ? Big16(b, at) : Little16(b, at); };
  auto u32 = [&](size_t at) { return big ? Big32(b, at) : Little32(b, at); };
  if (b.size() < 8) return Fail(why, "the TIFF header is cut");
  const size_t dir = u32(4);
  if (dir > b.size() || b.size() - dir < 2) return Fail(why, "the TIFF header is cut");
  const size_t count = u16(dir);
  for (size_t i = 0; i < count && dir + 2 + 12 * (i + 1) <= b.size(); ++i) {
    const size_t at = dir + 2 + 12 * i;
    const uint32_t tag = u16(at), type = u16(at + 2);
    const int64_t value = type == 3 ? u16(at + 8) : u32(at + 8);
    if (tag == 256) size.Width = value;
    if (tag == 257) size.Height = value;
  }
  if (size.Width == 0 || size.Height == 0) return Fail(why, "the TIFF header gives no size");
  return true;
}

// An icon holds several pictures, each a PNG or a headerless BMP: the largest counts.
bool IcoSize(std::string_view b, TPictureSize& size, std::string* why) {
  if (b.size() < 6) return Fail(why, "the icon header is cut");
  const size_t count = Little16(b, 4);
  if (count == 0 || b.size() < 6 + 16 * count) return Fail(why, "the icon header is cut");
  for (size_t i = 0; i < count; ++i) {
    const size_t offset = Little32(b, 6 + 16 * i + 12);
    if (offset >= b.size()) return Fail(why, "the icon is cut");
    const std::string_view entry = b.substr(offset);
    TPictureSize one;
    if (entry.starts_with("\x89PNG\r\n\x1A\n")) {
      if (!PngSize(entry, one, why)) return false;
    } else {
      if (entry.size() < 12) return Fail(why, "the icon is cut");
      one.Width = std::abs(int64_t{static_cast<int32_t>(Little32(entry, 4))});
      one.Height = std::abs(int64_t{static_cast<int32_t>(Little32(entry, 8))}) / 2;  // with mask
    }
    if (static_cast<double>(one.Width) * static_cast<double>(one.Height) >=
        static_cast<double>(size.Width) * static_cast<double>(size.Height))
      size = one;
  }
  return true;
}

}  // namespace

bool ReadPictureSize(std::string_view b, TPictureSize& size, std::string* why) {
  size = {};
  if (b.size() >= 3 && b.substr(0, 3) == "\xFF\xD8\xFF") return JpegSize(b, size, why);
  if (b.size() >= 8 && b.substr(0, 8) == "\x89PNG\r\n\x1A\n") return PngSize(b, size, why);
  if (b.size() >= 6 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a"))
    return GifSize(b, size, why);
  if (b.size() >= 2 && b.substr(0, 2) == "BM") return BmpSize(b, size, why);
  if (b.size() >= 4 && (b.substr(0, 4) == std::string_view("II*\0", 4) ||
                        b.substr(0, 4) == std::string_view("MM\0*", 4)))
    return TiffSize(b, size, why);
  if (b.size() >= 4 && b.substr(0, 4) == std::string_view("\0\0\1\0", 4))
    return IcoSize(b, size, why);
  return Fail(why, b.empty()
                       ? "the file is empty"
                       : "unknown picture format (JPEG, PNG, GIF, BMP, TIFF or icon expected)");
}

void CheckPictureSize(std::string_view bytes, const std::string& source) {
  TPictureSize size;
  std::string why;
  if (!ReadPictureSize(bytes, size, &why))
    throw core::Error("Cannot decode the picture " + source + ": " + why);
  if (size.Width <= 0 || size.Height <= 0)
    throw core::Error("Cannot decode the picture " + source + ": its header gives no size");
  if (size.Width > kMaxImagePixels || size.Height > kMaxImagePixels ||
      size.Width * size.Height > kMaxImagePixels)
    throw core::Error("Cannot decode the picture " + source + ": " + std::to_string(size.Width) +
                      " x " + std::to_string(size.Height) + " pixels is too large");
}

int64_t DecoderRuns() { return decoderRuns; }
void CountDecoderRun() { ++decoderRuns; }

}  // namespace imaging
