#include "obslog/core/version_store.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/error.h"
#include "core/files.h"

namespace obslog {

ByteBuffer::ByteBuffer(std::string_view bytes)
    : bytes_(std::make_unique_for_overwrite<char[]>(bytes.size() + VersionStore::kReadPast)),
      size_(bytes.size()) {
  std::copy(bytes.begin(), bytes.end(), bytes_.get());
}

bool ByteBuffer::ReadFile(const std::string& path, ByteBuffer& out, std::string* error) {
  auto fail = [&](const std::string& text) {
    if (error) *error = text;
    return false;
  };
  std::FILE* f = core::OpenFile(path, "rb");
  if (!f) return fail("Cannot open file " + path + ": " + std::strerror(errno));
  struct Closer {
    std::FILE* f;
    ~Closer() { std::fclose(f); }
  } closer{f};
  // The size first, then one read of it straight into the buffer (large reads bypass the
  // stream's own buffer); a file that grew meanwhile is read on, one that shrank is what it is.
  std::error_code sizeError;
  const uintmax_t fileSize =
      std::filesystem::file_size(std::filesystem::path(std::u8string(
                                     reinterpret_cast<const char8_t*>(path.data()), path.size())),
                                 sizeError);
  size_t capacity = sizeError ? 0 : static_cast<size_t>(fileSize);
  size_t size = 0;
  std::unique_ptr<char[]> bytes =
      std::make_unique_for_overwrite<char[]>(capacity + 1 + VersionStore::kReadPast);
  for (;;) {
    size += std::fread(bytes.get() + size, 1, capacity + 1 - size, f);
    if (std::ferror(f)) return fail("Cannot read file " + path);
    if (size <= capacity) break;
    // Grown: a buffer twice as large, and on.
    capacity = capacity * 2 + 65536;
    std::unique_ptr<char[]> larger =
        std::make_unique_for_overwrite<char[]>(capacity + 1 + VersionStore::kReadPast);
    std::copy_n(bytes.get(), size, larger.get());
    bytes = std::move(larger);
  }
  out.bytes_ = std::move(bytes);
  out.size_ = size;
  return true;
}

void VersionStore::Pool::reserve(size_t bytes) {
  if (bytes <= capacity_) return;
  std::unique_ptr<char[]> larger = std::make_unique_for_overwrite<char[]>(bytes + kReadPast);
  if (size_) std::memcpy(larger.get(), bytes_.get(), size_);
  bytes_ = std::move(larger);
  capacity_ = bytes;
}

void VersionStore::Pool::append(std::string_view value) {
  const size_t n = value.size();
  char* to = bytes_.get() + size_;
  const char* from = value.data();
  size_ += n;
  // Up to 16 bytes in two copies of a fixed size that may overlap, which compilers make moves.
  if (n >= 8 && n <= 16) {
    uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 8, &tail, 8);
  } else if (n >= 4 && n < 8) {
    uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + n - 4, &tail, 4);
  } else if (n && n < 4) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  } else if (n) {
    std::memcpy(to, from, n);
  }
}

void VersionStore::Reserve(size_t versions, size_t poolBytes, size_t values) {
  StopReadying();
  heads_.reserve(versions);
  // Slots of one word each: those of a version holding a long value grow the vector.
  words_.reserve(Dense() ? versions * columns_ : values);
  pool_.reserve(poolBytes);
}

size_t VersionStore::HeldBytes() const {
  return pool_.capacity() + heads_.capacity() * sizeof(Head) +
         words_.capacity() * sizeof(uint32_t) + masks_.capacity() * sizeof(Mask) +
         maskPlaces_.capacity() * sizeof(uint32_t);
}

void VersionStore::ReadyAhead(PageReadier& readier) {
  auto ahead = [&](const void* data, size_t used, size_t capacity, ReadyMark& mark) {
    if (data != mark.data) mark = ReadyMark{data, used, {}};
    // At most 8 MiB or an eighth of the buffer ahead, so that room reserved on a guess and never
    // used is not made ready (on Windows it stays in memory); asked again once half of it is used.
    const size_t distance = std::min(size_t{8} << 20, capacity / 8);
    if (mark.to >= used + distance / 2 || mark.to >= capacity) return;
    const size_t to = std::min(capacity, used + distance);
    readier.Ask(mark.grant, static_cast<const char*>(data) + mark.to, to - mark.to);
    mark.to = to;
  };
  ahead(pool_.data(), pool_.size(), pool_.capacity(), poolReady_);
  ahead(words_.data(), words_.size() * sizeof(uint32_t), words_.capacity() * sizeof(uint32_t),
        wordsReady_);
  ahead(heads_.data(), heads_.size() * sizeof(Head), heads_.capacity() * sizeof(Head), headsReady_);
}

