// A save killed at any moment leaves either the old or the new complete file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "obslog/core/data_packet.h"
#include "obslog/core/report_database.h"
#include "obslog/tools/sample_reports.h"
#include "test_support.h"

namespace obslog {
namespace {

constexpr size_t kReports = 20;
constexpr int kKills = 200;

// The child: opens the database, tells the parent, then edits and saves until it is killed.
[[noreturn]] void SaveForever(const std::string& dir, int readyFd) {
  try {
    ReportDatabase db(dir);
    const OpenResult r = db.OpenReportDatabase();
    if (r.readOnly || !r.messages.empty()) _exit(3);
    const char ready = 1;
    if (write(readyFd, &ready, 1) != 1) _exit(4);
    for (unsigned k = 0;; ++k) {
      db.cds1.First();
      db.cds1.Edit();
      db.cds1.FieldByName("lieu").SetAsString("passage " + std::to_string(k));
      if (!db.SaveReportDatabase().written) _exit(5);
    }
  } catch (...) {
    _exit(6);
  }
}

TEST(SaveKill, KilledSavesNeverDamageTheFile) {
  const std::string dir = test::MakeTempDir("kill");
  {
    ReportDatabase db(dir);
    db.OpenReportDatabase();
    ASSERT_EQ(MergeDataPacketBytes(db.cds1, MakeSampleDatabase(kReports), "sample").recordsRead, kReports);
    ASSERT_TRUE(db.SaveReportDatabase().written);
  }
  // How long one save takes here, to spread the kills over whole saves.
  std::chrono::nanoseconds saveTime;
  {
    ReportDatabase db(dir);
    db.OpenReportDatabase();
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(db.SaveReportDatabase().written);
    saveTime = std::chrono::steady_clock::now() - t0;
  }
  std::printf("one save: %.2f ms\n", saveTime.count() / 1e6);
  std::mt19937 random(12345);
  std::uniform_int_distribution<long long> delay(0, 3 * saveTime.count());
  const std::string path = dir + "/DATABASE/pellary.xml";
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
    char ready = 0;
    const bool started = read(fds[0], &ready, 1) == 1;
    close(fds[0]);
    // Busy until a random point of the save loop: the kill is the point of this test.
    const auto until = std::chrono::steady_clock::now() + std::chrono::nanoseconds(delay(random));
    while (std::chrono::steady_clock::now() < until) {
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(started) << "child ended with " << WEXITSTATUS(status) << " before saving";
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with " << WEXITSTATUS(status);

    DataPacket p;
    PacketReadError e;
    ASSERT_TRUE(ReadDataPacket(test::ReadBytes(path), p, &e)) << "kill " << i << ": " << e.Text();
    ASSERT_EQ(p.RecordOrder().size(), kReports) << "kill " << i;
  }
  // Kills that landed between the temporary file's creation and the replace leave it behind:
  // proof that the kills hit the saves themselves.
  int leftovers = 0;
  for (const auto& f : std::filesystem::directory_iterator(dir + "/DATABASE"))
    leftovers += f.path().extension() == ".tmp";
  std::printf("kills inside a save's write: %d of %d\n", leftovers, kKills);
  EXPECT_GT(leftovers, kKills / 10);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace obslog
