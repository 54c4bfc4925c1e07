#include "calculator/scene/material_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

#include "calculator/scene/globe_scenes.h"
#include "test_support/test_folder.h"
#include "test_support/test_images.h"

namespace scene {
namespace {

using imaging::PortableImageDecoder;

// A program folder with every map, all the same small picture.
void WriteAllMaps(const nltest::TestFolder& folder) {
  const std::string jpeg = imaging::MakeTestJpeg();
  for (const TGlobeMaterial& material : kGlobeMaterials) {
    std::string name = material.DefaultMap;
    std::replace(name.begin(), name.end(), '\\', '/');
    folder.Write(name, jpeg);
  }
}

// The message with the reasons after each file name left out.
std::string WithoutReasons(const std::string& message) {
  std::string out;
  size_t start = 0;
  while (start <= message.size()) {
    size_t end = message.find('\n', start);
    if (end == std::string::npos) end = message.size();
    const std::string line = message.substr(start, end - start);
    out += (out.empty() ? "" : "\n") + line.substr(0, line.find(" ("));
    start = end + 1;
  }
  return out;
}

std::array<std::string, 6> SettingsMaps() {
  std::array<std::string, 6> maps;
  for (int i = 0; i < 6; ++i) maps[i] = kGlobeMaterials[i].DefaultMap;
  return maps;
}

TEST(MaterialLibraryTest, EveryReadableMapLoadsAndOneMessageNamesTheOthers) {
  nltest::TestFolder folder;
  WriteAllMaps(folder);
  TMaterialLibrary library;
  EXPECT_EQ(LoadPlanetTextures(library, SettingsMaps(), folder.Path(), PortableImageDecoder()), "");
  const auto* firstTitan = library[18].Image.get();
  ASSERT_NE(firstTitan, nullptr);

  // A missing map among the planets', an unreadable one and a missing one among the satellites'.
  std::filesystem::remove(folder.Path() + "/TEXTURES/mars.jpg");
  folder.Write("TEXTURES/io.jpg", "not a picture");
  std::filesystem::remove(folder.Path() + "/TEXTURES/titan.jpg");
  const std::string message =
      LoadPlanetTextures(library, SettingsMaps(), folder.Path(), PortableImageDecoder());
  EXPECT_EQ(WithoutReasons(message),
            "Error loading Maps\nTEXTURES\\mars.jpg\nTEXTURES\\io.jpg\nTEXTURES\\titan.jpg");
  for (int i = 0; i < kMaterialCount; ++i) {
    SCOPED_TRACE(library[i].Name);
    EXPECT_FALSE(library[i].TextureDisabled);  // all enabled again
    ASSERT_NE(library[i].Image, nullptr);      // the maps after a failure loaded too
    EXPECT_EQ(library[i].Image->Width, imaging::kTestImageSize);
  }
  // A failed map keeps its previous picture.
  EXPECT_EQ(library[18].Image.get(), firstTitan);
  // The settings' own file names are used for the planets, absolute or relative.
  std::array<std::string, 6> maps = SettingsMaps();
  maps[3] = folder.Path() + "/TEXTURES/moon.jpg";
  std::filesystem::remove(folder.Path() + "/TEXTURES/japet.jpg");
  folder.Write("TEXTURES/io.jpg", imaging::MakeTestJpeg());
  folder.Write("TEXTURES/titan.jpg", imaging::MakeTestJpeg());
  EXPECT_EQ(
      WithoutReasons(LoadPlanetTextures(library, maps, folder.Path(), PortableImageDecoder())),
      "Error loading Maps\nTEXTURES\\japet.jpg");
}

// The start-up sequence loads the maps three times: an unchanged file is decoded once, a file
// that changed, another name or a map that failed is read again.
TEST(MaterialLibraryTest, UnchangedMapsAreNotDecodedAgain) {
  class CountingDecoder : public imaging::TImageDecoder {
   public:
    imaging::TDecodedImage Decode(std::string_view bytes,
                                  const std::string& source) const override {
      ++decoded[source.substr(source.find_last_of("/\\") + 1)];
      return PortableImageDecoder().Decode(bytes, source);
    }
    mutable std::map<std::string, int> decoded;
  } decoder;
  nltest::TestFolder folder;
  WriteAllMaps(folder);
  TMaterialLibrary library;
  ASSERT_EQ(LoadPlanetTextures(library, SettingsMaps(), folder.Path(), decoder), "");
  const int mars = library.IndexOf("Mars");
  const std::uint64_t marsGeneration = library[mars].Generation;
  ASSERT_EQ(LoadPlanetTextures(library, SettingsMaps(), folder.Path(), decoder), "");
  EXPECT_EQ(decoder.decoded["mars.jpg"], 1);
  EXPECT_EQ(decoder.decoded["titan.jpg"], 1);
  EXPECT_EQ(library[mars].Generation, marsGeneration);  // the views keep their textures

  folder.Write("TEXTURES/mars.jpg", imaging::MakeTestJpeg() + "more");  // changed
  folder.Write("TEXTURES/io.jpg", "not a picture");
  std::array<std::string, 6> maps = SettingsMaps();
  folder.Write("TEXTURES/moon2.jpg", imaging::MakeTestJpeg());
  maps[0] = "TEXTURES\\moon2.jpg";  // another file for the Moon
  const std::string failed = "Error loading Maps\nTEXTURES\\io.jpg";
  EXPECT_EQ(WithoutReasons(LoadPlanetTextures(library, maps, folder.Path(), decoder)), failed);
  EXPECT_EQ(WithoutReasons(LoadPlanetTextures(library, maps, folder.Path(), decoder)), failed);
  EXPECT_EQ(decoder.decoded["mars.jpg"], 2);
  EXPECT_NE(library[mars].Generation, marsGeneration);
  EXPECT_EQ(decoder.decoded["moon2.jpg"], 1);
  EXPECT_EQ(decoder.decoded["io.jpg"], 3);  // a failed map is tried each time
  EXPECT_EQ(decoder.decoded["titan.jpg"], 1);
  LoadPlanetTextures(library, maps, folder.Path(), decoder, true);  // read again on purpose
  EXPECT_EQ(decoder.decoded["titan.jpg"], 2);
}

// The start-up decodes the maps while the splash waits: the load then takes those pictures,
// except where the file changed since, and still names the maps that fail.
TEST(MaterialLibraryTest, MapsDecodedAheadAreTakenWhileTheirFilesStayTheSame) {
  class CountingDecoder : public imaging::TImageDecoder {
   public:
    imaging::TDecodedImage Decode(std::string_view bytes,
                                  const std::string& source) const override {
      {
        std::lock_guard<std::mutex> lock(mutex);
        ++decoded[source.substr(source.find_last_of("/\\") + 1)];
      }
      return PortableImageDecoder().Decode(bytes, source);
    }
    int Count(const std::string& name) const {
      std::lock_guard<std::mutex> lock(mutex);
      return decoded.count(name) ? decoded.at(name) : 0;
    }
    mutable std::mutex mutex;
    mutable std::map<std::string, int> decoded;
  } decoder;
  nltest::TestFolder folder;
  WriteAllMaps(folder);
  folder.Write("TEXTURES/io.jpg", "not a picture");
  TMaterialLibrary library;
  DecodePlanetTexturesAhead(library, SettingsMaps(), folder.Path(), decoder);
  EXPECT_EQ(WithoutReasons(LoadPlanetTextures(library, SettingsMaps(), folder.Path(), decoder)),
            "Error loading Maps\nTEXTURES\\io.jpg");
  EXPECT_EQ(decoder.Count("mars.jpg"), 1);
  EXPECT_EQ(decoder.Count("io.jpg"), 1);  // a failure ahead is not paid twice
  EXPECT_EQ(decoder.Count("titan.jpg"), 1);
  ASSERT_NE(library[library.IndexOf("Mars")].Image, nullptr);
  EXPECT_EQ(library[library.IndexOf("Mars")].Image->Width, imaging::kTestImageSize);

  // Changed after (or while) it was decoded ahead: the load shows the file as it is now.
  DecodePlanetTexturesAhead(library, SettingsMaps(), folder.Path(), decoder);
  folder.Write("TEXTURES/mars.jpg", imaging::MakeTestDiscGif(5));
  LoadPlanetTextures(library, SettingsMaps(), folder.Path(), decoder);
  ASSERT_NE(library[library.IndexOf("Mars")].Image, nullptr);
  EXPECT_EQ(library[library.IndexOf("Mars")].Image->Width, 5);
}

// The message says why each map failed: empty, cut, too large, missing.
TEST(MaterialLibraryTest, TheMessageSaysWhyEachMapFailed) {
  nltest::TestFolder folder;
  WriteAllMaps(folder);
  const std::string jpeg = imaging::MakeTestJpeg();
  folder.Write("TEXTURES/mars.jpg", "");
  folder.Write("TEXTURES/io.jpg", jpeg.substr(0, 40));
  folder.Write("TEXTURES/titan.jpg", imaging::MakeJpegClaiming(30000, 30000));
  std::filesystem::remove(folder.Path() + "/TEXTURES/japet.jpg");
  TMaterialLibrary library;
  const std::string message =
      LoadPlanetTextures(library, SettingsMaps(), folder.Path(), PortableImageDecoder());
  for (const char* line :
       {"\nTEXTURES\\mars.jpg (the file is empty)", "\nTEXTURES\\io.jpg (the JPEG header is cut)",
        "\nTEXTURES\\titan.jpg (30000 x 30000 pixels is too large)", "\nTEXTURES\\japet.jpg ("})
    EXPECT_NE(message.find(line), std::string::npos) << line << " in\n" << message;
  EXPECT_EQ(message.find(folder.Path()), std::string::npos) << message;  // names as the settings
}

TEST(MaterialLibraryTest, MaterialsInTheirOrder) {
  TMaterialLibrary library;
  EXPECT_EQ(library.IndexOf("Lune"), 0);
  EXPECT_EQ(library.IndexOf("ring"), 6);
  EXPECT_EQ(library.IndexOf("titan"), 18);
  EXPECT_EQ(library.IndexOf("japet"), 20);
  EXPECT_TRUE(library[6].Blended && library[6].Unlit);
  EXPECT_FLOAT_EQ(library[6].Diffuse[3], 0.8f);
  EXPECT_TRUE(library[0].NearestMagnify);
}

TEST(MaterialLibraryTest, LargeMapsAreReducedToTheLimit) {
  imaging::TDecodedImage big;
  big.Width = 64;
  big.Height = 32;
  big.Pixels.assign(64 * 32 * 4, 0);
  // Left half white, right half black: the reduction averages, it does not drop columns.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      for (int c = 0; c < 3; ++c) big.Pixels[(y * 64 + x) * 4 + c] = 255;
  const auto fitted = FitTexture(big, 16);
  EXPECT_EQ(fitted.Width, 16);
  EXPECT_EQ(fitted.Height, 8);
  EXPECT_EQ(fitted.At(0, 0).R, 255);
  EXPECT_EQ(fitted.At(15, 7).R, 0);
  EXPECT_EQ(FitTexture(big, 64).Pixels, big.Pixels);  // fits: unchanged
}

}  // namespace
}  // namespace scene
