// Writes the globe views' 21 surface maps into a TEXTURES folder: Debian's planet imagery
// (openuniverse-common) scaled to at most 1024 x 512 and saved as RGB JPEG under the names the
// program loads, plus the three maps no package has (Mimas, Enceladus, Iapetus), drawn here.
// Run at build time; the maps are never committed.
//
//   texture_maker SOURCE_DIR OUT_DIR
//
// A missing source is named on stderr and skipped: the program then reports that map itself.
//
// The maps' convention, which the globe views' turns rely on (calculator/core/globe_orientation):
// equirectangular, the top row at the north pole (the pole of the IAU north, on the north side of
// the ecliptic), the centre column at longitude 0, longitudes growing eastward to the right (so
// west longitudes, as Mars's, Mercury's, Jupiter's and Saturn's are counted, grow to the left),
// the left and right edges at 180. The package's maps are made so, as their landmarks show:
//   Moon:    Mare Crisium (59 E, 17 N) at column 0.66, Mare Orientale (95 W, 20 S) at 0.24, the
//            near side's maria around the centre;
//   Mars:    Syrtis Major (290 W = 70 E, 8 N) at 0.69, Olympus Mons (134 W) at 0.13, Valles
//            Marineris (60 W, 10 S) at 0.33, Hellas (70 E, 42 S) at 0.69;
//   Jupiter: the Great Red Spot at column 0.752, 24 S. Its System II longitude drifts, so the map
//            is turned here to put the spot on the centre column: the views place that column
//            at the spot's configured longitude.
// Mercury's, Venus's (a cloud layer) and Saturn's maps have no landmark that fixes a longitude;
// they are taken as made the same way.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace {

constexpr int kMaxWidth = 1024;
constexpr int kMaxHeight = 512;
constexpr int kJpegQuality = 90;

struct TImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgb;
  std::uint8_t* At(int x, int y) { return &Rgb[(static_cast<std::size_t>(y) * Width + x) * 3]; }
};

// Box-filter reduction, so the fine detail of a large map averages instead of aliasing.
TImage Reduce(const TImage& in, int width, int height) {
  TImage out{width, height,
             std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
  for (int y = 0; y < height; ++y) {
    const int y0 = y * in.Height / height;
    const int y1 = std::max(y0 + 1, (y + 1) * in.Height / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * in.Width / width;
      const int x1 = std::max(x0 + 1, (x + 1) * in.Width / width);
      long sum[3] = {0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 3; ++c)
            sum[c] += in.Rgb[(static_cast<std::size_t>(sy) * in.Width + sx) * 3 + c];
      const long n = static_cast<long>(y1 - y0) * (x1 - x0);
      for (int c = 0; c < 3; ++c) out.At(x, y)[c] = static_cast<std::uint8_t>(sum[c] / n);
    }
  }
  return out;
}

TImage FitWithinLimit(TImage image) {
  if (image.Width <= kMaxWidth && image.Height <= kMaxHeight) return image;
  const double scale = std::min(static_cast<double>(kMaxWidth) / image.Width,
                                static_cast<double>(kMaxHeight) / image.Height);
  const int w = std::max(1, static_cast<int>(image.Width * scale));
  const int h = std::max(1, static_cast<int>(image.Height * scale));
  return Reduce(image, w, h);
}

// Turns a map about the pole: the column at `fromColumn` (a fraction of the width) moves to the
// centre.
TImage CentreColumn(const TImage& in, double fromColumn) {
  TImage out = in;
  const int shift = static_cast<int>(std::lround((fromColumn - 0.5) * in.Width));
  for (int y = 0; y < in.Height; ++y)
    for (int x = 0; x < in.Width; ++x) {
      const int from = ((x + shift) % in.Width + in.Width) % in.Width;
      std::copy_n(&in.Rgb[(static_cast<std::size_t>(y) * in.Width + from) * 3], 3, out.At(x, y));
    }
  return out;
}

// Where the package's Jupiter map has the middle of the Great Red Spot, as a fraction of its width.
constexpr double kJupiterSpotColumn = 0.752;

// A deterministic generator so every build draws the same maps.
struct TRandom {
  std::uint32_t State;
  double Next() {
    State = State * 1664525u + 1013904223u;
    return (State >> 8) / 16777216.0;
  }
};

// A cratered icy body on an equirectangular map. `darkLeading` paints the leading hemisphere
// (longitudes 0..180) dark, fading across its edge, as on Iapetus.
TImage DrawIcyMoon(std::uint32_t seed, double base, int craters, double maxCrater, bool darkLeading,
                   bool grooves) {
  constexpr int kW = 512, kH = 256;
  TImage image{kW, kH, std::vector<std::uint8_t>(kW * kH * 3)};
  std::vector<double> shade(kW * kH, base);
  TRandom rnd{seed};
  for (int i = 0; i < craters; ++i) {
    const double lon = rnd.Next() * 360,
                 lat = std::asin(rnd.Next() * 2 - 1) * 180 / std::numbers::pi;
    const double radius = maxCrater * std::pow(rnd.Next(), 2.5) + 1.5;  // degrees, many small
    for (int y = 0; y < kH; ++y) {
      const double plat = 90 - (y + 0.5) * 180.0 / kH;
      if (std::abs(plat - lat) > radius * 1.3) continue;
      const double coslat = std::max(0.05, std::cos(plat * std::numbers::pi / 180));
      for (int x = 0; x < kW; ++x) {
        const double plon = (x + 0.5) * 360.0 / kW;
        double dlon = std::remainder(plon - lon, 360.0) * coslat;
        const double d = std::hypot(dlon, plat - lat) / radius;
        if (d < 0.85)
          shade[y * kW + x] -= 0.07;  // floor
        else if (d < 1.15)
          shade[y * kW + x] += 0.06;  // rim
      }
    }
  }
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      double v = shade[y * kW + x];
      const double lon = (x + 0.5) * 360.0 / kW;
      if (grooves) v += 0.04 * std::sin(lon * std::numbers::pi / 9 + (y * 0.2));
      if (darkLeading) {
        const double edge = std::sin(lon * std::numbers::pi / 180);  // > 0 on the leading side
        v *= 1 - 0.8 * std::clamp(edge * 4, 0.0, 1.0);
      }
      const auto level = static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255);
      std::uint8_t* p = image.At(x, y);
      p[0] = level;
      p[1] = level;
      p[2] = static_cast<std::uint8_t>(std::min(255, level + 6));
    }
  }
  return image;
}

