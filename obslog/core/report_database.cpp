#include "obslog/core/report_database.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <new>
#include <system_error>

#include "core/date_time.h"
#include "core/error.h"
#include "core/files.h"
#include "obslog/core/data_packet.h"
#include "obslog/core/language_table.h"

namespace obslog {

namespace {

namespace fs = std::filesystem;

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

fs::path PathOf(const std::string& utf8) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string Utf8Of(const fs::path& path) {
  const std::u8string u = path.u8string();
  return std::string(reinterpret_cast<const char*>(u.data()), u.size());
}

// The file's columns that the table has field objects for, and its required ones: the values
// of any other column are never used, so they are not kept.
std::vector<std::string> ColumnsToRead(ClientTable& table) {
  std::vector<std::string> names;
  for (int f = 0; f < table.FieldCount(); ++f)
    names.push_back(table.Columns()[table.Fields(f).Column()].name);
  for (const ColumnDef& c : table.Columns())
    if (c.required) names.push_back(c.name);
  return names;
}

// A kill while the original was being copied aside leaves the copy's temporary file
// ("pellary.xml.bad-<stamp>.<hex>.tmp"); complete copies are never touched.
void RemoveStaleKeptCopies(const std::string& folder) {
  const std::string prefix = "pellary.xml.bad-";
  std::error_code ec;
  for (fs::directory_iterator it(PathOf(folder), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = Utf8Of(it->path().filename());
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        !name.ends_with(".tmp"))
      continue;
    const std::string_view middle =
        std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - 4);
    const size_t dot = middle.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == middle.size()) continue;
    bool ours = dot > 0;
    for (char c : middle.substr(0, dot)) ours = ours && ((c >= '0' && c <= '9') || c == '-');
    for (char c : middle.substr(dot + 1))
      ours = ours && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
    std::error_code rec;
    if (ours && it->is_regular_file(rec)) fs::remove(it->path(), rec);
  }
}

}  // namespace

const char* const kDatabaseMissingMessage =
    "--> La base de donnée DATABASE\\pellary.xml est introuvable\n\r"
    "Cliquez sur OK pour la créer maintenant.";

const char* const kQuitWithoutSavingQuestion =
    "Quitter Pellary sans enregistrer les modifications ? "
    "(Non : Pellary reste ouvert avec toutes les modifications.)";

MergeResult MergeDataPacketBytes(ClientTable& table, std::string_view bytes,
                                 const std::string& fileName) {
  DataPacket packet;
  PacketReadError error;
  const std::vector<std::string> columns = ColumnsToRead(table);
  const bool complete = ReadDataPacket(bytes, packet, &error, &columns);
  return MergeDataPacket(table, packet, complete ? nullptr : &error, fileName);
}

namespace {

// What the reader reported. A packet read to its end reports its first damaged record as the
// failure; those records are listed from the packet.
MergeResult StartMerge(const DataPacket& packet, const PacketReadError* failure) {
  MergeResult r;
  if (failure && !packet.readToEnd) {
    r.complete = false;
    r.failure = failure->Text();
  }
  r.recordsDamaged = packet.skipped.size();
  if (r.recordsDamaged) r.complete = false;
  return r;
}

std::string MissingValueWarning(uint32_t version, const std::string& column,
                                const TLanguageTexts& texts) {
  return FillMessage(texts.MergeMissingValue, {std::to_string(version), column});
}

void FinishMerge(MergeResult& r, const DataPacket& packet, const std::string& fileName,
                 const TLanguageTexts& texts) {
  const bool stopped = !r.failure.empty();
  if (r.recordsSkipped > kListedSkips)
    r.warnings.push_back(
        FillMessage(texts.MergeMoreSkipped, {std::to_string(r.recordsSkipped - kListedSkips)}));
  if (r.valuesCut)
    r.warnings.push_back(FillMessage(texts.MergeValuesCut, {std::to_string(r.valuesCut)}));
  if (!r.complete) {
    std::vector<std::string> head;
    const std::string why =
        stopped ? r.failure
                : FillMessage(texts.MergeDamagedCount, {std::to_string(r.recordsDamaged)});
    head.push_back(FillMessage(texts.MergePartial, {fileName, why, std::to_string(r.recordsRead)}));
    for (size_t i = 0; i < packet.skipped.size() && i < kListedSkips; ++i)
      head.push_back(FillMessage(texts.MergeDamagedSkipped, {packet.skipped[i].Text()}));
    if (packet.skipped.size() > kListedSkips)
      head.push_back(FillMessage(texts.MergeMoreDamaged,
                                 {std::to_string(packet.skipped.size() - kListedSkips)}));
    r.warnings.insert(r.warnings.begin(), head.begin(), head.end());
  }
}

bool SameColumns(const std::vector<ColumnDef>& a, const std::vector<ColumnDef>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name) return false;
  return true;
}

}  // namespace

