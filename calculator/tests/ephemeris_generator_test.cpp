#include "calculator/core/ephemeris_generator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/files.h"
#include "engine/engine.h"
#include "test_support/test_folder.h"

namespace calculator {
namespace {

using F = DateTimeField;
using Lines = std::vector<std::string>;

DateTimeFields FieldsAt(int day, int month, int year, int hour, int minute) {
  DateTimeFields fields;
  fields.SetValue(F::annee, year);
  fields.SetValue(F::mois, month);
  fields.SetValue(F::jour, day);
  fields.SetValue(F::HH, hour);
  fields.SetValue(F::MM, minute);
  return fields;
}

Lines Cells(const std::string& line) {
  Lines cells;
  size_t start = 0;
  for (size_t bar; (bar = line.find(" | ", start)) != std::string::npos; start = bar + 3) {
    cells.push_back(line.substr(start, bar - start));
  }
  cells.push_back(line.substr(start));
  return cells;
}

// The real "&Calculer" into a state of the test's own.
struct RealCalculation {
  calculator::TCalculatorState state;
  EphemerisCalculateFunction Function() {
    return [this](TCalculatorInputs& inputs) -> const engine::TEngineState& {
      Calculate(inputs, state, nullptr);
      return state;
    };
  }
};

TEST(EphemerisGeneratorTest, ColumnBoxesPerBody) {
  struct Case {
    int body;
    EphemerisColumns shown, ticked;
  };
  const Case kCases[] = {
      {0, {1, 1, 1, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0, 0}},
      {1, {1, 1, 1, 0, 0, 1, 1}, {1, 1, 1, 0, 0, 1, 0}},
      {2, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 0}},
      {6, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 0}},
  };
  for (const Case& c : kCases) {
    const TEphemerisColumnBoxes boxes = ColumnBoxesForBody(c.body);
    EXPECT_EQ(boxes.Shown, c.shown) << c.body;
    EXPECT_EQ(boxes.Ticked, c.ticked) << c.body;
  }
  EXPECT_EQ(EphemerisBodyIndex("Saturn"), 6);
  EXPECT_EQ(EphemerisBodyIndex("..."), -1);
  EXPECT_EQ(EphemerisBodyIndex("saturn"), -1);
}

TEST(EphemerisGeneratorTest, HeaderNamesTheTickedColumnsInOrder) {
  TEphemerisRequest request;
  request.BodyText = "Sun";
  request.Ticked = ColumnBoxesForBody(0).Ticked;
  EXPECT_EQ(EphemerisHeader(request),
            (Lines{"######## NOCTILANE EPHEMERIS GENERATOR ########", "",
                   "--> Celestial body : Sun", "DATE | HOUR | RA | DEC | DIST(UA) | H ", ""}));
  request.Ticked = {false, false, false, true, true, true, true};
  EXPECT_EQ(EphemerisHeader(request)[3], "DATE | HOUR | Mv | Diam  | F.Il | Phase ");
}

TEST(EphemerisGeneratorTest, ValuesRoundedAsEachColumnSays) {
  calculator::TCalculatorState state;
  state.Moon = {};
  state.Moon.RA = 23.99996;
  state.Moon.Dec = -5.5;
  state.Moon.Distance = 384400;
  state.Moon.Illumination = 0.456749;
  state.Moon.PhaseAngle = 94.5;
  state.BodyAltitude[1] = 12.346;
  engine::TPlanetEphemeris& mars = state.Planets[engine::piMars];
  mars.RA = 5.12345;
  mars.Dec = 24.99999;
  mars.Distance = 0.6543215;
  mars.Magnitude = -1.005;
  mars.Diameter = 14.31;
  mars.Illumination = 0.4567;
  mars.PhaseAngle = 33.5;
  state.BodyAltitude[4] = -3.1;
  const DateTimeFields fields = FieldsAt(5, 3, 2007, 21, 0);
  const EphemerisColumns all{true, true, true, true, true, true, true};

  EXPECT_EQ(EphemerisLine(1, all, fields, state),
            "05/03/2007 | 21:00 | 24h0min0s | -5° 30' 0.000\" | 384400Km | 12.35° | 45.67% | 94°");
  EXPECT_EQ(EphemerisLine(4, all, fields, state),
            "05/03/2007 | 21:00 | 5h7min24s | 25° 0' 0.000\" | 0.6543 | -3.1° | -1 | 14.31\" | "
            "46% | 34°");
  EXPECT_EQ(EphemerisLine(4, {false, true, false, false, false, false, true}, fields, state),
            "05/03/2007 | 21:00 | 0.6543 | 34°");
}

