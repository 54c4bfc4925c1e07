#include "obslog/core/report_writers.h"

#include <algorithm>
#include <initializer_list>

#include "core/files.h"
#include "core/link_targets.h"
#include "core/text.h"

namespace obslog {

namespace {

const char kSeparator[] = "=======================================";

class Report {
 public:
  explicit Report(const ReportTexts& texts) : texts_(texts) {}
  const std::string& operator[](std::string_view column) const {
    const auto it = texts_.find(column);
    return it == texts_.end() ? empty_ : it->second;
  }
  bool Has(std::string_view column) const { return !(*this)[column].empty(); }

 private:
  const ReportTexts& texts_;
  const std::string empty_;
};

// The memo as the file holds it: every line break as CR LF.
std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (text[i] == '\n') {
      out += "\r\n";
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// "APN" (French item), "DSLR" (the other languages) and "APN/DSLR" (the stored design item) all
// name the photo camera, so a report keeps its block whatever language wrote or reads it.
bool IsPhotoCamera(const std::string& device) {
  return device == "APN" || device == "DSLR" || device == "APN/DSLR";
}

// The processing programs, the second first, without an empty one.
std::string SoftwareList(const Report& r) {
  const std::string& second = r["logiciel_traitement_2"];
  const std::string& first = r["logiciel_traitement_1"];
  if (second.empty()) return first;
  if (first.empty()) return second;
  return second + ", " + first;
}

// One labelled line of the two texts.
struct TextRow {
  const char* column;  // written when this column is not empty
  const char* french;
  const char* english;
};

struct TextWriter {
  const Report& r;
  bool french;
  bool tagged;
  std::vector<std::string> lines;

  std::string Label(const char* fr, const char* en, bool tag) const {
    const std::string label = french ? fr : en;
    return tag && tagged ? "[b]" + label + "[/b]" : label;
  }
  void Rows(std::initializer_list<TextRow> rows, bool tag = true) {
    for (const TextRow& row : rows)
      if (r.Has(row.column)) lines.push_back(Label(row.french, row.english, tag) + r[row.column]);
  }
  // A device block, untagged in both texts, framed by two empty lines.
  void Block(const std::vector<std::string>& block) {
    lines.emplace_back();
    lines.insert(lines.end(), block.begin(), block.end());
    lines.emplace_back();
  }
};

std::vector<std::string> PhotoBlock(const Report& r, bool french) {
  std::vector<std::string> out;
  auto row = [&](const char* column, const char* fr, const char* en, const std::string& value) {
    if (r.Has(column)) out.push_back((french ? fr : en) + value);
  };
  row("apn_iso", "Sensibilité ISO : ", "Sensibility ISO : ", r["apn_iso"]);
  row("apn_nb_de_pose",
      "Nombre de Poses : ", "Exposure : ", r["apn_nb_de_pose"] + "x" + r["apn_tps_de_pose"]);
  row("apn_dark", "Nombre de Dark : ", "Numbers of Dark : ", r["apn_dark"]);
  row("apn_flat", "Nombre de Flat : ", "Numbers of Flat : ", r["apn_flat"]);
  return out;
}

std::vector<std::string> WebcamBlock(const Report& r, bool french) {
  static const TextRow kRows[] = {
      {"web_logiciel", "Logiciel d'acquisition : ", "Software of acquisition : "},
      {"web_tps_de_pose", "Vitesse d'obturation : ", "Time exposure : "},
      {"web_nb/s", "NB images/s : ", "FPS : "},
      {"web_luminosite", "Luminosité : ", "Luminosity : "},
      {"web_contraste", "Contraste : ", "Brightness : "},
      {"web_gamma", "Gamma : ", "Gamma : "},
      {"web_gain", "Gain : ", "Gain : "},
      {"web_satur", "Saturation : ", "Saturation : "},
      {"web_nb_de_pose", "Nombre de Poses : ", "Numbers of exposure : "},
      {"web_dark", "Nombre de Dark : ", "Numbers of Dark : "},
      {"web_flat", "Nombre de Flat : ", "Numbers of Flat : "},
  };
  std::vector<std::string> out;
  for (const TextRow& row : kRows)
    if (r.Has(row.column)) out.push_back((french ? row.french : row.english) + r[row.column]);
  return out;
}

// The three colour exposures of the CCD block: filter name, count, duration.
struct ColourRow {
  const char* filter;
  const char* count;
  const char* duration;
};
constexpr ColourRow kColours[] = {
    {"ccd_filter_1", "ccd_rouge_pose", "ccd_rouge_duree"},
    {"ccd_filter_2", "ccd_vert_pose", "ccd_vert_duree"},
    {"ccd_filter_3", "ccd_bleu_pose", "ccd_bleu_duree"},
};

std::vector<std::string> CcdBlock(const Report& r, bool french) {
  std::vector<std::string> out;
  if (r.Has("ccd_temp"))
    out.push_back((french ? "Température du Capteur : " : "Sensor Temperature  : ") +
                  r["ccd_temp"]);
  if (r.Has("ccd_luminance_duree"))
    out.push_back("Luminance " + r["ccd_filter_lum"] + " : " + r["ccd_luminance_pose"] + "x" +
                  r["ccd_luminance_duree"]);
  for (const ColourRow& c : kColours)
    if (r.Has(c.duration)) out.push_back(r[c.filter] + " : " + r[c.count] + " x " + r[c.duration]);
  for (const TextRow& row :
       {TextRow{"ccd_offset", "Offset : ", "Offset : "}, TextRow{"ccd_dark", "Dark : ", "Dark : "},
        TextRow{"ccd_flat", "Flat : ", "Flat : "}})
    if (r.Has(row.column)) out.push_back(row.french + r[row.column]);
  return out;
}

std::vector<std::string> WriteText(const ReportTexts& texts, ReportLanguage language, bool tagged) {
  const Report r(texts);
  const bool french = language == ReportLanguage::French;
  TextWriter w{r, french, tagged, {}};
  auto& lines = w.lines;

  lines.push_back(w.Label("Nom du CROA : ", "Session Name : ", false) + r["nom"]);
  lines.push_back(kSeparator);
  w.Rows({{"lieu", "Lieu : ", "Location : "},
          {"latitude", "Latitude : ", "Latitude : "},
          {"longitude", "Longitude : ", "Longitude : "},
          {"altitude", "Altitude : ", "Altitude : "},
          {"Date", "Date : ", "Date : "},
          {"heure", "Heure de l'observation : ", "Hour of Obs : "},
          {"duree", "Durée de l'observation : ", "Duration of Obs : "}});
  lines.push_back(kSeparator);
  w.Rows({{"instrument", "Instrument : ", "Instrument : "}});
  if (r.Has("diametre") || r.Has("focale"))
    lines.push_back(w.Label("Diamètre/Focale : ", "Diameter/Focal : ", true) + r["diametre"] + "/" +
                    r["focale"]);
  w.Rows({{"rapportouv", "F/D : ", "F/D : "},
          {"oculaire", "Oculaire/Grossissement : ", "Eyepiece : "},
          {"monture", "Monture : ", "Mount : "}});
  lines.push_back(kSeparator);
  w.Rows({{"objet_obs", "Objet Observé : ", "Celestial body : "},
          {"type", "Nature de l'objet : ", "Type : "},
          {"magnitude", "Magnitude : ", "Magnitude : "},
          {"dimensions", "Dimensions : ", "Dimensions : "}});
  if (r.Has("AD") || r.Has("DEC")) {
    if (!tagged)
      lines.push_back((french ? "AD : " : "RA : ") + r["AD"] + "  DEC : " + r["DEC"]);
    else if (french)
      lines.push_back("[b]AD : [/b]" + r["AD"] + "  [b]DEC : [/b]" + r["DEC"]);
    else
      lines.push_back("[b]RA : [/b]" + r["AD"] + "[b]  DEC : [/b]" + r["DEC"]);
  }
  w.Rows({{"constell", "Constellation : ", "Constellation : "}});
  lines.push_back(kSeparator);
  w.Rows({{"seeing_turbu", "Seeing S: ", "Seeing  S: "},
          {"transparence", "Transparence T: ", "Transparency T: "},
          {"pollution_lumin", "Pollution lumineuse P: ", "Light Pollution P: "},
          {"mvlon", "Mvlon : ", "Mvlon : "},
          {"temperature", "Température : ", "Temperature : "},
          {"vent", "Vent : ", "Wind : "}});
  lines.push_back(kSeparator);
  w.Rows({{"objet_photo", "Objet Photographié : ", "Object : "}});
  if (r.Has("apareil_acqui")) {
    const std::string device = r["apareil_acqui"] + " " + r["modele"];
    lines.push_back(tagged ? "[b]" + device + "[/b]" : device);
  }
  w.Rows({{"filtre", "Filtre : ", "Filter : "}});

  const std::string& device = r["apareil_acqui"];
  if (device.empty() || IsPhotoCamera(device)) w.Block(PhotoBlock(r, french));
  if (device.empty() || device == "WEBCAM") w.Block(WebcamBlock(r, french));
  if (device.empty() || device == "CCD") w.Block(CcdBlock(r, french));

  w.Rows({{"logiciel_pre", "Logiciel de pretraitement : ", "Preprocessing software : "}});
  const std::string software = SoftwareList(r);
  if (!software.empty())
    lines.push_back(w.Label("Logiciels de traitement : ", "Processing software : ", true) +
                    software);
  lines.push_back(kSeparator);
  lines.push_back(WithCrLf(r["commentaires"]));
  lines.emplace_back();
  if (r.Has("lien")) lines.push_back(tagged ? "[img]" + r["lien"] + "[/img]" : r["lien"]);
  return lines;
}

// The HTML file: fixed lines as they are, value lines composed then escaped.
struct HtmlWriter {
  const Report& r;
  std::vector<std::string> lines;

  void Fixed(std::initializer_list<const char*> fixed) {
    for (const char* line : fixed) lines.emplace_back(line);
  }
  // begin + value + end, the value's markup characters escaped, then the whole line's table.
  void Value(const std::string& begin, const std::string& value, const char* end = "") {
    lines.push_back(HtmlEscape(begin + value + end));
  }
  void If(const char* column, const char* label, const char* end = "<br>") {
    if (r.Has(column)) Value(label, HtmlEscapeValue(r[column]), end);
  }
  std::string V(std::string_view column) const { return HtmlEscapeValue(r[column]); }
};

}  // namespace

std::vector<std::string> WriteReportText(const ReportTexts& report, ReportLanguage language) {
  return WriteText(report, language, false);
}

std::vector<std::string> WriteReportBBCode(const ReportTexts& report, ReportLanguage language) {
  return WriteText(report, language, true);
}

std::vector<std::string> WriteReportHtml(const ReportTexts& texts) {
  const Report r(texts);
  HtmlWriter h{r, {}};
  h.Fixed({"<style type=\"text/css\"> ", "<!--        ", "body,td,th {  ",
           "\tfont-family: Arial, Helvetica, sans-serif; ", "\tfont-size: 12px;", "}    ", "-->  ",
           "</style> ", "", "", "<table border=\"2\" align=\"center\">", "<tr>"});
  h.Value("    <td><p><b>Nom du CROA : </b>", h.V("nom"), " </p></td>");
  h.Fixed({"</tr>", "<tr><td>"});
  h.If("lieu", "  <b>Lieu : </b>");
  h.If("latitude", "      <b>Latitude : </b>");
  h.If("longitude", "      <b>Longitude : </b>", "<br> ");
  h.If("altitude", "      <b>Altitude : </b>");
  h.If("Date", "      <b>Date : </b>");
  h.If("heure", "      <b>Heure de l'observation : </b>");
  h.If("duree", "      <b>Dur&eacute;e de l'observation : </b>", "");
  h.Fixed({"  </td></tr>", "<tr><td>"});
  h.If("instrument", "    <b>Instrument : </b>");
  h.If("diametre", "        <b>Diam&egrave;tre : </b>");
  h.If("focale", "        <b>Focale : </b>", "<br> ");
  h.If("rapportouv", "        <b>F/D : </b>");
  h.If("oculaire", "        <b>Oculaire : </b>");
  h.If("monture", "        <b>Monture : </b>", "");
  h.Fixed({"  </td></tr>", "<tr><td>"});
  h.If("objet_obs", "    <b>Objet Observ&eacute; : </b>");
  h.If("type", "        <b>Nature de l'objet : </b>");
  h.If("magnitude", "        <b>Magnitude : </b>", "<br> ");
  h.If("dimensions", "        <b>Dimensions : </b>");
  if (r.Has("AD") || r.Has("DEC"))
    h.Value("        <b>AD : </b>", h.V("AD") + " <b>DEC: </b>" + h.V("DEC"), "<br>");
  h.If("constell", "        <b>Constellation : </b>", "");
  h.Fixed({"  </td></tr>", "<tr><td>"});
  h.If("seeing_turbu", "    <b>Seeing S : </b>");
  h.If("transparence", "        <b>Transparence T : </b>");
  h.If("pollution_lumin", "        <b>Pollution lumineuse P : </b>", "<br> ");
  h.If("mvlon", "        <b>Mvlon : </b>");
  h.If("temperature", "        <b>Temp&eacute;rature : </b>");
  // The fixed "  </td></tr>" below closes the cell: the wind line ends like the last line of
  // every other block.
  h.If("vent", "        <b>Vent : </b>", "");
  h.Fixed({"  </td></tr>", "<tr><td>"});
  h.If("objet_photo", "        <b>Objet photographié : </b>");
  if (r.Has("apareil_acqui"))
    h.Value("        <b>", h.V("apareil_acqui") + " " + h.V("modele"), "</b><br>");
  h.If("filtre", "        <b>Filtre : </b>", "<br><br>");

  const std::string& device = r["apareil_acqui"];
  if (device.empty() || IsPhotoCamera(device)) {
    h.If("apn_iso", "        <b>Sensibilité ISO : </b>");
    if (r.Has("apn_nb_de_pose"))
      h.Value("        <b>Temps de pose : </b>",
              h.V("apn_nb_de_pose") + "x" + h.V("apn_tps_de_pose"), "<br>");
    h.If("apn_dark", "        <b>Nombre de Dark : </b>");
    h.If("apn_flat", "        <b>Nombre de Flat : </b>", "<br><br>");
  }
  if (device.empty() || device == "WEBCAM") {
    h.If("web_logiciel", "        <b>Logiciel d'acquisition : </b>");
    h.If("web_tps_de_pose", "        <b>Tps de pose : </b>");
    h.If("web_nb/s", "        <b>Nbr IMG/S : </b>");
    h.If("web_luminosite", "        <b>Luminosité : </b>");
    h.If("web_contraste", "        <b>Contraste : </b>");
    h.If("web_gamma", "        <b>Gamma : </b>");
    h.If("web_gain", "        <b>Gain : </b>");
    h.If("web_satur", "        <b>Saturation : </b>");
    h.If("web_nb_de_pose", "        <b>Nombre de pose : </b>");
    h.If("web_dark", "        <b>Nombre de Dark : </b>");
    h.If("web_flat", "        <b>Nombre de Flat : </b>", "<br><br>");
  }
  if (device.empty() || device == "CCD") {
    h.If("ccd_temp", "        <b>Température du capteur  : </b>");
    if (r.Has("ccd_luminance_duree"))
      h.Value("        <b>Luminance </b>",
              h.V("ccd_filter_lum") + " : " + h.V("ccd_luminance_pose") + "x" +
                  h.V("ccd_luminance_duree"),
              "<br>");
    for (const ColourRow& c : kColours)
      if (r.Has(c.duration))
        h.Value("        <b>", h.V(c.filter) + "</b> : " + h.V(c.count) + " x " + h.V(c.duration),
                "<br>");
    h.If("ccd_offset", "        <b>Offset : </b>");
    h.If("ccd_dark", "        <b>Dark : </b>");
    h.If("ccd_flat", "        <b>Flat : </b>", "<br><br>");
  }
  h.If("logiciel_pre", "        <b>Logiciel de prétraitement : </b>");
  const std::string software = SoftwareList(r);
  if (!software.empty())
    h.Value("        <b>Logiciels de traitement : </b>", HtmlEscapeValue(software));
  h.Fixed({"  </td></tr>", "<tr>"});
  h.Value("    <td><b>Commentaires : </b>", h.V("commentaires"), "</td>");
  h.Fixed({"  </tr>", "<tr>"});
  // The address is quoted, so a blank in a path stays part of it and no value closes the tag. A
  // script address (javascript:, data:, any scheme that is not a web, mail or file one) is never
  // a link: it is written as text.
  // Without a link the cell stays empty rather than holding an empty link.
  if (!r.Has("lien"))
    h.Fixed({"    <td></td>"});
  else if (core::IsPlainAddress(h.V("lien")))
    h.Value("    <td><a href=\"", h.V("lien") + "\">" + h.V("lien"), "</a></td>");
  else
    h.Value("    <td>", h.V("lien"), "</td>");
  h.Fixed({" </tr>", "</table>"});
  return h.lines;
}

std::string HtmlEscape(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = core::NextCodePoint(utf8, pos);
    if (cp >= 0x80 || cp == U'$' || cp == U'%')
      out += "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";";
    else
      out.push_back(static_cast<char>(cp));
  }
  return out;
}

std::string HtmlEscapeValue(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char c : WithCrLf(utf8)) {
    // Control characters have no place in an HTML page, not even as references: dropped.
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F)
      continue;
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

namespace {
// `dir` may end with its separator (AppDir ends with "\\").
std::string Below(const std::string& dir, const char* name) {
  if (dir.empty()) return name;
  const char last = dir.back();
  return dir + (last == '/' || last == '\\' ? "" : "/") + name;
}
}  // namespace

std::string ReportTextPath(const std::string& dir) { return Below(dir, "RESULT/CROA.txt"); }

std::string ReportHtmlPath(const std::string& dir) { return Below(dir, "RESULT/CROA_html.txt"); }

ReportFileResult SaveReportLines(const std::string& path, const std::vector<std::string>& lines) {
  ReportFileResult result;
  const size_t slash = path.find_last_of("/\\");
  if (slash != std::string::npos) {
    // A folder that cannot be made shows in the write's own reason below.
    const std::string folder = path.substr(0, slash);
    if (!folder.empty() && !core::DirectoryExists(folder)) core::CreateDirectories(folder);
  }
  std::string error;
  result.written = core::ReplaceFileAtomically(path, core::EncodeTextLinesForPeople(lines), &error);
  if (result.written) return result;
  result.reason = SystemReason(error);
  if (core::FileExists(path)) {
    result.olderFileRemoved = core::RemoveFile(path);
    result.olderFileLeft = core::FileExists(path);
  }
  return result;
}

namespace {

// The texts of a failed write, one row per language of the language menu.
struct NotWrittenTexts {
  std::string_view language;
  const char* cannotWrite;  // %s: the file
  const char* olderRemoved;
  const char* olderLeft;
};
constexpr NotWrittenTexts kNotWritten[] = {
    {"francais", "Impossible d'écrire le fichier %s.", "L'ancien fichier a été supprimé.",
     "Attention : ce fichier contient encore l'export précédent."},
    {"anglais", "Cannot write the file %s.", "The older file was removed.",
     "Warning: this file still holds the previous export."},
    {"allemand", "Die Datei %s kann nicht geschrieben werden.", "Die ältere Datei wurde gelöscht.",
     "Achtung: Diese Datei enthält noch den vorherigen Export."},
    {"espanol", "No se puede escribir el archivo %s.", "Se ha borrado el archivo anterior.",
     "Atención: este archivo aún contiene la exportación anterior."},
    {"italien", "Impossibile scrivere il file %s.", "Il file precedente è stato eliminato.",
     "Attenzione: questo file contiene ancora l'esportazione precedente."},
    {"ukrainien", "Не вдалося записати файл %s.", "Попередній файл видалено.",
     "Увага: цей файл досі містить попередній експорт."},
    {"russe", "Не удалось записать файл %s.", "Прежний файл удалён.",
     "Внимание: этот файл всё ещё содержит предыдущий экспорт."},
};

const NotWrittenTexts& NotWrittenIn(std::string_view language) {
  for (const NotWrittenTexts& t : kNotWritten)
    if (t.language == language) return t;
  return kNotWritten[0];
}

}  // namespace

std::string SystemReason(const std::string& error) {
  // The words follow the last ": " (a path may hold one; the system's words do not).
  const size_t colon = error.rfind(": ");
  return colon == std::string::npos ? error : error.substr(colon + 2);
}

std::string FileNotWrittenMessage(std::string_view language, const std::string& path,
                                  const std::string& reason) {
  std::string shown = path;
  std::replace(shown.begin(), shown.end(), '/', '\\');
  std::string text = NotWrittenIn(language).cannotWrite;
  text.replace(text.find("%s"), 2, shown);
  if (!reason.empty()) text += "\n(" + reason + ")";
  return text;
}

std::string ReportNotWrittenMessage(std::string_view language, const std::string& path,
                                    const ReportFileResult& result) {
  const NotWrittenTexts& t = NotWrittenIn(language);
  std::string text = FileNotWrittenMessage(language, path, result.reason);
  if (result.olderFileLeft) text += std::string("\n\n") + t.olderLeft;
  if (result.olderFileRemoved) text += std::string("\n\n") + t.olderRemoved;
  return text;
}

}  // namespace obslog
