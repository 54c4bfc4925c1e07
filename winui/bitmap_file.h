#pragma once
// Pictures of the screen as 24-bit BMP files, for people to look at: the tests' shots, the
// screenshots of the programs and the class layer's demonstration.
#include <windows.h>

#include <filesystem>

namespace winui {

// Writes a device-dependent bitmap selected into no device context as a 24-bit BMP file (rows
// top-down), replacing what was there; false when the file cannot be written.
bool SaveBitmapFile(HDC dc, HBITMAP bitmap, int width, int height,
                    const std::filesystem::path& file);

// The screen inside `area` (screen coordinates) as a 24-bit BMP file; false for an empty area or
// a file that cannot be written.
bool SaveScreenArea(const RECT& area, const std::filesystem::path& file);

}  // namespace winui
