// The labels' numbers and the heliocentric plot points made from the engine's records.

#include "calculator/core/result_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calculator/core/calculation.h"
#include "core/number_text.h"
#include "engine/engine.h"

namespace calculator {
namespace {

using TEngineState = TCalculatorState;

TEST(WritePlanetResultsTest, ApparentDiametersRoundedInTheirLabels) {
  struct Case {
    int planet;
    double diameter;
    const char* text;
  };
  const Case cases[] = {
      // 206369 arcseconds per radian; Saturn from 165.46" at 1 AU.
      {engine::piJupiter, 142984 / (5 * 149597870.0) * 206369, " 39.45\""},
      {engine::piMercury, 4878 / (0.6 * 149597870.0) * 206369, " 11.22\""},
      {engine::piSaturn, 165.46 / 8.5, " 19.47\""},
  };
  for (const Case& c : cases) {
    TEngineState state;
    state.Planets[c.planet].DiameterUnrounded = c.diameter;
    state.Planets[c.planet].Diameter = core::RoundTo(c.diameter, -2);
    WritePlanetResults(state);
    const calculator::TResultPrefixes prefixes;
    EXPECT_EQ(state.Texts.Text(PlanetResultLabel(c.planet, PlanetLabel::Diameter), prefixes,
                               calculator::FrenchMonthNames()),
              c.text);
  }
}

TEST(WriteMeridianResultsTest, TenthsOfADegreeHalvesToEven) {
  TEngineState state;
  state.Physical[engine::piMercury].CM[1] = 123.456;
  state.Physical[engine::piVenus].CM[1] = 11.04;
  state.Physical[engine::piVenus].CM[2] = 350.06;
  state.Physical[engine::piJupiter].CM[1] = 100.25;
  state.Physical[engine::piJupiter].CM[2] = 200.75;
  WriteMeridianResults(state);
  const calculator::TResultPrefixes lang;
  auto text = [&](ResultLabel label) {
    return state.Texts.Text(label, lang, calculator::FrenchMonthNames());
  };
  EXPECT_EQ(text(ResultLabel::mc1_mercure), " I : 123.5\xC2\xB0");
  EXPECT_EQ(text(ResultLabel::mc1_venus), " I : 11\xC2\xB0");
  EXPECT_EQ(text(ResultLabel::mc2_venus), " II (Atm.UV) : 350.1\xC2\xB0");
  EXPECT_EQ(text(ResultLabel::mc1_jupi), " I : 100.2\xC2\xB0");  // halves to even
  EXPECT_EQ(text(ResultLabel::mc2_jupi), " II : 200.8\xC2\xB0");
}

void SetFields(DateTimeFields& fields, int day, int month, int year, int hour) {
  fields.SetValue(DateTimeField::annee, year);
  fields.SetValue(DateTimeField::mois, month);
  fields.SetValue(DateTimeField::jour, day);
  fields.SetValue(DateTimeField::HH, hour);
  fields.SetValue(DateTimeField::MM, 0);
  fields.SetValue(DateTimeField::SS, 0);
}

TEST(WriteCalculationResultsTest, TheTenMeridianTextsOfACalculation) {
  TCalculatorInputs inputs;
  SetFields(inputs.Fields, 1, 1, 2007, 1);
  inputs.TimeSettings = {2, 0, 65};
  inputs.LanguageTexts.Meridian = "MC";
  TEngineState state;
  Calculate(inputs, state, nullptr);
  auto text = [&](ResultLabel label) {
    return state.Texts.Text(label, inputs.LanguageTexts, inputs.Months);
  };
  auto shown = [](double value) { return core::FloatToStr(core::RoundTo(value, -1)) + "\xC2\xB0"; };
  const auto& p = state.Physical;
  EXPECT_EQ(text(ResultLabel::mc1_mercure), "MC I : " + shown(p[engine::piMercury].CM[1]));
  EXPECT_EQ(text(ResultLabel::mc1_venus), "MC I : " + shown(p[engine::piVenus].CM[1]));
  EXPECT_EQ(text(ResultLabel::mc2_venus), "MC II (Atm.UV) : " + shown(p[engine::piVenus].CM[2]));
  EXPECT_EQ(text(ResultLabel::mc_mars), "MC : " + shown(p[engine::piMars].CM[1]));
  EXPECT_EQ(text(ResultLabel::mc1_jupi), "MC I : " + shown(p[engine::piJupiter].CM[1]));
  EXPECT_EQ(text(ResultLabel::mc2_jupi), "MC II : " + shown(p[engine::piJupiter].CM[2]));
  EXPECT_EQ(text(ResultLabel::mc3_jupi), "MC III : " + shown(p[engine::piJupiter].CM[3]));
  EXPECT_EQ(text(ResultLabel::mc1_sat), "MC I : " + shown(p[engine::piSaturn].CM[1]));
  EXPECT_EQ(text(ResultLabel::mc2_sat), "MC II : " + shown(p[engine::piSaturn].CM[2]));
  EXPECT_EQ(text(ResultLabel::mc3_sat), "MC III : " + shown(p[engine::piSaturn].CM[3]));
}

// The meridians are part of every calculation, with or without the satellite library.
TEST(WriteCalculationResultsTest, EveryLabelIsWrittenWithoutTheSatelliteLibrary) {
  TCalculatorInputs inputs;
  SetFields(inputs.Fields, 1, 1, 2007, 1);
  TEngineState state;
  Calculate(inputs, state, nullptr);
  for (ResultLabel label : {ResultLabel::mc1_mercure, ResultLabel::mc1_venus,
                            ResultLabel::mc2_venus, ResultLabel::mc_mars, ResultLabel::mc1_jupi,
                            ResultLabel::mc2_jupi, ResultLabel::mc3_jupi, ResultLabel::mc1_sat}) {
    EXPECT_TRUE(state.Texts.IsWritten(label)) << calculator::LabelName(label);
  }
  for (int i = 0; i < static_cast<int>(ResultLabel::mc1_mercure); ++i) {
    EXPECT_TRUE(state.Texts.IsWritten(static_cast<ResultLabel>(i)))
        << calculator::LabelName(static_cast<ResultLabel>(i));
  }
}

TEST(WriteSunAndMoonResultsTest, LabelsOfTheWorkedExample) {
  // 1 January 2007 01:00, zone 2 h, deltaT 65 s; the phase dates in the same civil time (the
  // first quarter at 14:48:56 TT is 14:47:51 UT, 16:47 in the zone).
  engine::CalculationInputs inputs;
  calculator::TResultPrefixes prefixes;
  inputs.DateTime.Year = 2007;
  inputs.DateTime.Hour = 1;
  inputs.TimeSettings = {2, 0, 65};
  prefixes.Distance = "Distance";
  prefixes.Illumination = "Fraction :";
  prefixes.Phase = "Phase :";
  TEngineState state;
  engine::Calculate(inputs, state, nullptr);
  WriteSunAndMoonResults(state);
  auto text = [&](ResultLabel label) {
    return state.Texts.Text(label, prefixes, FrenchMonthNames());
  };
  EXPECT_EQ(text(ResultLabel::dist_lune), "Distance (Km) : 374356");
  EXPECT_EQ(text(ResultLabel::fracillum_lune), "Fraction : 91.64%");
  EXPECT_EQ(text(ResultLabel::phase_lune), "Phase : 34\xC2\xB0");
  EXPECT_EQ(text(ResultLabel::ra_lune), "RA  : 4h16min17s");
  EXPECT_EQ(text(ResultLabel::val_firstquart),
            "16:47,  27 d\xC3\xA9"
            "cembre 2006");
  EXPECT_EQ(text(ResultLabel::val_full), "15:57,  3 janvier 2007");
  EXPECT_EQ(text(ResultLabel::val_lastquart), "14:44,  11 janvier 2007");
  EXPECT_EQ(text(ResultLabel::val_nextnew), "06:00,  19 janvier 2007");
  EXPECT_EQ(text(ResultLabel::ra_sun), "RA  : 18h44min5s");
  EXPECT_EQ(text(ResultLabel::dist_sun), "Distance (UA) : 0.9833");
  EXPECT_EQ(text(ResultLabel::longisol), "Longitude App. : 280.14\xC2\xB0");
}

// The status bar's Julian day and the altitudes, from the records of the worked examples.
TEST(WriteInstantAndAltitudesTest, JulianDayAndAltitudeTexts) {
  engine::CalculationInputs inputs;
  calculator::TResultPrefixes prefixes;
  inputs.DateTime.Year = 2007;
  inputs.DateTime.Hour = 1;
  inputs.TimeSettings = {2, 0, 65};
  TEngineState state;
  engine::Calculate(inputs, state, nullptr);
  EXPECT_FALSE(state.Texts.IsWritten(ResultLabel::StatusJulianDay));  // the engine writes none
  WriteInstantAndAltitudes(state);
  EXPECT_EQ(state.Texts.Text(ResultLabel::StatusJulianDay, prefixes, FrenchMonthNames()),
            " 2454101.45908565");
  prefixes.JulianDay = "Jour Julien:";
  EXPECT_EQ(state.Texts.Text(ResultLabel::StatusJulianDay, prefixes, FrenchMonthNames()),
            "Jour Julien: 2454101.45908565");

  // Paris at 21:15 UT on midsummer day: the Sun is below the horizon.
  inputs.DateTime = {};
  inputs.DateTime.Year = 2012;
  inputs.DateTime.Month = 6;
  inputs.DateTime.Day = 21;
  inputs.DateTime.Hour = 23;
  inputs.DateTime.Minute = 15;
  inputs.TimeSettings = {2, 0, 67};
  inputs.Observer.Latitude = 48.8817;
  inputs.Observer.Longitude = -2.4328;
  prefixes.Altitude = "Hauteur :";
  engine::Calculate(inputs, state, nullptr);
  WriteInstantAndAltitudes(state);
  const std::string text = state.Texts.Text(ResultLabel::alt_sun, prefixes, FrenchMonthNames());
  EXPECT_EQ(text.rfind("Hauteur : -", 0), 0u) << text;
}

// A planet at radius r and heliocentric longitude 90 (straight up), as its record holds it.
TEngineState PlanetAt(int planet, double radius) {
  TEngineState state;
  state.Planets[planet].Radius = radius;
  state.Planets[planet].HelioLongitude = 90;
  return state;
}

TEST(WriteHeliocentricPlotPointsTest, PlanetEntries) {
  using engine::hbMars, engine::hbMercury, engine::hbSaturn, engine::hbVenus;
  // Mercury and Mars get fixed orbit boxes, the others the circle of their radius.
  TEngineState state = PlanetAt(engine::piMercury, 0.4);
  WriteHeliocentricPlotPoints(state);
  EXPECT_EQ(state.InnerPlot.OrbitX1[hbMercury], -27);
  EXPECT_EQ(state.InnerPlot.OrbitY2[hbMercury], -20);
  EXPECT_EQ(state.OuterPlot.OrbitX2[hbMercury], 4);
  EXPECT_EQ(state.InnerPlot.BodyX[hbMercury], 0);  // heliocentric longitude 90: straight up
  EXPECT_EQ(state.InnerPlot.BodyY[hbMercury], -26);

  state = PlanetAt(engine::piVenus, 0.72);
  WriteHeliocentricPlotPoints(state);
  EXPECT_EQ(state.InnerPlot.OrbitX1[hbVenus], -46);
  EXPECT_EQ(state.InnerPlot.OrbitX2[hbVenus], 46);
  EXPECT_EQ(state.OuterPlot.OrbitY1[hbVenus], 8);

  state = PlanetAt(engine::piMars, 1.6);
  WriteHeliocentricPlotPoints(state);
  EXPECT_EQ(state.InnerPlot.OrbitX1[hbMars], -109);
  EXPECT_EQ(state.OuterPlot.OrbitY2[hbMars], -19);

  state = PlanetAt(engine::piSaturn, 9.5);
  WriteHeliocentricPlotPoints(state);
  EXPECT_EQ(state.OuterPlot.OrbitX2[hbSaturn], 114);
  EXPECT_EQ(state.OuterPlot.BodyY[hbSaturn], -114);
  EXPECT_EQ(state.InnerPlot.OrbitX2[hbSaturn], 0);  // the inner plot has no room for it
}

TEST(WriteHeliocentricPlotPointsTest, EarthSitsOppositeTheSunInBothPlots) {
  using engine::hbEarth;
  auto sunAt = [](double jd) {
    TEngineState state;
    state.Current.JD = jd;
    state.Current.Instant = jd - 2415018.5;
    engine::ComputeSun(state);
    WriteHeliocentricPlotPoints(state);
    return state;
  };
  // Near the March equinox the Sun is at longitude 0, so the Earth lies to the left (x < 0).
  TEngineState state = sunAt(2455276.5);  // 2010-03-20 12:00
  const double r = state.Sun.Distance;
  EXPECT_EQ(state.InnerPlot.BodyX[hbEarth], static_cast<int>(std::trunc(-65 * r)));
  EXPECT_EQ(state.InnerPlot.BodyY[hbEarth], 0);
  EXPECT_EQ(state.OuterPlot.BodyX[hbEarth], -11);
  EXPECT_EQ(state.InnerPlot.OrbitX1[hbEarth], -64);
  EXPECT_EQ(state.InnerPlot.OrbitX2[hbEarth], 64);
  EXPECT_EQ(state.InnerPlot.OrbitY1[hbEarth], 64);
  EXPECT_EQ(state.InnerPlot.OrbitY2[hbEarth], -64);
  // Near the June solstice (Sun at 90) the Earth is at 270: below the Sun, y downward positive.
  state = sunAt(2455369.5);  // 2010-06-21 12:00
  EXPECT_EQ(state.InnerPlot.BodyX[hbEarth], 0);
  EXPECT_EQ(state.InnerPlot.BodyY[hbEarth], static_cast<int>(std::trunc(65 * state.Sun.Distance)));
  EXPECT_EQ(state.InnerPlot.BodyY[hbEarth], 66);  // near aphelion
}

}  // namespace
}  // namespace calculator
