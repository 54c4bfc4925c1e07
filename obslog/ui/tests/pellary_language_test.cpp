// Pellary's languages: every text of a language file lands on its own control, whole, and every
// window keeps its layout in each language.
#include "obslog/ui/tests/pellary_windows_fixture.h"

namespace obslog::windows_test {
namespace {

TEST_F(PellaryWindows, LanguageSwitchRelabelsTheWindowAndKeepsTheCount) {
  const core::IniFile russian((programFolder / "LANG" / "language_cr_ru.ini").string());
  Form1->LanguageItems[6]->Click();
  EXPECT_TRUE(Form1->LanguageItems[6]->GetChecked());
  EXPECT_FALSE(Form1->LanguageItems[0]->GetChecked());
  EXPECT_EQ(Form1->MainMenu1->Items()->Items(0)->GetCaption(),
            russian.ReadString("menu", "m1", "?"));
  EXPECT_EQ(Form1->Find<TLabel>("Label2")->GetCaption(),
            russian.ReadString("main", "a5", "?") + " : ");
  EXPECT_EQ(Form1->DBGrid1->Columns(3)->GetTitle(), russian.ReadString("main", "a5", "?"));
  EXPECT_EQ(Form1->Label63->GetCaption(),
            russian.ReadString("main", "a89", "?") + " : " + std::to_string(table().RecordCount()));
  EXPECT_EQ(Form1->DBComboBox10->GetItems()->Get(0), "DSLR");
  Form1->LanguageItems[0]->Click();
  EXPECT_EQ(Form1->MainMenu1->Items()->Items(0)->GetCaption(), "Programme");
  EXPECT_EQ(Form1->Find<TLabel>("Label2")->GetCaption(), "Lieu : ");
  EXPECT_EQ(Form1->DBComboBox10->GetItems()->Get(0), "APN");
}

// What each caption of the language table names: the field it stands beside, the column it
// heads or the field its group holds. A field is a report column (the main window's editor
// bound to it) or a control's name.
struct CaptionSubject {
  const char* form;
  const char* control;
  nltest::TPlacement placement;
  const char* field;
};
const CaptionSubject kCaptionSubjects[] = {
    {"TForm1", "TabSheet1", nltest::TPlacement::Around, "DBGrid1"},
    {"TForm1", "TabSheet2", nltest::TPlacement::Around, "nom"},
    {"TForm1", "TabSheet3", nltest::TPlacement::Around, "apn_iso"},
    {"TForm1", "GroupBox1", nltest::TPlacement::Around, "lieu"},
    {"TForm1", "GroupBox2", nltest::TPlacement::Around, "instrument"},
    {"TForm1", "GroupBox3", nltest::TPlacement::Around, "commentaires"},
    {"TForm1", "GroupBox4", nltest::TPlacement::Around, "objet_obs"},
    {"TForm1", "GroupBox5", nltest::TPlacement::Around, "seeing_turbu"},
    {"TForm1", "GroupBox6", nltest::TPlacement::Around, "objet_photo"},
    {"TForm1", "Label1", nltest::TPlacement::Beside, "nom"},
    {"TForm1", "Label2", nltest::TPlacement::Beside, "lieu"},
    {"TForm1", "Label3", nltest::TPlacement::Beside, "latitude"},
    {"TForm1", "Label4", nltest::TPlacement::Beside, "longitude"},
    {"TForm1", "Label5", nltest::TPlacement::Beside, "altitude"},
    {"TForm1", "Label6", nltest::TPlacement::Beside, "Date"},
    {"TForm1", "Label7", nltest::TPlacement::Beside, "heure"},
    {"TForm1", "Label8", nltest::TPlacement::Beside, "duree"},
    {"TForm1", "Label9", nltest::TPlacement::Beside, "instrument"},
    {"TForm1", "Label10", nltest::TPlacement::Beside, "diametre"},
    {"TForm1", "Label11", nltest::TPlacement::Beside, "focale"},
    {"TForm1", "Label12", nltest::TPlacement::Beside, "rapportouv"},
    {"TForm1", "Label40", nltest::TPlacement::Beside, "oculaire"},
    {"TForm1", "Label59", nltest::TPlacement::Beside, "monture"},
    {"TForm1", "Label13", nltest::TPlacement::Beside, "objet_obs"},
    {"TForm1", "Label14", nltest::TPlacement::Beside, "type"},
    {"TForm1", "Label15", nltest::TPlacement::Beside, "AD"},
    {"TForm1", "Label16", nltest::TPlacement::Beside, "DEC"},
    {"TForm1", "Label17", nltest::TPlacement::Beside, "constell"},
    {"TForm1", "Label57", nltest::TPlacement::Beside, "magnitude"},
    {"TForm1", "Label58", nltest::TPlacement::Beside, "dimensions"},
    {"TForm1", "Label18", nltest::TPlacement::Beside, "seeing_turbu"},
    {"TForm1", "Label19", nltest::TPlacement::Beside, "transparence"},
    {"TForm1", "Label20", nltest::TPlacement::Beside, "pollution_lumin"},
    {"TForm1", "Label21", nltest::TPlacement::Beside, "mvlon"},
    {"TForm1", "Label22", nltest::TPlacement::Beside, "temperature"},
    {"TForm1", "Label23", nltest::TPlacement::Beside, "vent"},
    {"TForm1", "Label24", nltest::TPlacement::Beside, "objet_photo"},
    {"TForm1", "Label25", nltest::TPlacement::Beside, "apareil_acqui"},
    {"TForm1", "Label26", nltest::TPlacement::Beside, "modele"},
    {"TForm1", "Label27", nltest::TPlacement::Beside, "filtre"},
    {"TForm1", "Label28", nltest::TPlacement::Beside, "logiciel_traitement_1"},
    {"TForm1", "Label60", nltest::TPlacement::Beside, "logiciel_pre"},
    {"TForm1", "Label41", nltest::TPlacement::Beside, "apn_iso"},
    {"TForm1", "Label42", nltest::TPlacement::Beside, "apn_nb_de_pose"},
    {"TForm1", "Label43", nltest::TPlacement::Beside, "apn_flat"},
    {"TForm1", "Label44", nltest::TPlacement::Beside, "apn_dark"},
    {"TForm1", "Label45", nltest::TPlacement::Beside, "apn_tps_de_pose"},
    {"TForm1", "Label29", nltest::TPlacement::Beside, "web_logiciel"},
    {"TForm1", "Label31", nltest::TPlacement::Beside, "web_nb/s"},
    {"TForm1", "Label32", nltest::TPlacement::Beside, "web_nb_de_pose"},
    {"TForm1", "Label33", nltest::TPlacement::Beside, "web_flat"},
    {"TForm1", "Label34", nltest::TPlacement::Beside, "web_dark"},
    {"TForm1", "Label35", nltest::TPlacement::Beside, "web_luminosite"},
    {"TForm1", "Label36", nltest::TPlacement::Beside, "web_contraste"},
    {"TForm1", "Label37", nltest::TPlacement::Beside, "web_gamma"},
    {"TForm1", "Label38", nltest::TPlacement::Beside, "web_gain"},
    {"TForm1", "Label39", nltest::TPlacement::Beside, "web_satur"},
    {"TForm1", "Label30", nltest::TPlacement::Beside, "web_tps_de_pose"},
    {"TForm1", "Label46", nltest::TPlacement::Beside, "ccd_temp"},
    {"TForm1", "Label47", nltest::TPlacement::Beside, "ccd_luminance_pose"},
    {"TForm1", "Label48", nltest::TPlacement::Above, "ccd_luminance_pose"},
    {"TForm1", "Label49", nltest::TPlacement::Above, "ccd_luminance_duree"},
    {"TForm1", "Label53", nltest::TPlacement::Beside, "ccd_offset"},
    {"TForm1", "Label54", nltest::TPlacement::Beside, "ccd_dark"},
    {"TForm1", "Label55", nltest::TPlacement::Beside, "ccd_flat"},
    {"TForm1", "Label56", nltest::TPlacement::Beside, "lien"},
    {"TForm1", "Label61", nltest::TPlacement::Beside, "Edit1"},
    {"TForm1", "Label62", nltest::TPlacement::Beside, "ComboBox1"},
    {"TForm5", "GroupBox1", nltest::TPlacement::Around, "ComboBox1"},
    {"TForm5", "GroupBox2", nltest::TPlacement::Around, "ComboBox2"},
    {"TForm5", "GroupBox6", nltest::TPlacement::Around, "ComboBox3"},
    {"TForm5", "Label1", nltest::TPlacement::Beside, "Edit1"},
    {"TForm5", "Label2", nltest::TPlacement::Beside, "ComboBox1"},
    {"TForm5", "Label3", nltest::TPlacement::Beside, "Edit2"},
    {"TForm5", "Label4", nltest::TPlacement::Beside, "Edit3"},
    {"TForm5", "Label5", nltest::TPlacement::Beside, "Edit4"},
    {"TForm5", "Label9", nltest::TPlacement::Beside, "ComboBox2"},
    {"TForm5", "Label10", nltest::TPlacement::Beside, "dbedit8"},
    {"TForm5", "Label11", nltest::TPlacement::Beside, "dbedit9"},
    {"TForm5", "Label12", nltest::TPlacement::Beside, "dbedit10"},
    {"TForm5", "Label40", nltest::TPlacement::Beside, "Edit8"},
    {"TForm5", "Label59", nltest::TPlacement::Beside, "ComboBox5"},
    {"TForm5", "Label25", nltest::TPlacement::Beside, "ComboBox3"},
    {"TForm5", "Label26", nltest::TPlacement::Beside, "ComboBox4"},
    {"TForm5", "Label27", nltest::TPlacement::Beside, "Edit10"},
    {"TForm6", "Panel1", nltest::TPlacement::Around, "CheckBox1"},
    {"TForm8", "JvHotLink1", nltest::TPlacement::Inside, "GroupBox1"},  // "Echelle 1"
    {"TForm8", "JvHotLink2", nltest::TPlacement::Inside, "GroupBox2"},  // "Echelle 2"
    {"TForm7", "Label1", nltest::TPlacement::Beside, "ville"},
    {"TForm7", "Label2", nltest::TPlacement::Beside, "lon_deg"},
    {"TForm7", "Label3", nltest::TPlacement::Beside, "lat_deg"},
};
// Report columns of the archive grid's column titles.
const std::map<int, std::string> kGridColumnFields = {
    {0, "nom"}, {2, "heure"}, {3, "lieu"}, {4, "objet_obs"}, {5, "instrument"}};

TCustomForm* FormOfClass(std::string_view name) {
  for (TCustomForm* f : Application->Forms())
    if (f->ClassName() == name) return f;
  return nullptr;
}

// A report column's editor on the main window, or a control by name.
TControl* FieldControl(TCustomForm* form, const std::string& field) {
  for (int i = 0; form == Form1 && i < form->ComponentCount(); ++i) {
    TComponent* c = form->Components(i);
    const std::string bound = dynamic_cast<TDBEdit*>(c) ? static_cast<TDBEdit*>(c)->GetDataField()
                              : dynamic_cast<TDBComboBox*>(c)
                                  ? static_cast<TDBComboBox*>(c)->GetDataField()
                              : dynamic_cast<TDBMemo*>(c) ? static_cast<TDBMemo*>(c)->GetDataField()
                                                          : std::string();
    if (bound == field) return static_cast<TControl*>(c);
  }
  return dynamic_cast<TControl*>(form->FindComponent(field));
}

// Every window text of the key table lands where the loader sets it: the window, the control, and
// for a column title the grid's column of that field.
TEST_F(PellaryWindows, EveryLanguageKeyFindsItsTarget) {
  EXPECT_EQ(core::MissingTargets(LanguageKeys(), TFormTextSink::HasTarget),
            std::vector<std::string>{});
}

// A caption of the language table stands by its own field, and a column title names its
// column's field. (Whether each language's texts fit is the layout's test.)
TEST_F(PellaryWindows, EveryLanguageTextLandsBesideItsOwnField) {
  std::set<std::pair<std::string, std::string>> described;
  for (const TLanguageKey& key : LanguageKeys()) {
    for (const TKeyUse& use : key.Uses) {
      if (use.Form.empty() || use.Control.empty()) continue;  // a count prefix or a title
      const std::string where =
          std::string(key.Key) + " -> " + std::string(use.Form) + "." + std::string(use.Control);
      TCustomForm* form = FormOfClass(use.Form);
      ASSERT_NE(form, nullptr) << where;
      TComponent* target = form->FindComponent(std::string(use.Control));
      if (!target) continue;  // the test above says which
      if (use.Property == TTextProperty::ColumnTitle) {
        auto* grid = dynamic_cast<TDBGrid*>(target);
        ASSERT_NE(grid, nullptr) << where;
        ASSERT_LT(use.Index, grid->ColumnCount()) << where;
        EXPECT_EQ(grid->Columns(use.Index)->GetFieldName(), kGridColumnFields.at(use.Index))
            << where;
        continue;
      }
      const auto* subject = std::find_if(
          std::begin(kCaptionSubjects), std::end(kCaptionSubjects),
          [&](const CaptionSubject& s) { return s.form == use.Form && s.control == use.Control; });
      const bool caption = dynamic_cast<TLabel*>(target) || dynamic_cast<TGroupBox*>(target) ||
                           dynamic_cast<TTabSheet*>(target);
      if (subject == std::end(kCaptionSubjects)) {
        // Menu items, buttons and check boxes name themselves.
        EXPECT_FALSE(caption) << where << ": a caption with no field said for it";
        continue;
      }
      described.insert({subject->form, subject->control});
      TControl* field = FieldControl(form, subject->field);
      ASSERT_NE(field, nullptr) << where << ": no field " << subject->field;
      EXPECT_EQ(nltest::CheckPlacement(static_cast<TControl*>(target), field, subject->placement),
                "")
          << where;
    }
  }
  // The table above names no caption that the language table has left behind.
  EXPECT_EQ(described.size(), std::size(kCaptionSubjects));
}

int ShownWidth(TControl& control, const std::string& text);

TEST_F(PellaryWindows, RussianLabelsAndTabsShowTheirWholeText) {
  // The editors' places with the French texts (the CCD sheet is a table whose columns follow
  // their titles).
  std::map<TControl*, std::pair<int, int>> french;
  for (int i = 0; i < Form1->ComponentCount(); ++i)
    if (auto* c = dynamic_cast<TWinControl*>(Form1->Components(i));
        (dynamic_cast<TDBEdit*>(c) || dynamic_cast<TDBComboBox*>(c)) &&
        c->Parent()->GetName() != "TabSheet5")
      french[c] = {c->GetLeft(), c->GetLeft() + c->GetWidth()};
  Form1->LanguageItems[6]->Click();
  int moved = 0;
  for (const auto& [c, place] : french) {
    if (c->GetLeft() != place.first) ++moved;
    // An editor gives up no width at its right: its group grows where its labels need room.
    EXPECT_GE(c->GetLeft() + c->GetWidth(), place.second) << c->GetName();
  }
  EXPECT_GT(moved, 0);
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  Application->ProcessMessages();
  // Every label of the editor page is as wide as its text and no editor covers any of it.
  int labels = 0, longLabels = 0;
  for (int i = 0; i < Form1->ComponentCount(); ++i) {
    auto* label = dynamic_cast<TLabel*>(Form1->Components(i));
    if (!label || !label->Parent() || label->GetCaption().empty()) continue;
    const std::string parent = label->Parent()->GetName();
    if (parent.rfind("GroupBox", 0) != 0 && parent != "TabSheet3" && parent != "TabSheet4")
      continue;
    ++labels;
    const int width = TextWidth(label->GetCaption(), label->GetFont());
    if (width > 118) ++longLabels;
    EXPECT_GE(label->GetWidth(), width) << label->GetName();
    const RECT text{label->GetLeft(), label->GetTop(), label->GetLeft() + width,
                    label->GetTop() + label->GetHeight()};
    label->Parent()->ForEachChild([&](TControl* c) {
      if (!dynamic_cast<TWinControl*>(c) || !c->GetVisible()) return;
      const RECT r{c->GetLeft(), c->GetTop(), c->GetLeft() + c->GetWidth(),
                   c->GetTop() + c->GetHeight()};
      RECT overlap{};
      EXPECT_FALSE(IntersectRect(&overlap, &text, &r))
          << label->GetName() << " \"" << label->GetCaption() << "\" under " << c->GetName();
    });
  }
  EXPECT_GT(labels, 40);
  EXPECT_GT(longLabels, 0);  // the case that matters is there
  // The notebook's tabs are as wide as their captions as the screen shows them, the last letter
  // clear of the chosen tab beside it, which is drawn two pixels wider on each side.
  for (TPageControl* notebook : {Form1->PageControl1, Form1->PageControl2}) {
    for (int i = 0; i < notebook->PageCount(); ++i) {
      RECT tab{};
      SendMessageW(notebook->Handle(), TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&tab));
      const std::string caption = notebook->Pages(i)->GetCaption();
      const int width = tab.right - tab.left;
      const int captionLeft = (width - TextWidth(caption, notebook->GetFont())) / 2;
      EXPECT_LE(captionLeft + ShownWidth(*notebook, caption), width - 3) << caption;
    }
  }
  Form1->LanguageItems[0]->Click();
  for (const auto& [c, place] : french) {  // the French places again
    EXPECT_EQ(c->GetLeft(), place.first) << c->GetName();
    EXPECT_EQ(c->GetLeft() + c->GetWidth(), place.second) << c->GetName();
  }
}

// The pixels a window shows on the screen, row after row.
std::vector<uint32_t> ShownPixels(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), r.right, -r.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* first = static_cast<const uint32_t*>(bits);
  std::vector<uint32_t> pixels(first, first + static_cast<size_t>(r.right) * r.bottom);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return pixels;
}

