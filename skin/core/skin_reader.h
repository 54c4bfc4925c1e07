#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skin {

constexpr int32_t kSkinVersion = 20000;
constexpr int kMaxSkinEntries = 1001;
// Upper bound of an unpacked container, whatever its header says.
constexpr int64_t kMaxUnpackedSize = int64_t(64) << 20;
// The text shown for a container of another version (two lines separated by one CR).
inline constexpr const char* kOlderSkinMessage =
    "This is Older Skin File\rPlease update to new version !";

enum class SkinReadStatus {
  Ok,
  BadVersion,  // the header's version is not 20000
  Truncated,   // the container or its compressed data ends early
  Corrupt,     // sizes, counts or names that do not fit the data
  TooLarge,    // the declared unpacked size is out of proportion to the input
};

struct SkinReadResult {
  SkinReadStatus Status = SkinReadStatus::Ok;
  int32_t Version = 0;
  std::string Message;  // what failed and where; kOlderSkinMessage for BadVersion
  explicit operator bool() const { return Status == SkinReadStatus::Ok; }
};

// Reads a skin container: int32 unpacked size, then the LZHUF stream. Unpacked: version 20000,
// name-list length N, two reserved words, N bytes of names (one per line), one int32 size per
// name, the entries back to back. Every count and size is checked against the data; a failed
// read leaves the reader empty.
class TSkinReader {
 public:
  SkinReadResult ReadSkin(std::span<const uint8_t> container);
  // The same from already unpacked bytes (the packer's checks).
  SkinReadResult ReadUnpacked(std::vector<uint8_t> unpacked);

  // The entry named `name` (compared after lower-casing it), copied into `dest`; false and an
  // empty `dest` when there is none.
  bool ExtractFile(std::string_view name, std::vector<uint8_t>& dest) const;
  // The first entry whose name contains `text` (not lower-cased). On a miss `dest` is empty and
  // `entryName` keeps its value.
  bool FindFile(std::string_view text, std::vector<uint8_t>& dest, std::string& entryName) const;
  // The same lookups without copying; an empty span when missing.
  std::span<const uint8_t> Entry(std::string_view name) const;
  std::span<const uint8_t> EntryAt(int index) const;

  int Count() const { return int(names_.size()); }
  const std::vector<std::string>& Names() const { return names_; }
  const std::vector<int32_t>& Sizes() const { return sizes_; }
  int32_t Version() const { return version_; }
  int32_t NameListLength() const { return nameListLength_; }
  int64_t UnpackedSize() const { return int64_t(unpacked_.size()); }

 private:
  void Reset();
  std::vector<uint8_t> unpacked_;
  size_t dataOffset_ = 0;
  std::vector<std::string> names_;
  std::vector<int32_t> sizes_;
  std::vector<size_t> offsets_;
  int32_t version_ = 0;
  int32_t nameListLength_ = 0;
};

// Step one of a read, on its own: checks the declared size and decodes the stream.
SkinReadResult DecompressSkin(std::span<const uint8_t> container, std::vector<uint8_t>& unpacked);

// Splits a name list: CR, LF and CR LF end a line; a break after the last name adds no entry.
std::vector<std::string> SplitNameList(std::string_view text);
size_t CountNameLines(std::string_view text);

// The form property that carries a container: int32 length L, then L bytes. L <= 0 is no skin
// (an empty span and true); an L past the data is false.
bool SkinStreamContainer(std::span<const uint8_t> stream, std::span<const uint8_t>& container);

// Writing containers (the packer and tests).
struct SkinEntry {
  std::string Name;
  std::vector<uint8_t> Data;
};
std::vector<uint8_t> BuildUnpackedSkin(const std::vector<SkinEntry>& entries,
                                       int32_t version = kSkinVersion);
// Unpacked size and the LZHUF stream of `unpacked`.
std::vector<uint8_t> PackSkin(std::span<const uint8_t> unpacked);

}  // namespace skin
