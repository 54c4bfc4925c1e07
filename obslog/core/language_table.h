#pragma once
// Pellary's language files "LANG\language_cr_xx.ini": 100 keys in the sections menu, main and
// buttons, each with its French default and the texts it sets on the windows (captions, window
// titles, hints, titles of the report grid's columns) and the two count prefixes of the main
// window. The windows take the texts through a TTextSink, by window class and control name.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/language_file.h"
#include "core/language_table.h"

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

struct TLanguageTexts {
  std::vector<core::TWindowText> Texts;  // in the order of the key table, when listed
  std::string FoundCountPrefix;          // a80 + " : "
  std::string TotalCountPrefix;          // a89 + " : "
  std::string CountLabel;                // Label63 after a load: TotalCountPrefix alone
  std::string DeviceItem;                // first item of the device box DBComboBox10
  // Our own messages (section messages); "%1", "%2", "%3" stand for what each names.
  std::string ValueTooLong;       // %1 the value, %2 the field's label, %3 its width
  std::string SeparatorRefused;   // %1 the text holding ";" or a line break
  std::string ModelNameRefused;   // %1 the name
  std::string LinkFileMissing;    // %1 the file, with Windows separators
  std::string RequiredField;      // %1 the field's label
  std::string CityNameSeparator;  // the city refusals of core::CheckCityEntry
  std::string CityNameUnencodable;
  std::string CityHemisphereSeparator;
  std::string CityOutOfRange;
  std::string CityLineMalformed;     // %1 the city's number in the list, from 1
  std::string QuitWithoutSaving;     // after the reasons a closing save could not be made
  std::string EmptyModel;            // %1 the model file, %2 why (one of the four below)
  std::string EmptyModelUnreadable;  // %1 the reason the file could not be read
  std::string EmptyModelMissing;
  std::string EmptyModelNoSection;  // %1 the section's name
  std::string EmptyModelNoValue;
  // The database's own messages: a base opened read-only, a save that cannot be made.
  std::string TableReadOnly;           // a change refused by a read-only base
  std::string DatabaseUnreadable;      // %1 the file, %2 why it cannot be read
  std::string MemoryShort;             // %1 the file's size in bytes
  std::string DatabaseFolderUnusable;  // %1 why (one of the two below)
  std::string DatabaseFolderIsAFile;   // %1 the folder
  std::string DatabaseFolderNotMade;   // %1 the folder, %2 why
  std::string UnknownReason;
  std::string DatabaseHeldElsewhere;
  std::string DatabaseLockFailed;  // %1 why the lock could not be taken
  std::string DatabaseFileReadOnly;
  std::string DatabaseTooLarge;  // %1 the file, %2 its size, %3 the largest read, in bytes
  std::string NoRecordRead;
  std::string DamagedFileKept;       // %1 the copy
  std::string DamagedFileNotKept;    // %1 why (one of the five below)
  std::string CopySourceUnreadable;  // %1 why
  std::string CopySourceChanged;
  std::string CopyExists;        // %1 the copy
  std::string CopyWrongSize;     // %1 the copy, %2 its size, %3 the file's, in bytes
  std::string CopyUnmeasured;    // %1 the copy, %2 why
  std::string SaveFileReadOnly;  // %1 the file
  std::string SaveFailed;        // %1 the file, %2 why
  // What reading the file's records left out.
  std::string MergeMissingValue;    // %1 the record's number in the file, %2 the field
  std::string MergeRecordRefused;   // %1 the record's number in the file, %2 why
  std::string MergeMoreSkipped;     // %1 how many more records were left out
  std::string MergeValuesCut;       // %1 how many values were cut
  std::string MergePartial;         // %1 the file, %2 why, %3 the records read
  std::string MergeDamagedCount;    // %1 how many damaged records
  std::string MergeDamagedSkipped;  // %1 where and why (the reader's own words)
  std::string MergeMoreDamaged;     // %1 how many more damaged records
};

// The key table is data of the shared model, over TLanguageTexts.
using core::TTextProperty;
using core::TWindowText;
using TKeyUse = core::TKeyUse<TLanguageTexts>;
using TLanguageKey = core::TLanguageKey<TLanguageTexts>;
constexpr int kWindowKeyCount = 100;  // sections menu, main, buttons
constexpr int kMessageKeyCount = 45;  // section messages
constexpr int kLanguageKeyCount = kWindowKeyCount + kMessageKeyCount;
// In the order of the files: sections menu, main, buttons.
const core::TKeyTable<TLanguageTexts>& LanguageKeys();

// The first item of the device box for a language name: "APN" in French, "DSLR" for any other
// name, known or not.
std::string_view DeviceItemOf(std::string_view languageName);

// `pattern` with "%1", "%2", ... replaced by the arguments in order (each once, where it stands).
std::string FillMessage(std::string_view pattern, std::initializer_list<std::string_view> args);
// Every text in French, as without a language file.
const TLanguageTexts& FrenchTexts();

// Every text of the language `languageName` read from `file` (without a file, every default):
// the window texts go to `sink` in the order of the table, the others are returned. Values lose
// their leading and trailing blanks, defaults included; an empty value is an empty text.
TLanguageTexts LanguageTexts(std::string_view languageName, const core::LanguageFile& file,
                             core::TTextSink& sink);
// The same with the window texts listed in Texts.
TLanguageTexts LanguageTexts(std::string_view languageName, const core::LanguageFile& file);
// The same from the language's file under the current directory; a missing file or an unknown
// name gives every French default.
TLanguageTexts LoadLanguageTexts(std::string_view languageName, core::TTextSink& sink);
TLanguageTexts LoadLanguageTexts(std::string_view languageName);

}  // namespace obslog
