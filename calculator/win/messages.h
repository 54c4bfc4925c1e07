#pragma once
// The program's message boxes, with a seam for the tests.
#include <windows.h>

#include <functional>
#include <string>

namespace calculator {

// A message box owned by the active window; returns the button chosen. Uses the hook when set.
int NoctilaneMessageBox(const std::string& text, UINT flags, const std::string& caption = "");
// ShowMessage: OK button, the application's title.
void NoctilaneShowMessage(const std::string& text);

// Receives the boxes instead of the screen while set (text, caption, flags; returns the button).
using TMessageBoxHook =
    std::function<int(const std::string& text, const std::string& caption, UINT flags)>;
void SetMessageBoxHook(TMessageBoxHook hook);

}  // namespace calculator
