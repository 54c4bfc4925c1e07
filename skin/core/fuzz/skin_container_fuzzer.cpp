// Outside bytes through every reader of a skin: as a container (size, LZHUF stream, entries,
// description, pictures, elements), as an unpacked container, and as the form property that
// carries a container. Nothing may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <span>

#include "skin/core/bmp.h"
#include "skin/core/quick_ini.h"
#include "skin/core/skin_elements.h"
#include "skin/core/skin_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);

  const skin::SkinLoadResult loaded = skin::LoadSkin(bytes);
  if (loaded) (void)loaded.Skin->TitleColour();

  skin::TSkinReader reader;
  if (reader.ReadUnpacked(std::vector<uint8_t>(bytes.begin(), bytes.end()))) {
    skin::TQuickIni ini;
    std::vector<uint8_t> text;
    std::string name;
    if (reader.FindFile(".ini", text, name)) ini.LoadFromStream(text);
    skin::SkinElements elements;
    skin::SkinEnvironment env;
    elements.ApplySkinIni(ini, reader, env);
    for (int i = 0; i < reader.Count(); ++i) {
      skin::Image picture;
      (void)skin::ReadBmp(reader.EntryAt(i), picture);
    }
  }

  std::span<const uint8_t> container;
  if (skin::SkinStreamContainer(bytes, container) && !container.empty()) {
    skin::TSkinReader inner;
    (void)inner.ReadSkin(container);
  }
  return 0;
}
