#pragma once
// Helpers shared by the tests that run under Wine: waiting for window messages until a
// condition holds (bounded, never a fixed sleep) and the path of a file of the source tree.
#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace nltest {

// How this thread's waiting messages are handled while a test waits. By default each is
// translated and dispatched; the class layer's tests put the application's loop here, where its
// shortcuts, dialog keys and hints are handled.
void SetMessageLoop(std::function<void()> handleWaitingMessages);

// Handles the waiting messages once.
void Pump();

// Handles messages until `done` holds, waiting for new ones in between; false when it did not
// hold within `timeoutMs`.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000);

// A file or folder of the source tree, `relative` to its root ("data/LANG"), as a program under
// Wine opens it. The root comes from NL_SOURCE_DIR, which CTest sets for every test.
std::filesystem::path DataPath(std::string_view relative);

// With NL_SHOT_DIR set, writes a device-dependent bitmap as a 24-bit BMP file `fileName` in that
// folder, for the eye; nothing is checked. Without it, does nothing.
void SaveBitmapShot(HDC dc, HBITMAP bitmap, int width, int height, const std::string& fileName);

// With NL_SHOT_DIR set, the window as the screen shows it (repainted first), as a BMP file.
void SaveWindowShot(HWND window, const std::string& fileName);

}  // namespace nltest
