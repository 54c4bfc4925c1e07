#pragma once
// The tool windows: animation (TForm3), the transit searches (TForm8, TForm9), the ephemeris
// generator (TForm11), its text viewer (TForm14) and the ecliptic chart (TForm6); the comet and
// download windows are in comet_forms.h.
#include <functional>
#include <string>

#include "calculator/core/ecliptic_chart.h"
#include "calculator/win/avi_recorder.h"

#include "winui/bars.h"
#include "winui/button.h"
#include "winui/check_box.h"
#include "winui/combo_box.h"
#include "winui/dialogs.h"
#include "winui/edit.h"
#include "winui/form.h"
#include "winui/image.h"
#include "winui/label.h"
#include "winui/menu.h"
#include "winui/panel.h"
#include "winui/speed_button.h"
#include "winui/spin_edit.h"

namespace calculator {

// "Position des planètes sur l'écliptique": the Sun and the five planets by right ascension and
// declination over a star chart (the picture TEXTURES\ecliptic_chart.jpg made at build time).
class TForm6 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm6, winui::TForm)
 public:
  explicit TForm6(winui::TComponent* owner);

  winui::TPaintBox* Chart1;
  winui::TPanel* Panel1;
  winui::TPaintBox* Legend;
  winui::TLabel *Label71, *Label72, *Label73, *Label75, *Label76, *Label77;
  winui::TSpeedButton* SpeedButton1;

  void SpeedButton1Click(winui::TObject* sender = nullptr);  // "Quitter"
  // Takes the points of a calculation (kept until the next) and redraws.
  void SetPoints(const TEclipticPoints& points);
  const TEclipticPoints& Points() const { return points_; }
  // Reads the background picture; false with the reason in `BackgroundError()`, and the chart is
  // then drawn on black with that reason written in it.
  bool LoadBackground(const std::string& path);
  const std::string& BackgroundError() const { return backgroundError_; }
  // The chart as shown, into a bitmap of its size (the paint and the tests).
  void DrawChart(winui::TBitmap& out);

 private:
  void PaintChart(winui::TObject* sender);
  void PaintLegend(winui::TObject* sender);
  TEclipticPoints points_{};
  winui::TBitmap background_;
  bool backgroundTried_ = false;
  std::string backgroundError_;
};

// "Animation": moves the main window's date and time by a step, again and again, calculating
// after each step.
class TForm3 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm3, winui::TForm)
 public:
  explicit TForm3(winui::TComponent* owner);

  winui::TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
  winui::TSpinEdit *jour, *h, *mn, *s;
  winui::TSpeedButton *SpeedButton1, *SpeedButton4, *SpeedButton2, *SpeedButton5;
  winui::TButton* Button2;
  winui::TGroupBox* GroupBox1;
  winui::TComboBox* ComboBox1;
  winui::TCheckBox* CheckBox1;
  winui::TPanel* Panel3;
  winui::TSaveDialog* SaveDialog1;

  void SpeedButton1Click(winui::TObject* sender = nullptr);  // "Animer"
  void SpeedButton4Click(winui::TObject* sender = nullptr);  // "Pause"
  void SpeedButton2Click(winui::TObject* sender = nullptr);  // one step
  void SpeedButton5Click(winui::TObject* sender = nullptr);  // "Quitter"
  void Button2Click(winui::TObject* sender = nullptr);       // the recording group
  void ComboBox1Change(winui::TObject* sender = nullptr);
  void SpeedButton3Click(winui::TObject* sender = nullptr);  // "Enregistrer" ticked or cleared
  bool Running() const { return running_; }

  // The video file's name (the save dialog, which asks before replacing a file); false when
  // cancelled.
  std::function<bool(std::string& path)> ChooseVideoFile;
  // Whether the platform's compression dialog is shown before recording.
  bool AskCompressor = true;
  // Draws one frame: the bound view drawn off screen; with no view bound (a typed text), the
  // chosen text and the main window's date and time.
  std::function<void(HDC dc, int width, int height)> DrawFrame;
  // The frame size with no view bound; a bound view sets its own size.
  static constexpr int kFrameWidth = 320, kFrameHeight = 200;
  // The view "Enregistrer" bound (0 Moon .. 5 Saturn), or -1.
  int BoundView() const { return boundView_; }
  int FrameWidth() const { return frameWidth_; }
  int FrameHeight() const { return frameHeight_; }
  TAviRecorder& Recorder() { return recorder_; }

 private:
  bool recordingShown_ = false;  // the recording panel below the buttons
  void Step();
  bool StartRecording();
  void AddFrame();
  bool running_ = false;
  int boundView_ = -1;
  int frameWidth_ = kFrameWidth, frameHeight_ = kFrameHeight;
  TAviRecorder recorder_;
};

