#include "calculator/core/settings_file.h"

#include <type_traits>

#include "core/error.h"
#include "core/number_text.h"
#include "core/text.h"

namespace calculator {

namespace {

using S = TNoctilaneSettings;
using Site = core::TSiteFields;
using K = TSettingKind;

std::string Str(std::string_view v) { return std::string(v); }

// The value a key stands for, in the settings or in their site.
template <typename T, typename Settings>
auto& Field(Settings& settings, const TSettingMember& member) {
  if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::string>) {
    if (const auto* inSite = std::get_if<T Site::*>(&member)) return settings.Site.*(*inSite);
  }
  return settings.*std::get<T S::*>(member);
}

}  // namespace

const std::array<std::string, kMapCount>& DefaultMapFiles() {
  static const std::array<std::string, kMapCount> maps = {
      "TEXTURES\\moon.jpg", "TEXTURES\\mercury.jpg", "TEXTURES\\venus.jpg",
      "TEXTURES\\mars.jpg", "TEXTURES\\jupiter.jpg", "TEXTURES\\saturn.jpg"};
  return maps;
}

const std::array<TSettingKey, kSettingKeyCount>& SettingKeys() {
  static const std::array<TSettingKey, kSettingKeyCount> keys = {{
      {"OBSERVATOIRE", "LATITUDE_deg", K::Integer, &Site::LatitudeDegrees},
      {"OBSERVATOIRE", "LATITUDE_min", K::Integer, &Site::LatitudeMinutes},
      {"OBSERVATOIRE", "LATITUDE_sec", K::Integer, &Site::LatitudeSeconds},
      {"OBSERVATOIRE", "LATITUDE_I", K::Text, &Site::LatitudeHemisphere},
      {"OBSERVATOIRE", "LONGITUDE_deg", K::Integer, &Site::LongitudeDegrees},
      {"OBSERVATOIRE", "LONGITUDE_min", K::Integer, &Site::LongitudeMinutes},
      {"OBSERVATOIRE", "LONGITUDE_sec", K::Integer, &Site::LongitudeSeconds},
      {"OBSERVATOIRE", "LONGITUDE_I", K::Text, &Site::LongitudeHemisphere},
      {"OBSERVATOIRE", "ALTITUDE", K::Decimal, &S::Altitude},
      {"OBSERVATOIRE", "VILLE", K::Text, &S::City},
      {"DATE", "TU_HEURE", K::Integer, &S::TimeZoneHours},
      {"DATE", "TU_MIN", K::Integer, &S::TimeZoneMinutes},
      {"DATE", "TU_TE", K::Integer, &S::DeltaT},
      {"JUPITER", "GTR", K::Integer, &S::GRSLongitude},
      {"JUPITER", "AFF_SAT", K::Flag, &S::ShowJupiterMoons},
      {"JUPITER", "AFF_OMB", K::Flag, &S::ShowJupiterMoonShadows},
      {"SATURNE", "AFF_OMB", K::Flag, &S::ShowRingShadow},
      {"TEXTURES", "APP", K::SkinSwitch, &S::SkinActive},
      {"OPENGL", "DOUBLEBUFFER", K::Flag, &S::DoubleBuffer},
      {"OPENGL", "STENCILBUFFER", K::Flag, &S::StencilBuffer},
      {"OPENGL", "S", K::Flag, &S::SouthUp},
      {"OPENGL", "N", K::Flag, &S::NorthUp},
      {core::kOptionsSection, core::kLanguageKey, K::Language, &S::Language},
      {"MAP", "MOON", K::Text, &S::Maps, miMoon},
      {"MAP", "MERCURY", K::Text, &S::Maps, miMercury},
      {"MAP", "VENUS", K::Text, &S::Maps, miVenus},
      {"MAP", "MARS", K::Text, &S::Maps, miMars},
      {"MAP", "JUPITER", K::Text, &S::Maps, miJupiter},
      {"MAP", "SATURN", K::Text, &S::Maps, miSaturn},
      {"MOON", "LIBRATION", K::Flag, &S::ShowLibration},
      {"MERCURY", "P", K::Flag, &S::ShowMercuryPoleAngle},
      {"VENUS", "P", K::Flag, &S::ShowVenusPoleAngle},
      {"MARS", "SAT", K::Flag, &S::ShowMarsMoons},
      {"SATURNE", "SAT", K::Flag, &S::ShowSaturnMoons},
  }};
  return keys;
}

