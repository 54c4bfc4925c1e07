// Noctilane's tool windows in-process under Wine: the program's windows are created in a program
// folder of the test's own and the main window is shown (the start-up sequence runs, with the
// settings of a missing settings file); the tests drive the transit searches, the ephemeris
// generator and its viewer, and the memo printing onto a memory page.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <vector>

#include "calculator/core/date_time_fields.h"
#include "calculator/win/forms.h"
#include "calculator/win/main_form.h"
#include "calculator/win/noctilane_program.h"
#include "calculator/win/pellary_link.h"
#include "calculator/win/settings_form.h"
#include "calculator/win/tool_forms.h"
#include "core/text.h"
#include "test_support/program_windows.h"
#include "test_support/test_files.h"
#include "test_support/win_input.h"
#include "test_support/wine_test_support.h"
#include "winui/application.h"
#include "winui/memo_print.h"
#include "winui/timer.h"

namespace calculator {
namespace {

namespace fs = std::filesystem;
using namespace winui;
using Lines = std::vector<std::string>;

nltest::ProgramWatch program;
std::vector<nltest::ShownBox>& boxes = program.boxes;  // message boxes shown
std::vector<std::string>& errors = program.errors;     // errors that reached the default error box
fs::path programFolder;

using nltest::ReadFile;

Lines MemoLines(TMemo* memo) { return memo->Lines()->ToVector(); }

Lines Used(Lines lines) {
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// A click on a button as the user makes it (its parent gets the notification).
void Click(TControl* c) { nltest::ClickAt(c->Handle(), 4, 4); }

// With NL_SHOT_DIR set, the window as the screen shows it, as a BMP for a person to look at;
// nothing is checked on it.
void SaveShot(TForm* form, const char* name) { nltest::SaveWindowShot(form->Handle(), name); }

class ToolWindowsEnvironment : public nltest::ProgramEnvironment {
 public:
  ToolWindowsEnvironment() : ProgramEnvironment("noctilane-tools", program) {}

 private:
  void FillFolder(const nltest::ProgramFolder& folder) override {
    programFolder = folder.Path();
    folder.CopyData({"DATABASE/city.csv", "LANG/language_fr.ini", "LANG/language_uk.ini"});
  }
  void StartProgram() override {
    CreateNoctilaneForms();
    Form1->Show();  // returns once the start-up sequence has run
  }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ToolWindowsEnvironment);

void SetDate(TSpinEdit* d, TSpinEdit* m, TSpinEdit* y, int day, int month, int year) {
  d->SetValue(day);
  m->SetValue(month);
  y->SetValue(year);
}

// The search of Jupiter's System II meridian at longitude 114 from 5 March 2007 (the transits of
// the Great Red Spot that day).
void ChooseJupiterSpotSearch() {
  Form9->plan->SetText("Jupiter");
  Form9->syst->SetText("Système II");
  Form9->long_->SetValue(114);
  SetDate(Form9->jour, Form9->mois, Form9->annee, 5, 3, 2007);
}

// Clicks the start control a few times while the window's loop runs, noting whether that
// control and the main window could be used meanwhile.
class ClickWhileRunning {
 public:
  ClickWhileRunning(TControl* start, std::function<bool()> running) : timer_(nullptr) {
    timer_.SetInterval(1);
    timer_.OnTimer = [this, start, running](TObject*) {
      if (!running() || clicks == 3) return;
      ++clicks;
      startEnabled = startEnabled || start->GetEnabled();
      mainEnabled = mainEnabled || IsWindowEnabled(Form1->Handle());
      Click(start);
    };
    timer_.SetEnabled(true);
  }
  int clicks = 0;
  bool startEnabled = false;
  bool mainEnabled = false;

 private:
  TTimer timer_;
};

const std::string kStars(56, '*');

// The program's windows live for the whole run; every test starts from them as they come up
// (French, nothing shown, the animation stopped with its 30-second step, no results written) so
// that no test depends on what an earlier one left.
class ToolWindows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    defaultChooseVideoFile_ = Form3->ChooseVideoFile;
    defaultDrawFrame_ = Form3->DrawFrame;
  }
  void SetUp() override {
    errors.clear();
    boxes.clear();
    for (TForm* form : {static_cast<TForm*>(Form8), static_cast<TForm*>(Form9),
                        static_cast<TForm*>(Form11), static_cast<TForm*>(Form14)}) {
      form->Hide();
    }
    Form3->SpeedButton4Click();
    Form3->CheckBox1->SetChecked(false);
    if (Form3->GetHeight() != 146) Form3->Button2Click();
    Form3->ComboBox1->SetItemIndex(-1);
    Form3->ComboBox1->SetText("...");
    Form3->jour->SetValue(0);
    Form3->h->SetValue(0);
    Form3->mn->SetValue(0);
    Form3->s->SetValue(30);
    Form3->AskCompressor = true;
    Form3->ChooseVideoFile = defaultChooseVideoFile_;
    Form3->DrawFrame = defaultDrawFrame_;
    Form3->Hide();
    if (!Form1->Francais1->GetChecked()) Form1->Francais1Click(nullptr);
    std::error_code ec;
    fs::remove_all(programFolder / "RESULT", ec);
    fs::remove(programFolder / "jupiter.avi", ec);
    errors.clear();
    boxes.clear();
  }