TEST_F(PellaryWindows, AWindowWidenedByItsLanguageRepaintsItsWholeStatusBar) {
  const int french = Form1->GetWidth();
  Form1->LanguageItems[6]->Click();
  Application->ProcessMessages();
  ASSERT_GT(Form1->GetWidth(), french);  // the Russian labels need room
  const HWND bar = Form1->StatusBar1->Handle();
  UpdateWindow(bar);
  const std::vector<uint32_t> shown = ShownPixels(bar);
  // What the bar shows once painted whole: no second size grip where the right edge was.
  InvalidateRect(bar, nullptr, TRUE);
  UpdateWindow(bar);
  const std::vector<uint32_t> whole = ShownPixels(bar);
  ASSERT_EQ(shown.size(), whole.size());
  size_t stale = 0;
  for (size_t i = 0; i < shown.size(); ++i) stale += shown[i] != whole[i];
  EXPECT_EQ(stale, 0u);
  Form1->LanguageItems[0]->Click();
}

// Width of a text as the screen shows it: under Wine, letters beyond ASCII are drawn up to a
// tenth wider than GDI measures them.
int ShownWidth(TControl& control, const std::string& text) {
  const int measured = TextWidth(text, control.GetFont());
  for (unsigned char ch : text)
    if (ch >= 0x80) return measured + measured / 10;
  return measured;
}

