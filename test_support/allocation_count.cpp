#include "test_support/allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> gCount{0};
std::atomic<long long> gBytes{0};
}  // namespace

namespace nltest {

long long AllocationCount() { return gCount.load(std::memory_order_relaxed); }
long long AllocatedBytes() { return gBytes.load(std::memory_order_relaxed); }

}  // namespace nltest

// Not inlined: GCC 12 reads free() on what malloc() returned, seen inline at a call site, as a
// mismatched pair. The library's array forms call these.
[[gnu::noinline]] void* operator new(std::size_t size) {
  gCount.fetch_add(1, std::memory_order_relaxed);
  gBytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
