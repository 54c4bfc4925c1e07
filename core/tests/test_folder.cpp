#include "core/tests/test_folder.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace core::testing {

namespace fs = std::filesystem;

TestFolder::TestFolder() {
  static std::atomic<int> counter{0};
  const fs::path base = fs::temp_directory_path() / "nl-tests";
  fs::path p;
  do {
    p = base / (std::to_string(std::rand()) + "-" + std::to_string(counter++));
  } while (fs::exists(p));
  fs::create_directories(p);
  path_ = p.generic_string();
}

TestFolder::~TestFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TestFolder::Write(const std::string& name, const std::string& bytes) const {
  const fs::path p = fs::path(path_) / name;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

std::string TestFolder::Read(const std::string& name) const {
  std::ifstream in(fs::path(path_) / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string FixturePath(const std::string& name) {
  const char* dir = std::getenv("NL_TEST_DATA");
  return std::string(dir ? dir : ".") + "/tests/fixtures/" + name;
}

}  // namespace core::testing
