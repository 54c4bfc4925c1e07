#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/files.h"
#include "test_support/source_path.h"

namespace obslog::test {

inline std::string DataPath(const std::string& name) {
  return nltest::SourcePath("obslog/tests/data/" + name).string();
}

inline std::string ReadBytes(const std::string& path) {
  std::string bytes, error;
  EXPECT_TRUE(core::ReadFileBytes(path, bytes, &error)) << error;
  return bytes;
}

}  // namespace obslog::test
