#include "core/large_memory.h"

#include "core/files.h"

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace core {

void* AllocateLarge(size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr size_t kLargePage = size_t{2} << 20;
  // Below a megabyte, whole large pages would hold more unused memory than they save faults.
  if (!kLargeBuffersExact && bytes >= kLargePage / 2 && bytes <= SIZE_MAX - kLargePage) {
    const size_t rounded = (bytes + kLargePage - 1) & ~(kLargePage - 1);
    void* p = std::aligned_alloc(kLargePage, rounded);
    if (!p) throw std::bad_alloc();
    AdviseLargePages(p, rounded);
    return p;
  }
#endif
  if (void* p = std::malloc(bytes ? bytes : 1)) return p;
  throw std::bad_alloc();
}

// aligned_alloc's memory is freed as malloc's is.
void FreeLarge(void* p) noexcept { std::free(p); }

struct PageReadier::State {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::pair<uintptr_t, size_t>> asks;
  bool stop = false;
  bool refused = false;  // the system does not know the advice: asks are no longer taken
  std::thread thread;

  void Run() {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    for (;;) {
      std::pair<uintptr_t, size_t> ask;
      {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [&] { return stop || !asks.empty(); });
        if (stop) return;
        ask = asks.front();
        asks.pop_front();
      }
      constexpr uintptr_t kPage = 4096;
      const uintptr_t begin = ask.first & ~(kPage - 1);
      const uintptr_t end = (ask.first + ask.second + kPage - 1) & ~(kPage - 1);
      // Makes the pages present and writable without writing them. A system that does not know
      // the advice says so once: nothing more is asked of it.
      if (madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE) != 0 &&
          errno == EINVAL) {
        std::lock_guard<std::mutex> lock(mutex);
        refused = true;
        asks.clear();
        return;
      }
    }
#endif
  }
};

PageReadier::PageReadier() = default;

PageReadier::~PageReadier() {
  if (!state_) return;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stop = true;
    state_->asks.clear();
  }
  state_->wake.notify_one();
  state_->thread.join();
}

void PageReadier::Ask(const void* data, size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  if (!data || !bytes) return;
  if (!state_) {
    state_ = std::make_unique<State>();
    state_->thread = std::thread([s = state_.get()] { s->Run(); });
  }
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->refused) return;
    state_->asks.emplace_back(reinterpret_cast<uintptr_t>(data), bytes);
  }
  state_->wake.notify_one();
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace core
