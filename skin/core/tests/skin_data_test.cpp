#include "skin/core/skin_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "skin/core/skin_manager.h"
#include "skin/core/tests/test_skins.h"
#include "test_support/test_folder.h"

namespace skin {
namespace {

using testing::NamedSkin;
using testing::StreamOf;

// Records the window work the manager asks for.
struct RecordingHost : SkinManagerHost {
  std::vector<std::string> calls;
  void InstallHook() override { calls.push_back("hook"); }
  void CaptureSmallIcon(TSkinData&) override { calls.push_back("icon"); }
  void SkinForms(TSkinData&, bool onlyOwner) override {
    calls.push_back(onlyOwner ? "skin owner" : "skin all");
  }
  void RemoveSkins(TSkinData&, bool onlyOwner) override {
    calls.push_back(onlyOwner ? "remove owner" : "remove all");
  }
  void RefreshSkins(TSkinData&, bool) override { calls.push_back("refresh"); }
  void ReloadForms(TSkinData&) override { calls.push_back("reload"); }
  void SkinOwnerWindow(TSkinData&) override { calls.push_back("skin window"); }
};

struct Fixture {
  RecordingHost host;
  uint64_t now = 1000;
  TSkinManage manager{host, PlatformInfo{}, [this] { return now; }};
};

TEST(SkinDataTest, CreatedWithTheDefaultsAndIgnoresWritesToFixedProperties) {
  TSkinData d;
  EXPECT_FALSE(d.Active());
  EXPECT_EQ(d.DisableTag, 99);
  EXPECT_EQ(d.SkinControls.ToBits(), 0x1FFFFBu);
  EXPECT_FALSE(d.SkinControls.Has(xcMenuItem));
  EXPECT_TRUE(d.SkinControls.Has(xcSystemMenu));
  EXPECT_FALSE(d.SkinControls.Has(xcFastReport));
  EXPECT_EQ(d.Options, (TSkinOptions{xoPreview, xoToolbarBK}));
  EXPECT_EQ(d.SkinFile(), "");
  EXPECT_EQ(d.SkinFormtype, TSkinFormType::sfMainform);
  EXPECT_TRUE(d.MenuUpdate);
  EXPECT_FALSE(d.MenuMerge);
  EXPECT_TRUE(d.NoSkin());
  EXPECT_EQ(d.Skin(), nullptr);
  EXPECT_EQ(d.Skin3rd(), DefaultSkin3rd());

  d.SetVersion("1.0");
  d.SetSkinStore("(Good)");
  EXPECT_EQ(d.Version(), "3.64.10.19");
  EXPECT_EQ(d.SkinStore(), "(none)");
  ASSERT_TRUE(d.ReadSkinStream(StreamOf(NamedSkin("x"))));
  EXPECT_EQ(d.SkinStore(), "(none)");  // also with a skin loaded
}

TEST(SkinDataTest, DefaultSkin3rdMapHasItsLinesByKind) {
  const std::vector<std::string>& lines = DefaultSkin3rd();
  ASSERT_EQ(lines.size(), 115u);
  EXPECT_EQ(lines.front(), "TVirtualStringTree=scrollbar");
  EXPECT_EQ(lines[13], "TAdvPageControl=nil");
  EXPECT_EQ(lines.back(), "TOVCDBNUMERICFIELD=Edit");
  std::map<std::string, int> byKind, seen;
  for (const std::string& l : lines) {
    std::string kind = l.substr(l.find('=') + 1);
    for (char& c : kind) c = char(std::tolower(static_cast<unsigned char>(c)));
    ++byKind[kind];
    ++seen[l];
  }
  const std::map<std::string, int> expected = {
      {"scrollbar", 9}, {"panel", 15},   {"combobox", 39},  {"speedbutton", 3}, {"nil", 1},
      {"button", 1},    {"bitbtn", 4},   {"checkgroup", 3}, {"radiogroup", 7},  {"radiobutton", 2},
      {"edit", 26},     {"groupbox", 1}, {"checkbox", 4}};
  EXPECT_EQ(byKind, expected);
  std::vector<std::string> twice;
  for (const auto& [line, n] : seen)
    if (n > 1) twice.push_back(line);
  EXPECT_EQ(twice,
            (std::vector<std::string>{"TDBCheckboxEh=Checkbox", "TLMDFontSizeCombobox=combobox",
                                      "TWWDBCombobox=Combobox"}));
}

TEST(SkinDataTest, SkinStreamRoundTripsAndBadStreamsLeaveNoSkin) {
  const std::vector<uint8_t> container = NamedSkin("Ours");
  TSkinData d;
  ASSERT_TRUE(d.ReadSkinStream(StreamOf(container)));
  EXPECT_FALSE(d.NoSkin());
  EXPECT_EQ(d.Skin()->SkinName, "Ours");
  EXPECT_EQ(d.WriteSkinStream(), StreamOf(container));

  TSkinData empty;
  EXPECT_EQ(empty.WriteSkinStream(), (std::vector<uint8_t>{0, 0, 0, 0}));

  struct Case {
    const char* what;
    std::vector<uint8_t> stream;
    SkinLoadStatus::Kind outcome;
  };
  std::vector<uint8_t> shortStream = StreamOf(container);
  shortStream.pop_back();
  std::vector<uint8_t> damaged = StreamOf(container);
  damaged.resize(20);
  damaged[0] = 16;
  const Case cases[] = {
      {"length 0", {0, 0, 0, 0}, SkinLoadStatus::NoSkinStored},
      {"negative length", {0xFF, 0xFF, 0xFF, 0xFF}, SkinLoadStatus::NoSkinStored},
      {"shorter than its length", shortStream, SkinLoadStatus::Failed},
      {"cut container", damaged, SkinLoadStatus::Failed},
      {"no length", {1, 0}, SkinLoadStatus::Failed},
  };
  for (const Case& c : cases) {
    TSkinData s;
    const SkinLoadStatus r = s.ReadSkinStream(c.stream);
    EXPECT_EQ(r.Outcome, c.outcome) << c.what;
    EXPECT_TRUE(s.NoSkin()) << c.what;
    EXPECT_EQ(s.Skin(), nullptr) << c.what;
    if (c.outcome == SkinLoadStatus::Failed) {
      EXPECT_FALSE(r.Message.empty()) << c.what;
    }
  }
}

TEST(SkinDataTest, FailedLoadLeavesNoSkinAndALaterLoadReplacesTheSkin) {
  TSkinData d;
  ASSERT_TRUE(d.ReadSkinStream(StreamOf(NamedSkin("A"))));
  const std::shared_ptr<const SkinElements> held = d.Skin();
  d.SkinBytes = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_FALSE(d.LoadSkin());
  EXPECT_TRUE(d.NoSkin());
  EXPECT_EQ(d.Skin(), nullptr);
  EXPECT_EQ(held->SkinName, "A");  // a window drawing with it keeps a whole skin
  d.SetActive(true);
  EXPECT_FALSE(d.Active());  // nothing to skin with
  d.SkinBytes = NamedSkin("B");
  ASSERT_TRUE(d.LoadSkin());
  EXPECT_EQ(d.Skin()->SkinName, "B");
}

TEST(SkinDataTest, LoadedAdjustsTheSkinnedKinds) {
  struct Case {
    uint32_t stored;
    bool scrollBarInfo;
    uint32_t expected;
  } cases[] = {
      {0x1FFFFF, true, 0x1FFFFB},   // Noctilane: xcMenuItem goes with xcMainMenu present
      {0x1FFFFB, true, 0x1FFFFB},   // Pellary
      {0x1FFFFE, true, 0x0FFFFE},   // without xcMainMenu, xcSystemMenu goes
      {0x1FFFFF, false, 0x1FFDFB},  // without GetScrollBarInfo, no scroll-bar skins
  };
  for (const Case& c : cases) {
    RecordingHost host;
    PlatformInfo platform;
    platform.HasGetScrollBarInfo = c.scrollBarInfo;
    TSkinManage manager(host, platform, [] { return uint64_t(0); });
    TSkinData d(&manager);
    d.BeginReading();
    d.SkinControls = TSkinControlTypes(c.stored);
    d.Loaded();
    EXPECT_EQ(d.SkinControls.ToBits(), c.expected) << std::hex << c.stored;
    EXPECT_EQ(manager.MainSkinData, &d);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"hook", "icon"}));
  }
}

