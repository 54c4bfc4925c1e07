// Guards the data files that come with the programs: the city list both programs read and append,
// the seven language files of each program and Pellary's two deep-sky catalogues. A file that a
// text editor re-encoded, a line that lost a field or a translation that lost a key shows up here
// rather than as a silent French caption or a wrong site.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numbers>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/number_text.h"
#include "core/text.h"
#include "obslog/core/editor_lists.h"
#include "obslog/core/language_table.h"
#include "test_support/source_path.h"

namespace core {
// Readable failures when lists of texts differ.
void PrintTo(const TWindowText& t, std::ostream* os) {
  *os << t.Form << "." << t.Control << " (" << static_cast<int>(t.Property) << ", " << t.Index
      << ") \"" << t.Text << "\"";
}
}  // namespace core

namespace {

std::string DataDir() { return nltest::SourcePath("data").string(); }

std::string ReadBytes(const std::string& relative) {
  std::string bytes, error;
  EXPECT_TRUE(core::ReadFileBytes(DataDir() + "/" + relative, bytes, &error)) << error;
  return bytes;
}

// Every line ends in CR LF; no lone CR or LF.
void ExpectCrLfOnly(const std::string& bytes, const std::string& what) {
  ASSERT_FALSE(bytes.empty()) << what;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << what << ": lone CR at " << i;
    } else if (bytes[i] == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << what << ": bare LF at " << i;
    }
  }
  EXPECT_TRUE(bytes.ends_with("\r\n")) << what << ": last line without CR LF";
}

// An 8-bit Windows-1252 file: no byte-order mark, no byte the code page leaves undefined, and
// not UTF-8 in disguise (an editor that saved it as UTF-8 would make its accents unreadable).
// A file without accents (English) is plain ASCII, which reads the same either way.
void ExpectWindows1252(const std::string& bytes, const std::string& what,
                       bool expectAccents = true) {
  EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF")) << what;
  bool nonAscii = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    nonAscii |= c >= 0x80;
    const char32_t cp = core::Cp1252ToCodePoint(c);
    ASSERT_FALSE(cp >= 0x80 && cp < 0xA0)  // the code page's five unassigned bytes
        << what << ": byte 0x" << std::hex << int(c) << " at " << std::dec << i;
    ASSERT_TRUE(c >= 0x20 || c == '\r' || c == '\n') << what << ": control byte at " << i;
  }
  if (!expectAccents && !nonAscii) return;
  EXPECT_TRUE(nonAscii) << what << ": expected accented letters";
  EXPECT_FALSE(core::IsValidUtf8(bytes)) << what << ": looks like UTF-8";
}

bool IsDigits(const std::string& s) {
  return !s.empty() && s.size() <= 3 &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

TEST(CityList, EveryLineIsAWellFormedSite) {
  const std::string bytes = ReadBytes("DATABASE/city.csv");
  ExpectCrLfOnly(bytes, "city.csv");
  ExpectWindows1252(bytes, "city.csv");

  const std::vector<std::string> lines = core::SplitLines(core::Cp1252ToUtf8(bytes));
  EXPECT_GE(lines.size(), 150u);
  std::set<std::string> names, countries;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    ASSERT_EQ(std::count(line.begin(), line.end(), ';'), 8) << "nine fields";
    const std::string name = core::ExtractField(line, ";", 0);
    const size_t colon = name.find(": ");
    ASSERT_NE(colon, std::string::npos) << "\"Country: City\"";
    EXPECT_GT(colon, 0u);
    EXPECT_LT(colon + 2, name.size());
    EXPECT_EQ(core::Trim(name), name);
    EXPECT_TRUE(names.insert(name).second) << "listed twice";
    countries.insert(name.substr(0, colon));

    int v[6];
    const int numeric[6] = {1, 2, 3, 5, 6, 7};
    for (int i = 0; i < 6; ++i) {
      const std::string field = core::ExtractField(line, ";", numeric[i]);
      ASSERT_TRUE(IsDigits(field)) << "field " << numeric[i] << " \"" << field << "\"";
      v[i] = std::stoi(field);
    }
    EXPECT_LE(v[0], 90);
    EXPECT_LE(v[3], 180);
    for (int i : {1, 2, 4, 5}) EXPECT_LT(v[i], 60) << "minutes and seconds";
    EXPECT_TRUE(v[0] < 90 || v[1] + v[2] == 0) << "beyond the pole";
    EXPECT_TRUE(v[3] < 180 || v[4] + v[5] == 0) << "beyond 180 degrees";
    const std::string ns = core::ExtractField(line, ";", 4);
    const std::string ew = core::ExtractField(line, ";", 8);
    // The site computation negates only on exactly "S" and "E"; anything else would silently
    // put the city in the wrong hemisphere.
    EXPECT_TRUE(ns == "N" || ns == "S") << ns;
    EXPECT_TRUE(ew == "E" || ew == "W") << ew;
    EXPECT_NO_THROW(core::DmsToDeg(v[0], v[1], v[2]));
    EXPECT_NO_THROW(core::DmsToDeg(v[3], v[4], v[5]));
  }
  EXPECT_GE(countries.size(), 60u);

  // The settings' default site must be in the list with exactly the default coordinates, so
  // that choosing it changes nothing.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "France: Paris;48;52;54;N;2;25;58;E"), 1);
  EXPECT_TRUE(names.count("France: Orléans")) << "accents decoded from Windows-1252";
}

