#pragma once
// Small skins made inside the tests.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "skin/core/bmp.h"
#include "skin/core/image.h"
#include "skin/core/skin_reader.h"

namespace skin::testing {

// A container holding only a description that names the skin.
inline std::vector<uint8_t> NamedSkin(const std::string& name) {
  const std::string ini = "[TitlebarSkin]\r\nSkinName=" + name + "\r\n";
  return PackSkin(BuildUnpackedSkin({{"skin.ini", {ini.begin(), ini.end()}}}));
}

// A container whose skin frames windows: four flat borders (the caption `caption` pixels
// high), a close button and a description naming the skin. `extraIni` is added to the
// description; `leave` names a picture entry to leave out.
inline std::vector<uint8_t> FramedSkin(const std::string& name, int caption = 20,
                                       const std::string& extraIni = "",
                                       const std::string& leave = "") {
  const std::string ini = "[TitlebarSkin]\r\nSkinName=" + name +
                          "\r\n[Personality]\r\nTop=top.bmp\r\nTopFrame=1\r\n"
                          "Left=side.bmp\r\nLeftFrame=1\r\nRight=side.bmp\r\nRightFrame=1\r\n"
                          "Bottom=bottom.bmp\r\nBottomFrame=1\r\n"
                          "[Button1]\r\nAction=0\r\nAlign=1\r\nXcoord=20\r\nYcoord=2\r\n"
                          "frame=1\r\nButtonImage=close.bmp\r\n" +
                          extraIni;
  std::vector<SkinEntry> entries = {
      {"skin.ini", {ini.begin(), ini.end()}},
      {"top.bmp", WriteBmp24(Image(20, caption, Rgb(30, 30, 200)))},
      {"side.bmp", WriteBmp24(Image(4, 20, Rgb(200, 30, 30)))},
      {"bottom.bmp", WriteBmp24(Image(20, 4, Rgb(200, 200, 30)))},
      {"close.bmp", WriteBmp24(Image(12, 12, Rgb(250, 120, 0)))},
  };
  std::erase_if(entries, [&](const SkinEntry& e) { return e.Name == leave; });
  return PackSkin(BuildUnpackedSkin(entries));
}

// The form property: int32 length, then the container.
inline std::vector<uint8_t> StreamOf(const std::vector<uint8_t>& container) {
  // Sized at once: GCC 12 misreads an insert after a 4-byte vector as writing past it.
  std::vector<uint8_t> out(4 + container.size());
  const uint32_t n = uint32_t(container.size());
  for (int i = 0; i < 4; ++i) out[size_t(i)] = uint8_t(n >> (8 * i));
  std::copy(container.begin(), container.end(), out.begin() + 4);
  return out;
}

}  // namespace skin::testing
