#pragma once
// What the main window shows of a calculation, made from the engine's records: the numbers of
// every result label (ResultTexts builds their texts on request) and the
// points of the heliocentric plots in pixels. The engine computes records only.

#include "calculator/core/calculator_state.h"

namespace calculator {

constexpr double kInnerPlotScale = 65;  // pixels per AU
constexpr double kOuterPlotScale = 12;

// The Julian day of the status bar (Current.JD) and the seven altitude labels (BodyAltitude).
// Allocates nothing.
void WriteInstantAndAltitudes(TCalculatorState& state);

// The Sun's and the Moon's labels and the phase dates, from Sun, Moon and PhaseDates. Allocates
// nothing.
void WriteSunAndMoonResults(TCalculatorState& state);

// The five planets' labels (place, distance, diameter, illumination, phase, magnitude and the
// diameter fields) from state.Planets. Allocates nothing.
void WritePlanetResults(TCalculatorState& state);

// The ten central-meridian labels from state.Physical. Only after a calculation that ran the
// physical ephemerides: without them the labels stay as they were (unwritten at first).
void WriteMeridianResults(TCalculatorState& state);

// The Earth's entries of InnerPlot and OuterPlot from Sun (the Earth opposite the Sun at its
// distance) and the planets' from Planets (true heliocentric longitude and radius); the inner
// plot holds Mercury, Venus, the Earth and Mars.
void WriteHeliocentricPlotPoints(TCalculatorState& state);

// All of the above, after every calculation.
void WriteCalculationResults(TCalculatorState& state);

}  // namespace calculator