// The report editor's constellation list (without the trailing blanks of some items): a catalogue
// line must name its constellation exactly as the editor does.
const std::set<std::string> kConstellations = [] {
  std::set<std::string> names;
  for (const std::string& name : obslog::Constellations()) names.insert(core::Trim(name));
  return names;
}();

struct Position {
  double raHours = -1;
  double decDegrees = 100;
};

// "05h34m32s" and "+22°00'52\"" (UTF-8 after decoding); nullopt for any other form.
std::optional<Position> ParsePosition(const std::string& ra, const std::string& dec) {
  // Reads the two-digit numbers of `text` at the places of the "NN" in `form`, the rest verbatim.
  auto parse = [](const std::string& text, const std::string& form, std::vector<int>& numbers) {
    if (text.size() != form.size()) return false;
    for (size_t i = 0; i < form.size(); ++i) {
      if (form.compare(i, 2, "NN") == 0) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])) ||
            !std::isdigit(static_cast<unsigned char>(text[i + 1])))
          return false;
        numbers.push_back((text[i] - '0') * 10 + (text[i + 1] - '0'));
        ++i;
      } else if (text[i] != form[i]) {
        return false;
      }
    }
    return true;
  };
  std::vector<int> r, d;
  if (!parse(ra, "NNhNNmNNs", r) || dec.empty() || (dec[0] != '+' && dec[0] != '-') ||
      !parse(dec.substr(1), "NN\u00B0NN'NN\"", d))
    return std::nullopt;
  if (r[1] >= 60 || r[2] >= 60 || d[1] >= 60 || d[2] >= 60) return std::nullopt;
  Position p;
  p.raHours = r[0] + r[1] / 60.0 + r[2] / 3600.0;
  p.decDegrees = (dec[0] == '-' ? -1 : 1) * (d[0] + d[1] / 60.0 + d[2] / 3600.0);
  return p;
}

double SeparationArcMinutes(const Position& a, const Position& b) {
  constexpr double kRad = std::numbers::pi / 180;
  const double ra1 = a.raHours * 15 * kRad, ra2 = b.raHours * 15 * kRad;
  const double d1 = a.decDegrees * kRad, d2 = b.decDegrees * kRad;
  const double c = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(ra1 - ra2);
  return std::acos(std::clamp(c, -1.0, 1.0)) / kRad * 60;
}

