#pragma once
// What the programs hand to the shell: a program or document started beside them, an address for
// the browser or a file for its viewer. Every such call goes through here, so that a test can
// record the calls instead of starting anything.
#include <functional>
#include <string>

namespace winui {

using ShellOpen = std::function<void(const std::string& target)>;
// Replaces the shell while set (nullptr: the shell again).
void SetShellOpenForTests(ShellOpen open);

// Starts a program, or opens a document with its default verb, by its file name relative to the
// current folder; environment variables in it are expanded. A failure is not reported.
void StartProgram(const std::string& file);
// Opens an address or a file with the shell's "open" verb, exactly as written: a target that a
// link check has passed reaches the shell unchanged (no environment variables expanded). A failure
// is not reported.
void OpenAddress(const std::string& address);
// Opens a page of a compiled help file in the system's help viewer: `file` relative to the current
// folder, `page` the page's path inside it ("pages/x.html"). The shell starts "hh.exe" with the
// file's full path, "::/" and the page (what a test records: that command line). A failure is not
// reported.
void OpenHelpPage(const std::string& file, const std::string& page);

}  // namespace winui