TEST(SkinDataTest, StoredActiveWithoutASkinReadsFalseAfterLoading) {
  Fixture f;
  TSkinData d(&f.manager);
  d.BeginReading();
  d.SetActive(true);
  EXPECT_EQ(d.ReadSkinStream(std::vector<uint8_t>{0, 0, 0, 0}).Outcome,
            SkinLoadStatus::NoSkinStored);
  d.Loaded();
  EXPECT_FALSE(d.Active());
  EXPECT_FALSE(f.manager.SkinOn);
  EXPECT_EQ(f.manager.PendingAction, SkinAction::None);
}

TEST(SkinDataTest, StoredActiveBeforeAnyActivationOnlyTurnsTheSwitchOn) {
  Fixture f;
  TSkinData d(&f.manager);
  d.BeginReading();
  d.SetActive(true);
  ASSERT_TRUE(d.ReadSkinStream(StreamOf(NamedSkin("x"))));
  d.Loaded();
  EXPECT_TRUE(d.Active());
  EXPECT_TRUE(f.manager.SkinOn);
  EXPECT_FALSE(f.manager.Deadline());  // no timer: windows are skinned as they are activated
  EXPECT_EQ(f.manager.State, 0);
}

TEST(SkinDataTest, ActiveChangesAreCarriedOutOnceAtTheFirstDeadline) {
  Fixture f;
  TSkinData d(&f.manager);
  ASSERT_TRUE(d.ReadSkinStream(StreamOf(NamedSkin("x"))));
  d.Loaded();
  int changed = 0;
  d.OnSkinChanged = [&](TSkinData&) { ++changed; };
  f.manager.WindowActivated();
  f.host.calls.clear();

  d.SetActive(true);
  ASSERT_TRUE(f.manager.Deadline());
  EXPECT_EQ(*f.manager.Deadline(), 1250u);
  f.now = 1100;
  d.SetActive(false);  // replaces the pending action, keeps the moment
  f.now = 1200;
  d.SetActive(true);
  d.SetActive(true);  // the same value requests nothing
  EXPECT_EQ(*f.manager.Deadline(), 1250u);
  f.now = 1249;
  EXPECT_FALSE(f.manager.RunDue());
  EXPECT_TRUE(f.host.calls.empty());
  f.now = 1250;
  EXPECT_TRUE(f.manager.RunDue());
  EXPECT_EQ(f.host.calls, (std::vector<std::string>{"skin all"}));
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(f.manager.Current, nullptr);
  EXPECT_FALSE(f.manager.SkinAll);
  EXPECT_FALSE(f.manager.Deadline());

  f.now = 5000;
  d.SetActive(false);
  f.now = 5250;
  EXPECT_TRUE(f.manager.RunDue());
  EXPECT_EQ(f.host.calls.back(), "remove all");
  EXPECT_FALSE(f.manager.SkinOn);
  EXPECT_EQ(changed, 2);
}

