#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>

#include "core/text.h"
#include "skin/core/bmp.h"
#include "skin/core/skin_elements.h"
#include "skin/tools/skin_art.h"
#include "skin/tools/skin_pack.h"
#include "test_support/test_files.h"
#include "test_support/test_folder.h"

namespace skin {
namespace {

std::shared_ptr<const SkinElements> LoadEntries(const std::vector<SkinEntry>& entries) {
  const SkinLoadResult r = LoadSkin(PackSkin(BuildUnpackedSkin(entries)));
  EXPECT_TRUE(r) << r.Message;
  return r.Skin;
}

// The figures quoted for the programs' own skin, reproduced by the fixture skin.
TEST(FixtureSkin, QuotedFigures) {
  const auto s = LoadEntries(BuildFixtureSkin());
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->Problems.empty());
  EXPECT_EQ(s->SkinName, "Fixture");
  EXPECT_EQ(s->BorderTop.LeftWidth, 16);
  EXPECT_EQ(s->BorderTop.RightWidth, 119);
  EXPECT_EQ(s->BorderLeft.TopHeight, 29);
  EXPECT_EQ(s->BorderLeft.BottomHeight, 5);
  for (const TDataSkinBorder* b :
       {&s->BorderLeft, &s->BorderRight, &s->BorderTop, &s->BorderBottom})
    EXPECT_EQ(b->FrameCount, 2) << b->Name;
  EXPECT_EQ(s->Element("Progress")->Tile, 1);        // Tile=2 becomes 1
  EXPECT_EQ(s->Element("ToolBars")->FrameCount, 5);  // whatever its FrameCount key says
  ASSERT_EQ(s->CaptionButtons.size(), 5u + 3u);      // all five [ButtonN] kept
  for (int i = 0; i < 4; ++i) {
    const TDataSkinSysButton& b = s->CaptionButtons[size_t(i)];
    EXPECT_EQ(b.Bitmap.Width(), 126);
    EXPECT_EQ(b.Bitmap.Height(), 21);
    EXPECT_EQ(b.FrameCount, 6);  // six frames of 21 pixels
    EXPECT_EQ(b.Bitmap.Width() / b.FrameCount, 21);
  }
  EXPECT_EQ(s->CaptionButtons[4].Action, 3);
  EXPECT_TRUE(s->CaptionButtons[4].Bitmap.Empty());
  EXPECT_EQ(s->CaptionButtons[4].FrameCount, 6);
  EXPECT_EQ(s->Buttons.CheckBitmap.Width(), 65);
  EXPECT_EQ(s->Buttons.CheckButtonFrame, 5);
  EXPECT_EQ(s->Buttons.RadioButtonFrame, 4);  // no strip: at least 4
  // Frame 1 of the top border, two thirds down.
  EXPECT_EQ(s->TitleColour(), FixtureColour(1, 1));
}

// Every element, section and picture the live parts draw is in our skin, drawn once and
// explicit about its frames.
TEST(NoctilaneSkin, CompleteAndConsistent) {
  const std::vector<SkinEntry> entries = BuildNoctilaneSkin();
  const PackCheck check = CheckSkinEntries(entries);
  EXPECT_TRUE(check.Errors.empty()) << check.Errors.front();
  EXPECT_TRUE(check.Warnings.empty()) << check.Warnings.front();
  const auto s = LoadEntries(entries);
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->Problems.empty());
  EXPECT_EQ(s->SkinName, "Noctilane Night");

  for (const TDataSkinBorder* b :
       {&s->BorderLeft, &s->BorderRight, &s->BorderTop, &s->BorderBottom}) {
    EXPECT_FALSE(b->Bitmap.Empty()) << b->Name;
    EXPECT_EQ(b->FrameCount, 2) << b->Name;
    EXPECT_EQ(b->Trans, 1) << b->Name;
  }
  // Rounded corners are cut by magenta; the caption is 26 high and the sides 5 wide.
  EXPECT_EQ(s->BorderLeft.Bitmap.Pixel(0, 0), kMagenta);
  EXPECT_EQ(s->BorderRight.Bitmap.Pixel(4, 0), kMagenta);
  EXPECT_EQ(s->BorderTop.Bitmap.Height() / 2, 26);
  EXPECT_EQ(s->BorderLeft.Bitmap.Width() / 2, 5);
  EXPECT_EQ(s->BorderLeft.TopHeight, 26);
  ASSERT_TRUE(s->MenuBar);
  EXPECT_FALSE(s->Title.Bitmap.Empty());
  EXPECT_NE(s->Title.ActiveTextColour, kUnsetTextColour);
  EXPECT_NE(s->Title.InActiveTextColour, kUnsetTextColour);

