// Noctilane's skin: the main window skinned before it is shown, the style items, a damaged or
// missing skin file, the caption's buttons, and the mouse after an error box in either style.
#include "calculator/win/tests/noctilane_windows_fixture.h"

namespace calculator::windows_test {
namespace {

// The main window comes on the screen with its skin: made when it was first activated, the skin
// kept it unpainted for a moment, its labels and fields black rectangles.
TEST_F(NoctilaneWindows, MainWindowIsSkinnedBeforeItIsShown) {
  ASSERT_TRUE(skinnedWhenFirstShown.has_value());
  EXPECT_TRUE(*skinnedWhenFirstShown);
  EXPECT_NE(skin::win::TWinSkinForm::FromWindow(Form1->Handle()), nullptr);
}

// The window's client size, and whether our skin frames it.
struct Look {
  bool skinned;
  int clientWidth, clientHeight;
  bool operator==(const Look&) const = default;
};
Look LookOf(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  return {skin::win::TWinSkinForm::FromWindow(window) != nullptr, r.right, r.bottom};
}

TEST_F(NoctilaneWindows, StyleItemsSwitchTheSkinAndWriteTheSettingsAtOnce) {
  std::error_code ec;
  fs::remove(programFolder / "Noctilane.INI", ec);
  boxes.clear();
  const HWND main = Form1->Handle();
  // The program starts skinned: no settings say otherwise.
  ASSERT_TRUE(PumpUntil([&] { return LookOf(main).skinned; }));
  const Look skinned = LookOf(main);
  const Look plain{false, skinned.clientWidth, skinned.clientHeight};

  Choose(Form1->StyleWindowsClassique1);
  EXPECT_FALSE(Form1->SkinData1.Active());
  EXPECT_FALSE(Form1->Image1->GetVisible());
  EXPECT_TRUE(Form1->StyleWindowsClassique1->GetChecked());
  EXPECT_FALSE(Form1->StyleNoctilane1->GetChecked());
  core::IniFile ini("Noctilane.INI");
  EXPECT_EQ(ini.ReadString("TEXTURES", "APP", "missing"), "0");
  EXPECT_EQ(ini.ReadString("OBSERVATOIRE", "VILLE", ""), "France: Paris");
  EXPECT_TRUE(PumpUntil([&] { return LookOf(main) == plain; }));

  Choose(Form1->StyleNoctilane1);
  EXPECT_TRUE(Form1->SkinData1.Active());
  EXPECT_TRUE(Form1->Image1->GetVisible());
  EXPECT_EQ(core::IniFile("Noctilane.INI").ReadString("TEXTURES", "APP", "missing"), "-1");
  EXPECT_TRUE(PumpUntil([&] { return LookOf(main) == skinned; }));
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(NoctilaneWindows, CorruptSkinFileShowsOneMessageAndTheProgramKeepsItsSkin) {
  const HWND main = Form1->Handle();
  if (!Form1->SkinData1.Active()) Choose(Form1->StyleNoctilane1);
  ASSERT_TRUE(PumpUntil([&] { return LookOf(main).skinned; }));
  const Look skinned = LookOf(main);
  boxes.clear();
  const fs::path file = programFolder / "broken.skn";
  {
    std::ofstream out(file, std::ios::binary);
    out << "no skin in here";
  }
  const skin::SkinLoadStatus status =
      skin::win::ProgramSkinManager().LoadSkinFile(Form1->SkinData1, file.string());
  EXPECT_FALSE(status);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("broken.skn"), std::string::npos) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("The skin in use stays."), std::string::npos) << boxes[0].text;
  EXPECT_TRUE(Form1->SkinData1.Active());
  Pump();
  EXPECT_EQ(LookOf(main), skinned);
  // The program goes on.
  SetDate(1, 1, 2001, 0, 0, 0);
  Form1->SpeedButton4Click();
  EXPECT_FALSE(ResultText(ResultLabel::alt_sun).empty());
  fs::remove(file);
}

// A component without a skin (the stored one did not load): choosing the skinned style says so
// and leaves the settings as they are.
TEST_F(NoctilaneWindows, SkinnedStyleWithoutASkinSaysSo) {
  const HWND main = Form1->Handle();
  Choose(Form1->StyleWindowsClassique1);
  ASSERT_TRUE(PumpUntil([&] { return !LookOf(main).skinned; }));
  Form1->SkinData1.SkinBytes = {'n', 'o', ' ', 's', 'k', 'i', 'n'};
  ASSERT_FALSE(Form1->SkinData1.LoadSkin());
  boxes.clear();
  const std::string app = core::IniFile("Noctilane.INI").ReadString("TEXTURES", "APP", "missing");
  Choose(Form1->StyleNoctilane1);
  EXPECT_FALSE(Form1->SkinData1.Active());
  EXPECT_TRUE(Form1->StyleWindowsClassique1->GetChecked());
  EXPECT_FALSE(Form1->Image1->GetVisible());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("habillage"), std::string::npos) << boxes[0].text;
  EXPECT_EQ(core::IniFile("Noctilane.INI").ReadString("TEXTURES", "APP", "missing"), app);

  // Our own skin back for the tests that follow.
  Form1->SkinData1.SkinBytes = skin::win::EmbeddedSkin();
  ASSERT_TRUE(Form1->SkinData1.LoadSkin());
  Choose(Form1->StyleNoctilane1);
  EXPECT_TRUE(PumpUntil([&] { return LookOf(main).skinned; }));
}