TEST(SkinDataTest, ComponentOfOneFormSkinsItsOwnerAtOnceAndSwitchesOnlyIt) {
  Fixture f;
  TSkinData main(&f.manager);
  ASSERT_TRUE(main.ReadSkinStream(StreamOf(NamedSkin("main"))));
  main.Loaded();
  TSkinData own(&f.manager);
  own.SkinFormtype = TSkinFormType::sfOnlyThisForm;
  ASSERT_TRUE(own.ReadSkinStream(StreamOf(NamedSkin("own"))));
  f.host.calls.clear();
  own.Loaded();
  EXPECT_EQ(f.host.calls, (std::vector<std::string>{"skin window"}));
  EXPECT_TRUE(f.manager.SkinOn);
  EXPECT_EQ(f.manager.State, 1);
  EXPECT_EQ(f.manager.MainSkinData, &main);

  own.SetActive(true);
  EXPECT_EQ(f.manager.Current, &own);
  own.SetActive(false);
  f.now += 250;
  f.manager.RunDue();
  EXPECT_EQ(f.host.calls.back(), "remove owner");
}

TEST(SkinDataTest, DialogComponentIsNeverSwitchedByActive) {
  Fixture f;
  TSkinData d(&f.manager);
  d.SkinFormtype = TSkinFormType::sfDialog;
  ASSERT_TRUE(d.ReadSkinStream(StreamOf(NamedSkin("x"))));
  d.Loaded();
  d.SetActive(true);
  EXPECT_TRUE(d.Active());
  EXPECT_EQ(f.manager.PendingAction, SkinAction::None);
  EXPECT_FALSE(f.manager.Deadline());
}

class SkinFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    folder_.Write(name, std::string(bytes.begin(), bytes.end()));
    return folder_.File(name);
  }
  const nltest::TestFolder folder_;
};

TEST_F(SkinFileTest, GoodFileReachesTheSkinnedWindows) {
  Fixture f;
  TSkinData d(&f.manager);
  ASSERT_TRUE(d.ReadSkinStream(StreamOf(NamedSkin("stored"))));
  d.Loaded();
  d.SetActive(true);
  f.now += 250;
  f.manager.RunDue();
  f.host.calls.clear();

  const std::string file = Write("good.skn", testing::FramedSkin("from file"));
  const SkinLoadStatus r = d.SetSkinFile(file);
  ASSERT_TRUE(r) << r.Message;
  EXPECT_EQ(d.SkinFile(), file);
  EXPECT_EQ(d.Skin()->SkinName, "from file");
  EXPECT_EQ(f.host.calls, (std::vector<std::string>{"reload"}));
  f.now += 250;
  f.manager.RunDue();
  EXPECT_EQ(f.host.calls.back(), "refresh");
}

// Containers that cannot be read: each file gives a message naming it and why, and the skin in
// use stays with every window skinned.
TEST_F(SkinFileTest, MissingOrUnreadableFileKeepsTheSkinInUse) {
  const std::vector<uint8_t> good = testing::FramedSkin("from file");
  std::vector<uint8_t> noise(4096);
  uint32_t seed = 12345;
  for (uint8_t& b : noise) b = uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
  std::vector<SkinEntry> many(60044);
  for (size_t i = 0; i < many.size(); ++i) many[i].Name = "e" + std::to_string(i) + ".bmp";
  std::string buttons;
  for (int i = 2; i <= 3000; ++i)  // and the close button's [Button1]
    buttons += "[Button" + std::to_string(i) + "]\r\nAction=9\r\nButtonImage=close.bmp\r\n";
  struct Case {
    const char* what;
    bool create;
    std::vector<uint8_t> bytes;
    SkinLoadStatus::Kind outcome;
    const char* cause;  // words of the reason the message must hold
  } cases[] = {
      {"missing", false, {}, SkinLoadStatus::MissingFile, "could not be opened"},
      {"not a container", true, {'h', 'e', 'l', 'l', 'o'}, SkinLoadStatus::Failed, "unpacked size"},
      {"empty", true, {}, SkinLoadStatus::Failed, "shorter than"},
      {"truncated", true,
       std::vector<uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2)),
       SkinLoadStatus::Failed, "ends early"},
      {"random bytes", true, noise, SkinLoadStatus::Failed, "could not be loaded"},
      {"60044 entries", true, PackSkin(BuildUnpackedSkin(many)), SkinLoadStatus::Failed,
       "60044 entries"},
      {"3000 caption buttons", true, testing::FramedSkin("x", 20, buttons), SkinLoadStatus::Failed,
       "3000 caption buttons"},
  };
  for (const Case& c : cases) {
    Fixture f;
    TSkinData d(&f.manager);
    ASSERT_TRUE(d.ReadSkinStream(StreamOf(testing::FramedSkin("stored"))));
    d.Loaded();
    f.manager.WindowActivated();
    d.SetActive(true);
    f.now += 250;
    f.manager.RunDue();
    f.host.calls.clear();
    const std::vector<uint8_t> storedBytes = d.SkinBytes;
    const std::shared_ptr<const SkinElements> stored = d.Skin();

    const std::string file = c.create ? Write("bad.skn", c.bytes) : folder_.File("none.skn");
    const SkinLoadStatus r = d.SetSkinFile(file);
    EXPECT_EQ(r.Outcome, c.outcome) << c.what;
    EXPECT_NE(r.Message.find(file), std::string::npos) << c.what << ": " << r.Message;
    EXPECT_NE(r.Message.find(c.cause), std::string::npos) << c.what << ": " << r.Message;
    EXPECT_NE(r.Message.find("skin in use stays"), std::string::npos)
        << c.what << ": " << r.Message;
    EXPECT_FALSE(d.NoSkin()) << c.what;
    EXPECT_EQ(d.Skin(), stored) << c.what;
    EXPECT_EQ(d.SkinBytes, storedBytes) << c.what;
    EXPECT_TRUE(d.Active()) << c.what;
    f.now += 250;
    f.manager.RunDue();
    EXPECT_TRUE(f.host.calls.empty()) << c.what << ": " << f.host.calls.front();
  }
  // Without a skin in use the message promises none.
  Fixture f;
  TSkinData d(&f.manager);
  d.Loaded();
  const SkinLoadStatus r = d.SetSkinFile(folder_.File("none.skn"));
  EXPECT_EQ(r.Outcome, SkinLoadStatus::MissingFile);
  EXPECT_EQ(r.Message.find("stays"), std::string::npos) << r.Message;
  EXPECT_TRUE(d.NoSkin());
}

