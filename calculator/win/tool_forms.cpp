#include "calculator/win/tool_forms.h"

#include <functional>
#include <vector>

#include "calculator/core/animation_step.h"
#include "calculator/core/ephemeris_generator.h"
#include "calculator/core/transit_search.h"
#include "calculator/win/engine_hooks.h"
#include "calculator/win/forms.h"
#include "calculator/win/main_form.h"
#include "calculator/win/picture_bitmap.h"
#include "calculator/win/plot_canvas.h"
#include "calculator/win/settings_form.h"
#include "core/error.h"
#include "core/files.h"
#include "core/text.h"
#include "imaging/image_decoder.h"
#include "winui/application.h"
#include "winui/form_builder.h"
#include "winui/memo_print.h"

namespace calculator {

using namespace winui;

namespace {

constexpr int kHourGlass = -11;
constexpr int kDefaultCursor = 0;

// Holds a value for the duration of a scope and puts the old one back however the scope ends.
class ScopeExit {
 public:
  explicit ScopeExit(std::function<void()> action) : action_(std::move(action)) {}
  ~ScopeExit() { action_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  std::function<void()> action_;
};

std::function<void(TSpinEdit&)> Range(int minimum, int maximum, int value) {
  return [=](TSpinEdit& edit) {
    edit.SetMinValue(minimum);
    edit.SetMaxValue(maximum);
    edit.SetValue(value);
  };
}

// The result memo: white bold text on black, one line per row, nothing to type.
void SetUpResultMemo(TMemo& memo, int lines) {
  memo.SetColor(clBlack);
  memo.Font()->SetColor(clWhite);
  memo.Font()->SetStyle(fsBold);
  memo.SetReadOnly(true);
  memo.SetWordWrap(false);
  memo.Lines()->Assign(std::vector<std::string>(static_cast<size_t>(lines)));
}

void CopyMainDate(TSpinEdit* day, TSpinEdit* month, TSpinEdit* year) {
  if (!Form1) return;
  using F = DateTimeField;
  const DateTimeFields& date = Form1->Inputs.Fields;
  day->SetValue(date.Value(F::jour));
  month->SetValue(date.Value(F::mois));
  year->SetValue(date.Value(F::annee));
}

// Runs one search on the main window's fields: the window's messages run once a minute (with the
// start control disabled, so a second click cannot nest a second search), the memo shows the
// cleared table with its header from the first minute on and what the search wrote however it
// ends (before an error's box, so the previous search's lines never stand beside the error), and
// an error reaches the default error box.
bool RunSearch(TForm& window, TControl& start, TProgressBar& progress, TMemo& memo, bool& searching,
               const TTransitRequest& request) {
  if (searching) return false;
  searching = true;
  start.SetEnabled(false);
  window.SetCursor(kHourGlass);
  std::vector<std::string> lines;
  ScopeExit restore([&] {
    Form1->SetFieldCover(nullptr);
    memo.Lines()->Assign(lines);
    window.SetCursor(kDefaultCursor);
    start.SetEnabled(true);
    searching = false;
  });
  Form1->PrepareInputs();
  // Empty from the start: a search refused for its date shows no progress of the one before.
  progress.SetPosition(0);
  bool headerShown = false;
  Form1->SetFieldCover(&window);
  try {
    TransitSearch(request, Form1->Inputs, lines, EngineTransitMeridian(), [&](int hour) {
      if (!headerShown) {
        memo.Lines()->Assign(lines);
        headerShown = true;
      }
      Application->ProcessMessages();
      progress.SetPosition(hour);
    });
  } catch (const std::exception& e) {
    memo.Lines()->Assign(lines);
    Application->HandleException(e);
    return false;
  }
  return true;
}

}  // namespace

// ---- ecliptic chart

namespace {
constexpr int kChartMargin = 4, kLegendWidth = 110;
}  // namespace

TForm6::TForm6(TComponent* o) : TForm(o) {
  SetName("Form6");
  SetCaption("Position des planètes sur l'écliptique");
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  SetClientWidth(kEclipticChartWidth + 3 * kChartMargin + kLegendWidth);
  SetClientHeight(kEclipticChartHeight + 2 * kChartMargin);
  const int panelLeft = kEclipticChartWidth + 2 * kChartMargin;
  auto legend = [](TLabel* TForm6::*member, const char* name, int row, const char* caption) {
    return Row(member, name, "Panel1", {30, 12 + row * 26, 76, 16}, caption);
  };
  BuildForm(*this, {
                       Row(&TForm6::Chart1, "Chart1", "",
                           {kChartMargin, kChartMargin, kEclipticChartWidth, kEclipticChartHeight}),
                       Row(&TForm6::Panel1, "Panel1", "",
                           {panelLeft, kChartMargin, kLegendWidth, kEclipticChartHeight}, ""),
                       Row(&TForm6::Legend, "Legend", "Panel1", {6, 8, 20, 6 * 26}),
                       legend(&TForm6::Label71, "Label71", 0, "Soleil"),
                       legend(&TForm6::Label72, "Label72", 1, "Mercure"),
                       legend(&TForm6::Label73, "Label73", 2, "Vénus"),
                       legend(&TForm6::Label75, "Label75", 3, "Mars"),
                       legend(&TForm6::Label76, "Label76", 4, "Jupiter"),
                       legend(&TForm6::Label77, "Label77", 5, "Saturne"),
                       Row(&TForm6::SpeedButton1, "SpeedButton1", "Panel1",
                           {8, kEclipticChartHeight - 34, kLegendWidth - 16, 26}, "Quitter")
                           .On(&TForm6::SpeedButton1Click),
                   });
  Chart1->OnPaint = [this](TObject* sender) { PaintChart(sender); };
  Legend->OnPaint = [this](TObject* sender) { PaintLegend(sender); };
}

void TForm6::SpeedButton1Click(TObject*) { Close(); }

void TForm6::SetPoints(const TEclipticPoints& points) {
  points_ = points;
  Chart1->Invalidate();
}

bool TForm6::LoadBackground(const std::string& path) {
  backgroundTried_ = true;
  try {
    const imaging::TDecodedImage image = imaging::DefaultImageDecoder().DecodeFile(path);
    AssignDecodedImage(background_, image);
    backgroundError_.clear();
    return true;
  } catch (const core::Error& e) {
    background_.Clear();
    backgroundError_ = e.what();
    return false;
  }
}

void TForm6::DrawChart(TBitmap& out) {
  if (!backgroundTried_) LoadBackground(std::string("TEXTURES\\") + kEclipticChartPicture);
  out.SetSize(kEclipticChartWidth, kEclipticChartHeight);
  TCanvas& canvas = *out.Canvas();
  const RECT all{0, 0, kEclipticChartWidth, kEclipticChartHeight};
  if (!background_.Empty()) {
    canvas.StretchDraw(all, background_);
  } else {
    canvas.Brush()->SetColor(clBlack);
    canvas.FillRect(all);
    canvas.Font()->SetColor(clWhite);
    canvas.TextOut(8, 8, backgroundError_);
  }
  TGdiPlotCanvas plot(canvas);
  DrawEclipticPoints(points_, kEclipticChartWidth, kEclipticChartHeight, plot);
}

void TForm6::PaintChart(TObject*) {
  TBitmap bitmap;
  DrawChart(bitmap);
  Chart1->Canvas()->Draw(0, 0, bitmap);
}

void TForm6::PaintLegend(TObject*) {
  TCanvas& canvas = *Legend->Canvas();
  for (int i = 0; i < 6; ++i) {
    const TEclipticSeries& series = kEclipticSeries[i];
    canvas.Pen()->SetColor(clBlack);
    canvas.Brush()->SetColor(TGdiPlotCanvas::ToColor(series.Colour));
    const int y = 4 + i * 26 + 8;
    canvas.Ellipse(4, y - 6, 17, y + 7);
  }
}

// ---- animation

namespace {
constexpr int kAnimationShort = 146, kAnimationTall = 255;
const char* const kShowRecording = "Afficher le module d'enregistrement....";
const char* const kHideRecording = "Cacher le module d'enregistrement....";
}  // namespace

TForm3::TForm3(TComponent* owner) : TForm(owner) {
  SetName("Form3");
  SetCaption("Animation");
  SetBorderStyle(bsToolWindow);
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 330, kAnimationShort);
  auto unit = [](TLabel* TForm3::*member, const char* name, int left, const char* caption) {
    return Row(member, name, "", {left, 32, 22, 16}, caption);
  };
  BuildForm(*this,
            {
                Row(&TForm3::Label1, "Label1", "", {8, 10, 80, 16}, "Ajouter :"),
                Row(&TForm3::jour, "jour", "", {8, 30, 46, 22}).Set(Range(0, 32, 0)),
                unit(&TForm3::Label2, "Label2", 56, "J"),
                Row(&TForm3::h, "h", "", {80, 30, 46, 22}).Set(Range(0, 23, 0)),
                unit(&TForm3::Label3, "Label3", 128, "H"),
                Row(&TForm3::mn, "mn", "", {152, 30, 46, 22}).Set(Range(0, 59, 0)),
                unit(&TForm3::Label4, "Label4", 200, "mn"),
                Row(&TForm3::s, "s", "", {224, 30, 46, 22}).Set(Range(0, 59, 30)),
                unit(&TForm3::Label5, "Label5", 272, "s"),
                Row(&TForm3::SpeedButton1, "SpeedButton1", "", {8, 62, 70, 26}, "Animer")
                    .On(&TForm3::SpeedButton1Click),
                Row(&TForm3::SpeedButton4, "SpeedButton4", "", {80, 62, 70, 26}, "Pause")
                    .On(&TForm3::SpeedButton4Click),
                Row(&TForm3::SpeedButton2, "SpeedButton2", "", {152, 62, 70, 26}, ">|")
                    .On(&TForm3::SpeedButton2Click),
                Row(&TForm3::SpeedButton5, "SpeedButton5", "", {232, 62, 80, 26}, "Quitter")
                    .On(&TForm3::SpeedButton5Click),
                Row(&TForm3::Button2, "Button2", "", {8, 94, 304, 22}, kShowRecording)
                    .On(&TForm3::Button2Click),
                Row(&TForm3::GroupBox1, "GroupBox1", "", {8, 122, 304, 96}, "Eregistrement Vidéo"),
                Row(&TForm3::Label6, "Label6", "GroupBox1", {10, 24, 70, 16}, "Planètes :"),
                Row(&TForm3::ComboBox1, "ComboBox1", "GroupBox1", {80, 20, 120, 22})
                    .On(&TForm3::ComboBox1Change),
                Row(&TForm3::CheckBox1, "CheckBox1", "GroupBox1", {210, 22, 90, 20}, "Enregistrer")
                    .On(&TForm3::SpeedButton3Click),
                Row(&TForm3::Panel3, "Panel3", "GroupBox1", {10, 54, 284, 30}, ""),
            });
  // "Animer" and "Pause" are grouped: one of the two is down, "Pause" at start.
  SpeedButton1->SetGroupIndex(1);
  SpeedButton4->SetGroupIndex(1);
  SpeedButton4->SetDown(true);
  ComboBox1->Items()->Assign({"Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn"});
  ComboBox1->SetText("...");
  SaveDialog1 = new TSaveDialog(this);
  SaveDialog1->SetName("SaveDialog1");
  SaveDialog1->SetFilter("Video *.avi|*.avi");
  SaveDialog1->SetDefaultExt("*.avi");
  SaveDialog1->SetOptions(ofOverwritePrompt | ofNoChangeDir);
  ChooseVideoFile = [this](std::string& path) {
    if (!SaveDialog1->Execute()) return false;
    path = SaveDialog1->GetFileName();
    return true;
  };
  DrawFrame = [this](HDC dc, int width, int height) {
    if (boundView_ >= 0 && Form1 && Form1->SkyViews) {
      TBitmap picture;
      Form1->SkyViews->RenderToBitmap(static_cast<TGlobeView>(boundView_), picture);
      StretchBlt(dc, 0, 0, width, height, picture.Canvas()->GetHandle(), 0, 0, picture.GetWidth(),
                 picture.GetHeight(), SRCCOPY);
      return;
    }
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    const DateTimeFields& f = Form1->Inputs.Fields;
    using F = DateTimeField;
    const std::wstring text = core::Utf8ToWide(
        ComboBox1->GetText() + "\n" + f.Text(F::jour) + "/" + f.Text(F::mois) + "/" +
        f.Text(F::annee) + " " + f.Text(F::HH) + ":" + f.Text(F::MM) + ":" + f.Text(F::SS));
    DrawTextW(dc, text.c_str(), -1, &all, DT_CENTER | DT_NOPREFIX);
  };
}

void TForm3::Step() {
  TAnimationStep step;
  step.Days = jour->GetValue();
  step.Hours = h->GetValue();
  step.Minutes = mn->GetValue();
  step.Seconds = s->GetValue();
  ApplyAnimationStep(Form1->Inputs.Fields, step);
  Form1->SpeedButton4Click(this);
}

bool TForm3::StartRecording() {
  Panel3->SetCaption("Save/Compressor....");
  std::string path, error;
  if (!ChooseVideoFile || !ChooseVideoFile(path) ||
      !recorder_.Create(path, frameWidth_, frameHeight_, 25, AskCompressor ? Handle() : nullptr,
                        error)) {
    // A cancelled dialog records nothing; the animation runs all the same.
    if (!error.empty()) ShowMessage(error);
    CheckBox1->SetChecked(false);
    Panel3->SetCaption("");
    return false;
  }
  Panel3->SetCaption("Create AVI File...");
  return true;
}

void TForm3::AddFrame() {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, frameWidth_, frameHeight_);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  if (DrawFrame) DrawFrame(dc, frameWidth_, frameHeight_);
  SelectObject(dc, old);
  DeleteDC(dc);
  try {
    recorder_.AddFrame(bitmap);
  } catch (...) {
    DeleteObject(bitmap);
    throw;
  }
  DeleteObject(bitmap);
  Panel3->SetCaption("Appuyer sur pause pour terminer l'enregistrement...");
}

