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
#include "winui/form_builder.h"
#include "winui/spin_edit.h"

namespace sharedwin {

template <class Form>
void FillHemisphereChoices(Form& form) {
  form.lat_d->Items()->Assign({"N", "S"});
  form.lon_d->Items()->Assign({"E", "W"});
}

// Where a window puts the city fields: each window has its own places and label names (each
// program's language table targets its own labels); a label sits 4 pixels below its field's top.
struct TCityFieldsLayout {
  int LabelLeft = 0, FieldLeft = 0;
  int NameTop = 0, LatitudeTop = 0, LongitudeTop = 0;
  int MinutesWidth = 46;  // the minute and second fields
  const char* LatitudeLabel = "Label2";
  const char* LongitudeLabel = "Label3";
};

// Builds the name line ("Nom de la ville :" `ville`) and the latitude and longitude lines (label,
// degrees, minutes, seconds, hemisphere box) into the form's members of those names.
template <class Form>
void BuildCityFields(Form& form, const TCityFieldsLayout& at) {
  using winui::Row;
  constexpr int kDegreesWidth = 50, kHemisphereWidth = 40, kGap = 4, kHeight = 22;
  const int minutes = at.FieldLeft + kDegreesWidth + kGap;
  const int seconds = minutes + at.MinutesWidth + kGap;
  const int hemisphere = seconds + at.MinutesWidth + kGap;
  winui::BuildForm(
      form,
      {
          Row<winui::TLabel>("Label1", "", {at.LabelLeft, at.NameTop + 4, 110, 16},
                             "Nom de la ville :"),
          Row(&Form::ville, "ville", "", {at.FieldLeft, at.NameTop, 190, kHeight}),
          Row<winui::TLabel>(at.LatitudeLabel, "", {at.LabelLeft, at.LatitudeTop + 4, 110, 16},
                             "Latitude :"),
          Row(&Form::lat_deg, "lat_deg", "",
              {at.FieldLeft, at.LatitudeTop, kDegreesWidth, kHeight}),
          Row(&Form::lat_min, "lat_min", "", {minutes, at.LatitudeTop, at.MinutesWidth, kHeight}),
          Row(&Form::lat_sec, "lat_sec", "", {seconds, at.LatitudeTop, at.MinutesWidth, kHeight}),
          Row(winui::kComboList, &Form::lat_d, "lat_d", "",
              {hemisphere, at.LatitudeTop, kHemisphereWidth, kHeight}),
          Row<winui::TLabel>(at.LongitudeLabel, "", {at.LabelLeft, at.LongitudeTop + 4, 110, 16},
                             "Longitude :"),
          Row(&Form::lon_deg, "lon_deg", "",
              {at.FieldLeft, at.LongitudeTop, kDegreesWidth, kHeight}),
          Row(&Form::lon_min, "lon_min", "", {minutes, at.LongitudeTop, at.MinutesWidth, kHeight}),
          Row(&Form::lon_sec, "lon_sec", "", {seconds, at.LongitudeTop, at.MinutesWidth, kHeight}),
          Row(winui::kComboList, &Form::lon_d, "lon_d", "",
              {hemisphere, at.LongitudeTop, kHemisphereWidth, kHeight}),
      });
  FillHemisphereChoices(form);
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
