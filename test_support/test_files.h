#pragma once
// Files as the tests read and write them, native and under Wine alike: whole files as bytes and
// the comma-separated reference tables that the reference generators write.
#include <filesystem>
#include <string>
#include <vector>

namespace nltest {

// The bytes of a file; empty when it cannot be read (a test that needs the file compares them).
std::string ReadFile(const std::filesystem::path& path);

// Writes `bytes` as the whole file, replacing what was there.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// The rows of a comma-separated table, each split into its cells. Blank lines and lines that
// start with '#' are left out; a line's CR before its LF is dropped. A table that cannot be
// opened fails the test and reads as no rows.
std::vector<std::vector<std::string>> ReadCsv(const std::filesystem::path& path);

// The same table read as numbers, every cell of every row.
std::vector<std::vector<double>> ReadCsvNumbers(const std::filesystem::path& path);

}  // namespace nltest
