// Pellary's skin: the style items, a missing skin, the caption's buttons and the skinned system
// menu.
#include "obslog/ui/tests/pellary_windows_fixture.h"

namespace obslog::windows_test {
namespace {

TEST_F(PellaryWindows, StyleItemsSwitchTheSkinAndKeepTheClientSize) {
  const HWND main = Form1->Handle();
  auto client = [&] {
    RECT r;
    GetClientRect(main, &r);
    return std::pair{r.right, r.bottom};
  };
  auto skinned = [&] { return skin::win::TWinSkinForm::FromWindow(main) != nullptr; };
  // No APP_PELLARY: the program starts in the system's look.
  EXPECT_FALSE(Form1->SkinData1.Active());
  EXPECT_FALSE(skinned());
  const auto plain = client();

  Form1->StyleNoctilane1->Click();
  EXPECT_TRUE(Form1->SkinData1.Active());
  EXPECT_TRUE(Form1->StyleNoctilane1->GetChecked());
  ASSERT_TRUE(PumpUntil(skinned));
  EXPECT_EQ(client(), plain);
  RECT outer;
  GetWindowRect(main, &outer);
  EXPECT_GT(outer.bottom - outer.top - plain.second, 0);

  Form1->StyleWindowsClassique1->Click();
  EXPECT_FALSE(Form1->SkinData1.Active());
  EXPECT_TRUE(Form1->StyleWindowsClassique1->GetChecked());
  ASSERT_TRUE(PumpUntil([&] { return !skinned(); }));
  EXPECT_EQ(client(), plain);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PellaryWindows, StyleItemWithoutASkinSaysSoAndStaysInTheSystemsLook) {
  const HWND main = Form1->Handle();
  // A skin file that cannot be read says so in one box and keeps the skin the component has.
  const fs::path file = programFolder / "broken.skn";
  WriteFile(file, "no skin in here");
  EXPECT_FALSE(skin::win::ProgramSkinManager().LoadSkinFile(Form1->SkinData1, file.string()));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(Form1->SkinData1.NoSkin());
  boxes.clear();
  // A stored skin that does not load leaves the component without one.
  Form1->SkinData1.SkinBytes = {'n', 'o', ' ', 's', 'k', 'i', 'n'};
  ASSERT_FALSE(Form1->SkinData1.LoadSkin());

  Form1->StyleNoctilane1->Click();
  EXPECT_FALSE(Form1->SkinData1.Active());
  EXPECT_TRUE(Form1->StyleWindowsClassique1->GetChecked());
  EXPECT_FALSE(Form1->StyleNoctilane1->GetChecked());
  EXPECT_EQ(skin::win::TWinSkinForm::FromWindow(main), nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, skin::win::kNoSkinLoadedMessage);

  // The system's look chosen again says nothing more.
  Form1->StyleWindowsClassique1->Click();
  EXPECT_EQ(boxes.size(), 1u);
}

// The system's caption buttons stand a few pixels beside the skin's: skinned, the main window
// answers none of them, and a real press where they were closes, saves and opens nothing.
TEST_F(PellaryWindows, CaptionAnswersOnlyForTheSkinsButtons) {
  int closes = 0;
  const auto close = Form1->OnClose;
  Form1->OnClose = [&](TObject* sender, TCloseAction& action) {
    ++closes;
    close(sender, action);
  };
  auto style = [&](bool on) {
    (on ? Form1->StyleNoctilane1 : Form1->StyleWindowsClassique1)->Click();
    PumpUntil(
        [&] { return (skin::win::TWinSkinForm::FromWindow(Form1->Handle()) != nullptr) == on; });
  };
  skin::testing::ExpectCaptionAnswersOnlyForTheSkinsButtons(Form1->Handle(), "Pellary", style, [&] {
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(boxes.empty());
  });
  Form1->OnClose = close;
}

TEST_F(PellaryWindows, SkinnedSystemMenuClosesOnceAndNeverFromTheKeyboard) {
  Form1->StyleNoctilane1->Click();
  const HWND main = Form1->Handle();
  ASSERT_TRUE(PumpUntil([&] { return skin::win::TWinSkinForm::FromWindow(main) != nullptr; }));
  skin::win::TWinSkinForm& skin = *skin::win::TWinSkinForm::FromWindow(main);
  uint32_t now = 100000;
  skin.Clock = [&] { return now; };
  int menus = 0;
  skin.TrackSystemMenu = [&](HMENU, int, int) {
    ++menus;
    return 0u;
  };
  // Each close runs the window's close handling, which saves the reports and the settings.
  int closes = 0;
  const auto close = Form1->OnClose;
  Form1->OnClose = [&](TObject* sender, TCloseAction& action) {
    ++closes;
    close(sender, action);
  };
  size_t icon = 0;
  while (icon < skin.Buttons().size() && skin.Buttons()[icon].Action != 3) ++icon;
  ASSERT_LT(icon, skin.Buttons().size()) << "our skin has the icon button";
  RECT w;
  GetWindowRect(main, &w);
  const skin::Rect r = skin.ButtonRects()[icon];
  ASSERT_FALSE(r.IsEmpty());
  const LPARAM at = MAKELPARAM(w.left + (r.Left + r.Right) / 2, w.top + (r.Top + r.Bottom) / 2);
  POINT inClient{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  ScreenToClient(main, &inClient);
  auto click = [&] {
    SendMessageW(main, WM_NCLBUTTONDOWN, SendMessageW(main, WM_NCHITTEST, 0, at), at);
    // Captured: the release comes to the client, over the icon.
    SendMessageW(main, WM_LBUTTONUP, 0, MAKELPARAM(inClient.x, inClient.y));
    Application->ProcessMessages();
  };

  // Alt+Space, then again at once: one menu, no close.
  SendMessageW(main, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  now += 100;
  SendMessageW(main, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  Application->ProcessMessages();
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(closes, 0);

  // A double click on the icon: the menu, then one close, whatever the clicks of the gesture.
  now += 5000;
  click();
  EXPECT_EQ(menus, 2);
  now += 100;
  SendMessageW(main, WM_NCLBUTTONDBLCLK, HTCAPTION, at);
  now += 50;
  click();
  EXPECT_TRUE(PumpUntil([&] { return closes > 0; }));
  Application->ProcessMessages();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  EXPECT_NE(ReadFile(programFolder / "Noctilane.INI").find("APP_PELLARY=1"), std::string::npos);
}

}  // namespace
}  // namespace obslog::windows_test
