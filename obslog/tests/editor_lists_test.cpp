#include "obslog/core/editor_lists.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "core/files.h"
#include "core/text.h"
#include "obslog/core/catalogues.h"
#include "obslog/core/report_columns.h"
#include "test_support/source_path.h"

namespace obslog {
namespace {

TEST(EditorLists, ListsHoldWhatTheEditorsOffer) {
  const std::pair<const std::vector<std::string>*, size_t> sizes[] = {
      {&ObjectTypes(), 12},       {&Mounts(), 21},
      {&Constellations(), 89},    {&CameraModels(), 42},
      {&ModelCameraModels(), 25}, {&ProcessingPrograms(), 14},
      {&WindTexts(), 6},          {&IsoValues(), 11},
      {&WebcamPrograms(), 7},     {&CcdFilters(), 7},
      {&DeviceItems(), 3}};
  for (const auto& [list, size] : sizes) {
    EXPECT_EQ(list->size(), size);
    EXPECT_EQ(std::set<std::string>(list->begin(), list->end()).size(), list->size());
  }
  // Blanks that belong to the stored texts.
  EXPECT_EQ(Constellations()[39], "Hercule  ");
  EXPECT_EQ(WindTexts()[0], "0, Vent nul ");
  // Every camera of the model window is offered on the editor page too.
  const std::set<std::string> all(CameraModels().begin(), CameraModels().end());
  for (const std::string& camera : ModelCameraModels()) EXPECT_TRUE(all.count(camera)) << camera;
}

// What the program offers in its lists (and its catalogues put into a report) fits the column
// it goes into, in characters: choosing it never stores a cut text.
TEST(EditorLists, EveryOfferedTextFitsItsColumn) {
  const ScaleLists pickering = ConditionScaleLists(ConditionScale::Pickering);
  const ScaleLists cielExtreme = ConditionScaleLists(ConditionScale::CielExtreme);
  std::vector<std::string> instruments, diameters, focals;
  for (const TelescopePreset& p : TelescopePresets()) {
    instruments.push_back(p.item);
    diameters.push_back(p.diameter);
    focals.push_back(p.focal);
  }
  const std::pair<const std::vector<std::string>*, const char*> lists[] = {
      {&ObjectTypes(), "type"},
      {&Mounts(), "monture"},
      {&Constellations(), "constell"},
      {&CameraModels(), "modele"},
      {&ModelCameraModels(), "modele"},
      {&ProcessingPrograms(), "logiciel_traitement_1"},
      {&ProcessingPrograms(), "logiciel_traitement_2"},
      {&ProcessingPrograms(), "logiciel_pre"},
      {&WindTexts(), "vent"},
      {&IsoValues(), "apn_iso"},
      {&WebcamPrograms(), "web_logiciel"},
      {&CcdFilters(), "ccd_filter_lum"},
      {&CcdFilters(), "ccd_filter_1"},
      {&DeviceItems(), "apareil_acqui"},
      {&instruments, "instrument"},
      {&diameters, "diametre"},
      {&focals, "focale"},
      {&pickering.seeing, "seeing_turbu"},
      {&pickering.transparency, "transparence"},
      {&pickering.lightPollution, "pollution_lumin"},
      {&cielExtreme.seeing, "seeing_turbu"},
      {&cielExtreme.transparency, "transparence"},
      {&cielExtreme.lightPollution, "pollution_lumin"},
  };
  for (const auto& [list, column] : lists) {
    const size_t width = static_cast<size_t>(ReportColumnWidth(column));
    ASSERT_GT(width, 0u) << column;
    for (const std::string& item : *list)
      EXPECT_LE(core::CharCount(item), width) << column << ": \"" << item << "\"";
  }
  // The catalogues that come with the program.
  const std::string catalogues = nltest::SourcePath("data/DATABASE").string();
  for (const auto& [file, catalogue] : {std::pair{"messier.csv", Catalogue::Messier},
                                        std::pair{"caldwell.csv", Catalogue::Caldwell}}) {
    std::vector<std::string> lines;
    ASSERT_TRUE(core::ReadTextLines(catalogues + "/" + file, lines)) << file;
    for (const std::string& line : lines) {
      const CatalogueValues v = MapCatalogueLine(catalogue, line);
      const std::pair<const std::string*, const char*> values[] = {
          {&v.objet_obs, "objet_obs"}, {&v.constell, "constell"},    {&v.AD, "AD"}, {&v.DEC, "DEC"},
          {&v.magnitude, "magnitude"}, {&v.dimensions, "dimensions"}};
      for (const auto& [value, column] : values)
        EXPECT_LE(core::CharCount(*value), static_cast<size_t>(ReportColumnWidth(column)))
            << file << " " << column << ": \"" << *value << "\"";
      if (v.type) {
        EXPECT_LE(core::CharCount(*v.type), static_cast<size_t>(ReportColumnWidth("type")));
      }
    }
  }
}

TEST(EditorLists, TelescopePresets) {
  ASSERT_EQ(TelescopePresets().size(), 36u);
  const struct {
    int index;
    const char* item;
    const char* diameter;
    const char* focal;
  } cases[] = {
      {0, "Celestron C10 N", "250", "1200"},
      {5, "Celestron Nexstar", "", ""},
      {10, "Jumelle 10X50", "50", ""},
      {17, "LX200  10\"", "250", "2500"},
      {24, "Megrez 80 doublet fluo", "80", "480"},
      {26, "Mewlon ", "", ""},
      {35, "ZenithStar 80", "80", "545"},
  };
  for (const auto& c : cases) {
    const auto preset = PresetAt(c.index);
    ASSERT_TRUE(preset);
    EXPECT_EQ(preset->item, c.item);
    EXPECT_EQ(preset->diameter, c.diameter);
    EXPECT_EQ(preset->focal, c.focal);
  }
  EXPECT_FALSE(PresetAt(-1));
  EXPECT_FALSE(PresetAt(36));
  // Every preset that sets both gives a focal ratio.
  for (const TelescopePreset& p : TelescopePresets()) {
    if (!p.diameter.empty() && !p.focal.empty()) {
      EXPECT_TRUE(FocalRatioText(p.focal, p.diameter, '.')) << p.item;
    }
  }
}

TEST(EditorLists, FocalRatio) {
  EXPECT_EQ(FocalRatioText("1200", "250", '.'), "4.8");
  EXPECT_EQ(FocalRatioText("1200", "250", ','), "4,8");
  EXPECT_EQ(FocalRatioText("2000", "200", '.'), "10");
  for (const auto& [focal, diameter] : {std::pair{"1200", "0"}, std::pair{"", "250"},
                                        std::pair{"abc", "250"}, std::pair{"1e308", "1e-308"}})
    EXPECT_FALSE(FocalRatioText(focal, diameter, '.')) << focal << "/" << diameter;
}

TEST(EditorLists, ScaleLists) {
  const ScaleLists pickering = ConditionScaleLists(ConditionScale::Pickering);
  EXPECT_EQ(pickering.seeing.size(), 11u);
  EXPECT_EQ(pickering.seeing.front(), "0/10");
  EXPECT_EQ(pickering.lightPollution.back(), "10/10");
  const ScaleLists ce = ConditionScaleLists(ConditionScale::CielExtreme);
  EXPECT_EQ(ce.seeing, (std::vector<std::string>{"S1", "S2", "S3", "S4", "S5"}));
  EXPECT_EQ(ce.transparency.front(), "T0");
  EXPECT_EQ(ce.lightPollution.back(), "P5");
}

TEST(EditorLists, SiteOfACityLine) {
  const auto paris = SiteFromCityLine("Paris;48;51;24;N;2;21;3;E");
  ASSERT_TRUE(paris);
  EXPECT_EQ(paris->latitude, "48°51'24\"N");
  EXPECT_EQ(paris->longitude, "02°21'03\"E");
  for (const char* bad :
       {"Paris;48;x;24;N;2;21;3;E", "Paris;48;51;24;N;2;21", "Paris", "Paris;91;0;0;N;2;21;3;E",
        "Paris;48;60;0;N;2;21;3;E", "Paris;48;51;24;Q;2;21;3;E", "Paris;48;51;24;N;181;0;0;E"})
    EXPECT_FALSE(SiteFromCityLine(bad)) << bad;
}

TEST(EditorLists, DeviceSheet) {
  EXPECT_EQ(DeviceSheetFor("APN"), 0);
  EXPECT_EQ(DeviceSheetFor("WEBCAM"), 1);
  EXPECT_EQ(DeviceSheetFor("CCD"), 2);
  for (const char* other : {"DSLR", "", "APN/DSLR", "ccd"}) EXPECT_FALSE(DeviceSheetFor(other));
}

}  // namespace
}  // namespace obslog
