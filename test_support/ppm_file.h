#pragma once
// A bitmap written as a binary PPM picture (P6), to look at what a test or a timing program drew.
#include <string>

namespace winui {
class TBitmap;
}

namespace nltest {

// False when the file cannot be written.
bool WritePpm(winui::TBitmap& bitmap, const std::string& path);

}  // namespace nltest