// A framed skin whose top border picture is `top` (a whole BMP file) in `frames` frames.
std::vector<uint8_t> FramedSkinWithTop(const std::vector<uint8_t>& top, int frames) {
  TSkinReader reader;
  EXPECT_TRUE(reader.ReadSkin(testing::FramedSkin("x")));
  std::vector<SkinEntry> entries;
  for (int i = 0; i < reader.Count(); ++i) {
    const std::span<const uint8_t> bytes = reader.EntryAt(i);
    entries.push_back({reader.Names()[size_t(i)], {bytes.begin(), bytes.end()}});
    SkinEntry& e = entries.back();
    if (e.Name == "top.bmp") e.Data = top;
    if (e.Name == "skin.ini") {
      std::string ini(e.Data.begin(), e.Data.end());
      ini.replace(ini.find("TopFrame=1"), 10, "TopFrame=" + std::to_string(frames));
      e.Data.assign(ini.begin(), ini.end());
    }
  }
  return PackSkin(BuildUnpackedSkin(entries));
}

// A BMP file's header claiming `width` x `height` pixels, with the pixels of one.
std::vector<uint8_t> ClaimedBmp(int32_t width, int32_t height) {
  std::vector<uint8_t> bmp = WriteBmp24(Image(1, 1, Rgb(30, 30, 200)));
  for (int i = 0; i < 4; ++i) {
    bmp[size_t(18 + i)] = uint8_t(uint32_t(width) >> (8 * i));
    bmp[size_t(22 + i)] = uint8_t(uint32_t(height) >> (8 * i));
  }
  return bmp;
}

