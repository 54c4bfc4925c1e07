// Noctilane's settings window: the site, the cities and their file, the maps, saving on leaving
// the pages and reloading the stored settings.
#include "calculator/win/tests/noctilane_windows_fixture.h"

namespace calculator::windows_test {
namespace {

TEST_F(NoctilaneWindows, SettingsWindowSiteCityAndHelp) {
  // A city chosen from the list sets the fields and the site at once.
  int santiago = -1;
  for (int i = 0; i < Form2->ville->Items()->Count(); ++i)
    if (Form2->ville->Items()->Get(i).rfind("Chile: Santiago", 0) == 0) santiago = i;
  ASSERT_GE(santiago, 0);
  Form2->ville->SetItemIndex(santiago);
  Form2->villeChange(Form2->ville);
  EXPECT_EQ(Form2->lat_d->GetText(), "S");
  EXPECT_NEAR(Form1->Inputs.Observer.Latitude, -33.4, 0.1);
  EXPECT_GT(Form1->Inputs.Observer.Longitude, 70);
  // "OK" keeps that site and refreshes the main window's observatory panel on closing.
  Form2->Show();
  Form2->Button2Click();
  EXPECT_FALSE(Form2->GetVisible());
  EXPECT_EQ(Text(Form1->Label21).rfind("-33°", 0), 0u) << Text(Form1->Label21);
  // Help of the page shown, in French while French is checked.
  boxes.clear();
  Form2->PageControl1->SetActivePageIndex(3);
  Form2->Button15Click(nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].flags & MB_ICONINFORMATION, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_EQ(boxes[0].text.rfind("Cette section permet de configurer quelques", 0), 0u);
  Form2->PageControl1->SetActivePageIndex(0);
  // Back to Paris for the tests that follow.
  for (int i = 0; i < Form2->ville->Items()->Count(); ++i)
    if (Form2->ville->Items()->Get(i) == "France: Paris") Form2->ville->SetItemIndex(i);
  Form2->villeChange(Form2->ville);
  EXPECT_NEAR(Form1->Inputs.Observer.Latitude, 48.8817, 1e-4);
}

// A map that fails is reported once, with why, however often the settings are applied ("OK" of
// the settings here; the start-up applies them twice); another failure is shown.
TEST_F(NoctilaneWindows, AFailedMapIsReportedOnceWithItsReason) {
  winui::TEdit* field = Form2->MapFields()[0];
  const std::string before = field->GetText();
  fs::create_directories(programFolder / "TEXTURES");
  std::ofstream(programFolder / "TEXTURES" / "empty.jpg", std::ios::binary).flush();
  std::ofstream(programFolder / "TEXTURES" / "huge.jpg", std::ios::binary)
      << imaging::MakeJpegClaiming(30000, 30000);
  boxes.clear();
  field->SetText("TEXTURES\\empty.jpg");
  for (int i = 0; i < 3; ++i) {
    Form2->Show();
    Form2->Button2Click();
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("Error loading Maps\nTEXTURES\\empty.jpg (the file is empty)"),
            std::string::npos)
      << boxes[0].text;
  field->SetText("TEXTURES\\huge.jpg");
  Form2->Button2Click();
  Form2->Button2Click();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[1].text.find("30000 x 30000 pixels is too large"), std::string::npos)
      << boxes[1].text;
  field->SetText("TEXTURES\\empty.jpg");  // another failure than the last one shown: shown
  Form2->Button2Click();
  EXPECT_EQ(boxes.size(), 3u);
  field->SetText(before);
  Form2->Button2Click();
}

// The calculation reads the site from its record, which the site handlers write whole ("OK"
// here); a latitude being typed is not taken before. The altitude and the city are the settings'
// and the report's (the calculation reads neither).
TEST_F(NoctilaneWindows, SiteHandlersWriteTheWholeSiteRecord) {
  const double before = Form1->Inputs.Observer.Latitude;
  const int degrees = Form2->lat_deg->GetValue();
  Form2->lat_deg->SetValue(degrees + 1);
  Form2->alt->SetText("35.5");
  Form1->SpeedButton4Click();
  EXPECT_EQ(Form1->Inputs.Observer.Latitude, before);
  Form2->Show();
  Form2->Button2Click();
  EXPECT_NEAR(Form1->Inputs.Observer.Latitude, before + 1, 1e-9);
  EXPECT_EQ(Form2->AltitudeValue(), 35.5);
  EXPECT_EQ(Form2->SettingsFromControls().City, Form2->ville->GetText());
  Form2->lat_deg->SetValue(degrees);
  Form2->alt->SetText("0");
  Form2->Show();
  Form2->Button2Click();
  EXPECT_NEAR(Form1->Inputs.Observer.Latitude, 48.8817, 1e-4);
  EXPECT_EQ(Form2->AltitudeValue(), 0);
}

TEST_F(NoctilaneWindows, AddingACity) {
  const fs::path list = programFolder / "DATABASE" / "city.csv";
  const std::string original = ReadFile(list);
  const int count = Form2->ville->Items()->Count();
  Form2->SpeedButton1Click(nullptr);
  ASSERT_TRUE(Form13->GetVisible());
  boxes.clear();
  Form13->ville->SetText("Lyon;45");
  Form13->Button1Click();
  ASSERT_EQ(boxes.size(), 1u);  // refused: it would split the line for both programs
  EXPECT_EQ(ReadFile(list), original);
  Form13->ville->SetText("");
  Form13->Button1Click();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "Veuillez remplir tous les Champs");
  Form13->ville->SetText("Lyon");
  Form13->lat_deg->SetValue(45);
  Form13->lat_min->SetValue(45);
  Form13->lon_deg->SetValue(4);
  Form13->lon_min->SetValue(50);
  Form13->Button1Click();
  EXPECT_FALSE(Form13->GetVisible());
  EXPECT_EQ(ReadFile(list), original + "Lyon;45;45;0;N;4;50;0;E\r\n");
  ASSERT_EQ(Form2->ville->Items()->Count(), count + 1);
  EXPECT_EQ(Form2->ville->Items()->Get(count), "Lyon");
}

