#pragma once
// What a link of a page may open. Reports come from other people's files (merges, imports), so a
// link's target is checked before the shell sees it: the shell's "open" runs programs, scripts and
// shortcuts as readily as it shows a picture.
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

struct LinkCheck {
  bool Allowed = false;
  std::string Target;   // what the shell is given (a file address becomes its path)
  std::string Refusal;  // why not, naming the target (French), when refused
};

// A link the page view may hand to the shell: web and mail addresses, and local files of the
// picture and document types (images including FITS, PDF, text, HTML). Anything else (a program,
// a script, a shortcut, an unknown or missing extension, another scheme, a network path) is
// refused.
LinkCheck CheckLinkTarget(std::string_view target);

}  // namespace core
