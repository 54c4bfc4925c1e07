// Open + merge + save of generated databases, and the search filter.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>

#include "core/files.h"
#include "obslog/core/data_packet.h"
#include "obslog/core/report_database.h"
#include "obslog/tools/sample_reports.h"
#include "test_support/allocation_count.h"

namespace {

namespace fs = std::filesystem;

struct TempDirs {
  std::map<size_t, std::string> dirs;
  ~TempDirs() {
    std::error_code ec;
    for (const auto& [count, dir] : dirs) fs::remove_all(dir, ec);
  }
};

// A folder with DATABASE/pellary.xml holding `count` sample reports, made once per size.
std::string DatabaseDir(size_t count) {
  static TempDirs temp;
  auto& dirs = temp.dirs;
  auto it = dirs.find(count);
  if (it != dirs.end()) return it->second;
  std::random_device rd;
  const fs::path dir = fs::temp_directory_path() /
                       ("obslog-bench-" + std::to_string(count) + "-" + std::to_string(rd()));
  fs::create_directories(dir / "DATABASE");
  core::ReplaceFileAtomically((dir / "DATABASE" / "pellary.xml").string(),
                              obslog::MakeSampleDatabase(count));
  return dirs[count] = dir.string();
}

void ReportAllocations(benchmark::State& state, long long before) {
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(nltest::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
}

void BM_OpenMergeSave(benchmark::State& state) {
  const size_t count = static_cast<size_t>(state.range(0));
  const std::string dir = DatabaseDir(count);
  const auto bytes = fs::file_size(fs::path(dir) / "DATABASE" / "pellary.xml");
  const long long before = nltest::AllocationCount();
  for (auto _ : state) {
    obslog::ReportDatabase db(dir);
    const obslog::OpenResult r = db.OpenReportDatabase();
    if (r.recordsRead != count || !r.messages.empty()) state.SkipWithError("open failed");
    if (!db.SaveReportDatabase().written) state.SkipWithError("save failed");
  }
  ReportAllocations(state, before);
  state.counters["file MB"] = static_cast<double>(bytes) / 1e6;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}
BENCHMARK(BM_OpenMergeSave)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The three steps alone, in memory.
void BM_Read(benchmark::State& state) {
  const size_t count = static_cast<size_t>(state.range(0));
  std::string bytes;
  core::ReadFileBytes(DatabaseDir(count) + "/DATABASE/pellary.xml", bytes);
  for (auto _ : state) {
    obslog::DataPacket p;
    if (!obslog::ReadDataPacket(bytes, p, nullptr)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(p.versions.Count());
  }
}
BENCHMARK(BM_Read)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Merge(benchmark::State& state) {
  const size_t count = static_cast<size_t>(state.range(0));
  std::string bytes;
  core::ReadFileBytes(DatabaseDir(count) + "/DATABASE/pellary.xml", bytes);
  for (auto _ : state) {
    obslog::ClientTable t = obslog::ClientTable::MakeReportTable();
    benchmark::DoNotOptimize(obslog::MergeDataPacketBytes(t, bytes, "bench").recordsRead);
  }
}
BENCHMARK(BM_Merge)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Write(benchmark::State& state) {
  const size_t count = static_cast<size_t>(state.range(0));
  std::string bytes;
  core::ReadFileBytes(DatabaseDir(count) + "/DATABASE/pellary.xml", bytes);
  obslog::ClientTable t = obslog::ClientTable::MakeReportTable();
  obslog::MergeDataPacketBytes(t, bytes, "bench");
  std::string out;
  for (auto _ : state) {
    out.clear();
    obslog::WriteDataPacket(obslog::SourceOf(t), out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_Write)->Arg(10000)->Unit(benchmark::kMillisecond);

// The main window's search: a new filter over every row, then the count of rows shown.
void BM_LikeSearch(benchmark::State& state) {
  const size_t count = static_cast<size_t>(state.range(0));
  std::string bytes;
  core::ReadFileBytes(DatabaseDir(count) + "/DATABASE/pellary.xml", bytes);
  obslog::ClientTable t = obslog::ClientTable::MakeReportTable();
  obslog::MergeDataPacketBytes(t, bytes, "bench");
  const std::string filters[] = {obslog::MakeContainsFilter("objet_obs", "m"),
                                 obslog::MakeContainsFilter("lieu", "é"),
                                 obslog::MakeContainsFilter("commentaires", "spiraux")};
  t.SetFiltered(true);
  size_t i = 0;
  int shown = 0;
  const long long before = nltest::AllocationCount();
  for (auto _ : state) {
    t.SetFilter(filters[i++ % 3]);
    shown += t.RecordCount();
  }
  ReportAllocations(state, before);
  benchmark::DoNotOptimize(shown);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}
BENCHMARK(BM_LikeSearch)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