 private:
  static inline std::function<bool(std::string&)> defaultChooseVideoFile_;
  static inline std::function<void(HDC, int, int)> defaultDrawFrame_;
};

TEST_F(ToolWindows, GreatRedSpotTransitsInUniversalTime) {
  ASSERT_EQ(Form2->tu->GetValue(), 1);
  Form8->Show();
  SetDate(Form8->jour, Form8->mois, Form8->annee, 5, 3, 2007);
  ClickWhileRunning clicker(Form8->SpeedButton1, [] { return Form8->Searching(); });
  const auto start = std::chrono::steady_clock::now();
  Click(Form8->SpeedButton1);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ::testing::Test::RecordProperty("search_seconds", std::to_string(seconds));
  std::printf("one day's GRS search with its window: %.3f s\n", seconds);

  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(MemoLines(Form8->Memo1),
            (Lines{kStars, "GRS Transit  Jupiter system II", "Longitude =114°", kStars, " ",
                   "5/3/2007 >> 00h40min UT", "5/3/2007 >> 10h36min UT", "5/3/2007 >> 20h32min UT",
                   "", ""}));
  EXPECT_EQ(Form8->Gauge1->GetPosition(), 23);
  EXPECT_EQ(Form2->tu->GetValue(), 1);
  EXPECT_EQ(Form1->Inputs.TimeSettings.TimeZoneHours, 1);
  // A second click while it ran started nothing (the button was off), and the main window went
  // back to the present moment.
  EXPECT_GT(clicker.clicks, 0);
  EXPECT_FALSE(clicker.startEnabled);
  EXPECT_TRUE(Form8->SpeedButton1->GetEnabled());
  SYSTEMTIME now;
  GetLocalTime(&now);
  EXPECT_EQ(Form1->annee->GetValue(), now.wYear);
  SaveShot(Form8, "grs.bmp");
  Form8->Hide();
}

TEST_F(ToolWindows, MeridianTransitsInEitherLanguage) {
  Form9->Show();
  ChooseJupiterSpotSearch();
  ClickWhileRunning clicker(Form9->Button1, [] { return Form9->Searching(); });
  Click(Form9->Button1);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(Used(MemoLines(Form9->Memo1)),
            (Lines{"Passage au Méridien :", "Planète : Jupiter  Système II  Longitude : 114°", "",
                   "5/3/2007 >> 00h40m UT", "5/3/2007 >> 10h36m UT", "5/3/2007 >> 20h32m UT"}));
  EXPECT_GT(clicker.clicks, 0);
  EXPECT_FALSE(clicker.startEnabled);
  // The main window's fields rest at 00:00:00 of the next day.
  EXPECT_EQ(Form1->jour->GetValue(), 6);
  EXPECT_EQ(Form1->mois->GetValue(), 3);
  EXPECT_EQ(Form1->HH->GetValue(), 0);
  EXPECT_EQ(Form1->MM->GetValue(), 0);
  SaveShot(Form9, "meridian.bmp");

  Form1->Anglais1Click(nullptr);
  Form9->plan->SetText("Saturne");
  Form9->syst->SetText("Système III");
  Form9->Button1Click();
  const Lines english = MemoLines(Form9->Memo1);
  EXPECT_EQ(english[0], "Meridian Transit :");
  EXPECT_EQ(english[1], "Planets : Saturn  Système III  Longitude : 114°");
  Form1->Francais1Click(nullptr);

  // Text that names no item searches nothing.
  Form9->plan->SetText("Uranus");
  Form9->Button1Click();
  EXPECT_EQ(Used(MemoLines(Form9->Memo1)), Lines{});
  Form9->plan->SetText("Jupiter");
  Form9->Hide();
}

// The main window's minute field follows the search where it can be seen; a field the search
// window covers whole keeps its text until the search ends, then shows where the search left it.
TEST_F(ToolWindows, FieldsFollowTheSearchWhereTheyCanBeSeen) {
  ChooseJupiterSpotSearch();
  Form9->Show();
  RECT mm{};
  GetWindowRect(Form1->MM->Handle(), &mm);
  struct Case {
    const char* name;
    int left;  // of the search window
    bool followed;
  };
  for (const Case& c : {Case{"beside the field", static_cast<int>(mm.right) + 20, true},
                        Case{"over the field", static_cast<int>(mm.left) - 40, false}}) {
    SCOPED_TRACE(c.name);
    Form9->SetBounds(c.left, mm.top - 40, Form9->GetWidth(), Form9->GetHeight());
    Form1->MM->SetValue(7);
    std::set<std::string> shown;
    TTimer sampler(nullptr);
    sampler.SetInterval(1);
    sampler.OnTimer = [&](TObject*) {
      if (Form9->Searching()) shown.insert(Form1->MM->GetText());
    };
    sampler.SetEnabled(true);
    Form9->Button1Click();
    sampler.SetEnabled(false);
    ASSERT_FALSE(shown.empty());  // the window's loop ran during the search
    if (c.followed) {
      EXPECT_GT(shown.size(), 1u);
    } else {
      EXPECT_EQ(shown, std::set<std::string>{"7"});
    }
    EXPECT_EQ(Form1->MM->GetText(), "0");
    EXPECT_EQ(Form1->HH->GetText(), "0");
    EXPECT_EQ(Form1->jour->GetValue(), 6);
  }
  Form9->Hide();
}

// While the search window covers the minute field, the field shows an older minute; what the
// program hands on (the link file for Pellary) is the date the fields hold, not that picture.
TEST_F(ToolWindows, LinkFileTakesTheHeldDateWhileAFieldIsCovered) {
  ChooseJupiterSpotSearch();
  Form9->Show();
  RECT mm{};
  GetWindowRect(Form1->MM->Handle(), &mm);
  Form9->SetBounds(mm.left - 40, mm.top - 40, Form9->GetWidth(), Form9->GetHeight());
  Form1->MM->SetValue(7);
  int samples = 0, differing = 0;
  TTimer sampler(nullptr);
  sampler.SetInterval(1);
  sampler.OnTimer = [&](TObject*) {
    if (!Form9->Searching()) return;
    ++samples;
    using F = DateTimeField;
    const DateTimeFields& held = Form1->Inputs.Fields;
    const core::LinkFileData link = CurrentLinkFileData();
    if (link.Minute != held.Value(F::MM) || link.Hour != held.Value(F::HH)) ++differing;
  };
  sampler.SetEnabled(true);
  Form9->Button1Click();
  sampler.SetEnabled(false);
  ASSERT_GT(samples, 0);  // the window's loop ran during the search
  EXPECT_EQ(differing, 0);
  Form9->Hide();
}

// 31 April: the error comes in the interface's language, and while it shows, the memo already
// holds the cleared table (the previous search's lines are gone).
TEST_F(ToolWindows, ImpossibleDateShowsTheErrorAndKeepsTheZone) {
  struct Case {
    void (TForm1::*choose)(TObject*);
    const char* message;
    const char* header;
  };
  const Case cases[] = {
      {&TForm1::Francais1Click, "Date impossible : 31/4/2007.", "Passage au Méridien :"},
      {&TForm1::Anglais1Click, "Invalid date: 31/4/2007.", "Meridian Transit :"},
  };
  for (const Case& c : cases) {
    (Form1->*c.choose)(nullptr);
    Form9->plan->SetText("Jupiter");
    Form9->syst->SetText("Système I");
    SetDate(Form9->jour, Form9->mois, Form9->annee, 5, 3, 2007);
    Form9->Button1Click();
    ASSERT_GE(Used(MemoLines(Form9->Memo1)).size(), 4u);  // a transit line of 5 March

    SetDate(Form9->jour, Form9->mois, Form9->annee, 31, 4, 2007);
    errors.clear();
    Lines shownWithTheError;
    const auto previous = Application->OnException;
    Application->OnException = [&](TObject*, const std::exception& e) {
      errors.emplace_back(e.what());
      shownWithTheError = MemoLines(Form9->Memo1);
    };
    Form9->Button1Click();
    Application->OnException = previous;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], c.message);
    errors.clear();
    EXPECT_EQ(Used(shownWithTheError), Used(MemoLines(Form9->Memo1)));
    ASSERT_EQ(Used(shownWithTheError).size(), 2u);  // the two header lines
    EXPECT_EQ(shownWithTheError[0], c.header);
    EXPECT_EQ(Form1->Inputs.TimeSettings.TimeZoneHours, 1);
    EXPECT_EQ(Form2->tu->GetValue(), 1);
    EXPECT_TRUE(Form9->Button1->GetEnabled());
  }
  Form1->Francais1Click(nullptr);
}

