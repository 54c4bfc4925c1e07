#include "calculator/win/great_red_spot_form.h"

#include "calculator/core/transit_search.h"
#include "calculator/win/forms.h"
#include "calculator/win/main_form.h"
#include "calculator/win/settings_form.h"
#include "calculator/win/tool_form_support.h"
#include "winui/form_builder.h"

namespace calculator {

using namespace winui;
using namespace tool_forms;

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

}  // namespace calculator
