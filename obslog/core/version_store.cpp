#include "obslog/core/version_store.h"

#include "core/error.h"

namespace obslog {

void VersionStore::Reserve(size_t versions, size_t poolBytes) {
  begins_.reserve(versions);
  slots_.reserve(versions * columns_);
  pool_.reserve(poolBytes);
}

void VersionStore::SetColumnCount(size_t columnCount) {
  if (!begins_.empty()) throw core::Error("Colonnes d'une table non vide");
  columns_ = columnCount;
}

void VersionStore::SetBase(std::string base) {
  if (!begins_.empty()) throw core::Error("Base d'une table non vide");
  if (base.size() > kMaxBaseBytes) throw core::Error("Fichier trop grand");
  base_ = std::move(base);
}

std::string VersionStore::TakeBase() { return std::move(base_); }

void VersionStore::SetFromBase(size_t column, size_t offset, size_t length) {
  slots_[slots_.size() - columns_ + column] =
      Slot{static_cast<uint32_t>(offset) | kInBase, static_cast<uint32_t>(length)};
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
