#pragma once
// Noctilane's settings file Noctilane.INI: its 34 keys, their kinds and defaults, read into and
// written from the values the settings window's controls hold. The file is shared with Pellary;
// every write changes Noctilane's keys in place and leaves every other line alone.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/city_list.h"
#include "core/ini_file.h"
#include "core/shared_settings.h"

namespace calculator {

// The file and its [OPTIONS] LANGUE values are shared with Pellary.
using core::kSettingsFileName;
using core::slEnglish;
using core::slFrench;
using core::slGerman;
using core::slNone;
using core::slSpanish;
using core::TStoredLanguage;

// The surface maps, in the order of the [MAP] keys and of the settings window's fields.
enum TMapIndex : int { miMoon = 0, miMercury, miVenus, miMars, miJupiter, miSaturn };
constexpr int kMapCount = 6;
// "TEXTURES\moon.jpg" ... as the settings file stores them.
const std::array<std::string, kMapCount>& DefaultMapFiles();

// What the settings window shows; the defaults are those of a missing key.
struct TNoctilaneSettings {
  // [OBSERVATOIRE]: the site's eight fields (Paris), its altitude and its city.
  core::TSiteFields Site{.LatitudeDegrees = 48,
                         .LatitudeMinutes = 52,
                         .LatitudeSeconds = 54,
                         .LatitudeHemisphere = "N",
                         .LongitudeDegrees = 2,
                         .LongitudeMinutes = 25,
                         .LongitudeSeconds = 58,
                         .LongitudeHemisphere = "E"};
  double Altitude = 0;
  std::string City = "France: Paris";
  // [DATE]
  int TimeZoneHours = 1;
  int TimeZoneMinutes = 0;
  int DeltaT = 65;
  // [JUPITER], [SATURNE]
  int GRSLongitude = 114;
  bool ShowJupiterMoons = true;
  bool ShowJupiterMoonShadows = true;
  bool ShowRingShadow = true;
  // [TEXTURES] APP: the skin switch.
  bool SkinActive = true;
  // [OPENGL]
  bool DoubleBuffer = true;
  bool StencilBuffer = true;
  bool SouthUp = false;
  bool NorthUp = true;
  // [OPTIONS] LANGUE: written only for 1..4; a stored value outside 1..4 is read as it stands.
  int Language = slFrench;
  // [MAP]
  std::array<std::string, kMapCount> Maps = DefaultMapFiles();
  // [MOON] .. [SATURNE]
  bool ShowLibration = true;
  bool ShowMercuryPoleAngle = true;
  bool ShowVenusPoleAngle = true;
  bool ShowMarsMoons = true;
  bool ShowSaturnMoons = true;

  bool operator==(const TNoctilaneSettings&) const = default;
};

enum class TSettingKind {
  Integer,     // decimal text; a value that is not an integer gives the default
  Text,        // as it stands
  Decimal,     // general number text with "." ("35.5")
  Flag,        // "1" / "0", read as an integer, non-zero meaning true
  SkinSwitch,  // "-1" / "0", read as a truth value: a number (non-zero true) or True/False
  Language,    // integer, written only for 1..4
};

// A member of the settings, or of their site (the [OBSERVATOIRE] keys of its eight fields).
using TSettingMember = std::variant<int TNoctilaneSettings::*, std::string TNoctilaneSettings::*,
                                    double TNoctilaneSettings::*, bool TNoctilaneSettings::*,
                                    std::array<std::string, kMapCount> TNoctilaneSettings::*,
                                    int core::TSiteFields::*, std::string core::TSiteFields::*>;

struct TSettingKey {
  std::string_view Section;
  std::string_view Key;
  TSettingKind Kind;
  TSettingMember Member;
  int MapIndex = -1;  // the [MAP] keys: the element of Maps
};
constexpr int kSettingKeyCount = 34;

// The keys in the order "Sauver" writes them; a new file gets its sections and keys in this order.
const std::array<TSettingKey, kSettingKeyCount>& SettingKeys();

// A truth value as the skin switch stores it: a number (non-zero true) or "True"/"False" in any
// letter case, blanks around allowed. Nothing for any other text.
std::optional<bool> ParseTruthValue(std::string_view text);

struct TSettingsReadReport {
  // [TEXTURES] APP held a value that is no truth value; it took its default and the keys after it
  // were still read (a reading that stopped there would let the next save overwrite the user's
  // later keys with the window's design values).
  bool BadSkinSwitch = false;
};

// Every key with its default when missing or unreadable.
TNoctilaneSettings ReadSettings(const core::IniFile& file, TSettingsReadReport* report = nullptr);
// Writes the 34 keys (LANGUE only for 1..4) into the file's memory copy.
void WriteSettings(core::IniFile& file, const TNoctilaneSettings& settings);

// Reads the settings file at `path` (a missing file gives every default).
TNoctilaneSettings LoadSettingsFile(const std::string& path, TSettingsReadReport* report = nullptr);
// Re-reads the file at `path` (so that keys written meanwhile by Pellary survive), writes the keys
// and replaces the file atomically. Throws core::Error with the reason on failure, writing nothing.
void SaveSettingsFile(const std::string& path, const TNoctilaneSettings& settings);

}  // namespace calculator