void VersionStore::SetColumnCount(size_t columnCount) {
  if (!heads_.empty()) throw core::Error("Colonnes d'une table non vide");
  columns_ = columnCount;
}

void VersionStore::SetBase(ByteBuffer base) {
  if (!heads_.empty()) throw core::Error("Base d'une table non vide");
  if (base.Size() > kMaxBaseBytes) throw core::Error("Fichier trop grand");
  base_ = std::move(base);
}

void VersionStore::SetBuilding(size_t column, Slot slot) {
  if (buildSlots_.size() != columns_) buildSlots_.assign(columns_, Slot{0, kNull});
  buildSlots_[column] = slot;
  if (Dense()) return;
  if (column < 64)
    buildMask_.low |= uint64_t{1} << column;
  else
    buildMask_.high |= uint32_t{1} << (column - 64);
}

uint32_t VersionStore::MaskNumber(const Mask& m) {
  if (lastMask_ < masks_.size() && masks_[lastMask_] == m) return lastMask_;
  // Every bit of the mask stirred into the low bits that pick a place (masks that differ only
  // in high columns must not all meet at one place).
  auto hash = [](const Mask& k) {
    uint64_t x = k.low ^ uint64_t { k.high } * 0x9E3779B97F4A7C15u;
    x = (x ^ x >> 30) * 0xBF58476D1CE4E5B9u;
    x = (x ^ x >> 27) * 0x94D049BB133111EBu;
    return static_cast<size_t>(x ^ x >> 31);
  };
  if (maskPlaces_.empty()) maskPlaces_.assign(16, 0);
  size_t bits = maskPlaces_.size() - 1;
  size_t i = hash(m) & bits;
  for (; maskPlaces_[i]; i = (i + 1) & bits)
    if (masks_[maskPlaces_[i] - 1] == m) return lastMask_ = maskPlaces_[i] - 1;
  if (masks_.size() >= kMaxMasks) throw core::Error("Trop de valeurs");
  masks_.push_back(m);
  const uint32_t number = static_cast<uint32_t>(masks_.size() - 1);
  maskPlaces_[i] = number + 1;
  if (masks_.size() * 2 > maskPlaces_.size()) {
    // Twice the places, each mask placed anew.
    maskPlaces_.assign(maskPlaces_.size() * 2, 0);
    bits = maskPlaces_.size() - 1;
    for (uint32_t k = 0; k < masks_.size(); ++k) {
      size_t j = hash(masks_[k]) & bits;
      while (maskPlaces_[j]) j = (j + 1) & bits;
      maskPlaces_[j] = k + 1;
    }
  }
  return lastMask_ = number;
}

void VersionStore::SetFromBase(size_t column, size_t offset, size_t length) {
  SetBuilding(column, Slot{static_cast<uint32_t>(offset) | kInBase, static_cast<uint32_t>(length)});
}

void VersionStore::PutInBase(size_t column, size_t offset, std::string_view value) {
  if (offset > base_.Size() || value.size() > base_.Size() - offset)
    throw core::Error("Valeur hors du texte de base");
  std::copy(value.begin(), value.end(), base_.Data() + offset);
  SetFromBase(column, offset, value.size());
}

void VersionStore::SetNull(uint32_t number, size_t column) {
  const Head& h = heads_[number - 1];
  const size_t index = SlotIndex(h, column);
  if (index != kNoSlot) PutSlot(h, index, Slot{0, kNull});
}

void VersionStore::Shorten(uint32_t number, size_t column, size_t length) {
  const Head& h = heads_[number - 1];
  const size_t index = SlotIndex(h, column);
  if (index == kNoSlot) return;
  Slot s = SlotAt(h, index);
  if (s.length == kNull || length >= s.length) return;
  s.length = static_cast<uint32_t>(length);
  PutSlot(h, index, s);
}

