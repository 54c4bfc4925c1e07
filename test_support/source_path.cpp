#include "test_support/source_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace nltest {

std::filesystem::path SourcePath(std::string_view relative) {
  const char* root = std::getenv("NL_SOURCE_DIR");
  std::string dir = root != nullptr ? root : "";
  if (dir.empty()) {
    ADD_FAILURE() << "NL_SOURCE_DIR is not set (run the test through CTest)";
    dir = ".";
  }
  return HostPath(dir) / std::filesystem::path(std::string(relative));
}

std::filesystem::path HostPath(std::string_view path) {
  std::string p(path);
#ifdef _WIN32
  if (!p.empty() && p[0] == '/') p = "Z:" + p;  // a Unix path as Wine sees it
#endif
  return std::filesystem::path(p);
}

}  // namespace nltest
