#include "core/text.h"

#include "core/case_tables.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core {

namespace {
// Windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

char32_t Cp1252ToCodePoint(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) {
    const char32_t cp = kCp1252High[byte - 0x80];
    // The unassigned bytes map to the C1 controls, as the system's conversion does, so that a
    // file read and written back keeps them.
    return cp ? cp : static_cast<char32_t>(byte);
  }
  return byte;
}

int CodePointToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == cp) return 0x80 + i;
  if (cp >= 0x80 && cp < 0xA0 && kCp1252High[cp - 0x80] == 0) return static_cast<int>(cp);
  return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
  char bytes[4];
  out.append(bytes, WriteUtf8(bytes, cp));
}

namespace {
// Decodes one sequence; returns false (and the length to skip) when it is not valid UTF-8.
bool DecodeOne(std::string_view t, size_t pos, char32_t& cp, size_t& len) {
  const unsigned char c = static_cast<unsigned char>(t[pos]);
  len = 1;
  if (c < 0x80) {
    cp = c;
    return true;
  }
  int extra;
  char32_t min;
  if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
    min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
    min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
    min = 0x10000;
  } else {
    return false;
  }
  if (pos + extra >= t.size()) return false;
  for (int i = 1; i <= extra; ++i) {
    if (!IsUtf8Continuation(t[pos + i])) return false;
    const unsigned char cc = static_cast<unsigned char>(t[pos + i]);
    cp = (cp << 6) | (cc & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  len = static_cast<size_t>(extra) + 1;
  return true;
}
}  // namespace

char32_t NextCodePoint(std::string_view text, size_t& pos) {
  char32_t cp;
  size_t len;
  if (!DecodeOne(text, pos, cp, len)) {
    pos += 1;
    return 0xFFFD;
  }
  pos += len;
  return cp;
}

bool IsValidUtf8(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp;
    size_t len;
    if (!DecodeOne(text, pos, cp, len)) return false;
    pos += len;
  }
  return true;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (unsigned char c : bytes) {
    if (c < 0x80)
      out.push_back(static_cast<char>(c));
    else
      AppendUtf8(out, Cp1252ToCodePoint(c));
  }
  return out;
}

std::string DecodeTextFile(std::string_view bytes, TextFileForm* form) {
  TextFileForm found = TextFileForm::Cp1252;
  std::string text;
  const bool littleEndian = bytes.starts_with("\xFF\xFE");
  if (littleEndian || bytes.starts_with("\xFE\xFF")) {
    found = TextFileForm::Utf16WithMark;
    auto unit = [&](size_t i) {
      const auto a = static_cast<unsigned char>(bytes[i]);
      const auto b = static_cast<unsigned char>(bytes[i + 1]);
      return static_cast<char32_t>(littleEndian ? a | (b << 8) : (a << 8) | b);
    };
    text.reserve(bytes.size());
    size_t i = 2;
    for (; i + 1 < bytes.size(); i += 2) {
      char32_t cp = unit(i);
      if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
        const char32_t low = unit(i + 2);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          i += 2;
        }
      }
      AppendUtf8(text, cp);  // a lone surrogate is written as U+FFFD
    }
    if (i < bytes.size()) AppendUtf8(text, 0xFFFD);  // half a unit at the end
  } else {
    const bool mark = bytes.starts_with("\xEF\xBB\xBF");
    if (mark) bytes.remove_prefix(3);
    bool ascii = true;
    for (const char c : bytes)
      if (static_cast<unsigned char>(c) >= 0x80) {
        ascii = false;
        break;
      }
    if (!ascii && IsValidUtf8(bytes)) {
      text.assign(bytes);
      found = mark ? TextFileForm::Utf8WithMark : TextFileForm::Utf8;
    } else {
      // The mark stays the file's form: written back, the text is UTF-8 again.
      text = ascii ? std::string(bytes) : Cp1252ToUtf8(bytes);
      found = mark ? TextFileForm::Utf8WithMark : TextFileForm::Cp1252;
    }
  }
  if (form) *form = found;
  return text;
}

