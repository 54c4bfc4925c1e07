#include "test_support/wine_test_support.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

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

}  // namespace nltest
