#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace obslog {

// Row versions of a table, all values in one growing buffer so that storing a row costs no
// allocation of its own. Versions are numbered from 1 in the order they were stored; a value is
// text (UTF-8) or, for picture columns, bytes; a column without a value is null.
class VersionStore {
 public:
  VersionStore() = default;
  explicit VersionStore(size_t columnCount) : columns_(columnCount) {}

  size_t ColumnCount() const { return columns_; }
  void SetColumnCount(size_t columnCount);  // only while empty
  size_t Count() const { return begins_.size(); }
  size_t PoolBytes() const { return pool_.size(); }
  void Reserve(size_t versions, size_t poolBytes);
  void Clear();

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
  void SetBase(std::string base);  // only while empty
  const std::string& Base() const { return base_; }
  // Gives the base text back when the store is done with; values taken from it are then gone.
  std::string TakeBase();
  void SetFromBase(size_t column, size_t offset, size_t length);
  // Writes `value` over the base text at `offset` (bytes the caller is done with) and takes it
  // from there, so that a value that decoding changes costs no memory of its own. The base then
  // no longer holds what it was given.
  void PutInBase(size_t column, size_t offset, std::string_view value);
  bool BaseChanged() const { return baseChanged_; }

  // Changes a stored value in place: null, or its first `length` bytes.
  void SetNull(uint32_t number, size_t column);
  void Shorten(uint32_t number, size_t column, size_t length);
  // Keeps the versions listed (each at most once), renumbered from 1 in the order listed; the
  // others are dropped. Works in place: no second copy of the versions is made.
  void KeepVersions(const std::vector<uint32_t>& order);

  // Views stay valid until the next version is built.
  std::optional<std::string_view> Value(uint32_t number, size_t column) const {
    const Slot& s = slots_[(number - 1) * columns_ + column];
    if (s.length == kNull) return std::nullopt;
    if (s.offset & kInBase) return std::string_view(base_.data() + (s.offset & ~kInBase), s.length);
    return std::string_view(pool_.data() + begins_[number - 1] + s.offset, s.length);
  }
  bool IsNull(uint32_t number, size_t column) const {
    return slots_[(number - 1) * columns_ + column].length == kNull;
  }

 private:
  static constexpr uint32_t kNull = 0xFFFFFFFFu;
  static constexpr uint32_t kInBase = 0x80000000u;
  struct Slot {
    uint32_t offset;  // from the version's first byte
    uint32_t length;
  };

  size_t columns_ = 0;
  std::string base_;
  std::string pool_;
  std::vector<size_t> begins_;
  std::vector<Slot> slots_;
  bool building_ = false;
  bool baseChanged_ = false;
};

}  // namespace obslog
