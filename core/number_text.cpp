#include "core/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/error.h"

namespace core {

double RoundTo(double value, int digits) {
  // Exact powers of ten (10^n is exact up to 10^22), so the result is the same on every C library.
  double power = 1.0;
  for (int i = 0; i < (digits < 0 ? -digits : digits); ++i) power *= 10.0;
  const double factor = digits < 0 ? 1.0 / power : power;
  // nearbyint rounds halves to even in the default rounding mode.
  return std::nearbyint(value / factor) * factor;
}

std::string FloatToStr(double value, int precision) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (precision < 1) precision = 1;
  if (precision > 17) precision = 17;
  if (value == 0.0) return "0";

  // The value rounded to `precision` significant digits: d.ddd...e±x.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", precision - 1, value);
  const char* p = buf;
  const bool negative = *p == '-';
  if (negative) ++p;
  std::string digits;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits.push_back(*p);
  const int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  if (digits == "0") return "0";

  std::string out;
  if (negative) out.push_back('-');
  const bool scientific = exponent >= precision || exponent < -4;
  if (scientific) {
    out.push_back(digits[0]);
    if (digits.size() > 1) {
      out.push_back('.');
      out.append(digits, 1, std::string::npos);
    }
    out.push_back('E');
    out += std::to_string(exponent);
    return out;
  }
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
    return out;
  }
  const size_t intDigits = static_cast<size_t>(exponent) + 1;
  if (digits.size() <= intDigits) {
    out += digits;
    out.append(intDigits - digits.size(), '0');
  } else {
    out.append(digits, 0, intDigits);
    out.push_back('.');
    out.append(digits, intDigits, std::string::npos);
  }
  return out;
}

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string StripBlanks(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  return text.substr(b, e - b);
}
}  // namespace

bool TryStrToFloat(const std::string& text, double& out) {
  const std::string s = StripBlanks(text);
  // Accept only [sign] digits [. digits] [e [sign] digits], so "inf", "nan" and hex are refused.
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t mantissaDigits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++mantissaDigits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != s.size()) return false;
  errno = 0;
  const double v = std::strtod(s.c_str(), nullptr);
  if (std::isinf(v)) return false;
  out = v;
  return true;
}

bool TryStrToInt(const std::string& text, int& out) {
  const std::string s = StripBlanks(text);
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= s.size()) return false;
  unsigned long long v = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    v = v * base + d;
    if (v > 0xFFFFFFFFull) return false;
  }
  if (base == 16) {
    // Hexadecimal texts are 32-bit patterns: $FFFFFFFF is -1.
    int32_t bits = static_cast<int32_t>(static_cast<uint32_t>(v));
    out = negative ? -bits : bits;
    return true;
  }
  if (negative) {
    if (v > 2147483648ull) return false;
    out = static_cast<int>(-static_cast<long long>(v));
  } else {
    if (v > 2147483647ull) return false;
    out = static_cast<int>(v);
  }
  return true;
}

double DmsToDeg(int degrees, int minutes, double seconds) {
  if (minutes < 0 || minutes > 60 || seconds < 0 || seconds > 60)
    throw Error("Domain check failure in JclMath");
  const double value = std::abs(degrees) + minutes / 60.0 + seconds / 3600.0;
  return degrees < 0 ? -value : value;
}

// Whole degrees, minutes and hours are kept in doubles and printed with "%.0f": a value beyond
// the range of an integer type (or a NaN) is never converted to one.
std::string DegToDmsStr(double degrees, int decimals) {
  if (!std::isfinite(degrees)) return FloatToStr(degrees);
  if (decimals < 0) decimals = 0;
  const bool negative = degrees < 0;
  const double a = std::fabs(degrees);
  double d = std::trunc(a);
  const double minutesFull = (a - d) * 60.0;
  double m = std::trunc(minutesFull);
  double s = (minutesFull - m) * 60.0;
  // Round the seconds as they will be printed, carrying 60 into the minutes.
  const double scale = std::pow(10.0, decimals);
  s = std::round(s * scale) / scale;
  if (s >= 60.0) {
    s -= 60.0;
    m += 1;
  }
  if (m >= 60) {
    m -= 60;
    d += 1;
  }
  char buf[400];  // the largest double has 309 digits
  const bool zero = d == 0 && m == 0 && s == 0.0;
  std::snprintf(buf, sizeof buf, "%s%.0f\xC2\xB0 %.0f' %.*f\"", negative && !zero ? "-" : "", d, m,
                decimals, s);
  return buf;
}

std::string HoursToHmsStr(double hours) {
  if (!std::isfinite(hours)) return FloatToStr(hours);
  const double h = std::trunc(hours) + 0.0;  // + 0.0: no "-0h" for (-1, 0)
  const double minutesFull = std::fabs(hours - h) * 60.0;
  const double m = std::trunc(minutesFull);
  const double s = std::trunc((minutesFull - m) * 60.0);
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0fh%.0fmin%.0fs", h, m, s);
  return buf;
}

std::string FormatPaddedDms(int degrees, int minutes, int seconds) {
  auto pad = [](int n) {
    const std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : n);
    return std::string(n < 0 ? "-" : "") + (digits.size() < 2 ? "0" : "") + digits;
  };
  return pad(degrees) + "\xC2\xB0" + pad(minutes) + "'" + pad(seconds) + "\"";
}

std::string ExtractField(const std::string& line, const std::string& separator, int n) {
  if (separator.empty()) return n == 0 ? line : std::string();
  size_t start = 0;
  for (int i = 0; i < n; ++i) {
    const size_t pos = line.find(separator, start);
    if (pos == std::string::npos) return std::string();
    start = pos + separator.size();
  }
  const size_t end = line.find(separator, start);
  return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace core