TEST(Catalogues, PositionParserAcceptsOnlyTheCatalogueForm) {
  struct Case {
    const char* ra;
    const char* dec;
    bool valid;
    double raHours, decDegrees;
  };
  const Case cases[] = {
      {"05h34m32s", "+22\u00B000'52\"", true, 5 + 34 / 60.0 + 32 / 3600.0, 22 + 52 / 3600.0},
      {"00h00m00s", "-00\u00B030'00\"", true, 0, -0.5},
      {"23h59m59s", "-89\u00B059'59\"", true, 23 + 59 / 60.0 + 59 / 3600.0,
       -(89 + 59 / 60.0 + 59 / 3600.0)},
      {"5h34m32s", "+22\u00B000'52\"", false, 0, 0},   // two digits each
      {"05h60m00s", "+22\u00B000'52\"", false, 0, 0},  // minutes out of range
      {"05h34m32s", "22\u00B000'52\"", false, 0, 0},   // sign required
      {"05h34m32s", "+22 00'52\"", false, 0, 0},       // degree sign lost
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ra) + " " + c.dec);
    const auto p = ParsePosition(c.ra, c.dec);
    ASSERT_EQ(p.has_value(), c.valid);
    if (!c.valid) continue;
    EXPECT_NEAR(p->raHours, c.raHours, 1e-9);
    EXPECT_NEAR(p->decDegrees, c.decDegrees, 1e-9);
  }
  // One degree of declination is sixty arc-minutes; at the pole every right ascension meets.
  EXPECT_NEAR(SeparationArcMinutes({1, 10}, {1, 11}), 60, 1e-6);
  EXPECT_NEAR(SeparationArcMinutes({0, 90}, {12, 90}), 0, 1e-3);
  EXPECT_NEAR(SeparationArcMinutes({0, 0}, {1, 0}), 900, 1e-6);
}

struct CatalogueForm {
  const char* file;
  size_t objects;
  int fields;
  int designationField;
  const char* prefix;  // designation of line n: prefix and n
  int constellationField, raField, decField, magnitudeField;
};

constexpr CatalogueForm kCatalogues[] = {
    {"DATABASE/messier.csv", 110, 10, 0, "M ", 4, 6, 7, 8},
    {"DATABASE/caldwell.csv", 109, 9, 1, "C ", 2, 5, 6, 4},
};

// Reads a catalogue as Pellary does and checks the form of every line; returns the lines decoded.
std::vector<std::string> CheckCatalogue(const CatalogueForm& form) {
  const std::string bytes = ReadBytes(form.file);
  ExpectCrLfOnly(bytes, form.file);
  ExpectWindows1252(bytes, form.file);
  const std::vector<std::string> lines = core::SplitLines(core::Cp1252ToUtf8(bytes));
  EXPECT_EQ(lines.size(), form.objects) << form.file;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    SCOPED_TRACE(line);
    // No quoting: a ";" inside a value would shift every later field.
    EXPECT_EQ(std::count(line.begin(), line.end(), ';'), form.fields - 1);
    auto field = [&](int n) { return core::ExtractField(line, ";", n); };
    EXPECT_EQ(field(form.designationField), form.prefix + std::to_string(i + 1));
    for (int n = 0; n < form.fields; ++n) EXPECT_EQ(core::Trim(field(n)), field(n)) << n;
    EXPECT_TRUE(kConstellations.count(field(form.constellationField)))
        << field(form.constellationField);
    const auto position = ParsePosition(field(form.raField), field(form.decField));
    if (!position) {
      ADD_FAILURE() << "position " << field(form.raField) << " " << field(form.decField);
      continue;
    }
    EXPECT_LT(position->raHours, 24);
    EXPECT_LE(std::abs(position->decDegrees), 90);
    double magnitude = 0;
    if (!field(form.magnitudeField).empty()) {
      EXPECT_TRUE(core::TryStrToFloat(field(form.magnitudeField), magnitude))
          << field(form.magnitudeField);
      EXPECT_TRUE(magnitude > -2 && magnitude < 16) << magnitude;
    }
  }
  return lines;
}

