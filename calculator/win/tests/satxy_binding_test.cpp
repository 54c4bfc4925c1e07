// The satellite library binding: Noctilane does not start without DATABASE\SATXY.DLL and says
// which file it needs; with the library the export answers.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "calculator/win/noctilane_program.h"
#include "calculator/win/satxy_library.h"
#include "winui/application.h"

namespace calculator {
namespace {

namespace fs = std::filesystem;

class ProgramFolder {
 public:
  ProgramFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    path_ = fs::path(temp) / ("noctilane-satxy-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(path_ / "DATABASE");
    GetCurrentDirectoryW(MAX_PATH, previous_);
    SetCurrentDirectoryW(path_.wstring().c_str());
  }
  ~ProgramFolder() {
    SetCurrentDirectoryW(previous_);
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
  wchar_t previous_[MAX_PATH];
};

TEST(SatxyBinding, WithoutTheLibraryTheProgramSaysWhichFileAndStops) {
  ProgramFolder folder;
  std::string shown;
  winui::SetMessageBoxHook([&](const std::string& text, const std::string&, UINT) {
    shown = text;
    return IDOK;
  });
  EXPECT_EQ(RunNoctilane(), 1);
  winui::SetMessageBoxHook(nullptr);
  EXPECT_NE(shown.find("DATABASE\\SATXY.DLL"), std::string::npos) << shown;
  EXPECT_FALSE(SatxyLibrary().Loaded());
}

#ifdef NL_SATXY_DLL
TEST(SatxyBinding, TheExportAnswersForMarsAndSaturn) {
  ProgramFolder folder;
  fs::copy_file(fs::path(NL_SATXY_DLL), folder.Path() / "DATABASE" / "SATXY.DLL");
  TSatxyLibrary library;
  std::string error;
  ASSERT_TRUE(library.Load(error)) << error;
  double x[8] = {}, y[8] = {};
  EXPECT_EQ(library.Satxyfm(2454101.5, 6, x, y), 0);
  int filled = 0;
  for (int k = 0; k < 8; ++k) filled += (x[k] != 0 || y[k] != 0);
  EXPECT_EQ(filled, 8);
  EXPECT_EQ(library.Satxyfm(2454101.5, 4, x, y), 0);
  EXPECT_NE(library.Satxyfm(2454101.5, 5, x, y), 0);  // no satellites of Jupiter here
}
#endif

}  // namespace
}  // namespace calculator
