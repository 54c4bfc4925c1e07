#pragma once
// The splash window and the start-up sequence it runs; the about box.
#include "winui/form.h"
#include "winui/image.h"
#include "winui/timer.h"

namespace calculator {

class TForm7 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm7, winui::TForm)
 public:
  explicit TForm7(winui::TComponent* owner);
  winui::TImage* Image1;
  winui::TTimer* Timer3;
  void FormShow(winui::TObject* sender);
  // The start-up sequence: "&Calculer" twice, the settings reload and "OK", "&Calculer", then
  // the splash closes. It runs once.
  void Timer3Timer(winui::TObject* sender);
  bool SequenceDone() const { return done_; }

 protected:
  void WndProc(winui::TMessage& m) override;

 private:
  bool done_ = false;
};

class TForm4 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm4, winui::TForm)
 public:
  explicit TForm4(winui::TComponent* owner);
  winui::TImage* Image1;
  void Image1Click(winui::TObject* sender);
};

}  // namespace calculator