std::optional<bool> ParseTruthValue(std::string_view text) {
  const std::string t = core::Trim(text);
  double number;
  if (core::TryStrToFloat(t, number)) return number != 0;
  if (core::SameTextNoCase(t, "True")) return true;
  if (core::SameTextNoCase(t, "False")) return false;
  return std::nullopt;
}

TNoctilaneSettings ReadSettings(const core::IniFile& file, TSettingsReadReport* report) {
  const TNoctilaneSettings defaults;
  TNoctilaneSettings s;
  if (report) *report = TSettingsReadReport{};
  for (const TSettingKey& k : SettingKeys()) {
    const std::string section = Str(k.Section), key = Str(k.Key);
    switch (k.Kind) {
      case K::Integer:
        Field<int>(s, k.Member) = file.ReadInteger(section, key, Field<int>(defaults, k.Member));
        break;
      case K::Language:
        s.*std::get<int S::*>(k.Member) = core::ReadStoredLanguage(file);
        break;
      case K::Text:
        if (k.MapIndex >= 0) {
          const auto m = std::get<std::array<std::string, kMapCount> S::*>(k.Member);
          (s.*m)[k.MapIndex] = file.ReadString(section, key, (defaults.*m)[k.MapIndex]);
        } else {
          Field<std::string>(s, k.Member) =
              file.ReadString(section, key, Field<std::string>(defaults, k.Member));
        }
        break;
      case K::Decimal: {
        const auto m = std::get<double S::*>(k.Member);
        s.*m = file.ReadFloat(section, key, defaults.*m);
        break;
      }
      case K::Flag: {
        const auto m = std::get<bool S::*>(k.Member);
        s.*m = file.ReadBool(section, key, defaults.*m);
        break;
      }
      case K::SkinSwitch: {
        const auto m = std::get<bool S::*>(k.Member);
        const std::string value = file.ReadString(section, key, defaults.*m ? "-1" : "0");
        const std::optional<bool> truth = ParseTruthValue(value);
        if (truth) {
          s.*m = *truth;
        } else {
          s.*m = defaults.*m;
          if (report) report->BadSkinSwitch = true;
        }
        break;
      }
    }
  }
  return s;
}

void WriteSettings(core::IniFile& file, const TNoctilaneSettings& s) {
  for (const TSettingKey& k : SettingKeys()) {
    const std::string section = Str(k.Section), key = Str(k.Key);
    switch (k.Kind) {
      case K::Integer:
        file.WriteInteger(section, key, Field<int>(s, k.Member));
        break;
      case K::Language:
        core::WriteStoredLanguage(file, s.*std::get<int S::*>(k.Member));
        break;
      case K::Text:
        if (k.MapIndex >= 0)
          file.WriteString(
              section, key,
              (s.*std::get<std::array<std::string, kMapCount> S::*>(k.Member))[k.MapIndex]);
        else
          file.WriteString(section, key, Field<std::string>(s, k.Member));
        break;
      case K::Decimal:
        file.WriteFloat(section, key, s.*std::get<double S::*>(k.Member));
        break;
      case K::Flag:
        file.WriteBool(section, key, s.*std::get<bool S::*>(k.Member));
        break;
      case K::SkinSwitch:
        file.WriteString(section, key, s.*std::get<bool S::*>(k.Member) ? "-1" : "0");
        break;
    }
  }
}

TNoctilaneSettings LoadSettingsFile(const std::string& path, TSettingsReadReport* report) {
  const core::IniFile file(path);
  return ReadSettings(file, report);
}

void SaveSettingsFile(const std::string& path, const TNoctilaneSettings& settings) {
  core::IniFile file(path);
  if (file.LoadError()) throw core::Error(file.LoadErrorText());
  WriteSettings(file, settings);
  std::string error;
  // Written at every save, changed or not, as the user expects of "Sauver".
  if (!file.Save(&error, true)) throw core::Error(error);
}

}  // namespace calculator
