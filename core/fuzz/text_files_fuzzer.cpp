// Settings, language and link files, city lists and comet files come from users and downloads:
// the INI reader, the line splitter, the field extractor and the text conversions must take any
// bytes without reading out of bounds, and keep their round-trip promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/files.h"
#include "core/http_reply.h"
#include "core/ini_file.h"
#include "core/number_text.h"
#include "core/text.h"

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // 8-bit text: every byte survives the trip through UTF-8.
  const std::string utf8 = core::Cp1252ToUtf8(bytes);
  std::string back;
  Check(core::Utf8ToCp1252(utf8, back) && back == bytes);

  // Arbitrary bytes taken as UTF-8.
  size_t pos = 0;
  size_t count = 0;
  while (pos < bytes.size()) {
    core::NextCodePoint(bytes, pos);
    ++count;
  }
  Check(count == core::CharCount(bytes));
  Check(core::CharPrefix(bytes, count / 2).size() <= bytes.size());
  const std::string wide = core::WideToUtf8(core::Utf8ToWide(bytes));
  Check(core::IsValidUtf8(wide));
  Check(core::CharCount(core::UpperCase(utf8)) == core::CharCount(utf8));
  (void)core::Utf8ToCp1252WithReferences(bytes);

  // The profile reader: every key it lists reads back, and a write then read gives the value.
  core::IniFile ini = core::IniFile::FromText(utf8);
  for (const std::string& section : ini.ReadSections()) {
    for (const std::string& key : ini.ReadSectionKeys(section)) {
      Check(ini.ValueExists(section, key));
      const std::string v = ini.ReadString(section, key, "");
      Check(core::CharCount(v) <= core::IniFile::kMaxValueChars);
      (void)ini.ReadInteger(section, key, 0);
      (void)ini.ReadFloat(section, key, 0.0);
    }
  }
  if (size > 0) {
    const std::string section = "S" + std::to_string(data[0]);
    ini.WriteString(section, "Key", "value");
    Check(ini.ReadString(section, "key", "") == "value");
    const core::IniFile reread = core::IniFile::FromText(ini.ToText());
    Check(reread.ReadString(section, "KEY", "") == "value");
  }

  // Lines and fields as the city list and the comet file read them.
  for (const std::string& line : core::SplitLines(bytes)) {
    Check(line.find('\r') == std::string::npos && line.find('\n') == std::string::npos);
    for (int n = 0; n < 10; ++n) Check(core::ExtractField(line, ";", n).size() <= line.size());
    int i;
    (void)core::TryStrToInt(line, i);
    double d;
    if (core::TryStrToFloat(line, d)) (void)core::FloatToStr(d);
  }

  // A download's reply: the verdict does not depend on how the bytes were split on arrival, and
  // a whole body never exceeds the limit.
  core::HttpReplyReader once(4096), split(4096);
  once.Feed(bytes);
  for (size_t i = 0; i < bytes.size(); i += 1 + i % 7)
    split.Feed(std::string_view(bytes).substr(i, 1 + i % 7));
  const bool whole = once.Finish();
  Check(split.Finish() == whole);
  Check(!whole || (once.Body() == split.Body() && once.Body().size() <= 4096));
  return 0;
}
