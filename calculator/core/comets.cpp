#include "calculator/core/comets.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "core/astronomical_constants.h"
#include "core/date_time.h"
#include "core/files.h"
#include "core/number_text.h"
#include "core/text.h"
#include "engine/angles.h"
#include "satxy/vsop87.h"

namespace calculator {
namespace {

constexpr double kDeg = engine::kDegToRad;

bool AllDigits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ReadNumber(const std::string& text, double& out) {
  return core::TryStrToFloat(text, out) && std::isfinite(out);
}

// Fields split by "|"; blanks around a field kept (the boxes show the text as written).
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    size_t bar = line.find('|', start);
    fields.push_back(
        line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return fields;
}

// Upper case of the letters a to z only, as the search compares.
std::u32string UpperAsciiLetters(const std::string& utf8) {
  std::u32string out;
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = core::NextCodePoint(utf8, pos);
    if (cp >= U'a' && cp <= U'z') cp -= U'a' - U'A';
    out.push_back(cp);
  }
  return out;
}

}  // namespace

bool ParsePerihelionDate(const std::string& raw, PerihelionDate& out) {
  const std::string text = core::Trim(raw);
  if (text.size() < 7 || text.size() > 13) return false;
  const std::string yearText = text.substr(0, 4), monthText = text.substr(4, 2);
  const std::string dayText = text.substr(6);
  if (!AllDigits(yearText) || !AllDigits(monthText)) return false;
  if (dayText.empty() || dayText[0] < '0' || dayText[0] > '9') return false;
  const int year = std::stoi(yearText), month = std::stoi(monthText);
  double day = 0;
  if (!ReadNumber(dayText, day)) return false;
  if (year < 1 || month < 1 || month > 12) return false;
  if (day < 1 || day >= core::DaysInMonth(year, month) + 1) return false;
  out = {year, month, day};
  return true;
}

std::optional<CometLine> ParseCometLine(const std::string& line) {
  if (line.size() > kMaxCometLineBytes) return std::nullopt;
  const std::vector<std::string> f = SplitFields(line);
  if (f.size() < kCometFieldCount - 1) return std::nullopt;  // the reference may be missing
  CometLine c;
  c.Name = core::Trim(f[0]);
  if (c.Name.empty()) return std::nullopt;
  c.Perihelion = core::Trim(f[2]);
  if (!ParsePerihelionDate(c.Perihelion, c.PerihelionTime)) return std::nullopt;
  c.Q = core::Trim(f[3]);
  c.E = core::Trim(f[4]);
  c.Peri = core::Trim(f[5]);
  c.Node = core::Trim(f[6]);
  c.Incl = core::Trim(f[7]);
  c.MagH = core::Trim(f[8]);
  c.MagK = core::Trim(f[9]);
  c.Ref = f.size() > 10 ? core::Trim(f[10]) : std::string();
  double q, e, peri, node, incl, h, k;
  if (!ReadNumber(c.Q, q) || !ReadNumber(c.E, e) || !ReadNumber(c.Peri, peri) ||
      !ReadNumber(c.Node, node) || !ReadNumber(c.Incl, incl) || !ReadNumber(c.MagH, h) ||
      !ReadNumber(c.MagK, k))
    return std::nullopt;
  if (q < kMinCometQ || q > kMaxCometQ || e < 0 || e > kMaxCometE || incl < 0 || incl > 180)
    return std::nullopt;
  return c;
}

CometFile ParseCometLines(const std::vector<std::string>& lines) {
  CometFile file;
  for (const std::string& line : lines) {
    if (core::Trim(line).empty()) continue;
    if (auto comet = ParseCometLine(line))
      file.Comets.push_back(std::move(*comet));
    else
      ++file.SkippedLines;
  }
  return file;
}

void CometTextReader::Feed(std::string_view bytes) {
  size_t pos = 0;
  while (pos < bytes.size()) {
    if (afterCr_ && bytes[pos] == '\n') {
      afterCr_ = false;
      ++pos;
      continue;
    }
    afterCr_ = false;
    const size_t end = bytes.find_first_of("\r\n", pos);
    const std::string_view piece =
        bytes.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    if (!lineHasText_)
      for (const char c : piece)
        if (static_cast<unsigned char>(c) > ' ') {
          lineHasText_ = true;
          break;
        }
    if (!lineOverlong_) {
      if (line_.size() + piece.size() > kMaxCometLineBytes) {
        lineOverlong_ = true;
        line_.clear();
        line_.shrink_to_fit();
      } else {
        line_.append(piece);
      }
    }
    if (end == std::string_view::npos) return;
    afterCr_ = bytes[end] == '\r';
    EndLine();
    pos = end + 1;
  }
}