// A search refused for its date leaves no progress of the search before on the bar.
TEST_F(ToolWindows, ImpossibleDateLeavesTheProgressBarEmpty) {
  struct Window {
    TForm* form;
    TSpinEdit *day, *month, *year;
    TProgressBar* bar;
    std::function<void()> click;
  };
  const Window windows[] = {
      {Form8, Form8->jour, Form8->mois, Form8->annee, Form8->Gauge1,
       [] { Form8->SpeedButton1Click(); }},
      {Form9, Form9->jour, Form9->mois, Form9->annee, Form9->Bar1, [] { Form9->Button1Click(); }},
  };
  for (const Window& w : windows) {
    SCOPED_TRACE(w.form->GetName());
    SetDate(w.day, w.month, w.year, 5, 3, 2007);
    w.click();
    EXPECT_EQ(w.bar->GetPosition(), 23);  // the day searched to its last hour
    SetDate(w.day, w.month, w.year, 31, 4, 2007);
    int shownWithTheError = -1;
    const auto previous = Application->OnException;
    Application->OnException = [&](TObject*, const std::exception& e) {
      errors.emplace_back(e.what());
      shownWithTheError = w.bar->GetPosition();
    };
    w.click();
    Application->OnException = previous;
    ASSERT_EQ(errors.size(), 1u);
    errors.clear();
    EXPECT_EQ(shownWithTheError, 0);
    EXPECT_EQ(w.bar->GetPosition(), 0);
  }
  Form1->SpeedButton5Click();
}

