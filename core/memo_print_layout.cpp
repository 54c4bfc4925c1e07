#include "core/memo_print_layout.h"

#include <algorithm>

#include "core/text.h"

namespace core {

namespace {

// Byte offset of the start of the last character of a non-empty UTF-8 text.
size_t LastCharStart(const std::string& text) {
  size_t i = text.size() - 1;
  while (i > 0 && IsUtf8Continuation(text[i])) --i;
  return i;
}

}  // namespace

std::vector<std::vector<std::string>> LayoutMemoForPrinting(const std::vector<std::string>& lines,
                                                            const MemoPrintMetrics& metrics) {
  std::vector<std::vector<std::string>> pages;
  const int perPage = std::max(1, metrics.linesPerPage);
  const int usable = metrics.pageWidth - 20;
  auto emit = [&](std::string text) {
    if (pages.empty() || static_cast<int>(pages.back().size()) >= perPage) pages.emplace_back();
    pages.back().push_back(std::move(text));
  };
  for (const std::string& line : lines) {
    std::string rest = line.empty() ? " " : line;
    while (!rest.empty()) {
      // Cut characters off the end while the line is too wide, keeping at least one.
      size_t cut = rest.size();
      while (metrics.tabbedWidth(rest.substr(0, cut)) > usable) {
        const size_t previous = LastCharStart(rest.substr(0, cut));
        if (previous == 0) break;
        cut = previous;
      }
      emit(rest.substr(0, cut));
      rest.erase(0, cut);
    }
  }
  return pages;
}

}  // namespace core
