#include "obslog/ui/model_form.h"

#include <windows.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "core/city_list.h"
#include "core/files.h"
#include "obslog/core/editor_lists.h"
#include "obslog/core/report_columns.h"
#include "obslog/core/report_models.h"
#include "obslog/ui/forms.h"
#include "obslog/ui/main_form.h"
#include "obslog/ui/usual_values.h"
#include "sharedwin/locale_decimal.h"
#include "winui/application.h"

namespace obslog {

using namespace winui;

namespace {
void Fill(TComboBox* box, const std::vector<std::string>& items) {
  for (const std::string& item : items) box->GetItems()->Add(item);
}
}  // namespace

TForm5::TForm5(TComponent* owner) : TForm(owner) {
  SetName("Form5");
  SetCaption("Créer un Modèle....");
  SetPosition(poScreenCenter);
  SetBorderStyle(bsToolWindow);
  SetBounds(0, 0, 600, 430);
  BuildForm(*this,
            {
                Row<TLabel>("Label1", "", {8, 12, 150, 16}, "Nom du CROA Modèle :"),
                Row(&TForm5::Edit1, "Edit1", "", {160, 8, 200, 22}),
                Row<TGroupBox>("GroupBox1", "", {8, 40, 280, 140}, "Date et Lieu "),
                Row<TLabel>("Label2", "GroupBox1", {8, 24, 90, 16}, "Lieu : "),
                Row(&TForm5::ComboBox1, "ComboBox1", "GroupBox1", {110, 20, 160, 22})
                    .On(&TForm5::ComboBox1Change),
                Row<TLabel>("Label3", "GroupBox1", {8, 52, 90, 16}, "Latitude :"),
                Row(&TForm5::Edit2, "Edit2", "GroupBox1", {110, 48, 160, 22}),
                Row<TLabel>("Label4", "GroupBox1", {8, 80, 90, 16}, "Longitude :"),
                Row(&TForm5::Edit3, "Edit3", "GroupBox1", {110, 76, 160, 22}),
                Row<TLabel>("Label5", "GroupBox1", {8, 108, 90, 16}, "Altitude :"),
                Row(&TForm5::Edit4, "Edit4", "GroupBox1", {110, 104, 160, 22}),
                Row<TGroupBox>("GroupBox2", "", {296, 40, 288, 200}, "Instrument utilisé"),
                Row<TLabel>("Label9", "GroupBox2", {8, 24, 120, 16}, "Instrument :"),
                Row(&TForm5::ComboBox2, "ComboBox2", "GroupBox2", {130, 20, 150, 22})
                    .On(&TForm5::ComboBox2Change),
                Row<TLabel>("Label10", "GroupBox2", {8, 52, 120, 16}, "Diamètre (mm):"),
                Row(&TForm5::dbedit8, "dbedit8", "GroupBox2", {130, 48, 150, 22}),
                Row<TLabel>("Label11", "GroupBox2", {8, 80, 120, 16}, "Focale (mm) :"),
                Row(&TForm5::dbedit9, "dbedit9", "GroupBox2", {130, 76, 150, 22}),
                Row<TLabel>("Label12", "GroupBox2", {8, 108, 120, 16}, "Rapport d'ouverture F/D :"),
                Row(&TForm5::dbedit10, "dbedit10", "GroupBox2", {130, 104, 150, 22}),
                Row<TLabel>("Label40", "GroupBox2", {8, 136, 120, 16}, "Oculaire/Barlow :"),
                Row(&TForm5::Edit8, "Edit8", "GroupBox2", {130, 132, 150, 22}),
                Row<TLabel>("Label59", "GroupBox2", {8, 164, 120, 16}, "Monture :"),
                Row(&TForm5::ComboBox5, "ComboBox5", "GroupBox2", {130, 160, 150, 22}),
                Row<TGroupBox>("GroupBox6", "", {8, 190, 280, 112}, "Astrophotographie"),
                Row<TLabel>("Label25", "GroupBox6", {8, 24, 130, 16}, "Apareil d'acquisition :"),
                Row(&TForm5::ComboBox3, "ComboBox3", "GroupBox6", {140, 20, 130, 22}),
                Row<TLabel>("Label26", "GroupBox6", {8, 52, 130, 16}, "Modèle :"),
                Row(&TForm5::ComboBox4, "ComboBox4", "GroupBox6", {140, 48, 130, 22}),
                Row<TLabel>("Label27", "GroupBox6", {8, 80, 130, 16}, "Filtre :"),
                Row(&TForm5::Edit10, "Edit10", "GroupBox6", {140, 76, 130, 22}),
                Row(&TForm5::Button1, "Button1", "", {296, 260, 140, 28}, "Créer le Modèle...")
                    .On(&TForm5::Button1Click),
                Row(&TForm5::Button2, "Button2", "", {444, 260, 140, 28}, "Quitter")
                    .On(&TForm5::Button2Click),
            });
  std::vector<std::string> instruments;
  for (const TelescopePreset& p : TelescopePresets()) instruments.push_back(p.item);
  Fill(ComboBox2, instruments);
  Fill(ComboBox5, Mounts());
  Fill(ComboBox3, {"APN", "WEBCAM", "CCD"});
  Fill(ComboBox4, ModelCameraModels());
  // Every editor holds no more than the report column its key fills.
  const std::pair<TControl*, const char*> columns[] = {
      {ComboBox1, "lieu"},    {Edit2, "latitude"},          {Edit3, "longitude"},
      {Edit4, "altitude"},    {ComboBox2, "instrument"},    {dbedit8, "diametre"},
      {dbedit9, "focale"},    {dbedit10, "rapportouv"},     {Edit8, "oculaire"},
      {ComboBox5, "monture"}, {ComboBox3, "apareil_acqui"}, {ComboBox4, "modele"},
      {Edit10, "filtre"}};
  for (const auto& [control, column] : columns) {
    if (auto* e = dynamic_cast<TEdit*>(control)) e->SetMaxLength(ReportColumnWidth(column));
    if (auto* c = dynamic_cast<TComboBox*>(control)) c->SetMaxLength(ReportColumnWidth(column));
  }
  // Each group's labels and fields, with the report field whose usual value a field must show.
  const std::pair<const char*, std::vector<std::tuple<const char*, TControl*, const char*>>>
      groups[] = {
          {"GroupBox1",
           {{"Label2", ComboBox1, "lieu"},
            {"Label3", Edit2, "latitude"},
            {"Label4", Edit3, "longitude"},
            {"Label5", Edit4, "altitude"}}},
          {"GroupBox2",
           {{"Label9", ComboBox2, "instrument"},
            {"Label10", dbedit8, "diametre"},
            {"Label11", dbedit9, "focale"},
            {"Label12", dbedit10, "rapportouv"},
            {"Label40", Edit8, "oculaire"},
            {"Label59", ComboBox5, "monture"}}},
          {"GroupBox6",
           {{"Label25", ComboBox3, "apareil_acqui"},
            {"Label26", ComboBox4, "modele"},
            {"Label27", Edit10, "filtre"}}},
      };
  // The lists of long items (telescopes, mounts, cameras) start right after their own labels.
  const std::set<TControl*> longLists = {ComboBox2, ComboBox4, ComboBox5};
  for (const auto& [groupName, rows] : groups) {
    auto& column = fieldColumns_[Find<TGroupBox>(groupName)];
    for (const auto& [label, field, usual] : rows)
      column.push_back({Find<TLabel>(label), field, field->GetLeft(),
                        field->GetLeft() + field->GetWidth(), 0, longLists.count(field) > 0});
  }
  for (TControl* c : {static_cast<TControl*>(Find<TGroupBox>("GroupBox1")),
                      static_cast<TControl*>(Find<TGroupBox>("GroupBox2")),
                      static_cast<TControl*>(Find<TGroupBox>("GroupBox6")),
                      static_cast<TControl*>(Button1), static_cast<TControl*>(Button2)})
    built_[c] = {c->GetLeft(), c->GetTop(), c->GetWidth(), c->GetHeight()};
  builtWidth_ = GetWidth();
  fieldOf_ = [groups] {
    std::map<TControl*, std::string> values;
    for (const auto& [groupName, rows] : groups)
      for (const auto& [label, field, usual] : rows) values[field] = usual;
    return values;
  }();
  dbedit10->OnClick = [this](TObject* s) { dbedit10click(s); };
  dbedit10->OnEnter = [this](TObject* s) { dbedit10click(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
}

void TForm5::LineUpFields() {
  constexpr int kGap = 4;
  std::map<TControl*, int> lefts, growths;
  for (auto& [group, rows] : fieldColumns_) {
    for (sharedwin::TFieldRow& r : rows) {
      r.MinWidth = FieldMinWidth(*r.Field, fieldOf_.at(r.Field));
      // A list of the program's own items shows each of them whole (the places' box lists the
      // user's city file).
      if (auto* box = dynamic_cast<TComboBox*>(r.Field); box && box != ComboBox1)
        r.MinWidth = std::max(r.MinWidth, sharedwin::WidestItemWidth(*box));
    }
    lefts[group] = sharedwin::FieldColumnLeft(rows, kGap);
    growths[group] = sharedwin::FieldColumnGrowth(rows, lefts[group], kGap);
  }
  // "Date et Lieu " over "Astrophotographie" at the left, the instrument at the right with the
  // buttons under it.
  TControl* place = Find<TGroupBox>("GroupBox1");
  TControl* camera = Find<TGroupBox>("GroupBox6");
  TControl* instrument = Find<TGroupBox>("GroupBox2");
  const int left = std::max(growths[place], growths[camera]);
  const int right = growths[instrument];
  growths[place] = growths[camera] = left;
  for (const auto& [group, rows] : fieldColumns_)
    sharedwin::PlaceFieldColumn(rows, lefts[group], growths[group], kGap);
  for (const auto& [c, b] : built_) {
    const bool leftColumn = c == place || c == camera;
    // "Quitter" stays under the instrument group's right edge.
    const int move = leftColumn ? 0 : c == Button2 ? left + right : left;
    c->SetBounds(b.Left + move, b.Top,
                 b.Width + (leftColumn        ? left
                            : c == instrument ? right
                                              : 0),
                 b.Height);
  }
  SetWidth(builtWidth_ + left + right);
}

void TForm5::FormShow(TObject*) {
  emptyOnActivate_ = true;
  ComboBox1->GetItems()->Clear();
  try {
    for (const std::string& name : core::CityNames(core::ReadCityLines(core::kCityListPath)))
      ComboBox1->GetItems()->Add(name);
  } catch (const std::exception& e) {
    ShowMessage(e.what());  // the place list stays empty
  }
}

void TForm5::FormActivate(TObject*) {
  if (!emptyOnActivate_) return;
  emptyOnActivate_ = false;
  for (TEdit* e : {Edit1, Edit2, Edit3, Edit4, dbedit8, dbedit9, dbedit10, Edit8, Edit10})
    e->SetText("");
  for (TComboBox* c : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5}) c->SetText("");
}

void TForm5::ComboBox1Change(TObject*) {
  const int index = ComboBox1->GetItemIndex();
  std::string line;
  if (index < 0 || !core::ReadCityLine(core::kCityListPath, index, line)) return;
  if (const auto site = SiteFromCityLine(line)) {  // a malformed line changes nothing
    Edit2->SetText(site->latitude);
    Edit3->SetText(site->longitude);
  }
}

void TForm5::ComboBox2Change(TObject*) {
  if (const auto preset = PresetAt(ComboBox2->GetItemIndex())) {
    dbedit8->SetText(preset->diameter);
    dbedit9->SetText(preset->focal);
    // As on the editor page: no ratio of an instrument passed over on the way.
    if (!FocalRatioText(preset->focal, preset->diameter, '.')) dbedit10->SetText("");
  }
  dbedit10click(dbedit10);
}

void TForm5::dbedit10click(TObject*) {
  if (const auto ratio = FocalRatioText(dbedit9->GetText(), dbedit8->GetText(),
                                        sharedwin::LocaleDecimalSeparator()))
    dbedit10->SetText(*ratio);
}

void TForm5::Button1Click(TObject*) {
  if (Edit1->GetText().empty()) {
    ShowMessage(">> ERROR : Missing Name");
    return;
  }
  const ReportTexts values = {
      {"lieu", ComboBox1->GetText()},          {"latitude", Edit2->GetText()},
      {"longitude", Edit3->GetText()},         {"altitude", Edit4->GetText()},
      {"instrument", ComboBox2->GetText()},    {"diametre", dbedit8->GetText()},
      {"focale", dbedit9->GetText()},          {"rapportouv", dbedit10->GetText()},
      {"oculaire", Edit8->GetText()},          {"monture", ComboBox5->GetText()},
      {"apareil_acqui", ComboBox3->GetText()}, {"modele", ComboBox4->GetText()},
      {"filtre", Edit10->GetText()},
  };
  // A name that is no plain file name, or a file that cannot be written: said, not hidden, and
  // the window stays with everything typed, for another name or another try.
  const std::string name = Edit1->GetText();
  if (const std::string refused = ValidateModelName(name, Form1->Texts()); !refused.empty()) {
    ShowMessage(refused);
    return;
  }
  // A place chosen from the city list may be longer than a report's: the model would only be
  // refused when loaded.
  if (Form1->RefuseOverlong({values.begin(), values.end()})) return;
  std::string error;
  if (!WriteReportModel("", name, values, &error)) {
    ShowMessage(FileNotWrittenMessage(Form1->CurrentLanguage(),
                                      core::CurrentDirectory() + "/" + ModelPath("", name),
                                      SystemReason(error)));
    return;
  }
  ShowMessage(">> Model created successfully !");
  Close();
}

void TForm5::Button2Click(TObject*) { Close(); }

}  // namespace obslog
