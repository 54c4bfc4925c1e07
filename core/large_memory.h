#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace core {

// Under AddressSanitizer a large buffer is exactly the size asked for: rounded up to whole large
// pages, a read past its end would land in memory of its own and go unseen.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kLargeBuffersExact = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kLargeBuffersExact = true;
#else
inline constexpr bool kLargeBuffersExact = false;
#endif
#else
inline constexpr bool kLargeBuffersExact = false;
#endif

// Memory for buffers of megabytes that are filled front to back (a file being read, the values of
// a table, a file being written). On Linux a buffer of at least a megabyte lies in whole 2 MiB
// pages that the system is asked to back with large pages: filling it then takes one page fault
// per 2 MiB instead of one per 4 KiB, and on virtual machines each fault costs microseconds, more
// than the copy it serves. Elsewhere, for smaller buffers and under AddressSanitizer, it is
// ordinary memory. The bytes are not set. Throws std::bad_alloc.
void* AllocateLarge(size_t bytes);
void FreeLarge(void* p) noexcept;
// Gives the system back the whole pages of a large buffer's bytes [data, data + bytes) that were
// touched but hold nothing needed (room reserved on a guess, made ready and not used). They read
// as zeros afterwards and cost memory again only when written. Linux; elsewhere nothing is done.
void ReleaseUnusedPages(void* data, size_t bytes) noexcept;

// For containers that grow to megabytes.
template <class T>
struct LargeAllocator {
  using value_type = T;
  LargeAllocator() = default;
  template <class U>
  LargeAllocator(const LargeAllocator<U>&) noexcept {}
  T* allocate(size_t n) {
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(AllocateLarge(n * sizeof(T)));
  }
  void deallocate(T* p, size_t) noexcept { FreeLarge(p); }
  template <class U>
  bool operator==(const LargeAllocator<U>&) const noexcept {
    return true;
  }
};

// Leave for page readiers to touch a buffer's pages. The owner of the buffer revokes it before
// it moves or frees the buffer: a readier touches the buffer only while holding the grant's lock,
// so once Revoke has returned no page of it is touched again. Assigning over a grant or dropping
// it revokes it; a grant revoked is ready for the next buffer.
class ReadyGrant {
 public:
  ReadyGrant() = default;
  ReadyGrant(ReadyGrant&&) noexcept = default;
  ReadyGrant& operator=(ReadyGrant&& other) noexcept;
  ReadyGrant(const ReadyGrant&) = delete;
  ReadyGrant& operator=(const ReadyGrant&) = delete;
  ~ReadyGrant() { Revoke(); }
  void Revoke() noexcept;

 private:
  friend class PageReadier;
  struct State;
  std::shared_ptr<State> state_;
};

// Makes the pages of large buffers ready on a thread of its own, ahead of the code that fills
// them front to back: on virtual machines the first touch of a fresh page is a fault that costs
// microseconds, which the filling thread then does not wait for. Only the pages asked for are
// made ready, and no byte of them changes, so the buffer may be written meanwhile. Linux is
// asked to make them present (MADV_POPULATE_WRITE); elsewhere, or where the system does not
// know that, each page takes an atomic OR of zero, a write that changes nothing.
class PageReadier {
 public:
  enum class Way { kSystem, kAtomicWrite };
  explicit PageReadier(Way way = Way::kSystem);
  PageReadier(const PageReadier&) = delete;
  PageReadier& operator=(const PageReadier&) = delete;
  ~PageReadier();  // drops the asks not yet done and waits for the piece under way
  // Asks for `bytes` at `data`, within the buffer `grant` stands for.
  void Ask(ReadyGrant& grant, const void* data, size_t bytes);

 private:
  struct State;
  std::unique_ptr<State> state_;  // with the thread, from the first ask on
  Way way_;
};

struct LargeDeleter {
  void operator()(char* p) const noexcept { FreeLarge(p); }
};
// Bytes not set, in large-buffer memory.
using LargeBytes = std::unique_ptr<char[], LargeDeleter>;
inline LargeBytes MakeLargeBytes(size_t bytes) {
  return LargeBytes(static_cast<char*>(AllocateLarge(bytes)));
}

}  // namespace core
