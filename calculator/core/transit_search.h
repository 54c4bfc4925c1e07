#pragma once
// The transit searches of the tool windows: for one day, the times at which a longitude of
// Jupiter or Saturn crosses the central meridian of the disc, one minute at a time through the
// main window's date and time fields, written as lines of a result memo.

#include <functional>
#include <string>
#include <vector>

#include "calculator/core/calculation.h"

namespace calculator {

enum class TransitPlanet { Saturn, Jupiter };

// Which window runs the search: its memo's size, header and line format.
enum class TransitWindow {
  GreatRedSpot,  // TForm8: Jupiter System II at the settings' GRS longitude
  Meridian,      // TForm9: any planet, system and longitude
};

struct TTransitRequest {
  TransitWindow Window = TransitWindow::Meridian;
  TransitPlanet Planet = TransitPlanet::Saturn;
  int System = 1;                        // 1..3
  std::string SystemText = "Système I";  // as the system box shows it (Meridian header)
  int Longitude = 100;                   // whole degrees
  int Day = 1, Month = 1, Year = 2000;
  bool French = true;  // the Meridian header's language
};

// The number of memo lines each window holds; a transit line beyond them is not shown.
int TransitMemoCapacity(TransitWindow window);

// The central meridian (degrees) of the planet in the system, computed for the instant the
// fields of `inputs` hold read as universal time (the search sets the zone to 0). Throws
// core::Error for an impossible date.
using TransitMeridianFunction =
    std::function<double(const TCalculatorInputs& inputs, TransitPlanet planet, int system)>;

// Runs once per searched minute before the computation, with the hour being searched: the window
// lets its messages run there and moves its progress display.
using TransitProgressFunction = std::function<void(int hour)>;

// Clears the memo to the window's capacity, writes the header, sets the main window's fields to
// 00:00:00 of the day and steps them a minute at a time through that day (leaving them at
// 00:00:00 of the next day). A minute whose meridian, rounded to a whole degree (halves to even),
// equals the longitude modulo 360 is a transit; matching minutes within one clock hour give one
// line. The zone hours and minutes are 0 during the search and put back on every path; an error
// of the meridian function ends the search and propagates. A day that does not exist (31 April)
// throws core::Error with the message of the inputs' language after the header is written.
void TransitSearch(const TTransitRequest& request, TCalculatorInputs& inputs,
                   std::vector<std::string>& memo, const TransitMeridianFunction& meridian,
                   const TransitProgressFunction& progress = {});

// The engine's meridians: one full calculation for the minute (so the planets' positions and light
// time are those of the searched minute) with the physical ephemerides, into a state of its own.
TransitMeridianFunction EngineTransitMeridian();

}  // namespace calculator
