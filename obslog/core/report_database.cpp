#include "obslog/core/report_database.h"

#include <cstdio>

#include "core/date_time.h"
#include "core/error.h"
#include "core/files.h"
#include "obslog/core/data_packet.h"

namespace obslog {

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

constexpr size_t kListedSkips = 10;

std::string Stamp() {
  const core::DateParts d = core::DecodeDateTime(core::Now());
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", d.year, d.month, d.day, d.hour,
                d.minute, d.second);
  return buf;
}

}  // namespace

const char* const kDatabaseMissingMessage =
    "--> La base de donnée DATABASE\\pellary.xml est introuvable\n\r"
    "Cliquez sur OK pour la créer maintenant.";

MergeResult MergeDataPacketBytes(ClientTable& table, std::string_view bytes,
                                 const std::string& fileName) {
  DataPacket packet;
  PacketReadError error;
  const bool complete = ReadDataPacket(bytes, packet, &error);
  return MergeDataPacket(table, packet, complete ? nullptr : &error, fileName);
}

MergeResult MergeDataPacket(ClientTable& table, const DataPacket& packet,
                            const PacketReadError* failure, const std::string& fileName) {
  MergeResult r;
  if (failure) {
    r.complete = false;
    r.failure = failure->Text();
  }
  const std::vector<uint32_t> order = packet.RecordOrder();

  // Each field object takes the source column of the same name; the pairs are the same for
  // every record, so they are found once.
  struct Copy {
    int target;
    int source;
  };
  std::vector<Copy> copies;
  for (int f = 0; f < table.FieldCount(); ++f) {
    const int target = table.Fields(f).Column();
    for (size_t s = 0; s < packet.columns.size(); ++s)
      if (packet.columns[s].name == table.Columns()[target].name)
        copies.push_back({target, static_cast<int>(s)});
  }
  std::vector<std::pair<int, std::string>> required;  // source column (-1: none), name
  for (const ColumnDef& c : table.Columns())
    if (c.required) required.emplace_back(packet.ColumnIndex(c.name), c.name);

  table.CheckBrowseMode();
  table.DisableControls();
  struct Enable {
    ClientTable& t;
    ~Enable() { t.EnableControls(); }
  } enable{table};
  // Room for exactly what will be copied, so that no buffer grows (and is copied) row by row.
  size_t bytes = 0;
  for (uint32_t v : order)
    for (const Copy& c : copies)
      if (const auto value = packet.versions.Value(v, c.source)) bytes += value->size();
  table.Reserve(table.Versions().Count() + order.size(), table.Versions().PoolBytes() + bytes);
  for (uint32_t v : order) {
    const std::string* missing = nullptr;
    for (const auto& [source, name] : required) {
      const auto value = source >= 0 ? packet.versions.Value(v, source) : std::nullopt;
      if (!value || value->empty()) {
        missing = &name;
        break;
      }
    }
    if (missing) {
      if (++r.recordsSkipped <= kListedSkips)
        r.warnings.push_back("L'enregistrement n° " + std::to_string(v) +
                             " du fichier n'a pas de valeur pour le champ '" + *missing +
                             "' : il est ignoré.");
      continue;
    }
    table.Append();
    for (const Copy& c : copies) {
      const auto value = packet.versions.Value(v, c.source);
      if (value && table.SetColumnValue(c.target, *value)) ++r.valuesCut;
    }
    try {
      table.Post();
      ++r.recordsRead;
    } catch (const core::Error& e) {
      table.Cancel();
      ++r.recordsSkipped;
      r.warnings.push_back("L'enregistrement n° " + std::to_string(v) + " du fichier est ignoré : " +
                           e.what());
    }
  }
  if (r.recordsSkipped > kListedSkips)
    r.warnings.push_back("... et " + std::to_string(r.recordsSkipped - kListedSkips) +
                         " autres enregistrements ignorés.");
  if (r.valuesCut)
    r.warnings.push_back(std::to_string(r.valuesCut) +
                         " valeur(s) trop longue(s) pour leur colonne ont été coupées.");
  if (!r.complete)
    r.warnings.insert(r.warnings.begin(), "Le fichier \"" + fileName +
                                              "\" n'a pu être lu qu'en partie (" + r.failure +
                                              ") : " + std::to_string(r.recordsRead) +
                                              " enregistrement(s) lu(s).");
  return r;
}

MergeResult MergeDatabaseFile(ClientTable& table, const std::string& fileName) {
  std::string bytes, error;
  if (!core::ReadFileBytes(fileName, bytes, &error)) {
    MergeResult r;
    r.complete = false;
    r.failure = error;
    r.warnings.push_back("Impossible de lire le fichier \"" + fileName + "\" : " + error);
    return r;
  }
  return MergeDataPacketBytes(table, bytes, fileName);
}

