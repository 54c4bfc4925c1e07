// Times `pellary-db cycle` (open, merge and save of DATABASE/pellary.xml in a fresh process, as
// Pellary between start and close) against copying the same file with a flush to disk and a
// rename, in one run, taking turns; and the cycle's peak memory against the file's size. Checks
// that the cycle leaves the file byte for byte as it was.
//
//   obslog_cycle_timing [--brief] [--runs N] [--windows EXE] [COUNT...]
//
// Default counts 1000 10000 100000 200000, 5 runs each (medians); --brief: 1000 and 2000 reports,
// one run. Each measure runs in a child process (fork), so that the peak resident memory the
// system reports for the child is the cycle's own; files are made by `pellary-db generate`, so
// that this process stays small.
// With --windows (the Windows build's obslog_cycle_timing_win.exe, run through `wine` with the
// environment's prefix), the Windows build's own open and save of the same file is timed in the
// same turns against a copy made in that process with ReadFile, WriteFile, FlushFileBuffers and
// MoveFileEx; those two are timed inside the process, without the start of Wine.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Measure {
  double ms = 0;
  double peakMb = 0;
  bool ok = false;
};

// Runs `child` in a forked process; wall time from the fork to the end, and its peak memory.
template <typename Child>
Measure RunChild(Child child) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) _exit(child());
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return {};
  Measure m;
  m.ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  m.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return m;
}

int RunTool(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const int devNull = open("/dev/null", O_WRONLY);
  if (devNull >= 0) dup2(devNull, STDOUT_FILENO);
  execv(argv[0], argv.data());
  std::perror("exec");
  return 127;
}

// A plain copy: 1 MiB at a time into a temporary file, flushed to disk, renamed over `to`, the
// folder flushed; as an atomic replacement of the file would be done without any parsing.
int CopyWithFsync(const std::string& from, const std::string& to) {
  const int in = open(from.c_str(), O_RDONLY);
  const std::string temp = to + ".tmp";
  const int out = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0) return 1;
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const ssize_t n = read(in, buffer.data(), buffer.size());
    if (n < 0) return 1;
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = write(out, buffer.data() + done, static_cast<size_t>(n - done));
      if (w <= 0) return 1;
      done += w;
    }
  }
  if (fsync(out) != 0 || close(out) != 0) return 1;
  close(in);
  if (rename(temp.c_str(), to.c_str()) != 0) return 1;
  const int dir = open(fs::path(to).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return 0;
}