TEST(Catalogues, MessierLinesHaveTheReportFieldsInPlace) {
  const std::vector<std::string> lines = CheckCatalogue(kCatalogues[0]);
  const std::set<std::string> types = {"Amas globulaire",
                                       "Amas ouvert",
                                       "Galaxie spirale",
                                       "Galaxie elliptique",
                                       "Galaxie lenticulaire",
                                       "Galaxie irrégulière",
                                       "Nébuleuse planétaire",
                                       "Nébuleuse diffuse",
                                       "Rémanent de supernova",
                                       "Etoile double",
                                       "Astérisme",
                                       "Nuage stellaire"};
  std::set<std::string> designations;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(core::ExtractField(line, ";", 2).empty()) << "NGC/IC designation";
    EXPECT_TRUE(designations.insert(core::ExtractField(line, ";", 2)).second) << "listed twice";
    EXPECT_EQ(core::ExtractField(line, ";", 3), "");
    EXPECT_TRUE(types.count(core::ExtractField(line, ";", 5))) << core::ExtractField(line, ";", 5);
    // objet_obs, "M 1, name", must fit its 64 characters.
    std::string objetObs;
    ASSERT_TRUE(core::Utf8ToCp1252(
        core::ExtractField(line, ";", 0) + ", " + core::ExtractField(line, ";", 1), objetObs));
    EXPECT_LE(objetObs.size(), 64u);
  }
  ASSERT_EQ(lines.size(), 110u);
  EXPECT_EQ(core::ExtractField(lines[0], ";", 1), "Nébuleuse du Crabe");
  EXPECT_EQ(core::ExtractField(lines[30], ";", 2), "NGC 224");
}

TEST(Catalogues, CaldwellLinesCarryACodeThePickListTranslates) {
  const std::vector<std::string> lines = CheckCatalogue(kCatalogues[1]);
  // Compared case-sensitively by the pick-list: any other code leaves the report's type as it was.
  const std::set<std::string> codes = {"AO", "AG", "GS", "GE", "GI", "DN", "RSN", "NP", "ND"};
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_EQ(core::ExtractField(lines[i], ";", 0), std::to_string(i + 1));
    EXPECT_TRUE(codes.count(core::ExtractField(lines[i], ";", 3)));
    EXPECT_FALSE(core::ExtractField(lines[i], ";", 8).empty());
    // objet_obs, "C 1  other designation", must fit its 64 characters.
    std::string objetObs;
    ASSERT_TRUE(core::Utf8ToCp1252(
        core::ExtractField(lines[i], ";", 1) + "  " + core::ExtractField(lines[i], ";", 8),
        objetObs));
    EXPECT_LE(objetObs.size(), 64u);
  }
}

TEST(Catalogues, WellKnownObjectsSitWhereTelescopesFindThem) {
  struct Known {
    int catalogue, line;
    Position at;
  };
  const Known known[] = {
      {0, 1, {5 + 34 / 60.0 + 31.9 / 3600, 22 + 52.2 / 3600}},                   // Crab Nebula
      {0, 31, {0 + 42 / 60.0 + 44.3 / 3600, 41 + 16 / 60.0 + 9 / 3600.0}},       // Andromeda
      {0, 42, {5 + 35 / 60.0 + 17.3 / 3600, -(5 + 23 / 60.0 + 28 / 3600.0)}},    // Orion Nebula
      {1, 14, {2 + 20.5 / 60.0, 57 + 8 / 60.0}},                                 // Double Cluster
      {1, 80, {13 + 26 / 60.0 + 47.3 / 3600, -(47 + 28 / 60.0 + 46 / 3600.0)}},  // Omega Cen
  };
  std::vector<std::string> lines[2];
  for (int c = 0; c < 2; ++c) {
    lines[c] = core::SplitLines(core::Cp1252ToUtf8(ReadBytes(kCatalogues[c].file)));
  }
  for (const Known& k : known) {
    const CatalogueForm& form = kCatalogues[k.catalogue];
    SCOPED_TRACE(std::string(form.prefix) + std::to_string(k.line));
    ASSERT_LE(static_cast<size_t>(k.line), lines[k.catalogue].size());
    const std::string& line = lines[k.catalogue][k.line - 1];
    const auto p = ParsePosition(core::ExtractField(line, ";", form.raField),
                                 core::ExtractField(line, ";", form.decField));
    ASSERT_TRUE(p);
    EXPECT_LT(SeparationArcMinutes(*p, k.at), 10);
  }
}

struct LanguageFile {
  const char* code;
  bool utf8;  // Ukrainian and Russian: UTF-8 with a byte-order mark
};

constexpr LanguageFile kLanguageFiles[] = {
    {"fr", false}, {"uk", false}, {"de", false}, {"es", false},
    {"it", false}, {"ua", true},  {"ru", true},
};

