// Time and peak heap of reading a comet file: a file of nothing but line breaks (the largest body
// a download accepts) and a file of 100,000 comets. The streaming reader is compared, in the same
// run, with reading the file's bytes alone (the floor) and, with --compare, with reading the file
// as a list of every line first.
//
//   comet_file_timing [--brief] [--compare]
//
// --brief: 4 MiB and 10,000 comets, both readers (a few seconds, for the test script).

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "calculator/core/comets.h"
#include "core/files.h"

namespace {

// Heap in use and its peak, counted by the global allocation functions below.
std::atomic<long long> gInUse{0}, gPeak{0};
constexpr size_t kHeader = 16;  // keeps the block's size, and the alignment of new

void* Allocate(size_t size) {
  void* block = std::malloc(size + kHeader);
  if (!block) throw std::bad_alloc();
  std::memcpy(block, &size, sizeof size);
  const long long now = gInUse += static_cast<long long>(size);
  long long peak = gPeak;
  while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
  }
  return static_cast<char*>(block) + kHeader;
}

void Free(void* p) {
  if (!p) return;
  char* block = static_cast<char*>(p) - kHeader;
  size_t size;
  std::memcpy(&size, block, sizeof size);
  gInUse -= static_cast<long long>(size);
  std::free(block);
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, size_t) noexcept { Free(p); }
void operator delete[](void* p, size_t) noexcept { Free(p); }

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
  double Ms = 0;
  double PeakMiB = 0;  // above what was in use before
  size_t Comets = 0;
};

template <class Read>
Figures Measure(Read read) {
  const long long before = gInUse;
  gPeak = before;
  const auto start = Clock::now();
  const size_t comets = read();
  Figures f;
  f.Ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  f.PeakMiB = static_cast<double>(gPeak - before) / (1024.0 * 1024.0);
  f.Comets = comets;
  return f;
}

bool Write(const std::string& path, const std::string& bytes) {
  std::FILE* f = core::OpenFile(path, "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

std::string CometLines(int count) {
  std::string text;
  char line[160];
  for (int i = 0; i < count; ++i) {
    std::snprintf(line, sizeof line,
                  "C/%04d A%d (Comète %d)|C/%04d A%d|%04d%02d%02d.%04d|%.6f|%.6f|%.4f|%.4f|%.4f|"
                  "%.1f|%.1f|MPC %d\r\n",
                  1900 + i % 130, i, i, 1900 + i % 130, i, 1900 + i % 130, 1 + i % 12, 1 + i % 28,
                  i % 10000, 0.1 + (i % 500) * 0.01, 0.9 + (i % 100) * 0.001, (i * 7) % 360 + 0.5,
                  (i * 13) % 360 + 0.25, (i * 3) % 180 + 0.125, 5 + (i % 10) * 0.5, 10.0, i);
    text += line;
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  bool brief = false, compare = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--brief") == 0) {
      brief = compare = true;
    } else if (std::strcmp(argv[i], "--compare") == 0) {
      compare = true;
    } else {
      std::fprintf(stderr, "usage: comet_file_timing [--brief] [--compare]\n");
      return 2;
    }
  }
  namespace fs = std::filesystem;
  // A folder of this run's own: runs of other checkouts may time at the same moment.
  const fs::path dir =
      fs::temp_directory_path() /
      ("comet_file_timing-" + std::to_string(std::random_device{}()) + "-" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::error_code ec;
  fs::create_directories(dir, ec);
  const size_t breakBytes = brief ? (4u << 20) : (64u << 20);
  const int cometCount = brief ? 10000 : 100000;
  struct File {
    std::string name, path;
  };
  const std::string breaksName = std::to_string(breakBytes >> 20) + " MiB of line breaks (CR LF)";
  const std::string cometsName = std::to_string(cometCount) + " comets";
  const std::vector<File> files = {{breaksName, (dir / "breaks.txt").string()},
                                   {cometsName, (dir / "comets.txt").string()}};
  {
    std::string breaks;
    breaks.reserve(breakBytes);
    while (breaks.size() < breakBytes) breaks += "\r\n";
    if (!Write(files[0].path, breaks) || !Write(files[1].path, CometLines(cometCount))) {
      std::fprintf(stderr, "cannot write the files in %s\n", dir.string().c_str());
      return 1;
    }
  }

  std::printf("Reading a comet file: time, and peak heap above what was in use before.\n");
  std::printf("%-32s %-34s %10s %9s %12s %12s\n", "file", "reader", "comets", "ms", "x bytes only",
              "peak MiB");
  int status = 0;
  for (const File& file : files) {
    const Figures bytesOnly = Measure([&] {
      std::string bytes;
      core::ReadFileBytes(file.path, bytes);
      return size_t{0};
    });
    auto row = [&](const char* reader, const Figures& f) {
      std::printf("%-32s %-34s %10zu %9.1f %12.2f %12.2f\n", file.name.c_str(), reader, f.Comets,
                  f.Ms, bytesOnly.Ms > 0 ? f.Ms / bytesOnly.Ms : 0.0, f.PeakMiB);
    };
    row("the bytes alone (floor)", bytesOnly);
    const Figures streaming = Measure([&] {
      calculator::CometFile comets;
      if (!calculator::LoadCometFile(file.path, comets)) return size_t{0};
      return comets.Comets.size();
    });
    row("streaming (LoadCometFile)", streaming);
    if (compare) {
      row("every line first (ReadTextLines)", Measure([&] {
            std::vector<std::string> lines;
            core::ReadTextLines(file.path, lines);
            return calculator::ParseCometLines(lines).Comets.size();
          }));
    }
    if (&file == &files[1] && streaming.Comets != static_cast<size_t>(cometCount)) status = 1;
  }
  // What one comet kept costs, for comparison with the peaks above.
  const Figures kept = Measure([&] {
    static calculator::CometFile held;
    calculator::LoadCometFile(files[1].path, held);
    return held.Comets.size();
  });
  std::printf("comets kept: %zu, %.0f bytes each on the heap\n", kept.Comets,
              kept.Comets ? static_cast<double>(gInUse) / static_cast<double>(kept.Comets) : 0.0);
  fs::remove_all(dir, ec);
  return status;
}