MergeResult MergeDataPacket(ClientTable& table, DataPacket&& packet, const PacketReadError* failure,
                            const std::string& fileName, const TLanguageTexts& texts) {
  table.CheckBrowseMode();
  if (table.ReadOnly() || table.Versions().Count() != 0 ||
      !SameColumns(packet.columns, table.Columns()))
    return MergeDataPacket(table, static_cast<const DataPacket&>(packet), failure, fileName, texts);

  // The records' versions become the table's in place. Each is first made what appending it
  // field by field would store: only the field objects' columns, an empty text null, a text cut
  // to its column's width, a record without a required value left out.
  MergeResult r = StartMerge(packet, failure);
  // The records kept are written over the order as it is gone through: a file of many small
  // rows needs no second list of them.
  std::vector<uint32_t> order = packet.RecordOrder();
  const std::vector<ColumnDef>& columns = table.Columns();
  std::vector<uint8_t> target(columns.size(), 0);
  for (int f = 0; f < table.FieldCount(); ++f) target[table.Fields(f).Column()] = 1;
  std::vector<size_t> required;
  for (size_t c = 0; c < columns.size(); ++c)
    if (columns[c].required) required.push_back(c);
  VersionStore& store = packet.versions;
  size_t kept = 0;
  for (const uint32_t v : order) {
    const std::string* missing = nullptr;
    for (size_t c : required) {
      const auto value = target[c] ? store.Value(v, c) : std::nullopt;
      if (!value || value->empty()) {
        missing = &columns[c].name;
        break;
      }
    }
    if (missing) {
      if (++r.recordsSkipped <= kListedSkips)
        r.warnings.push_back(MissingValueWarning(v, *missing, texts));
      continue;
    }
    store.TrimValues(v, [&](size_t c, std::string_view value) {
      if (!target[c] || value.empty()) return VersionStore::kDropValue;
      const size_t width = columns[c].width > 0 ? static_cast<size_t>(columns[c].width) : 0;
      // A text of no more bytes than the width has no more characters either.
      if (width && value.size() > width) {
        const size_t n = Utf8PrefixBytes(value, width);
        if (n < value.size()) {
          ++r.valuesCut;
          return n;
        }
      }
      return value.size();
    });
    order[kept++] = v;
  }
  order.resize(kept);
  store.KeepVersions(order);
  // The table makes its own lists of the rows next: the packet's are no longer needed.
  order = std::vector<uint32_t>();
  packet.states = std::vector<uint8_t>();
  table.DisableControls();
  struct Enable {
    ClientTable& t;
    ~Enable() { t.EnableControls(); }
  } enable{table};
  table.AppendVersions(std::move(store));
  store = VersionStore();
  r.recordsRead = kept;
  r.tookVersions = true;
  FinishMerge(r, packet, fileName, texts);
  return r;
}

MergeResult MergeDataPacket(ClientTable& table, const DataPacket& packet,
                            const PacketReadError* failure, const std::string& fileName,
                            const TLanguageTexts& texts) {
  MergeResult r = StartMerge(packet, failure);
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
  size_t bytes = 0, values = 0;
  for (uint32_t v : order)
    for (const Copy& c : copies)
      if (const auto value = packet.versions.Value(v, c.source)) {
        bytes += value->size();
        ++values;
      }
  table.Reserve(table.Versions().Count() + order.size(), table.Versions().PoolBytes() + bytes,
                table.Versions().ValueCount() + values);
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
        r.warnings.push_back(MissingValueWarning(v, *missing, texts));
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
      r.warnings.push_back(FillMessage(texts.MergeRecordRefused, {std::to_string(v), e.what()}));
    }
  }
  FinishMerge(r, packet, fileName, texts);
  return r;
}