RECT Bounds(TControl* c) {
  return {c->GetLeft(), c->GetTop(), c->GetLeft() + c->GetWidth(), c->GetTop() + c->GetHeight()};
}

// What a window shows badly in its current language: a text cut by its control (labels, check
// boxes, buttons, group titles) or running under a neighbour, a control over another one of the
// same parent or out of its parent, tabs wider than their notebook.
std::vector<std::string> LayoutFaults(TCustomForm* form) {
  std::vector<std::string> faults;
  const int glyph = GetSystemMetrics(SM_CXMENUCHECK) + 4;
  auto name = [form](TControl* c) {
    return form->GetName() + "." + c->GetName() + " \"" + c->GetCaption() + "\"";
  };
  auto placed = [](TControl* c) {
    // Pages lie on one another by design; only the shown one counts.
    return c->GetVisible() && c->Parent() && !dynamic_cast<TTabSheet*>(c);
  };
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(form->Components(i));
    if (!c || !placed(c)) continue;
    TWinControl* parent = c->Parent();
    const RECT bounds = Bounds(c);
    const bool windowed = dynamic_cast<TWinControl*>(c) != nullptr;
    const std::string caption = c->GetCaption();
    int needed = 0;
    if (!caption.empty()) {
      if (dynamic_cast<TCustomLabel*>(c))
        needed = ShownWidth(*c, caption);
      else if (dynamic_cast<TCustomCheckBox*>(c) || dynamic_cast<TRadioButton*>(c))
        needed = ShownWidth(*c, caption) + glyph;
      else if (dynamic_cast<TButton*>(c) || dynamic_cast<TSpeedButton*>(c))
        needed = ShownWidth(*c, caption) + 8;
      else if (dynamic_cast<TCustomGroupBox*>(c))
        needed = ShownWidth(*c, caption) + 16;
    }
    if (needed > c->GetWidth())
      faults.push_back(name(c) + " is cut: " + std::to_string(needed) + " > " +
                       std::to_string(c->GetWidth()));
    // What must stay clear: a label's text, a windowed control's whole box.
    RECT mine = bounds;
    if (!windowed) {
      if (needed == 0) continue;
      mine.right = mine.left + needed;
    }
    if (mine.right > parent->GetClientWidth() || mine.bottom > parent->GetClientHeight())
      faults.push_back(name(c) + " leaves " + parent->GetName() + ": " +
                       std::to_string(mine.right) + "," + std::to_string(mine.bottom) + " > " +
                       std::to_string(parent->GetClientWidth()) + "," +
                       std::to_string(parent->GetClientHeight()));
    for (int k = 0; k < parent->ControlCount(); ++k) {
      TControl* other = parent->Controls(k);
      if (other == c || !placed(other)) continue;
      // Two labels may share a line; a label against a windowed control, or two windowed ones,
      // may not (each pair once).
      const bool otherWindowed = dynamic_cast<TWinControl*>(other) != nullptr;
      if (!otherWindowed || (windowed && other < c)) continue;
      const RECT theirs = Bounds(other);
      RECT both;
      if (IntersectRect(&both, &mine, &theirs))
        faults.push_back(name(c) + (windowed ? " overlaps " : " runs under ") + other->GetName());
    }
  }
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* pages = dynamic_cast<TPageControl*>(form->Components(i));
    if (!pages || pages->GetMultiLine() || pages->TabCount() == 0) continue;
    const RECT last = pages->TabRect(pages->TabCount() - 1);
    if (last.right > pages->GetWidth())
      faults.push_back(form->GetName() + "." + pages->GetName() + ": the tabs need " +
                       std::to_string(last.right) + " > " + std::to_string(pages->GetWidth()));
  }
  return faults;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// Dark pixels (text) in the tab strip right of the last tab: what a longer caption of the
