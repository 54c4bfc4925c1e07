#include "calculator/win/city_form.h"

#include "calculator/win/forms.h"
#include "calculator/win/layout.h"
#include "calculator/win/settings_form.h"
#include "core/city_list.h"
#include "winui/application.h"

namespace calculator {

using namespace winui;

TForm13::TForm13(TComponent* owner) : TForm(owner) {
  SetName("Form13");
  SetCaption("Ajouter une ville");
  SetBorderStyle(bsToolWindow);
  SetBorderIcons(biSystemMenu);
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 330, 196);
  BuildControls(this,
                {
                    {TKind::Label, "Label1", "", 10, 14, 110, 16, "Nom de la ville :"},
                    {TKind::Edit, "ville", "", 120, 10, 190, 22},
                    {TKind::Label, "Label4", "", 120, 40, 190, 16, "Deg          Min          Sec"},
                    {TKind::Label, "Label2", "", 10, 62, 100, 16, "Latitude :"},
                    {TKind::SpinEdit, "lat_deg", "", 120, 58, 50, 22},
                    {TKind::SpinEdit, "lat_min", "", 174, 58, 46, 22},
                    {TKind::SpinEdit, "lat_sec", "", 224, 58, 46, 22},
                    {TKind::ComboList, "lat_d", "", 274, 58, 40, 22},
                    {TKind::Label, "Label3", "", 10, 92, 100, 16, "Longitude :"},
                    {TKind::SpinEdit, "lon_deg", "", 120, 88, 50, 22},
                    {TKind::SpinEdit, "lon_min", "", 174, 88, 46, 22},
                    {TKind::SpinEdit, "lon_sec", "", 224, 88, 46, 22},
                    {TKind::ComboList, "lon_d", "", 274, 88, 40, 22},
                    {TKind::Button, "Button1", "", 120, 124, 150, 27, "Ajouter la Ville"},
                });
  ville = Find<TEdit>("ville");
  lat_deg = Find<TSpinEdit>("lat_deg");
  lat_min = Find<TSpinEdit>("lat_min");
  lat_sec = Find<TSpinEdit>("lat_sec");
  lon_deg = Find<TSpinEdit>("lon_deg");
  lon_min = Find<TSpinEdit>("lon_min");
  lon_sec = Find<TSpinEdit>("lon_sec");
  lat_d = Find<TComboBox>("lat_d");
  lon_d = Find<TComboBox>("lon_d");
  Button1 = Find<TButton>("Button1");
  lat_d->Items()->Assign({"N", "S"});
  lon_d->Items()->Assign({"E", "W"});
  Button1->OnClick = [this](TObject* s) { Button1Click(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

void TForm13::FormShow(TObject*) {
  ville->SetText("");
  for (TSpinEdit* e : {lat_deg, lat_min, lat_sec, lon_deg, lon_min, lon_sec}) e->SetValue(0);
  lat_d->SetItemIndex(0);
  lon_d->SetItemIndex(0);
}

void TForm13::Button1Click(TObject*) {
  core::TCityEntry city;
  city.Name = ville->GetText();
  city.LatitudeDegrees = lat_deg->GetValue();
  city.LatitudeMinutes = lat_min->GetValue();
  city.LatitudeSeconds = lat_sec->GetValue();
  city.LatitudeHemisphere = lat_d->GetText();
  city.LongitudeDegrees = lon_deg->GetValue();
  city.LongitudeMinutes = lon_min->GetValue();
  city.LongitudeSeconds = lon_sec->GetValue();
  city.LongitudeHemisphere = lon_d->GetText();
  // An empty name, or one that would break the shared list, is refused before anything is written.
  const std::string refusal = core::ValidateCityEntry(city);
  if (!refusal.empty()) {
    ShowMessage(refusal);
    return;
  }
  core::AppendCity(core::kCityListPath, city);
  Form2->ReadCityList();
  Close();
}

}  // namespace calculator