Lines FileLines(const fs::path& p) {
  Lines lines;
  std::istringstream in(ReadFile(p));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

TEST_F(ToolWindows, GeneratorWritesTheFileAndShowsIt) {
  ASSERT_FALSE(fs::exists(programFolder / "RESULT"));
  Form11->Show();
  Form11->ComboBox1->SetItemIndex(0);  // "Sun"
  Form11->ComboBox1Change();
  for (TCheckBox* hidden :
       {Form11->CheckBox4, Form11->CheckBox5, Form11->CheckBox6, Form11->CheckBox7}) {
    EXPECT_FALSE(hidden->GetVisible());
    EXPECT_FALSE(hidden->GetChecked());
  }
  SetDate(Form11->jj, Form11->mm, Form11->aaaa, 31, 1, 2007);
  Form11->etend->SetValue(3);
  Form11->Edit1->SetText("sun.txt");
  SaveShot(Form11, "generator.bmp");
  Click(Form11->Button1);
  EXPECT_TRUE(errors.empty()) << errors.front();

  // The site and zone of a missing settings file (Paris, UT+1), as noctilane-calc takes them.
  const Lines expected = {
      "######## NOCTILANE EPHEMERIS GENERATOR ########",
      "",
      "--> Celestial body : Sun",
      "DATE | HOUR | RA | DEC | DIST(UA) | H ",
      "",
      "31/01/2007 | 00:00 | 20h52min31s | -17\xB0 34' 8.400\" | 0.99 | -56.13\xB0",
      "01/02/2007 | 00:00 | 20h56min36s | -17\xB0 17' 24.360\" | 0.99 | -55.86\xB0",
      "02/02/2007 | 00:00 | 21h0min41s | -17\xB0 0' 21.960\" | 0.99 | -55.58\xB0"};
  EXPECT_EQ(FileLines(programFolder / "RESULT" / "sun.txt"), expected);
  Lines shown = MemoLines(Form14->Memo1);
  ASSERT_EQ(shown.size(), expected.size());
  EXPECT_EQ(shown[7], "02/02/2007 | 00:00 | 21h0min41s | -17° 0' 21.960\" | 0.99 | -55.58°");
  EXPECT_TRUE(Form14->GetVisible());
  EXPECT_EQ(Form14->GetCaption(), "RESULT\\sun.txt");
  wchar_t title[MAX_PATH] = {};
  GetWindowTextW(Form14->Handle(), title, MAX_PATH);
  EXPECT_EQ(core::WideToUtf8(title), "RESULT\\sun.txt");  // the title the window shows
  SaveShot(Form14, "viewer.bmp");
  EXPECT_FALSE(Form11->GetVisible());
  // The main window keeps the day after the last line and the last line's results (2/2/2007
  // 00:00 at UT+1, plus deltaT: Julian day 2454133.4591 of dynamical time).
  EXPECT_EQ(Form1->jour->GetValue(), 3);
  EXPECT_EQ(Form1->mois->GetValue(), 2);
  EXPECT_NEAR(Form1->State.Current.JD, 2454133.4591, 1e-4);
  Form14->Fermer1Click();
  EXPECT_FALSE(Form14->GetVisible());
}

TEST_F(ToolWindows, ClicksDuringAGenerationStartNothing) {
  Form11->Show();
  Form11->ComboBox1->SetItemIndex(6);  // "Saturn"
  Form11->ComboBox1Change();
  Form11->etend->SetValue(300);  // long enough for clicks to arrive meanwhile
  Form11->Edit1->SetText("saturn.txt");
  ClickWhileRunning clicker(Form11->Button1, [] { return Form11->Generating(); });
  Click(Form11->Button1);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_GT(clicker.clicks, 0);
  EXPECT_FALSE(clicker.startEnabled);
  EXPECT_FALSE(clicker.mainEnabled);
  EXPECT_TRUE(IsWindowEnabled(Form1->Handle()));
  // One whole table: the header and one line per day, in order.
  const Lines lines = FileLines(programFolder / "RESULT" / "saturn.txt");
  ASSERT_EQ(lines.size(), 305u);
  EXPECT_EQ(lines[4], "");
  for (size_t i = 5; i < lines.size(); ++i) ASSERT_EQ(lines[i].size() > 20, true) << i;
  Form14->Fermer1Click();
}

TEST_F(ToolWindows, GeneratorRefusesANameOutsideResult) {
  Form11->Show();
  for (const char* bad : {"..\\escaped.txt", "C:\\escaped.txt", "sub/escaped.txt", ""}) {
    boxes.clear();
    Form11->Edit1->SetText(bad);
    Form11->Button1Click();
    ASSERT_EQ(boxes.size(), 1u) << bad;
    EXPECT_NE(boxes[0].text.find("RESULT"), std::string::npos) << boxes[0].text;
  }
  EXPECT_FALSE(fs::exists(programFolder / "escaped.txt"));
  EXPECT_FALSE(fs::exists(programFolder / "RESULT" / "sub"));
  EXPECT_TRUE(Form11->GetVisible());
  Form11->Hide();
}

// ---- animation

void SetMainFields(int d, int m, int y, int hh, int mm, int ss) {
  Form1->annee->SetValue(y);
  Form1->mois->SetValue(m);
  Form1->jour->SetValue(d);
  Form1->HH->SetValue(hh);
  Form1->MM->SetValue(mm);
  Form1->SS->SetValue(ss);
}

std::vector<int> MainFields() {
  return {Form1->jour->GetValue(), Form1->mois->GetValue(), Form1->annee->GetValue(),
          Form1->HH->GetValue(),   Form1->MM->GetValue(),   Form1->SS->GetValue()};
}

void SetStep(int days, int hours, int minutes, int seconds) {
  Form3->jour->SetValue(days);
  Form3->h->SetValue(hours);
  Form3->mn->SetValue(minutes);
  Form3->s->SetValue(seconds);
}

TEST_F(ToolWindows, SingleStepsCarryEveryField) {
  Form3->Show();
  SetMainFields(1, 1, 2007, 0, 0, 0);
  SetStep(0, 0, 0, 40);
  Form3->SpeedButton2Click();
  EXPECT_EQ(MainFields(), (std::vector<int>{1, 1, 2007, 0, 0, 40}));
  Form3->SpeedButton2Click();
  EXPECT_EQ(MainFields(), (std::vector<int>{1, 1, 2007, 0, 1, 20}));
  SetMainFields(31, 1, 2007, 12, 0, 0);
  SetStep(32, 0, 0, 0);
  Form3->SpeedButton2Click();
  EXPECT_EQ(MainFields(), (std::vector<int>{4, 3, 2007, 12, 0, 0}));
  // The step calculated: the main window's instant is the fields' (UT+1, plus deltaT).
  EXPECT_NEAR(Form1->State.Current.JD, 2454163.9591, 1e-4);
  SetStep(0, 0, 0, 30);
}

TEST_F(ToolWindows, AnimationRunsUntilPauseAndNothingNests) {
  Form3->Show();
  SetMainFields(1, 1, 2007, 0, 0, 0);
  int steps = 0;
  bool calculateEnabled = false;
  TTimer pause(nullptr);
  pause.SetInterval(1);
  const std::vector<int> start = MainFields();
  bool paused = false;
  pause.OnTimer = [&](TObject*) {
    if (!Form3->Running() || paused) return;
    calculateEnabled = calculateEnabled || Form1->SpeedButton4->GetEnabled();
    // Paused after a few ticks, once the loop has made at least one step (on a loaded machine
    // the ticks can come before the first step).
    if (++steps >= 3 && MainFields() != start) {
      paused = true;
      Click(Form3->SpeedButton4);  // "Pause"
    }
  };
  pause.SetEnabled(true);
  ClickWhileRunning clicker(Form3->SpeedButton1, [] { return Form3->Running(); });
  Click(Form3->SpeedButton1);  // "Animer": returns when the loop has ended
  pause.SetEnabled(false);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_FALSE(Form3->Running());
  EXPECT_TRUE(Form3->SpeedButton4->GetDown());
  EXPECT_FALSE(Form3->SpeedButton1->GetDown());
  EXPECT_TRUE(Form3->SpeedButton1->GetEnabled());
  EXPECT_TRUE(Form1->SpeedButton4->GetEnabled());
  EXPECT_EQ(Form1->StatusBar1->Panels()->Items(0)->GetText(), "");
  EXPECT_GT(clicker.clicks, 0);
  EXPECT_FALSE(clicker.startEnabled);
  EXPECT_FALSE(calculateEnabled);
  // Whole 30-second steps went by.
  const std::vector<int> f = MainFields();
  const int seconds = f[3] * 3600 + f[4] * 60 + f[5];
  EXPECT_GT(seconds, 0);
  EXPECT_EQ(seconds % 30, 0);
}

TEST_F(ToolWindows, RecordingPanelAndViewChoice) {
  Form3->Show();
  // 146 high with the system's frame, 255 with the recording panel; the skin's frame keeps the
  // client of each.
  auto clientHeight = [] {
    RECT r;
    GetClientRect(Form3->Handle(), &r);
    return int(r.bottom);
  };
  const int shortClient = clientHeight();
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, DWORD(GetWindowLongW(Form3->Handle(), GWL_STYLE)), FALSE,
                     DWORD(GetWindowLongW(Form3->Handle(), GWL_EXSTYLE)));
  EXPECT_EQ(shortClient, 146 - (frame.bottom - frame.top));
  Form3->Button2Click();
  EXPECT_EQ(clientHeight(), shortClient + 255 - 146);
  EXPECT_EQ(Form3->Button2->GetCaption(), "Cacher le module d'enregistrement");
  // No view chosen: the box cannot be ticked.
  boxes.clear();
  Form3->ComboBox1->SetText("...");
  Form3->CheckBox1->SetChecked(true);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "ERROR : Choose a planet....");
  EXPECT_FALSE(Form3->CheckBox1->GetChecked());
  // Choosing a view shows its page.
  Form3->ComboBox1->SetItemIndex(4);  // "Jupiter"
  Form3->ComboBox1Change();
  EXPECT_EQ(Form1->PageControl2->GetActivePage(), Form1->TabSheet9);
  SaveShot(Form3, "animation.bmp");
  Form3->Button2Click();
  EXPECT_EQ(clientHeight(), shortClient);
  EXPECT_EQ(Form3->Button2->GetCaption(), "Afficher le module d'enregistrement");
}

