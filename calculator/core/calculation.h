#pragma once
// What the main window holds for a calculation (the six date and time fields as typed, the time
// settings, the site, the translated texts) and the calculations it runs: the fields are
// normalised here, the engine computes from the civil date-time they then hold.

#include "calculator/core/calculator_state.h"
#include "calculator/core/date_time_fields.h"
#include "calculator/core/language_texts.h"
#include "core/city_list.h"
#include "engine/inputs.h"
#include "engine/rise_transit_set.h"
#include "engine/satellites.h"

namespace calculator {

struct TCalculatorInputs {
  DateTimeFields Fields;
  engine::TTimeSettings TimeSettings;
  engine::TObserverSite Observer;
  TLanguageTexts LanguageTexts;
  calculator::MonthNames Months = calculator::FrenchMonthNames();
  bool JupiterPageActive = false;  // the Galilean satellites are placed only then

  // The engine's inputs for the date and time the fields hold as they stand.
  engine::CalculationInputs EngineInputs() const;
};

// "&Calculer": normalises the fields (they may change, an impossible date moves forward), runs
// the engine's calculation on them, then writes the labels' numbers and the plot points from its
// records (WriteCalculationResults; also when a later step throws, before the error goes on).
// satxyfm is the satellite library's function, null when it is missing (engine::Calculate).
void Calculate(TCalculatorInputs& inputs, TCalculatorState& state, engine::SatxyFunction satxyfm);

// The rise/transit/set table for the date of the fields (an impossible date moves forward as the
// calculation moves it, on a copy: the fields stay as they are).
engine::TRiseTransitSetTable ComputeRiseTransitSetTable(const TCalculatorInputs& inputs,
                                                        bool localTime);

// The site computation of the settings window's four site handlers: sexagesimal degrees, then "S"
// negates the latitude and "E" the longitude, either letter in any case; any other text keeps the
// sign. Minutes or seconds outside 0..60 throw core::Error("Domain check failure in JclMath") and
// leave the site unchanged.
void ComputeObserverSite(engine::TObserverSite& observer, const core::TSiteFields& fields);

// Why the site computation would fail, for the user: the first minutes or seconds field outside
// 0..60 (in the order the computation reads them), named with its allowed range in the loaded
// language. Empty when the site can be computed.
std::string SiteRangeError(const core::TSiteFields& fields, const TLanguageTexts& texts);

}  // namespace calculator