  // Colours: every key given, none left to the system.
  const TSkinColours& c = s->Colours;
  for (uint32_t colour :
       {c.WindowText, c.ButtonFace, c.Scrollbar, c.HilightText, c.Hilight, c.Menubar, c.Menu,
        c.MenuText, c.ButtonText, c.ButtonHilight, c.Buttonlight, c.ButtonShadow, c.ButtonDkShadow,
        c.MenuBarText, c.TitleTextActive, c.TitleTextNoActive})
    EXPECT_FALSE(IsSysColour(colour));

  // Caption buttons: close, maximize, restore, minimize with four frames, the icon, and the
  // three controls of a maximized child with their pictures.
  ASSERT_EQ(s->CaptionButtons.size(), 8u);
  const int actions[5] = {0, 1, 1, 2, 3};
  for (int i = 0; i < 5; ++i) {
    const TDataSkinSysButton& b = s->CaptionButtons[size_t(i)];
    EXPECT_EQ(b.Action, actions[i]);
    EXPECT_EQ(b.Bitmap.Empty(), actions[i] == 3) << i;
    EXPECT_EQ(b.FrameCount, actions[i] == 3 ? 1 : 4) << i;
  }
  for (int i = 5; i < 8; ++i) EXPECT_EQ(s->CaptionButtons[size_t(i)].Bitmap.Width(), 64);

  EXPECT_FALSE(s->Buttons.Bitmap.Empty());
  EXPECT_EQ(s->Buttons.CheckButtonFrame, 12);
  EXPECT_EQ(s->Buttons.CheckBitmap.Width(), 12 * 13);
  EXPECT_EQ(s->Buttons.RadioButtonFrame, 8);
  EXPECT_TRUE(s->Buttons.HasNormalColour2 && s->Buttons.HasMouseOverColour2 &&
              s->Buttons.HasPressedColour2);

