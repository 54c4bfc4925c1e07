#include "calculator/win/city_form.h"

#include "calculator/win/forms.h"
#include "calculator/win/settings_form.h"
#include "core/city_list.h"
#include "sharedwin/city_fields.h"
#include "winui/application.h"
#include "winui/form_builder.h"

namespace calculator {

using namespace winui;
using namespace sharedwin;

TForm13::TForm13(TComponent* owner) : TForm(owner) {
  SetName("Form13");
  SetCaption("Ajouter une ville");
  SetBorderStyle(bsToolWindow);
  SetBorderIcons(biSystemMenu);
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 330, 196);
  BuildForm(*this,
            {
                Row<TLabel>("Label1", "", {10, 14, 110, 16}, "Nom de la ville :"),
                Row(&TForm13::ville, "ville", "", {120, 10, 190, 22}),
                Row<TLabel>("Label4", "", {120, 40, 190, 16}, "Deg          Min          Sec"),
                Row<TLabel>("Label2", "", {10, 62, 100, 16}, "Latitude :"),
                Row(&TForm13::lat_deg, "lat_deg", "", {120, 58, 50, 22}),
                Row(&TForm13::lat_min, "lat_min", "", {174, 58, 46, 22}),
                Row(&TForm13::lat_sec, "lat_sec", "", {224, 58, 46, 22}),
                Row(kComboList, &TForm13::lat_d, "lat_d", "", {274, 58, 40, 22}),
                Row<TLabel>("Label3", "", {10, 92, 100, 16}, "Longitude :"),
                Row(&TForm13::lon_deg, "lon_deg", "", {120, 88, 50, 22}),
                Row(&TForm13::lon_min, "lon_min", "", {174, 88, 46, 22}),
                Row(&TForm13::lon_sec, "lon_sec", "", {224, 88, 46, 22}),
                Row(kComboList, &TForm13::lon_d, "lon_d", "", {274, 88, 40, 22}),
                Row(&TForm13::Button1, "Button1", "", {120, 124, 150, 27}, "Ajouter la Ville")
                    .On(&TForm13::Button1Click),
            });
  FillHemisphereChoices(*this);
  OnShow = [this](TObject* s) { FormShow(s); };
}

void TForm13::FormShow(TObject*) { ClearCityFields(*this); }

void TForm13::Button1Click(TObject*) {
  // An empty name, or one that would break the shared list, is refused before anything is written;
  // a file error reaches the default error box.
  if (!AppendCityFromFields(*this)) return;
  Form2->ReadCityList();
  Close();
}

}  // namespace calculator