bool SameFiles(const std::string& a, const std::string& b) {
  std::FILE* fa = std::fopen(a.c_str(), "rb");
  std::FILE* fb = std::fopen(b.c_str(), "rb");
  bool same = fa && fb;
  std::vector<char> ba(1 << 20), bb(1 << 20);
  while (same) {
    const size_t na = std::fread(ba.data(), 1, ba.size(), fa);
    const size_t nb = std::fread(bb.data(), 1, bb.size(), fb);
    same = na == nb && std::memcmp(ba.data(), bb.data(), na) == 0;
    if (na == 0) break;
  }
  if (fa) std::fclose(fa);
  if (fb) std::fclose(fb);
  return same;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Row {
  size_t count;
  double fileMb, copyMs, cycleMs, peakMb;
  double winCopyMs = 0, winCycleMs = 0, winPeakMb = 0, winStartMb = 0;
};

// The Windows side under Wine: its own figures (ms, peak MiB, MiB before the work).
struct WindowsMeasure {
  double ms = 0, peakMb = 0, startMb = 0;
  bool ok = false;
};
WindowsMeasure RunWindows(const std::string& exe, const char* mode, const std::string& path) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, STDERR_FILENO);
    setenv("WINEDEBUG", "-all", 1);
    std::string windowsPath = "Z:" + path;  // Wine's drive for the root of the file system
    std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
    execlp("wine", "wine", exe.c_str(), mode, windowsPath.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  WindowsMeasure m;
  size_t records = 0;
  m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
         std::sscanf(out.c_str(), "%lf %lf %lf %zu", &m.ms, &m.peakMb, &m.startMb, &records) == 4;
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<size_t> counts;
  int runs = 5;
  bool brief = false;
  std::string windows;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--brief") {
      brief = true;
    } else if (a == "--windows" && i + 1 < argc) {
      windows = argv[++i];
    } else if (a == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (!a.empty() && a.find_first_not_of("0123456789") == std::string::npos) {
      counts.push_back(std::strtoull(a.c_str(), nullptr, 10));
    } else {
      std::fprintf(stderr,
                   "usage: obslog_cycle_timing [--brief] [--runs N] [--windows EXE] [COUNT...]\n");
      return 2;
    }
  }
  if (brief) {
    runs = 1;
    if (counts.empty()) counts = {1000, 2000};
  }
  if (counts.empty()) counts = {1000, 10000, 100000, 200000};
  const std::string tool = PELLARY_DB;

  const fs::path root = fs::temp_directory_path() / ("obslog-cycle-" + std::to_string(getpid()));
  std::vector<Row> rows;
  bool failed = false;
  for (size_t count : counts) {
    const fs::path dir = root / std::to_string(count);
    fs::create_directories(dir / "DATABASE");
    const std::string original = (dir / "original.xml").string();
    const std::string live = (dir / "DATABASE" / "pellary.xml").string();
    const std::string copy = (dir / "copy.xml").string();
    if (!RunChild([&] {
           return RunTool({tool, "generate", std::to_string(count), original});
         }).ok ||
        CopyWithFsync(original, live) != 0) {
      std::fprintf(stderr, "cannot make the file of %zu reports\n", count);
      failed = true;
      break;
    }
    const std::string windowsCopy = (dir / "windows-copy.xml").string();
    if (!windows.empty() && CopyWithFsync(original, windowsCopy) != 0) failed = true;
    std::vector<double> copyMs, cycleMs, peakMb, winCopyMs, winCycleMs, winPeakMb, winStartMb;
    const int measures = windows.empty() ? 2 : 4;
    for (int r = 0; r < runs; ++r) {
      // Taking turns at going first, so that none always finds the others' pages cached.
      for (int turn = 0; turn < measures; ++turn) {
        const int which = (turn + r) % measures;
        bool ok = false;
        if (which == 0) {
          const Measure m = RunChild([&] { return CopyWithFsync(live, copy); });
          ok = m.ok;
          copyMs.push_back(m.ms);
        } else if (which == 1) {
          const Measure m = RunChild([&] { return RunTool({tool, "cycle", dir.string()}); });
          ok = m.ok;
          cycleMs.push_back(m.ms);
          peakMb.push_back(m.peakMb);
        } else if (which == 2) {
          const WindowsMeasure m = RunWindows(windows, "--copy", windowsCopy);
          ok = m.ok;
          winCopyMs.push_back(m.ms);
        } else {
          const WindowsMeasure m = RunWindows(windows, "--cycle", dir.string());
          ok = m.ok;
          winCycleMs.push_back(m.ms);
          winPeakMb.push_back(m.peakMb);
          winStartMb.push_back(m.startMb);
        }
        static const char* const kNames[] = {"the copy", "pellary-db cycle", "the Windows copy",
                                             "the Windows cycle"};
        if (!ok) {
          std::fprintf(stderr, "%zu reports, run %d: %s failed\n", count, r + 1, kNames[which]);
          failed = true;
        }
        if (which % 2 == 1 && !SameFiles(live, original)) {
          std::fprintf(stderr, "%zu reports, run %d: %s changed the file\n", count, r + 1,
                       kNames[which]);
          failed = true;
        }
      }
    }
    Row row{count, static_cast<double>(fs::file_size(live)) / (1024.0 * 1024.0), Median(copyMs),
            Median(cycleMs), Median(peakMb)};
    if (!windows.empty()) {
      row.winCopyMs = Median(winCopyMs);
      row.winCycleMs = Median(winCycleMs);
      row.winPeakMb = Median(winPeakMb);
      row.winStartMb = Median(winStartMb);
    }
    rows.push_back(row);
  }
  std::error_code ec;
  fs::remove_all(root, ec);

  std::printf("pellary-db cycle against a copy with fsync and rename, medians of %d run(s)\n",
              runs);
  std::printf("%9s %9s %9s %10s %7s %9s %10s %12s %12s\n", "reports", "file MiB", "copy ms",
              "cycle ms", "ratio", "peak MiB", "peak/file", "us/report", "peak B/rep");
  for (const Row& r : rows)
    std::printf("%9zu %9.1f %9.1f %10.1f %7.2f %9.1f %10.2f %12.2f %12.0f\n", r.count, r.fileMb,
                r.copyMs, r.cycleMs, r.cycleMs / r.copyMs, r.peakMb, r.peakMb / r.fileMb,
                r.cycleMs * 1000.0 / static_cast<double>(r.count),
                r.peakMb * 1024.0 * 1024.0 / static_cast<double>(r.count));
  if (!windows.empty()) {
    std::printf(
        "\nthe Windows build under Wine, in the same turns: Pellary's open and save against a copy "
        "in one process\n(ReadFile, WriteFile, FlushFileBuffers, MoveFileEx), timed inside the "
        "process; peak working set, and its\ngrowth over the process's start, against the file\n");
    std::printf("%9s %9s %9s %10s %7s %9s %10s %12s %12s\n", "reports", "file MiB", "copy ms",
                "cycle ms", "ratio", "peak MiB", "peak/file", "growth/file", "native ratio");
    for (const Row& r : rows)
      std::printf("%9zu %9.1f %9.1f %10.1f %7.2f %9.1f %10.2f %12.2f %12.2f\n", r.count, r.fileMb,
                  r.winCopyMs, r.winCycleMs, r.winCycleMs / r.winCopyMs, r.winPeakMb,
                  r.winPeakMb / r.fileMb, (r.winPeakMb - r.winStartMb) / r.fileMb,
                  r.cycleMs / r.copyMs);
  }
  if (rows.size() >= 2) {
    const Row& a = rows.front();
    const Row& b = rows.back();
    std::printf(
        "from %zu to %zu reports: time per report x%.2f, peak memory per report x%.2f\n", a.count,
        b.count,
        (b.cycleMs / static_cast<double>(b.count)) / (a.cycleMs / static_cast<double>(a.count)),
        (b.peakMb / static_cast<double>(b.count)) / (a.peakMb / static_cast<double>(a.count)));
  }
  if (failed) std::printf("FAILED: a run failed or changed the file\n");
  std::printf("file byte-identical after every cycle: %s\n", failed ? "no" : "yes");
  return failed ? 1 : 0;
}
