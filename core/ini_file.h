#pragma once
#include <string>
#include <vector>

#include "core/text.h"

namespace core {

// A profile (INI) file with the semantics of the Windows profile routines, shared by both
// programs' settings file, the language files, report models and the link file:
// - sections and keys are found without regard to case (the first match counts);
// - a write replaces the key's value in place, or adds the key at the end of its section (a missing
//   section is added at the end of the file); every other line stays byte for byte;
// - values are read without leading and trailing blanks, a value enclosed in matching quotation
//   marks loses them, and at most 2047 characters are read;
// - integers are decimal or hexadecimal after "0x"; a value that is not an integer, an empty value
//   and a missing key give the default;
// - a missing text key gives its default, a present but empty one the empty text.
// The file is 8-bit Windows-1252; one edited by hand may be UTF-8 with or without a byte-order
// mark, or UTF-16 after its mark (DecodeTextFile). A UTF-8 file is written back in UTF-8, with its
// mark if it had one (a mark followed by 8-bit text included); a UTF-16 one in Windows-1252.
// Writes change the memory copy; Save() replaces the file atomically.
class IniFile {
 public:
  static constexpr size_t kMaxValueChars = 2047;

  // Loads the file if it exists; a missing file is an empty one.
  explicit IniFile(std::string path);
  // From text (UTF-8), for tests and for files read elsewhere.
  static IniFile FromText(const std::string& utf8Text, std::string path = {});

  const std::string& Path() const { return path_; }
  bool LoadError() const { return !loadError_.empty(); }
  const std::string& LoadErrorText() const { return loadError_; }

  bool ValueExists(const std::string& section, const std::string& key) const;
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSectionKeys(const std::string& section) const;

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) const;
  int ReadInteger(const std::string& section, const std::string& key, int def) const;
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;
  double ReadFloat(const std::string& section, const std::string& key, double def) const;

  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBool(const std::string& section, const std::string& key, bool value);  // "1" / "0"
  void WriteFloat(const std::string& section, const std::string& key, double value);

  // A file meant for people (a report model): when a value holds a character Windows-1252
  // lacks, Save writes the file in UTF-8 after its byte-order mark instead of refusing it.
  void SetUtf8WhenNeeded(bool on) { utf8WhenNeeded_ = on; }

  bool Modified() const { return modified_; }
  // The file's text as it would be written (UTF-8 lines joined with CR LF).
  std::string ToText() const;
  // Writes the file atomically (only when modified unless `force`). False with a message.
  bool Save(std::string* error = nullptr, bool force = false);

 private:
  IniFile() = default;
  void Parse(const std::string& utf8Text);
  // Index of the section header line, or -1.
  int FindSection(const std::string& section) const;
  // Index of the key line within the section starting at header `sec`, or -1.
  int FindKey(int sec, const std::string& key) const;
  int SectionEnd(int sec) const;  // one past the section's last line

  std::string path_;
  std::string loadError_;
  std::vector<std::string> lines_;            // UTF-8, without line endings
  TextFileForm form_ = TextFileForm::Cp1252;  // as read; Save writes it so
  bool utf8WhenNeeded_ = false;
  bool trailingNewline_ = true;
  bool modified_ = false;
};

}  // namespace core
