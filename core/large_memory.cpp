#include "core/large_memory.h"

#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace core {

void* AllocateLarge(size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr size_t kLargePage = size_t{2} << 20;
  // Below a megabyte, whole large pages would hold more unused memory than they save faults.
  if (bytes >= kLargePage / 2 && bytes <= SIZE_MAX - kLargePage) {
    const size_t rounded = (bytes + kLargePage - 1) & ~(kLargePage - 1);
    void* p = std::aligned_alloc(kLargePage, rounded);
    if (!p) throw std::bad_alloc();
    // Advice only: a system that refuses it backs the buffer page by page.
    madvise(p, rounded, MADV_HUGEPAGE);
    return p;
  }
#endif
  if (void* p = std::malloc(bytes ? bytes : 1)) return p;
  throw std::bad_alloc();
}

// aligned_alloc's memory is freed as malloc's is.
void FreeLarge(void* p) noexcept { std::free(p); }

}  // namespace core
