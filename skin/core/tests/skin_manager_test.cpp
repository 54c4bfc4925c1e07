#include "skin/core/skin_manager.h"

#include <gtest/gtest.h>

#include "skin/core/tests/test_skins.h"
#include "skin/core/win_constants.h"

namespace skin {
namespace {

using namespace win32;
using testing::NamedSkin;
using testing::StreamOf;

constexpr uint32_t kOverlapped = 0x00CF0000;  // caption, system menu, sizing frame, both boxes

struct Fixture {
  SkinManagerHost host;
  TSkinManage manager{host, PlatformInfo{}, [] { return uint64_t(0); }};

  std::unique_ptr<TSkinData> Add(TSkinFormType type, uintptr_t owner = 0, bool withSkin = true) {
    auto d = std::make_unique<TSkinData>(&manager);
    d->SkinFormtype = type;
    d->OwnerWindow = owner;
    if (withSkin) {
      EXPECT_TRUE(d->ReadSkinStream(StreamOf(NamedSkin("x"))));
    }
    d->Loaded();
    return d;
  }
};

WindowFacts Form(const char* cls = "TForm1") {
  WindowFacts w;
  w.Handle = 0x100;
  w.ClassName = cls;
  w.Style = kOverlapped;
  w.Width = 400;
  w.Height = 300;
  w.HasForm = true;
  return w;
}

TEST(SkinManagerTest, SkinWindowTestsTheWindowFactsInOrder) {
  using V = SkinWindowVerdict;
  auto with = [](auto change) {
    WindowFacts w = Form();
    change(w);
    return w;
  };
  struct Case {
    const char* what;
    WindowFacts facts;
    V expected;
  } cases[] = {
      {"a form", Form(), V::Skin},
      {"already skinned", with([](WindowFacts& w) { w.AnswersSkinQuery = true; }),
       V::AlreadySkinned},
      {"held already", with([](WindowFacts& w) { w.HasSkinObject = true; }), V::AlreadySkinned},
      {"plain child", with([](WindowFacts& w) {
         w.Style = kWsChild;
         w.ParentClassName = "TForm1";
       }),
       V::PlainChild},
      {"MDI child by its client", with([](WindowFacts& w) {
         w.Style = kWsChild | kOverlapped;
         w.ParentClassName = "MDICLIENT";
       }),
       V::Skin},
      {"common dialog of another module", with([](WindowFacts& w) {
         w.ClassName = "#32770";
         w.HasForm = false;
         w.OwnModule = false;
       }),
       V::Skin},
      {"another module's window", with([](WindowFacts& w) {
         w.ClassName = "Edit";
         w.HasForm = false;
         w.OwnModule = false;
       }),
       V::ForeignWindow},
      {"own module's plain window", with([](WindowFacts& w) { w.HasForm = false; }), V::Skin},
      {"zero width", with([](WindowFacts& w) { w.Width = 0; }), V::ZeroArea},
      {"zero-sized MDI child", with([](WindowFacts& w) {
         w.Height = 0;
         w.ExStyle = kWsExMdiChild;
       }),
       V::Skin},
      {"tag 99", with([](WindowFacts& w) { w.FormTag = 99; }), V::Tag99},
      {"tag 98", with([](WindowFacts& w) { w.FormTag = 98; }), V::Skin},
      {"application window", with([](WindowFacts& w) { w.ClassName = "TApplication"; }),
       V::ApplicationWindow},
      {"preview allowed by the options",
       with([](WindowFacts& w) { w.ClassName = "TPrintPREVIEW"; }), V::Skin},
      {"calendar", with([](WindowFacts& w) { w.ClassName = "SysMonthCal32"; }), V::Filtered},
  };
  Fixture f;
  auto main = f.Add(TSkinFormType::sfMainform);
  f.manager.SkinOn = true;
  for (const Case& c : cases) {
    const SkinWindowDecision d = f.manager.CheckSkinWindow(c.facts);
    EXPECT_EQ(d.Verdict, c.expected) << c.what;
    if (d) {
      EXPECT_EQ(d.Data, main.get()) << c.what;
    }
  }

  // A tag of 99 refuses a form whatever DisableTag says.
  main->DisableTag = 5;
  EXPECT_EQ(f.manager.CheckSkinWindow(with([](WindowFacts& w) { w.FormTag = 99; })).Verdict,
            V::Tag99);
  // Without xoPreview a preview window of any letter case stays plain.
  main->Options.Exclude(xoPreview);
  EXPECT_EQ(f.manager.CheckSkinWindow(with([](WindowFacts& w) { w.ClassName = "TPrintPREVIEW"; }))
                .Verdict,
            V::Filtered);
  // While skinning walks the forms, plain children are taken too.
  f.manager.SkinAll = true;
  EXPECT_EQ(f.manager
                .CheckSkinWindow(with([](WindowFacts& w) {
                  w.Style = kWsChild;
                  w.ParentClassName = "TForm1";
                }))
                .Verdict,
            V::Skin);
  f.manager.SkinOn = false;
  EXPECT_EQ(f.manager.CheckSkinWindow(Form()).Verdict, V::SwitchedOff);
}

TEST(SkinManagerTest, SkinWindowNeedsAComponentWithASkin) {
  Fixture f;
  auto bare = f.Add(TSkinFormType::sfMainform, 0, false);
  f.manager.SkinOn = true;
  EXPECT_EQ(f.manager.CheckSkinWindow(Form()).Verdict, SkinWindowVerdict::NoSkinData);
  Fixture empty;
  empty.manager.SkinOn = true;
  EXPECT_EQ(empty.manager.CheckSkinWindow(Form()).Verdict, SkinWindowVerdict::NoSkinData);
}

TEST(SkinManagerTest, ChooseSkinDataPrefersTheFormsOwnThenDialogThenMainComponent) {
  Fixture f;
  auto dll = f.Add(TSkinFormType::sfDLL);
  auto main1 = f.Add(TSkinFormType::sfMainform);
  auto own1 = f.Add(TSkinFormType::sfOnlyThisForm, 0x200);
  auto main2 = f.Add(TSkinFormType::sfMainform);
  auto own2 = f.Add(TSkinFormType::sfOnlyThisForm, 0x200);
  auto dialog = f.Add(TSkinFormType::sfDialog);
  struct Case {
    uintptr_t window;
    const char* cls;
    TSkinData* expected;
  } cases[] = {
      {0x200, "TForm2", own2.get()},         {0x200, "#32770", own2.get()},
      {0x300, "#32770", dialog.get()},       {0x300, "TMessageForm", dialog.get()},
      {0x300, "tmessageform", dialog.get()}, {0x300, "TForm3", main2.get()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(f.manager.ChooseSkinData(c.window, c.cls), c.expected) << c.cls;
  EXPECT_EQ(f.manager.MainSkinData, main1.get());

  Fixture g;
  auto onlyDll = g.Add(TSkinFormType::sfDLL);
  auto g2 = g.Add(TSkinFormType::sfDialog);
  EXPECT_EQ(g.manager.ChooseSkinData(1, "TForm1"), onlyDll.get());  // the first registered
  Fixture h;
  auto hMain = h.Add(TSkinFormType::sfMainform);
  EXPECT_EQ(h.manager.ChooseSkinData(1, "#32770"), hMain.get());  // no dialog component
  Fixture none;
  EXPECT_EQ(none.manager.ChooseSkinData(1, "TForm1"), nullptr);
}

TEST(SkinManagerTest, RequestsBeforeTheFirstActivationOnlySwitch) {
  Fixture f;
  auto d = f.Add(TSkinFormType::sfMainform);
  f.manager.RequestAction(SkinAction::SkinAll);
  EXPECT_TRUE(f.manager.SkinOn);
  EXPECT_FALSE(f.manager.Deadline());
  f.manager.RequestAction(SkinAction::Refresh);
  EXPECT_TRUE(f.manager.SkinOn);
  f.manager.RequestAction(SkinAction::RemoveAll);
  EXPECT_FALSE(f.manager.SkinOn);
  EXPECT_FALSE(f.manager.Deadline());
  f.manager.WindowActivated();
  EXPECT_EQ(f.manager.State, 1);
  f.manager.RequestAction(SkinAction::SkinAll);
  EXPECT_TRUE(f.manager.Deadline());
}

TEST(SkinManagerTest, PopupMenusAreSkinnedByTheirKind) {
  struct Case {
    int context;
    TSkinControlTypes kinds;
    bool expected;
  } cases[] = {
      {0, {xcPopupMenu}, true},
      {0, {xcMainMenu, xcSystemMenu}, false},
      {1, {xcMainMenu}, true},
      {1, {xcMenuItem}, true},
      {1, {xcPopupMenu}, false},
      {2, {xcSystemMenu}, true},
      {2, {xcMainMenu, xcPopupMenu}, false},
  };
  for (const Case& c : cases) {
    TSkinData d;
    d.SkinControls = c.kinds;
    EXPECT_EQ(TSkinManage::PopupMenuSkinned(c.context, d), c.expected)
        << c.context << " " << c.kinds.ToBits();
  }
}

}  // namespace
}  // namespace skin
