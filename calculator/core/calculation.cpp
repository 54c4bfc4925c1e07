#include "calculator/core/calculation.h"

#include <utility>

#include "calculator/core/language_table.h"
#include "calculator/core/result_writer.h"
#include "core/number_text.h"
#include "engine/pipeline.h"

namespace calculator {

engine::CalculationInputs TCalculatorInputs::EngineInputs() const {
  engine::CalculationInputs inputs;
  inputs.DateTime = CivilDateTimeOf(Fields);
  inputs.TimeSettings = TimeSettings;
  inputs.Observer = Observer;
  inputs.JupiterPageActive = JupiterPageActive;
  return inputs;
}

void Calculate(TCalculatorInputs& inputs, TCalculatorState& state, engine::SatxyFunction satxyfm) {
  NormalizeDateFields(inputs.Fields);
  try {
    engine::Calculate(inputs.EngineInputs(), state, satxyfm);
  } catch (...) {
    // A later step failed: what the steps before it computed is shown.
    WriteCalculationResults(state);
    throw;
  }
  WriteCalculationResults(state);
}

engine::TRiseTransitSetTable ComputeRiseTransitSetTable(const TCalculatorInputs& inputs,
                                                        bool localTime) {
  // On a copy, without the window's mirror, so the fields stay as they are.
  DateTimeFields fields = inputs.Fields;
  fields.OnTextChanged = nullptr;
  NormalizeDateFields(fields);
  engine::CalculationInputs engineInputs = inputs.EngineInputs();
  engineInputs.DateTime = CivilDateTimeOf(fields);
  return engine::ComputeRiseTransitSetTable(engineInputs, localTime);
}

void ComputeObserverSite(engine::TObserverSite& observer, const core::TSiteFields& fields) {
  // Both conversions first, so a domain error leaves the stored site as it was.
  double latitude =
      core::DmsToDeg(fields.LatitudeDegrees, fields.LatitudeMinutes, fields.LatitudeSeconds);
  double longitude =
      core::DmsToDeg(fields.LongitudeDegrees, fields.LongitudeMinutes, fields.LongitudeSeconds);
  // A hemisphere typed in lower case means the same as the listed upper-case item.
  if (fields.LatitudeHemisphere == "S" || fields.LatitudeHemisphere == "s") latitude = -latitude;
  if (fields.LongitudeHemisphere == "E" || fields.LongitudeHemisphere == "e")
    longitude = -longitude;
  observer.Latitude = latitude;
  observer.Longitude = longitude;
}

std::string SiteRangeError(const core::TSiteFields& fields, const TLanguageTexts& texts) {
  constexpr int kMin = 0, kMax = 60;  // as the sexagesimal conversion takes them
  const std::pair<TSiteField, int> checked[] = {
      {TSiteField::LatitudeMinutes, fields.LatitudeMinutes},
      {TSiteField::LatitudeSeconds, fields.LatitudeSeconds},
      {TSiteField::LongitudeMinutes, fields.LongitudeMinutes},
      {TSiteField::LongitudeSeconds, fields.LongitudeSeconds}};
  for (const auto& [field, value] : checked)
    if (value < kMin || value > kMax) return SiteRangeMessage(texts, field, value, kMin, kMax);
  return {};
}

}  // namespace calculator
