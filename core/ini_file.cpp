#include "core/ini_file.h"

#include "core/files.h"
#include "core/number_text.h"
#include "core/text.h"

namespace core {

namespace {
constexpr const char* kBom = "\xEF\xBB\xBF";

// Lookups read the lines in place: a long line costs its length once per scan, never a copy.
std::string_view TrimView(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return text.substr(b, e - b);
}

bool IsSectionLine(std::string_view line, std::string_view* name) {
  const std::string_view t = TrimView(line);
  if (t.size() < 2 || t.front() != '[') return false;
  const size_t close = t.find(']');
  if (close == std::string_view::npos) return false;
  if (name) *name = TrimView(t.substr(1, close - 1));
  return true;
}

// Splits "key = value"; false for lines without "=" and comments.
bool SplitKeyLine(std::string_view line, std::string_view* key, std::string_view* value) {
  const std::string_view t = TrimView(line);
  if (t.empty() || t[0] == ';') return false;
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  if (key) *key = TrimView(line.substr(0, eq));
  if (value) *value = line.substr(eq + 1);
  return true;
}

std::string CleanValue(std::string_view raw) {
  std::string_view v = TrimView(raw);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (CharCount(v) > IniFile::kMaxValueChars) return CharPrefix(v, IniFile::kMaxValueChars);
  return std::string(v);
}
}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {
  std::string bytes;
  if (!FileExists(path_)) return;
  std::string error;
  if (!ReadFileBytes(path_, bytes, &error)) {
    loadError_ = error;
    return;
  }
  Parse(DecodeTextFile(bytes, &form_));
}

IniFile IniFile::FromText(const std::string& utf8Text, std::string path) {
  IniFile ini;
  ini.path_ = std::move(path);
  ini.Parse(utf8Text);
  return ini;
}

void IniFile::Parse(const std::string& text) {
  lines_ = SplitLines(text);
  trailingNewline_ = text.empty() || text.back() == '\n' || text.back() == '\r';
}

int IniFile::FindSection(const std::string& section) const {
  std::string_view name;
  for (size_t i = 0; i < lines_.size(); ++i)
    if (IsSectionLine(lines_[i], &name) && SameTextNoCase(name, section))
      return static_cast<int>(i);
  return -1;
}

int IniFile::SectionEnd(int sec) const {
  size_t i = static_cast<size_t>(sec) + 1;
  while (i < lines_.size() && !IsSectionLine(lines_[i], nullptr)) ++i;
  return static_cast<int>(i);
}

int IniFile::FindKey(int sec, const std::string& key) const {
  const int end = SectionEnd(sec);
  std::string_view k;
  for (int i = sec + 1; i < end; ++i)
    if (SplitKeyLine(lines_[i], &k, nullptr) && SameTextNoCase(k, key)) return i;
  return -1;
}

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
  const int sec = FindSection(section);
  return sec >= 0 && FindKey(sec, key) >= 0;
}

std::vector<std::string> IniFile::ReadSections() const {
  std::vector<std::string> out;
  std::string_view name;
  for (const std::string& line : lines_)
    if (IsSectionLine(line, &name)) out.emplace_back(name);
  return out;
}

std::vector<std::string> IniFile::ReadSectionKeys(const std::string& section) const {
  std::vector<std::string> out;
  const int sec = FindSection(section);
  if (sec < 0) return out;
  const int end = SectionEnd(sec);
  std::string_view k;
  for (int i = sec + 1; i < end; ++i)
    if (SplitKeyLine(lines_[i], &k, nullptr)) out.emplace_back(k);
  return out;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& def) const {
  const int sec = FindSection(section);
  if (sec < 0) return def;
  const int line = FindKey(sec, key);
  if (line < 0) return def;
  std::string_view value;
  SplitKeyLine(lines_[line], nullptr, &value);
  return CleanValue(value);
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
  const std::string s = ReadString(section, key, std::string());
  int v;
  if (s.empty() || !TryStrToInt(s, v)) return def;
  return v;
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::ReadFloat(const std::string& section, const std::string& key, double def) const {
  const std::string s = ReadString(section, key, std::string());
  double v;
  if (s.empty() || !TryStrToFloat(s, v)) return def;
  return v;
}

void IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
  // Keys and values are single lines; a line break would forge other keys.
  std::string v = value;
  for (char& c : v)
    if (c == '\r' || c == '\n') c = ' ';
  const std::string line = key + "=" + v;
  int sec = FindSection(section);
  if (sec < 0) {
    lines_.push_back("[" + section + "]");
    lines_.push_back(line);
    modified_ = true;
    return;
  }
  const int existing = FindKey(sec, key);
  if (existing >= 0) {
    // Keep the key's own spelling; only the value changes.
    std::string_view k;
    SplitKeyLine(lines_[existing], &k, nullptr);
    const std::string replaced = std::string(k) + "=" + v;
    if (lines_[existing] != replaced) {
      lines_[existing] = replaced;
      modified_ = true;
    }
    return;
  }
  // After the section's last non-blank line, so the blank line before the next section stays.
  int insertAt = SectionEnd(sec);
  while (insertAt > sec + 1 && TrimView(lines_[insertAt - 1]).empty()) --insertAt;
  lines_.insert(lines_.begin() + insertAt, line);
  modified_ = true;
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::WriteFloat(const std::string& section, const std::string& key, double value) {
  WriteString(section, key, FloatToStr(value));
}

std::string IniFile::ToText() const {
  std::string out;
  for (size_t i = 0; i < lines_.size(); ++i) {
    out += lines_[i];
    if (i + 1 < lines_.size() || trailingNewline_) out += "\r\n";
  }
  return out;
}

bool IniFile::Save(std::string* error, bool force) {
  if (!modified_ && !force) return true;
  if (path_.empty()) {
    if (error) *error = "No file name";
    return false;
  }
  std::string bytes;
  if (form_ == TextFileForm::Utf8) {
    bytes = ToText();  // a file the user keeps in UTF-8 stays so
  } else if (form_ != TextFileForm::Utf8WithMark && !Utf8ToCp1252(ToText(), bytes)) {
    if (!utf8WhenNeeded_) {
      if (error) *error = "A value holds a character that " + path_ + " cannot store";
      return false;
    }
    form_ = TextFileForm::Utf8WithMark;
  }
  if (form_ == TextFileForm::Utf8WithMark) bytes = kBom + ToText();
  if (!ReplaceFileAtomically(path_, bytes, error)) return false;
  modified_ = false;
  return true;
}

}  // namespace core
