// Decoding of the tiny generated pictures through every decoder of the build: natively the
// portable one; under Windows also the imaging component (the default there).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/files.h"
#include "imaging/image_decoder.h"
#include "imaging/tools/test_images.h"

namespace imaging {
namespace {

struct TDecoderCase {
  const char* name;
  const TImageDecoder& (*decoder)();
};

std::vector<TDecoderCase> Decoders() {
  std::vector<TDecoderCase> out{{"portable", PortableImageDecoder}};
  if (&DefaultImageDecoder() != &PortableImageDecoder())
    out.push_back({"platform", DefaultImageDecoder});
  return out;
}

struct TFormatCase {
  const char* name;
  std::string (*make)();
  int tolerance;    // per channel: JPEG is lossy
  bool keepsAlpha;  // the file carries the quarters' alpha
};

const TFormatCase kFormats[] = {
    {"png", MakeTestPng, 0, true},
    {"jpeg", MakeTestJpeg, 12, false},
    {"gif", MakeTestGif, 0, false},
};

TEST(ImageDecoder, EveryPixelOfEachQuarterHasItsColour) {
  for (const TDecoderCase& d : Decoders()) {
    for (const TFormatCase& f : kFormats) {
      SCOPED_TRACE(std::string(d.name) + " " + f.name);
      TDecodedImage image = d.decoder().Decode(f.make(), f.name);
      ASSERT_EQ(image.Width, kTestImageSize);
      ASSERT_EQ(image.Height, kTestImageSize);
      ASSERT_EQ(image.Pixels.size(), size_t{kTestImageSize * kTestImageSize * 4});
      int worst = 0;
      for (const TTestQuarter& q : kTestQuarters) {
        for (int y = q.Y; y < q.Y + 8; ++y) {
          for (int x = q.X; x < q.X + 8; ++x) {
            TDecodedImage::TPixel p = image.At(x, y);
            worst =
                std::max({worst, std::abs(p.R - q.R), std::abs(p.G - q.G), std::abs(p.B - q.B)});
            ASSERT_EQ(p.A, f.keepsAlpha ? q.A : 255) << "at " << x << "," << y;
          }
        }
      }
      EXPECT_LE(worst, f.tolerance);
      EXPECT_EQ(image.HasTransparency(), f.keepsAlpha);
    }
  }
}

// PNG's chunks end with a CRC-32 that strict readers check.
uint32_t Crc32(const std::string& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

void PutBig(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

// The generated PNG with its header claiming other dimensions (data and CRC kept consistent).
std::string PngClaiming(uint32_t width, uint32_t height) {
  std::string png = MakeTestPng();
  // Signature (8), IHDR length (4), "IHDR" (4), width, height, ... CRC over type and data.
  PutBig(png, 16, width);
  PutBig(png, 20, height);
  PutBig(png, 29, Crc32(png.substr(12, 17)));
  return png;
}

TEST(ImageDecoder, BadInputIsRefusedWithAMessageNamingTheSource) {
  const std::string jpeg = MakeTestJpeg(), png = MakeTestPng(), gif = MakeTestGif();
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "This is not a picture at all."},
      {"jpeg header only", jpeg.substr(0, 20)},
      {"png cut in its header", png.substr(0, 24)},
      {"png cut in its data", png.substr(0, png.size() / 2)},
      {"gif cut in its header", gif.substr(0, 10)},
      {"oversized png", PngClaiming(10000, 10000)},
  };
  for (const TDecoderCase& d : Decoders()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(d.name) + " " + c.name);
      try {
        d.decoder().Decode(c.bytes, "sample.pic");
        ADD_FAILURE() << "decoded";
      } catch (const core::Error& e) {
        EXPECT_NE(std::string(e.what()).find("sample.pic"), std::string::npos) << e.what();
      }
    }
  }
}

TEST(ImageDecoder, DecodesFilesAndNamesAMissingOne) {
  const std::string dir = ::testing::TempDir();
  const std::string path = dir + "/decoder_test.gif";
  ASSERT_TRUE(core::ReplaceFileAtomically(path, MakeTestGif()));
  TDecodedImage image = DefaultImageDecoder().DecodeFile(path);
  EXPECT_EQ(image.At(15, 0).B, kTestQuarters[1].B);
  core::RemoveFile(path);
  try {
    DefaultImageDecoder().DecodeFile(path);
    ADD_FAILURE() << "decoded a missing file";
  } catch (const core::Error& e) {
    EXPECT_NE(std::string(e.what()).find("decoder_test.gif"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace imaging
