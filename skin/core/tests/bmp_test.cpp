#include "skin/core/bmp.h"

#include <gtest/gtest.h>

#include <functional>

#include "skin/core/image_ops.h"
#include "skin/core/resources.h"

namespace skin {
namespace {

Image Gradient(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.SetPixel(x, y, Rgb(x * 9, y * 13, (x + y) * 5));
  return img;
}

TEST(Bmp, TwentyFourBitRoundTripWithOddWidths) {
  for (int w : {1, 2, 3, 5, 17}) {
    const Image src = Gradient(w, 4);
    Image back;
    std::string error;
    ASSERT_TRUE(ReadBmp(WriteBmp24(src), back, &error)) << error;
    EXPECT_EQ(back, src) << w;
    EXPECT_EQ(back.BitCount(), 24);
  }
}

TEST(Bmp, PaletteResources) {
  Image track;
  ASSERT_TRUE(ReadBmp(TrackBmpFile(), track));
  EXPECT_EQ(track.BitCount(), 4);
  EXPECT_EQ(track, MakeTrackBitmap());
  Image glyphs;
  ASSERT_TRUE(ReadBmp(MenuGlyphsBmpFile(), glyphs));
  EXPECT_EQ(glyphs.BitCount(), 1);
  EXPECT_EQ(glyphs.Width(), 64);
  EXPECT_EQ(glyphs.Height(), 16);
  EXPECT_EQ(glyphs, MakeMenuGlyphs());
}

std::vector<uint8_t> Le(std::initializer_list<uint32_t> words) {
  std::vector<uint8_t> out;
  for (uint32_t w : words)
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(w >> (8 * i)));
  return out;
}

// A 2 x 2 picture with a given header, as another writer would make it.
std::vector<uint8_t> Handmade(int bitCount, int32_t height, uint32_t compression,
                              std::vector<uint8_t> extra, std::vector<uint8_t> pixels) {
  std::vector<uint8_t> info = Le({40, 2, uint32_t(height)});
  info.push_back(1);
  info.push_back(0);
  info.push_back(uint8_t(bitCount));
  info.push_back(0);
  const uint32_t colours = bitCount <= 8 ? uint32_t(extra.size() / 4) : 0;
  const auto rest = Le({compression, 0, 0, 0, colours, 0});
  info.insert(info.end(), rest.begin(), rest.end());
  std::vector<uint8_t> file = {'B', 'M'};
  const auto head = Le({0, 0, uint32_t(14 + info.size() + extra.size())});
  file.insert(file.end(), head.begin(), head.end());
  file.insert(file.end(), info.begin(), info.end());
  file.insert(file.end(), extra.begin(), extra.end());
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}

TEST(Bmp, OtherWritersFormats) {
  // 8-bit with a two-colour palette, top-down.
  const auto top8 = Handmade(8, -2, 0, Le({0x0000FF, 0x00FF00}), {0, 1, 0, 0, 1, 0, 0, 0});
  Image img;
  ASSERT_TRUE(ReadBmp(top8, img));
  EXPECT_EQ(img.Pixel(0, 0), Rgb(0, 0, 255));
  EXPECT_EQ(img.Pixel(1, 0), Rgb(0, 255, 0));
  EXPECT_EQ(img.Pixel(0, 1), Rgb(0, 255, 0));
  // 32-bit bitfields, bottom-up.
  const auto bf32 = Handmade(32, 2, 3, Le({0xFF0000, 0xFF00, 0xFF}),
                             Le({0x00102030, 0x00405060, 0x00708090, 0x00A0B0C0}));
  ASSERT_TRUE(ReadBmp(bf32, img));
  EXPECT_EQ(img.Pixel(0, 1), Rgb(0x10, 0x20, 0x30));
  EXPECT_EQ(img.Pixel(1, 0), Rgb(0xA0, 0xB0, 0xC0));
  // 16-bit 5-5-5: full scale is 255.
  const auto rgb16 = Handmade(16, 1, 0, {}, {0x00, 0x7C, 0xFF, 0x7F});
  ASSERT_TRUE(ReadBmp(rgb16, img));
  EXPECT_EQ(img.Pixel(0, 0), Rgb(255, 0, 0));
  EXPECT_EQ(img.Pixel(1, 0), Rgb(255, 255, 255));
  // A palette index past the palette reads as black.
  const auto shortPalette = Handmade(8, 1, 0, Le({0xFFFFFF}), {0, 5, 0, 0});
  std::vector<uint8_t> patched = shortPalette;
  patched[14 + 32] = 1;  // biClrUsed = 1
  ASSERT_TRUE(ReadBmp(patched, img));
  EXPECT_EQ(img.Pixel(0, 0), Rgb(255, 255, 255));
  EXPECT_EQ(img.Pixel(1, 0), Rgb(0, 0, 0));
}

TEST(Bmp, DamagedFilesAreRefused) {
  const auto good = WriteBmp24(Gradient(3, 3));
  auto patch = [&](size_t at, std::vector<uint8_t> bytes) {
    auto v = good;
    for (size_t i = 0; i < bytes.size(); ++i) v[at + i] = bytes[i];
    return v;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
  } cases[] = {
      {"empty", {}},
      {"no BM", patch(0, {'X', 'M'})},
      {"cut pixels", {good.begin(), good.end() - 2}},
      {"cut header", {good.begin(), good.begin() + 30}},
      {"unknown header size", patch(14, {41, 0, 0, 0})},
      {"zero width", patch(18, {0, 0, 0, 0})},
      {"huge width", patch(18, {0, 0, 0, 1})},
      {"negative width", patch(18, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"bit count 7", patch(28, {7, 0})},
      {"run-length compressed", patch(30, {1, 0, 0, 0})},
      {"pixels offset past the end", patch(10, {0xFF, 0xFF, 0, 0})},
      {"planes 2", patch(26, {2, 0})},
      {"palette too large", Handmade(4, 1, 0, {}, {0, 0, 0, 0})},
  };
  cases[12].data[14 + 32] = 17;  // 17 colours for 4 bits
  for (const Case& c : cases) {
    Image img(4, 4);
    std::string error;
    EXPECT_FALSE(ReadBmp(c.data, img, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_TRUE(img.Empty()) << c.what;
  }
}

TEST(Bmp, PicturesAboveTheSizeLimitAreRefused) {
  const Colour palette[2] = {Rgb(0, 0, 0), Rgb(255, 255, 255)};
  struct Case {
    int width, height;
    bool accepted;
  } cases[] = {{4096, 4096, true}, {4097, 4096, false}, {4096, 4097, false}};
  for (const Case& c : cases) {
    const auto file = WriteBmpIndexed(c.width, c.height, 1, palette,
                                      std::vector<uint8_t>(size_t(c.width) * size_t(c.height), 1));
    Image img;
    std::string error;
    EXPECT_EQ(ReadBmp(file, img, &error), c.accepted) << c.width << " x " << c.height;
    if (c.accepted) {
      EXPECT_EQ(img.Pixel(c.width - 1, c.height - 1), Rgb(255, 255, 255));
    } else {
      EXPECT_TRUE(img.Empty());
      EXPECT_NE(error.find("too large"), std::string::npos) << error;
      EXPECT_NE(error.find(std::to_string(c.width) + " x " + std::to_string(c.height)),
                std::string::npos)
          << error;
    }
  }
}

TEST(Image, CopiesShareTheirPixelsUntilOneIsWritten) {
  const Colour red = Rgb(255, 0, 0), blue = Rgb(0, 0, 255);
  struct Case {
    const char* what;
    std::function<void(Image&)> write;
  } cases[] = {
      {"SetPixel", [&](Image& i) { i.SetPixel(2, 1, blue); }},
      {"Row", [&](Image& i) { i.Row(1)[2] = blue; }},
      {"Fill", [&](Image& i) { i.Fill(blue); }},
      {"FillRect",
       [&](Image& i) {
         i.FillRect({2, 1, 3, 2}, blue);
       }},
  };
  for (const Case& c : cases) {
    const Image original(3, 2, red);
    Image copy = original;
    EXPECT_TRUE(copy.SharesPixelsWith(original)) << c.what;
    Image third = copy;
    c.write(copy);
    EXPECT_FALSE(copy.SharesPixelsWith(original)) << c.what;
    EXPECT_EQ(copy.Pixel(2, 1), blue) << c.what;
    EXPECT_EQ(original, Image(3, 2, red)) << c.what;
    EXPECT_TRUE(third.SharesPixelsWith(original)) << c.what;
  }
  // A picture no one else holds is written in place.
  Image alone(2, 2, red);
  const Colour* before = alone.Pixels().data();
  alone.SetPixel(0, 0, blue);
  EXPECT_EQ(alone.Pixels().data(), before);
}

TEST(ImageOps, TurnsFlipsAndGrey) {
  const Image src = Gradient(20, 10);
  Image left = src;
  RotateBitmapLeft(left);
  ASSERT_EQ(left.Width(), 10);
  ASSERT_EQ(left.Height(), 20);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(left.Pixel(x, 0), src.Pixel(19, x));  // right column
  Image right = src;
  RotateBitmapRight(right);
  EXPECT_EQ(right.Pixel(0, 0), src.Pixel(0, 9));  // bottom-left ends top-left
  RotateBitmapRight(left);
  EXPECT_EQ(left, src);

  Image mirrored = src;
  MirrorBitmap(mirrored);
  EXPECT_EQ(mirrored.Pixel(0, 3), src.Pixel(19, 3));
  Image flipped = src;
  FlipBitmap(flipped);
  EXPECT_EQ(flipped.Pixel(4, 0), src.Pixel(4, 9));
  FlipBitmap(flipped);
  EXPECT_EQ(flipped, src);

  Image grey(1, 1, Rgb(10, 20, 31));
  grey.SetBitCount(8);
  GrayscaleBitmap(grey);
  EXPECT_EQ(grey.Pixel(0, 0), Rgb(20, 20, 20));
  EXPECT_EQ(grey.BitCount(), 24);
}

TEST(Resources, TrackPicturesRowByRow) {
  const Image track = MakeTrackBitmap();
  const Colour S = Rgb(192, 192, 192), G = Rgb(128, 128, 128), W = Rgb(255, 255, 255);
  ASSERT_EQ(track.Width(), 16);
  ASSERT_EQ(track.Height(), 4);
  EXPECT_EQ(track.Pixel(0, 0), S);
  EXPECT_EQ(track.Pixel(1, 0), S);
  for (int x = 2; x < 14; ++x) EXPECT_EQ(track.Pixel(x, 0), G);
  EXPECT_EQ(track.Pixel(14, 0), W);
  EXPECT_EQ(track.Pixel(0, 2), G);
  EXPECT_EQ(track.Pixel(1, 2), S);
  for (int y = 1; y < 4; ++y)
    for (int x = 2; x < 16; ++x) EXPECT_EQ(track.Pixel(x, y), W);
  const Image vert = MakeTrackVertBitmap();
  ASSERT_EQ(vert.Width(), 4);
  ASSERT_EQ(vert.Height(), 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(vert.Pixel(x, y), track.Pixel(y, x));
  // Four glyphs, each with some ink.
  const Image glyphs = MakeMenuGlyphs();
  for (int g = 0; g < 4; ++g) {
    int ink = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) ink += glyphs.Pixel(16 * g + x, y) == Rgb(0, 0, 0);
    EXPECT_GT(ink, 10) << g;
  }
}

}  // namespace
}  // namespace skin