void TForm3::SpeedButton1Click(TObject*) {
  if (running_) return;
  running_ = true;
  SpeedButton1->SetDown(true);
  // While the loop runs, nothing may start it again, step or recalculate under it.
  SpeedButton1->SetEnabled(false);
  SpeedButton2->SetEnabled(false);
  Form1->SpeedButton4->SetEnabled(false);
  Form1->dateheure->SetEnabled(false);
  bool recording = false;
  ScopeExit restore([&] {
    if (recording) {
      Panel3->SetCaption("Close AVI File...");
      recorder_.Close();
      CheckBox1->SetChecked(false);
      Panel3->SetCaption("");
    }
    Form1->dateheure->SetEnabled(true);
    Form1->SpeedButton4->SetEnabled(true);
    SpeedButton2->SetEnabled(true);
    SpeedButton1->SetEnabled(true);
    running_ = false;
    // However the loop ended (an error of the recorder or the calculation too), the window is
    // stopped again.
    SpeedButton4->SetDown(true);
  });
  try {
    if (CheckBox1->GetChecked()) recording = StartRecording();
    while (!SpeedButton4->GetDown()) {
      Form1->StatusBar1->Panels()->Items(0)->SetText(Form1->Inputs.LanguageTexts.AnimationRunning);
      Application->ProcessMessages();
      if (SpeedButton4->GetDown()) break;
      Step();
      if (recording) AddFrame();
    }
  } catch (const std::exception& e) {
    Application->HandleException(e);
  }
}

