#include "calculator/core/transit_search.h"

#include <cmath>
#include <memory>

#include "calculator/core/language_table.h"
#include "core/date_time.h"
#include "core/error.h"
#include "engine/engine.h"

namespace calculator {

namespace {

const std::string kStars(56, '*');

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::string TransitLine(const TTransitRequest& request, int hour, int minute) {
  std::string line = std::to_string(request.Day) + "/" + std::to_string(request.Month) + "/" +
                     std::to_string(request.Year) + " >> " + TwoDigits(hour) + "h" +
                     TwoDigits(minute);
  return line + (request.Window == TransitWindow::GreatRedSpot ? "min UT" : "m UT");
}

std::vector<std::string> Header(const TTransitRequest& request) {
  if (request.Window == TransitWindow::GreatRedSpot) {
    return {kStars, "GRS Transit  Jupiter system II",
            "Longitude =" + std::to_string(request.Longitude) + "°", kStars, " "};
  }
  const bool saturn = request.Planet == TransitPlanet::Saturn;
  std::string planet = request.French ? (saturn ? "Planète : Saturne  " : "Planète : Jupiter  ")
                                      : (saturn ? "Planets : Saturn  " : "Planets : Jupiter  ");
  return {request.French ? "Passage au Méridien :" : "Meridian Transit :",
          planet + request.SystemText + "  Longitude : " + std::to_string(request.Longitude) + "°",
          ""};
}

int Modulo360(long long degrees) { return static_cast<int>(((degrees % 360) + 360) % 360); }

// Puts the zone back whatever way the search ends.
class ZoneRestorer {
 public:
  explicit ZoneRestorer(engine::TTimeSettings& time)
      : time_(time), hours_(time.TimeZoneHours), minutes_(time.TimeZoneMinutes) {}
  ~ZoneRestorer() {
    time_.TimeZoneHours = hours_;
    time_.TimeZoneMinutes = minutes_;
  }
  ZoneRestorer(const ZoneRestorer&) = delete;
  ZoneRestorer& operator=(const ZoneRestorer&) = delete;

 private:
  engine::TTimeSettings& time_;
  int hours_, minutes_;
};

}  // namespace

int TransitMemoCapacity(TransitWindow window) {
  return window == TransitWindow::GreatRedSpot ? 10 : 12;
}

void TransitSearch(const TTransitRequest& request, TCalculatorInputs& inputs,
                   std::vector<std::string>& memo, const TransitMeridianFunction& meridian,
                   const TransitProgressFunction& progress) {
  using F = DateTimeField;
  if (request.System < 1 || request.System > 3) throw core::Error("Invalid system");
  ZoneRestorer restorer(inputs.TimeSettings);
  inputs.TimeSettings.TimeZoneHours = 0;
  inputs.TimeSettings.TimeZoneMinutes = 0;

  memo.assign(TransitMemoCapacity(request.Window), std::string());
  DateTimeFields& fields = inputs.Fields;
  fields.SetValue(F::jour, request.Day);
  fields.SetValue(F::mois, request.Month);
  fields.SetValue(F::annee, request.Year);
  fields.SetValue(F::HH, 0);
  fields.SetValue(F::MM, 0);
  fields.SetValue(F::SS, 0);
  std::size_t next = 0;
  for (std::string& line : Header(request)) memo[next++] = std::move(line);
  // An impossible day (31 April) is refused before the first minute, in the user's language; the
  // fields keep it and the memo shows the cleared table with its header.
  if (!core::IsValidDate(fields.Value(F::annee), fields.Value(F::mois), fields.Value(F::jour)))
    throw core::Error(
        InvalidDateMessage(inputs.LanguageTexts, request.Day, request.Month, request.Year));

  const int longitude = Modulo360(request.Longitude);
  int lastMatchHour = -1;
  const int day = fields.Value(F::jour);
  // Bounded by the minutes of one day, whatever the fields do.
  for (int minute = 0; minute < 24 * 60 && fields.Value(F::jour) == day; ++minute) {
    const int hour = fields.Value(F::HH);
    if (progress) progress(hour);
    const double cm = meridian(inputs, request.Planet, request.System);
    const long long rounded = std::llrint(std::nearbyint(cm));
    if (std::isfinite(cm) && Modulo360(rounded) == longitude) {
      if (lastMatchHour != hour) {
        if (next < memo.size()) memo[next] = TransitLine(request, hour, fields.Value(F::MM));
        ++next;
      }
      lastMatchHour = hour;
    }
    fields.StepUp(F::MM);
  }
}

TransitMeridianFunction EngineTransitMeridian() {
  auto state = std::make_shared<engine::TEngineState>();
  return [state](const TCalculatorInputs& inputs, TransitPlanet planet, int system) {
    engine::Calculate(inputs.EngineInputs(), *state, nullptr);
    const int index = planet == TransitPlanet::Jupiter ? engine::piJupiter : engine::piSaturn;
    return state->Physical[index].CM[system];
  };
}

}  // namespace calculator
