#include "calculator/win/pellary_link.h"

#include <windows.h>

#include "calculator/core/meridian_line.h"
#include "calculator/win/forms.h"
#include "calculator/win/main_form.h"
#include "calculator/win/settings_form.h"
#include "core/files.h"
#include "core/text.h"
#include "winui/application.h"
#include "winui/shell_open.h"

namespace calculator {

using namespace winui;

namespace {

void SetClipboardText(HWND owner, const std::string& utf8) {
  const std::wstring text = core::Utf8ToWide(utf8);
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* p = GlobalLock(mem)) {
      memcpy(p, text.c_str(), bytes);
      GlobalUnlock(mem);
      if (!SetClipboardData(CF_UNICODETEXT, mem)) GlobalFree(mem);
    } else {
      GlobalFree(mem);
    }
  }
  CloseClipboard();
}

}  // namespace

core::LinkFileData CurrentLinkFileData() {
  core::LinkFileData d;
  using F = DateTimeField;
  const DateTimeFields& date = Form1->Inputs.Fields;
  d.Day = date.Value(F::jour);
  d.Month = date.Value(F::mois);
  d.Year = date.Value(F::annee);
  d.Hour = date.Value(F::HH);
  d.Minute = date.Value(F::MM);
  d.City = Form2->ville->GetText();
  d.Site.LatitudeDegrees = Form2->lat_deg->GetValue();
  d.Site.LatitudeMinutes = Form2->lat_min->GetValue();
  d.Site.LatitudeSeconds = Form2->lat_sec->GetValue();
  d.Site.LatitudeHemisphere = Form2->lat_d->GetText();
  d.Site.LongitudeDegrees = Form2->lon_deg->GetValue();
  d.Site.LongitudeMinutes = Form2->lon_min->GetValue();
  d.Site.LongitudeSeconds = Form2->lon_sec->GetValue();
  d.Site.LongitudeHemisphere = Form2->lon_d->GetText();
  d.Altitude = Form2->AltitudeValue();
  const engine::TEngineState& s = Form1->State;
  d.Bodies[engine::biSun] = {s.Sun.RA, s.Sun.Dec, s.BodyAltitude[engine::biSun]};
  d.Bodies[engine::biMoon] = {s.Moon.RA, s.Moon.Dec, s.BodyAltitude[engine::biMoon]};
  for (int p = 0; p < engine::kPlanetCount; ++p)
    d.Bodies[engine::biMercury + p] = {s.Planets[p].RA, s.Planets[p].Dec,
                                       s.BodyAltitude[engine::biMercury + p]};
  return d;
}

void TForm1::LancerPellary1Click(TObject*) {
  const std::string path = core::CurrentDirectory() + "/" + core::kLinkFileRelativePath;
  std::string error;
  if (!core::WriteLinkFile(path, CurrentLinkFileData(), &error)) {
    ShowMessage(error);  // Pellary is not started with a link file it cannot read
    return;
  }
  StartProgram("Pellary.exe");
}

void TForm1::CopierMC1Click(TObject*) {
  // The tabs of Mercury to Saturn follow the bodies' order.
  TTabSheet* const tabs[] = {TabSheet6, TabSheet7, TabSheet8, TabSheet9, TabSheet10};
  const engine::TBodyIndex bodies[] = {engine::biMercury, engine::biVenus, engine::biMars,
                                       engine::biJupiter, engine::biSaturn};
  for (int i = 0; i < 5; ++i) {
    if (PageControl2->GetActivePage() != tabs[i]) continue;
    const engine::CivilDateTime ut =
        UniversalTimeOf(CivilDateTimeOf(Inputs.Fields), Form2->TimeSettings());
    SetClipboardText(Handle(), CentralMeridianLine(bodies[i], ut, State));
    return;
  }
}

}  // namespace calculator
