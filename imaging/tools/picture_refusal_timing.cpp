// Time and peak memory of refusing a picture that claims a huge size: a JPEG of a few hundred
// bytes whose header says 30000 x 30000 pixels, decoded from a file through the build's decoder.
//   picture_refusal_timing [DIR]   (the file is written to DIR, default the current folder)
#include <chrono>
#include <cstdio>
#include <string>

#include "core/files.h"
#include "imaging/image_decoder.h"
#include "test_support/test_images.h"

#if defined(_WIN32)
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
double PeakMegabytes() {
  PROCESS_MEMORY_COUNTERS c{};
  GetProcessMemoryInfo(GetCurrentProcess(), &c, sizeof c);
  return static_cast<double>(c.PeakPagefileUsage) / (1 << 20);
}
#else
#include <sys/resource.h>
double PeakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024;
}
#endif

int main(int argc, char** argv) {
  const std::string path = std::string(argc > 1 ? argv[1] : ".") + "/huge_claim.jpg";
  const std::string bytes = imaging::MakeJpegClaiming(30000, 30000);
  if (!core::ReplaceFileAtomically(path, bytes)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  const double before = PeakMegabytes();
  const auto start = std::chrono::steady_clock::now();
  std::string outcome = "decoded";
  try {
    imaging::DefaultImageDecoder().DecodeFile(path);
  } catch (const std::exception& e) {
    outcome = e.what();
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("file %zu bytes, refused in %.3f s, peak memory %.0f MB (%.0f MB before)\n%s\n",
              bytes.size(), seconds, PeakMegabytes(), before, outcome.c_str());
  core::RemoveFile(path);
  return 0;
}