// The little-endian 32-bit value at `at`.
uint32_t U32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

struct Chunk {
  std::string id;  // "LIST hdrl" for a list
  size_t data = 0, size = 0;
};

// The chunks of a RIFF body from `begin` to `end`, lists descended into.
void Walk(const std::string& b, size_t begin, size_t end, std::vector<Chunk>& out) {
  for (size_t at = begin; at + 8 <= end;) {
    const std::string id = b.substr(at, 4);
    const size_t size = U32(b, at + 4);
    if (id == "LIST") {
      out.push_back({"LIST " + b.substr(at + 8, 4), at + 12, size - 4});
      Walk(b, at + 12, at + 8 + size, out);
    } else {
      out.push_back({id, at + 8, size});
    }
    at += 8 + size + (size & 1);
  }
}

TEST_F(ToolWindows, RecordsTenFramesIntoAnAviFile) {
  Form3->Show();
  const fs::path video = programFolder / "jupiter.avi";
  Form3->ComboBox1->SetItemIndex(4);
  Form3->ComboBox1Change();
  Form3->CheckBox1->SetChecked(true);
  Form3->AskCompressor = false;
  Form3->ChooseVideoFile = [&](std::string& path) {
    path = video.string();
    return true;
  };
  auto draw = Form3->DrawFrame;
  int frames = 0;
  Form3->DrawFrame = [&](HDC dc, int w, int h) {
    draw(dc, w, h);
    if (++frames == 10) Form3->SpeedButton4Click();  // the loop ends after this step
  };
  const auto start = std::chrono::steady_clock::now();
  Form3->SpeedButton1Click();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("recording 10 frames of the Jupiter view with their steps: %.1f frames/s\n",
              10 / seconds);
  Form3->DrawFrame = draw;
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_FALSE(Form3->CheckBox1->GetChecked());
  EXPECT_EQ(Form3->Panel3->GetCaption(), "");
  EXPECT_TRUE(Form3->SpeedButton4->GetDown());

  const std::string b = ReadFile(video);
  ASSERT_GT(b.size(), 12u);
  EXPECT_EQ(b.substr(0, 4), "RIFF");
  EXPECT_EQ(b.substr(8, 4), "AVI ");
  // The RIFF chunk holds everything read below (the library may leave a few bytes after it).
  const size_t riffEnd = U32(b, 4) + 8;
  ASSERT_LE(riffEnd, b.size());
  std::vector<Chunk> chunks;
  Walk(b, 12, riffEnd, chunks);
  auto find = [&](const std::string& id) {
    for (const Chunk& c : chunks) {
      if (c.id == id) return c;
    }
    ADD_FAILURE() << "no chunk " << id;
    return Chunk{};
  };
  find("LIST hdrl");
  const Chunk avih = find("avih");
  // Frames of the bound view's size (the Jupiter view, 313 x 249 while narrow).
  EXPECT_EQ(Form3->BoundView(), 4);
  const uint32_t w = 313, h = 249;
  EXPECT_EQ(U32(b, avih.data + 16), 10u);  // total frames
  EXPECT_EQ(U32(b, avih.data + 32), w);    // width
  EXPECT_EQ(U32(b, avih.data + 36), h);    // height
  const Chunk strh = find("strh");
  EXPECT_EQ(b.substr(strh.data, 4), "vids");
  EXPECT_EQ(U32(b, strh.data + 32), 10u);  // stream length in frames
  const Chunk strf = find("strf");
  EXPECT_EQ(U32(b, strf.data + 4), w);
  EXPECT_EQ(U32(b, strf.data + 8), h);
  find("LIST movi");
  int frameChunks = 0;
  const uint32_t stride = (w * 3 + 3) & ~3u;
  for (const Chunk& c : chunks) {
    if (c.id == "00db" || c.id == "00dc") {
      ++frameChunks;
      ASSERT_EQ(c.size, stride * h);
      // The globe, lit near the full phase, fills the frame's centre; the corner is sky.
      auto brightness = [&](uint32_t x, uint32_t y) {  // rows bottom up, blue-green-red
        const size_t at = c.data + (h - 1 - y) * stride + x * 3;
        return static_cast<unsigned char>(b[at]) + static_cast<unsigned char>(b[at + 1]) +
               static_cast<unsigned char>(b[at + 2]);
      };
      EXPECT_GT(brightness(w / 2, h / 2), 60);
      EXPECT_EQ(brightness(2, 2), 0);
    }
  }
  EXPECT_EQ(frameChunks, 10);
}