std::string LanguagePath(const std::string& code) {
  return DataDir() + "/LANG/language_" + code + ".ini";
}

// The 135 keys of the loader, in its order.
std::vector<std::pair<std::string, std::vector<std::string>>> ExpectedKeys() {
  auto numbered = [](const char* prefix, int last, std::set<int> missing = {}) {
    std::vector<std::string> keys;
    for (int i = 1; i <= last; ++i)
      if (!missing.count(i)) keys.push_back(prefix + std::to_string(i));
    return keys;
  };
  return {
      {"buttons", numbered("b", 16)},
      {"menu", numbered("m", 26)},
      {"main", numbered("g", 35, {5, 6, 10})},
      {"config", numbered("c", 31)},
      {"result",
       {"dist", "frac", "phase", "diam", "meridien", "H", "magn", "r1", "r2", "r3", "r4"}},
      {"hint", numbered("h", 20, {4})},
  };
}

TEST(LanguageFiles, FrenchFileHoldsTheBuiltInKeysAndTexts) {
  const core::IniFile fr(LanguagePath("fr"));
  ASSERT_FALSE(fr.LoadError()) << fr.LoadErrorText();
  size_t count = 0;
  std::vector<std::string> sections;
  for (const auto& [section, keys] : ExpectedKeys()) {
    sections.push_back(section);
    EXPECT_EQ(fr.ReadSectionKeys(section), keys) << section;
    count += keys.size();
  }
  EXPECT_EQ(count, 135u);
  EXPECT_EQ(fr.ReadSections(), sections);
  // A few texts that only come out right through the Windows-1252 reading.
  EXPECT_EQ(fr.ReadString("buttons", "b6", ""), "Vénus");
  EXPECT_EQ(fr.ReadString("config", "c9", ""), "Position absolue de la GTR sur Jupiter (°) :");
  EXPECT_EQ(fr.ReadString("menu", "m5", ""), "Site Internet \"Noctilane\"");
  EXPECT_EQ(fr.ReadString("menu", "m19", ""), "Français");
}

// Value text exactly as written after "=" (to see what the reader would strip).
std::string RawValue(const std::string& text, const std::string& section, const std::string& key) {
  std::string current;
  for (const std::string& line : core::SplitLines(text)) {
    if (line.starts_with("["))
      current = line.substr(1, line.find(']') - 1);
    else if (current == section && line.starts_with(key + "="))
      return line.substr(key.size() + 1);
  }
  return "<missing>";
}

std::vector<size_t> BlankRuns(const std::string& s, size_t minLength) {
  std::vector<size_t> runs;
  size_t run = 0;
  for (char c : s + "x") {
    if (c == ' ')
      ++run;
    else {
      if (run >= minLength) runs.push_back(run);
      run = 0;
    }
  }
  return runs;
}

