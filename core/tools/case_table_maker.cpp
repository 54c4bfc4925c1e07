// Writes the case tables of core/case_tables.h as a C++ source, from the Unicode Character
// Database that Debian's unicode-data package ships: the simple upper and lower case mappings of
// UnicodeData.txt (fields 12 and 13) and the simple case folding of CaseFolding.txt (statuses C
// and S). Run at build time; the written source is never committed.
//
//   case_table_maker UNICODE_DATA CASE_FOLDING OUT.cpp
//
// Each table is split in blocks of 128 code points; blocks that map alike are stored once, as
// the difference each code point's mapping has from the code point itself.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kBlockBits = 7;  // core/case_tables.h says the same
constexpr uint32_t kBlockSize = 1u << kBlockBits;
constexpr uint32_t kLastCodePoint = 0x10FFFF;

using Mapping = std::map<uint32_t, uint32_t>;

[[noreturn]] void Fail(const std::string& file, int line, const std::string& why) {
  std::fprintf(stderr, "case_table_maker: %s:%d: %s\n", file.c_str(), line, why.c_str());
  std::exit(1);
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, ';')) {
    const size_t b = field.find_first_not_of(" \t");
    const size_t e = field.find_last_not_of(" \t\r");
    fields.push_back(b == std::string::npos ? std::string() : field.substr(b, e - b + 1));
  }
  return fields;
}

uint32_t CodePoint(const std::string& text, const std::string& file, int line) {
  size_t used = 0;
  unsigned long value = 0;
  try {
    value = std::stoul(text, &used, 16);
  } catch (...) {
    used = 0;
  }
  if (text.empty() || used != text.size() || value > kLastCodePoint)
    Fail(file, line, "\"" + text + "\" is not a code point");
  return static_cast<uint32_t>(value);
}

std::ifstream Open(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(file, 0, "cannot be read (Debian's unicode-data package installs it)");
  return in;
}

// UnicodeData.txt: code;name;category;...;upper (12);lower (13);title (14)
void ReadUnicodeData(const std::string& file, Mapping& upper, Mapping& lower) {
  std::ifstream in = Open(file);
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    if (text.empty() || text == "\r") continue;
    const std::vector<std::string> f = Fields(text);
    if (f.size() < 14) Fail(file, line, "fewer than 14 fields");
    const uint32_t cp = CodePoint(f[0], file, line);
    if (!f[12].empty()) upper[cp] = CodePoint(f[12], file, line);
    if (!f[13].empty()) lower[cp] = CodePoint(f[13], file, line);
  }
  if (upper.size() < 1000 || lower.size() < 1000) Fail(file, line, "too few case mappings");
}

// CaseFolding.txt: code; status; mapping; # name. C and S together are the simple folding.
void ReadCaseFolding(const std::string& file, Mapping& fold) {
  std::ifstream in = Open(file);
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    text = text.substr(0, text.find('#'));
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    const std::vector<std::string> f = Fields(text);
    if (f.size() < 3) Fail(file, line, "fewer than 3 fields");
    if (f[1] == "C" || f[1] == "S") fold[CodePoint(f[0], file, line)] = CodePoint(f[2], file, line);
  }
  if (fold.size() < 1000) Fail(file, line, "too few foldings");
}

void WriteTable(std::ostream& out, const char* name, const Mapping& m) {
  const uint32_t blockCount = (m.rbegin()->first >> kBlockBits) + 1;
  std::vector<std::vector<int32_t>> blocks;
  std::map<std::vector<int32_t>, size_t> index;
  std::vector<size_t> blockOf(blockCount);
  for (uint32_t b = 0; b < blockCount; ++b) {
    std::vector<int32_t> deltas(kBlockSize);
    for (uint32_t i = 0; i < kBlockSize; ++i) {
      const uint32_t cp = (b << kBlockBits) | i;
      const auto it = m.find(cp);
      deltas[i] = it == m.end() ? 0 : static_cast<int32_t>(it->second) - static_cast<int32_t>(cp);
    }
    const auto [it, added] = index.try_emplace(deltas, blocks.size());
    if (added) blocks.push_back(deltas);
    blockOf[b] = it->second;
  }
  if (blocks.size() > 256) Fail(name, 0, "more than 256 distinct blocks");
  out << "const uint8_t k" << name << "Blocks[] = {";
  for (uint32_t b = 0; b < blockCount; ++b) out << (b % 24 ? " " : "\n    ") << blockOf[b] << ",";
  out << "\n};\nconst int32_t k" << name << "Deltas[] = {";
  size_t n = 0;
  for (const auto& block : blocks)
    for (int32_t d : block) out << (n++ % 16 ? " " : "\n    ") << d << ",";
  out << "\n};\n";
  out << "const CaseTable k" << name << "{k" << name << "Blocks, " << blockCount << ", k" << name
      << "Deltas};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: case_table_maker UNICODE_DATA CASE_FOLDING OUT.cpp\n");
    return 2;
  }
  Mapping upper, lower, fold;
  ReadUnicodeData(argv[1], upper, lower);
  ReadCaseFolding(argv[2], fold);

  std::ostringstream out;
  out << "// Written by core/tools/case_table_maker.cpp from " << argv[1] << " and " << argv[2]
      << ".\n#include \"core/case_tables.h\"\n\nnamespace core::case_tables {\n\n";
  WriteTable(out, "Upper", upper);
  WriteTable(out, "Lower", lower);
  WriteTable(out, "Fold", fold);
  out << "}  // namespace core::case_tables\n";

  // Written whole or not at all, so that a failed run leaves no half table for the next build.
  const std::string target = argv[3];
  const std::string temporary = target + ".part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << out.str();
    if (!file.flush()) Fail(temporary, 0, "cannot be written");
  }
  if (std::rename(temporary.c_str(), target.c_str()) != 0) Fail(target, 0, "cannot be written");
  return 0;
}
