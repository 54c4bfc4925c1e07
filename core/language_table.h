#pragma once
// The key tables of both programs' language files: each key (section and key of the file, with its
// French default) sets its texts in order, each on a control of a window (caption, title, hint,
// a grid column's title, a memo line) or into a field of the program's record of translated texts.
// A program's table is data over its own record; the windows apply the texts through a TTextSink.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/language_file.h"

namespace core {

// What a text sets on its control.
enum class TTextProperty {
  Caption,      // caption or text of a control or menu item
  Title,        // a window's caption (the control name is empty)
  Hint,         // a control's hint
  ColumnTitle,  // the title of column Index of a grid
  MemoLine,     // line Index of a memo
  ChartTitle,   // the title of a chart
};

// The place on the windows a text goes to: the control of that name in the window of that class.
struct TTextTarget {
  std::string_view Form{};     // window class, "TForm1"
  std::string_view Control{};  // empty for a title
  TTextProperty Property = TTextProperty::Caption;
  int Index = -1;  // ColumnTitle and MemoLine only
};

// Receives every window text in the order of the table.
class TTextSink {
 public:
  virtual ~TTextSink() = default;
  virtual void SetText(const TTextTarget& target, const std::string& text) = 0;
};

// One text as set on the windows.
struct TWindowText {
  std::string Form;
  std::string Control;
  TTextProperty Property = TTextProperty::Caption;
  int Index = -1;
  std::string Text;

  bool operator==(const TWindowText&) const = default;
};

// Keeps the texts in the order they are set, for a program that applies them later and for tests.
class TWindowTextList : public TTextSink {
 public:
  void SetText(const TTextTarget& target, const std::string& text) override;
  std::vector<TWindowText> Texts;
};

// "b2 -> TForm10.Button1", "m8 -> TForm2 (title)", "a3 -> TForm1.DBGrid1 column 0".
std::string DescribeTarget(std::string_view key, const TTextTarget& target);

// Where the text of a use comes from.
enum class TTextSource {
  Value,           // Prefix + value + Suffix
  ValueThenField,  // Prefix + value + Suffix + the record's Field as loaded so far
  Field,           // the record's Field as loaded so far
};

// One use of a key's value. With an empty Form the text is stored into the record's Field;
// otherwise it goes to the target.
template <class TTexts>
struct TKeyUse : TTextTarget {
  std::string_view Prefix{};
  std::string_view Suffix{};
  TTextSource Source = TTextSource::Value;
  std::string TTexts::*Field = nullptr;  // the stored text, or what Field sources read
  // Non-empty: this use reads the key with this default instead of the key's own.
  std::string_view OwnDefault{};
};

template <class TTexts>
struct TLanguageKey {
  std::string_view Section;
  std::string_view Key;
  std::string_view Default;  // French, UTF-8
  std::vector<TKeyUse<TTexts>> Uses;
};

template <class TTexts>
using TKeyTable = std::vector<TLanguageKey<TTexts>>;

// Reads every key of `table` from `file` (without a file, or for a missing key, the default; an
// empty value is an empty text) and sets its uses in order, so that a use reading a field sees
// what the keys before it stored. Values and defaults lose their leading and trailing blanks.
// Fields the table does not store keep their values.
template <class TTexts>
void ApplyKeyTable(const TKeyTable<TTexts>& table, const LanguageFile& file, TTexts& texts,
                   TTextSink& sink) {
  for (const TLanguageKey<TTexts>& key : table) {
    const std::string value = file.Text(key.Section, key.Key, key.Default);
    for (const TKeyUse<TTexts>& use : key.Uses) {
      std::string text;
      if (use.Source != TTextSource::Field) {
        text = std::string(use.Prefix);
        text += use.OwnDefault.empty() ? value : file.Text(key.Section, key.Key, use.OwnDefault);
        text += use.Suffix;
      }
      if (use.Source != TTextSource::Value) text += texts.*use.Field;
      if (use.Form.empty())
        texts.*use.Field = std::move(text);
      else
        sink.SetText(use, text);
    }
  }
}

// "key -> Form.Control" for each window target of `table` that `exists` does not find; a title
// names its window alone.
template <class TTexts>
std::vector<std::string> MissingTargets(const TKeyTable<TTexts>& table,
                                        const std::function<bool(const TTextTarget&)>& exists) {
  std::vector<std::string> missing;
  for (const TLanguageKey<TTexts>& key : table)
    for (const TKeyUse<TTexts>& use : key.Uses)
      if (!use.Form.empty() && !exists(use)) missing.push_back(DescribeTarget(key.Key, use));
  return missing;
}

}  // namespace core