  for (const char* name : kElementNames) {
    const TDataSkinObject* e = s->Element(name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_FALSE(e->Bitmap.Empty()) << name;
  }
  for (const char* name : {"Tabs", "UpDown.Horz", "UpDown.Vert", "Progress"})
    EXPECT_FALSE(s->BorderElement(name)->Bitmap2.Empty()) << name;
  // The scroll bar is as thick as the system's (17).
  EXPECT_EQ(s->Element("Scrollbar")->Bitmap.Height(), 17);
  // Composed combo pictures: 50 x 21 frames, the drop button on the right.
  EXPECT_EQ(s->Element("ComboButton")->Bitmap.Width(), 200);
  EXPECT_EQ(s->Element("ComboButton")->Style, 2);

  // Every picture in the container is used, and every frame count is written out.
  std::set<std::string> bitmaps;
  for (const SkinEntry& e : entries)
    if (e.Name.size() > 4 && e.Name.substr(e.Name.size() - 4) == ".bmp") bitmaps.insert(e.Name);
  EXPECT_EQ(std::set<std::string>(s->UsedPictures.begin(), s->UsedPictures.end()), bitmaps);
  const std::string ini = NoctilaneIni();
  for (const char* key : {"LeftFrame=2", "RightFrame=2", "TopFrame=2", "BottomFrame=2",
                          "CheckButtonFrame=12", "RadioButtonFrame=8"})
    EXPECT_NE(ini.find(key), std::string::npos) << key;
}

SkinEntry Bmp(const std::string& name, int w, int h) { return {name, WriteBmp24(Image(w, h))}; }
SkinEntry Ini(const std::string& name, const std::string& text) {
  return {name, {text.begin(), text.end()}};
}

TEST(PackChecks, RefusedSkins) {
  const SkinEntry ini = Ini("s.ini", "[Buttons]\nBitmap=b.bmp\n");
  std::string buttons = "[Buttons]\nBitmap=b.bmp\n";
  for (int i = 1; i <= SkinElements::kMaxCaptionButtons + 1; ++i)
    buttons += "[Button" + std::to_string(i) + "]\nAction=1\n";
  struct Case {
    const char* what;
    std::vector<SkinEntry> entries;
    const char* expected;  // part of the first error
  } cases[] = {
      {"upper case", {ini, Bmp("B.bmp", 10, 5)}, "lower case"},
      {"folder", {ini, Bmp("x/b.bmp", 10, 5)}, "flat"},
      {"not a bitmap name", {ini, Bmp("b.png", 10, 5)}, ".bmp"},
      {"two descriptions", {ini, Ini("t.ini", ""), Bmp("b.bmp", 10, 5)}, "exactly one"},
      {"no description", {Bmp("b.bmp", 10, 5)}, "exactly one"},
      {"\".ini\" inside a picture name", {ini, Bmp("b.ini.bmp", 10, 5)}, "description"},
      {"duplicate", {ini, Bmp("b.bmp", 10, 5), Bmp("b.bmp", 10, 5)}, "duplicate"},
      {"unreadable picture", {ini, {"b.bmp", {'B', 'M', 0}}}, "b.bmp"},
      {"missing picture", {ini}, "not in the skin"},
      {"frames do not divide", {ini, Bmp("b.bmp", 12, 5)}, "do not divide"},
      {"fewer pixels than frames", {ini, Bmp("b.bmp", 4, 5)}, "do not fit"},
      // Refused by the programs' load after the description is read.
      {"more caption buttons than a frame holds",
       {Ini("s.ini", buttons), Bmp("b.bmp", 10, 5)},
       "caption buttons, more than"},
  };
  for (const Case& c : cases) {
    const PackCheck check = CheckSkinEntries(c.entries);
    ASSERT_FALSE(check.Ok()) << c.what;
    EXPECT_NE(check.Errors.front().find(c.expected), std::string::npos)
        << c.what << ": " << check.Errors.front();
  }
  std::vector<SkinEntry> many = {Ini("s.ini", "")};
  for (int i = 0; i < 1001; ++i) {
    std::string name = "p";
    name += std::to_string(i);
    name += ".bmp";
    many.push_back(Bmp(name, 1, 1));
  }
  EXPECT_FALSE(CheckSkinEntries(many).Ok());
  many.pop_back();
  EXPECT_TRUE(CheckSkinEntries(many).Ok());

  // Accepted, with warnings: an unused picture and a frame count the engine does not read.
  const PackCheck ok = CheckSkinEntries(
      {Ini("s.ini", "[Buttons]\nBitmap=b.bmp\n[ToolBars]\nImage=t.bmp\nFrameCount=3\n"),
       Bmp("b.bmp", 10, 5), Bmp("t.bmp", 10, 2), Bmp("spare.bmp", 1, 1)});
  EXPECT_TRUE(ok.Ok()) << ok.Errors.front();
  EXPECT_EQ(ok.Warnings.size(), 2u);
}

// One table says which sections have their frame count fixed: the checker warns that a
// FrameCount key there is not read, and the engine gives the element that count all the same.
TEST(PackChecks, FixedFrameCountsAreTheOnesTheEngineKeeps) {
  std::string ini = "[Buttons]\nBitmap=b.bmp\n";
  std::vector<SkinEntry> entries = {Bmp("b.bmp", 10, 5)};
  for (const FixedFrameCount& f : FixedFrameCounts()) {
    const std::string picture = core::LowerAscii(f.Section) + ".bmp";
    const char* key = std::string_view(f.Section) == "Progress" ? "Bitmap" : "Image";
    ini += "[" + std::string(f.Section) + "]\n" + key + "=" + picture +
           "\nFrameCount=" + std::to_string(f.Frames + 1) + "\n";
    entries.push_back(Bmp(picture, 4 * f.Frames, 4 * f.Frames));  // divides either way
  }
  entries.push_back(Ini("s.ini", ini));
  const PackCheck check = CheckSkinEntries(entries);
  ASSERT_TRUE(check.Ok()) << check.Errors.front();
  EXPECT_EQ(check.Warnings.size(), FixedFrameCounts().size())
      << ::testing::PrintToString(check.Warnings);
  const auto skin = LoadEntries(entries);
  ASSERT_TRUE(skin);
  size_t elements = 0;
  for (const FixedFrameCount& f : FixedFrameCounts()) {
    const std::string warning = "[" + std::string(f.Section) +
                                "] FrameCount=" + std::to_string(f.Frames + 1) + " is not read";
    EXPECT_TRUE(std::any_of(check.Warnings.begin(), check.Warnings.end(),
                            [&](const std::string& w) { return w.find(warning) == 0; }))
        << warning;
    if (const TDataSkinObject* e = skin->Element(f.Section)) {
      ++elements;
      EXPECT_EQ(e->FrameCount, f.Frames) << f.Section;
    }
  }
  // The MDI controls alone have no element: their strip is cut into the caption buttons.
  EXPECT_EQ(elements, FixedFrameCounts().size() - 1);
}

}  // namespace
}  // namespace skin

