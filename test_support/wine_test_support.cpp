#include "test_support/wine_test_support.h"

#include <cstdlib>
#include <string>

#include "winui/application.h"
#include "winui/bitmap_file.h"

namespace nltest {

std::vector<uint32_t> ScreenPixels(HWND window, const RECT& area) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return {};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC screen = GetDCEx(window, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  GdiFlush();
  const auto* p = static_cast<const uint32_t*>(bits);
  std::vector<uint32_t> pixels(p, p + static_cast<size_t>(width) * height);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return pixels;
}

namespace {

void DispatchWaitingMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

std::function<void()>& MessageLoop() {
  static std::function<void()> loop = DispatchWaitingMessages;
  return loop;
}

}  // namespace

void SetMessageLoop(std::function<void()> handleWaitingMessages) {
  MessageLoop() =
      handleWaitingMessages ? std::move(handleWaitingMessages) : DispatchWaitingMessages;
}

void UseApplicationLoop() {
  SetMessageLoop([] { winui::Application->ProcessMessages(); });
}

void Pump() { MessageLoop()(); }

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (true) {
    Pump();
    if (done()) return true;
    if (GetTickCount() - start > timeoutMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

void SaveBitmapShot(HDC dc, HBITMAP bitmap, int width, int height, const std::string& fileName) {
  const char* dir = std::getenv("NL_SHOT_DIR");
  if (!dir) return;
  winui::SaveBitmapFile(dc, bitmap, width, height, std::filesystem::path(dir) / fileName);
}

void SaveWindowShot(HWND window, const std::string& fileName) {
  const char* dir = std::getenv("NL_SHOT_DIR");
  if (!dir) return;
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Pump();
  RECT r;
  GetWindowRect(window, &r);
  winui::SaveScreenArea(r, std::filesystem::path(dir) / fileName);
}

}  // namespace nltest