TEST_F(SkinFileTest, SkinThatCannotFrameAWindowIsRefusedNamingWhatIsMissingAndChangesNothing) {
  struct Case {
    const char* what;
    std::vector<uint8_t> container;
    std::vector<std::string> named;  // words the message must hold
  } cases[] = {
      {"no top picture",
       testing::FramedSkin("x", 20, "", "top.bmp"),
       {"top border", "\"top.bmp\" is not in the skin"}},
      {"a 0 x 0 top picture", testing::FramedSkin("x", 0), {"top border", "not positive"}},
      {"a 100000 x 100000 top picture",
       FramedSkinWithTop(ClaimedBmp(100000, 100000), 1),
       {"top border", "\"top.bmp\"", "100000 x 100000"}},
      {"a top picture in 0 frames",
       FramedSkinWithTop(WriteBmp24(Image(20, 20, Rgb(30, 30, 200))), 0),
       {"top border", "0 frames do not fit"}},
      {"a caption too low to drag", testing::FramedSkin("x", 5), {"caption is 5 pixels"}},
      {"no close button", testing::FramedSkin("x", 20, "", "close.bmp"), {"close button"}},
      {"frames larger than a window",
       testing::FramedSkin("x", 400),
       {"caption and bottom border are 404 pixels"}},
      {"no description",
       PackSkin(BuildUnpackedSkin({{"top.bmp", WriteBmp24(Image(20, 20, Rgb(1, 2, 3)))}})),
       {"no description", "left border", "close button"}},
      {"black text on a black face",
       testing::FramedSkin("x", 20, "[Colours]\r\nButtonFace=0 0 0\r\nButtonText=0 0 0\r\n"),
       {"ButtonText (0 0 0) cannot be read on its ButtonFace (0 0 0)", "contrast 1.00:1"}},
      {"labels dark grey on black",
       testing::FramedSkin("x", 20, "[Colours]\r\nButtonFace=0 0 0\r\nWindowText=40 40 40\r\n"),
       {"WindowText (40 40 40)"}},
  };
  for (const Case& c : cases) {
    Fixture f;
    TSkinData d(&f.manager);
    ASSERT_TRUE(d.ReadSkinStream(StreamOf(testing::FramedSkin("stored"))));
    d.Loaded();
    f.manager.WindowActivated();
    d.SetActive(true);
    f.now += 250;
    f.manager.RunDue();
    f.host.calls.clear();
    const std::vector<uint8_t> storedBytes = d.SkinBytes;

    const std::string file = Write("hostile.skn", c.container);
    const SkinLoadStatus r = d.SetSkinFile(file);
    EXPECT_EQ(r.Outcome, SkinLoadStatus::Refused) << c.what;
    EXPECT_NE(r.Message.find(file), std::string::npos) << c.what << ": " << r.Message;
    for (const std::string& word : c.named)
      EXPECT_NE(r.Message.find(word), std::string::npos) << c.what << ": " << r.Message;
    // The stored skin stays, skinning stays on, and no window is touched.
    EXPECT_FALSE(d.NoSkin()) << c.what;
    ASSERT_TRUE(d.Skin()) << c.what;
    EXPECT_EQ(d.Skin()->SkinName, "stored") << c.what;
    EXPECT_EQ(d.SkinBytes, storedBytes) << c.what;
    EXPECT_TRUE(d.Active()) << c.what;
    f.now += 250;
    f.manager.RunDue();
    EXPECT_TRUE(f.host.calls.empty()) << c.what << ": " << f.host.calls.front();
  }
}

TEST(SkinDataTest, AllowFormSkinFiltersCalendarsAndReportWindows) {
  struct Case {
    const char* cls;
    bool fastReport;
    bool expected;
  } cases[] = {
      {"SysMonthCal32", false, false}, {"sysmonthcal32", false, true},
      {"TfrPreviewForm", true, false}, {"TfrPreviewForm", false, true},
      {"TFRDesigner", true, true},     {"TForm1", true, true},
  };
  for (const Case& c : cases) {
    TSkinData d;
    if (c.fastReport) d.SkinControls.Include(xcFastReport);
    bool doSkin = true;
    d.AllowFormSkin(c.cls, doSkin);
    EXPECT_EQ(doSkin, c.expected) << c.cls;
  }
  TSkinData d;
  d.OnFormSkin = [](TSkinData&, const std::string& cls, bool& doSkin) {
    doSkin = cls == "SysMonthCal32";
  };
  bool doSkin = false;
  d.AllowFormSkin("SysMonthCal32", doSkin);
  EXPECT_TRUE(doSkin);
}

TEST(SkinDataTest, DestroyedComponentIsForgottenByTheManager) {
  Fixture f;
  auto d = std::make_unique<TSkinData>(&f.manager);
  ASSERT_TRUE(d->ReadSkinStream(StreamOf(NamedSkin("x"))));
  d->Loaded();
  f.manager.WindowActivated();
  d->SetActive(true);
  EXPECT_EQ(f.manager.Current, d.get());
  d.reset();
  EXPECT_EQ(f.manager.Current, nullptr);
  EXPECT_EQ(f.manager.MainSkinData, nullptr);
  EXPECT_TRUE(f.manager.SkinDatas().empty());
  f.now += 250;
  EXPECT_TRUE(f.manager.RunDue());  // the timer fires and finds nothing to do
  EXPECT_TRUE(f.host.calls.size() == 2u);
}

}  // namespace
}  // namespace skin