// language before would leave there.
int InkRightOfTheTabs(TPageControl* pages) {
  UpdateWindow(pages->Handle());
  const RECT last = pages->TabRect(pages->TabCount() - 1);
  HDC dc = GetDC(pages->Handle());
  int ink = 0;
  for (int x = last.right + 3; x < pages->GetClientWidth() - 2; ++x)
    for (int y = last.top + 2; y < last.bottom - 2; ++y) {
      const COLORREF c = GetPixel(dc, x, y);
      if (c != CLR_INVALID && GetRValue(c) + GetGValue(c) + GetBValue(c) < 200) ++ink;
    }
  ReleaseDC(pages->Handle(), dc);
  return ink;
}

// Values observers type, by report field, and the model window's fields for them.
const std::map<std::string, std::string> kTypedValues = {
    {"latitude", "48°51'24\"N"},
    {"instrument", "Celestron C10 N"},
    {"focale", "1200"},
    {"objet_obs", "M42 + NGC 1977"},
    {"objet_photo", "M42 + NGC 1977"},
    {"apareil_acqui", "WEBCAM"},
    {"modele", "Canon EOS 350D"},
    {"filtre", "Astronomik L3"},
    {"web_logiciel", "Astrosnap Pro"},
    {"apn_tps_de_pose", "30 s"},
    {"vent", "5, observation compromise"},  // the wind box's own longest item
};
const std::map<std::string, std::string> kModelFields = {
    {"Edit2", "latitude"},          {"ComboBox2", "instrument"}, {"dbedit9", "focale"},
    {"ComboBox3", "apareil_acqui"}, {"ComboBox4", "modele"},     {"Edit10", "filtre"},
};

