#include "obslog/core/version_store.h"

#include <algorithm>

#include "core/error.h"
#include "core/files.h"

namespace obslog {

void VersionStore::Reserve(size_t versions, size_t poolBytes) {
  begins_.reserve(versions);
  slots_.reserve(versions * columns_);
  pool_.reserve(poolBytes);
  // Reading a large file fills these once, front to back.
  core::AdviseLargePages(begins_.data(), begins_.capacity() * sizeof(size_t));
  core::AdviseLargePages(slots_.data(), slots_.capacity() * sizeof(Slot));
  core::AdviseLargePages(pool_.data(), pool_.capacity());
}

void VersionStore::SetColumnCount(size_t columnCount) {
  if (!begins_.empty()) throw core::Error("Colonnes d'une table non vide");
  columns_ = columnCount;
}

void VersionStore::SetBase(std::string base) {
  if (!begins_.empty()) throw core::Error("Base d'une table non vide");
  if (base.size() > kMaxBaseBytes) throw core::Error("Fichier trop grand");
  base_ = std::move(base);
  baseChanged_ = false;
}

std::string VersionStore::TakeBase() { return std::move(base_); }

void VersionStore::SetFromBase(size_t column, size_t offset, size_t length) {
  slots_[slots_.size() - columns_ + column] =
      Slot{static_cast<uint32_t>(offset) | kInBase, static_cast<uint32_t>(length)};
}

void VersionStore::PutInBase(size_t column, size_t offset, std::string_view value) {
  if (offset > base_.size() || value.size() > base_.size() - offset)
    throw core::Error("Valeur hors du texte de base");
  std::copy(value.begin(), value.end(), base_.begin() + static_cast<ptrdiff_t>(offset));
  baseChanged_ = true;
  SetFromBase(column, offset, value.size());
}

void VersionStore::SetNull(uint32_t number, size_t column) {
  slots_[(number - 1) * columns_ + column] = Slot{0, kNull};
}

void VersionStore::Shorten(uint32_t number, size_t column, size_t length) {
  Slot& s = slots_[(number - 1) * columns_ + column];
  if (s.length != kNull && length < s.length) s.length = static_cast<uint32_t>(length);
}

void VersionStore::KeepVersions(const std::vector<uint32_t>& order) {
  const size_t kept = order.size();
  const size_t count = begins_.size();
  for (uint32_t v : order)
    if (v < 1 || v > count) throw core::Error("Version absente");
  // New place k takes old version order[k]. Following, from a place, the chain of the places its
  // content comes from moves each version once; a chain starts at a place whose old content
  // nobody takes (or closes into a cycle, which needs one version set aside).
  std::vector<uint8_t> taken(kept, 0), done(kept, 0);
  for (uint32_t v : order)
    if (v - 1 < kept) {
      if (taken[v - 1]) throw core::Error("Version en double");
      taken[v - 1] = 1;
    }
  auto move = [&](size_t to, size_t from) {
    begins_[to] = begins_[from];
    std::copy_n(slots_.begin() + static_cast<ptrdiff_t>(from * columns_), columns_,
                slots_.begin() + static_cast<ptrdiff_t>(to * columns_));
  };
  auto follow = [&](size_t start) {
    for (size_t place = start;;) {
      done[place] = 1;
      const size_t from = order[place] - 1;
      if (from == place) return;
      move(place, from);
      if (from >= kept || done[from]) return;
      place = from;
    }
  };
  for (size_t k = 0; k < kept; ++k)
    if (!taken[k] && !done[k]) follow(k);
  std::vector<Slot> aside(columns_);
  for (size_t k = 0; k < kept; ++k) {
    if (done[k]) continue;
    // A cycle: the first place's version waits aside until the place that takes it is reached.
    const size_t begin = begins_[k];
    std::copy_n(slots_.begin() + static_cast<ptrdiff_t>(k * columns_), columns_, aside.begin());
    size_t place = k;
    for (;;) {
      done[place] = 1;
      const size_t from = order[place] - 1;
      if (from == k) {
        begins_[place] = begin;
        std::copy(aside.begin(), aside.end(),
                  slots_.begin() + static_cast<ptrdiff_t>(place * columns_));
        break;
      }
      move(place, from);
      place = from;
    }
  }
  begins_.resize(kept);
  slots_.resize(kept * columns_);
}

void VersionStore::Clear() {
  base_.clear();
  pool_.clear();
  begins_.clear();
  slots_.clear();
  building_ = false;
}

void VersionStore::Begin() {
  if (building_) Abort();
  building_ = true;
  begins_.push_back(pool_.size());
  slots_.resize(slots_.size() + columns_, Slot{0, kNull});
}

void VersionStore::Set(size_t column, std::string_view value) {
  const size_t begin = begins_.back();
  const size_t offset = pool_.size() - begin;
  if (offset + value.size() >= kInBase) throw core::Error("Enregistrement trop grand");
  pool_.append(value);
  slots_[slots_.size() - columns_ + column] =
      Slot{static_cast<uint32_t>(offset), static_cast<uint32_t>(value.size())};
}

uint32_t VersionStore::Commit() {
  building_ = false;
  return static_cast<uint32_t>(begins_.size());
}

void VersionStore::Abort() {
  if (!building_) return;
  building_ = false;
  pool_.resize(begins_.back());
  begins_.pop_back();
  slots_.resize(slots_.size() - columns_);
}

}  // namespace obslog
