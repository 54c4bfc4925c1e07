#include "calculator/core/result_writer.h"

#include <cmath>
#include <cstdint>

#include "engine/angles.h"

namespace calculator {

namespace {

constexpr int kHelioEntry[engine::kPlanetCount] = {
    engine::hbMercury, engine::hbVenus, engine::hbMars, engine::hbJupiter, engine::hbSaturn};

// Mercury and Mars keep fixed orbit boxes (their orbits are eccentric), the others the circle of
// their radius.
struct OrbitBox {
  std::int32_t x1, x2, y1, y2;
};
constexpr OrbitBox kMercuryInnerBox = {-27, 25, 30, -20};
constexpr OrbitBox kMercuryOuterBox = {-5, 4, 5, -3};
constexpr OrbitBox kMarsInnerBox = {-109, 91, 97, -104};
constexpr OrbitBox kMarsOuterBox = {-20, 16, 18, -19};

std::int32_t Trunc32(double x) { return static_cast<std::int32_t>(std::trunc(x)); }

void WritePlotPoint(THelioPlotData& plot, int entry, double scale, double radius,
                    double helioLongitude, const OrbitBox* fixedBox) {
  // The true heliocentric longitude, as for the Earth: the mean one would put Mercury up to 23
  // degrees and Mars up to 11 degrees away from where they are.
  plot.BodyX[entry] = Trunc32(radius * engine::CosD(helioLongitude) * scale);
  plot.BodyY[entry] = Trunc32(-radius * engine::SinD(helioLongitude) * scale);
  if (fixedBox != nullptr) {
    plot.OrbitX1[entry] = fixedBox->x1;
    plot.OrbitX2[entry] = fixedBox->x2;
    plot.OrbitY1[entry] = fixedBox->y1;
    plot.OrbitY2[entry] = fixedBox->y2;
  } else {
    plot.OrbitX1[entry] = Trunc32(-radius * scale);
    plot.OrbitX2[entry] = Trunc32(radius * scale);
    plot.OrbitY1[entry] = Trunc32(radius * scale);
    plot.OrbitY2[entry] = Trunc32(-radius * scale);
  }
}

void WriteEarthPlotEntry(THelioPlotData& plot, double scale, double x, double y, double radius) {
  plot.BodyX[engine::hbEarth] = Trunc32(scale * x);
  plot.BodyY[engine::hbEarth] = Trunc32(-scale * y);
  plot.OrbitX1[engine::hbEarth] = Trunc32(-scale * radius);
  plot.OrbitX2[engine::hbEarth] = Trunc32(scale * radius);
  plot.OrbitY1[engine::hbEarth] = Trunc32(scale * radius);
  plot.OrbitY2[engine::hbEarth] = Trunc32(-scale * radius);
}

}  // namespace

void WritePlanetResults(TCalculatorState& state) {
  calculator::ResultTexts& texts = state.Texts;
  for (int p = 0; p < engine::kPlanetCount; ++p) {
    const engine::TPlanetEphemeris& planet = state.Planets[p];
    auto label = [p](PlanetLabel kind) { return PlanetResultLabel(p, kind); };
    texts.Write(label(PlanetLabel::Longitude), planet.Longitude);
    texts.Write(label(PlanetLabel::Latitude), planet.Latitude);
    texts.Write(label(PlanetLabel::RA), planet.RA);
    texts.Write(label(PlanetLabel::Dec), planet.Dec);
    texts.Write(label(PlanetLabel::Distance), planet.Distance);
    texts.Write(label(PlanetLabel::Diameter), planet.DiameterUnrounded);
    texts.Write(label(PlanetLabel::Illumination), planet.Illumination);
    texts.Write(label(PlanetLabel::Phase), planet.PhaseAngle);
    texts.Write(label(PlanetLabel::Magnitude), planet.Magnitude);
    texts.Write(label(PlanetLabel::DiameterField), planet.DiameterUnrounded);
  }
}

void WriteMeridianResults(TCalculatorState& state) {
  calculator::ResultTexts& texts = state.Texts;
  const auto& physical = state.Physical;
  texts.Write(ResultLabel::mc1_mercure, physical[engine::piMercury].CM[1]);
  texts.Write(ResultLabel::mc1_venus, physical[engine::piVenus].CM[1]);
  texts.Write(ResultLabel::mc2_venus, physical[engine::piVenus].CM[2]);
  texts.Write(ResultLabel::mc_mars, physical[engine::piMars].CM[1]);
  texts.Write(ResultLabel::mc1_jupi, physical[engine::piJupiter].CM[1]);
  texts.Write(ResultLabel::mc2_jupi, physical[engine::piJupiter].CM[2]);
  texts.Write(ResultLabel::mc3_jupi, physical[engine::piJupiter].CM[3]);
  texts.Write(ResultLabel::mc1_sat, physical[engine::piSaturn].CM[1]);
  texts.Write(ResultLabel::mc2_sat, physical[engine::piSaturn].CM[2]);
  texts.Write(ResultLabel::mc3_sat, physical[engine::piSaturn].CM[3]);
}

void WriteHeliocentricPlotPoints(TCalculatorState& state) {
  const double r = state.Sun.Distance;
  const double x = r * engine::CosD(state.Sun.Longitude + 180);
  const double y = r * engine::SinD(state.Sun.Longitude + 180);
  WriteEarthPlotEntry(state.InnerPlot, kInnerPlotScale, x, y, r);
  WriteEarthPlotEntry(state.OuterPlot, kOuterPlotScale, x, y, r);

  for (int p = 0; p < engine::kPlanetCount; ++p) {
    const engine::TPlanetEphemeris& planet = state.Planets[p];
    const int entry = kHelioEntry[p];
    if (p == engine::piMercury || p == engine::piVenus || p == engine::piMars) {
      const OrbitBox* innerBox = p == engine::piMercury ? &kMercuryInnerBox
                                 : p == engine::piMars  ? &kMarsInnerBox
                                                        : nullptr;
      WritePlotPoint(state.InnerPlot, entry, kInnerPlotScale, planet.Radius, planet.HelioLongitude,
                     innerBox);
    }
    const OrbitBox* outerBox = p == engine::piMercury ? &kMercuryOuterBox
                               : p == engine::piMars  ? &kMarsOuterBox
                                                      : nullptr;
    WritePlotPoint(state.OuterPlot, entry, kOuterPlotScale, planet.Radius, planet.HelioLongitude,
                   outerBox);
  }
}

void WriteSunAndMoonResults(TCalculatorState& state) {
  calculator::ResultTexts& texts = state.Texts;
  const engine::TSunEphemeris& sun = state.Sun;
  texts.Write(ResultLabel::ra_sun, sun.RA);
  texts.Write(ResultLabel::dec_sun, sun.Dec);
  texts.Write(ResultLabel::dist_sun, sun.Distance);
  // The label says "App." but shows the true longitude.
  texts.Write(ResultLabel::longisol, sun.Longitude);

  const engine::TMoonEphemeris& moon = state.Moon;
  texts.Write(ResultLabel::lambda_lune, moon.Longitude);
  texts.Write(ResultLabel::beta_lune, moon.Latitude);
  texts.Write(ResultLabel::ra_lune, moon.RA);
  texts.Write(ResultLabel::dec_lune, moon.Dec);
  texts.Write(ResultLabel::dist_lune, moon.Distance);
  texts.Write(ResultLabel::fracillum_lune, moon.Illumination * 100);
  texts.Write(ResultLabel::phase_lune, moon.PhaseAngle);
  const engine::TPhaseDates& phases = state.PhaseDates;
  texts.Write(ResultLabel::val_firstquart, phases.FirstQuarter);
  texts.Write(ResultLabel::val_full, phases.FullMoon);
  texts.Write(ResultLabel::val_lastquart, phases.LastQuarter);
  texts.Write(ResultLabel::val_nextnew, phases.NextNewMoon);
}

void WriteInstantAndAltitudes(TCalculatorState& state) {
  calculator::ResultTexts& texts = state.Texts;
  texts.Write(ResultLabel::StatusJulianDay, state.Current.JD);
  struct AltitudeLabel {
    engine::TBodyIndex body;
    ResultLabel label;
  };
  static constexpr AltitudeLabel kAltitudeLabels[] = {
      {engine::biSun, ResultLabel::alt_sun},         {engine::biSaturn, ResultLabel::alt_saturne},
      {engine::biMoon, ResultLabel::alt_moon},       {engine::biMercury, ResultLabel::alt_mercure},
      {engine::biVenus, ResultLabel::alt_venus},     {engine::biMars, ResultLabel::alt_mars},
      {engine::biJupiter, ResultLabel::alt_jupiter},
  };
  for (const AltitudeLabel& a : kAltitudeLabels) texts.Write(a.label, state.BodyAltitude[a.body]);
}

void WriteCalculationResults(TCalculatorState& state) {
  WriteInstantAndAltitudes(state);
  WriteSunAndMoonResults(state);
  WritePlanetResults(state);
  WriteMeridianResults(state);
  WriteHeliocentricPlotPoints(state);
}

}  // namespace calculator
