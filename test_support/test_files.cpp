#include "test_support/test_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace nltest {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::vector<std::vector<std::string>> ReadCsv(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot open " << path.string();
    return {};
  }
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream cellStream(line);
    std::string cell;
    while (std::getline(cellStream, cell, ',')) cells.push_back(cell);
    rows.push_back(std::move(cells));
  }
  return rows;
}

std::vector<std::vector<double>> ReadCsvNumbers(const std::filesystem::path& path) {
  std::vector<std::vector<double>> rows;
  for (const std::vector<std::string>& cells : ReadCsv(path)) {
    std::vector<double> numbers;
    for (const std::string& cell : cells) numbers.push_back(std::stod(cell));
    rows.push_back(std::move(numbers));
  }
  return rows;
}

}  // namespace nltest
