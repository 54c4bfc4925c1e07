#include "obslog/core/report_columns.h"

#include "core/text.h"

namespace obslog {

namespace {

struct ColumnSpec {
  const char* name;
  int width;  // 0: memo or picture
};

// Column order is the file's; the comment and picture columns sit in the middle because the
// camera columns were added after them.
constexpr ColumnSpec kColumns[kReportColumnCount] = {
    {"nom", 64},
    {"lieu", 64},
    {"latitude", 64},
    {"longitude", 64},
    {"altitude", 64},
    {"Date", 64},
    {"heure", 64},
    {"duree", 64},
    {"instrument", 64},
    {"diametre", 24},
    {"focale", 24},
    {"rapportouv", 24},
    {"oculaire", 64},
    {"oculaire_champ", 24},
    {"oculaire_filtre", 24},
    {"objet_obs", 64},
    {"type", 64},
    {"AD", 24},
    {"DEC", 24},
    {"constell", 24},
    {"seeing_turbu", 24},
    {"transparence", 24},
    // 32 rather than the first files' 24: the wind list's "5, observation compromise" is 25
    // characters. Files keep each column's width, and a file of 24 reads as it always did.
    {"vent", 32},
    {"mvlon", 24},
    {"pollution_lumin", 64},
    {"temperature", 24},
    {"objet_photo", 24},
    {"apareil_acqui", 24},
    {"modele", 24},
    {"filtre", 24},
    {"logiciel_traitement_1", 24},
    {"logiciel_traitement_2", 24},
    {"apn_iso", 20},
    {"apn_tps_de_pose", 24},
    {"apn_flat", 24},
    {"apn_dark", 24},
    {"apn_nb_de_pose", 24},
    {"web_tps_de_pose", 24},
    {"web_nb_de_pose", 24},
    {"web_logiciel", 24},
    {"web_nb/s", 24},
    {"web_contraste", 24},
    {"web_satur", 24},
    {"web_luminosite", 24},
    {"web_gain", 24},
    {"web_gamma", 24},
    {"web_flat", 24},
    {"web_dark", 24},
    {"commentaires", 0},
    {"pJ", 0},
    {"ccd_temp", 24},
    {"ccd_luminance_pose", 24},
    {"ccd_luminance_duree", 24},
    {"ccd_rouge_pose", 24},
    {"ccd_rouge_duree", 24},
    {"ccd_vert_pose", 24},
    {"ccd_vert_duree", 24},
    {"ccd_bleu_pose", 24},
    {"ccd_bleu_duree", 24},
    {"ccd_offset", 20},
    {"ccd_dark", 20},
    {"ccd_flat", 20},
    {"ccd_filter_lum", 20},
    {"ccd_filter_1", 20},
    {"ccd_filter_2", 20},
    {"ccd_filter_3", 20},
    {"magnitude", 64},
    {"dimensions", 64},
    {"monture", 64},
    {"logiciel_pre", 64},
    {"lien", 128},
};

constexpr int kCommentColumn = 48;
constexpr int kPictureColumn = 49;

// Field positions 65..69 do not follow the column order: the mount field object was created
// before the magnitude and size columns existed.
constexpr int kFieldColumns[kReportFieldCount] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
    24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
    48, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 68, 66, 67, 69, 70};

std::vector<ColumnDef> MakeColumns() {
  std::vector<ColumnDef> columns;
  columns.reserve(kReportColumnCount);
  for (int i = 0; i < kReportColumnCount; ++i) {
    ColumnDef c;
    c.name = kColumns[i].name;
    if (i == kCommentColumn) {
      c.fieldType = "bin.hex";
      c.subtype = "Text";
    } else if (i == kPictureColumn) {
      c.fieldType = "bin.hex";
      c.subtype = "Graphics";
    } else {
      c.fieldType = "string";
      c.width = kColumns[i].width;
    }
    c.required = i == 0;
    columns.push_back(std::move(c));
  }
  return columns;
}

std::vector<FieldDef> MakeFields() {
  std::vector<FieldDef> fields;
  fields.reserve(kReportFieldCount);
  for (int pos = 0; pos < kReportFieldCount; ++pos) {
    FieldDef f;
    f.column = kFieldColumns[pos];
    const ColumnSpec& def = kColumns[f.column];
    f.objectName = std::string("cds1") + def.name;
    if (f.objectName == "cds1web_nb/s") f.objectName = "cds1web_nbs";
    f.declaredSize = def.width;
    // The four filter field objects declare 24 characters over 20-character columns; stored
    // texts are cut to the column's 20 so that the table and the file agree.
    if (f.column >= 62 && f.column <= 65) f.declaredSize = 24;
    fields.push_back(std::move(f));
  }
  return fields;
}

}  // namespace

const std::vector<ColumnDef>& ReportColumns() {
  static const std::vector<ColumnDef> columns = MakeColumns();
  return columns;
}

const std::vector<FieldDef>& ReportFields() {
  static const std::vector<FieldDef> fields = MakeFields();
  return fields;
}

int ReportColumnWidth(std::string_view name) {
  for (const ColumnDef& c : ReportColumns())
    if (c.name == name) return c.width;
  return 0;
}

bool FitsReportColumn(std::string_view column, std::string_view utf8) {
  const int width = ReportColumnWidth(column);
  return width <= 0 || core::CharCount(utf8) <= static_cast<size_t>(width);
}

std::optional<OverlongValue> FindOverlongValue(
    const std::vector<std::pair<std::string, std::string>>& values) {
  for (const auto& [column, text] : values)
    if (!FitsReportColumn(column, text))
      return OverlongValue{column, text, ReportColumnWidth(column)};
  return std::nullopt;
}

}  // namespace obslog
