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
#include "imaging/picture_size.h"
#include "test_support/test_folder.h"
#include "test_support/test_images.h"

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

void PutLittle(std::string& s, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string GifClaiming(uint16_t width, uint16_t height) {
  std::string gif = MakeTestGif();
  PutLittle(gif, 6, width, 2);  // the screen, then the image (after 4 palette entries)
  PutLittle(gif, 8, height, 2);
  PutLittle(gif, 13 + 12 + 5, width, 2);
  PutLittle(gif, 13 + 12 + 7, height, 2);
  return gif;
}

// A BMP header (file header and 40-byte info header) of a 24-bit picture, no pixels.
std::string BmpClaiming(int32_t width, int32_t height) {
  std::string bmp(54, '\0');
  bmp[0] = 'B';
  bmp[1] = 'M';
  PutLittle(bmp, 2, 54, 4);
  PutLittle(bmp, 10, 54, 4);
  PutLittle(bmp, 14, 40, 4);
  PutLittle(bmp, 18, static_cast<uint32_t>(width), 4);
  PutLittle(bmp, 22, static_cast<uint32_t>(height), 4);
  PutLittle(bmp, 26, 1, 2);
  PutLittle(bmp, 28, 24, 2);
  return bmp;
}

TEST(PictureSize, ReadFromTheHeaderOfEachFormat) {
  const std::string jpeg = MakeTestJpeg();
  const struct {
    const char* name;
    std::string bytes;
    int64_t width, height;  // 0: no size can be read
  } cases[] = {
      {"png", MakeTestPng(), 16, 16},
      {"jpeg", jpeg, 16, 16},
      {"gif", MakeTestGif(), 16, 16},
      {"jpeg claiming", MakeJpegClaiming(30000, 30000), 30000, 30000},
      {"gif image larger than its screen",
       [] {
         std::string g = MakeTestGif();
         PutLittle(g, 13 + 12 + 5, 40000, 2);
         return g;
       }(),
       40000, 16},
      {"bmp, rows top first", BmpClaiming(300, -200), 300, 200},
      {"bmp, core header",
       [] {
         std::string b = BmpClaiming(0, 0);
         PutLittle(b, 14, 12, 4);
         PutLittle(b, 18, 70, 2);
         PutLittle(b, 20, 50, 2);
         return b;
       }(),
       70, 50},
      {"png claiming", PngClaiming(0xFFFFFFFFu, 3), 0xFFFFFFFFll, 3},
      {"jpeg cut before its frame header", jpeg.substr(0, 20), 0, 0},
      {"jpeg without a frame header", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), 0, 0},
      {"jpeg with a damaged segment length", std::string("\xFF\xD8\xFF\xE0\x00\x00", 6), 0, 0},
      {"png cut", MakeTestPng().substr(0, 20), 0, 0},
      {"gif without image", MakeTestGif().substr(0, 13 + 12), 0, 0},
      {"text", "GIF? no, text", 0, 0},
      {"empty", "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TPictureSize size;
    std::string why;
    EXPECT_EQ(ReadPictureSize(c.bytes, size, &why), c.width > 0) << why;
    if (c.width > 0) {
      EXPECT_EQ(size.Width, c.width);
      EXPECT_EQ(size.Height, c.height);
    } else {
      EXPECT_FALSE(why.empty());
    }
  }
}

// A few hundred bytes claiming a huge size are refused from the header: no decoder runs (the
// platform's decodes the whole frame before it tells the size).
TEST(ImageDecoder, AHugePictureIsRefusedBeforeAnyDecoderRuns) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"jpeg", MakeJpegClaiming(30000, 30000)},
      {"png", PngClaiming(30000, 30000)},
      {"gif", GifClaiming(65535, 65535)},
      {"bmp", BmpClaiming(30000, 30000)},
      {"png, each side alone too large", PngClaiming(0xFFFFFFFFu, 1)},
  };
  for (const TDecoderCase& d : Decoders()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(d.name) + " " + c.name);
      const int64_t runs = DecoderRuns();
      try {
        d.decoder().Decode(c.bytes, "huge.pic");
        ADD_FAILURE() << "decoded";
      } catch (const core::Error& e) {
        EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("huge.pic"), std::string::npos) << e.what();
      }
      EXPECT_EQ(DecoderRuns(), runs);
    }
    // A picture within the limit is decoded, once.
    const int64_t runs = DecoderRuns();
    EXPECT_EQ(d.decoder().Decode(MakeTestJpeg(), "small.jpg").Width, kTestImageSize);
    EXPECT_EQ(DecoderRuns(), runs + 1);
  }
}

TEST(ImageDecoder, DecodesFilesAndNamesAMissingOne) {
  const nltest::TestFolder folder;
  const std::string path = folder.File("decoder_test.gif");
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
