// Noctilane's languages: the texts each language file gives every window, whole and in place,
// beside the field they name.
#include "calculator/win/animation_form.h"
#include "calculator/win/sky_views.h"
#include "calculator/win/tests/noctilane_windows_fixture.h"

namespace calculator::windows_test {
namespace {

// In English the texts the language file carries follow it; those the windows give in one
// language only keep it: the add-a-city window, the comet window's element names, the settings'
// body tabs and the download error in French, the recording's planet error in English.
TEST_F(NoctilaneWindows, EnglishFollowsTheFileWhereTheFileCarriesTheText) {
  Choose(Form1->Anglais1);
  auto caption = [](TForm* form, const char* name) {
    return dynamic_cast<TControl*>(form->FindComponent(name))->GetCaption();
  };
  // Carried by the file.
  EXPECT_EQ(caption(Form10, "Label1"), "Comet name:");
  EXPECT_EQ(caption(Form10, "GroupBox1"), "Orbital elements of the comet");
  EXPECT_EQ(caption(Form10, "Label10"), "Date DD/MM/YYYY :");
  EXPECT_EQ(caption(Form2, "TabSheet1"),
            core::IniFile("LANG/language_uk.ini").ReadString("config", "c1", "?"));
  // Given in one language.
  EXPECT_EQ(Form13->GetCaption(), "Ajouter une ville");
  EXPECT_EQ(caption(Form13, "Button1"), "Ajouter la Ville");
  EXPECT_EQ(caption(Form10, "Label2"), "Perihélie T :");
  EXPECT_EQ(caption(Form2, "TabSheet4"), "Lune");
  Choose(Form1->Francais1);
  EXPECT_EQ(caption(Form10, "Label1"), "Nom de la Comète:");
}

// The texts that change with a click say, in the language chosen, what the next click does: the
// animation window's recording toggle in both states, and the width button of a globe view; a
// language chosen while the panel is open or the view wide speaks of closing or narrowing it.
TEST_F(NoctilaneWindows, ToggledTextsFollowTheLanguageInBothStates) {
  auto file = [](const char* name, const char* key) {
    return core::IniFile(std::string("LANG/language_") + name + ".ini")
        .ReadString("main", key, "?");
  };
  auto hint = [](const char* name, const char* key) {
    return core::IniFile(std::string("LANG/language_") + name + ".ini")
        .ReadString("hint", key, "?");
  };
  TBitBtn* width = Form1->SkyViews->WidthButton(gvJupiter);
  ASSERT_NE(width, nullptr);
  struct Language {
    TMenuItem* item;
    const char* name;
  };
  for (const Language& language :
       {Language{Form1->RURusse1, "ru"}, Language{Form1->Francais1, "fr"}}) {
    SCOPED_TRACE(language.name);
    Choose(language.item);
    const std::string show = file(language.name, "g28"), hide = file(language.name, "g35");
    EXPECT_NE(show, hide);
    EXPECT_EQ(Form3->Button2->GetCaption(), show);
    Form3->Button2Click();
    EXPECT_EQ(Form3->Button2->GetCaption(), hide);
    Form3->Button2Click();
    EXPECT_EQ(Form3->Button2->GetCaption(), show);
    EXPECT_EQ(width->GetHint(), hint(language.name, "h19"));
    width->Click();
    EXPECT_EQ(width->GetHint(), hint(language.name, "h20"));
    width->Click();
    EXPECT_EQ(width->GetHint(), hint(language.name, "h19"));
  }
  // Chosen while the panel is open and the view wide.
  Form3->Button2Click();
  width->Click();
  Choose(Form1->RURusse1);
  EXPECT_EQ(Form3->Button2->GetCaption(), file("ru", "g35"));
  EXPECT_EQ(width->GetHint(), hint("ru", "h20"));
  Form3->Button2Click();
  width->Click();
  EXPECT_EQ(Form3->Button2->GetCaption(), file("ru", "g28"));
  EXPECT_EQ(width->GetHint(), hint("ru", "h19"));
  Choose(Form1->Francais1);
}

TEST_F(NoctilaneWindows, LanguageSwitchRelabelsMenusAndStatusPrefix) {
  SetDate(1, 1, 2001, 0, 0, 0);
  Choose(Form1->Allemand1);
  EXPECT_TRUE(Form1->Allemand1->GetChecked());
  EXPECT_FALSE(Form1->Francais1->GetChecked());
  EXPECT_EQ(Form1->Programme1->GetCaption(), "Programm");
  EXPECT_EQ(Form1->Outils1->GetCaption(), "Extras");
  EXPECT_EQ(Text(Form1->SpeedButton4), "Berechnen");
  EXPECT_EQ(Panel(1).rfind("Datum: ", 0), 0u) << Panel(1);
  EXPECT_EQ(Panel(3).rfind("Julianisches Datum: ", 0), 0u) << Panel(3);
  // "&Maintenant" ran: the fields hold the present moment again.
  SYSTEMTIME now;
  GetLocalTime(&now);
  EXPECT_EQ(Form1->annee->GetValue(), now.wYear);
  // The table follows at once, the page shown or not.
  EXPECT_EQ(Form1->grid->Cells(1, 0), "Aufgang");
  EXPECT_EQ(Form1->grid->Cells(0, 2), Form1->Inputs.LanguageTexts.MoonName);
  ClickTab(Form1->PageControl1, Form1->TabSheet11);
  Choose(Form1->Anglais1);
  EXPECT_EQ(Form1->grid->Cells(1, 0), "Rise");
  Choose(Form1->Francais1);
  EXPECT_EQ(Form1->grid->Cells(1, 0), "Lever");
  EXPECT_EQ(Form1->grid->Cells(2, 0), "Passage");
  EXPECT_EQ(Form1->grid->Cells(0, 2), "Lune");
  ClickTab(Form1->PageControl1, Form1->TabSheet1);
  Choose(Form1->Allemand1);
  // German is stored as 4; Italian is not stored: LANGUE keeps the 4.
  Form2->Button3Click();
  EXPECT_EQ(core::IniFile("Noctilane.INI").ReadInteger("OPTIONS", "LANGUE", 0), 4);
  Choose(Form1->Italien1);
  Form2->Button3Click();
  EXPECT_EQ(core::IniFile("Noctilane.INI").ReadInteger("OPTIONS", "LANGUE", 0), 4);
  // A file in UTF-8 (Russian) shows its own letters.
  Choose(Form1->RURusse1);
  const std::string russian = core::IniFile("LANG/language_ru.ini").ReadString("menu", "m1", "?");
  EXPECT_FALSE(core::IsValidUtf8(russian) && russian == "Programme");
  EXPECT_EQ(Form1->Programme1->GetCaption(), russian);
  Choose(Form1->Francais1);
  EXPECT_EQ(Form1->Programme1->GetCaption(), "Programme");
}

// The texts of a window that are cut or that another control hides, in its current language:
// labels, check boxes and radio buttons against their own width and their neighbours, push
// buttons against their width, and the tabs of each page control against its width. A text
// needs the width of its ink, which may reach past the width GDI measures.
std::vector<std::string> TextFaults(TCustomForm* form) {
  std::vector<std::string> faults;
  const int glyph = GetSystemMetrics(SM_CXMENUCHECK) + 4;
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(form->Components(i));
    if (!c || !c->GetVisible() || c->GetCaption().empty() || !c->Parent()) continue;
    const bool isLabel = dynamic_cast<TCustomLabel*>(c) != nullptr;
    const bool isButton =
        dynamic_cast<TCustomCheckBox*>(c) != nullptr || dynamic_cast<TRadioButton*>(c) != nullptr;
    const bool isPushButton = dynamic_cast<TButton*>(c) != nullptr ||
                              dynamic_cast<TSpeedButton*>(c) != nullptr ||
                              dynamic_cast<TBitBtn*>(c) != nullptr;
    if (!isLabel && !isButton && !isPushButton) continue;
    const int ink = std::max(
        TextWidth(*c, c->GetCaption()),
        DrawnTextWidth(c->Font()->Handle(), core::Utf8ToWide(c->GetCaption()), DT_SINGLELINE));
    const std::string name = form->GetName() + "." + c->GetName() + " \"" + c->GetCaption() + "\"";
    if (isPushButton) {
      // The frame and a little room on each side.
      if (ink + 8 > c->GetWidth())
        faults.push_back(name + " is cut: " + std::to_string(ink + 8) + " > " +
                         std::to_string(c->GetWidth()));
      continue;
    }
    const int needed = ink + (isButton ? glyph : 0);
    if (needed > c->GetWidth())
      faults.push_back(name + " is cut: " + std::to_string(needed) + " > " +
                       std::to_string(c->GetWidth()));
    const RECT text{c->GetLeft(), c->GetTop(), c->GetLeft() + std::min(needed, c->GetWidth()),
                    c->GetTop() + c->GetHeight()};
    TWinControl* parent = c->Parent();
    if (c->GetLeft() + needed > parent->GetClientWidth())
      faults.push_back(name + " leaves " + parent->GetName() + ": " +
                       std::to_string(c->GetLeft() + needed) + " > " +
                       std::to_string(parent->GetClientWidth()));
    for (int k = 0; k < parent->ControlCount(); ++k) {
      TControl* other = parent->Controls(k);
      if (other == c || !other->GetVisible()) continue;
      const RECT o{other->GetLeft(), other->GetTop(), other->GetLeft() + other->GetWidth(),
                   other->GetTop() + other->GetHeight()};
      RECT both;
      if (IntersectRect(&both, &text, &o))
        faults.push_back(name + " runs under " + other->GetName());
    }
  }
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* pages = dynamic_cast<TPageControl*>(form->Components(i));
    if (!pages || pages->GetMultiLine()) continue;
    pages->Handle();  // the tabs are measured by their window
    if (pages->TabCount() == 0) continue;
    const RECT last = pages->TabRect(pages->TabCount() - 1);
    if (last.right > pages->GetWidth())
      faults.push_back(form->GetName() + "." + pages->GetName() + ": the tabs need " +
                       std::to_string(last.right) + " > " + std::to_string(pages->GetWidth()));
  }
  return faults;
}