void TForm3::SpeedButton4Click(TObject*) {
  SpeedButton4->SetDown(true);
  Form1->StatusBar1->Panels()->Items(0)->SetText("");
}

void TForm3::SpeedButton2Click(TObject*) {
  if (running_) return;
  Application->ProcessMessages();
  try {
    Step();
  } catch (const std::exception& e) {
    Application->HandleException(e);
  }
}

void TForm3::SpeedButton5Click(TObject*) {
  SpeedButton4->SetDown(true);
  Close();
}

void TForm3::Button2Click(TObject*) {
  // The panel's own height is added or taken away: under the skin's frame the window's height is
  // not the system frame's 146 or 255, and the button must still work.
  const int panel = kAnimationTall - kAnimationShort;
  recordingShown_ = !recordingShown_;
  SetHeight(GetHeight() + (recordingShown_ ? panel : -panel));
  Button2->SetCaption(recordingShown_ ? kHideRecording : kShowRecording);
}

void TForm3::ComboBox1Change(TObject*) {
  TTabSheet* const pages[] = {Form1->TabSheet5, Form1->TabSheet6, Form1->TabSheet7,
                              Form1->TabSheet8, Form1->TabSheet9, Form1->TabSheet10};
  const int index = ComboBox1->GetItemIndex();
  if (index < 0) return;
  Form1->PageControl1->SetActivePage(Form1->TabSheet1);
  Form1->PageControl2->SetActivePage(pages[index]);
}

