#pragma once
// The observing-condition scale links and the about box.
#include "winui/form_builder.h"

namespace obslog {

// Public pages that define the two observing-condition scales.
constexpr const char* kCielExtremeScaleUrl = "https://en.wikipedia.org/wiki/Astronomical_seeing";
constexpr const char* kPickeringScaleUrl = "https://www.damianpeach.com/pickering.htm";

class TForm8 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm8, winui::TForm)
 public:
  explicit TForm8(winui::TComponent* owner);
  winui::TLabel* JvHotLink1 = nullptr;  // the Ciel-Extrême scale
  winui::TLabel* JvHotLink2 = nullptr;  // the Pickering scale
  void JvHotLink1Click(winui::TObject* sender);
  void JvHotLink2Click(winui::TObject* sender);
};

// Pellary's picture (a night sky, a telescope and the program's name), as the about box shows
// it and the import window shows it smaller.
void DrawPellaryPicture(winui::TBitmap& picture);

// A picture of ours; a click closes the box.
class TAboutBox : public winui::TForm {
  WINUI_SIMPLE_CLASS(TAboutBox, winui::TForm)
 public:
  explicit TAboutBox(winui::TComponent* owner);
  winui::TImage* Image1 = nullptr;
  void Image1Click(winui::TObject* sender);
};

}  // namespace obslog