// The status panels whose text is cut: the texts they show now, and every text panel 0 shows
// (the hints of the main window's controls and the animation's text).
std::vector<std::string> StatusFaults() {
  std::vector<std::string> faults;
  TStatusBar* bar = Form1->StatusBar1;
  auto font = reinterpret_cast<HFONT>(SendMessageW(bar->Handle(), WM_GETFONT, 0, 0));
  if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  auto check = [&](int i, const std::string& text) {
    RECT r{};
    SendMessageW(bar->Handle(), SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    // What the window shows of the panel, less its borders and margins.
    const int shown = std::min<int>(r.right, bar->GetClientWidth()) - r.left;
    const int needed = DrawnTextWidth(font, core::Utf8ToWide(text), DT_SINGLELINE) + 6;
    if (needed > shown)
      faults.push_back("panel " + std::to_string(i) + " \"" + text +
                       "\" is cut: " + std::to_string(needed) + " > " + std::to_string(shown));
  };
  for (int i = 1; i < bar->Panels()->Count(); ++i)
    if (!Panel(i).empty()) check(i, Panel(i));
  std::vector<std::string> hints;
  for (int i = 0; i < Form1->ComponentCount(); ++i)
    if (auto* c = dynamic_cast<TControl*>(Form1->Components(i)); c && !c->GetHint().empty())
      hints.push_back(GetLongHint(c->GetHint()));
  const TLanguageTexts& t = Form1->Inputs.LanguageTexts;
  for (const std::string& text : {t.EnlargeHint, t.ReduceHint, t.AnimationRunning})
    hints.push_back(text);
  for (const std::string& text : hints) check(0, text);
  return faults;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// In every language the pages keep their place: the page control as wide as in French, the body
// pages filling the planet page (no grey band beside them) and as much of the picture beside them
// shown, the tabs on one line within it.
TEST_F(NoctilaneWindows, EveryLanguageKeepsThePagesAndThePictureInPlace) {
  const int pagesWidth = Form1->PageControl1->GetWidth();
  const int pictureShown = Form1->Image1->GetLeft() + Form1->Image1->GetWidth() - pagesWidth -
                           Form1->PageControl1->GetLeft();
  ASSERT_GT(pictureShown, 100);
  for (TMenuItem* item : {Form1->Anglais1, Form1->Allemand1, Form1->Espagnol1, Form1->Italien1,
                          Form1->AUUkrainien1, Form1->RURusse1, Form1->Francais1}) {
    Choose(item);
    SCOPED_TRACE(item->GetName());
    TPageControl* pages = Form1->PageControl1;
    EXPECT_EQ(pages->GetWidth(), pagesWidth);
    const RECT last = pages->TabRect(pages->TabCount() - 1);
    EXPECT_LE(last.right, pages->GetWidth());
    EXPECT_EQ(pages->TabRect(0).top, last.top);  // one row
    EXPECT_GE(Form1->PageControl2->GetLeft() + Form1->PageControl2->GetWidth(),
              Form1->TabSheet1->GetClientWidth() - 4);
    EXPECT_EQ(
        Form1->Image1->GetLeft() + Form1->Image1->GetWidth() - pages->GetLeft() - pages->GetWidth(),
        pictureShown);
  }
}

// In every language the main and settings windows show each text whole and beside, not under,
// its neighbours, also the results of a calculation: one instant with negative values
// (declinations, altitudes, magnitudes) and three-digit angles, one with other values, so that a
// label sized for one value cuts the next. The status panels show their whole texts.
TEST_F(NoctilaneWindows, EveryLanguageShowsItsTextsWhole) {
  struct Instant {
    int d, m, y, h;
  };
  const Instant instants[] = {{15, 6, 2026, 3}, {20, 12, 2025, 22}};
  // The first instant holds the values it is chosen for.
  SetDate(15, 6, 2026, 3, 0, 0);
  Form1->SpeedButton4Click();
  const engine::TEngineState& s = Form1->State;
  EXPECT_LT(s.Planets[engine::piVenus].Magnitude, -3);
  EXPECT_GE(s.Planets[engine::piMercury].PhaseAngle, 100);
  EXPECT_GE(s.Moon.PhaseAngle, 100);
  EXPECT_LT(s.BodyAltitude[0], 0);
  for (TMenuItem* item : {Form1->Francais1, Form1->Anglais1, Form1->Allemand1, Form1->Espagnol1,
                          Form1->Italien1, Form1->AUUkrainien1, Form1->RURusse1}) {
    Choose(item);
    ASSERT_TRUE(item->GetChecked());
    SCOPED_TRACE(item->GetName());
    // The clock takes the language's prefix at its next tick.
    const std::string clock = Form1->Inputs.LanguageTexts.Time;
    EXPECT_TRUE(PumpUntil([&] { return Panel(2).rfind(clock, 0) == 0; }, 3000)) << Panel(2);
    // Laid out as when it is shown (its windows are made when first needed).
    Form2->HandleNeeded();
    EXPECT_EQ(Lines(TextFaults(Form2)), "");
    EXPECT_EQ(Lines(StatusFaults()), "");
    for (const Instant& at : instants) {
      SCOPED_TRACE(std::to_string(at.d) + "/" + std::to_string(at.m));
      SetDate(at.d, at.m, at.y, at.h, 0, 0);
      Form1->SpeedButton4Click();
      ClickTab(Form1->PageControl1, Form1->TabSheet11);  // the observatory's values
      ClickTab(Form1->PageControl1, Form1->TabSheet1);
      EXPECT_EQ(Lines(TextFaults(Form1)), "");
      EXPECT_EQ(Lines(StatusFaults()), "");
      // With NL_SHOT_DIR, the pages with results to look at.
      for (TTabSheet* page : {Form1->TabSheet5, Form1->TabSheet6, Form1->TabSheet9}) {
        Form1->PageControl2->SetActivePage(page);
        SaveShot(Form1,
                 (item->GetName() + "-" + std::to_string(at.m) + "-" + page->GetName() + ".bmp")
                     .c_str());
      }
      Form1->PageControl2->SetActivePage(Form1->TabSheet4);
    }
  }
  Choose(Form1->Francais1);
}

// Under the skin a result label shows the page's face beyond its text, not a band of another
// colour (each keeps the room left of the globe view, so its background shows).
TEST_F(NoctilaneWindows, ResultLabelsShowThePagesFace) {
  ASSERT_TRUE(Form1->SkinData1.Active());
  SetDate(15, 6, 2026, 3, 0, 0);
  Form1->SpeedButton4Click();
  Form1->PageControl2->SetActivePage(Form1->TabSheet6);
  TControl* label = Form1->ResultControl(ResultLabel::alt_mercure);
  HWND sheet = Form1->TabSheet6->Handle();
  RedrawWindow(Form1->Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  HDC dc = GetDC(sheet);
  const COLORREF page = GetPixel(dc, 3, label->GetTop() + 8);
  ReleaseDC(sheet, dc);
  dc = GetDC(label->Handle());
  const COLORREF end = GetPixel(dc, label->GetWidth() - 3, 8);
  ReleaseDC(label->Handle(), dc);
  EXPECT_EQ(end, page);
  Form1->PageControl2->SetActivePage(Form1->TabSheet4);
}

// The hint of the button under the mouse does not stay in the status bar in the old language.
TEST_F(NoctilaneWindows, LanguageSwitchClearsTheStatusBarHint) {
  // The pointer really over the button, as the system checks when the mouse leaves.
  RECT r;
  GetWindowRect(Form1->SpeedButton4->Handle(), &r);
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  PostMessageW(Form1->SpeedButton4->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
  Pump();
  const std::string french = Panel(0);
  ASSERT_FALSE(french.empty());
  EXPECT_EQ(french, GetLongHint(Form1->SpeedButton4->GetHint()));
  Choose(Form1->Anglais1);
  EXPECT_EQ(Panel(0), "");
}

// What each caption of the language table names: the field it stands beside, the mark it
// explains, the field it heads or runs across, or a control its group or page holds.
struct CaptionSubject {
  const char* form;
  const char* control;
  nltest::TPlacement placement;
  const char* field;
};
using P = nltest::TPlacement;
const CaptionSubject kCaptionSubjects[] = {
    {"TForm1", "TabSheet1", P::Around, "PageControl2"},
    {"TForm1", "TabSheet2", P::Around, "Chart4"},
    {"TForm1", "TabSheet3", P::Around, "PaintBox2"},
    {"TForm1", "TabSheet11", P::Around, "grid"},
    {"TForm1", "TabSheet4", P::Around, "Panel28"},
    {"TForm1", "TabSheet5", P::Around, "alt_moon"},
    {"TForm1", "TabSheet6", P::Around, "alt_mercure"},
    {"TForm1", "TabSheet7", P::Around, "alt_venus"},
    {"TForm1", "TabSheet8", P::Around, "alt_mars"},
    {"TForm1", "TabSheet9", P::Around, "alt_jupiter"},
    {"TForm1", "TabSheet10", P::Around, "alt_saturne"},
    {"TForm1", "JvLabel1", P::Beside, "jour"},
    {"TForm1", "JvLabel2", P::Beside, "HH"},
    {"TForm1", "Label6", P::Above, "Label9"},
    {"TForm1", "Label9", P::Beside, "Label21"},
    {"TForm1", "Label11", P::Beside, "Label22"},
    {"TForm1", "Label15", P::Beside, "Label23"},
    {"TForm1", "Label17", P::Beside, "Label24"},
    {"TForm1", "Label18", P::Beside, "RadioButton1"},
    {"TForm1", "Label7", P::After, "HelioDot1"},
    {"TForm1", "Label8", P::After, "HelioDot2"},
    {"TForm1", "Label10", P::After, "HelioDot3"},
    {"TForm1", "Label12", P::After, "HelioDot4"},
    {"TForm1", "Label13", P::After, "HelioDot5"},
    {"TForm1", "Label14", P::After, "HelioDot6"},
    {"TForm1", "Label32", P::After, "HelioDot7"},
    {"TForm1", "lbl_firstquart", P::Above, "val_firstquart"},
    {"TForm1", "lbl_full", P::Above, "val_full"},
    {"TForm1", "lbl_lastquart", P::Above, "val_lastquart"},
    {"TForm1", "lbl_nextnew", P::Above, "val_nextnew"},
    {"TForm2", "TabSheet1", P::Around, "lat_deg"},
    {"TForm2", "TabSheet2", P::Around, "CheckBox4"},
    {"TForm2", "TabSheet3", P::Around, "RadioButton1"},
    {"TForm2", "TabSheet8", P::Around, "map_moon"},
    {"TForm2", "GroupBox1", P::Around, "tu"},
    {"TForm2", "GroupBox2", P::Around, "lat_deg"},
    {"TForm2", "GroupBox5", P::Around, "RadioButton3"},
    {"TForm2", "GroupBox8", P::Around, "CheckBox4"},
    {"TForm2", "Label1", P::Beside, "ville"},
    {"TForm2", "Label2", P::Beside, "lat_deg"},
    {"TForm2", "Label3", P::Beside, "lon_deg"},
    {"TForm2", "JvLabel1", P::Beside, "alt"},
    {"TForm2", "Label4", P::Beside, "posGTR"},
    {"TForm2", "JvHotLink1", P::Inside, "TabSheet9"},  // more on the GTR, on the Jupiter page
    {"TForm2", "Label7", P::Across, "tu"},
    {"TForm2", "Label6", P::Beside, "map_moon"},
    {"TForm2", "Label9", P::Beside, "map_mercury"},
    {"TForm2", "Label10", P::Beside, "map_venus"},
    {"TForm2", "Label11", P::Beside, "map_mars"},
    {"TForm2", "Label12", P::Beside, "map_jupiter"},
    {"TForm2", "Label13", P::Beside, "map_saturn"},
    {"TForm3", "GroupBox1", P::Around, "ComboBox1"},
    {"TForm6", "Label71", P::After, "Legend"},
    {"TForm6", "Label72", P::After, "Legend"},
    {"TForm6", "Label73", P::After, "Legend"},
    {"TForm6", "Label75", P::After, "Legend"},
    {"TForm6", "Label76", P::After, "Legend"},
    {"TForm6", "Label77", P::After, "Legend"},
    {"TForm8", "Label2", P::Above, "Label1"},
    {"TForm10", "Label1", P::Beside, "com_nom"},
    {"TForm10", "Label10", P::Beside, "jour"},
    {"TForm10", "Label11", P::Beside, "HH"},
    {"TForm10", "Label12", P::Beside, "etend"},
    {"TForm10", "GroupBox1", P::Around, "com_nom"},
    {"TForm10", "GroupBox2", P::Around, "etend"},
    {"TForm11", "GroupBox1", P::Around, "CheckBox1"},
    {"TForm11", "GroupBox2", P::Around, "ComboBox1"},
    {"TForm11", "GroupBox3", P::Around, "Edit1"},
    {"TForm11", "Label1", P::Above, "etend"},
    {"TForm11", "Label2", P::Above, "jj"},
    {"TForm11", "Label3", P::Above, "hh"},
    {"TForm12", "Label1", P::Beside, "Edit1"},
    {"TForm12", "Label2", P::Beside, "Edit2"},
    {"TForm12", "Label3", P::Above, "Label1"},
};

TCustomForm* FormOfClass(std::string_view name) {
  for (TCustomForm* f : Application->Forms())
    if (f->ClassName() == name) return f;
  return nullptr;
}

// Every window text of the key table lands where the loader sets it: the window, the control, and
// for a memo line a memo.
TEST_F(NoctilaneWindows, EveryLanguageKeyFindsItsTarget) {
  EXPECT_EQ(core::MissingTargets(calculator::LanguageKeys(), TFormTextSink::HasTarget),
            std::vector<std::string>{});
}

// A caption of the language table stands by its own field. (Whether each language's texts fit is
// the layout's test.)
TEST_F(NoctilaneWindows, EveryLanguageTextLandsBesideItsOwnField) {
  std::set<std::pair<std::string, std::string>> described;
  for (const calculator::TLanguageKey& key : calculator::LanguageKeys()) {
    for (const calculator::TKeyUse& use : key.Uses) {
      if (use.Form.empty() || use.Control.empty()) continue;  // a stored text or a title
      const std::string where =
          std::string(key.Key) + " -> " + std::string(use.Form) + "." + std::string(use.Control);
      TCustomForm* form = FormOfClass(use.Form);
      ASSERT_NE(form, nullptr) << where;
      auto* target = dynamic_cast<TControl*>(form->FindComponent(std::string(use.Control)));
      if (!target) continue;  // a menu item, or missing: the test above says which
      const auto* subject = std::find_if(
          std::begin(kCaptionSubjects), std::end(kCaptionSubjects),
          [&](const CaptionSubject& s) { return s.form == use.Form && s.control == use.Control; });
      const bool link = target->GetName().rfind("JvHotLink", 0) == 0;
      const bool caption = (dynamic_cast<TCustomLabel*>(target) && !link) ||
                           dynamic_cast<TGroupBox*>(target) || dynamic_cast<TTabSheet*>(target);
      if (subject == std::end(kCaptionSubjects)) {
        // Buttons, check boxes, charts and links name themselves.
        EXPECT_FALSE(caption) << where << ": a caption with no field said for it";
        continue;
      }
      described.insert({subject->form, subject->control});
      auto* field = dynamic_cast<TControl*>(form->FindComponent(subject->field));
      ASSERT_NE(field, nullptr) << where << ": no field " << subject->field;
      EXPECT_EQ(nltest::CheckPlacement(target, field, subject->placement), "") << where;
    }
  }
  // The table above names no caption that the language table has left behind.
  EXPECT_EQ(described.size(), std::size(kCaptionSubjects));
}

}  // namespace
}  // namespace calculator::windows_test