void TForm3::SpeedButton3Click(TObject*) {
  if (ComboBox1->GetText() == "...") {
    if (CheckBox1->GetChecked()) {
      ShowMessage("ERROR : Choose a planet....");
      CheckBox1->SetChecked(false);
    }
    return;
  }
  // The chosen view's off-screen pictures, at the size of the view as it is shown (wide or not).
  const int index = ComboBox1->Items()->IndexOf(ComboBox1->GetText());
  if (index < 0 || !Form1 || !Form1->SkyViews) {
    boundView_ = -1;
    frameWidth_ = kFrameWidth;
    frameHeight_ = kFrameHeight;
    return;
  }
  boundView_ = index;
  winui::TGLView* view = Form1->SkyViews->View(static_cast<TGlobeView>(index));
  frameWidth_ = view->GetWidth();
  frameHeight_ = view->GetHeight();
}

// ---- Great Red Spot transits

TForm8::TForm8(TComponent* owner) : TForm(owner) {
  SetName("Form8");
  SetCaption("Passage de la GTR ");
  SetBorderStyle(bsToolWindow);
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 420, 340);
  BuildForm(*this,
            {
                Row(&TForm8::Label2, "Label2", "", {10, 10, 390, 16},
                    "Calculer les heures de passage de la GTR "),
                Row(&TForm8::Label1, "Label1", "", {10, 38, 50, 16}, "Date :"),
                Row(&TForm8::jour, "jour", "", {64, 34, 46, 22}).Set(Range(1, 31, 1)),
                Row(&TForm8::mois, "mois", "", {114, 34, 46, 22}).Set(Range(1, 12, 1)),
                Row(&TForm8::annee, "annee", "", {164, 34, 60, 22}).Set(Range(1000, 9999, 2000)),
                Row(&TForm8::SpeedButton1, "SpeedButton1", "", {236, 32, 80, 26}, "Calculer")
                    .On(&TForm8::SpeedButton1Click),
                Row(&TForm8::SpeedButton3, "SpeedButton3", "", {322, 32, 80, 26}, "Quitter")
                    .On(&TForm8::SpeedButton3Click),
                Row(&TForm8::Gauge1, "Gauge1", "", {10, 66, 392, 14}),
                Row(&TForm8::Memo1, "Memo1", "", {10, 86, 392, 214}),
            });
  Gauge1->SetMin(0);
  Gauge1->SetMax(23);
  SetUpResultMemo(*Memo1, TransitMemoCapacity(TransitWindow::GreatRedSpot));
  CopyMainDate(jour, mois, annee);
}

