// Outside bytes as a skin description: parsed, every listed section read, and applied to a
// small container whose pictures it may name any number of times. Nothing may crash, hang or
// read out of bounds.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "skin/core/quick_ini.h"
#include "skin/core/resources.h"
#include "skin/core/skin_elements.h"
#include "skin/core/skin_reader.h"

namespace {

const skin::TSkinReader& Pictures() {
  static const skin::TSkinReader reader = [] {
    skin::TSkinReader r;
    (void)r.ReadUnpacked(skin::BuildUnpackedSkin({{"glyphs.bmp", skin::MenuGlyphsBmpFile()},
                                                  {"track.bmp", skin::TrackBmpFile()},
                                                  {"vert.bmp", skin::TrackVertBmpFile()}}));
    return r;
  }();
  return reader;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  skin::TQuickIni ini;
  ini.LoadFromStream(std::span<const uint8_t>(data, size));
  for (const std::string& section : ini.ReadSections()) {
    (void)ini.ReadString(section, "Image", "");
    (void)ini.ReadInteger(section, "FrameCount", 1);
  }
  skin::SkinElements elements;
  skin::SkinEnvironment env;
  elements.ApplySkinIni(ini, Pictures(), env);
  (void)elements.TitleColour();
  return 0;
}
