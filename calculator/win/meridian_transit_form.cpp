#include "calculator/win/meridian_transit_form.h"

#include <string>
#include <vector>

#include "calculator/core/transit_search.h"
#include "calculator/win/forms.h"
#include "calculator/win/main_form.h"
#include "calculator/win/tool_form_support.h"
#include "winui/form_builder.h"

namespace calculator {

using namespace winui;
using namespace tool_forms;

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

}  // namespace calculator
