#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "obslog/core/page_readier.h"

namespace obslog {

// Bytes held whole in one buffer of their size (and kReadPast bytes more that may be read), which
// a file is read straight into: no zero-filling first, no second copy.
class ByteBuffer {
 public:
  ByteBuffer() = default;
  explicit ByteBuffer(std::string_view bytes);
  // The whole file. False with the reason in `error` (and `out` untouched).
  static bool ReadFile(const std::string& path, ByteBuffer& out, std::string* error);

  char* Data() { return bytes_.get(); }
  const char* Data() const { return bytes_.get(); }
  size_t Size() const { return size_; }
  std::string_view View() const { return {bytes_.get(), size_}; }

 private:
  std::unique_ptr<char[]> bytes_;
  size_t size_ = 0;
};

// Row versions of a table, all values in one growing buffer so that storing a row costs no
// allocation of its own. Versions are numbered from 1 in the order they were stored; a value is
// text (UTF-8) or, for picture columns, bytes; a column without a value is null.
// A version keeps slots for its values only (a mask tells which columns have one), so that a row
// of one short value costs a few dozen bytes whatever the number of columns; tables of more
// columns than the mask holds keep a slot for every column. A slot is one word of 4 bytes (where
// the value starts in its version and its length, both under 64 KiB) unless a value of the
// version is longer, lies further or in the base text: then each slot of that version takes two.
// Rows share few distinct sets of columns, so a version names its mask by its place in a table
// of the distinct masks: a version of one short value costs 12 bytes of head, 4 of slot and its
// bytes.
class VersionStore {
 public:
  VersionStore() = default;
  explicit VersionStore(size_t columnCount) : columns_(columnCount) {}
  VersionStore(VersionStore&&) noexcept = default;
  VersionStore& operator=(VersionStore&&) noexcept = default;  // the grants go first (see below)
  ~VersionStore() { StopReadying(); }

  // Every value, in the store's own bytes or in its base, is followed by at least this many
  // bytes that may be read (meaning nothing), so that values can be scanned sixteen bytes at a
  // time however short.
  static constexpr size_t kReadPast = 16;

  size_t ColumnCount() const { return columns_; }
  void SetColumnCount(size_t columnCount);  // only while empty
  size_t Count() const { return heads_.size(); }
  size_t PoolBytes() const { return pool_.size(); }
  size_t ValueCount() const { return slotCount_; }  // slots kept, nulls of edits included
  // The bytes the store holds for its versions (room reserved included), its base not counted.
  // For the tests, which bound a row's cost with it: no program figure shows the store's own
  // buffers, and the process's memory would mix in everything else.
  size_t HeldBytes() const;
  // Room for `versions` versions holding `values` values in all and `poolBytes` bytes of values
  // of their own.
  void Reserve(size_t versions, size_t poolBytes, size_t values);
  void Clear();
  // While versions are stored one after the other (a file being read), asks `readier` to make
  // ready the memory the next ones will fill, some megabytes ahead of what the store holds. The
  // readier works on a buffer only under its grant, which the store revokes before it moves or
  // frees the buffer.
  void ReadyAhead(PageReadier& readier);
  // Once the versions are read, or before a buffer moves or is freed: no readier touches any of
  // the store's buffers from then on.
  void StopReadying() {
    poolReady_ = ReadyMark{};
    wordsReady_ = ReadyMark{};
    headsReady_ = ReadyMark{};
  }

  // Building one version: Begin, any number of Set (any order; a later Set of the same column
  // wins), then Commit (returns the new number) or Abort.
  void Begin();
  void Set(size_t column, std::string_view value);
  uint32_t Commit();
  void Abort();
  bool Building() const { return building_; }

  // A value may also be a range of a base text that the store keeps (the file a packet was read
  // from), so that reading a file copies only the values that decoding changes. Base texts are
  // limited to 2 GiB (offsets into them take 31 bits).
  static constexpr size_t kMaxBaseBytes = 0x7FFFFFFFu;
  void SetBase(ByteBuffer base);  // only while empty
  std::string_view Base() const { return base_.View(); }
  void SetFromBase(size_t column, size_t offset, size_t length);
  // Writes `value` over the base text at `offset` (bytes the caller is done with) and takes it
  // from there, so that a value that decoding changes costs no memory of its own. The base then
  // no longer holds what it was given.
  void PutInBase(size_t column, size_t offset, std::string_view value);