bool Utf8ToCp1252(std::string_view utf8, std::string& out) {
  std::string result;
  result.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp;
    size_t len;
    if (!DecodeOne(utf8, pos, cp, len)) return false;
    pos += len;
    const int b = CodePointToCp1252(cp);
    if (b < 0) return false;
    result.push_back(static_cast<char>(b));
  }
  out = std::move(result);
  return true;
}

std::string Utf8ToCp1252WithReferences(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, pos);
    const int b = CodePointToCp1252(cp);
    if (b >= 0) {
      out.push_back(static_cast<char>(b));
    } else {
      out += "&#";
      out += std::to_string(static_cast<unsigned long>(cp));
      out.push_back(';');
    }
  }
  return out;
}

size_t CharCount(std::string_view utf8) {
  size_t n = 0;
  size_t pos = 0;
  while (pos < utf8.size()) {
    NextCodePoint(utf8, pos);
    ++n;
  }
  return n;
}

std::string CharPrefix(std::string_view utf8, size_t count) {
  size_t pos = 0;
  for (size_t i = 0; i < count && pos < utf8.size(); ++i) NextCodePoint(utf8, pos);
  return std::string(utf8.substr(0, pos));
}

std::wstring Utf8ToWide(std::string_view utf8) {
  std::wstring out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, pos);
    if constexpr (sizeof(wchar_t) == 2) {
      if (cp >= 0x10000) {
        const char32_t v = cp - 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (v >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (v & 0x3FF)));
        continue;
      }
    }
    out.push_back(static_cast<wchar_t>(cp));
  }
  return out;
}

std::string WideToUtf8(std::wstring_view wide) {
  std::string out;
  out.reserve(wide.size());
  for (size_t i = 0; i < wide.size(); ++i) {
    char32_t cp = static_cast<char32_t>(wide[i]);
    if constexpr (sizeof(wchar_t) == 2) {
      if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < wide.size()) {
        const char32_t lo = static_cast<char32_t>(wide[i + 1]);
        if (lo >= 0xDC00 && lo <= 0xDFFF) {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
          ++i;
        }
      }
    }
    AppendUtf8(out, cp);  // a lone surrogate becomes U+FFFD there
  }
  return out;
}

char32_t UpperCaseChar(char32_t cp) { return case_tables::Map(case_tables::kUpper, cp); }
char32_t LowerCaseChar(char32_t cp) { return case_tables::Map(case_tables::kLower, cp); }
char32_t FoldCaseChar(char32_t cp) { return case_tables::Map(case_tables::kFold, cp); }

namespace {
template <typename F>
std::string MapCase(std::string_view utf8, F map) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const unsigned char c = static_cast<unsigned char>(utf8[pos]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(map(c)));
      ++pos;
      continue;
    }
    AppendUtf8(out, map(NextCodePoint(utf8, pos)));
  }
  return out;
}
}  // namespace

std::string UpperCase(std::string_view utf8) { return MapCase(utf8, UpperCaseChar); }
std::string LowerCase(std::string_view utf8) { return MapCase(utf8, LowerCaseChar); }

bool SameTextNoCase(std::string_view a, std::string_view b) {
  size_t pa = 0, pb = 0;
  while (pa < a.size() && pb < b.size()) {
    if (FoldCaseChar(NextCodePoint(a, pa)) != FoldCaseChar(NextCodePoint(b, pb))) return false;
  }
  return pa == a.size() && pb == b.size();
}

std::string Trim(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return std::string(text.substr(b, e - b));
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < n) lines.emplace_back(text.substr(start));
  return lines;
}

const char* FindByte(const char* p, size_t n, char c) {
#if defined(__SSE2__)
  const __m128i needle = _mm_set1_epi8(c);
  for (; n >= 16; p += 16, n -= 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    if (const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, needle)))
      return p + __builtin_ctz(static_cast<unsigned>(hits));
  }
#endif
  for (; n > 0; ++p, --n)
    if (*p == c) return p;
  return nullptr;
}

}  // namespace core
