#pragma once
// Pellary's language files "LANG\language_cr_xx.ini": 100 keys in the sections menu, main and
// buttons, each with its French default and the texts it sets on the windows (captions, window
// titles, hints, titles of the report grid's columns) and the two count prefixes of the main
// window. The windows only apply what `LanguageTexts` returns.

#include <string>
#include <string_view>
#include <vector>

#include "core/language_file.h"

namespace obslog {

// A language of the menu "Langue" of the main window.
struct TPellaryLanguage {
  std::string_view Name;      // "francais": what the menu handler passes
  std::string_view MenuItem;  // "Franais1"
  std::string FileName;       // "LANG/language_cr_fr.ini", relative to the program folder
};
// French, English, German, Spanish, Italian, Ukrainian, Russian: the order of the menu.
const std::vector<TPellaryLanguage>& PellaryLanguages();
// The language of a name, or null.
const TPellaryLanguage* FindPellaryLanguage(std::string_view name);

// What a text sets.
enum class TTextTarget {
  Caption,           // caption of a control or menu item
  Title,             // a window's caption; the control name is empty
  Hint,              // a control's hint
  GridColumn,        // title of column `Column` of the control (the report grid)
  FoundCountPrefix,  // the main window's texts before the record count; no window or control
  TotalCountPrefix,
};

// One use of a key's value: Prefix + value + Suffix.
struct TTextUse {
  std::string_view Form;     // "TForm1", "TAboutBox"...; empty for the count prefixes
  std::string_view Control;  // empty for a title and the count prefixes
  TTextTarget Target = TTextTarget::Caption;
  int Column = -1;  // GridColumn only
  std::string_view Prefix;
  std::string_view Suffix;
  // Non-empty: this use reads the key with this default instead of the key's own (a74 has one
  // default for the model window's button and another for its title).
  std::string_view OwnDefault;
};

struct TLanguageKey {
  std::string_view Section;
  std::string_view Key;
  std::string_view Default;  // French, UTF-8
  std::vector<TTextUse> Uses;
};
constexpr int kLanguageKeyCount = 100;
// In the order of the files: sections menu, main, buttons.
const std::vector<TLanguageKey>& LanguageKeys();

// One text to set on a window.
struct TWindowText {
  std::string Form;
  std::string Control;
  TTextTarget Target = TTextTarget::Caption;
  int Column = -1;
  std::string Text;

  bool operator==(const TWindowText&) const = default;
};

struct TLanguageTexts {
  std::vector<TWindowText> Texts;  // in the order of the key table
  std::string FoundCountPrefix;    // a80 + " : "
  std::string TotalCountPrefix;    // a89 + " : "
  std::string CountLabel;          // Label63 after a load: TotalCountPrefix alone
  std::string DeviceItem;          // first item of the device box DBComboBox10
};

// The first item of the device box for a language name: "APN" in French, "DSLR" for any other
// name, known or not.
std::string_view DeviceItemOf(std::string_view languageName);

// Every text of the language `languageName` read from `file` (without a file, every default).
// Values lose their leading and trailing blanks, defaults included; an empty value is an empty
// text.
TLanguageTexts LanguageTexts(std::string_view languageName, const core::LanguageFile& file);
// The same from the language's file under the current directory; a missing file or an unknown
// name gives every French default.
TLanguageTexts LoadLanguageTexts(std::string_view languageName);

}  // namespace obslog
