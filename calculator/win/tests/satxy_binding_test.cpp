// The satellite library binding: Noctilane does not start without DATABASE\SATXY.DLL and says
// which file it needs; with the library the export answers.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "calculator/win/noctilane_program.h"
#include "calculator/win/satxy_library.h"
#include "test_support/program_windows.h"
#include "winui/application.h"

namespace calculator {
namespace {

namespace fs = std::filesystem;

// A program folder with an empty DATABASE, made current for the test.
struct SatxyFolder : nltest::ProgramFolder {
  SatxyFolder() : ProgramFolder("noctilane-satxy") { fs::create_directories(Path() / "DATABASE"); }
};

TEST(SatxyBinding, WithoutTheLibraryTheProgramSaysWhichFileAndStops) {
  SatxyFolder folder;
  nltest::ProgramWatch watch;
  watch.WatchBoxes();
  EXPECT_EQ(RunNoctilane(), 1);
  watch.StopBoxes();
  const std::string shown = watch.boxes.empty() ? "" : watch.boxes.back().text;
  EXPECT_NE(shown.find("DATABASE\\SATXY.DLL"), std::string::npos) << shown;
  EXPECT_FALSE(SatxyLibrary().Loaded());
}

#ifdef NL_SATXY_DLL
TEST(SatxyBinding, TheExportAnswersForMarsAndSaturn) {
  SatxyFolder folder;
  fs::copy_file(fs::path(NL_SATXY_DLL), folder.Path() / "DATABASE" / "SATXY.DLL");
  TSatxyLibrary library;
  std::string error;
  ASSERT_TRUE(library.Load(error)) << error;
  const TSatxyfm satxyfm = library.Function();
  ASSERT_NE(satxyfm, nullptr);
  double x[8] = {}, y[8] = {};
  EXPECT_EQ(satxyfm(2454101.5, 6, x, y), 0);
  int filled = 0;
  for (int k = 0; k < 8; ++k) filled += (x[k] != 0 || y[k] != 0);
  EXPECT_EQ(filled, 8);
  EXPECT_EQ(satxyfm(2454101.5, 4, x, y), 0);
  EXPECT_NE(satxyfm(2454101.5, 5, x, y), 0);  // no satellites of Jupiter here
}
#endif

}  // namespace
}  // namespace calculator