void TForm8::SpeedButton1Click(TObject*) {
  TTransitRequest request;
  request.Window = TransitWindow::GreatRedSpot;
  request.Planet = TransitPlanet::Jupiter;
  request.System = 2;
  request.Longitude = Form2->posGTR->GetValue();
  request.Day = jour->GetValue();
  request.Month = mois->GetValue();
  request.Year = annee->GetValue();
  if (!RunSearch(*this, *SpeedButton1, *Gauge1, *Memo1, searching_, request)) return;
  Form1->SpeedButton5Click(this);  // the main window goes back to the present moment
}

void TForm8::SpeedButton3Click(TObject*) { Close(); }

// ---- meridian transits

TForm9::TForm9(TComponent* owner) : TForm(owner) {
  SetName("Form9");
  SetCaption("Passage au méridien...");
  SetBorderStyle(bsToolWindow);
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 420, 400);
  BuildForm(*this,
            {
                Row(&TForm9::plan, "plan", "", {10, 10, 120, 22}),
                Row(&TForm9::syst, "syst", "", {140, 10, 120, 22}),
                Row(&TForm9::Label1, "Label1", "", {10, 44, 110, 16}, "Longitude (deg) :"),
                Row(&TForm9::long_, "long", "", {124, 40, 60, 22}).Set(Range(0, 360, 100)),
                Row(&TForm9::Label2, "Label2", "", {10, 74, 50, 16}, "Date :"),
                Row(&TForm9::jour, "jour", "", {64, 70, 46, 22}).Set(Range(1, 31, 1)),
                Row(&TForm9::mois, "mois", "", {114, 70, 46, 22}).Set(Range(1, 12, 1)),
                Row(&TForm9::annee, "annee", "", {164, 70, 60, 22}).Set(Range(1000, 5000, 2000)),
                Row(&TForm9::Button1, "Button1", "", {290, 38, 112, 28}, "Calculer ")
                    .On(&TForm9::Button1Click),
                Row(&TForm9::Bar1, "Bar1", "", {10, 102, 392, 14}),
                Row(&TForm9::Memo1, "Memo1", "", {10, 122, 392, 240}),
            });
  plan->Items()->Assign({"Saturne", "Jupiter"});
  plan->SetText("Saturne");
  syst->Items()->Assign({"Système I", "Système II", "Système III"});
  syst->SetText("Système I");
  Bar1->SetMin(0);
  Bar1->SetMax(23);
  SetUpResultMemo(*Memo1, TransitMemoCapacity(TransitWindow::Meridian));
  CopyMainDate(jour, mois, annee);
}

