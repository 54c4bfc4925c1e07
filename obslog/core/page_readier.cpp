#include "obslog/core/page_readier.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace obslog {

#ifdef _WIN32
// In page_readier_win32.cpp: makes the pages of [data, data + bytes) present without writing
// them; false where the system refused (then nothing was done).
bool MakePagesPresent(void* data, size_t bytes) noexcept;
#endif

struct ReadyGrant::State {
  std::mutex mutex;
  bool revoked = false;
};

ReadyGrant& ReadyGrant::operator=(ReadyGrant&& other) noexcept {
  if (this != &other) {
    Revoke();
    state_ = std::move(other.state_);
  }
  return *this;
}

void ReadyGrant::Revoke() noexcept {
  if (!state_) return;
  {
    // Waits for the piece a readier may be making ready in the buffer.
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->revoked = true;
  }
  state_.reset();
}

struct PageReadier::State {
  struct Job {
    std::shared_ptr<ReadyGrant::State> grant;
    uintptr_t begin, end;
  };
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> asks;
  std::atomic<bool> stop{false};
  Way way = Way::kSystem;
  std::thread thread;

  void Run() {
    // A piece at a time under the buffer's grant, so that its owner revoking it waits for one
    // piece at most (a few hundred microseconds where each page faults). The asks take turns a
    // piece each, so that a buffer filled slowly (a table's slots) is not left waiting behind
    // megabytes of another (its values) while its own next pages are touched first by the
    // filling thread.
    constexpr uintptr_t kPiece = uintptr_t{256} << 10;
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [&] { return stop.load() || !asks.empty(); });
        if (stop) return;
        job = std::move(asks.front());
        asks.pop_front();
      }
      const uintptr_t end = job.begin + std::min(kPiece, job.end - job.begin);
      {
        std::lock_guard<std::mutex> hold(job.grant->mutex);
        if (job.grant->revoked) continue;
        MakeReady(job.begin, end);
      }
      if (end < job.end) {
        job.begin = end;
        std::lock_guard<std::mutex> lock(mutex);
        asks.push_back(std::move(job));
      }
    }
  }

  void MakeReady(uintptr_t begin, uintptr_t end) {
    constexpr uintptr_t kPage = 4096;
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (way == Way::kSystem) {
      const uintptr_t from = begin & ~(kPage - 1);
      const uintptr_t to = (end + kPage - 1) & ~(kPage - 1);
      // Present and writable without a byte written. A system that does not know the advice
      // says so once; its pages are then written.
      if (madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0 ||
          errno != EINVAL)
        return;
      way = Way::kAtomicWrite;
    }
#endif
#ifdef _WIN32
    if (way == Way::kSystem) {
      // The system backs pages it is asked to lock at once, in one call for many pages instead
      // of a fault for each (half the time of the faults under Wine); the writes below then find
      // them present. A few pages at a time, as an ordinary process may lock only a few; once
      // refused, the pages are only written.
      constexpr uintptr_t kLockPiece = uintptr_t{64} << 10;
      for (uintptr_t at = begin; at < end && way == Way::kSystem; at += kLockPiece)
        if (!MakePagesPresent(reinterpret_cast<void*>(at), std::min(kLockPiece, end - at)))
          way = Way::kAtomicWrite;
    }
#endif
    // One byte of each page, within the bytes asked for: an atomic OR of zero writes the page
    // without changing it, even while the filling thread writes the same bytes.
    for (uintptr_t at = begin; at < end; at = (at | (kPage - 1)) + 1)
      std::atomic_ref<char>(*reinterpret_cast<char*>(at)).fetch_or(0, std::memory_order_relaxed);
  }
};

PageReadier::PageReadier(Way way) : way_(way) {}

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

void PageReadier::Ask(ReadyGrant& grant, const void* data, size_t bytes) {
  if (!data || !bytes) return;
  if (!state_) {
    state_ = std::make_unique<State>();
    state_->way = way_;
    state_->thread = std::thread([s = state_.get()] { s->Run(); });
  }
  if (!grant.state_) grant.state_ = std::make_shared<ReadyGrant::State>();
  const uintptr_t begin = reinterpret_cast<uintptr_t>(data);
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->asks.push_back(State::Job{grant.state_, begin, begin + bytes});
  }
  state_->wake.notify_one();
}

}  // namespace obslog
