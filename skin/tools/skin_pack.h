#pragma once
#include <string>
#include <vector>

#include "skin/core/skin_elements.h"
#include "skin/core/skin_reader.h"

namespace skin {

struct PackCheck {
  std::vector<std::string> Errors;    // the skin is refused
  std::vector<std::string> Warnings;  // worth a look, packed anyway
  bool Ok() const { return Errors.empty(); }
};

// The packer's checks of a skin's entries: lower-case flat names ending ".bmp", exactly one
// ".ini" (and no other name containing ".ini"), no duplicates, at most 1001 entries, every
// picture a readable bitmap, every picture the description names present, and every frame
// count fitting and dividing its picture (by loading the skin as the programs do).
PackCheck CheckSkinEntries(const std::vector<SkinEntry>& entries, const SkinEnvironment& env = {});

// The files of a folder as entries, in name order. False with a message for a folder that
// cannot be read or holds anything but files.
bool ReadSkinFolder(const std::string& folder, std::vector<SkinEntry>& entries, std::string& error);

// Writes every entry of a read container into `folder` (created when missing). Names that are
// not plain file names, and every entry after the first of a name (the reader only ever finds
// the first), are skipped and reported in `skipped`. Nothing is written through a symbolic
// link. A file or link already there is refused, before anything is written, unless `force`;
// with `force` it is replaced (a link itself, never what it points to). False with a message
// when a file is refused or cannot be written.
bool ExtractSkin(const TSkinReader& reader, const std::string& folder, bool force,
                 std::vector<std::string>& skipped, std::string& error);

// The checks of a container as it reads: the entries the reader finds (the first of each
// name) through CheckSkinEntries, and a warning for each later entry of the same name.
PackCheck CheckSkinContainer(const TSkinReader& reader, const SkinEnvironment& env = {});

// One line per entry: index, name, size and, for pictures, their size and depth.
std::vector<std::string> DescribeEntries(const TSkinReader& reader);

}  // namespace skin