TEST_F(ToolWindows, CancelledVideoFileRecordsNothing) {
  Form3->Show();
  Form3->ComboBox1->SetItemIndex(4);  // "Jupiter": a view, so the box can be ticked
  Form3->ComboBox1Change();
  const int framesBefore = Form3->Recorder().Frames();
  Form3->CheckBox1->SetChecked(true);
  ASSERT_TRUE(Form3->CheckBox1->GetChecked());
  Form3->ChooseVideoFile = [](std::string&) { return false; };
  TTimer pause(nullptr);
  pause.SetInterval(1);
  pause.OnTimer = [&](TObject*) {
    if (Form3->Running()) Click(Form3->SpeedButton4);
  };
  pause.SetEnabled(true);
  Form3->SpeedButton1Click();
  pause.SetEnabled(false);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_FALSE(Form3->CheckBox1->GetChecked());
  EXPECT_FALSE(Form3->Recorder().IsOpen());
  EXPECT_EQ(Form3->Recorder().Frames(), framesBefore);
  Form3->SpeedButton5Click();  // "Quitter"
  EXPECT_FALSE(Form3->GetVisible());
}

// The memo's pages drawn onto a memory page: tabs expanded, a line wider than the page continued
// on the next printed line, pages of (height / line height - 2) lines.
TEST_F(ToolWindows, MemoPrintsOnPagesOfItsSize) {
  const int width = 300, height = 200;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

  TCanvas canvas;
  canvas.SetHandle(dc);
  TFont font;
  font.SetName("MS Sans Serif");
  font.SetSize(8);
  int newPages = 0;
  TMemoPrintTarget target;
  target.Canvas = &canvas;
  target.PageWidth = width;
  target.PageHeight = height;
  canvas.Font()->Assign(font);
  const int lineHeight = canvas.TextHeight("q/[]");
  const int perPage = height / lineHeight - 2;
  ASSERT_GT(perPage, 2);
  // Which bands of one line height hold ink.
  auto inkedBands = [&] {
    std::vector<bool> bands(static_cast<size_t>(height / lineHeight));
    for (size_t band = 0; band < bands.size(); ++band) {
      for (int y = static_cast<int>(band) * lineHeight;
           y < static_cast<int>(band + 1) * lineHeight && !bands[band]; ++y) {
        for (int x = 0; x < width && !bands[band]; ++x) {
          bands[band] = GetPixel(dc, x, y) != RGB(255, 255, 255);
        }
      }
    }
    return bands;
  };
  std::vector<std::vector<bool>> pageBands;
  target.NewPage = [&] {
    ++newPages;
    pageBands.push_back(inkedBands());
    SelectObject(dc, old);
    nltest::SaveBitmapShot(dc, bitmap, width, height, "page1.bmp");
    SelectObject(dc, bitmap);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  };

  Lines lines(static_cast<size_t>(perPage - 1), "a\tb");
  lines.push_back(std::string(200, 'W'));  // wider than the page: several printed lines
  EXPECT_EQ(DrawMemoTabbed(lines, font, target), 2);
  pageBands.push_back(inkedBands());
  ASSERT_EQ(newPages, 1);
  // The first page holds its lines and nothing below them; the long line goes on at the top of
  // the second.
  for (size_t band = 0; band < pageBands[0].size(); ++band) {
    EXPECT_EQ(pageBands[0][band], static_cast<int>(band) < perPage) << "band " << band;
  }
  EXPECT_TRUE(pageBands[1][0]);
  EXPECT_FALSE(pageBands[1].back());
  canvas.SetHandle(nullptr);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
}  // namespace calculator