std::string DataFieldOf(TControl* c) {
  if (auto* e = dynamic_cast<TDBEdit*>(c)) return e->GetDataField();
  if (auto* b = dynamic_cast<TDBComboBox*>(c)) return b->GetDataField();
  return {};
}

// The room a field gives its text: an edit's formatting rectangle, a combo box's item less the
// margins of its edit and the caret after the text (without which a chosen item scrolls by a
// letter: "anon EOS 350D").
int TextRoom(TWinControl* field) {
  RECT r{};
  if (dynamic_cast<TCustomComboBox*>(field)) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(field->Handle(), &info);
    int margins = 0;
    if (info.hwndItem && info.hwndItem != field->Handle()) {
      const LRESULT m = SendMessageW(info.hwndItem, EM_GETMARGINS, 0, 0);
      margins = LOWORD(m) + HIWORD(m) + 1;
    }
    return info.rcItem.right - info.rcItem.left - margins;
  }
  SendMessageW(field->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  return r.right - r.left;
}

// A list box of the program's own items (the places' box lists the user's city file).
bool OwnList(TWinControl* field) {
  auto* box = dynamic_cast<TCustomComboBox*>(field);
  return box && box->GetName() != "DBComboBox1" && box->GetName() != "ComboBox1";
}

// What the fields of the editor page and the model window show badly: a group whose fields do
// not start at one place (lists of long items may start at one place further left, right after
// their labels), a field too narrow for a value observers type in it.
std::vector<std::string> FieldFaults() {
  std::vector<std::string> faults;
  for (TCustomForm* form : {static_cast<TCustomForm*>(Form1), static_cast<TCustomForm*>(Form5)}) {
    std::map<TWinControl*, std::set<int>> lefts, listLefts;
    for (int i = 0; i < form->ComponentCount(); ++i) {
      auto* field = dynamic_cast<TWinControl*>(form->Components(i));
      if (!field || !field->Parent() ||
          !(dynamic_cast<TCustomEdit*>(field) || dynamic_cast<TCustomComboBox*>(field)))
        continue;
      const std::string parent = field->Parent()->GetName();
      if (parent.rfind("GroupBox", 0) != 0 && parent != "TabSheet3" && parent != "TabSheet4")
        continue;
      if (dynamic_cast<TDBMemo*>(field)) continue;
      (OwnList(field) ? listLefts : lefts)[field->Parent()].insert(field->GetLeft());
      std::string column = form == Form1 ? DataFieldOf(field) : field->GetName();
      if (form == Form5) column = kModelFields.count(column) ? kModelFields.at(column) : "";
      const auto typed = kTypedValues.find(column);
      if (typed == kTypedValues.end()) continue;
      const int needed = ShownWidth(*field, typed->second);
      if (TextRoom(field) < needed)
        faults.push_back(form->GetName() + "." + field->GetName() + " shows " +
                         std::to_string(TextRoom(field)) + " px of \"" + typed->second + "\" (" +
                         std::to_string(needed) + ")");
    }
    for (auto& [parent, at] : lefts) {
      const int column = *at.begin();
      std::set<int> further;  // where lists start left of the other fields
      for (int left : listLefts[parent]) (left < column ? further : at).insert(left);
      if (at.size() > 1 || further.size() > 1)
        faults.push_back(form->GetName() + "." + parent->GetName() + ": fields start at " +
                         std::to_string(at.size() + further.size()) + " places");
    }
  }
  return faults;
}

