#pragma once
// What a link of a page may open. Reports come from other people's files (merges, imports), so a
// link's target is checked before the shell sees it: the shell's "open" runs programs, scripts and
// shortcuts as readily as it shows a picture.
#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// The scheme of an address as a browser reads it (blanks and control characters before it and
// tabs and line breaks inside it do not count), lower-cased; "" when there is none. A single
// letter before ":" is a drive ("c:\x.jpg" has no scheme).
std::string AddressScheme(std::string_view address);

// True when an address may stand in a page's href: a web or mail address (http, https, mailto),
// a file address or a path. Anything else (javascript:, vbscript:, data:, another scheme) is
// written as text instead.
bool IsPlainAddress(std::string_view address);

// True when opening `path` would reach another machine: "\\host\share", "//host", the mixed
// "\/host" and "/\host", the device forms "\\?\UNC\" and "\??\", and "file://host/...",
// also once %-escapes are decoded. Checked before any file access to a link from a report (on
// Windows merely asking whether such a file exists opens a connection and sends the user's
// credentials).
bool IsNetworkPath(std::string_view path);

struct LinkCheck {
  bool Allowed = false;
  std::string Target;   // what the shell is given (a file address becomes its path)
  std::string Refusal;  // why not, naming the target (French), when refused
};

// Longest link handed to the shell (longer ones fail there without a word).
constexpr size_t kMaxLinkBytes = 2048;

// A link the page view may hand to the shell: web and mail addresses (without attachments), and
// local files of the picture and document types (images including FITS, PDF, text, HTML).
// Anything else (a program, a script, a shortcut, an unknown or missing extension, a folder,
// another scheme, a network path, a link over kMaxLinkBytes) is refused with the reason.
LinkCheck CheckLinkTarget(std::string_view target);

}  // namespace core