// The system's caption buttons stand a few pixels beside the skin's: skinned, the main window
// and the settings dialog answer none of them, and a real press where they were does nothing.
TEST_F(NoctilaneWindows, CaptionAnswersOnlyForTheSkinsButtons) {
  boxes.clear();
  auto style = [&](bool on) {
    Choose(on ? Form1->StyleNoctilane1 : Form1->StyleWindowsClassique1);
    PumpUntil([&] { return LookOf(Form1->Handle()).skinned == on; });
  };
  skin::testing::ExpectCaptionAnswersOnlyForTheSkinsButtons(Form1->Handle(), "Noctilane", style,
                                                            [&] { EXPECT_TRUE(boxes.empty()); });
  Form2->Show();
  ASSERT_TRUE(PumpUntil([] { return GetForegroundWindow() == Form2->Handle(); }));
  auto dialogStyle = [&](bool on) {
    style(on);
    PumpUntil([&] { return LookOf(Form2->Handle()).skinned == on; });
  };
  skin::testing::ExpectCaptionAnswersOnlyForTheSkinsButtons(
      Form2->Handle(), "Noctilane's settings", dialogStyle, [&] { EXPECT_TRUE(boxes.empty()); });
  Form2->Close();
  Pump();
  style(true);
}

// A button pressed with the mouse, through the system's input as the user's hand does it.
void MouseButton(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof input);
}
void PointAt(TControl* c) {
  RECT r;
  GetClientRect(c->Handle(), &r);
  const POINT p = c->ClientToScreen(POINT{r.right / 2, r.bottom / 2});
  SetCursorPos(p.x, p.y);
}

// Message boxes on the screen, answered as the user does: the mouse button comes up while the box
// shows (the box's loop takes the release), then Enter. Runs from a timer inside the box's own
// loop; every box that appears is answered, so none is left waiting.
std::vector<std::string> answeredBoxes;
HWND boxBeingAnswered = nullptr;
void CALLBACK AnswerBoxes(HWND, UINT, UINT_PTR, DWORD) {
  HWND box = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM found) {
        wchar_t name[16] = {};
        GetClassNameW(h, name, 16);
        if (IsWindowVisible(h) && std::wstring(name) == L"#32770") {
          *reinterpret_cast<HWND*>(found) = h;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&box));
  if (!box) return;
  if (box != boxBeingAnswered) {
    boxBeingAnswered = box;
    wchar_t text[512] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 512);  // the box's message
    answeredBoxes.push_back(core::WideToUtf8(text));
    MouseButton(MOUSEEVENTF_LEFTUP);
    return;
  }
  if (HIWORD(GetQueueStatus(QS_MOUSEBUTTON)) != 0) return;  // the release is not taken yet
  PostMessageW(box, WM_KEYDOWN, VK_RETURN, 1);
  PostMessageW(box, WM_KEYUP, VK_RETURN, 0xC0000001);
}

// "Sauver" pressed with the mouse while the latitude holds 75 minutes: leaving the pages shows the
// error in a real box, which names the field and its range; once it is answered with Enter the
// mouse works again in the settings window and in the main window (no control is left holding
// the capture).
TEST_F(NoctilaneWindows, MouseWorksAfterTheSiteErrorBox) {
  // Skinned (the skin draws and presses the buttons) and in the system's style.
  for (TMenuItem* style : {Form1->StyleNoctilane1, Form1->StyleWindowsClassique1}) {
    const bool skinned = style == Form1->StyleNoctilane1;
    SCOPED_TRACE(skinned ? "skinned" : "system style");
    Choose(style);
    ASSERT_TRUE(PumpUntil([&] { return LookOf(Form1->Handle()).skinned == skinned; }));
    Form2->Show();
    ASSERT_TRUE(PumpUntil([] { return GetForegroundWindow() == Form2->Handle(); }));
    ASSERT_TRUE(PumpUntil([&] { return LookOf(Form2->Handle()).skinned == skinned; }));
    Form2->PageControl1->SetActivePageIndex(0);
    Form2->lat_min->SetValue(75);
    Form2->lat_min->SetFocus();
    Pump();
    const auto recordErrors = Application->OnException;
    Application->OnException = nullptr;  // the default error box, on the screen
    program.StopBoxes();
    answeredBoxes.clear();
    boxBeingAnswered = nullptr;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, AnswerBoxes);

    PointAt(Form2->Button3);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    const bool answered = PumpUntil([] {
      return !answeredBoxes.empty() && !IsWindow(boxBeingAnswered) &&
             HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0;
    });
    const std::vector<std::string> shown = answeredBoxes;
    const HWND capture = GetCapture();
    KillTimer(nullptr, timer);
    program.WatchBoxes();
    Application->OnException = recordErrors;
    ASSERT_TRUE(answered);
    // One box: the press that brought it did not come back as a click once the box was gone.
    EXPECT_EQ(shown, std::vector<std::string>{
                         "Latitude (minutes) : la valeur 75 est hors des limites (0 à 60)."});
    EXPECT_EQ(capture, nullptr);

    // A click on a field of the settings window gives it the focus; one on the main window's
    // date field too.
    PointAt(Form2->alt);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseButton(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(PumpUntil([] { return GetFocus() == Form2->alt->Handle(); }));
    Form2->lat_min->SetValue(52);
    Form2->Close();
    Pump();
    PumpUntil([] { return GetForegroundWindow() == Form1->Handle(); });
    PointAt(Form1->annee);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseButton(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(PumpUntil([] {
      const HWND focus = GetFocus();
      return focus == Form1->annee->Handle() || IsChild(Form1->annee->Handle(), focus);
    }));
  }
  Choose(Form1->StyleNoctilane1);
  EXPECT_TRUE(PumpUntil([] { return LookOf(Form1->Handle()).skinned; }));
}

}  // namespace
}  // namespace calculator::windows_test
