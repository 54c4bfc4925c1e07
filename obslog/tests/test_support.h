#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "core/files.h"

namespace obslog::test {

inline std::string DataPath(const std::string& name) {
  const char* dir = std::getenv("NL_TEST_DATA");
  return std::string(dir ? dir : ".") + "/data/" + name;
}

inline std::string ReadBytes(const std::string& path) {
  std::string bytes, error;
  EXPECT_TRUE(core::ReadFileBytes(path, bytes, &error)) << error;
  return bytes;
}

// A fresh, empty folder below the system's temporary folder.
inline std::string MakeTempDir(const std::string& tag) {
  std::random_device rd;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("obslog-" + tag + "-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace obslog::test