namespace skin {
namespace {

TEST(PackTool, ExtractAndRepackGiveTheSameContainer) {
  const std::vector<uint8_t> container = PackSkin(BuildUnpackedSkin(BuildNoctilaneSkin()));
  TSkinReader reader;
  ASSERT_TRUE(reader.ReadSkin(container));
  const nltest::TestFolder place;
  const std::string folder = place.File("skin");
  std::vector<std::string> skipped;
  std::string error;
  ASSERT_TRUE(ExtractSkin(reader, folder, false, skipped, error)) << error;
  EXPECT_TRUE(skipped.empty());
  std::vector<SkinEntry> entries;
  ASSERT_TRUE(ReadSkinFolder(folder, entries, error)) << error;
  EXPECT_TRUE(CheckSkinEntries(entries).Ok());
  EXPECT_EQ(PackSkin(BuildUnpackedSkin(entries)), container);
  const std::vector<std::string> lines = DescribeEntries(reader);
  ASSERT_EQ(lines.size(), entries.size());
  EXPECT_NE(lines[0].find("bottom.bmp"), std::string::npos);
  EXPECT_NE(lines[0].find("16 x 10, 24-bit"), std::string::npos);
}

TEST(PackTool, ExtractKeepsEntriesInsideTheFolder) {
  const std::vector<SkinEntry> entries = {
      {"../escape.bmp", {1}}, {"sub\\x.bmp", {2}}, {"ok.bmp", {3}}, {"", {4}}, {"..", {5}}};
  TSkinReader reader;
  ASSERT_TRUE(reader.ReadSkin(PackSkin(BuildUnpackedSkin(entries))));
  const nltest::TestFolder place;
  const std::string base = place.Path();
  const std::string folder = base + "/inner";
  std::vector<std::string> skipped;
  std::string error;
  ASSERT_TRUE(ExtractSkin(reader, folder, false, skipped, error)) << error;
  EXPECT_EQ(skipped.size(), 4u);
  EXPECT_TRUE(std::filesystem::exists(folder + "/ok.bmp"));
  EXPECT_FALSE(std::filesystem::exists(base + "/escape.bmp"));
}

using nltest::ReadFile;
using nltest::WriteFile;

// A folder to extract into, beside a file outside it that must never change.
struct ExtractPlace {
  ExtractPlace() {
    std::filesystem::create_directories(folder());
    WriteFile(outside(), "outside");
  }
  std::string folder() const { return base + "/skin"; }
  std::string outside() const { return base + "/outside.txt"; }
  const nltest::TestFolder place;
  const std::string base = place.Path();
};

TEST(PackTool, ExtractNeverWritesThroughALinkNorOverAFileUnlessForced) {
  TSkinReader reader;
  ASSERT_TRUE(reader.ReadSkin(PackSkin(
      BuildUnpackedSkin({{"a.bmp", {'n', 'e', 'w', 'a'}}, {"b.bmp", {'n', 'e', 'w', 'b'}}}))));
  namespace fs = std::filesystem;
  // Each prepares what is already in the folder; false when the platform has no links.
  struct Case {
    const char* what;
    std::function<bool(const ExtractPlace&)> prepare;
  } cases[] = {
      {"a file",
       [](const ExtractPlace& p) {
         WriteFile(p.folder() + "/b.bmp", "old");
         return true;
       }},
      {"a link to a file outside",
       [](const ExtractPlace& p) {
         std::error_code ec;
         fs::create_symlink(p.outside(), p.folder() + "/b.bmp", ec);
         return !ec;
       }},
      {"a dangling link",
       [](const ExtractPlace& p) {
         std::error_code ec;
         fs::create_symlink(p.base + "/created.txt", p.folder() + "/b.bmp", ec);
         return !ec;
       }},
  };
  for (const Case& c : cases) {
    for (const bool force : {false, true}) {
      const ExtractPlace place;
      if (!c.prepare(place)) GTEST_SKIP() << "no symbolic links on this platform";
      std::vector<std::string> skipped;
      std::string error;
      const bool ok = ExtractSkin(reader, place.folder(), force, skipped, error);
      EXPECT_EQ(ReadFile(place.outside()), "outside") << c.what << force;
      EXPECT_FALSE(fs::exists(place.base + "/created.txt")) << c.what << force;
      if (!force) {
        // Refused before anything is written.
        EXPECT_FALSE(ok) << c.what;
        EXPECT_NE(error.find("b.bmp"), std::string::npos) << error;
        EXPECT_NE(error.find("--force"), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(place.folder() + "/a.bmp")) << c.what;
      } else {
        ASSERT_TRUE(ok) << c.what << ": " << error;
        EXPECT_FALSE(fs::is_symlink(place.folder() + "/b.bmp")) << c.what;
        EXPECT_EQ(ReadFile(place.folder() + "/b.bmp"), "newb") << c.what;
        EXPECT_EQ(ReadFile(place.folder() + "/a.bmp"), "newa") << c.what;
        // No temporary file is left behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(place.folder()), fs::directory_iterator()),
                  2)
            << c.what;
      }
    }
  }
}

TEST(PackTool, RepeatedNamesExtractAndCheckAsTheReaderSeesThem) {
  const std::string ini = "[Buttons]\nBitmap=b.bmp\n";
  const std::vector<uint8_t> first = WriteBmp24(Image(10, 5, Rgb(1, 2, 3)));
  const std::vector<uint8_t> second = WriteBmp24(Image(10, 5, Rgb(9, 9, 9)));
  TSkinReader reader;
  ASSERT_TRUE(reader.ReadSkin(PackSkin(BuildUnpackedSkin(
      {{"s.ini", {ini.begin(), ini.end()}}, {"b.bmp", first}, {"B.BMP", second}}))));
  const ExtractPlace place;
  std::vector<std::string> skipped;
  std::string error;
  ASSERT_TRUE(ExtractSkin(reader, place.folder(), false, skipped, error)) << error;
  EXPECT_EQ(ReadFile(place.folder() + "/b.bmp"), std::string(first.begin(), first.end()));
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_NE(skipped[0].find("entry 3"), std::string::npos) << skipped[0];

  const PackCheck check = CheckSkinContainer(reader);
  EXPECT_TRUE(check.Ok()) << check.Errors.front();
  ASSERT_EQ(check.Warnings.size(), 1u);
  EXPECT_NE(check.Warnings[0].find("\"b.bmp\" (entry 3)"), std::string::npos) << check.Warnings[0];
  // Without the repeat, nothing to say.
  TSkinReader plain;
  ASSERT_TRUE(plain.ReadSkin(
      PackSkin(BuildUnpackedSkin({{"s.ini", {ini.begin(), ini.end()}}, {"b.bmp", first}}))));
  EXPECT_TRUE(CheckSkinContainer(plain).Warnings.empty());
}

}  // namespace
}  // namespace skin