void CometTextReader::EndLine() {
  if (lineOverlong_) {
    if (lineHasText_) ++file_.SkippedLines;
  } else if (lineHasText_) {
    if (auto comet = ParseCometLine(core::Cp1252ToUtf8(line_))) {
      ++count_;
      if (keep_) file_.Comets.push_back(std::move(*comet));
    } else {
      ++file_.SkippedLines;
    }
  }
  line_.clear();
  lineOverlong_ = lineHasText_ = false;
}

CometFile CometTextReader::Finish() {
  if (!line_.empty() || lineOverlong_) EndLine();
  afterCr_ = false;
  return std::move(file_);
}

CometFile ParseCometText(std::string_view bytes) {
  CometTextReader reader;
  reader.Feed(bytes);
  return reader.Finish();
}

bool LoadCometFile(const std::string& path, CometFile& out, std::string* error) {
  std::FILE* f = core::OpenFile(path, "rb");
  if (!f) {
    if (error) *error = "Cannot open file " + path + ": " + std::strerror(errno);
    return false;
  }
  CometTextReader reader;
  char block[65536];
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, f)) > 0) reader.Feed(std::string_view(block, n));
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    if (error) *error = "Cannot read file " + path;
    return false;
  }
  out = reader.Finish();
  return true;
}

std::string SkippedCometLinesMessage(int skipped) {
  if (skipped <= 0) return {};
  if (skipped == 1) return "1 ligne illisible du fichier des comètes a été ignorée.";
  return std::to_string(skipped) + " lignes illisibles du fichier des comètes ont été ignorées.";
}

int FindComet(const std::vector<std::string>& names, const std::string& text) {
  if (names.empty()) return -1;
  const std::u32string wanted = UpperAsciiLetters(text);
  for (size_t i = 0; i < names.size(); ++i) {
    const std::u32string name = UpperAsciiLetters(names[i]);
    for (size_t start = 0; start < 39; ++start) {
      if (start + wanted.size() > name.size()) break;
      if (name.compare(start, wanted.size(), wanted) == 0) return static_cast<int>(i);
    }
  }
  return 0;
}

bool IsUsableOrbit(const CometOrbit& o) {
  for (double x : {o.Q, o.Peri, o.Node, o.Incl, o.MagH, o.MagK, o.E})
    if (!std::isfinite(x)) return false;
  return o.Q >= kMinCometQ && o.Q <= kMaxCometQ && o.E >= 0 && o.E <= kMaxCometE;
}

bool ReadCometOrbit(const CometLine& boxes, CometOrbit& out, std::string* error) {
  CometOrbit orbit;
  const std::pair<const std::string*, double*> fields[] = {
      {&boxes.Q, &orbit.Q},       {&boxes.E, &orbit.E},       {&boxes.Peri, &orbit.Peri},
      {&boxes.Node, &orbit.Node}, {&boxes.Incl, &orbit.Incl}, {&boxes.MagH, &orbit.MagH},
      {&boxes.MagK, &orbit.MagK}};
  for (const auto& [text, value] : fields) {
    if (!ReadNumber(*text, *value)) {
      if (error) *error = "'" + *text + "' n'est pas une valeur en virgule flottante correcte";
      return false;
    }
  }
  if (!IsUsableOrbit(orbit)) {
    if (error) {
      *error = orbit.Q >= kMinCometQ && orbit.Q <= kMaxCometQ
                   ? "e : " + boxes.E + " est hors des limites d'une orbite de comète"
                   : "q : " + boxes.Q + " UA est hors des limites d'une orbite de comète";
    }
    return false;
  }
  out = orbit;
  return true;
}

