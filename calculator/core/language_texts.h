#pragma once
// The 45 translated texts the language loader fills for the main window: the result prefixes the
// engine's texts take, the hints, captions, column headers and body names the windows show, and
// the words and message patterns of the errors a user's input can cause.

#include <string>

#include "calculator/core/result_texts.h"

namespace calculator {

// Empty until a language is loaded. The loader stores the suffixes (" :", ":", ": ") with the
// text. The result prefixes (JulianDay, Altitude, Meridian, Distance, Diameter, Illumination,
// Phase, Magnitude) come from the engine's prefix record, so the texts pass as they are.
struct TLanguageTexts : calculator::TResultPrefixes {
  std::string CalculateHint, NowHint;
  std::string MercuryDiameterHint, VenusDiameterHint, MarsDiameterHint, JupiterDiameterHint,
      SaturnDiameterHint;
  std::string PauseCaption, RiseSetHint, HelioPlotHint, AnimateCaption, StepHint, QuitHint,
      AnimationRunning;
  std::string Date, Time;
  std::string RiseHeader, TransitHeader, SetHeader;
  std::string ReduceHint, EnlargeHint;
  // The animation window's recording toggle: the text that shows the panel, the one that hides it.
  std::string ShowRecordingCaption, HideRecordingCaption;
  std::string EarthName, SunName, MoonName, MercuryName, VenusName, MarsName, JupiterName,
      SaturnName;
  // The site fields' names and the error patterns. A pattern holds its values as "{name}"
  // placeholders, so that each language puts them where its grammar wants them.
  std::string LatitudeName, LongitudeName, MinutesName, SecondsName;
  std::string SiteRangeMessage;    // {field} {value} {min} {max}
  std::string InvalidDateMessage;  // {date}
};

}  // namespace calculator
