// The programs' skin data component under Wine: our skin, embedded in this test program as in
// the two programs, loads into a main window's component with the kinds and options each
// program stores; a skin that does not load leaves the component off without a word.
#include "skin/win/skin_component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skin {
namespace {

using win::SkinHostProgram;
using win::TWinSkinManager;

TEST(SkinComponentTest, EmbeddedSkinLoadsAsEachProgramStoresIt) {
  const std::vector<uint8_t> embedded = win::EmbeddedSkin();
  ASSERT_FALSE(embedded.empty()) << "no SKINDATA resource";
  struct Case {
    SkinHostProgram program;
    bool transparent;
  } cases[] = {{SkinHostProgram::Noctilane, true}, {SkinHostProgram::Pellary, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.program));
    TWinSkinManager manager;
    std::vector<std::string> messages;
    manager.ShowMessage = [&](const std::string& text) { messages.push_back(text); };
    TSkinData data(&manager.Manage());
    EXPECT_TRUE(win::LoadMainSkinData(data, c.program));
    EXPECT_TRUE(data.Active());
    EXPECT_FALSE(data.NoSkin());
    ASSERT_NE(data.Skin(), nullptr);
    EXPECT_TRUE(manager.HookInstalled());
    EXPECT_TRUE(manager.Manage().SkinOn) << "the first activated window is skinned";
    EXPECT_EQ(manager.Manage().MainSkinData, &data);
    // Both programs run with the same kinds: menu items go, the system menu stays.
    EXPECT_FALSE(data.SkinControls.Has(xcMenuItem));
    EXPECT_TRUE(data.SkinControls.Has(xcSystemMenu));
    EXPECT_TRUE(data.SkinControls.Has(xcMainMenu));
    EXPECT_EQ(data.Options.Has(xoTransparent), c.transparent);
    EXPECT_TRUE(data.Options.Has(xoPreview));
    EXPECT_TRUE(data.MenuMerge);
    EXPECT_EQ(data.Skin3rd(), DefaultSkin3rd());
    EXPECT_TRUE(messages.empty());
  }
}

TEST(SkinComponentTest, ASkinThatDoesNotLoadLeavesTheProgramUnskinnedAndSilent) {
  const std::vector<uint8_t> corrupt = {'S', 'k', 'i', 'n', '?', 0, 1, 2, 3, 4, 5, 6, 7};
  for (std::span<const uint8_t> container :
       {std::span<const uint8_t>(corrupt), std::span<const uint8_t>()}) {
    SCOPED_TRACE(container.size());
    TWinSkinManager manager;
    int messages = 0;
    manager.ShowMessage = [&](const std::string&) { ++messages; };
    TSkinData data(&manager.Manage());
    EXPECT_FALSE(win::LoadMainSkinData(data, SkinHostProgram::Noctilane, container));
    EXPECT_TRUE(data.NoSkin());
    EXPECT_FALSE(data.Active()) << "on with nothing to skin with";
    EXPECT_FALSE(manager.Manage().SkinOn);
    data.SetActive(true);  // the style item
    EXPECT_FALSE(data.Active());
    EXPECT_EQ(messages, 0);
  }
}

}  // namespace
}  // namespace skin
