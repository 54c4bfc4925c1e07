#pragma once
// The inputs of a calculation: the six date and time fields of the main window with their carries,
// the time settings, the observing site and the translated result prefixes. The windows wrap these
// values; the engine reads them as they stand when it runs.

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The main window's integer spin fields, in the order of the carry chain's targets.
enum class DateTimeField { jour = 0, mois, annee, HH, MM, SS };
constexpr int kDateTimeFieldCount = 6;

// The six spin fields. Each holds the text written in it; its value is that text read as an
// integer, or the field's minimum when the text is not one. Values set from code and the up and
// down buttons are clamped to the range; a typed value is clamped only when the field loses the
// focus. Each maximum is one above the largest valid value: reaching it resets the field and adds
// one to the next (seconds to minutes to hours to day to month to year), and the carry ripples.
class DateTimeFields {
 public:
  DateTimeFields();

  static int Minimum(DateTimeField field);
  static int Maximum(DateTimeField field);

  int Value(DateTimeField field) const;
  const std::string& Text(DateTimeField field) const { return texts_[Index(field)]; }

  // From code: clamps, writes the text only if it changes, then runs the field's carry.
  void SetValue(DateTimeField field, int value);
  void StepUp(DateTimeField field) { SetValue(field, Value(field) + 1); }
  void StepDown(DateTimeField field) { SetValue(field, Value(field) - 1); }
  // As the user types: the text is taken as it is (no clamping) and the carry runs at once when it
  // reaches the maximum.
  void TypeText(DateTimeField field, std::string_view text);
  // The field loses the focus: a typed value outside the range is clamped (and may carry).
  void LoseFocus(DateTimeField field) { SetValue(field, Value(field)); }
  // Clamps every field as if each had lost the focus; afterwards all six are within their ranges
  // and no field rests at its maximum.
  void CommitTypedValues();

  // Runs after every change of a field's text (the windows mirror the text into their control).
  std::function<void(DateTimeField)> OnTextChanged;

 private:
  static int Index(DateTimeField field) { return static_cast<int>(field); }
  void WriteText(DateTimeField field, std::string text);
  void Carry(DateTimeField field);
  void SaturateAtLastInstant();

  std::array<std::string, kDateTimeFieldCount> texts_;
};

// A local civil date and time as the six fields hold it (after the pipeline's normalisation, a
// valid one). The routines that build their own instant take it instead of reading the fields, so
// that a caller may step through instants without touching the window.
struct CivilDateTime {
  int Year = 1000, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
};
CivilDateTime CivilDateTimeOf(const DateTimeFields& fields);

// The settings window's time fields.
struct TTimeSettings {
  int TimeZoneHours = 0;    // added to universal time to give local time
  int TimeZoneMinutes = 0;  // 0 or 30, added as well
  int DeltaT = 0;           // seconds
};

// The observing site; Latitude and Longitude change only through ComputeObserverSite.
struct TObserverSite {
  double Latitude = 0;   // degrees, north positive
  double Longitude = 0;  // degrees, west positive (an east longitude is negative)
  double Altitude = 0;   // metres
  std::string City;
};

// The site controls of the settings window as they stand.
struct TSiteFields {
  int LatitudeDegrees = 0, LatitudeMinutes = 0, LatitudeSeconds = 0;
  std::string LatitudeHemisphere = "N";  // "N" or "S"; typed text possible
  int LongitudeDegrees = 0, LongitudeMinutes = 0, LongitudeSeconds = 0;
  std::string LongitudeHemisphere = "E";  // "E" or "W"
};

// The site computation of the four site handlers: sexagesimal degrees, then "S" negates the
// latitude and "E" the longitude, either letter in any case; any other text keeps the sign.
// Minutes or seconds outside 0..60 throw core::Error("Domain check failure in JclMath") and leave
// the site unchanged.
void ComputeObserverSite(TObserverSite& observer, const TSiteFields& fields);

// The translated texts the language loader fills; empty until a language is loaded, so the
// results then carry no prefixes. The loader stores the suffixes (" :", ":", ": ") with the text.
struct TLanguageTexts {
  std::string CalculateHint, NowHint;
  std::string MercuryDiameterHint, VenusDiameterHint, MarsDiameterHint, JupiterDiameterHint,
      SaturnDiameterHint;
  std::string PauseCaption, RiseSetHint, HelioPlotHint, AnimateCaption, StepHint, QuitHint,
      AnimationRunning;
  std::string Altitude, Meridian, JulianDay, Date, Time, Diameter, Phase, Illumination, Distance,
      Magnitude;
  std::string RiseHeader, TransitHeader, SetHeader;
  std::string ReduceHint, EnlargeHint;
  std::string EarthName, SunName, MoonName, MercuryName, VenusName, MarsName, JupiterName,
      SaturnName;
};

// Full month names for the phase dates, UTF-8, January first. The windows set them from the user's
// locale; French by default.
using MonthNames = std::array<std::string, 12>;
MonthNames FrenchMonthNames();

// What one calculation reads besides the shared records.
struct CalculationInputs {
  DateTimeFields Fields;
  TTimeSettings TimeSettings;
  TObserverSite Observer;
  TLanguageTexts LanguageTexts;
  MonthNames Months = FrenchMonthNames();
  bool JupiterPageActive = false;  // the Galilean satellites are placed only then
};

}  // namespace engine
