// skingen: writes our own skin, drawn from code, as a folder of pictures and a description,
// the bitmap resources the programs carry, or the test fixture skin.
//   skingen skin <folder>        the pictures and noctilane.ini (other .bmp/.ini files removed)
//   skingen fixture <folder>     the fixture skin
//   skingen resources <folder>   GLOAMERMENU.bmp, TRACK.bmp, TRACKVERT.bmp
//   skingen seeds <folder>       fuzzing seeds: both skins packed and unpacked
//   skingen heavy <folder>       containers that are costly to load, for skinload: one large
//                                picture named 40 times, descriptions of many sections
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "skin/core/bmp.h"
#include "skin/core/resources.h"
#include "skin/core/skin_reader.h"
#include "skin/tools/skin_art.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  return bool(out.flush());
}

int WriteEntries(const std::filesystem::path& folder, const std::vector<skin::SkinEntry>& entries) {
  std::filesystem::create_directories(folder);
  // A picture dropped from the skin must not linger in the folder that gets packed.
  for (const auto& d : std::filesystem::directory_iterator(folder)) {
    const std::string ext = d.path().extension().string();
    if (d.is_regular_file() && (ext == ".bmp" || ext == ".ini")) std::filesystem::remove(d.path());
  }
  for (const skin::SkinEntry& e : entries)
    if (!WriteFile(folder / e.Name, e.Data)) {
      std::fprintf(stderr, "skingen: cannot write %s\n", (folder / e.Name).string().c_str());
      return 1;
    }
  return 0;
}

// A 1-bit picture of one colour: a few bytes per row once packed.
std::vector<uint8_t> PlainPicture(int side) {
  const skin::Colour palette[2] = {skin::Rgb(0, 0, 0), skin::Rgb(255, 255, 255)};
  return skin::WriteBmpIndexed(side, side, 1, palette,
                               std::vector<uint8_t>(size_t(side) * size_t(side), 0));
}

// One picture of side x side, named by 40 caption buttons.
std::vector<uint8_t> SharedPictureSkin(int side) {
  std::string ini;
  for (int i = 1; i <= 40; ++i)
    ini += "[Button" + std::to_string(i) + "]\r\nAction=1\r\nframe=1\r\nButtonImage=big.bmp\r\n";
  return skin::PackSkin(skin::BuildUnpackedSkin(
      {{"big.bmp", PlainPicture(side)}, {"heavy.ini", {ini.begin(), ini.end()}}}));
}

// A description of `count` sections, colour and caption-button sections in turn, the buttons
// naming one small picture.
std::vector<uint8_t> ManySectionsSkin(int count) {
  std::string ini;
  for (int i = 0; i < count; ++i) {
    if (i % 2 == 0)
      ini += "[Colour" + std::to_string(i) + "]\r\ncolor=1 2 3\r\n";
    else
      ini +=
          "[Button" + std::to_string(i) + "]\r\nAction=1\r\nframe=1\r\nButtonImage=small.bmp\r\n";
  }
  return skin::PackSkin(skin::BuildUnpackedSkin(
      {{"small.bmp", skin::TrackBmpFile()}, {"heavy.ini", {ini.begin(), ini.end()}}}));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: skingen skin|fixture|resources|seeds|heavy <folder>\n");
    return 2;
  }
  const std::string what = argv[1];
  const std::filesystem::path folder = argv[2];
  if (what == "skin") return WriteEntries(folder, skin::BuildNoctilaneSkin());
  if (what == "fixture") return WriteEntries(folder, skin::BuildFixtureSkin());
  if (what == "resources") {
    std::filesystem::create_directories(folder);
    const bool ok = WriteFile(folder / "GLOAMERMENU.bmp", skin::MenuGlyphsBmpFile()) &&
                    WriteFile(folder / "TRACK.bmp", skin::TrackBmpFile()) &&
                    WriteFile(folder / "TRACKVERT.bmp", skin::TrackVertBmpFile());
    if (!ok) std::fprintf(stderr, "skingen: cannot write the resources to %s\n", argv[2]);
    return ok ? 0 : 1;
  }
  if (what == "seeds") {
    std::filesystem::create_directories(folder);
    bool ok = true;
    for (const auto& [name, entries] : {std::pair{"noctilane", skin::BuildNoctilaneSkin()},
                                        std::pair{"fixture", skin::BuildFixtureSkin()}}) {
      const std::vector<uint8_t> unpacked = skin::BuildUnpackedSkin(entries);
      ok = ok && WriteFile(folder / (std::string(name) + ".skn"), skin::PackSkin(unpacked)) &&
           WriteFile(folder / (std::string(name) + ".unpacked"), unpacked);
    }
    // A small skin with pictures of several depths, quick to mutate.
    const std::string ini =
        "[Personality]\r\nTop=track.bmp\r\nTopFrame=2\r\n[Buttons]\r\nBitmap=glyphs.bmp\r\n"
        "CheckButton=track.bmp\r\n[Button1]\r\nAction=1\r\nButtonImage=glyphs.bmp\r\n"
        "[MenuItem]\r\nImage=glyphs.bmp\r\nTile=1\r\n[Colours]\r\nButtonFace=1 2 3\r\n";
    const std::vector<skin::SkinEntry> tiny = {{"glyphs.bmp", skin::MenuGlyphsBmpFile()},
                                               {"track.bmp", skin::TrackBmpFile()},
                                               {"tiny.ini", {ini.begin(), ini.end()}}};
    const std::vector<uint8_t> unpacked = skin::BuildUnpackedSkin(tiny);
    ok = ok && WriteFile(folder / "tiny.skn", skin::PackSkin(unpacked)) &&
         WriteFile(folder / "tiny.unpacked", unpacked);
    return ok ? 0 : 1;
  }
  if (what == "heavy") {
    std::filesystem::create_directories(folder);
    const bool ok = WriteFile(folder / "picture-8192-x40.skn", SharedPictureSkin(8192)) &&
                    WriteFile(folder / "picture-4096-x40.skn", SharedPictureSkin(4096)) &&
                    WriteFile(folder / "sections-20000.skn", ManySectionsSkin(20000)) &&
                    WriteFile(folder / "sections-60000.skn", ManySectionsSkin(60000));
    return ok ? 0 : 1;
  }
  std::fprintf(stderr, "usage: skingen skin|fixture|resources|seeds|heavy <folder>\n");
  return 2;
}
