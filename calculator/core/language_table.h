#pragma once
// Noctilane's language files "LANG\language_xx.ini": 134 keys in six sections, each with its
// French default and the places its text goes to (captions, hints and titles of the windows, and
// the translated prefixes of LanguageTexts). The windows apply the texts through a TTextSink, by
// window class and control name.

#include <string>
#include <string_view>
#include <vector>

#include "calculator/core/language_texts.h"
#include "core/language_file.h"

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

// What a text sets on its control.
enum class TTextProperty {
  Caption,    // caption or text of a control or menu item
  Hint,       // a control's hint
  Title,      // a window's caption (the control name is empty)
  MemoLine0,  // first / second line of a memo
  MemoLine1,
  ChartTitle,  // the title of a chart
};

// Receives every text in the order the loader sets them.
class TTextSink {
 public:
  virtual ~TTextSink() = default;
  virtual void SetText(std::string_view form, std::string_view control, TTextProperty property,
                       const std::string& text) = 0;
};

using TLanguageField = std::string TLanguageTexts::*;

// One use of a key's value.
struct TKeyUse {
  enum class TSource {
    Value,          // Prefix + value + Suffix
    ValueAndField,  // Prefix + value + Suffix + the LanguageTexts field Field (c26)
    Field,          // the LanguageTexts field Field as loaded so far
  };
  std::string_view Form;     // empty: the use stores into LanguageTexts
  std::string_view Control;  // empty with a form: the window's title
  TTextProperty Property = TTextProperty::Caption;
  std::string_view Prefix;
  std::string_view Suffix;
  TSource Source = TSource::Value;
  TLanguageField Field = nullptr;  // target (Form empty) or source (Field, ValueAndField)
};

struct TLanguageKey {
  std::string_view Section;
  std::string_view Key;
  std::string_view Default;  // French, UTF-8
  std::vector<TKeyUse> Uses;
};
constexpr int kLanguageKeyCount = 134;
// In the loader's order: sections buttons, menu, main, config, result, hint.
const std::vector<TLanguageKey>& LanguageKeys();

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

}  // namespace calculator
