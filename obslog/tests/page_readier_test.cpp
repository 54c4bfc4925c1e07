#include "obslog/core/page_readier.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
// after windows.h, which it needs
#include <psapi.h>
#else
#include <sys/mman.h>
#endif

namespace obslog {
namespace {

// The ways a readier may be built here: where the system makes pages ready itself (Linux), the
// writing of each page is also tried, as systems without the advice use it.
std::vector<PageReadier::Way> Ways() {
#ifdef __linux__
  return {PageReadier::Way::kSystem, PageReadier::Way::kAtomicWrite};
#else
  return {PageReadier::Way::kSystem};
#endif
}

// Pages made ready on the readier's thread keep every byte: those written before, and those
// the filling thread writes meanwhile.
TEST(PageReadier, ReadyPagesKeepWhatIsWritten) {
  constexpr size_t kBytes = size_t{24} << 20;
  for (PageReadier::Way way : Ways()) {
    const auto buffer = std::make_unique_for_overwrite<char[]>(kBytes);
    std::memset(buffer.get(), 'a', kBytes / 3);
    {
      PageReadier readier(way);
      ReadyGrant grant;
      for (size_t at = 0; at < kBytes; at += size_t{4} << 20) {
        readier.Ask(grant, buffer.get() + at, size_t{4} << 20);
        std::memset(buffer.get() + kBytes / 3 + at / 3 * 2, 'b', (size_t{4} << 20) / 3 * 2);
      }
      readier.Ask(grant, nullptr, 100);  // nothing to do
    }
    for (size_t at = 0; at < kBytes / 3; at += 4093) ASSERT_EQ(buffer[at], 'a') << at;
    for (size_t at = kBytes / 3; at < kBytes; at += 4093) ASSERT_EQ(buffer[at], 'b') << at;
    // A readier dropped with asks pending waits for none of them.
    PageReadier late(way);
    ReadyGrant grant;
    for (int k = 0; k < 64; ++k) late.Ask(grant, buffer.get(), kBytes);
  }
}

// Pages straight from the system, which can be made inaccessible: any touch of them afterwards
// is an access fault that ends the test program.
class SystemPages {
 public:
  explicit SystemPages(size_t bytes) : bytes_(bytes) {
#ifdef _WIN32
    data_ =
        static_cast<char*>(VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
#else
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    data_ = p == MAP_FAILED ? nullptr : static_cast<char*>(p);
#endif
  }
  ~SystemPages() {
#ifdef _WIN32
    VirtualFree(data_, 0, MEM_RELEASE);
#else
    munmap(data_, bytes_);
#endif
  }
  char* Data() const { return data_; }
  size_t Bytes() const { return bytes_; }
  void MakeInaccessible() {
#ifdef _WIN32
    ASSERT_TRUE(VirtualFree(data_, bytes_, MEM_DECOMMIT));
#else
    ASSERT_EQ(mprotect(data_, bytes_, PROT_NONE), 0);
#endif
  }
  bool LastPagePresent() const {
    char* last = data_ + bytes_ - 4096;
#ifdef _WIN32
    PSAPI_WORKING_SET_EX_INFORMATION info{};
    info.VirtualAddress = last;
    return QueryWorkingSetEx(GetCurrentProcess(), &info, sizeof info) &&
           info.VirtualAttributes.Valid;
#else
    unsigned char present = 0;
    return mincore(last, 4096, &present) == 0 && (present & 1);
#endif
  }

 private:
  char* data_ = nullptr;
  size_t bytes_;
};

// A buffer whose grant is revoked is never touched again, even with its ask under way or still
// waiting: once revoked it is made inaccessible, and the readier goes on to a later ask past it.
// Revoked at several moments: before the readier reaches it, and while it works on it.
TEST(PageReadier, RevokedBufferIsNeverTouched) {
  for (PageReadier::Way way : Ways()) {
    for (int round = 0; round < 6; ++round) {
      SystemPages before(size_t{2} << 20), revoked(size_t{64} << 20), after(size_t{1} << 20);
      ASSERT_TRUE(before.Data() && revoked.Data() && after.Data());
      PageReadier readier(way);
      ReadyGrant beforeGrant, revokedGrant, afterGrant;
      // In the first rounds the readier is still busy with another buffer at the revocation.
      if (round < 2) readier.Ask(beforeGrant, before.Data(), before.Bytes());
      readier.Ask(revokedGrant, revoked.Data(), revoked.Bytes());
      // Some work of this thread first in the later rounds, so that the readier is well into it.
      for (int k = 2; k < round; ++k) std::memset(before.Data(), k, before.Bytes());
      revokedGrant.Revoke();
      revoked.MakeInaccessible();
      readier.Ask(afterGrant, after.Data(), after.Bytes());
      // Bounded: the readier reaches the later ask once it has passed the revoked one.
      bool reached = false;
      for (int spin = 0; spin < 20'000'000 && !reached; ++spin) {
        reached = after.LastPagePresent();
        if (!reached) std::this_thread::yield();
      }
      EXPECT_TRUE(reached) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace obslog