void TForm9::Button1Click(TObject*) {
  const int planet = plan->Items()->IndexOf(plan->GetText());
  const int system = syst->Items()->IndexOf(syst->GetText());
  if (planet < 0 || system < 0) {
    // Typed text that names no item: nothing to search.
    Memo1->Lines()->Assign(std::vector<std::string>(TransitMemoCapacity(TransitWindow::Meridian)));
    return;
  }
  TTransitRequest request;
  request.Window = TransitWindow::Meridian;
  request.Planet = planet == 0 ? TransitPlanet::Saturn : TransitPlanet::Jupiter;
  request.System = system + 1;
  request.SystemText = syst->GetText();
  request.Longitude = long_->GetValue();
  request.Day = jour->GetValue();
  request.Month = mois->GetValue();
  request.Year = annee->GetValue();
  request.French = Form1->Francais1->GetChecked();
  RunSearch(*this, *Button1, *Bar1, *Memo1, searching_, request);
}

// ---- ephemeris generator

TForm11::TForm11(TComponent* owner) : TForm(owner) {
  SetName("Form11");
  SetCaption("Génerateur d'héphemerides");
  SetBorderStyle(bsToolWindow);
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 480, 330);
  auto box = [](TCheckBox* TForm11::*member, const char* name, int top, const char* caption) {
    return Row(member, name, "GroupBox1", {10, top, 200, 20}, caption);
  };
  auto spin = [](TSpinEdit* TForm11::*member, const char* name, int left, int top, int width,
                 int minimum, int maximum, int value) {
    return Row(member, name, "", {left, top, width, 22}).Set(Range(minimum, maximum, value));
  };
  BuildForm(
      *this,
      {
          Row(&TForm11::GroupBox2, "GroupBox2", "", {10, 6, 220, 54}, "Corps Célestes"),
          Row(&TForm11::ComboBox1, "ComboBox1", "GroupBox2", {10, 22, 200, 22})
              .On(&TForm11::ComboBox1Change),
          Row(&TForm11::GroupBox1, "GroupBox1", "", {10, 66, 220, 196},
              "Options/Paramètres à générer"),
          box(&TForm11::CheckBox1, "CheckBox1", 22, "Coordonnées AD/DEC"),
          box(&TForm11::CheckBox2, "CheckBox2", 46, "Distance"),
          box(&TForm11::CheckBox3, "CheckBox3", 70, "Hauteur"),
          box(&TForm11::CheckBox4, "CheckBox4", 94, "Magnitude"),
          box(&TForm11::CheckBox5, "CheckBox5", 118, "Diamètre Apparent"),
          box(&TForm11::CheckBox6, "CheckBox6", 142, "Fraction Illuminée"),
          box(&TForm11::CheckBox7, "CheckBox7", 166, "Phase"),
          Row(&TForm11::Label2, "Label2", "", {240, 10, 220, 16}, "Date JJ/MM/AAAA :"),
          spin(&TForm11::jj, "jj", 240, 28, 46, 1, 31, 1),
          spin(&TForm11::mm, "mm", 290, 28, 46, 1, 12, 1),
          spin(&TForm11::aaaa, "aaaa", 340, 28, 60, 1000, 9999, 2000),
          Row(&TForm11::Label3, "Label3", "", {240, 60, 220, 16}, "Heure HH/MM/SS :"),
          spin(&TForm11::hh, "hh", 240, 78, 46, 0, 23, 0),
          spin(&TForm11::mmm, "mmm", 290, 78, 46, 0, 59, 0),
          spin(&TForm11::sss, "sss", 340, 78, 46, 0, 59, 0),
          Row(&TForm11::Label1, "Label1", "", {240, 112, 220, 16}, "Etendue de calcul (en jour) :"),
          spin(&TForm11::etend, "etend", 240, 130, 60, 1, 600, 5),
          Row(&TForm11::GroupBox3, "GroupBox3", "", {240, 164, 220, 54},
              "Nom du fichier de sortie"),
          Row(&TForm11::Edit1, "Edit1", "GroupBox3", {10, 22, 200, 22}, "ephemeride.txt"),
          Row(&TForm11::Button1, "Button1", "", {240, 228, 220, 30}, "Calculer")
              .On(&TForm11::Button1Click),
          Row(&TForm11::ProgressBar1, "ProgressBar1", "", {10, 272, 450, 16}),
      });
  for (const std::string& name : EphemerisBodyNames()) ComboBox1->Items()->Add(name);
  ComboBox1->SetText("...");
  const EphemerisColumns ticked = TEphemerisRequest{}.Ticked;
  for (int c = 0; c < kEphemerisColumnCount; ++c) ColumnBox(c)->SetChecked(ticked[c]);
  OnShow = [this](TObject* s) { FormShow(s); };
}

