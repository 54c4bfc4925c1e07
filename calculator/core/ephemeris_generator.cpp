#include "calculator/core/ephemeris_generator.h"

#include <cmath>
#include <cstdio>

#include "core/files.h"
#include "core/number_text.h"

namespace calculator {

namespace {

std::string Rounded(double value, int digits) {
  return core::FloatToStr(core::RoundTo(value, digits));
}

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

const std::array<std::string, 7>& EphemerisBodyNames() {
  static const std::array<std::string, 7> kNames = {"Sun",  "Moon",    "Mercury", "Venus",
                                                    "Mars", "Jupiter", "Saturn"};
  return kNames;
}

int EphemerisBodyIndex(const std::string& text) {
  const auto& names = EphemerisBodyNames();
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    if (names[i] == text) return i;
  }
  return -1;
}

TEphemerisColumnBoxes ColumnBoxesForBody(int bodyIndex) {
  TEphemerisColumnBoxes boxes;
  if (bodyIndex == 0) {
    boxes.Shown = {true, true, true, false, false, false, false};
    boxes.Ticked = boxes.Shown;
  } else if (bodyIndex == 1) {
    boxes.Shown = {true, true, true, false, false, true, true};
    boxes.Ticked = {true, true, true, false, false, true, false};
  } else if (bodyIndex >= 2 && bodyIndex <= 6) {
    boxes.Shown = {true, true, true, true, true, true, true};
    boxes.Ticked = {true, true, true, true, true, true, false};
  } else {
    // No body chosen: the boxes stay as the window shows them.
    boxes.Shown = {true, true, true, true, true, true, true};
    boxes.Ticked = TEphemerisRequest{}.Ticked;
  }
  return boxes;
}

std::vector<std::string> EphemerisHeader(const TEphemerisRequest& request) {
  static const char* const kColumns[kEphemerisColumnCount] = {
      "| RA | DEC ", "| DIST(UA) ", "| H ", "| Mv ", "| Diam  ", "| F.Il ", "| Phase "};
  std::string columns = "DATE | HOUR ";
  for (int c = 0; c < kEphemerisColumnCount; ++c) {
    if (request.Ticked[c]) columns += kColumns[c];
  }
  return {"######## NOCTILANE EPHEMERIS GENERATOR ########", "",
          "--> Celestial body : " + request.BodyText, columns, ""};
}

std::string FormatRaDec(double raHours, double decDegrees) {
  return core::HoursToHmsStr(core::RoundTo(raHours, -4)) + " | " +
         core::DegToDmsStr(core::RoundTo(decDegrees, -4), 3);
}

std::string EphemerisLine(int bodyIndex, const EphemerisColumns& ticked,
                          const DateTimeFields& fields, const engine::TEngineState& state) {
  using F = DateTimeField;
  std::string line = TwoDigits(fields.Value(F::jour)) + "/" + TwoDigits(fields.Value(F::mois)) +
                     "/" + std::to_string(fields.Value(F::annee)) + " | " +
                     TwoDigits(fields.Value(F::HH)) + ":" + TwoDigits(fields.Value(F::MM));
  auto add = [&line](const std::string& text) { line += " | " + text; };
  const double altitude = state.BodyAltitude[bodyIndex];
  if (bodyIndex == 0) {
    const engine::TSunEphemeris& sun = state.Sun;
    if (ticked[ecRaDec]) add(FormatRaDec(sun.RA, sun.Dec));
    if (ticked[ecDistance]) add(Rounded(sun.Distance, -2));
    if (ticked[ecAltitude]) add(Rounded(altitude, -2) + "°");
  } else if (bodyIndex == 1) {
    const engine::TMoonEphemeris& moon = state.Moon;
    if (ticked[ecRaDec]) add(FormatRaDec(moon.RA, moon.Dec));
    if (ticked[ecDistance]) add(Rounded(moon.Distance, -2) + "Km");
    if (ticked[ecAltitude]) add(Rounded(altitude, -2) + "°");
    if (ticked[ecIllumination]) add(Rounded(moon.Illumination * 100, -2) + "%");
    if (ticked[ecPhase]) add(Rounded(moon.PhaseAngle, 0) + "°");
  } else {
    const engine::TPlanetEphemeris& planet = state.Planets[bodyIndex - 2];
    if (ticked[ecRaDec]) add(FormatRaDec(planet.RA, planet.Dec));
    if (ticked[ecDistance]) add(Rounded(planet.Distance, -4));
    if (ticked[ecAltitude]) add(Rounded(altitude, -2) + "°");
    if (ticked[ecMagnitude]) add(Rounded(planet.Magnitude, -2));
    if (ticked[ecDiameter]) add(core::FloatToStr(planet.Diameter) + "\"");
    if (ticked[ecIllumination]) add(Rounded(planet.Illumination * 100, 0) + "%");
    if (ticked[ecPhase]) add(Rounded(planet.PhaseAngle, 0) + "°");
  }
  return line;
}

std::vector<std::string> GenerateEphemeris(const TEphemerisRequest& request,
                                           TCalculatorInputs& inputs,
                                           const EphemerisCalculateFunction& calculate,
                                           const EphemerisProgressFunction& progress) {
  using F = DateTimeField;
  DateTimeFields& fields = inputs.Fields;
  fields.SetValue(F::jour, request.Day);
  fields.SetValue(F::mois, request.Month);
  fields.SetValue(F::annee, request.Year);
  fields.SetValue(F::HH, request.Hour);
  fields.SetValue(F::MM, request.Minute);
  fields.SetValue(F::SS, request.Second);
  std::vector<std::string> lines = EphemerisHeader(request);
  const int body = EphemerisBodyIndex(request.BodyText);
  for (int day = 0; day < request.Days; ++day) {
    if (progress) progress(day);
    const engine::TEngineState& state = calculate(inputs);
    if (body >= 0) lines.push_back(EphemerisLine(body, request.Ticked, fields, state));
    fields.StepUp(F::jour);
  }
  return lines;
}

std::string ValidateResultFileName(const std::string& name) {
  bool plain =
      !name.empty() && name != "." && name != ".." && name.back() != ' ' && name.back() != '.';
  for (unsigned char c : name) {
    if (c < 32 ||
        std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) {
      plain = false;
    }
  }
  if (plain) return {};
  return "Nom de fichier incorrect : \"" + name +
         "\". Donnez un simple nom de fichier, sans dossier ni \"..\", il sera écrit dans "
         "RESULT.";
}

bool WriteResultFile(const std::string& folder, const std::string& name,
                     const std::vector<std::string>& lines, std::string& error) {
  error = ValidateResultFileName(name);
  if (!error.empty()) return false;
  if (!core::DirectoryExists(folder) && !core::CreateDirectories(folder)) {
    error = "Le dossier " + folder + " ne peut pas être créé.";
    return false;
  }
  return core::WriteTextLines(folder + "/" + name, lines, &error);
}

}  // namespace calculator
