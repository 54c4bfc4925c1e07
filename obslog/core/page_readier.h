#pragma once
#include <cstddef>
#include <memory>

namespace obslog {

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

// Makes the pages of the buffers a report file is read into ready on a thread of its own, ahead
// of the code that fills them front to back: on virtual machines (and under Wine) the first touch
// of a fresh page is a fault that costs microseconds, which the filling thread then does not wait
// for. Only the pages asked for are made ready, and no byte of them changes, so the buffer may be
// written meanwhile. Windows is asked to lock them in (one call for many pages), Linux to make
// them present (MADV_POPULATE_WRITE); elsewhere, or where the system refuses, each page takes an
// atomic OR of zero, a write that changes nothing.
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

}  // namespace obslog
