#pragma once
// What Noctilane hands to the shell: a program started beside it, an address for the browser.
// Tests record the calls instead.
#include <functional>
#include <string>

namespace calculator {

// The program's web page (the menu item Site Internet "Noctilane").
constexpr const char* kProgramWebPage = "https://noctilane.example.org/";

using ShellOpen = std::function<void(const std::string& target)>;
void SetShellOpenForTests(ShellOpen open);

// Starts a program by its file name relative to the current folder; a failure is not reported.
void StartProgram(const std::string& file);
// Opens an address with the shell's "open" verb; a failure is not reported.
void OpenAddress(const std::string& address);

}  // namespace calculator
