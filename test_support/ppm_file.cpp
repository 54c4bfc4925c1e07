#include "test_support/ppm_file.h"

#include <windows.h>

#include <cstdio>

#include "winui/graphics.h"

namespace nltest {

bool WritePpm(winui::TBitmap& bitmap, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const int w = bitmap.GetWidth(), h = bitmap.GetHeight();
  std::fprintf(f, "P6 %d %d 255\n", w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const COLORREF c = bitmap.Canvas()->GetPixel(x, y);
      const unsigned char rgb[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
      std::fwrite(rgb, 1, 3, f);
    }
  return std::fclose(f) == 0;
}

}  // namespace nltest