struct TMap {
  const char* OutName;
  const char* SourceName;  // nullptr: drawn here
};

constexpr TMap kMaps[] = {
    {"moon.jpg", "moon.jpg"},         {"mercury.jpg", "mercury.jpg"},
    {"venus.jpg", "venus.jpg"},       {"mars.jpg", "mars.jpg"},
    {"jupiter.jpg", "jupiter.jpg"},   {"saturn.jpg", "saturn.jpg"},
    {"saturn_ring.jpg", "rings.jpg"}, {"io.jpg", "io.jpg"},
    {"callisto.jpg", "callisto.jpg"}, {"europa.jpg", "europa.jpg"},
    {"ganymede.jpg", "ganymede.jpg"}, {"phobos.jpg", "phobos.jpg"},
    {"deimos.jpg", "deimos.jpg"},     {"mimas.jpg", nullptr},
    {"encelade.jpg", nullptr},        {"tethys.jpg", "tethys.jpg"},
    {"dione.jpg", "dione.jpg"},       {"rhea.jpg", "rhea.jpg"},
    {"titan.jpg", "titan.jpg"},       {"hyperion.jpg", "hyperion.jpg"},
    {"japet.jpg", nullptr},
};

TImage Drawn(const std::string& name) {
  if (name == "mimas.jpg") return DrawIcyMoon(11, 0.62, 260, 14, false, false);
  if (name == "encelade.jpg") return DrawIcyMoon(23, 0.88, 60, 5, false, true);
  return DrawIcyMoon(37, 0.70, 200, 10, true, false);  // japet.jpg
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: texture_maker SOURCE_DIR OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path source = argv[1], out = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  int failed = 0;
  for (const TMap& map : kMaps) {
    TImage image;
    if (map.SourceName == nullptr) {
      image = Drawn(map.OutName);
    } else {
      const std::string path = (source / map.SourceName).string();
      int w = 0, h = 0, channels = 0;
      stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 3);
      if (pixels == nullptr) {
        std::fprintf(stderr, "texture_maker: cannot read %s: %s\n", path.c_str(),
                     stbi_failure_reason());
        ++failed;
        continue;
      }
      image = TImage{
          w, h, std::vector<std::uint8_t>(pixels, pixels + static_cast<std::size_t>(w) * h * 3)};
      stbi_image_free(pixels);
      image = FitWithinLimit(std::move(image));
      if (std::string(map.OutName) == "jupiter.jpg")
        image = CentreColumn(image, kJupiterSpotColumn);
    }
    const std::string target = (out / map.OutName).string();
    if (!stbi_write_jpg(target.c_str(), image.Width, image.Height, 3, image.Rgb.data(),
                        kJpegQuality)) {
      std::fprintf(stderr, "texture_maker: cannot write %s\n", target.c_str());
      return 1;
    }
  }
  // Missing imagery leaves the build going: the program names the maps it could not load.
  if (failed > 0) std::fprintf(stderr, "texture_maker: %d map(s) not made\n", failed);
  return 0;
}
