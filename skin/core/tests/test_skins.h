#pragma once
// Small skins made inside the tests.
#include <cstdint>
#include <string>
#include <vector>

#include "skin/core/skin_reader.h"

namespace skin::testing {

// A container holding only a description that names the skin.
inline std::vector<uint8_t> NamedSkin(const std::string& name) {
  const std::string ini = "[TitlebarSkin]\r\nSkinName=" + name + "\r\n";
  return PackSkin(BuildUnpackedSkin({{"skin.ini", {ini.begin(), ini.end()}}}));
}

// The form property: int32 length, then the container.
inline std::vector<uint8_t> StreamOf(const std::vector<uint8_t>& container) {
  std::vector<uint8_t> out(4);
  const uint32_t n = uint32_t(container.size());
  for (int i = 0; i < 4; ++i) out[size_t(i)] = uint8_t(n >> (8 * i));
  out.insert(out.end(), container.begin(), container.end());
  return out;
}

}  // namespace skin::testing
