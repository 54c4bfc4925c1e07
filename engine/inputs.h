#pragma once
// The inputs of a calculation: a local civil date-time, the time settings and the observing site.
// The engine reads them as they stand when it runs.

namespace engine {

// A local civil date and time; a calculation takes a valid one (the caller normalises what the
// user typed). The routines that build their own instant take it as well, so that a caller may
// step through instants without touching a window.
struct CivilDateTime {
  int Year = 1000, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
};

// The settings window's time fields.
struct TTimeSettings {
  int TimeZoneHours = 0;    // added to universal time to give local time
  int TimeZoneMinutes = 0;  // 0 or 30, added as well
  int DeltaT = 0;           // seconds
};

// The observing site (the settings window computes Latitude and Longitude from its site fields).
struct TObserverSite {
  double Latitude = 0;   // degrees, north positive
  double Longitude = 0;  // degrees, west positive (an east longitude is negative)
};

// What one calculation reads besides the shared records.
struct CalculationInputs {
  CivilDateTime DateTime;
  TTimeSettings TimeSettings;
  TObserverSite Observer;
  bool JupiterPageActive = false;  // the Galilean satellites are placed only then
};

}  // namespace engine
