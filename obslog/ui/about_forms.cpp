#include "obslog/ui/about_forms.h"

#include <windows.h>

#include "winui/image.h"
#include "winui/shell_open.h"

namespace obslog {

using namespace winui;

namespace {
constexpr int kAboutWidth = 320, kAboutHeight = 200;

// A night sky with a few stars, a telescope's outline and the program's name.
void DrawAboutPicture(TBitmap& picture) {
  picture.SetSize(kAboutWidth, kAboutHeight);
  TCanvas& c = *picture.Canvas();
  c.Brush()->SetColor(0x402010);  // deep blue
  c.FillRect(RECT{0, 0, kAboutWidth, kAboutHeight});
  // Stars on a fixed pseudo-random pattern, so the picture is the same at every start.
  unsigned seed = 12345;
  for (int i = 0; i < 90; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int x = static_cast<int>((seed >> 8) % kAboutWidth);
    seed = seed * 1103515245u + 12345u;
    const int y = static_cast<int>((seed >> 8) % (kAboutHeight - 40));
    c.SetPixel(x, y, i % 7 == 0 ? 0x80E0FF : 0xFFFFFF);
  }
  c.Pen()->SetColor(0xC0C0C0);
  c.Pen()->SetWidth(3);
  c.MoveTo(230, 150);  // tube
  c.LineTo(290, 90);
  c.MoveTo(250, 132);  // tripod
  c.LineTo(235, 180);
  c.MoveTo(250, 132);
  c.LineTo(265, 180);
  c.Brush()->SetStyle(bsClear);
  c.Font()->SetName("Arial");
  c.Font()->SetSize(20);
  c.Font()->SetStyle(fsBold);
  c.Font()->SetColor(0xFFFFFF);
  c.TextOut(20, 110, "Pellary");
  c.Font()->SetSize(9);
  c.Font()->SetStyle(0);
  c.TextOut(20, 150, "\"Astronomical Observation Manager\"");
  c.TextOut(20, 172, "Cliquer pour fermer");
}
}  // namespace

void DrawPellaryPicture(TBitmap& picture) { DrawAboutPicture(picture); }

TForm8::TForm8(TComponent* owner) : TForm(owner) {
  SetName("Form8");
  SetCaption("Echelle conditions d'observation");
  SetPosition(poScreenCenter);
  SetBorderStyle(bsToolWindow);
  SetBounds(0, 0, 470, 190);
  auto link = [](TLabel& l) {
    l.SetCursor(crHandPoint);
    l.GetFont()->SetColor(0xFF0000);
    l.GetFont()->SetStyle(fsUnderline);
  };
  BuildForm(*this,
            {
                Row<TGroupBox>("GroupBox1", "", {8, 8, 446, 64}, "Echelle 1 :  Ciel-Extrême"),
                Row(&TForm8::JvHotLink1, "JvHotLink1", "GroupBox1", {12, 28, 420, 16},
                    "Cliquer ici pour voir la définition de l'echelle Ciel-Extrême (pdf)")
                    .Set(link)
                    .On(&TForm8::JvHotLink1Click),
                Row<TGroupBox>("GroupBox2", "", {8, 84, 446, 64}, "Echelle 2 : Pickering"),
                Row(&TForm8::JvHotLink2, "JvHotLink2", "GroupBox2", {12, 28, 420, 16},
                    "Cliquer ici pour voir la définition de l'echelle de Pickering")
                    .Set(link)
                    .On(&TForm8::JvHotLink2Click),
            });
}

void TForm8::JvHotLink1Click(TObject*) { OpenAddress(kCielExtremeScaleUrl); }

void TForm8::JvHotLink2Click(TObject*) { OpenAddress(kPickeringScaleUrl); }

TAboutBox::TAboutBox(TComponent* owner) : TForm(owner) {
  SetName("AboutBox");
  SetCaption("A propos");
  SetPosition(poScreenCenter);
  SetBorderStyle(bsNone);
  SetBounds(0, 0, kAboutWidth, kAboutHeight);
  BuildForm(*this, {
                       Row(&TAboutBox::Image1, "Image1", "", {0, 0, kAboutWidth, kAboutHeight})
                           .On(&TAboutBox::Image1Click),
                   });
  DrawAboutPicture(*Image1->Picture());
}

void TAboutBox::Image1Click(TObject*) { Close(); }

}  // namespace obslog