MergeResult MergeDatabaseFile(ClientTable& table, const std::string& fileName) {
  DataPacket packet;
  PacketReadError readError;
  const std::vector<std::string> columns = ColumnsToRead(table);
  const PacketFileRead read = ReadDataPacketFile(fileName, packet, &readError, &columns);
  if (!read.fileError.empty()) {
    MergeResult r;
    r.complete = false;
    r.failure = read.fileError;
    r.warnings.push_back("Impossible de lire le fichier \"" + fileName + "\" : " + read.fileError);
    return r;
  }
  return MergeDataPacket(table, packet, read.complete ? nullptr : &readError, fileName);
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

namespace {

// Copies the file that was read only in part aside as "<path>.bad-<stamp>", byte for byte as it
// was read (`readSize` bytes). Returns the copy's path, or nothing with `error` saying why no
// whole copy was made.
std::string KeepDamagedCopy(const std::string& path, size_t readSize, const TLanguageTexts& texts,
                            std::string& error) {
  std::string kept = path + ".bad-" + Stamp();
  for (int i = 2; core::FileExists(kept) && i < 100; ++i)
    kept = path + ".bad-" + Stamp() + "-" + std::to_string(i);
  // The file was read in pieces, none of them kept: the lock keeps other instances from writing
  // it, so it is read again for its copy.
  ByteBuffer reread;
  if (!ByteBuffer::ReadFile(path, reread, &error)) {
    error = FillMessage(texts.CopySourceUnreadable, {error});
    return {};
  }
  const std::string_view original = reread.View();
  if (original.size() != readSize) {
    error = texts.CopySourceChanged;
    return {};
  }
  // Written from the bytes in memory as they are: no copy of them is made.
  core::AtomicFileWriter writer;
  bool copied = !core::FileExists(kept) && writer.Open(kept, &error);
  if (copied) {
    const bool written = writer.Write(original);
    copied = writer.Commit(&error) && written;  // the commit tells why a write failed
  }
  if (!copied) {
    if (error.empty()) error = FillMessage(texts.CopyExists, {kept});
    return {};
  }
  // Only a copy of every byte read counts as kept.
  std::error_code ec;
  const uintmax_t keptSize = fs::file_size(PathOf(kept), ec);
  if (ec || keptSize != readSize) {
    error = ec ? FillMessage(texts.CopyUnmeasured, {kept, ec.message()})
               : FillMessage(texts.CopyWrongSize,
                             {kept, std::to_string(keptSize), std::to_string(readSize)});
    return {};
  }
  return kept;
}

}  // namespace

// What the open finds before it touches the table: the messages of the folder, the lock and the
// file's size, and the file read into a packet in the table's layout.
struct ReportDatabase::FileStage {
  OpenResult r;
  // Worded once the interface's texts are known: the stage runs while the windows are made,
  // before the program has read its language.
  std::vector<std::function<DatabaseMessage(const TLanguageTexts&)>> messages;
  bool memoryShort = false;          // the file did not fit in memory (`fileSize` bytes)
  std::vector<std::string> columns;  // the file's columns to keep (ColumnsToRead)
  std::vector<ColumnDef> layout;     // the table's columns
  bool folderFailed = false;
  bool fileMissing = false;
  uintmax_t fileSize = 0;
  bool read = false;  // `packet` holds what reading the file gave
  DataPacket packet;
  PacketReadError readError;
  PacketFileRead fileRead;
  std::string error;          // why the file could not be read
  std::exception_ptr thrown;  // anything else that stopped the stage on its thread
};

ReportDatabase::~ReportDatabase() {
  if (reader_.joinable()) reader_.join();
}

void ReportDatabase::BeginOpen() {
  if (started_) return;
  auto stage = std::make_unique<FileStage>();
  stage->columns = ColumnsToRead(cds1);
  stage->layout = cds1.Columns();
  FileStage* const s = stage.get();
  try {
    reader_ = std::thread([this, s] {
      try {
        RunFileStage(*s);
      } catch (...) {
        s->thrown = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    return;  // no thread: the open does it all itself
  }
  started_ = std::move(stage);
}

OpenResult ReportDatabase::OpenReportDatabase(const TLanguageTexts& texts) {
  std::unique_ptr<FileStage> stage = std::move(started_);
  if (stage) {
    reader_.join();
    if (stage->thrown) std::rethrow_exception(stage->thrown);
  } else {
    stage = std::make_unique<FileStage>();
    stage->columns = ColumnsToRead(cds1);
    stage->layout = cds1.Columns();
    RunFileStage(*stage);
  }
  OpenResult& r = stage->r;
  for (const auto& message : stage->messages) r.messages.push_back(message(texts));
  if (stage->folderFailed) {
    cds1.SetReadOnly(true);
    return std::move(r);
  }
  if (stage->fileMissing) {
    StartEmptyDatabase(r);
  } else if (stage->read) {
    try {
      MergeDatabase(*stage, texts);
    } catch (const std::bad_alloc&) {
      // Too many records for the memory there is: whatever was read in part is not the base.
      stage->memoryShort = true;
    }
  }
  if (stage->memoryShort)
    stage->error = FillMessage(texts.MemoryShort, {std::to_string(stage->fileSize)});
  if (!stage->error.empty()) {
    // Never save an empty or partial table over a file that could not even be read.
    readOnly_ = true;
    r.messages.push_back({MessageKind::Error,
                          FillMessage(texts.DatabaseUnreadable, {DatabasePath(), stage->error})});
  }
  if (readOnly_) cds1.SetReadOnly(true);
  r.readOnly = readOnly_;
  return std::move(r);
}

void ReportDatabase::RunFileStage(FileStage& stage) {
  if (!OpenDatabaseFolder(stage)) {
    stage.folderFailed = true;
    return;
  }
  LockDatabaseFile(stage);
  if (core::FileExists(DatabasePath()))
    ReadDatabaseFile(stage);
  else
    stage.fileMissing = true;
}

bool ReportDatabase::OpenDatabaseFolder(FileStage& stage) {
  const std::string folder = DatabaseFolder();
  if (core::DirectoryExists(folder)) return true;
  std::error_code ec;
  fs::create_directories(PathOf(folder), ec);
  if (core::DirectoryExists(folder)) return true;
  // Nothing can be read or written there; saying the file is missing would invite the user to
  // create it.
  readOnly_ = true;
  stage.r.readOnly = true;
  const bool isFile = core::FileExists(folder);
  const std::string why = ec ? ec.message() : std::string();
  stage.messages.push_back([folder, isFile, why](const TLanguageTexts& texts) {
    const std::string reason = isFile
                                   ? FillMessage(texts.DatabaseFolderIsAFile, {folder})
                                   : FillMessage(texts.DatabaseFolderNotMade,
                                                 {folder, why.empty() ? texts.UnknownReason : why});
    return DatabaseMessage{MessageKind::Error, FillMessage(texts.DatabaseFolderUnusable, {reason})};
  });
  return false;
}

void ReportDatabase::LockDatabaseFile(FileStage& stage) {
  const std::string path = DatabasePath();
  std::string lockError;
  switch (lock_.Acquire(path + ".lock", &lockError)) {
    case DatabaseLock::Result::Acquired:
      // No other Pellary writes this file now: what a killed save or copy left beside it can go.
      core::RemoveStaleReplacements(path);
      RemoveStaleKeptCopies(DatabaseFolder());
      break;
    case DatabaseLock::Result::HeldElsewhere:
      readOnly_ = true;
      stage.messages.push_back([](const TLanguageTexts& texts) {
        return DatabaseMessage{MessageKind::Warning, texts.DatabaseHeldElsewhere};
      });
      break;
    case DatabaseLock::Result::Failed:
      readOnly_ = true;
      stage.messages.push_back([lockError](const TLanguageTexts& texts) {
        return DatabaseMessage{MessageKind::Warning,
                               FillMessage(texts.DatabaseLockFailed, {lockError})};
      });
      break;
  }
}

namespace {

// The user (or a copy from a disc or a backup) made the file read-only: the folder would let a
// save replace it, which would undo that behind their back.
bool MarkedReadOnly(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(PathOf(path), ec);
  return !ec && fs::is_regular_file(status) &&
         (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

}  // namespace

void ReportDatabase::ReadDatabaseFile(FileStage& stage) {
  const std::string path = DatabasePath();
  if (!readOnly_ && MarkedReadOnly(path)) {
    // Said at the start, as for a base held by another Pellary, rather than at every close.
    readOnly_ = true;
    stage.messages.push_back([](const TLanguageTexts& texts) {
      return DatabaseMessage{MessageKind::Warning, texts.DatabaseFileReadOnly};
    });
  }
  std::error_code sizeError;
  const uintmax_t fileSize = fs::file_size(PathOf(path), sizeError);
  stage.fileSize = fileSize;
  if (!sizeError && fileSize > kMaxPacketBytes) {
    // Not even a copy aside could be trusted; the file stays exactly as it is.
    readOnly_ = true;
    stage.messages.push_back([path, fileSize](const TLanguageTexts& texts) {
      return DatabaseMessage{MessageKind::Error, FillMessage(texts.DatabaseTooLarge,
                                                             {path, std::to_string(fileSize),
                                                              std::to_string(kMaxPacketBytes)})};
    });
    return;
  }
  try {
    // Read in pieces and in the table's layout, so that the records' versions become the
    // table's as they are: the values are copied once, without the file's markup.
    stage.fileRead =
        ReadDataPacketFile(path, stage.packet, &stage.readError, &stage.columns, &stage.layout);
    if (stage.fileRead.fileError.empty())
      stage.read = true;
    else
      stage.error = stage.fileRead.fileError;
  } catch (const std::bad_alloc&) {
    stage.packet = DataPacket{};  // what was read in part is not the base
    stage.memoryShort = true;
  }
}

void ReportDatabase::MergeDatabase(FileStage& stage, const TLanguageTexts& texts) {
  OpenResult& r = stage.r;
  const std::string path = DatabasePath();
  const size_t readSize = stage.fileRead.bytesRead;
  const MergeResult m =
      MergeDataPacket(cds1, std::move(stage.packet),
                      stage.fileRead.complete ? nullptr : &stage.readError, path, texts);
  r.recordsRead = m.recordsRead;
  if (m.Lossless()) return;
  std::string text;
  for (const std::string& w : m.warnings) text += w + "\n";
  if (m.recordsRead == 0 && readSize > 0) {
    // Damage at the top (a header, the field list, another encoding) loses every record: saving
    // the empty table over the file would leave the user in an empty base. As for a file that
    // cannot be read at all, it stays exactly as it is and nothing is saved.
    readOnly_ = true;
    text += texts.NoRecordRead;
    r.messages.push_back({MessageKind::Error, text});
    return;
  }
  if (!readOnly_) {
    std::string keepError;
    const std::string kept = KeepDamagedCopy(path, readSize, texts, keepError);
    if (!kept.empty()) {
      r.keptCopy = kept;
      text += FillMessage(texts.DamagedFileKept, {kept});
    } else {
      readOnly_ = true;
      text += FillMessage(texts.DamagedFileNotKept, {keepError});
    }
  }
  r.messages.push_back({m.complete ? MessageKind::Warning : MessageKind::Error, text});
}

void ReportDatabase::StartEmptyDatabase(OpenResult& r) {
  r.fileMissing = true;
  r.messages.push_back({MessageKind::Information, kDatabaseMissingMessage});
  try {
    cds1.CreateDataSet();
  } catch (const core::Error&) {
    // The table is open from the start; it stays empty.
  }
}

SaveResult ReportDatabase::SaveReportDatabase(const TLanguageTexts& texts) {
  SaveResult r;
  if (readOnly_) return r;
  try {
    cds1.CheckBrowseMode();
  } catch (const core::Error& e) {
    r.pendingRowRefused = true;
    r.messages.push_back({MessageKind::Error, e.what()});
    return r;
  }
  const std::string folder = DatabaseFolder();
  if (!core::DirectoryExists(folder)) core::CreateDirectories(folder);
  const std::string path = DatabasePath();
  // Made read-only while the program ran.
  if (MarkedReadOnly(path)) {
    r.messages.push_back({MessageKind::Error, FillMessage(texts.SaveFileReadOnly, {path})});
    return r;
  }
  // The packet goes to a temporary file beside the old one in pieces as it is made (the table
  // points into the bytes the file was read from, so they cannot hold it), and replaces the
  // old file only once it is whole and on the disk.
  std::string error;
  core::AtomicFileWriter writer;
  const bool saved =
      writer.Open(path, &error) &&
      WriteDataPacketInPieces(SourceOf(cds1),
                              [&](std::string_view piece) { return writer.Write(piece); }) &&
      writer.Commit(&error);
  if (!saved && error.empty()) writer.Commit(&error);
  if (!saved) {
    r.messages.push_back({MessageKind::Error, FillMessage(texts.SaveFailed, {path, error})});
    return r;
  }
  r.written = true;
  return r;
}

}  // namespace obslog
