#pragma once
// What the tests that run under Wine share: waiting for window messages until a condition holds
// (bounded, never a fixed sleep) and pictures of windows for the eye.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "test_support/source_path.h"

namespace nltest {

// How this thread's waiting messages are handled while a test waits. By default each is
// translated and dispatched; the class layer's tests put the application's loop here, where its
// shortcuts, dialog keys and hints are handled.
void SetMessageLoop(std::function<void()> handleWaitingMessages);

// The application's loop handles the waiting messages while a test waits: shortcuts, dialog keys
// and hints are handled there, as in the programs.
void UseApplicationLoop();

// Handles the waiting messages once.
void Pump();

// Handles messages until `done` holds, waiting for new ones in between; false when it did not
// hold within `timeoutMs`.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000);

// A rectangle of a window's client area as the screen shows it, the windows inside it included:
// its pixels row by row, top row first.
std::vector<uint32_t> ScreenPixels(HWND window, const RECT& area);

// With NL_SHOT_DIR set, writes a device-dependent bitmap as a 24-bit BMP file `fileName` in that
// folder, for the eye; nothing is checked. Without it, does nothing.
void SaveBitmapShot(HDC dc, HBITMAP bitmap, int width, int height, const std::string& fileName);

// With NL_SHOT_DIR set, the window as the screen shows it (repainted first), as a BMP file.
void SaveWindowShot(HWND window, const std::string& fileName);

}  // namespace nltest
