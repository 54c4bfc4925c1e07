#include "calculator/win/comet_forms.h"

#include "calculator/win/forms.h"
#include "calculator/win/main_form.h"
#include "calculator/win/wininet_fetch.h"
#include "core/files.h"
#include "core/number_text.h"
#include "winui/application.h"
#include "winui/form_builder.h"
#include "winui/memo_print.h"
#include "winui/shell_open.h"

namespace calculator {

using namespace winui;
using F = DateTimeField;

// ---- TForm10

TForm10::TForm10(TComponent* owner) : TForm(owner) {
  SetName("Form10");
  SetCaption("Comètes....");
  SetBorderStyle(bsToolWindow);
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 640, 560);
  BuildForm(*this,
            {
                Row(&TForm10::ListBox1, "ListBox1", "", {8, 8, 200, 226})
                    .On(&TListBox::OnClick, &TForm10::ListBox1Click),
                Row(&TForm10::Panel1, "Panel1", "", {8, 238, 200, 30}),
                Row(&TForm10::Edit1, "Edit1", "Panel1", {4, 4, 192, 22}).On(&TForm10::Button3Click),
                // The orbital elements, then the ephemeris' date, time and range.
                Row(&TForm10::GroupBox1, "GroupBox1", "", {214, 2, 418, 180},
                    "Eléments orbitaux de la comète"),
                Row(&TForm10::GroupBox2, "GroupBox2", "", {214, 186, 418, 102}, "Ephémeride"),
                Row<TLabel>("Label1", "GroupBox1", {4, 22, 130, 16}, "Nom de la Comète :"),
                Row(&TForm10::com_nom, "com_nom", "GroupBox1", {136, 20, 276, 22}),
                Row<TLabel>("Label2", "GroupBox1", {4, 48, 130, 16}, "Perihélie T :"),
                Row(&TForm10::com_peri_t, "com_peri_t", "GroupBox1", {136, 46, 120, 22}),
                Row<TLabel>("Label3", "GroupBox1", {266, 48, 40, 16}, "q :"),
                Row(&TForm10::com_q, "com_q", "GroupBox1", {306, 46, 106, 22}),
                Row<TLabel>("Label4", "GroupBox1", {4, 74, 130, 16}, "e :"),
                Row(&TForm10::com_e, "com_e", "GroupBox1", {136, 72, 120, 22}),
                Row<TLabel>("Label5", "GroupBox1", {266, 74, 40, 16}, "Péri. : "),
                Row(&TForm10::com_peri, "com_peri", "GroupBox1", {306, 72, 106, 22}),
                Row<TLabel>("Label6", "GroupBox1", {4, 100, 130, 16}, "Node :"),
                Row(&TForm10::com_node, "com_node", "GroupBox1", {136, 98, 120, 22}),
                Row<TLabel>("Label7", "GroupBox1", {266, 100, 40, 16}, "Incl. :"),
                Row(&TForm10::com_incl, "com_incl", "GroupBox1", {306, 98, 106, 22}),
                Row<TLabel>("Label8", "GroupBox1", {4, 126, 130, 16}, "Magn H :"),
                Row(&TForm10::com_magn_h, "com_magn_h", "GroupBox1", {136, 124, 120, 22}),
                Row<TLabel>("Label9", "GroupBox1", {4, 152, 130, 16}, "Référence :"),
                Row(&TForm10::com_ref, "com_ref", "GroupBox1", {136, 150, 276, 22}),
                Row<TLabel>("Label10", "GroupBox2", {4, 22, 130, 16}, "Date JJ/MM/AAAA :"),
                Row(&TForm10::jour, "jour", "GroupBox2", {136, 18, 46, 22}),
                Row(&TForm10::mois, "mois", "GroupBox2", {186, 18, 46, 22}),
                Row(&TForm10::annee, "annee", "GroupBox2", {236, 18, 60, 22}),
                Row<TLabel>("Label11", "GroupBox2", {4, 48, 130, 16}, "Heure HH/MM/SS :"),
                Row(&TForm10::HH, "HH", "GroupBox2", {136, 44, 46, 22}),
                Row(&TForm10::MM, "MM", "GroupBox2", {186, 44, 46, 22}),
                Row(&TForm10::SS, "SS", "GroupBox2", {236, 44, 46, 22}),
                Row<TLabel>("Label12", "GroupBox2", {4, 74, 130, 16}, "Etendue de Calcul : "),
                Row(&TForm10::etend, "etend", "GroupBox2", {136, 70, 60, 22}),
                Row(&TForm10::Button1, "Button1", "GroupBox2", {206, 68, 100, 27}, "Calculer ")
                    .On(&TForm10::Button1Click),
                Row(&TForm10::Button2, "Button2", "GroupBox2", {312, 68, 100, 27}, "Imprimer")
                    .On(&TForm10::Button2Click),
                Row(&TForm10::LabelSkipped, "LabelSkipped", "", {218, 292, 408, 18}),
                Row(&TForm10::ress, "ress", "", {8, 312, 618, 210}),
                Row(&TForm10::Memo1, "Memo1", "", {8, 312, 200, 100}),
                Row(&TForm10::Button4, "Button4", "", {218, 312, 100, 27}, "Button4")
                    .On(&TForm10::Button4Click),
            });
  Memo1->SetVisible(false);
  Memo1->SetWordWrap(false);
  Memo1->Font()->SetName("MS Sans Serif");
  Memo1->Font()->SetSize(8);
  Button4->SetVisible(false);
  PrintDialog1 = new TPrintDialog(this);
  PrintDialog1->SetName("PrintDialog1");
  PrintLines = [this](const std::vector<std::string>& lines, const TFont& font) {
    if (!PrintDialog1->Execute()) return;
    PrintMemoTabbed(lines, font, *Printer());
  };
  com_nom->SetReadOnly(true);
  com_ref->SetReadOnly(true);
  const std::pair<TSpinEdit*, std::pair<int, int>> ranges[] = {
      {jour, {1, 31}},
      {mois, {1, 12}},
      {annee, {1000, 5000}},
      {HH, {0, 23}},
      {MM, {0, 59}},
      {SS, {0, 59}},
      {etend, {kMinCometDays, kMaxCometDays}}};
  for (const auto& [spin, range] : ranges) {
    spin->SetMinValue(range.first);
    spin->SetMaxValue(range.second);
  }
  etend->SetValue(kMinCometDays);
  ress->SetColCount(7);
  ress->SetRowCount(kCometTableRows + 1);
  ress->SetFixedRows(1);
  const int widths[] = {76, 96, 132, 66, 56, 62, 60};
  for (int c = 0; c < 7; ++c) ress->SetColWidths(c, widths[c]);
  PopupMenu1 = new TPopupMenu(this);
  Mettrejourlescomtes1 =
      PopupMenu1->AddItem(nullptr, "Mettrejourlescomtes1", "Mettre à jour les comètes...",
                          [this](TObject* s) { Mettrejourlescomtes1Click(s); });
  ListBox1->SetPopupMenu(PopupMenu1);
  ListBox1->OnEnter = [this](TObject* s) { ListBox1Click(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  FormCreate();
}

void TForm10::FormCreate(TObject*) {
  const char* headers[] = {"", "RA", "DEC", "Delta", "Elong.", "Phase", "Magn"};
  for (int c = 0; c < 7; ++c) ress->SetCells(c, 0, headers[c]);
  if (Form1) {
    const DateTimeFields& date = Form1->Inputs.Fields;
    jour->SetValue(date.Value(F::jour));
    mois->SetValue(date.Value(F::mois));
    annee->SetValue(date.Value(F::annee));
    HH->SetValue(date.Value(F::HH));
    MM->SetValue(date.Value(F::MM));
    SS->SetValue(date.Value(F::SS));
  }
  ListBox1->Items()->Clear();
  comets_ = {};
  // A missing file is an empty list; unreadable lines are skipped and said once.
  LoadCometFile(kCometFilePath, comets_);
  for (const CometLine& c : comets_.Comets) ListBox1->Items()->Add(c.Name);
  LabelSkipped->SetCaption(SkippedCometLinesMessage(comets_.SkippedLines));
  if (!comets_.Comets.empty()) ListBox1->SetItemIndex(0);
}

void TForm10::FormShow(TObject*) { firstCometOnActivate_ = true; }

void TForm10::FormActivate(TObject*) {
  if (!firstCometOnActivate_) return;
  firstCometOnActivate_ = false;
  if (comets_.Comets.empty()) return;
  ListBox1->SetItemIndex(0);
  ShowComet(0);
}

void TForm10::ListBox1Click(TObject*) { ShowComet(ListBox1->GetItemIndex()); }

void TForm10::ShowComet(int index) {
  if (index < 0 || index >= static_cast<int>(comets_.Comets.size())) return;
  const CometLine& c = comets_.Comets[index];
  com_nom->SetText(c.Name);
  com_e->SetText(c.E);
  com_peri_t->SetText(c.Perihelion);
  heldPerihelion_ = c.PerihelionTime;
  com_incl->SetText(c.Incl);
  com_peri->SetText(c.Peri);
  com_magn_h->SetText(c.MagH);
  com_q->SetText(c.Q);
  com_ref->SetText(c.Ref);
  com_node->SetText(c.Node);
  heldMagK_ = c.MagK;
}

void TForm10::Button3Click(TObject*) {
  std::vector<std::string> names;
  for (const CometLine& c : comets_.Comets) names.push_back(c.Name);
  const int found = FindComet(names, Edit1->GetText());
  if (found < 0) return;
  ListBox1->SetItemIndex(found);
  ShowComet(found);
}

void TForm10::Button1Click(TObject*) {
  if (computing_ || !Form1) return;  // a second click while the table runs is ignored
  for (int r = 1; r <= kCometTableRows; ++r)
    for (int c = 0; c < 7; ++c) ress->SetCells(c, r, "");
  tableComet_.reset();
  CometLine boxes;
  boxes.Q = com_q->GetText();
  boxes.E = com_e->GetText();
  boxes.Peri = com_peri->GetText();
  boxes.Node = com_node->GetText();
  boxes.Incl = com_incl->GetText();
  boxes.MagH = com_magn_h->GetText();
  boxes.MagK = heldMagK_;
  CometOrbit orbit;
  std::string error;
  if (heldPerihelion_.Year == 0) return;  // no comet chosen
  if (!ReadCometOrbit(boxes, orbit, &error)) {
    ShowMessage(error);
    return;
  }
  DateTimeFields& date = Form1->Inputs.Fields;
  date.SetValue(F::mois, mois->GetValue());
  date.SetValue(F::annee, annee->GetValue());
  date.SetValue(F::jour, jour->GetValue());
  date.SetValue(F::HH, HH->GetValue());
  date.SetValue(F::MM, MM->GetValue());
  date.SetValue(F::SS, SS->GetValue());
  const CometReportBoxes shown = ShownBoxes();
  computing_ = true;
  Button1->SetEnabled(false);
  Button2->SetEnabled(false);
  int row = 0;
  try {
    const auto rows = ParabolicCometEphemeris(
        date, Form1->State, [] { Form1->SpeedButton4Click(); }, orbit, heldPerihelion_,
        etend->GetValue(), [] { Application->ProcessMessages(); });
    for (const CometRowTexts& cells : rows) {
      ++row;
      for (int c = 0; c < 7; ++c) ress->SetCells(c, row, cells[c]);
    }
    tableComet_ = shown;
  } catch (...) {
    computing_ = false;
    Button1->SetEnabled(true);
    Button2->SetEnabled(true);
    throw;
  }
  computing_ = false;
  Button1->SetEnabled(true);
  Button2->SetEnabled(true);
}

void TForm10::Button2Click(TObject*) {
  if (computing_ || !Form1) return;
  // The report is made after the main window's rise/transit/set table and calculation.
  Form1->SpeedButton2Click(this);
  Form1->SpeedButton4Click(this);
  // The rows with the comet they were computed for; with no table, the comet shown.
  const CometReportBoxes boxes = tableComet_ ? *tableComet_ : ShownBoxes();
  std::vector<CometRowTexts> rows;
  for (int r = 1; r <= kCometTableRows; ++r) {
    CometRowTexts cells;
    for (int c = 0; c < 7; ++c) cells[c] = ress->Cells(c, r);
    rows.push_back(cells);
  }
  std::string error;
  std::vector<std::string> lines;
  if (!core::WriteTextLines(kCometReportPath, CometReportLines(boxes, rows), &error) ||
      !core::ReadTextLines(kCometReportPath, lines, &error)) {
    ShowMessage("Le Fichier Est illisible !...");
    return;
  }
  Memo1->Lines()->Assign(lines);
  Button4->Click();
}

CometReportBoxes TForm10::ShownBoxes() const {
  return {com_nom->GetText(),  com_peri_t->GetText(), com_peri->GetText(),
          com_node->GetText(), com_e->GetText(),      com_incl->GetText(),
          com_q->GetText(),    com_magn_h->GetText(), com_ref->GetText()};
}

void TForm10::Button4Click(TObject*) {
  try {
    if (PrintLines) PrintLines(Memo1->Lines()->ToVector(), *Memo1->Font());
  } catch (const std::exception&) {
    ShowMessage("Le Fichier Est illisible !...");
  }
}

void TForm10::Mettrejourlescomtes1Click(TObject*) {
  Form12->Show();
  Close();
}

// ---- The download windows

namespace {

// The platform's fetch of a download window: the bar shows the progress, the window's limits
// bound the transfer, and the user's wish gives it up.
HttpFetch WindowFetch(TProgressBar* bar, const TDownloadRun* run) {
  return [bar, run](const std::string& address) {
    net::HttpGetOptions options;
    options.Limits = run->Limits;
    options.Progress = ProgressOf(bar);
    options.Cancelled = [run] { return run->CancelAsked; };
    return WinInetFetch(options)(address);
  };
}

// Runs a download of a window with its "Télecharger" off meanwhile, then says how it went (no box
// when the program was asked to end meanwhile); false when one already runs (a second click while
// the window's messages are handled), which is then left alone.
bool RunDownload(TDownloadRun& run, TButton* start,
                 const std::function<bool(std::string&)>& download, const std::string& success) {
  if (run.Running) return false;
  run.Running = true;
  run.CancelAsked = false;
  start->SetEnabled(false);
  const bool endedBefore = Application->Terminated();
  std::string error;
  bool stored = false;
  {
    struct Done {
      TDownloadRun& run;
      TButton* start;
      ~Done() {
        run.Running = false;
        start->SetEnabled(true);
      }
    } done{run, start};
    stored = download(error);
  }
  if (ProgramEndedSince(endedBefore)) return true;
  if (stored)
    ShowMessage(success);
  else
    Application->MessageBox("Erreur : " + error, Application->GetTitle(),
                            MB_OK | MB_ICONINFORMATION);
  return true;
}

// The close box during a download gives the download up instead.
void CancelOnClose(TForm& form, TDownloadRun& run) {
  form.OnCloseQuery = [&run](TObject*, bool& canClose) {
    if (!run.Running) return;
    run.CancelAsked = true;
    canClose = false;
  };
}

}  // namespace

// ---- TForm12

TForm12::TForm12(TComponent* owner) : TForm(owner) {
  SetName("Form12");
  SetCaption("Ressource sur Internet");
  SetBorderStyle(bsToolWindow);
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 520, 230);
  BuildForm(*this, {
                       Row<TLabel>("Label3", "", {12, 10, 480, 18}, "Mise à jour des Comètes"),
                       Row<TLabel>("Label1", "", {12, 42, 110, 16}, "Copier de :"),
                       Row(&TForm12::Edit1, "Edit1", "", {124, 38, 380, 22}),
                       Row<TLabel>("Label2", "", {12, 72, 110, 16}, "vers le fichier :"),
                       Row(&TForm12::Edit2, "Edit2", "", {124, 68, 380, 22}),
                       Row(&TForm12::ProgressBar, "ProgressBar", "", {12, 104, 492, 18}),
                       Row(&TForm12::JvHotLink1, "JvHotLink1", "", {12, 132, 300, 16},
                           "Pour plus d'informations..... "),
                       Row(&TForm12::Button1, "Button1", "", {300, 160, 100, 27}, "Télecharger")
                           .On(&TForm12::Button1Click),
                       Row(&TForm12::Button2, "Button2", "", {404, 160, 100, 27}, "Quitter")
                           .On(&TForm12::Button2Click),
                   });
  Edit1->SetText(kCometElementsAddress);
  Edit2->SetText("DATABASE\\cometes.txt");
  JvHotLink1->Font()->SetColor(clBlue);
  JvHotLink1->Font()->SetStyle(fsUnderline);
  JvHotLink1->SetCursor(crHandPoint);
  JvHotLink1->OnClick = [](TObject*) { OpenAddress(kCometElementsInfoAddress); };
  Edit2->SetReadOnly(true);
  Fetch = WindowFetch(ProgressBar, &Download);
  CancelOnClose(*this, Download);
  OnActivate = [this](TObject*) { ProgressBar->SetPosition(0); };
  OnClose = [](TObject*, TCloseAction&) {
    if (Form10) Form10->FormCreate();
  };
}

void TForm12::Button1Click(TObject*) {
  // Only a reply that reads as a comet file through the list's own reader replaces the file.
  const bool ran = RunDownload(
      Download, Button1,
      [this](std::string& error) {
        return DownloadIntoFile(Fetch, {Edit1->GetText()}, kCometFilePath, &error,
                                CometFileProblem);
      },
      "Fichier Téléchargé avec succès...");
  if (ran) Close();  // closing reloads the comet list
}

void TForm12::Button2Click(TObject*) {
  if (Download.Running)
    Download.CancelAsked = true;  // the download ends, says so and closes the window
  else
    Close();
}

// ---- TForm5

TForm5::TForm5(TComponent* owner) : TForm(owner) {
  SetName("Form5");
  SetCaption("Ressource Internet");
  SetBorderStyle(bsToolWindow);
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 520, 230);
  BuildForm(*this, {
                       Row<TLabel>("Label3", "", {12, 10, 480, 18}, "Mise à jour des Astéroïdes"),
                       Row<TLabel>("Label1", "", {12, 42, 110, 16}, "Copier de :"),
                       Row(&TForm5::Edit1, "Edit1", "", {124, 38, 380, 22}),
                       Row<TLabel>("Label4", "", {12, 68, 110, 16}, "Copier de :"),
                       Row(&TForm5::Edit3, "Edit3", "", {124, 64, 380, 22}),
                       Row<TLabel>("Label2", "", {12, 98, 110, 16}, "vers le fichier :"),
                       Row(&TForm5::Edit2, "Edit2", "", {124, 94, 380, 22}),
                       Row(&TForm5::ProgressBar, "ProgressBar", "", {12, 128, 492, 18}),
                       Row(&TForm5::Button1, "Button1", "", {300, 160, 100, 27}, "Télecharger")
                           .On(&TForm5::Button1Click),
                       Row(&TForm5::Button2, "Button2", "", {404, 160, 100, 27}, "Quitter")
                           .On(&TForm5::Button2Click),
                   });
  Edit1->SetText(kBrightAsteroidsAddress);
  Edit1->SetReadOnly(true);
  Edit3->SetText(kUnusualAsteroidsAddress);
  Edit3->SetReadOnly(true);
  Edit2->SetText("RESULT\\asteroides.txt");
  Fetch = WindowFetch(ProgressBar, &Download);
  CancelOnClose(*this, Download);
}

void TForm5::Button1Click(TObject*) {
  // Both files, or nothing: the target is replaced only when both transfers succeeded.
  const bool ran = RunDownload(
      Download, Button1,
      [this](std::string& error) {
        return DownloadIntoFile(Fetch, {Edit1->GetText(), Edit3->GetText()}, Edit2->GetText(),
                                &error, ElementTextProblem);
      },
      "Fichiers Téléchargés avec succès...");
  if (ran) Close();
}

void TForm5::Button2Click(TObject*) {
  if (Download.Running) Download.CancelAsked = true;
}

}  // namespace calculator
