#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Text inside the programs is UTF-8. Files keep their 8-bit Windows-1252 form; these are the
// only conversions between the two.
std::string Cp1252ToUtf8(std::string_view bytes);
// False (and `out` untouched) when the text holds a character Windows-1252 cannot store or is
// not valid UTF-8.
bool Utf8ToCp1252(std::string_view utf8, std::string& out);
// As above, writing characters that Windows-1252 lacks as "&#N;" (the report database's form).
std::string Utf8ToCp1252WithReferences(std::string_view utf8);
// How a text file's bytes were read (DecodeTextFile).
enum class TextFileForm { Cp1252, Utf8, Utf8WithMark, Utf16WithMark };
// A text file's bytes as UTF-8, whatever a person's editor saved: after a UTF-16 mark, UTF-16 as
// the mark says (little- or big-endian); otherwise the bytes after a UTF-8 mark, or all of them,
// as UTF-8 when they are valid UTF-8, and as Windows-1252 when they are not (a mark followed by
// 8-bit text, a partial mark). Text without a byte above 127 and without a mark is Windows-1252,
// the files' own form.
std::string DecodeTextFile(std::string_view bytes, TextFileForm* form = nullptr);
// Windows-1252 byte for a code point, or -1.
int CodePointToCp1252(char32_t cp);
char32_t Cp1252ToCodePoint(unsigned char byte);

bool IsValidUtf8(std::string_view text);
// A byte that continues a UTF-8 character (10xxxxxx), never the first byte of one.
inline bool IsUtf8Continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
// Decodes one code point at `pos` and advances; invalid bytes decode as U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& pos);
// A surrogate or a value past U+10FFFF is not a character: it is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);
// The same at `to`, which has room for four bytes; returns the end of what was written.
inline char* WriteUtf8(char* to, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    *to++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *to++ = static_cast<char>(0xC0 | (cp >> 6));
    *to++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *to++ = static_cast<char>(0xE0 | (cp >> 12));
    *to++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *to++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *to++ = static_cast<char>(0xF0 | (cp >> 18));
    *to++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *to++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *to++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return to;
}
// Number of characters (code points), for widths "in characters".
size_t CharCount(std::string_view utf8);
// The first `count` characters.
std::string CharPrefix(std::string_view utf8, size_t count);

// UTF-16 (wchar_t on Windows) for the wide Win32 API.
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);

// Upper and lower case by Unicode's simple mappings (one character for one), on UTF-8 text.
std::string UpperCase(std::string_view utf8);
std::string LowerCase(std::string_view utf8);
char32_t UpperCaseChar(char32_t cp);
char32_t LowerCaseChar(char32_t cp);
// Unicode's simple case folding: what text compared without case is compared by, so that
// "ΚΌΣΜΟΣ" and "κόσμος" (final sigma) or "ẞ" and "ß" are the same.
char32_t FoldCaseChar(char32_t cp);
bool SameTextNoCase(std::string_view a, std::string_view b);

std::string Trim(std::string_view text);  // blanks and control characters at both ends

// ASCII letters only, every other byte kept as it is: for the names and keys of 8-bit formats
// (skin descriptions, window class names, HTML tags), where an accented letter is no letter.
std::string LowerAscii(std::string_view text);
std::string UpperAscii(std::string_view text);
bool SameTextAscii(std::string_view a, std::string_view b);

// Splits at CR LF, LF or CR; a last line without an ending counts, a final line break adds no
// empty line.
std::vector<std::string> SplitLines(std::string_view text);

// The first `c` among the `n` bytes at `p`, or null: std::memchr's contract, scanning 16 bytes at
// a time itself, since a C runtime may look at one byte at a time (Wine's msvcrt does: reading
// a large report database under Wine spent an eighth of its time there).
const char* FindByte(const char* p, size_t n, char c);

}  // namespace core
