// Writes the ecliptic chart's background picture (965 x 354, RGB JPEG) from a star catalogue and
// constellation figures in the layout of xplanet's files (Debian package xplanet: stars/BSC, the
// Yale bright stars; arcs/constellations). Run at build time; the picture is never committed.
//
//   star_chart_maker STARS FIGURES OUT.jpg
//
// Fails with a message naming the file when the catalogue cannot be read or holds no star; the
// figures are optional (a missing file is named and the chart drawn without them).

#include <cstdio>
#include <fstream>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "calculator/core/star_chart.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: star_chart_maker STARS FIGURES OUT.jpg\n");
    return 2;
  }
  using namespace calculator;
  std::ifstream starFile(argv[1]);
  if (!starFile) {
    std::fprintf(stderr, "cannot read the star catalogue %s\n", argv[1]);
    return 1;
  }
  int skipped = 0;
  const std::vector<TStar> stars = ReadStarCatalogue(starFile, kStarChartFaintest, skipped);
  if (stars.empty()) {
    std::fprintf(stderr, "no star in %s\n", argv[1]);
    return 1;
  }
  if (skipped > 0) std::fprintf(stderr, "%s: %d unreadable lines skipped\n", argv[1], skipped);

  std::vector<TSkyLine> figures;
  std::ifstream figureFile(argv[2]);
  if (figureFile) {
    figures = ReadSkyLines(figureFile, skipped);
    if (skipped > 0) std::fprintf(stderr, "%s: %d unreadable lines skipped\n", argv[2], skipped);
  } else {
    std::fprintf(stderr, "cannot read the constellation figures %s: drawn without them\n", argv[2]);
  }

  const TRgbPicture picture = DrawStarChart(stars, figures);
  if (!stbi_write_jpg(argv[3], picture.Width, picture.Height, 3, picture.Rgb.data(), 92)) {
    std::fprintf(stderr, "cannot write %s\n", argv[3]);
    return 1;
  }
  std::printf("%s: %zu stars, %zu figure lines\n", argv[3], stars.size(), figures.size());
  return 0;
}
