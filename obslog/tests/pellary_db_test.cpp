// pellary-db cycle as scripts see it: its exit status says whether the database was saved.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "core/files.h"
#include "obslog/core/report_database.h"
#include "obslog/tests/test_support.h"
#include "obslog/tools/sample_reports.h"
#include "test_support/test_folder.h"

namespace obslog {
namespace {

namespace fs = std::filesystem;

int Cycle(const std::string& dir) {
  const std::string command = std::string(PELLARY_DB) + " cycle '" + dir + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PellaryDbCycle, ExitsNonZeroWhenNothingWasSaved) {
  struct Case {
    const char* name;
    std::function<void(const std::string& root)> setUp;
    int status;
  };
  const std::string database = MakeSampleDatabase(2);
  const Case cases[] = {
      {"a sound database",
       [&](const std::string& root) {
         fs::create_directories(root + "/DATABASE");
         ASSERT_TRUE(core::ReplaceFileAtomically(root + "/DATABASE/pellary.xml", database));
       },
       0},
      {"DATABASE is a file",
       [](const std::string& root) {
         ASSERT_TRUE(core::ReplaceFileAtomically(root + "/DATABASE", "notes"));
       },
       1},
      {"read-only file",
       [&](const std::string& root) {
         fs::create_directories(root + "/DATABASE");
         ASSERT_TRUE(core::ReplaceFileAtomically(root + "/DATABASE/pellary.xml", database));
         fs::permissions(root + "/DATABASE/pellary.xml", fs::perms::owner_write,
                         fs::perm_options::remove);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const nltest::TestFolder rootFolder;
    const std::string root = rootFolder.Path();
    c.setUp(root);
    EXPECT_EQ(Cycle(root), c.status);
    fs::remove_all(root);
  }
}

// Another Pellary holds the database: the cycle opens it read-only and must not report success.
TEST(PellaryDbCycle, ReadOnlyBecauseOfAnotherInstance) {
  const nltest::TestFolder rootFolder;
  const std::string root = rootFolder.Path();
  fs::create_directories(root + "/DATABASE");
  ASSERT_TRUE(core::ReplaceFileAtomically(root + "/DATABASE/pellary.xml", MakeSampleDatabase(2)));
  const std::string before = test::ReadBytes(root + "/DATABASE/pellary.xml");
  {
    ReportDatabase holder(root);
    ASSERT_FALSE(holder.OpenReportDatabase().readOnly);
    EXPECT_EQ(Cycle(root), 1);
    EXPECT_EQ(test::ReadBytes(root + "/DATABASE/pellary.xml"), before);
  }
  EXPECT_EQ(Cycle(root), 0);
  fs::remove_all(root);
}

// The export command writes a report with Cyrillic (the first sample's comment) as the menu
// does: UTF-8 after its mark, where it used to refuse it.
TEST(PellaryDbExport, WritesCyrillicAsUtf8WithItsMark) {
  const nltest::TestFolder rootFolder;
  const std::string root = rootFolder.Path();
  const std::string database = root + "/pellary.xml";
  ASSERT_TRUE(core::ReplaceFileAtomically(database, MakeSampleDatabase(2)));
  for (const char* kind : {"txt", "bbcode"}) {
    SCOPED_TRACE(kind);
    const std::string out = root + "/" + kind + ".txt";
    const std::string command = std::string(PELLARY_DB) + " export " + kind + " '" + database +
                                "' 1 en >'" + out + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string bytes = test::ReadBytes(out);
    EXPECT_EQ(bytes.compare(0, 3, "\xEF\xBB\xBF"), 0);
    EXPECT_NE(bytes.find(" Спасибо!\r\n"), std::string::npos) << bytes;
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace obslog