TEST(LanguageFiles, EachTranslationHasEveryKeyInItsEncodingWithTheFixedPartsKept) {
  const core::IniFile fr(LanguagePath("fr"));
  // Keys the loader decorates itself: the value must not carry the decoration as well.
  const std::set<std::string> colonAdded = {
      "g3",   "g4",    "g13",  "g19", "g30",  "g33", "c4", "c5", "c6", "c20", "c21", "c22",
      "frac", "phase", "diam", "H",   "magn", "r1",  "r2", "r3", "r4", "h3",  "h12", "h13"};
  const std::set<std::string> dotsAdded = {"b16", "m9", "h15"};
  const std::set<std::string> arrowAdded = {"b10", "b11", "b12", "b13", "b14"};

  for (const LanguageFile& file : kLanguageFiles) {
    SCOPED_TRACE(file.code);
    const std::string bytes = ReadBytes(std::string("LANG/language_") + file.code + ".ini");
    ExpectCrLfOnly(bytes, file.code);
    std::string text;
    if (file.utf8) {
      ASSERT_TRUE(bytes.starts_with("\xEF\xBB\xBF")) << "UTF-8 files start with a byte-order mark";
      ASSERT_TRUE(core::IsValidUtf8(bytes));
      text = bytes.substr(3);
    } else {
      ExpectWindows1252(bytes, file.code);
      text = core::Cp1252ToUtf8(bytes);
    }

    const core::IniFile ini(LanguagePath(file.code));
    ASSERT_FALSE(ini.LoadError()) << ini.LoadErrorText();
    EXPECT_EQ(ini.ReadSections(), fr.ReadSections());
    for (const std::string& section : fr.ReadSections()) {
      ASSERT_EQ(ini.ReadSectionKeys(section), fr.ReadSectionKeys(section)) << section;
      for (const std::string& key : fr.ReadSectionKeys(section)) {
        SCOPED_TRACE(section + "/" + key);
        const std::string french = fr.ReadString(section, key, "");
        const std::string value = ini.ReadString(section, key, "<missing>");
        EXPECT_TRUE(!value.empty() || french.empty());
        // The reader drops enclosing quotation marks and outer blanks: nothing may depend on them.
        EXPECT_EQ(RawValue(text, section, key), value);
        if (french.starts_with("--> ")) {
          EXPECT_TRUE(value.starts_with("--> ")) << value;
        }
        if (french.ends_with("...")) {
          EXPECT_TRUE(value.ends_with("...")) << value;
        }
        if (french.ends_with(" :")) {
          EXPECT_TRUE(value.ends_with(" :")) << value;
        }
        if (colonAdded.count(key)) {
          EXPECT_FALSE(value.ends_with(":")) << value;
        }
        if (dotsAdded.count(key)) {
          EXPECT_FALSE(value.ends_with(".")) << value;
        }
        if (arrowAdded.count(key)) {
          EXPECT_FALSE(value.starts_with("-->")) << value;
        }
      }
    }
    // The two spin fields of the time-zone caption sit on its two long blank runs.
    EXPECT_EQ(BlankRuns(ini.ReadString("config", "c7", ""), 5),
              BlankRuns(fr.ReadString("config", "c7", ""), 5));
    EXPECT_NE(ini.ReadString("menu", "m5", "").find("Noctilane"), std::string::npos);
    if (file.utf8) {
      // Written in Cyrillic, which Windows-1252 cannot hold.
      std::string unused;
      EXPECT_FALSE(core::Utf8ToCp1252(ini.ReadString("buttons", "b3", ""), unused));
    }
  }
}

// Pellary's files: the loader's 100 keys and nothing else, in the same encodings as Noctilane's.
TEST(PellaryLanguageFiles, EachFileHoldsEveryKeyOnceInItsEncoding) {
  std::vector<std::string> sections;
  for (const obslog::TLanguageKey& key : obslog::LanguageKeys())
    if (sections.empty() || sections.back() != key.Section) sections.emplace_back(key.Section);
  const core::IniFile fr(DataDir() + "/LANG/language_cr_fr.ini");

  for (const LanguageFile& file : kLanguageFiles) {
    SCOPED_TRACE(file.code);
    const std::string relative = std::string("LANG/language_cr_") + file.code + ".ini";
    const std::string bytes = ReadBytes(relative);
    ExpectCrLfOnly(bytes, file.code);
    std::string text;
    if (file.utf8) {
      ASSERT_TRUE(bytes.starts_with("\xEF\xBB\xBF")) << "UTF-8 files start with a byte-order mark";
      ASSERT_TRUE(core::IsValidUtf8(bytes));
      text = bytes.substr(3);
    } else {
      ExpectWindows1252(bytes, file.code, std::string(file.code) != "uk");
      text = core::Cp1252ToUtf8(bytes);
    }

    const core::IniFile ini(DataDir() + "/" + relative);
    ASSERT_FALSE(ini.LoadError()) << ini.LoadErrorText();
    EXPECT_EQ(ini.ReadSections(), sections);
    std::map<std::string, std::vector<std::string>> keysOfSection;
    for (const std::string& section : sections)
      keysOfSection[section] = ini.ReadSectionKeys(section);
    size_t position = 0;
    std::string lastSection;
    int sameAsFrench = 0;
    for (const obslog::TLanguageKey& key : obslog::LanguageKeys()) {
      const std::string section(key.Section), name(key.Key);
      SCOPED_TRACE(section + "/" + name);
      if (section != lastSection) position = 0, lastSection = section;
      // Every key, once, in the order of the table: a key further down would mean one extra.
      const std::vector<std::string>& keys = keysOfSection[section];
      ASSERT_LT(position, keys.size());
      EXPECT_EQ(keys[position++], name);
      const std::string value = ini.ReadString(section, name, "<missing>");
      EXPECT_FALSE(value.empty());
      // The reader drops enclosing quotation marks and outer blanks: nothing may depend on them.
      EXPECT_EQ(RawValue(text, section, name), value);
      // The loader adds the decorations; a value that had them too would show them twice.
      for (const obslog::TKeyUse& use : key.Uses) {
        const std::string prefix = core::Trim(use.Prefix), suffix = core::Trim(use.Suffix);
        if (!prefix.empty()) {
          EXPECT_FALSE(value.starts_with(prefix)) << value;
        }
        if (!suffix.empty()) {
          EXPECT_FALSE(value.ends_with(suffix)) << value;
        }
      }
      if (value == fr.ReadString(section, name, "")) ++sameAsFrench;
    }
    for (const std::string& section : sections)
      EXPECT_EQ(keysOfSection[section].size(),
                static_cast<size_t>(std::count_if(
                    obslog::LanguageKeys().begin(), obslog::LanguageKeys().end(),
                    [&](const obslog::TLanguageKey& k) { return k.Section == section; })))
          << section << ": a key the loader does not read";
    if (std::string(file.code) != "fr") {
      // Translated, not a copy of the French file (words such as "Gamma" stay the same).
      EXPECT_LT(sameAsFrench, 25);
    }
    if (file.utf8) {
      std::string unused;  // Cyrillic, which Windows-1252 cannot hold
      EXPECT_FALSE(core::Utf8ToCp1252(ini.ReadString("main", "a76", ""), unused));
    }
  }
}