// Settings window, "+", then "Ajouter une ville" closed (its close box or its button): the
// settings window is in front with the focus, and a click on it lands on it, not on the main
// window behind.
TEST_F(NoctilaneWindows, ClosingAddACityBringsBackTheSettingsWindow) {
  auto landsOnSettings = [] {
    RECT r;
    GetWindowRect(Form2->Handle(), &r);
    HWND under = WindowFromPoint(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    return under == Form2->Handle() || IsChild(Form2->Handle(), under);
  };
  for (bool closeBox : {true, false}) {
    SCOPED_TRACE(closeBox ? "close box" : "button");
    Form2->Show();
    ASSERT_TRUE(PumpUntil([] { return GetForegroundWindow() == Form2->Handle(); }));
    Form2->SpeedButton1Click(nullptr);
    ASSERT_TRUE(PumpUntil([] { return GetForegroundWindow() == Form13->Handle(); }));
    if (closeBox) {
      SendMessageW(Form13->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    } else {
      Form13->ville->SetText("Nantes");
      Form13->Button1Click();
    }
    Pump();
    EXPECT_FALSE(Form13->GetVisible());
    EXPECT_EQ(GetForegroundWindow(), Form2->Handle());
    HWND focus = GetFocus();
    EXPECT_TRUE(focus && IsChild(Form2->Handle(), focus));
    EXPECT_TRUE(landsOnSettings());
    Form2->Close();
    Pump();
  }
}

// Leaving the settings pages for a button below saves the settings before the button acts.
TEST_F(NoctilaneWindows, LeavingTheSettingsPagesSaves) {
  std::error_code ec;
  fs::remove(programFolder / "Noctilane.INI", ec);
  Form2->Show();
  Form2->lat_deg->SetFocus();
  Pump();
  EXPECT_FALSE(fs::exists(programFolder / "Noctilane.INI"));
  Form2->Button15->SetFocus();
  Pump();
  EXPECT_TRUE(fs::exists(programFolder / "Noctilane.INI"));
  Form2->Close();
  Pump();
}

// The reload of the start-up sequence applies what the file holds; a skin switch that is no
// truth value takes its default and the keys after it still apply.
TEST_F(NoctilaneWindows, ReloadAppliesTheStoredSettings) {
  {
    std::ofstream ini(programFolder / "Noctilane.INI", std::ios::binary);
    ini << "[OBSERVATOIRE]\r\nLATITUDE_deg=45\r\nLATITUDE_min=45\r\nLONGITUDE_deg=4\r\nLONGITUDE_"
           "min=50\r\n"
           "LONGITUDE_sec=0\r\nLATITUDE_sec=0\r\nALTITUDE=35.5\r\nVILLE=Lyon\r\n"
           "[DATE]\r\nTU_MIN=45\r\n[TEXTURES]\r\nAPP=peut-etre\r\n[OPTIONS]\r\nLANGUE=3\r\n"
           "[MAP]\r\nMOON=C:\\cartes\\lune.jpg\r\n";
  }
  Form2->Button4Click();
  EXPECT_NEAR(Form1->Inputs.Observer.Latitude, 45.75, 1e-9);
  EXPECT_NEAR(Form1->Inputs.Observer.Longitude, -(4 + 50 / 60.0), 1e-9);
  EXPECT_EQ(Form2->AltitudeValue(), 35.5);
  EXPECT_EQ(Form2->tu_min->GetValue(), 30);  // clamped to its range
  EXPECT_TRUE(Form1->SkinData1.Active());    // the default of a bad value
  EXPECT_TRUE(Form1->Espagnol1->GetChecked());
  EXPECT_FALSE(Form1->Francais1->GetChecked());
  EXPECT_EQ(Form2->map_moon->GetText(), "C:\\cartes\\lune.jpg");
  EXPECT_EQ(Form1->Programme1->GetCaption(),
            core::IniFile("LANG/language_es.ini").ReadString("menu", "m1", "?"));
  // Saving keeps all of it; then back to the defaults for the tests that follow.
  Form2->Button3Click();
  const TNoctilaneSettings saved = LoadSettingsFile("Noctilane.INI");
  EXPECT_EQ(saved.Language, slSpanish);
  EXPECT_EQ(saved.Altitude, 35.5);
  EXPECT_EQ(saved.Maps[miMoon], "C:\\cartes\\lune.jpg");
  std::error_code ec;
  fs::remove(programFolder / "Noctilane.INI", ec);
  Form2->Button4Click();
  EXPECT_TRUE(Form1->Francais1->GetChecked());
  EXPECT_NEAR(Form1->Inputs.Observer.Latitude, 48.8817, 1e-4);
}

}  // namespace
}  // namespace calculator::windows_test