  // Changes a stored value in place: null, or its first `length` bytes.
  void SetNull(uint32_t number, size_t column);
  void Shorten(uint32_t number, size_t column, size_t length);
  // Goes through the values a version has, in column order: `keep(column, value)` returns how
  // many of its bytes stay (its size: all; fewer: cut) or kDropValue (null). One pass over the
  // version's slots, for work that sees every value of every row.
  static constexpr size_t kDropValue = ~size_t{0};
  template <class Keep>
  void TrimValues(uint32_t number, Keep&& keep) {
    const Head& h = heads_[number - 1];
    EachSlot(h, [&](size_t column, size_t index) {
      Slot s = SlotAt(h, index);
      if (s.length == kNull) return;
      const size_t n = keep(column, ViewOf(h, s));
      if (n == kDropValue) {
        PutSlot(h, index, Slot{0, kNull});
      } else if (n < s.length) {
        s.length = static_cast<uint32_t>(n);
        PutSlot(h, index, s);
      }
    });
  }
  // The values a version has, in column order, nulls passed over: `f(column, value)`. One pass
  // over its slots, for work that reads every value of every row.
  template <class F>
  void ForEachValue(uint32_t number, F&& f) const {
    const Head& h = heads_[number - 1];
    EachSlot(h, [&](size_t column, size_t index) {
      const Slot s = SlotAt(h, index);
      if (s.length != kNull) f(column, ViewOf(h, s));
    });
  }
  // Keeps the versions listed (each at most once), renumbered from 1 in the order listed; the
  // others are dropped. Works in place: no second copy of the versions is made.
  void KeepVersions(const std::vector<uint32_t>& order);

  // Views stay valid until the next version is built.
  std::optional<std::string_view> Value(uint32_t number, size_t column) const {
    const Head& h = heads_[number - 1];
    const size_t index = SlotIndex(h, column);
    if (index == kNoSlot) return std::nullopt;
    const Slot s = SlotAt(h, index);
    if (s.length == kNull) return std::nullopt;
    return ViewOf(h, s);
  }
  bool IsNull(uint32_t number, size_t column) const {
    const Head& h = heads_[number - 1];
    const size_t index = SlotIndex(h, column);
    return index == kNoSlot || SlotAt(h, index).length == kNull;
  }

