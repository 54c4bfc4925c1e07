#pragma once
// The language loader of the windows: the texts of a language file go to the captions, hints and
// titles of the windows and to the main window's LanguageTexts, then "&Maintenant" runs.
#include <string_view>

#include "calculator/core/language_table.h"

namespace calculator {

// Sets each text on the control of that name in the window of that class; a window or control
// that does not exist (yet) is passed over.
class TWindowTextSink : public TTextSink {
 public:
  void SetText(std::string_view form, std::string_view control, TTextProperty property,
               const std::string& text) override;
};

// Loads the language of that name ("francais", ... "russe"; any other name gives the French
// defaults), then runs "&Maintenant". Does not recalculate and writes no file; an error ends the
// load silently.
void LoadLanguage(std::string_view name);

}  // namespace calculator
