#include "calculator/core/main_window_texts.h"

#include <cmath>
#include <cstdio>

namespace calculator {

std::string StatusDateText(const std::string& prefix, int day, int month, int year) {
  return prefix + std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year);
}

std::string StatusClockText(const std::string& prefix, int hour, int minute, int second) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hour, minute, second);
  return prefix + " " + buffer;
}

std::string ObservatoryAngleText(double degrees) {
  const bool negative = degrees < 0;
  // Rounding the whole value to seconds carries a 59.6" into the minutes instead of showing 60".
  const long long totalSeconds = std::llround(std::fabs(degrees) * 3600.0);
  const long long d = totalSeconds / 3600;
  const long long m = (totalSeconds / 60) % 60;
  const long long s = totalSeconds % 60;
  std::string text = (negative && totalSeconds != 0) ? "-" : "";
  text += std::to_string(d) + "\u00B0" + std::to_string(m) + "'" + std::to_string(s) + "\"";
  return text;
}

std::string TimeZoneText(int hours, int minutes) {
  // The sign once: a zone west of Greenwich reads "UT-3h", not "UT+-3h".
  const int total = hours * 60 + minutes;
  const int size = total < 0 ? -total : total;
  std::string text = std::string(total < 0 ? " UT-" : " UT+") + std::to_string(size / 60) + "h";
  if (size % 60 != 0) {
    const int rest = size % 60;
    text += (rest < 10 ? "0" : "") + std::to_string(rest);
  }
  return text;
}

}  // namespace calculator