ReportDatabase::ReportDatabase(std::string directory) : cds1(ClientTable::MakeReportTable()) {
  if (directory.empty()) directory = core::CurrentDirectory();
  appDir_ = std::move(directory);
  if (appDir_.empty() || (appDir_.back() != '/' && appDir_.back() != kSeparator))
    appDir_.push_back(kSeparator);
}

std::string ReportDatabase::DatabaseFolder() const { return appDir_ + "DATABASE"; }

std::string ReportDatabase::DatabasePath() const {
  return DatabaseFolder() + kSeparator + "pellary.xml";
}

OpenResult ReportDatabase::OpenReportDatabase() {
  OpenResult r;
  const std::string folder = DatabaseFolder();
  const std::string path = DatabasePath();
  if (!core::DirectoryExists(folder)) core::CreateDirectories(folder);

  std::string lockError;
  switch (lock_.Acquire(path + ".lock", &lockError)) {
    case DatabaseLock::Result::Acquired:
      // No other Pellary writes this file now: what a killed save left beside it can go.
      core::RemoveStaleReplacements(path);
      break;
    case DatabaseLock::Result::HeldElsewhere:
      readOnly_ = true;
      r.messages.push_back(
          {MessageKind::Warning,
           "La base de données DATABASE\\pellary.xml est déjà ouverte par un autre Pellary.\n"
           "Elle est ouverte ici en lecture seule : les modifications ne pourront pas être "
           "enregistrées."});
      break;
    case DatabaseLock::Result::Failed:
      readOnly_ = true;
      r.messages.push_back({MessageKind::Warning,
                            "Impossible de réserver la base de données DATABASE\\pellary.xml (" +
                                lockError + ").\nElle est ouverte en lecture seule."});
      break;
  }

  if (core::FileExists(path)) {
    std::string bytes, error;
    if (!core::ReadFileBytes(path, bytes, &error)) {
      // Never save an empty table over a file that could not even be read.
      readOnly_ = true;
      r.messages.push_back({MessageKind::Error, "Impossible de lire le fichier \"" + path +
                                                    "\" : " + error +
                                                    "\nLa base est ouverte en lecture seule."});
    } else {
      DataPacket packet;
      PacketReadError readError;
      const bool complete = ReadOwnedDataPacket(std::move(bytes), packet, &readError);
      const MergeResult m = MergeDataPacket(cds1, packet, complete ? nullptr : &readError, path);
      // The file's memory serves the save's packet later.
      buffer_ = packet.versions.TakeBase();
      const std::string& original = buffer_;
      r.recordsRead = m.recordsRead;
      if (!m.Lossless()) {
        std::string text;
        for (const std::string& w : m.warnings) text += w + "\n";
        if (!readOnly_) {
          std::string kept = path + ".bad-" + Stamp();
          for (int i = 2; core::FileExists(kept) && i < 100; ++i)
            kept = path + ".bad-" + Stamp() + "-" + std::to_string(i);
          std::string keepError;
          if (!core::FileExists(kept) && core::ReplaceFileAtomically(kept, original, &keepError)) {
            r.keptCopy = kept;
            text += "Le fichier d'origine est conservé sous le nom \"" + kept + "\".";
          } else {
            readOnly_ = true;
            text += "Impossible d'en conserver une copie (" + keepError +
                    ") : la base est ouverte en lecture seule pour ne pas l'écraser.";
          }
        }
        r.messages.push_back({m.complete ? MessageKind::Warning : MessageKind::Error, text});
      }
    }
  } else {
    r.fileMissing = true;
    r.messages.push_back({MessageKind::Information, kDatabaseMissingMessage});
    try {
      cds1.CreateDataSet();
    } catch (const core::Error&) {
      // The table is open from the start; it stays empty.
    }
  }
  if (readOnly_) cds1.SetReadOnly(true);
  r.readOnly = readOnly_;
  return r;
}

SaveResult ReportDatabase::SaveReportDatabase() {
  SaveResult r;
  if (readOnly_) return r;
  try {
    cds1.CheckBrowseMode();
  } catch (const core::Error& e) {
    r.pendingRowRefused = true;
    r.messages.push_back({MessageKind::Error, e.what()});
    return r;
  }
  // The whole packet exists in memory before the file is touched.
  std::string& bytes = buffer_;
  bytes.clear();
  WriteDataPacket(SourceOf(cds1), bytes);
  const std::string folder = DatabaseFolder();
  if (!core::DirectoryExists(folder)) core::CreateDirectories(folder);
  const std::string path = DatabasePath();
  std::string error;
  if (!core::ReplaceFileAtomically(path, bytes, &error)) {
    r.messages.push_back({MessageKind::Error, "Impossible de créer le fichier \"" + path + "\". " + error});
    return r;
  }
  r.written = true;
  return r;
}

}  // namespace obslog
