// The Windows side of obslog_cycle_timing: one measure in this process, for the native tool to
// run under Wine and set beside its own.
//
//   obslog_cycle_timing_win --copy FILE   FILE read 1 MiB at a time (ReadFile), each piece
//                                         written to a temporary file beside it (WriteFile),
//                                         flushed (FlushFileBuffers) and moved over FILE
//                                         (MoveFileEx, write-through)
//   obslog_cycle_timing_win --cycle DIR   DIR\DATABASE\pellary.xml opened, merged and saved as
//                                         Pellary does between its start and its close
//
// Prints "ms peak-MiB start-MiB records": the time of the work alone (not the start of the
// process), the peak working set and the working set before the work.
#include <windows.h>
// after windows.h, which it needs
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "core/text.h"
#include "obslog/core/report_database.h"

namespace {

double MiB(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

PROCESS_MEMORY_COUNTERS Memory() {
  PROCESS_MEMORY_COUNTERS m{};
  m.cb = sizeof m;
  GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof m);
  return m;
}

// What an atomic replacement of the file costs without any parsing: copied 1 MiB at a time
// through one buffer, as the native tool's copy does (a buffer of the file's size would make the
// copy pay a fault for every fresh page of it, which the cycle, reading in pieces, does not).
bool CopyInProcess(const std::wstring& file) {
  constexpr DWORD kPiece = 1u << 20;
  const HANDLE in = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (in == INVALID_HANDLE_VALUE) return false;
  const std::wstring temp = file + L".copy.tmp";
  const HANDLE out =
      CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) {
    CloseHandle(in);
    return false;
  }
  std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(kPiece);
  bool ok = true;
  for (DWORD got = 0; ok;) {
    ok = ReadFile(in, buffer.get(), kPiece, &got, nullptr);
    if (!ok || got == 0) break;
    DWORD put = 0;
    for (DWORD at = 0; ok && at < got; at += put)
      ok = WriteFile(out, buffer.get() + at, got - at, &put, nullptr) && put > 0;
  }
  ok = ok && FlushFileBuffers(out);
  CloseHandle(out);
  CloseHandle(in);
  return ok && MoveFileExW(temp.c_str(), file.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::string(argv[1]) != "--copy" && std::string(argv[1]) != "--cycle")) {
    std::fprintf(stderr, "usage: obslog_cycle_timing_win --copy FILE | --cycle DIR\n");
    return 2;
  }
  const bool copy = std::string(argv[1]) == "--copy";
  const size_t start = Memory().WorkingSetSize;
  const auto t0 = std::chrono::steady_clock::now();
  bool ok = false;
  size_t records = 0;
  if (copy) {
    ok = CopyInProcess(core::Utf8ToWide(argv[2]));
  } else {
    obslog::ReportDatabase db(argv[2]);
    const obslog::OpenResult open = db.OpenReportDatabase();
    records = open.recordsRead;
    ok = db.SaveReportDatabase().written && open.messages.empty();
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%.3f %.2f %.2f %zu\n", ms, MiB(Memory().PeakWorkingSetSize), MiB(start), records);
  return ok ? 0 : 1;
}
