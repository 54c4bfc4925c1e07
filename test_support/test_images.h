#pragma once
// Tiny pictures with known pixel colours for the decoder tests: a 16 x 16 picture in four
// 8 x 8 quarters of distinct colours (aligned with JPEG's 8 x 8 blocks, so each quarter stays
// close to its colour). The PNG gives its bottom-right quarter half transparency.
#include <cstdint>
#include <string>

namespace imaging {

constexpr int kTestImageSize = 16;

struct TTestQuarter {
  int X, Y;  // top-left pixel of the quarter
  uint8_t R, G, B, A;
};

// Top-left, top-right, bottom-left, bottom-right.
constexpr TTestQuarter kTestQuarters[4] = {
    {0, 0, 200, 40, 90, 255},
    {8, 0, 30, 160, 220, 255},
    {0, 8, 250, 230, 20, 255},
    {8, 8, 20, 120, 60, 128},
};

// The file contents (alpha only in the PNG; the others are opaque).
std::string MakeTestPng();
std::string MakeTestJpeg();
std::string MakeTestGif();
// The test JPEG with its frame header claiming another size (the data stays 16 x 16): a file of
// a few hundred bytes that asks a decoder for width x height pixels.
std::string MakeJpegClaiming(int width, int height);

// A GIF of size x size: black around a disc of radius 0.45 size (an orange-red rim of 0.05 size,
// orange, then a yellow core of radius 0.25 size), the colours of kDiscColours.
constexpr uint8_t kDiscColours[4][3] = {{0, 0, 0}, {200, 60, 10}, {240, 140, 20}, {255, 220, 80}};
std::string MakeTestDiscGif(int size);

}  // namespace imaging
