#include "test_support/test_folder.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>

#include "test_support/test_files.h"

namespace nltest {

namespace fs = std::filesystem;

TestFolder::TestFolder() {
  // Test processes run side by side and share the temporary folder: each picks names from a
  // sequence of its own (an unseeded rand() gives every process the same one), and a name is
  // taken only by creating the folder, which fails when another process made it first.
  static std::atomic<int> counter{0};
  static std::mt19937_64 names(
      std::random_device{}() ^
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  const fs::path base = fs::temp_directory_path() / "nl-tests";
  fs::create_directories(base);
  fs::path p;
  do {
    p = base / (std::to_string(names() % 1000000000) + "-" + std::to_string(counter++));
  } while (!fs::create_directory(p));
  path_ = p.generic_string();
}

TestFolder::~TestFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TestFolder::Write(const std::string& name, const std::string& bytes) const {
  const fs::path p = fs::path(path_) / name;
  fs::create_directories(p.parent_path());
  WriteFile(p, bytes);
}

std::string TestFolder::Read(const std::string& name) const {
  return ReadFile(fs::path(path_) / name);
}

}  // namespace nltest