// Choosing French gives back the texts built into the windows, and each language name finds its
// shipped file.
TEST(PellaryLanguageFiles, FrenchFileIsTheBuiltInTextsAndNamesFindTheirFiles) {
  const core::IniFile fr(DataDir() + "/LANG/language_cr_fr.ini");
  for (const obslog::TLanguageKey& key : obslog::LanguageKeys())
    EXPECT_EQ(fr.ReadString(std::string(key.Section), std::string(key.Key), "<missing>"),
              core::Trim(key.Default))
        << key.Key;

  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(DataDir());
  std::vector<obslog::TLanguageTexts> loaded;
  for (const obslog::TPellaryLanguage& language : obslog::PellaryLanguages())
    loaded.push_back(obslog::LoadLanguageTexts(language.Name));
  std::filesystem::current_path(before);

  // The built-in texts but for the model window's title, which the file's one a74 sets like the
  // button.
  obslog::TLanguageTexts builtIn = obslog::LanguageTexts("francais", core::LanguageFile());
  for (obslog::TWindowText& t : builtIn.Texts)
    if (t.Form == "TForm5" && t.Property == core::TTextProperty::Title)
      t.Text = "Créer le Modèle...";
  EXPECT_EQ(loaded[0].Texts, builtIn.Texts);
  EXPECT_EQ(loaded[0].TotalCountPrefix, builtIn.TotalCountPrefix);
  EXPECT_EQ(loaded[0].FoundCountPrefix, builtIn.FoundCountPrefix);

  for (size_t i = 0; i < loaded.size(); ++i) {
    const obslog::TPellaryLanguage& language = obslog::PellaryLanguages()[i];
    SCOPED_TRACE(std::string(language.Name));
    const core::IniFile ini(DataDir() + "/" + language.FileName);
    const std::string search = ini.ReadString("main", "a76", "<missing>");
    bool found = false;
    for (const obslog::TWindowText& t : loaded[i].Texts)
      found |= t.Form == "TForm1" && t.Control == "Label61" && t.Text == search;
    EXPECT_TRUE(found) << search;
    EXPECT_EQ(loaded[i].TotalCountPrefix, ini.ReadString("main", "a89", "") + " : ");
  }
  EXPECT_EQ(loaded[1].FoundCountPrefix, "Reports found : ");
  EXPECT_EQ(loaded[6].CountLabel, "Всего отчётов : ");
}

}  // namespace
