#pragma once
// How the lines of a memo go onto printed pages, apart from any printer: both programs print
// their texts this way (reports, ephemeris files, comet tables). A line too wide for the page is
// cut by characters, not at word boundaries, and goes on at the left margin of the next printed
// line; an empty line prints as one blank.
#include <functional>
#include <string>
#include <vector>

namespace core {

struct MemoPrintMetrics {
  // Width in printer pixels of a text with its tabs expanded.
  std::function<int(const std::string& utf8)> tabbedWidth;
  int pageWidth = 0;     // pixels; text may use pageWidth - 20 from x = 10
  int linesPerPage = 0;  // page height / line height - 2
};

// The printed lines of each page, in order. Every printed line holds at least one character, so
// a character wider than the page still prints and the layout ends; a new page is started only
// when a line remains to be printed on it. No lines give no pages.
std::vector<std::vector<std::string>> LayoutMemoForPrinting(const std::vector<std::string>& lines,
                                                            const MemoPrintMetrics& metrics);

}  // namespace core
