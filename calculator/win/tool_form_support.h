#pragma once
// What the tool windows share: the scope guard of their long runs, the spin fields' ranges, the
// transit searches' result memo, the main window's date copied in, and the search run itself.
#include <functional>
#include <utility>

#include "calculator/core/transit_search.h"
#include "winui/bars.h"
#include "winui/edit.h"
#include "winui/form.h"
#include "winui/spin_edit.h"

namespace calculator::tool_forms {

// Holds a value for the duration of a scope and puts the old one back however the scope ends.
class ScopeExit {
 public:
  explicit ScopeExit(std::function<void()> action) : action_(std::move(action)) {}
  ~ScopeExit() { action_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  std::function<void()> action_;
};

std::function<void(winui::TSpinEdit&)> Range(int minimum, int maximum, int value);

// The result memo: white bold text on black, one line per row, nothing to type.
void SetUpResultMemo(winui::TMemo& memo, int lines);

void CopyMainDate(winui::TSpinEdit* day, winui::TSpinEdit* month, winui::TSpinEdit* year);

// Runs one search on the main window's fields: the window's messages run once a minute (with the
// start control disabled, so a second click cannot nest a second search), the memo shows the
// cleared table with its header from the first minute on and what the search wrote however it
// ends (before an error's box, so the previous search's lines never stand beside the error), and
// an error reaches the default error box.
bool RunSearch(winui::TForm& window, winui::TControl& start, winui::TProgressBar& progress,
               winui::TMemo& memo, bool& searching, const TTransitRequest& request);

}  // namespace calculator::tool_forms
