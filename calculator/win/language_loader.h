#pragma once
// The language loader of the windows: the texts of a language file go to the captions, hints and
// titles of the windows and to the main window's LanguageTexts, then "&Maintenant" runs.
#include <string_view>

#include "calculator/core/language_table.h"

namespace calculator {

// Loads the language of that name ("francais", ... "russe"; any other name gives the French
// defaults), then runs "&Maintenant". A window or control that does not exist (yet) is passed
// over. Does not recalculate and writes no file; an error ends the load silently.
void LoadLanguage(std::string_view name);

}  // namespace calculator
