#include "core/large_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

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

// Pages made ready on the readier's thread keep every byte: those written before, and those
// the filling thread writes meanwhile.
TEST(LargeMemory, ReadyPagesKeepWhatIsWritten) {
  constexpr size_t kBytes = size_t{24} << 20;
  LargeBytes buffer = MakeLargeBytes(kBytes);
  std::memset(buffer.get(), 'a', kBytes / 3);
  {
    PageReadier readier;
    for (size_t at = 0; at < kBytes; at += size_t{4} << 20) {
      readier.Ask(buffer.get() + at, size_t{4} << 20);
      std::memset(buffer.get() + kBytes / 3 + at / 3 * 2, 'b', (size_t{4} << 20) / 3 * 2);
    }
    readier.Ask(nullptr, 100);  // nothing to do
  }
  for (size_t at = 0; at < kBytes / 3; at += 4093) ASSERT_EQ(buffer[at], 'a') << at;
  for (size_t at = kBytes / 3; at < kBytes; at += 4093) ASSERT_EQ(buffer[at], 'b') << at;
  // A readier dropped with asks pending waits for none of them.
  PageReadier late;
  for (int k = 0; k < 64; ++k) late.Ask(buffer.get(), kBytes);
}

}  // namespace
}  // namespace core