namespace calculator {
namespace {

// The chart's background as the build drew it (tools/star_chart_maker), as Wine sees the path.
fs::path BuiltStarChart() {
  std::string path = NL_ECLIPTIC_CHART;
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  return fs::path(path);
}

bool Near(COLORREF c, int r, int g, int b, int tolerance = 40) {
  return std::abs(GetRValue(c) - r) <= tolerance && std::abs(GetGValue(c) - g) <= tolerance &&
         std::abs(GetBValue(c) - b) <= tolerance;
}

TEST_F(ToolWindows, EclipticChartShowsTheBodiesOverTheStars) {
  SetDate(Form1->jour, Form1->mois, Form1->annee, 5, 3, 2007);
  Form1->SpeedButton4Click();  // "&Calculer"
  const TEclipticPoints expected = EclipticChartPoints(Form1->State);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Form6->Points()[i].RaHours, expected[i].RaHours);
    EXPECT_EQ(Form6->Points()[i].DecDegrees, expected[i].DecDegrees);
  }

  ASSERT_TRUE(fs::exists(BuiltStarChart())) << BuiltStarChart();
  ASSERT_TRUE(Form6->LoadBackground(BuiltStarChart().string())) << Form6->BackgroundError();
  TBitmap chart;
  Form6->DrawChart(chart);
  ASSERT_EQ(chart.GetWidth(), kEclipticChartWidth);
  ASSERT_EQ(chart.GetHeight(), kEclipticChartHeight);
  auto pixel = [&](double ra, double dec) {
    const TChartPosition p = StarChartPoint(ra, dec, kEclipticChartWidth, kEclipticChartHeight);
    return chart.Canvas()->GetPixel(static_cast<int>(std::lround(p.X)),
                                    static_cast<int>(std::lround(p.Y)));
  };
  // Each body's point in its series' colour (Mercury and Venus may cover the Sun's edge, so
  // only its centre is looked at).
  for (int i = 0; i < 6; ++i) {
    const TPlotColour c = kEclipticSeries[i].Colour;
    EXPECT_TRUE(Near(pixel(expected[i].RaHours, expected[i].DecDegrees), (c >> 16) & 0xFF,
                     (c >> 8) & 0xFF, c & 0xFF, 8))
        << kEclipticSeries[i].Label;
  }
  // The picture is stretched over the whole chart on the points' own scale: bright stars
  // stand where their right ascension and declination say (Regulus, Spica, Aldebaran, Sirius),
  // and the sky between them is dark.
  struct Star {
    const char* name;
    double ra, dec;
  } const stars[] = {{"Regulus", 10.1395, 11.9672},
                     {"Spica", 13.4199, -11.1614},
                     {"Aldebaran", 4.5987, 16.5092},
                     {"Sirius", 6.7525, -16.7161}};
  for (const Star& s : stars) {
    const COLORREF c = pixel(s.ra, s.dec);
    EXPECT_GT(GetRValue(c) + GetGValue(c) + GetBValue(c), 450) << s.name;
  }
  const COLORREF sky = chart.Canvas()->GetPixel(2, 60);
  EXPECT_LT(GetRValue(sky) + GetGValue(sky) + GetBValue(sky), 150);

