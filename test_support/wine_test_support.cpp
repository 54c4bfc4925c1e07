#include "test_support/wine_test_support.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace nltest {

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

std::filesystem::path DataPath(std::string_view relative) {
  const char* root = std::getenv("NL_SOURCE_DIR");
  if (!root || !*root)
    throw std::runtime_error("NL_SOURCE_DIR is not set (run the test through CTest)");
  std::string dir = root;
  if (dir[0] == '/') dir = "Z:" + dir;  // a Unix path as Wine sees it
  return std::filesystem::path(dir) / std::filesystem::path(std::string(relative));
}

void SaveBitmapShot(HDC dc, HBITMAP bitmap, int width, int height, const std::string& fileName) {
  const char* dir = std::getenv("NL_SHOT_DIR");
  if (!dir || width <= 0 || height <= 0) return;
  BITMAPINFOHEADER info{};
  info.biSize = sizeof(info);
  info.biWidth = width;
  info.biHeight = -height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  const int stride = (width * 3 + 3) & ~3;
  std::vector<char> pixels(static_cast<size_t>(stride) * height);
  GetDIBits(dc, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
            DIB_RGB_COLORS);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(file) + sizeof(info);
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  std::ofstream out(std::filesystem::path(dir) / fileName, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof(file));
  out.write(reinterpret_cast<const char*>(&info), sizeof(info));
  out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
}

void SaveWindowShot(HWND window, const std::string& fileName) {
  if (!std::getenv("NL_SHOT_DIR")) return;
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Pump();
  RECT r;
  GetWindowRect(window, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(dc, bitmap);
  BitBlt(dc, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  SelectObject(dc, old);
  SaveBitmapShot(dc, bitmap, w, h, fileName);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

}  // namespace nltest
