#pragma once
// The fields of a city that both programs' add-a-city windows carry (`ville`, the latitude and
// longitude in degrees, minutes and seconds, and their hemisphere boxes): the hemisphere
// choices, clearing them when the window is shown, reading them into an entry of the shared city
// list and appending it. Each window keeps its own layout, texts and what it reloads afterwards.
#include <string>

#include "core/city_list.h"
#include "winui/application.h"
#include "winui/combo_box.h"
#include "winui/edit.h"
#include "winui/spin_edit.h"

namespace sharedwin {

template <class Form>
void FillHemisphereChoices(Form& form) {
  form.lat_d->Items()->Assign({"N", "S"});
  form.lon_d->Items()->Assign({"E", "W"});
}

template <class Form>
void ClearCityFields(Form& form) {
  form.ville->SetText("");
  for (winui::TSpinEdit* e :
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

// "Ajouter la Ville": a city the shared list cannot hold (an empty name first of all) is refused
// with its message and nothing is written (false); otherwise it is appended to the city list at
// `path`. A list that is missing or cannot be written throws, and nothing is written.
template <class Form>
bool AppendCityFromFields(const Form& form, const std::string& path = core::kCityListPath) {
  const core::TCityEntry city = CityFromFields(form);
  if (const std::string refusal = core::ValidateCityEntry(city); !refusal.empty()) {
    winui::ShowMessage(refusal);
    return false;
  }
  core::AppendCity(path, city);
  return true;
}

}  // namespace sharedwin
