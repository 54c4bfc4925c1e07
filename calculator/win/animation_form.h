#pragma once
#include <functional>
#include <string>

#include "calculator/win/avi_recorder.h"

#include "winui/button.h"
#include "winui/check_box.h"
#include "winui/combo_box.h"
#include "winui/dialogs.h"
#include "winui/form.h"
#include "winui/label.h"
#include "winui/panel.h"
#include "winui/speed_button.h"
#include "winui/spin_edit.h"

namespace calculator {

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
  // The recording toggle says, in the loaded language, what a click does to the panel (also
  // after a language is loaded, which sets the showing text whatever the panel's state).
  void ShowRecordingToggle();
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
  void SetUpVideoFile();
  void DrawShownFrame(HDC dc, int width, int height);
  void Step();
  bool StartRecording();
  void AddFrame();
  bool running_ = false;
  int boundView_ = -1;
  int frameWidth_ = kFrameWidth, frameHeight_ = kFrameHeight;
  TAviRecorder recorder_;
};

}  // namespace calculator