  // Shown, then "Quitter": the window hides and keeps its points.
  Form6->Show();
  Application->ProcessMessages();
  SaveShot(Form6, "ecliptic_chart.bmp");
  Click(Form6->SpeedButton1);
  Application->ProcessMessages();
  EXPECT_FALSE(Form6->GetVisible());
  EXPECT_EQ(Form6->Points()[0].RaHours, expected[0].RaHours);
}

TEST_F(ToolWindows, EclipticChartWithoutItsPictureSaysSoAndStillShowsThePoints) {
  Form1->SpeedButton4Click();
  const fs::path missing = programFolder / "TEXTURES" / "ecliptic_chart.jpg";
  EXPECT_FALSE(Form6->LoadBackground(missing.string()));
  EXPECT_NE(Form6->BackgroundError().find("ecliptic_chart.jpg"), std::string::npos)
      << Form6->BackgroundError();
  TBitmap chart;
  Form6->DrawChart(chart);
  const TSkyPlace sun = Form6->Points()[0];
  const TChartPosition p =
      StarChartPoint(sun.RaHours, sun.DecDegrees, kEclipticChartWidth, kEclipticChartHeight);
  EXPECT_TRUE(Near(chart.Canvas()->GetPixel(static_cast<int>(std::lround(p.X)),
                                            static_cast<int>(std::lround(p.Y))),
                   255, 255, 0, 8));
  // The reason is written on the chart (white text on black at its top left).
  int white = 0;
  for (int y = 8; y < 24; ++y)
    for (int x = 8; x < 200; ++x)
      if (Near(chart.Canvas()->GetPixel(x, y), 255, 255, 255, 20)) ++white;
  EXPECT_GT(white, 20);
  ASSERT_TRUE(Form6->LoadBackground(BuiltStarChart().string()));
}

}  // namespace
}  // namespace calculator
