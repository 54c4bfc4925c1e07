#include "core/large_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
// after windows.h, which it needs
#include <psapi.h>
#else
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#endif
#endif

namespace core {
namespace {

// A container in large-buffer memory grows from ordinary memory into large pages and keeps its
// values on the way.
TEST(LargeMemory, ContainerGrowsAcrossTheLargeSize) {
  std::vector<uint32_t, LargeAllocator<uint32_t>> values;
  for (uint32_t i = 0; i < 3'000'000; ++i) values.push_back(i * 7u);
  for (uint32_t i = 0; i < values.size(); i += 4099) ASSERT_EQ(values[i], i * 7u);
  EXPECT_EQ(values.back(), 2'999'999u * 7u);
#ifdef __linux__
  // Where large pages are asked for, a buffer of megabytes starts on one.
  if (!kLargeBuffersExact) {
    EXPECT_EQ(reinterpret_cast<uintptr_t>(values.data()) % (uintptr_t{2} << 20), 0u);
  }
#endif
}

// Room given back is whole pages inside the range alone: the bytes around it, in the pages it
// shares with them, stay; the room reads as zeros where it went back, and takes writes again.
TEST(LargeMemory, ReleasedRoomKeepsTheBytesAroundIt) {
  constexpr size_t kSize = size_t{6} << 20;
  LargeBytes bytes = MakeLargeBytes(kSize);
  std::memset(bytes.get(), 0xAB, kSize);
  const size_t from = 5000, to = (size_t{4} << 20) + 123;
  ReleaseUnusedPages(bytes.get() + from, to - from);
  for (size_t i : {size_t{0}, from - 1, to, kSize - 1}) EXPECT_EQ(bytes[i], char(0xAB)) << i;
  // The partial pages at both ends are not given back.
  for (size_t i = 0; i < from; ++i) ASSERT_EQ(bytes[i], char(0xAB)) << i;
  for (size_t i = to; i < to + 4096; ++i) ASSERT_EQ(bytes[i], char(0xAB)) << i;
#ifdef __linux__
  if (!kLargeBuffersExact) {
    EXPECT_EQ(bytes[size_t{2} << 20], 0);
  }
#endif
  std::memset(bytes.get() + from, 0x5A, to - from);
  EXPECT_EQ(bytes[from], 0x5A);
  EXPECT_EQ(bytes[to - 1], 0x5A);
}

// Under AddressSanitizer a buffer ends where it was asked to, whatever its size, so that a read
// past the bytes a reader may read (the version store's 16 after each value) is caught.
TEST(LargeMemory, BufferEndsWhereAskedUnderAddressSanitizer) {
  if (!kLargeBuffersExact) GTEST_SKIP() << "not built with AddressSanitizer";
#ifdef ASAN_POISON_MEMORY_REGION
  for (size_t bytes : {size_t{1}, size_t{4095}, size_t{1} << 20, (size_t{1} << 20) + 1,
                       (size_t{2} << 20) + 17, (size_t{5} << 20) - 3}) {
    LargeBytes buffer = MakeLargeBytes(bytes);
    EXPECT_FALSE(__asan_address_is_poisoned(buffer.get() + bytes - 1)) << bytes;
    EXPECT_TRUE(__asan_address_is_poisoned(buffer.get() + bytes)) << bytes;
  }
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        LargeBytes buffer = MakeLargeBytes((size_t{1} << 20) + 16);
        volatile char past = buffer[(size_t{1} << 20) + 16];
        (void)past;
      },
      "heap-buffer-overflow");
#endif
}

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
TEST(LargeMemory, ReadyPagesKeepWhatIsWritten) {
  constexpr size_t kBytes = size_t{24} << 20;
  for (PageReadier::Way way : Ways()) {
    LargeBytes buffer = MakeLargeBytes(kBytes);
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
TEST(LargeMemory, RevokedBufferIsNeverTouched) {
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
}  // namespace core
