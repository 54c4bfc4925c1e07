#pragma once
// What the report editor page offers besides free typing: the fixed lists of its combo boxes,
// the telescope presets, the two observing-condition scales, the focal ratio, the site of a city
// line and the device sheet. Pure data and arithmetic; the windows fill their controls from it.
#include <optional>
#include <string>
#include <vector>

namespace obslog {

const std::vector<std::string>& ObjectTypes();         // 12, "Planète" first
const std::vector<std::string>& Mounts();              // 21
const std::vector<std::string>& Constellations();      // 89 French names (some with blanks)
const std::vector<std::string>& CameraModels();        // 42, the editor page's list
const std::vector<std::string>& ModelCameraModels();   // 25, the model window's list
const std::vector<std::string>& ProcessingPrograms();  // 14
const std::vector<std::string>& WindTexts();           // 6
const std::vector<std::string>& IsoValues();           // 11
const std::vector<std::string>& WebcamPrograms();      // 7
const std::vector<std::string>& CcdFilters();          // 7
// The device combo's design items; the language loader replaces the first ("APN" or "DSLR").
const std::vector<std::string>& DeviceItems();

// One telescope preset: its item text and the diameter and focal-length texts it puts into the
// editors (an empty text empties the editor).
struct TelescopePreset {
  std::string item;
  std::string diameter;
  std::string focal;
};
const std::vector<TelescopePreset>& TelescopePresets();  // 36
// The preset of an item index, or none outside 0..35 (a typed instrument leaves the editors).
std::optional<TelescopePreset> PresetAt(int index);

enum class ConditionScale { Pickering, CielExtreme };
struct ScaleLists {
  std::vector<std::string> seeing, transparency, lightPollution;
};
ScaleLists ConditionScaleLists(ConditionScale scale);

// Focal length over diameter in single precision, rounded to one decimal, as the general number
// text with the locale's decimal separator ("4.8"); empty on a non-number, a zero or a
// non-finite result (the field then keeps its value).
std::optional<std::string> FocalRatioText(const std::string& focal, const std::string& diameter,
                                          char decimal);

// Latitude and longitude texts of one city line ("48°51'24\"N", "02°21'03\"E"), or empty when
// one of the six number fields is not a whole number or a hemisphere is not N/S, E/W (the
// report is then left as it was, and the window says why).
struct SiteTexts {
  std::string latitude, longitude;
};
std::optional<SiteTexts> SiteFromCityLine(const std::string& line);

// The sheet of the device settings a device text selects (0 "APN", 1 "WEBCAM", 2 "CCD"), or
// none: any other text ("DSLR" and an empty text included) leaves the sheet.
std::optional<int> DeviceSheetFor(const std::string& device);

}  // namespace obslog