// "Passage de la GTR ": the Great Red Spot's transits (Jupiter System II at the settings'
// longitude) on one day.
class TForm8 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm8, winui::TForm)
 public:
  explicit TForm8(winui::TComponent* owner);

  winui::TLabel *Label1, *Label2;
  winui::TSpinEdit *jour, *mois, *annee;
  winui::TProgressBar* Gauge1;
  winui::TMemo* Memo1;
  winui::TSpeedButton *SpeedButton1, *SpeedButton3;

  void SpeedButton1Click(winui::TObject* sender = nullptr);  // "Calculer"
  void SpeedButton3Click(winui::TObject* sender = nullptr);  // "Quitter"
  bool Searching() const { return searching_; }

 private:
  bool searching_ = false;
};

// "Passage au méridien...": the transits of any whole-degree longitude of Saturn or Jupiter in
// System I, II or III on one day.
class TForm9 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm9, winui::TForm)
 public:
  explicit TForm9(winui::TComponent* owner);

  winui::TLabel *Label1, *Label2;
  winui::TComboBox *plan, *syst;
  winui::TSpinEdit *long_, *jour, *mois, *annee;
  winui::TProgressBar* Bar1;
  winui::TButton* Button1;
  winui::TMemo* Memo1;

  void Button1Click(winui::TObject* sender = nullptr);  // "Calculer "
  bool Searching() const { return searching_; }

 private:
  bool searching_ = false;
};

// "Génerateur d'héphemerides": a day-by-day table of one body into a file of RESULT.
class TForm11 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm11, winui::TForm)
 public:
  explicit TForm11(winui::TComponent* owner);

  winui::TComboBox* ComboBox1;
  winui::TCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6,
      *CheckBox7;
  winui::TSpinEdit *jj, *mm, *aaaa, *hh, *mmm, *sss, *etend;
  winui::TEdit* Edit1;
  winui::TProgressBar* ProgressBar1;
  winui::TButton* Button1;
  winui::TLabel *Label1, *Label2, *Label3;
  winui::TGroupBox *GroupBox1, *GroupBox2, *GroupBox3;

  void FormShow(winui::TObject* sender);
  void ComboBox1Change(winui::TObject* sender = nullptr);
  void Button1Click(winui::TObject* sender = nullptr);  // "Calculer"
  bool Generating() const { return generating_; }

 private:
  winui::TCheckBox* ColumnBox(int column) const;
  bool generating_ = false;
};

// The text viewer: a generated file, with "Quitter" and "Imprimer...".
class TForm14 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm14, winui::TForm)
 public:
  explicit TForm14(winui::TComponent* owner);

  winui::TMemo* Memo1;
  winui::TMainMenu* MainMenu1;
  winui::TMenuItem *Fermer1, *Imprimer1;
  winui::TPrintDialog* PrintDialog1;

  // Loads a text file (8-bit, CR LF) into the memo; false with a message in `error`.
  bool LoadFile(const std::string& path, std::string& error);
  void Fermer1Click(winui::TObject* sender = nullptr);    // "Quitter"
  void Imprimer1Click(winui::TObject* sender = nullptr);  // "Imprimer..."
};

}  // namespace calculator