// The list boxes of the editor page and the model window whose items are the program's own that
// cut one of their items when it is picked: the box shows it in its edit, which must hold it
// whole.
std::vector<std::string> ListFaults() {
  std::vector<std::string> faults;
  for (TCustomForm* form : {static_cast<TCustomForm*>(Form1), static_cast<TCustomForm*>(Form5)})
    for (int i = 0; i < form->ComponentCount(); ++i) {
      auto* box = dynamic_cast<TCustomComboBox*>(form->Components(i));
      if (!box || !OwnList(box)) continue;
      std::string widest;
      for (int item = 0; item < box->GetItems()->Count(); ++item) {
        const std::string text = box->GetItems()->Get(item);
        if (widest.empty() || ShownWidth(*box, text) > ShownWidth(*box, widest)) widest = text;
      }
      if (!widest.empty() && TextRoom(box) < ShownWidth(*box, widest))
        faults.push_back(form->GetName() + "." + box->GetName() + " shows " +
                         std::to_string(TextRoom(box)) + " px of its item \"" + widest + "\" (" +
                         std::to_string(ShownWidth(*box, widest)) + ")");
    }
  return faults;
}

// In every language each window of the program shows each text whole, beside and not under its
// neighbours, no control over another, and nothing left of the language before.
TEST_F(PellaryWindows, EveryLanguageLaysOutEveryWindow) {
  for (const char* code : {"fr", "uk", "de", "es", "it", "ua", "ru"})
    fs::copy_file(nltest::SourcePath("data/LANG/language_cr_" + std::string(code) + ".ini"),
                  programFolder / "LANG" / ("language_cr_" + std::string(code) + ".ini"),
                  fs::copy_options::overwrite_existing);
  const char* const codes[] = {"fr", "uk", "de", "es", "it", "ua", "ru"};
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  Form16->Show();
  ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(Form16->Handle()) != 0; }));
  for (int language = 0; language < 7; ++language) {
    SCOPED_TRACE(codes[language]);
    TMenuItem* item = Form1->LanguageItems[static_cast<size_t>(language)];
    item->SetEnabled(true);
    item->Click();
    ASSERT_TRUE(item->GetChecked());
    Application->ProcessMessages();
    for (TCustomForm* form : Application->Forms()) {
      SCOPED_TRACE(form->GetName());
      EXPECT_EQ(Lines(LayoutFaults(form)), "");
    }
    EXPECT_EQ(Lines(FieldFaults()), "");
    EXPECT_EQ(Lines(ListFaults()), "");
    // The fields' room never pushes the main window past the smallest screen it is made for.
    EXPECT_LE(Form1->GetWidth(), 1280);
    // Nothing of the language before stays in the tab strips (the pages are redrawn).
    for (TPageControl* pages : {Form1->PageControl1, Form1->PageControl2})
      EXPECT_EQ(InkRightOfTheTabs(pages), 0) << pages->GetName();
    Form16->Hide();
    nltest::SaveWindowShot(Form1->Handle(), std::string("editor-") + codes[language] + ".bmp");
    Form1->PageControl2->SetActivePageIndex(2);  // the CCD sheet, a table under its titles
    nltest::SaveWindowShot(Form1->Handle(), std::string("ccd-") + codes[language] + ".bmp");
    Form1->PageControl2->SetActivePageIndex(0);
    Form5->Show();
    Application->ProcessMessages();
    nltest::SaveWindowShot(Form5->Handle(), std::string("model-") + codes[language] + ".bmp");
    Form5->Hide();
    Form16->Show();
    for (int page = 0; page < Form16->PageControl1->PageCount(); ++page) {
      Form16->PageControl1->SetActivePageIndex(page);
      Application->ProcessMessages();
      nltest::SaveWindowShot(Form16->Handle(), std::string("calculator-") + codes[language] + "-" +
                                                   std::to_string(page + 1) + ".bmp");
    }
    Form16->PageControl1->SetActivePageIndex(0);
  }
  Form16->Close();
  Form1->LanguageItems[0]->Click();
}

}  // namespace
}  // namespace obslog::windows_test
