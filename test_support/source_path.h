#pragma once
// The files of the source tree (language files, catalogues, reference tables, fixtures) as a
// test opens them, natively and under Wine alike.
#include <filesystem>
#include <string_view>

namespace nltest {

// A file or folder of the source tree, `relative` to its root ("data/LANG"). The root comes
// from NL_SOURCE_DIR, which CTest sets for every test; under Wine a Unix root is reached through
// drive Z:. Without it the test fails and the path is taken from the working folder.
std::filesystem::path SourcePath(std::string_view relative);

// A path of the machine that builds and runs the tests (what the build writes into a test, such
// as a folder of the build), as the test opens it: under Wine a Unix path is reached through
// drive Z:.
std::filesystem::path HostPath(std::string_view path);

}  // namespace nltest
