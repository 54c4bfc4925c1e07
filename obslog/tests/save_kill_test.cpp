// A save killed at any moment leaves either the old or the new complete file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "obslog/core/data_packet.h"
#include "obslog/core/report_database.h"
#include "obslog/tests/test_support.h"
#include "obslog/tools/sample_reports.h"
#include "test_support/poll_until.h"
#include "test_support/test_folder.h"

namespace obslog {
namespace {

constexpr size_t kReports = 20;
constexpr int kKills = 200;

// The child: opens the database, then edits and saves until it is killed, telling the parent
// as each save starts.
[[noreturn]] void SaveForever(const std::string& dir, int saveFd) {
  try {
    ReportDatabase db(dir);
    const OpenResult r = db.OpenReportDatabase();
    if (r.readOnly || !r.messages.empty()) _exit(3);
    for (unsigned k = 0;; ++k) {
      db.cds1.First();
      db.cds1.Edit();
      db.cds1.FieldByName("lieu").SetAsString("passage " + std::to_string(k));
      const char saving = 1;
      if (write(saveFd, &saving, 1) != 1) _exit(4);
      if (!db.SaveReportDatabase().written) _exit(5);
    }
  } catch (...) {
    _exit(6);
  }
}

TEST(SaveKill, KilledSavesNeverDamageTheFile) {
  const nltest::TestFolder dirFolder;
  const std::string dir = dirFolder.Path();
  {
    ReportDatabase db(dir);
    db.OpenReportDatabase();
    ASSERT_EQ(MergeDataPacketBytes(db.cds1, MakeSampleDatabase(kReports), "sample").recordsRead,
              kReports);
    // The first report's place as the killed saves write it: each of them is as long as this.
    db.cds1.First();
    db.cds1.Edit();
    db.cds1.FieldByName("lieu").SetAsString("passage 0");
    ASSERT_TRUE(db.SaveReportDatabase().written);
  }
  const std::string path = dir + "/DATABASE/pellary.xml";
  // Each kill waits for a drawn point of a save: its start, the moment its temporary file holds a
  // drawn number of bytes (from none to all of them, the file then being flushed to disk), or
  // the moment the file was replaced by it (a new file under the name: a rename, not a copy).
  const auto fileBytes = static_cast<long long>(std::filesystem::file_size(path));
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> saves(1, 3);
  std::uniform_int_distribution<long long> point(-fileBytes / 4, fileBytes + fileBytes / 4);
  auto fileId = [&] {
    struct stat s {};
    return stat(path.c_str(), &s) == 0 ? s.st_ino : ino_t{0};
  };
  auto temporaryHolds = [&](long long bytes) {
    std::error_code ec;
    for (std::filesystem::directory_iterator f(dir + "/DATABASE", ec), end; !ec && f != end;
         f.increment(ec)) {
      if (f->path().extension() != ".tmp") continue;
      const auto size = std::filesystem::file_size(f->path(), ec);
      if (!ec && static_cast<long long>(size) >= bytes) return true;
    }
    return false;
  };
  auto temporaries = [&] {
    int n = 0;
    for (const auto& f : std::filesystem::directory_iterator(dir + "/DATABASE"))
      n += f.path().extension() == ".tmp";
    return n;
  };
  // Kills that land between the temporary file's creation and the replace leave it behind (until
  // the next open clears it): proof that the kills hit the saves themselves.
  int leftovers = 0;
  for (int i = 0; i < kKills; ++i) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      SaveForever(dir, fds[1]);
    }
    close(fds[1]);
    // Into the first, second or third save.
    bool started = true;
    for (int n = saves(random); n > 0 && started; --n) {
      char saving = 0;
      started = read(fds[0], &saving, 1) == 1;
    }
    // The saves go on one after another: a point that one save passed unseen comes again in the
    // next.
    const long long at = point(random);
    const ino_t before = fileId();
    const bool reached = !started || nltest::PollUntil([&] {
      if (at < 0) return true;
      if (at <= fileBytes) return temporaryHolds(at);
      return fileId() != before;
    });
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(started) << "child ended with " << WEXITSTATUS(status) << " before saving";
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with " << WEXITSTATUS(status);
    ASSERT_TRUE(reached) << "kill " << i << ": no save came to its point " << at << " of "
                         << fileBytes << " bytes";

    DataPacket p;
    PacketReadError e;
    ASSERT_TRUE(ReadDataPacket(test::ReadBytes(path), p, &e)) << "kill " << i << ": " << e.Text();
    ASSERT_EQ(p.RecordOrder().size(), kReports) << "kill " << i;
    leftovers += temporaries();
  }
  std::printf("kills inside a save's write: %d of %d\n", leftovers, kKills);
  EXPECT_GT(leftovers, kKills / 10);
  {
    ReportDatabase db(dir);
    db.OpenReportDatabase();
    EXPECT_EQ(temporaries(), 0) << "the open leaves no temporary file of a killed save";
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace obslog
