#pragma once
// Noctilane's language files "LANG\language_xx.ini": 135 keys in six sections, each with its
// French default and the places its text goes to (captions, hints and titles of the windows, and
// the translated prefixes of LanguageTexts). The windows apply the texts through a TTextSink, by
// window class and control name.

#include <string>
#include <string_view>
#include <vector>

#include "calculator/core/language_texts.h"
#include "core/language_file.h"
#include "core/language_table.h"

namespace calculator {

// The language names the loader takes and the menu items that choose them.
struct TLanguageInfo {
  std::string_view Name;      // "francais"
  std::string_view FileName;  // "LANG/language_fr.ini"
  std::string_view MenuItem;  // "Francais1"
  int StoredNumber;           // [OPTIONS] LANGUE, 0 when the language is not stored
};
using core::kLanguageCount;
// In the order of the menu: French, English, German, Spanish, Italian, Ukrainian, Russian.
const std::vector<TLanguageInfo>& Languages();
// The language of a name, or null (an unknown name loads every default).
const TLanguageInfo* FindLanguage(std::string_view name);
// The language of a stored LANGUE value 1..4, or null.
const TLanguageInfo* LanguageOfStoredNumber(int number);

// The key table is data of the shared model, over LanguageTexts.
using core::TTextProperty;
using core::TTextSink;
using core::TTextTarget;
using TKeyUse = core::TKeyUse<TLanguageTexts>;
using TLanguageKey = core::TLanguageKey<TLanguageTexts>;
constexpr int kLanguageKeyCount = 135;
// In the loader's order: sections buttons, menu, main, config, result, hint.
const core::TKeyTable<TLanguageTexts>& LanguageKeys();

// Reads every key of `file` (without a file, every default) and sets its uses in order. The values
// lose their leading and trailing blanks, defaults included; `texts` is overwritten whole.
void ApplyLanguageFile(const core::LanguageFile& file, TLanguageTexts& texts, TTextSink& sink);
// The language of `name` from its file under the current directory; a missing file or an unknown
// name gives every French default.
void LoadLanguageTexts(std::string_view name, TLanguageTexts& texts, TTextSink& sink);

// The French patterns of the two input errors (keys c29 and g34).
constexpr std::string_view kSiteRangeMessageDefault =
    "{field} : la valeur {value} est hors des limites ({min} à {max}).";
constexpr std::string_view kInvalidDateMessageDefault = "Date impossible : {date}.";

// The messages in the loaded language. Before any load, or where a file leaves a word or a pattern
// empty, the French default stands in: an error is never shown without its words.
enum class TSiteField { LatitudeMinutes, LatitudeSeconds, LongitudeMinutes, LongitudeSeconds };
// "Latitude (minutes) : la valeur 75 est hors des limites (0 à 60)."
std::string SiteRangeMessage(const TLanguageTexts& texts, TSiteField field, int value, int min,
                             int max);
// "Date impossible : 31/4/2027."
std::string InvalidDateMessage(const TLanguageTexts& texts, int day, int month, int year);

// The animation window's recording toggle in the loaded language, for the panel's state: the
// text that shows the panel while it is hidden (g28), the one that hides it while it is shown
// (g35); before any load, or where a file leaves it empty, the French default.
std::string RecordingToggleCaption(const TLanguageTexts& texts, bool panelShown);

}  // namespace calculator
