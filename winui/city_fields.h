#pragma once
// The fields of a city that both programs' add-a-city windows carry (`ville`, the latitude and
// longitude in degrees, minutes and seconds, and their hemisphere boxes): the hemisphere
// choices, clearing them when the window is shown, and reading them into an entry of the shared
// city list. Each window keeps its own layout, texts and checks.
#include "core/city_list.h"
#include "winui/combo_box.h"
#include "winui/edit.h"
#include "winui/spin_edit.h"

namespace winui {

template <class Form>
void FillHemisphereChoices(Form& form) {
  form.lat_d->Items()->Assign({"N", "S"});
  form.lon_d->Items()->Assign({"E", "W"});
}

template <class Form>
void ClearCityFields(Form& form) {
  form.ville->SetText("");
  for (TSpinEdit* e :
       {form.lat_deg, form.lat_min, form.lat_sec, form.lon_deg, form.lon_min, form.lon_sec})
    e->SetValue(0);
  form.lat_d->SetItemIndex(0);
  form.lon_d->SetItemIndex(0);
}

template <class Form>
core::TCityEntry CityFromFields(const Form& form) {
  core::TCityEntry city;
  city.Name = form.ville->GetText();
  city.LatitudeDegrees = form.lat_deg->GetValue();
  city.LatitudeMinutes = form.lat_min->GetValue();
  city.LatitudeSeconds = form.lat_sec->GetValue();
  city.LatitudeHemisphere = form.lat_d->GetText();
  city.LongitudeDegrees = form.lon_deg->GetValue();
  city.LongitudeMinutes = form.lon_min->GetValue();
  city.LongitudeSeconds = form.lon_sec->GetValue();
  city.LongitudeHemisphere = form.lon_d->GetText();
  return city;
}

}  // namespace winui
