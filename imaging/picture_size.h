#pragma once
// A picture's size read from its file header, before any decoder runs: some decoders (the
// platform's under Wine among them) decode the whole frame before they tell its size, so a file
// of a few hundred bytes that claims 30000 x 30000 pixels would cost seconds and gigabytes
// before it could be refused.
#include <cstdint>
#include <string>
#include <string_view>

namespace imaging {

struct TPictureSize {
  int64_t Width = 0;
  int64_t Height = 0;
};

// The size a JPEG (its first frame header), PNG (IHDR), GIF (the larger of the screen and the
// first image), BMP, TIFF (its first directory) or icon (its largest picture) says it has. False
// with the reason when the header is missing, cut or of another format.
bool ReadPictureSize(std::string_view bytes, TPictureSize& size, std::string* why);

// Throws core::Error naming `source` unless the header gives a size within kMaxImagePixels.
void CheckPictureSize(std::string_view bytes, const std::string& source);

// How many times a decoder was set to work on pixels. For the tests that prove a refused file
// costs none: nothing outside a decoder shows that it ran (a picture refused after decoding gives
// the same message, and the platform's decoder spends only time and its own heap), and a
// decoder put in its place would not see inside the real ones.
int64_t DecoderRuns();
void CountDecoderRun();

}  // namespace imaging