 private:
  static constexpr uint32_t kNull = 0xFFFFFFFFu;
  static constexpr uint32_t kInBase = 0x80000000u;
  static constexpr size_t kMaskColumns = 96;
  static constexpr size_t kNoSlot = ~size_t{0};
  // A slot of one word: offset << 16 | length, or this for null (no offset reaches 0xFFFF).
  static constexpr uint32_t kShortNull = 0xFFFFFFFFu;
  static constexpr uint32_t kShortLimit = 0xFFFFu;
  struct Slot {
    uint32_t offset;  // from the version's first byte in the pool, or kInBase + base offset
    uint32_t length;
  };
  // The columns a version has values for.
  struct Mask {
    uint64_t low = 0;   // columns 0 to 63
    uint32_t high = 0;  // columns 64 to 95
    bool operator==(const Mask&) const = default;
  };
  // Pools reach at most 4 GiB (a file's values take at most 2 GiB; only edits could pass them).
  static constexpr size_t kMaxPoolBegin = 0xFFFFFFFFu;
  static constexpr uint32_t kMaxMasks = 0x80000000u;
  struct Head {
    uint32_t poolBegin;
    uint32_t slotBegin;      // the version's first slot word; then one slot per bit of the mask
    uint32_t longSlots : 1;  // each slot in two words (offset, length) instead of one
    uint32_t mask : 31;      // in masks_ (0 in dense tables, which have none)
  };
  static bool FitsShort(Slot s) {
    return s.length == kNull ||
           (!(s.offset & kInBase) && s.offset < kShortLimit && s.length <= kShortLimit);
  }
  std::string_view ViewOf(const Head& h, Slot s) const {
    if (s.offset & kInBase) return std::string_view(base_.Data() + (s.offset & ~kInBase), s.length);
    return std::string_view(pool_.data() + size_t{h.poolBegin} + s.offset, s.length);
  }
  static uint32_t ShortWord(Slot s) {
    return s.length == kNull ? kShortNull : s.offset << 16 | s.length;
  }
  bool Dense() const { return columns_ > kMaskColumns; }
  // Where a column's slot is among its version's slots (kNoSlot: the version has none).
  size_t SlotIndex(const Head& h, size_t column) const {
    if (Dense()) return column;
    const Mask& m = masks_[h.mask];
    if (column < 64) {
      const uint64_t bit = uint64_t{1} << column;
      if (!(m.low & bit)) return kNoSlot;
      return static_cast<size_t>(std::popcount(m.low & (bit - 1)));
    }
    const uint32_t bit = uint32_t{1} << (column - 64);
    if (!(m.high & bit)) return kNoSlot;
    return static_cast<size_t>(std::popcount(m.low) + std::popcount(m.high & (bit - 1)));
  }
  Slot SlotAt(const Head& h, size_t index) const {
    if (h.longSlots)
      return Slot{words_[h.slotBegin + 2 * index], words_[h.slotBegin + 2 * index + 1]};
    const uint32_t w = words_[h.slotBegin + index];
    return w == kShortNull ? Slot{0, kNull} : Slot{w >> 16, w & kShortLimit};
  }
  void PutSlot(const Head& h, size_t index, Slot s) {
    if (h.longSlots) {
      words_[h.slotBegin + 2 * index] = s.offset;
      words_[h.slotBegin + 2 * index + 1] = s.length;
    } else {
      words_[h.slotBegin + index] = ShortWord(s);
    }
  }
  void SetBuilding(size_t column, Slot slot);
  // The place of `m` in masks_, added if new.
  uint32_t MaskNumber(const Mask& m);
  // `f(column, index)` for each slot of a version, in column order.
  template <class F>
  void EachSlot(const Head& h, F&& f) const {
    size_t index = 0;
    if (Dense()) {
      for (size_t c = 0; c < columns_; ++c) f(c, index++);
      return;
    }
    const Mask& mask = masks_[h.mask];
    for (uint64_t m = mask.low; m; m &= m - 1) f(static_cast<size_t>(std::countr_zero(m)), index++);
    for (uint32_t m = mask.high; m; m &= m - 1)
      f(64 + static_cast<size_t>(std::countr_zero(m)), index++);
  }

  size_t columns_ = 0;
  ByteBuffer base_;
  // The values' bytes, in a buffer that grows by doubling; a short value (most are a few bytes)
  // is appended without a call to the C library, whose copy of a few bytes is slow on some
  // systems.
  class Pool {
   public:
    const char* data() const { return bytes_.get(); }
    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    void reserve(size_t bytes);
    void resize(size_t bytes) { size_ = bytes; }  // only to fewer bytes
    bool Fits(size_t bytes) const { return capacity_ - size_ >= bytes; }
    void append(std::string_view value);  // only where it fits

   private:
    std::unique_ptr<char[]> bytes_;
    size_t size_ = 0, capacity_ = 0;
  };
  // How far ReadyAhead asked in each buffer, and the readier's leave to touch it. Declared before
  // the buffers, so that a store assigned over revokes them before its buffers go.
  struct ReadyMark {
    const void* data = nullptr;
    size_t to = 0;
    ReadyGrant grant;
  };
  ReadyMark poolReady_, wordsReady_, headsReady_;
  Pool pool_;
  std::vector<Head> heads_;
  std::vector<uint32_t> words_;  // every version's slots, in order
  size_t slotCount_ = 0;
  // The distinct masks, and a table open at hashing that finds a mask's place (place + 1; 0:
  // free), at most half full; the last mask found is tried first (rows in a file mostly share
  // one).
  std::vector<Mask> masks_;
  std::vector<uint32_t> maskPlaces_;
  uint32_t lastMask_ = 0;
  // The version being built: its slots by column, the columns set and where its values begin.
  std::vector<Slot> buildSlots_;
  Mask buildMask_{};
  size_t buildPoolBegin_ = 0;
  bool building_ = false;
};

}  // namespace obslog
