#include "skin/core/skin_reader.h"

#include <cstring>

#include "core/text.h"
#include "skin/core/lzh.h"
#include "skin/core/quick_ini.h"

namespace skin {
namespace {

int32_t I32(std::span<const uint8_t> d, size_t at) {
  return int32_t(uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 |
                 uint32_t(d[at + 3]) << 24);
}
void PutI32(std::vector<uint8_t>& out, int32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

SkinReadResult Error(SkinReadStatus status, std::string message) {
  SkinReadResult r;
  r.Status = status;
  r.Message = std::move(message);
  return r;
}

}  // namespace

size_t CountNameLines(std::string_view text) {
  size_t count = 0;
  for (size_t pos = 0; pos < text.size(); ++count) {
    while (pos < text.size() && text[pos] != '\r' && text[pos] != '\n') ++pos;
    if (pos < text.size()) {
      if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
      ++pos;
    }
  }
  return count;
}

std::vector<std::string> SplitNameList(std::string_view text) {
  std::vector<std::string> names;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t e = pos;
    while (e < text.size() && text[e] != '\r' && text[e] != '\n') ++e;
    names.emplace_back(text.substr(pos, e - pos));
    if (e < text.size()) {
      if (text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n') ++e;
      ++e;
    }
    pos = e;
  }
  return names;
}

SkinReadResult DecompressSkin(std::span<const uint8_t> container, std::vector<uint8_t>& unpacked) {
  unpacked.clear();
  if (container.size() < 4)
    return Error(SkinReadStatus::Truncated, "skin container shorter than its 4-byte size");
  const int64_t size = I32(container, 0);
  const std::span<const uint8_t> stream = container.subspan(4);
  if (size < 16)
    return Error(SkinReadStatus::Corrupt,
                 "unpacked size " + std::to_string(size) + " is below the 16-byte header");
  // One symbol of at least 10 bits yields at most 60 bytes.
  const int64_t reachable = int64_t(stream.size()) * 48 + lzh::F;
  // The message names the limit that refused the size: a stream that could unpack that far
  // is refused only by the cap.
  if (size > reachable)
    return Error(SkinReadStatus::TooLarge, "unpacked size " + std::to_string(size) +
                                               " is out of proportion to " +
                                               std::to_string(stream.size()) + " compressed bytes");
  if (size > kMaxUnpackedSize)
    return Error(SkinReadStatus::TooLarge,
                 "unpacked size " + std::to_string(size) + " is above the limit of " +
                     std::to_string(kMaxUnpackedSize) + " bytes (" +
                     std::to_string(kMaxUnpackedSize >> 20) + " MiB) for a skin");
  TLZH decoder;
  const LzhStatus status = decoder.Decode(size, unpacked, stream);
  if (status != LzhStatus::Ok) {
    unpacked.clear();
    return Error(
        status == LzhStatus::Truncated ? SkinReadStatus::Truncated : SkinReadStatus::Corrupt,
        std::string("skin container: ") + LzhStatusText(status));
  }
  return {};
}

void TSkinReader::Reset() {
  unpacked_.clear();
  names_.clear();
  sizes_.clear();
  offsets_.clear();
  dataOffset_ = 0;
  version_ = 0;
  nameListLength_ = 0;
}

SkinReadResult TSkinReader::ReadSkin(std::span<const uint8_t> container) {
  Reset();
  std::vector<uint8_t> data;
  SkinReadResult r = DecompressSkin(container, data);
  if (!r) return r;
  return ReadUnpacked(std::move(data));
}

SkinReadResult TSkinReader::ReadUnpacked(std::vector<uint8_t> data) {
  Reset();
  SkinReadResult r;
  if (data.size() < 16)
    return Error(SkinReadStatus::Corrupt, "unpacked skin shorter than its 16-byte header");
  const int32_t version = I32(data, 0);
  if (version != kSkinVersion) {
    r = Error(SkinReadStatus::BadVersion, kOlderSkinMessage);
    r.Version = version;
    return r;
  }
  const int64_t n = I32(data, 4);
  const int64_t size = int64_t(data.size());
  if (n < 0 || 16 + n > size)
    return Error(SkinReadStatus::Corrupt,
                 "name list of " + std::to_string(n) + " bytes runs past the unpacked data");
  const std::string_view nameList(reinterpret_cast<const char*>(data.data()) + 16, size_t(n));
  const int64_t count = int64_t(CountNameLines(nameList));
  if (count > kMaxSkinEntries)
    return Error(SkinReadStatus::Corrupt,
                 std::to_string(count) + " entries, more than " + std::to_string(kMaxSkinEntries));
  std::vector<std::string> names = SplitNameList(nameList);
  const int64_t tableAt = 16 + n;
  const int64_t dataAt = tableAt + 4 * count;
  if (dataAt > size)
    return Error(SkinReadStatus::Corrupt, "size table runs past the unpacked data");
  std::vector<int32_t> sizes(static_cast<size_t>(count));
  std::vector<size_t> offsets(static_cast<size_t>(count));
  int64_t offset = 0;
  for (int64_t i = 0; i < count; ++i) {
    const int32_t s = I32(data, size_t(tableAt + 4 * i));
    if (s < 0 || offset + s > size - dataAt)
      return Error(SkinReadStatus::Corrupt, "entry " + std::to_string(i + 1) + " (size " +
                                                std::to_string(s) +
                                                ") runs past the unpacked data");
    sizes[size_t(i)] = s;
    offsets[size_t(i)] = size_t(offset);
    offset += s;
  }
  for (std::string& name : names) name = core::LowerAscii(name);
  unpacked_ = std::move(data);
  dataOffset_ = size_t(dataAt);
  names_ = std::move(names);
  sizes_ = std::move(sizes);
  offsets_ = std::move(offsets);
  version_ = version;
  nameListLength_ = int32_t(n);
  r.Version = version;
  return r;
}

std::span<const uint8_t> TSkinReader::EntryAt(int index) const {
  if (index < 0 || index >= Count()) return {};
  return std::span<const uint8_t>(unpacked_).subspan(dataOffset_ + offsets_[size_t(index)],
                                                     size_t(sizes_[size_t(index)]));
}

std::span<const uint8_t> TSkinReader::Entry(std::string_view name) const {
  const std::string wanted = core::LowerAscii(name);
  for (int i = 0; i < Count(); ++i)
    if (names_[size_t(i)] == wanted) return EntryAt(i);
  return {};
}

bool TSkinReader::ExtractFile(std::string_view name, std::vector<uint8_t>& dest) const {
  dest.clear();
  const std::string wanted = core::LowerAscii(name);
  for (int i = 0; i < Count(); ++i) {
    if (names_[size_t(i)] == wanted) {
      const auto e = EntryAt(i);
      dest.assign(e.begin(), e.end());
      return true;
    }
  }
  return false;
}

bool TSkinReader::FindFile(std::string_view text, std::vector<uint8_t>& dest,
                           std::string& entryName) const {
  dest.clear();
  for (int i = 0; i < Count(); ++i) {
    if (names_[size_t(i)].find(text) != std::string::npos) {
      const auto e = EntryAt(i);
      dest.assign(e.begin(), e.end());
      entryName = names_[size_t(i)];
      return true;
    }
  }
  return false;
}

bool SkinStreamContainer(std::span<const uint8_t> stream, std::span<const uint8_t>& container) {
  container = {};
  if (stream.size() < 4) return false;
  const int32_t length = I32(stream, 0);
  if (length <= 0) return true;
  if (size_t(length) > stream.size() - 4) return false;
  container = stream.subspan(4, size_t(length));
  return true;
}

std::vector<uint8_t> BuildUnpackedSkin(const std::vector<SkinEntry>& entries, int32_t version) {
  std::string names;
  for (const SkinEntry& e : entries) names += e.Name + "\r\n";
  std::vector<uint8_t> out;
  PutI32(out, version);
  PutI32(out, int32_t(names.size()));
  PutI32(out, 0);
  PutI32(out, 0);
  out.insert(out.end(), names.begin(), names.end());
  for (const SkinEntry& e : entries) PutI32(out, int32_t(e.Data.size()));
  for (const SkinEntry& e : entries) out.insert(out.end(), e.Data.begin(), e.Data.end());
  return out;
}

std::vector<uint8_t> PackSkin(std::span<const uint8_t> unpacked) {
  std::vector<uint8_t> out;
  PutI32(out, int32_t(unpacked.size()));
  const std::vector<uint8_t> stream = LzhEncode(unpacked);
  out.insert(out.end(), stream.begin(), stream.end());
  return out;
}

}  // namespace skin