TCheckBox* TForm11::ColumnBox(int column) const {
  TCheckBox* const boxes[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4,
                              CheckBox5, CheckBox6, CheckBox7};
  return boxes[column];
}

void TForm11::FormShow(TObject*) { CopyMainDate(jj, mm, aaaa); }

void TForm11::ComboBox1Change(TObject*) {
  const int body = ComboBox1->GetItemIndex();
  if (body < 0) return;
  const TEphemerisColumnBoxes boxes = ColumnBoxesForBody(body);
  for (int c = 0; c < kEphemerisColumnCount; ++c) {
    ColumnBox(c)->SetVisible(boxes.Shown[c]);
    ColumnBox(c)->SetChecked(boxes.Ticked[c]);
  }
}

void TForm11::Button1Click(TObject*) {
  if (generating_) return;
  const std::string name = Edit1->GetText();
  const std::string refusal = ValidateResultFileName(name);
  if (!refusal.empty()) {
    ShowMessage(refusal);
    return;
  }
  TEphemerisRequest request;
  request.BodyText = ComboBox1->GetText();
  for (int c = 0; c < kEphemerisColumnCount; ++c) request.Ticked[c] = ColumnBox(c)->GetChecked();
  request.Day = jj->GetValue();
  request.Month = mm->GetValue();
  request.Year = aaaa->GetValue();
  request.Hour = hh->GetValue();
  request.Minute = mmm->GetValue();
  request.Second = sss->GetValue();
  request.Days = etend->GetValue();

  // While the table is made, messages run once a day: nothing may start a second table or
  // recalculate the main window under it.
  generating_ = true;
  Button1->SetEnabled(false);
  // (Shown modally, the main window is already disabled by the modal loop, which enables it again.)
  const HWND main = Form1->Handle();
  const bool mainEnabled = IsWindowEnabled(main);
  if (mainEnabled) EnableWindow(main, FALSE);
  ScopeExit restore([&] {
    if (mainEnabled) EnableWindow(main, TRUE);
    Button1->SetEnabled(true);
    ProgressBar1->SetPosition(0);
    generating_ = false;
  });
  ProgressBar1->SetMax(request.Days);
  ProgressBar1->SetPosition(0);
  std::vector<std::string> lines;
  // The days before the last are calculated into a state of their own: writing the main window's
  // hundred result texts every day would cost ten times the calculation. The last day is
  // "&Calculer" itself, so the main window ends with that day's results as the table has them.
  Form1->PrepareInputs();
  engine::TEngineState dayState;
  int calculated = 0;
  try {
    lines = GenerateEphemeris(
        request, Form1->Inputs,
        [&](TCalculatorInputs& inputs) -> const engine::TEngineState& {
          if (++calculated == request.Days) {
            Form1->SpeedButton4Click();
            return Form1->State;
          }
          Calculate(inputs, dayState, NoctilaneEngineHooks());
          return dayState;
        },
        [this](int done) {
          Application->ProcessMessages();
          ProgressBar1->SetPosition(done);
        });
  } catch (const std::exception& e) {
    Application->HandleException(e);
    return;
  }
  std::string error;
  if (!WriteResultFile("RESULT", name, lines, error)) {
    ShowMessage(error);
    return;
  }
  if (!Form14->LoadFile("RESULT\\" + name, error)) {
    ShowMessage(error);
    return;
  }
  Form14->Show();
  Close();
}

