#include "calculator/win/animation_form.h"

#include "calculator/core/animation_step.h"
#include "calculator/core/language_table.h"
#include "calculator/win/forms.h"
#include "calculator/win/main_form.h"
#include "calculator/win/tool_form_support.h"
#include "core/text.h"
#include "winui/application.h"
#include "winui/form_builder.h"

namespace calculator {

using namespace winui;
using namespace tool_forms;

namespace {
constexpr int kAnimationShort = 146, kAnimationTall = 255;
const char* const kShowRecording = "Afficher le module d'enregistrement....";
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
  SetUpVideoFile();
  DrawFrame = [this](HDC dc, int width, int height) { DrawShownFrame(dc, width, height); };
}

// The save dialog that names the video file (it asks before replacing a file).
void TForm3::SetUpVideoFile() {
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
}

// The bound view drawn off screen; with none, the chosen text and the main window's date and time.
void TForm3::DrawShownFrame(HDC dc, int width, int height) {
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
  ShowRecordingToggle();
}

void TForm3::ShowRecordingToggle() {
  if (Form1)
    Button2->SetCaption(RecordingToggleCaption(Form1->Inputs.LanguageTexts, recordingShown_));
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

}  // namespace calculator
