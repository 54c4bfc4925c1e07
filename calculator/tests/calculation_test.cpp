#include "calculator/core/calculation.h"

#include <gtest/gtest.h>

#include <string>

#include "core/date_time.h"
#include "core/error.h"

namespace calculator {
namespace {

using F = DateTimeField;

void SetFields(DateTimeFields& fields, int day, int month, int year, int hour, int minute,
               int second) {
  fields.SetValue(F::annee, year);
  fields.SetValue(F::mois, month);
  fields.SetValue(F::jour, day);
  fields.SetValue(F::HH, hour);
  fields.SetValue(F::MM, minute);
  fields.SetValue(F::SS, second);
}

TEST(NormalizeDateFieldsTest, ImpossibleDatesMoveForwardToTheNextMonth) {
  struct Case {
    int day, month, year;
    int expectedDay, expectedMonth, expectedYear;
  };
  const Case cases[] = {
      {31, 4, 2007, 1, 5, 2007},  {29, 2, 2007, 1, 3, 2007},    {30, 2, 2008, 1, 3, 2008},
      {29, 2, 2008, 29, 2, 2008}, {31, 12, 2007, 31, 12, 2007}, {31, 2, 1000, 1, 3, 1000},
      {30, 2, 9999, 1, 3, 9999},
  };
  for (const Case& c : cases) {
    DateTimeFields fields;
    SetFields(fields, c.day, c.month, c.year, 13, 14, 15);
    NormalizeDateFields(fields);
    EXPECT_EQ(fields.Value(F::jour), c.expectedDay) << c.day << "/" << c.month << "/" << c.year;
    EXPECT_EQ(fields.Value(F::mois), c.expectedMonth) << c.day << "/" << c.month;
    EXPECT_EQ(fields.Value(F::annee), c.expectedYear) << c.day << "/" << c.month;
    EXPECT_EQ(fields.Value(F::HH), 13);
    EXPECT_EQ(fields.Value(F::MM), 14);
    EXPECT_EQ(fields.Value(F::SS), 15);
  }
}

TEST(NormalizeDateFieldsTest, TypedValuesOutsideTheirRangesAreClampedFirst) {
  // A value still being typed when Enter runs the calculation: the loop must not run for ever.
  DateTimeFields fields;
  SetFields(fields, 30, 4, 2007, 10, 0, 0);
  fields.TypeText(F::HH, "99");
  fields.TypeText(F::SS, "-5");
  NormalizeDateFields(fields);
  // 99 hours is clamped to 24, which carries into 31 April, which becomes 1 May.
  EXPECT_EQ(fields.Value(F::jour), 1);
  EXPECT_EQ(fields.Value(F::mois), 5);
  EXPECT_EQ(fields.Value(F::HH), 0);
  EXPECT_EQ(fields.Value(F::SS), 0);
}

TEST(CalculationTest, CalculationNormalisesTheFieldsItReads) {
  TCalculatorInputs inputs;
  SetFields(inputs.Fields, 31, 4, 2007, 21, 30, 0);
  calculator::TCalculatorState state;
  Calculate(inputs, state, nullptr);
  EXPECT_EQ(inputs.Fields.Value(F::jour), 1);
  EXPECT_EQ(inputs.Fields.Value(F::mois), 5);
  EXPECT_EQ(inputs.Fields.Value(F::HH), 21);
  const core::DateParts instant = core::DecodeDateTime(state.Current.Instant);
  EXPECT_EQ(instant.month, 5);
  EXPECT_EQ(instant.day, 1);
}

TEST(CalculationTest, AnImpossibleDateMovesForwardAndTheFieldsStay) {
  TCalculatorInputs inputs;
  SetFields(inputs.Fields, 31, 4, 2007, 0, 0, 0);
  int changes = 0;
  inputs.Fields.OnTextChanged = [&](DateTimeField) { ++changes; };
  const engine::TRiseTransitSetTable table = ComputeRiseTransitSetTable(inputs, false);
  EXPECT_EQ(table.Date, core::EncodeDate(2007, 5, 1));
  EXPECT_EQ(inputs.Fields.Value(F::jour), 31);
  EXPECT_EQ(changes, 0);
}

TEST(ObserverSiteTest, SexagesimalFieldsAndHemispheres) {
  struct Case {
    const char* latHemisphere;
    const char* lonHemisphere;
    double latitude, longitude;
  };
  // 48 52 54 and 2 25 58; longitude west positive.
  const Case cases[] = {
      {"N", "E", 48.881667, -2.432778},  {"S", "W", -48.881667, 2.432778},
      {"s", "e", -48.881667, -2.432778},  // lower case means the same
      {"n", "w", 48.881667, 2.432778},   {"", "x", 48.881667, 2.432778},
  };
  for (const Case& c : cases) {
    engine::TObserverSite site;
    core::TSiteFields fields;
    fields.LatitudeDegrees = 48, fields.LatitudeMinutes = 52, fields.LatitudeSeconds = 54;
    fields.LongitudeDegrees = 2, fields.LongitudeMinutes = 25, fields.LongitudeSeconds = 58;
    fields.LatitudeHemisphere = c.latHemisphere;
    fields.LongitudeHemisphere = c.lonHemisphere;
    ComputeObserverSite(site, fields);
    EXPECT_NEAR(site.Latitude, c.latitude, 1e-6) << c.latHemisphere;
    EXPECT_NEAR(site.Longitude, c.longitude, 1e-6) << c.lonHemisphere;
  }
}

TEST(ObserverSiteTest, MinutesOutOfRangeAreRejectedAndLeaveTheSite) {
  engine::TObserverSite site;
  site.Latitude = 10;
  site.Longitude = 20;
  core::TSiteFields fields;
  fields.LatitudeDegrees = 48;
  fields.LongitudeDegrees = 2;
  fields.LongitudeMinutes = 61;
  try {
    ComputeObserverSite(site, fields);
    FAIL() << "no error";
  } catch (const core::Error& e) {
    EXPECT_STREQ(e.what(), "Domain check failure in JclMath");
  }
  EXPECT_EQ(site.Latitude, 10);
  EXPECT_EQ(site.Longitude, 20);
}

TEST(ObserverSiteTest, ChosenCityGivesTheSite) {
  core::TSiteFields fields;
  core::ApplyCityLine("Chile: Santiago;33;26;0;S;70;40;0;W", fields);
  engine::TObserverSite site;
  ComputeObserverSite(site, fields);
  EXPECT_NEAR(site.Latitude, -33.4333, 1e-4);
  EXPECT_NEAR(site.Longitude, 70.6667, 1e-4);

  core::ApplyCityLine("France: Paris;48;52;54;N;2;25;58;E", fields);
  ComputeObserverSite(site, fields);
  EXPECT_NEAR(site.Latitude, 48.8817, 1e-4);
  EXPECT_NEAR(site.Longitude, -2.4328, 1e-4);
}

// 75 minutes: the fields are set, the site computation refuses them and the site stays.
TEST(ObserverSiteTest, CityWithOutOfRangeMinutesLeavesTheSite) {
  core::TSiteFields fields;
  engine::TObserverSite site;
  site.Latitude = 1;
  core::ApplyCityLine("Test;10;75;0;N;0;0;0;E", fields);
  EXPECT_EQ(fields.LatitudeMinutes, 75);
  EXPECT_EQ(fields.LongitudeHemisphere, "E");
  EXPECT_THROW(ComputeObserverSite(site, fields), core::Error);
  EXPECT_EQ(site.Latitude, 1);
}

// The settings window names the field the site computation would refuse, the first in the order
// it reads them; 0 and 60 are allowed.
TEST(ObserverSiteTest, RangeErrorNamesTheFirstFieldOutOfRange) {
  struct Case {
    int latMin, latSec, lonMin, lonSec;
    const char* message;
  };
  const Case cases[] = {
      {0, 60, 60, 0, ""},
      {75, 0, 0, 0, "Latitude (minutes) : la valeur 75 est hors des limites (0 à 60)."},
      {0, 61, 99, 0, "Latitude (secondes) : la valeur 61 est hors des limites (0 à 60)."},
      {60, 0, -1, 0, "Longitude (minutes) : la valeur -1 est hors des limites (0 à 60)."},
      {0, 0, 0, 600, "Longitude (secondes) : la valeur 600 est hors des limites (0 à 60)."},
  };
  for (const Case& c : cases) {
    core::TSiteFields fields;
    fields.LatitudeMinutes = c.latMin;
    fields.LatitudeSeconds = c.latSec;
    fields.LongitudeMinutes = c.lonMin;
    fields.LongitudeSeconds = c.lonSec;
    EXPECT_EQ(SiteRangeError(fields, TLanguageTexts{}), c.message);
    // Exactly the sites the computation refuses.
    engine::TObserverSite site;
    bool refused = false;
    try {
      ComputeObserverSite(site, fields);
    } catch (const core::Error&) {
      refused = true;
    }
    EXPECT_EQ(refused, !std::string(c.message).empty()) << c.message;
  }
}

TEST(LanguageTextsTest, TextsAllEmptyBeforeALanguageIsLoaded) {
  static_assert(sizeof(TLanguageTexts) == 45 * sizeof(std::string), "45 texts");
  const TLanguageTexts texts;
  EXPECT_TRUE(texts.JulianDay.empty());
  EXPECT_TRUE(texts.Altitude.empty());
  EXPECT_TRUE(texts.SaturnName.empty());
  EXPECT_TRUE(texts.SiteRangeMessage.empty());
}

}  // namespace
}  // namespace calculator