// ---- text viewer

TForm14::TForm14(TComponent* owner) : TForm(owner) {
  SetName("Form14");
  SetCaption("");
  SetBorderStyle(bsSizeToolWin);
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 560, 420);
  BuildForm(*this, {Row(&TForm14::Memo1, "Memo1", "", {0, 0, 552, 380})});
  Memo1->SetAlign(alClient);
  Memo1->SetReadOnly(true);
  Memo1->SetWordWrap(false);
  Memo1->SetScrollBars(ssBoth);
  Memo1->Font()->SetName("MS Sans Serif");
  Memo1->Font()->SetSize(8);

  MainMenu1 = new TMainMenu(this);
  MainMenu1->SetName("MainMenu1");
  Fermer1 =
      MainMenu1->AddItem(nullptr, "Fermer1", "Quitter", [this](TObject* s) { Fermer1Click(s); });
  Imprimer1 = MainMenu1->AddItem(nullptr, "Imprimer1", "Imprimer...",
                                 [this](TObject* s) { Imprimer1Click(s); });
  SetMenu(MainMenu1);
  PrintDialog1 = new TPrintDialog(this);
  PrintDialog1->SetName("PrintDialog1");
}

bool TForm14::LoadFile(const std::string& path, std::string& error) {
  std::vector<std::string> lines;
  if (!core::ReadTextLines(path, lines, &error)) return false;
  Memo1->Lines()->Assign(lines);
  // The viewer names the file it shows.
  SetCaption(path);
  return true;
}

void TForm14::Fermer1Click(TObject*) { Close(); }

void TForm14::Imprimer1Click(TObject*) {
  if (!PrintDialog1->Execute()) return;
  PrintMemoTabbed(Memo1->Lines()->ToVector(), *Memo1->Font(), *Printer());
}

}  // namespace calculator
