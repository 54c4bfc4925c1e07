// The portable picture decoder on arbitrary bytes, and on the generated test pictures with the
// input laid over them (damaged but plausible files reach deep into each format): it decodes
// or throws core::Error, never reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/error.h"
#include "imaging/image_decoder.h"
#include "test_support/test_images.h"

namespace {

void TryDecode(const std::string& bytes) {
  try {
    imaging::TDecodedImage image = imaging::PortableImageDecoder().Decode(bytes, "fuzz");
    if (image.Pixels.size() !=
        static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height) * 4)
      __builtin_trap();
  } catch (const core::Error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string kBases[] = {imaging::MakeTestPng(), imaging::MakeTestJpeg(),
                                       imaging::MakeTestGif()};
  TryDecode(std::string(reinterpret_cast<const char*>(data), size));
  if (size < 2) return 0;
  // First byte: which picture; then triples (offset high, offset low, value) written into it.
  std::string damaged = kBases[data[0] % 3];
  for (size_t i = 1; i + 2 < size; i += 3) {
    const size_t at = ((size_t{data[i]} << 8) | data[i + 1]) % damaged.size();
    damaged[at] = static_cast<char>(data[i + 2]);
  }
  TryDecode(damaged);
  return 0;
}
