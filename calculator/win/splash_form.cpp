#include "calculator/win/splash_form.h"

#include "calculator/core/pictures.h"
#include "calculator/win/forms.h"
#include "calculator/win/main_form.h"
#include "calculator/win/picture_bitmap.h"
#include "calculator/win/settings_form.h"
#include "winui/application.h"
#include "winui/form_builder.h"

namespace calculator {

using namespace winui;

namespace {

// The program's name over a picture, in the picture's own colours.
void WriteTitle(TBitmap& bitmap, const std::string& title, const std::string& subtitle, int x,
                int y, int size) {
  TCanvas* canvas = bitmap.Canvas();
  canvas->Brush()->SetStyle(bsClear);
  canvas->Font()->SetName("Arial");
  canvas->Font()->SetStyle(fsBold | fsItalic);
  canvas->Font()->SetHeight(-size);
  canvas->Font()->SetColor(0x60C8F0);
  canvas->TextOut(x, y, title);
  if (!subtitle.empty()) {
    canvas->Font()->SetStyle(0);
    canvas->Font()->SetHeight(-12);
    canvas->Font()->SetColor(0xE0D0C0);
    canvas->TextOut(x + 2, y + size + 4, subtitle);
  }
}

}  // namespace

TForm7::TForm7(TComponent* owner) : TForm(owner) {
  SetName("Form7");
  SetBorderStyle(bsNone);
  SetPosition(poScreenCenter);
  SetBounds(0, 0, kSplashWidth, kSplashHeight);
  BuildForm(*this, {Row(&TForm7::Image1, "Image1", "", {0, 0, kSplashWidth, kSplashHeight})});
  AssignPicture(*Image1->Picture(), RenderSplashPicture());
  WriteTitle(*Image1->Picture(), "Noctilane", "Éphémérides du système solaire", 14, 14, 30);
  // The sequence needs every window and must run in the splash's own loop: the timer starts
  // only when the splash is shown, not while the windows are created (an error box then would
  // run a message loop of its own).
  Timer3 = new TTimer(this);
  Timer3->SetName("Timer3");
  Timer3->SetEnabled(false);
  Timer3->SetInterval(1500);
  Timer3->OnTimer = [this](TObject* s) { Timer3Timer(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

void TForm7::FormShow(TObject*) {
  if (!done_) Timer3->SetEnabled(true);
}

void TForm7::WndProc(TMessage& m) {
  if (m.Msg == WM_SETCURSOR) {
    ::SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
    m.Result = TRUE;
    return;
  }
  TForm::WndProc(m);
}

void TForm7::Timer3Timer(TObject*) {
  // Stopped first: an error box during a step runs a message loop, and the sequence runs once.
  Timer3->SetEnabled(false);
  if (done_) return;
  done_ = true;
  // Each step on its own: an error is shown and the next step still runs, so the splash always
  // closes and the main window always appears.
  auto step = [](const std::function<void()>& code) { TControl::Guard(code); };
  step([] { Form1->SpeedButton4Click(); });
  step([] { Form1->SpeedButton4Click(); });
  step([] { Form2->Button4Click(); });
  step([] { Form2->Button2Click(); });
  step([] { Form1->SpeedButton4Click(); });
  SetModalResult(mrOk);
}

TForm4::TForm4(TComponent* owner) : TForm(owner) {
  SetName("Form4");
  SetCaption("A Propos...");
  SetBorderStyle(bsNone);
  SetPosition(poScreenCenter);
  SetBounds(0, 0, kAboutWidth, kAboutHeight);
  BuildForm(*this, {Row(&TForm4::Image1, "Image1", "", {0, 0, kAboutWidth, kAboutHeight})
                        .On(&TForm4::Image1Click)});
  AssignPicture(*Image1->Picture(), RenderAboutPicture());
  WriteTitle(*Image1->Picture(), "Noctilane", "Calculateur d'éphémérides", 16, 16, 34);
}

void TForm4::Image1Click(TObject*) { Close(); }

}  // namespace calculator