TEST(EphemerisGeneratorTest, SunForThreeDaysFromTheEndOfJanuary) {
  TEphemerisRequest request;
  request.BodyText = "Sun";
  request.Ticked = ColumnBoxesForBody(0).Ticked;
  request.Day = 31;
  request.Month = 1;
  request.Year = 2007;
  request.Days = 3;
  TCalculatorInputs inputs;
  RealCalculation real;
  std::vector<int> progress;
  const Lines lines = GenerateEphemeris(request, inputs, real.Function(),
                                        [&](int done) { progress.push_back(done); });
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(progress, (std::vector<int>{0, 1, 2}));
  const char* const kDates[] = {"31/01/2007", "01/02/2007", "02/02/2007"};
  for (int i = 0; i < 3; ++i) {
    const Lines cells = Cells(lines[5 + i]);
    ASSERT_EQ(cells.size(), 6u) << lines[5 + i];
    EXPECT_EQ(cells[0], kDates[i]);
    EXPECT_EQ(cells[1], "00:00");
    int hours = 0, minutes = 0, degrees = 0, arcMinutes = 0;
    ASSERT_EQ(std::sscanf(cells[2].c_str(), "%dh%dmin", &hours, &minutes), 2) << cells[2];
    ASSERT_EQ(std::sscanf(cells[3].c_str(), "%d\xC2\xB0 %d'", &degrees, &arcMinutes), 2)
        << cells[3];
    // The Sun moves about 4 min of right ascension and a third of a degree north a day here.
    EXPECT_NEAR(hours + minutes / 60.0, 20.87 + 0.07 * i, 0.05) << cells[2];
    EXPECT_NEAR(degrees - arcMinutes / 60.0, -17.6 + 0.29 * i, 0.15) << cells[3];
    EXPECT_EQ(cells[4], "0.99");
    EXPECT_EQ(cells[5].substr(cells[5].size() - 2), "°");
  }
  // The main window keeps the day after the last line.
  EXPECT_EQ(CivilDateTimeOf(inputs.Fields).Day, 3);
  EXPECT_EQ(CivilDateTimeOf(inputs.Fields).Month, 2);
}

TEST(EphemerisGeneratorTest, ImpossibleStartDateMovesForwardAndNoBodyWritesTheHeaderOnly) {
  TEphemerisRequest request;
  request.BodyText = "Moon";
  request.Ticked = ColumnBoxesForBody(1).Ticked;
  request.Day = 31;
  request.Month = 4;
  request.Year = 2010;
  request.Hour = 21;
  request.Days = 2;
  TCalculatorInputs inputs;
  RealCalculation real;
  Lines lines = GenerateEphemeris(request, inputs, real.Function());
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[5].substr(0, 18), "01/05/2010 | 21:00");
  EXPECT_EQ(lines[6].substr(0, 18), "02/05/2010 | 21:00");

  request.BodyText = "...";
  int calculations = 0;
  lines =
      GenerateEphemeris(request, inputs, [&](TCalculatorInputs& in) -> const engine::TEngineState& {
        ++calculations;
        return real.Function()(in);
      });
  EXPECT_EQ(lines.size(), 5u);
  EXPECT_EQ(calculations, 2);
}

TEST(EphemerisGeneratorTest, FileNameMustBeAPlainNameInsideTheFolder) {
  for (const char* good : {"ephemeride.txt", "Mars 2007.txt", "a..b.txt"}) {
    EXPECT_EQ(ValidateResultFileName(good), "") << good;
  }
  for (const char* bad : {"", ".", "..", "../x.txt", "..\\x.txt", "sub/x.txt", "C:x.txt",
                          "C:\\Windows\\x.txt", "x.txt.", "a\tb", "x?.txt"}) {
    EXPECT_NE(ValidateResultFileName(bad), "") << bad;
  }
}

TEST(EphemerisGeneratorTest, WritesTheFileIntoAFolderItCreates) {
  nltest::TestFolder folder;
  const std::string result = folder.File("RESULT");
  std::string error;
  ASSERT_TRUE(WriteResultFile(result, "e.txt", {"a", "12.35°"}, error)) << error;
  EXPECT_EQ(folder.Read("RESULT/e.txt"), "a\r\n12.35\xB0\r\n");

  // Refused names write nothing anywhere.
  EXPECT_FALSE(WriteResultFile(result, "../escaped.txt", {"x"}, error));
  EXPECT_NE(error, "");
  EXPECT_FALSE(core::FileExists(folder.File("escaped.txt")));

  // A failed write keeps the complete old file.
  EXPECT_FALSE(WriteResultFile(result, "e.txt", {"a", "Ж"}, error));
  EXPECT_EQ(folder.Read("RESULT/e.txt"), "a\r\n12.35\xB0\r\n");
}

}  // namespace
}  // namespace calculator
