// One form with every control of the class layer, for looking at them.
// Run with "--shot FILE.bmp" to save the form's picture and quit.
#include <windows.h>

#include <shellapi.h>

#include <cmath>
#include <string>

#include "core/text.h"
#include "winui/bitmap_file.h"
#include "winui/winui.h"

using namespace winui;

namespace {

class TDemoForm : public TForm {
  WINUI_SIMPLE_CLASS(TDemoForm, TForm)
 public:
  explicit TDemoForm(TComponent* owner) : TForm(owner) {
    SetCaption("Noctilane - class layer demo");
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 760, 560);
    BuildForm(
        *this,
        {
            Row<TLabel>("Label1", "", {12, 10, 120, 16}, "Date JJ/MM/AAAA :"),
            Row<TSpinEdit>("jour", "", {130, 8, 48, 22}, "5"),
            Row<TSpinEdit>("mois", "", {182, 8, 48, 22}, "3"),
            Row<TSpinEdit>("annee", "", {234, 8, 64, 22}, "2007"),
            Row<TSpeedButton>("SpeedButton4", "", {310, 6, 90, 26}, "&Calculer"),
            Row<TSpeedButton>("SpeedButton5", "", {404, 6, 90, 26}, "&Maintenant"),
            Row<TBitBtn>("BitBtn1", "", {500, 6, 110, 26}, "Imprimer"),
            Row<TButton>("Button1", "", {616, 6, 120, 26}, "Animation..."),
            Row<TPageControl>("PageControl1", "", {8, 40, 468, 300}),
            Row<TTabSheet>("TabSheet1", "PageControl1", {0, 0, 0, 0}, "--> Planètes"),
            Row<TTabSheet>("TabSheet2", "PageControl1", {0, 0, 0, 0}, "--> Lever/Passage/Coucher"),
            Row<TPageControl>("PageControl2", "TabSheet1", {4, 4, 452, 120}),
            Row<TTabSheet>("TabSheet4", "PageControl2", {0, 0, 0, 0}, "Soleil"),
            Row<TTabSheet>("TabSheet5", "PageControl2", {0, 0, 0, 0}, "Lune"),
            Row<TTabSheet>("TabSheet6", "PageControl2", {0, 0, 0, 0}, "Mercure"),
            Row<TTabSheet>("TabSheet7", "PageControl2", {0, 0, 0, 0}, "Vénus"),
            Row<TTabSheet>("TabSheet8", "PageControl2", {0, 0, 0, 0}, "Mars"),
            Row<TTabSheet>("TabSheet9", "PageControl2", {0, 0, 0, 0}, "Jupiter"),
            Row<TTabSheet>("TabSheet10", "PageControl2", {0, 0, 0, 0}, "Saturne"),
            Row<TLabel>("ra_sun", "TabSheet4", {8, 8, 200, 16}, "RA  : 22h57min12s"),
            Row<TLabel>("alt_sun", "TabSheet4", {8, 28, 200, 16}, "Hauteur : 12.5°"),
            Row<TStringGrid>("grid", "TabSheet1", {4, 130, 452, 136}),
            Row<TGroupBox>("GroupBox1", "TabSheet2", {8, 8, 200, 110}, "Observatoire"),
            Row<TLabel>("Label9", "GroupBox1", {10, 22, 80, 16}, "Latitude :"),
            Row<TLabel>("Label21", "GroupBox1", {90, 22, 100, 16}, "48°52'54\""),
            Row<TRadioButton>("RadioButton1", "GroupBox1", {10, 48, 150, 20}, "Heure TU"),
            Row<TRadioButton>("RadioButton2", "GroupBox1", {10, 72, 150, 20}, "Heure locale"),
            Row<TRadioGroup>("RadioGroup1", "TabSheet2", {220, 8, 200, 110}, "Echelle"),
            Row<TMemo>("Memo1", "TabSheet2", {8, 128, 412, 120}),
            Row<TPanel>("Panel1", "", {484, 40, 260, 300}),
            Row<TCheckBox>("CheckBox1", "Panel1", {10, 8, 180, 20}, "Afficher les axes."),
            Row<TCheckBox>("CheckBox2", "Panel1", {10, 30, 180, 20}, "Afficher les orbites."),
            Row<TEdit>("Edit1", "Panel1", {10, 56, 150, 22}, "Recherche"),
            Row<TComboBox>("ComboBox1", "Panel1", {10, 84, 150, 22}),
            Row<TComboBox>("ville", "Panel1", {10, 112, 150, 22}, "Paris"),
            Row<TListBox>("ListBox1", "Panel1", {170, 56, 80, 80}),
            Row<TPaintBox>("PaintBox1", "Panel1", {10, 142, 120, 120}),
            Row<TImage>("Image1", "Panel1", {140, 142, 110, 120}),
            Row<TTrackBar>("TrackBar1", "Panel1", {4, 266, 160, 30}),
            Row<TScrollBar>("ScrollBar1", "Panel1", {168, 272, 84, 17}),
            Row<TProgressBar>("ProgressBar1", "", {8, 348, 736, 16}),
            Row<TStatusBar>("StatusBar1", "", {0, 0, 0, 19}),
        });
    auto* grid = Find<TStringGrid>("grid");
    grid->SetColCount(4);
    grid->SetRowCount(8);
    grid->SetDefaultRowHeight(22);
    grid->SetColWidths(0, 100);
    const char* headers[] = {"", "Lever", "Passage", "Coucher"};
    const char* bodies[] = {"Soleil", "Lune", "Mercure", "Vénus", "Mars", "Jupiter", "Saturne"};
    for (int c = 1; c < 4; ++c) grid->SetCells(c, 0, headers[c]);
    for (int r = 1; r < 8; ++r) {
      grid->SetCells(0, r, bodies[r - 1]);
      grid->SetCells(1, r, std::to_string(5 + r) + "h" + std::to_string(10 + r * 3) + "min");
      grid->SetCells(2, r, std::to_string(11 + r) + "h" + std::to_string(20 + r) + "min");
      grid->SetCells(3, r, std::to_string(17 + r % 5) + "h0" + std::to_string(r) + "min");
    }
    auto* pc1 = Find<TPageControl>("PageControl1");
    pc1->SetTabPosition(tpBottom);
    auto* pc2 = Find<TPageControl>("PageControl2");
    pc2->SetStyle(tsButtons);
    pc2->SetMultiLine(true);
    pc2->SetTabWidth(78);
    auto* jour = Find<TSpinEdit>("jour");
    jour->SetMinValue(1);
    jour->SetMaxValue(32);
    jour->SetHint("Jour|Le jour du mois");
    auto* mois = Find<TSpinEdit>("mois");
    mois->SetMinValue(1);
    mois->SetMaxValue(13);
    auto* annee = Find<TSpinEdit>("annee");
    annee->SetMinValue(1000);
    annee->SetMaxValue(9999);
    Find<TSpeedButton>("SpeedButton4")->SetHint("Calcule les éphémérides");
    auto* sb5 = Find<TSpeedButton>("SpeedButton5");
    sb5->SetGroupIndex(1);
    sb5->SetAllowAllUp(true);
    sb5->SetDown(true);
    auto* bit = Find<TBitBtn>("BitBtn1");
    TBitmap* glyph = bit->Glyph();
    glyph->SetSize(16, 16);
    TCanvas* gc = glyph->Canvas();
    gc->Brush()->SetColor(clFuchsia);
    gc->FillRect(RECT{0, 0, 16, 16});
    gc->Brush()->SetColor(clNavy);
    gc->Pen()->SetColor(clNavy);
    gc->Rectangle(2, 5, 14, 12);
    gc->Brush()->SetColor(clWhite);
    gc->Rectangle(4, 1, 12, 6);
    glyph->SetTransparentColor(clFuchsia);
    Find<TRadioButton>("RadioButton1")->SetChecked(true);
    auto* rg = Find<TRadioGroup>("RadioGroup1");
    rg->Items()->Assign({"Ciel-Extrême", "Pickering", "Antoniadi"});
    rg->SetItemIndex(1);
    auto* memo = Find<TMemo>("Memo1");
    memo->SetScrollBars(ssVertical);
    memo->Lines()->Assign(
        {"Mercure  RA  : 23h41min", "Vénus    RA  : 1h12min", "Mars     RA  : 20h05min"});
    Find<TCheckBox>("CheckBox1")->SetChecked(true);
    auto* combo = Find<TComboBox>("ComboBox1");
    combo->SetStyle(csDropDownList);
    combo->Items()->Assign({"Nom", "Lieu", "Latitude", "Longitude"});
    combo->SetItemIndex(0);
    Find<TComboBox>("ville")->Items()->Assign({"Paris", "Lyon", "Marseille"});
    Find<TListBox>("ListBox1")->Items()->Assign({"N", "S", "E", "W"});
    Find<TListBox>("ListBox1")->SetItemIndex(2);
    auto* panel = Find<TPanel>("Panel1");
    panel->SetBevelOuter(bvLowered);
    auto* image = Find<TImage>("Image1");
    image->SetStretch(true);
    TBitmap* pic = image->Picture();
    pic->SetSize(40, 40);
    TCanvas* pcv = pic->Canvas();
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) pcv->SetPixel(x, y, static_cast<TColor>(RGB(x * 6, y * 6, 160)));
    }
    Find<TPaintBox>("PaintBox1")->OnPaint = [this](TObject* sender) {
      PaintOrbits(static_cast<TPaintBox*>(sender));
    };
    auto* track = Find<TTrackBar>("TrackBar1");
    track->SetMax(20);
    track->SetPosition(7);
    Find<TScrollBar>("ScrollBar1")->SetPosition(40);
    Find<TProgressBar>("ProgressBar1")->SetPosition(62);
    auto* status = Find<TStatusBar>("StatusBar1");
    status->SetSizeGrip(false);
    status->SetAutoHint(true);
    status->SetPanelWidths({360, 100, 100, 200, 50});
    status->Panels()->Items(1)->SetText("Date: 5/3/2007");
    status->Panels()->Items(3)->SetText("Jour Julien: 2454164.5");

    auto* menu = new TMainMenu(this);
    menu->SetName("MainMenu1");
    TMenuItem* prog = menu->AddItem(nullptr, "Programme1", "Programme");
    TMenuItem* affichage = menu->AddItem(prog, "Affichage1", "Affichage");
    menu->AddItem(affichage, "StyleNoctilane1", "Style Noctilane")->SetChecked(true);
    menu->AddItem(affichage, "StyleWindowsClassique1", "Style Windows Classique");
    menu->AddItem(prog, "N2", "-");
    menu->AddItem(prog, "Quitter1", "Quitter", [this](TObject*) { Close(); });
    TMenuItem* outils = menu->AddItem(nullptr, "Outils1", "Outils");
    menu->AddItem(outils, "Configuration1", "Configuration", nullptr, VK_F5);
    menu->AddItem(outils, "Animation1", "Animation", nullptr, VK_F6);
    TMenuItem* help = menu->AddItem(nullptr, "N1", "?");
    menu->AddItem(
            help, "Aide1", "Aide", [](TObject*) { ShowMessage("Aide"); }, VK_F1)
        ->SetVisible(false);
    menu->AddItem(help, "Apropos1", "A propos ?");
    SetMenu(menu);

    clock_ = new TTimer(this);
    clock_->OnTimer = [this](TObject*) {
      SYSTEMTIME t;
      GetLocalTime(&t);
      char buf[32];
      snprintf(buf, sizeof buf, "Heure: %02d:%02d:%02d", t.wHour, t.wMinute, t.wSecond);
      Find<TStatusBar>("StatusBar1")->Panels()->Items(2)->SetText(buf);
    };
  }

 private:
  void PaintOrbits(TPaintBox* box) {
    TCanvas* c = box->Canvas();
    c->Brush()->SetColor(clBlack);
    c->FillRect(box->ClientRect());
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetColor(clGray);
    const int cx = 60, cy = 60;
    for (int r : {14, 26, 38, 54}) c->Ellipse(cx - r, cy - r, cx + r, cy + r);
    c->Brush()->SetColor(clYellow);
    c->Pen()->SetColor(clYellow);
    c->Ellipse(cx - 5, cy - 5, cx + 5, cy + 5);
    c->Brush()->SetColor(clAqua);
    c->Pen()->SetColor(clAqua);
    c->Ellipse(cx + 24, cy - 12, cx + 30, cy - 6);
    c->Pen()->SetColor(clRed);
    c->MoveTo(cx, cy);
    c->LineTo(cx + 27, cy - 9);
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetColor(clWhite);
    c->TextOut(4, 104, "Orbites");
  }
  TTimer* clock_ = nullptr;
};

// Saves the form as the screen shows it.
void SaveShot(TForm* form, const std::wstring& path) {
  RECT r;
  GetWindowRect(form->WindowHandle(), &r);
  SaveScreenArea(r, path);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  Application->SetTitle("Noctilane ");
  TDemoForm* form = Application->CreateForm<TDemoForm>();
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc >= 3 && std::wstring(argv[1]) == L"--shot") {
    std::wstring path = argv[2];
    if (argc >= 4) form->Find<TPageControl>("PageControl1")->SetActivePageIndex(_wtoi(argv[3]));
    auto* shot = new TTimer(form);
    shot->SetInterval(1500);
    shot->OnTimer = [form, path, shot](TObject*) {
      shot->SetEnabled(false);
      SaveShot(form, path);
      Application->Terminate();
    };
  }
  Application->Run();
  return 0;
}