void VersionStore::KeepVersions(const std::vector<uint32_t>& order) {
  const size_t kept = order.size();
  const size_t count = heads_.size();
  for (uint32_t v : order)
    if (v < 1 || v > count) throw core::Error("Version absente");
  // Every version kept where it is (a file read without edits): nothing moves, and the marks
  // below, two bytes a version, are not needed.
  bool inPlace = true;
  for (size_t k = 0; k < kept && inPlace; ++k) inPlace = order[k] == k + 1;
  if (inPlace) {
    heads_.resize(kept);
    return;
  }
  // New place k takes old version order[k]. Following, from a place, the chain of the places its
  // content comes from moves each version once; a chain starts at a place whose old content
  // nobody takes (or closes into a cycle, which needs one version set aside). Only the heads
  // move: the slots and values stay where they are.
  std::vector<uint8_t> taken(kept, 0), done(kept, 0);
  for (uint32_t v : order)
    if (v - 1 < kept) {
      if (taken[v - 1]) throw core::Error("Version en double");
      taken[v - 1] = 1;
    }
  auto follow = [&](size_t start) {
    for (size_t place = start;;) {
      done[place] = 1;
      const size_t from = order[place] - 1;
      if (from == place) return;
      heads_[place] = heads_[from];
      if (from >= kept || done[from]) return;
      place = from;
    }
  };
  for (size_t k = 0; k < kept; ++k)
    if (!taken[k] && !done[k]) follow(k);
  for (size_t k = 0; k < kept; ++k) {
    if (done[k]) continue;
    // A cycle: the first place's version waits aside until the place that takes it is reached.
    const Head aside = heads_[k];
    size_t place = k;
    for (;;) {
      done[place] = 1;
      const size_t from = order[place] - 1;
      if (from == k) {
        heads_[place] = aside;
        break;
      }
      heads_[place] = heads_[from];
      place = from;
    }
  }
  heads_.resize(kept);
}

void VersionStore::Clear() {
  base_ = ByteBuffer();
  pool_.resize(0);
  heads_.clear();
  words_.clear();
  slotCount_ = 0;
  masks_.clear();
  maskPlaces_.clear();
  lastMask_ = 0;
  building_ = false;
}

void VersionStore::Begin() {
  if (building_) Abort();
  building_ = true;
  buildPoolBegin_ = pool_.size();
  buildMask_ = Mask{};
  // Only the columns set are read back at the commit; a dense table starts from nulls.
  if (buildSlots_.size() != columns_ || Dense()) buildSlots_.assign(columns_, Slot{0, kNull});
}

void VersionStore::Set(size_t column, std::string_view value) {
  const size_t offset = pool_.size() - buildPoolBegin_;
  if (offset + value.size() >= kInBase) throw core::Error("Enregistrement trop grand");
  if (!pool_.Fits(value.size())) {
    StopReadying();
    pool_.reserve(std::max(pool_.size() + value.size(), pool_.capacity() * 2 + 4096));
  }
  pool_.append(value);
  SetBuilding(column, Slot{static_cast<uint32_t>(offset), static_cast<uint32_t>(value.size())});
}

uint32_t VersionStore::Commit() {
  // A file of at most 2 GiB holds fewer values than 32 bits count; only edits could pass them.
  if (words_.size() + 2 * columns_ > 0xFFFFFFFFu || buildPoolBegin_ > kMaxPoolBegin)
    throw core::Error("Trop de valeurs");
  Head h{static_cast<uint32_t>(buildPoolBegin_), 0, 0, Dense() ? 0 : MaskNumber(buildMask_)};
  building_ = false;
  // The slots may take two words each; a buffer about to move is first taken from the readier.
  const size_t slots =
      Dense() ? columns_
              : static_cast<size_t>(std::popcount(buildMask_.low) + std::popcount(buildMask_.high));
  if (words_.capacity() - words_.size() < 2 * slots || heads_.size() == heads_.capacity())
    StopReadying();
  h.slotBegin = static_cast<uint32_t>(words_.size());
  // The version's slots in column order: every column of a dense table, else the mask's.
  auto eachSlot = [&](auto&& f) {
    EachSlot(h, [&](size_t column, size_t) { f(buildSlots_[column]); });
  };
  // One word per slot, taken back for two if a slot does not fit one (rare: a long value).
  bool fitsShort = true;
  size_t count = 0;
  eachSlot([&](const Slot& s) {
    fitsShort = fitsShort && FitsShort(s);
    words_.push_back(ShortWord(s));
    ++count;
  });
  h.longSlots = !fitsShort;
  if (!fitsShort) {
    words_.resize(h.slotBegin);
    eachSlot([&](const Slot& s) {
      words_.push_back(s.offset);
      words_.push_back(s.length);
    });
  }
  slotCount_ += count;
  heads_.push_back(h);
  return static_cast<uint32_t>(heads_.size());
}

void VersionStore::Abort() {
  if (!building_) return;
  building_ = false;
  pool_.resize(buildPoolBegin_);
}

}  // namespace obslog
