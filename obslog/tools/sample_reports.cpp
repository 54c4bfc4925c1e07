#include "obslog/tools/sample_reports.h"

#include <cstdio>

#include "obslog/core/data_packet.h"

namespace obslog {

namespace {
const char* const kObjects[] = {
    "M31",  "M42 Nébuleuse d'Orion", "Messier 13", "NGC 7000", "Saturne", "Jupiter",
    "Lune", "C/2020 F3 \"Neowise\""};
const char* const kPlaces[] = {
    "L'Isle-sur-la-Sorgue", "Lyon",    "Saint-Véran", "Québec", "Київ", "Chamonix",
    "Ciel & Terre",         "Arcachon"};
const char* const kInstruments[] = {"Newton 200/1000", "Lunette 80ED", "SC 203/2032",
                                    "Dobson 300/1500 <perso>"};
const char* const kDevices[] = {"APN", "WEBCAM", "CCD", ""};
}  // namespace

void FillSampleReport(ClientTable& t, size_t i) {
  char buf[160];
  auto set = [&](const char* name, const std::string& value) {
    t.FieldByName(name).SetAsString(value);
  };
  std::snprintf(buf, sizeof buf, "CROA %05zu %s", i, kObjects[i % 8]);
  set("nom", buf);
  set("lieu", kPlaces[i % 8]);
  std::snprintf(buf, sizeof buf, "%02zu°%02zu'%02zu\" N", 40 + i % 10, i % 60, (i * 7) % 60);
  set("latitude", buf);
  std::snprintf(buf, sizeof buf, "%03zu°%02zu'%02zu\" E", i % 20, (i * 3) % 60, (i * 11) % 60);
  set("longitude", buf);
  std::snprintf(buf, sizeof buf, "%zu m", 100 + i % 2000);
  set("altitude", buf);
  std::snprintf(buf, sizeof buf, "%02zu/%02zu/%04zu", 1 + i % 28, 1 + i % 12, 1990 + i % 35);
  set("Date", buf);
  std::snprintf(buf, sizeof buf, "%02zu:%02zu:%02zu", i % 24, i % 60, (i * 13) % 60);
  set("heure", buf);
  set("duree", "45 min");
  set("instrument", kInstruments[i % 4]);
  set("diametre", "200");
  set("focale", "1000");
  set("rapportouv", "5");
  set("oculaire", "Nagler 13 mm");
  set("oculaire_champ", "82°");
  set("oculaire_filtre", "UHC");
  set("objet_obs", kObjects[(i + 3) % 8]);
  set("type", "Galaxie spirale");
  set("AD", "00h42min44s");
  set("DEC", "+41°16'09\"");
  set("constell", "Andromède");
  set("seeing_turbu", "3 - Moyen");
  set("transparence", "4 - Bonne");
  set("vent", "Faible");
  set("mvlon", "6.2");
  set("pollution_lumin", "Faible, dôme au sud");
  set("temperature", "-3 °C");
  set("objet_photo", kObjects[(i + 5) % 8]);
  set("apareil_acqui", kDevices[i % 4]);
  set("modele", "Canon EOS 350D");
  set("filtre", "IDAS LPS");
  set("logiciel_traitement_1", "Registax 6");
  set("logiciel_traitement_2", "Photoshop");
  set("apn_iso", "800");
  set("apn_tps_de_pose", "30 s");
  set("apn_flat", "20");
  set("apn_dark", "10");
  set("apn_nb_de_pose", "40");
  set("web_tps_de_pose", "1/25");
  set("web_nb_de_pose", "2000");
  set("web_logiciel", "K3CCDTools");
  set("web_nb/s", "10");
  set("web_contraste", "50%");
  set("web_satur", "40%");
  set("web_luminosite", "55%");
  set("web_gain", "70%");
  set("web_gamma", "0.5");
  set("web_flat", "oui");
  set("web_dark", "non");
  std::snprintf(
      buf, sizeof buf,
      "Belle nuit, seeing 3/5.\r\nObjet n° %zu bien visible ; bras \"spiraux\" devinés\tà "
      "l'oculaire.",
      i);
  set("commentaires", std::string(buf) + (i % 16 == 0 ? " Спасибо!" : ""));
  set("ccd_temp", "-20 °C");
  set("ccd_luminance_pose", "12");
  set("ccd_luminance_duree", "600 s");
  set("ccd_rouge_pose", "6");
  set("ccd_rouge_duree", "300 s");
  set("ccd_vert_pose", "6");
  set("ccd_vert_duree", "300 s");
  set("ccd_bleu_pose", "6");
  set("ccd_bleu_duree", "300 s");
  set("ccd_offset", "100");
  set("ccd_dark", "20");
  set("ccd_flat", "20");
  set("ccd_filter_lum", "Astronomik L");
  set("ccd_filter_1", "Astronomik R");
  set("ccd_filter_2", "Astronomik G");
  set("ccd_filter_3", "Astronomik B");
  set("magnitude", "3.4");
  set("dimensions", "178' x 63'");
  set("monture", "EQ6 Pro");
  set("logiciel_pre", "Stellarium");
  std::snprintf(buf, sizeof buf, "C:\\Astro\\Images\\%04zu\\croa_%05zu.jpg", 1990 + i % 35, i);
  set("lien", buf);
}

std::string MakeSampleDatabase(size_t count) {
  ClientTable t = ClientTable::MakeReportTable();
  t.Reserve(count, count * 1600, count * 71);
  for (size_t i = 0; i < count; ++i) {
    t.Append();
    FillSampleReport(t, i);
    t.Post();
  }
  return WriteDataPacket(SourceOf(t));
}

}  // namespace obslog