std::array<double, 3> EarthToSunJ2000(double julianDay) {
  const satxy::Vec3 earth = satxy::HeliocentricEclipticJ2000(satxy::Planet::Earth, julianDay);
  // From the J2000 ecliptic to the J2000 equator, and from the Sun's view to the Earth's.
  const double eps = astro::kJ2000Obliquity * kDeg;
  return {-earth.x, -(earth.y * std::cos(eps) - earth.z * std::sin(eps)),
          -(earth.y * std::sin(eps) + earth.z * std::cos(eps))};
}

double PerihelionJulianDay(const PerihelionDate& perihelion) {
  return core::DateTimeToJulianDate(core::EncodeDate(perihelion.Year, perihelion.Month, 1)) +
         perihelion.Day - 1;
}

double DaysSincePerihelion(const PerihelionDate& perihelion, double julianDay) {
  return julianDay - PerihelionJulianDay(perihelion);
}

CometRowTexts FormatCometRow(int day, int month, int year, const CometPosition& position) {
  auto shown = [](double x, auto&& text) -> std::string {
    return std::isfinite(x) && std::fabs(x) < 1e9 ? text(x) : std::string("-");
  };
  CometRowTexts row;
  row[0] = std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year);
  row[1] = shown(position.RA, [](double x) { return core::HoursToHmsStr(x); });
  row[2] = shown(position.Dec, [](double x) { return core::DegToDmsStr(x, 3); });
  row[3] = shown(position.Delta, [](double x) { return core::FloatToStr(core::RoundTo(x, -4)); });
  row[4] = shown(position.Elongation,
                 [](double x) { return std::to_string(static_cast<int>(std::trunc(x))) + "°"; });
  row[5] = shown(position.Phase, [](double x) { return core::FloatToStr(core::RoundTo(x, -2)); });
  row[6] =
      shown(position.Magnitude, [](double x) { return core::FloatToStr(core::RoundTo(x, -2)); });
  return row;
}

std::vector<CometRowTexts> ParabolicCometEphemeris(DateTimeFields& fields,
                                                   const engine::TEngineState& state,
                                                   const std::function<void()>& calculate,
                                                   const CometOrbit& orbit,
                                                   const PerihelionDate& perihelion, int days,
                                                   const std::function<void()>& pump) {
  using F = DateTimeField;
  days = std::clamp(days, kMinCometDays, kMaxCometDays);
  calculate();
  std::vector<CometRowTexts> rows;
  for (int k = 0; k < days; ++k) {
    calculate();
    // The Earth from the full theory: the engine's Sun, good to 1e-4 AU, put comets that come
    // within a few tenths of an AU up to 2' off.
    const CometDaySun sun{state.Sun.Longitude, state.Sun.Distance, state.Current.JD,
                          EarthToSunJ2000(state.Current.JD)};
    if (pump) pump();
    const int day = fields.Value(F::jour), month = fields.Value(F::mois),
              year = fields.Value(F::annee);
    // The comet at the calculation's own instant, where its Sun stands.
    const double t = DaysSincePerihelion(perihelion, state.Current.JD);
    rows.push_back(FormatCometRow(day, month, year, CometPositionAt(orbit, sun, t)));
    fields.StepUp(F::jour);
  }
  return rows;
}

std::vector<std::string> CometReportLines(const CometReportBoxes& boxes,
                                          const std::vector<CometRowTexts>& rows) {
  const std::string rule = "=================================";
  std::vector<std::string> lines = {
      "************************NOCTILANE************************",
      "",
      rule,
      "Elements Orbitaux de la Comètes :",
      rule,
      "Nom de la Comètes : " + boxes.Name,
      "Perihélie T (Jour/Mois/Année) : " + boxes.Perihelion,
      "Argument du Périhélie : " + boxes.Peri,
      "Longitude du noeud ascendant : " + boxes.Node,
      "Excentricité : " + boxes.E,
      "Inclinaison : " + boxes.Incl,
      "Distance du périhelie en UA : " + boxes.Q,
      "Magn. Absolue : " + boxes.MagH,
      "Reference : " + boxes.Ref,
      "",
      rule,
      "Ephémerides :",
      rule,
      "DATE/RA/DEC/DELTA/ELONG/PHASE/MAGN.",
  };
  for (int k = 0; k < kCometTableRows; ++k) {
    std::string line;
    for (int col = 0; col < 7; ++col) {
      if (k < static_cast<int>(rows.size())) line += rows[k][col];
      line += "  ";
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace calculator
