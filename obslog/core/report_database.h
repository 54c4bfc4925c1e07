#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "obslog/core/client_table.h"
#include "obslog/core/database_lock.h"
#include "obslog/core/language_table.h"

namespace obslog {

// Messages go back to the caller as data; the main window shows them.
enum class MessageKind { Information, Warning, Error };
struct DatabaseMessage {
  MessageKind kind;
  std::string text;
};

// "--> La base de donnée DATABASE\pellary.xml est introuvable", LF CR, "Cliquez sur OK ...".
extern const char* const kDatabaseMissingMessage;
// Asked after the messages of a save that could not be made when the program closes.
extern const char* const kQuitWithoutSavingQuestion;

struct MergeResult {
  size_t recordsRead = 0;     // rows appended to the table
  size_t recordsSkipped = 0;  // records without a value in a required column
  size_t valuesCut = 0;       // texts longer than their column
  size_t recordsDamaged = 0;  // damaged records the reader passed over
  bool complete = true;       // the whole file could be read
  std::string failure;        // where and why reading stopped
  std::vector<std::string> warnings;
  bool tookVersions = false;  // the table took the packet's versions and the file's bytes
  // Nothing of the file was left out.
  bool Lossless() const { return complete && recordsSkipped == 0 && valuesCut == 0; }
};

// Appends every record of a data packet to the table, field by field by name (exact case),
// each as a new appended row. A record without a required value is skipped with a warning; a
// damaged record is passed over and named with its byte offset; a file that cannot be read to
// its end still gives the records before the failure. Only the columns the table has field
// objects for are read into memory.
MergeResult MergeDatabaseFile(ClientTable& table, const std::string& fileName);
MergeResult MergeDataPacketBytes(ClientTable& table, std::string_view bytes,
                                 const std::string& fileName);
struct DataPacket;
struct PacketReadError;
// From a packet already read; `failure` is what the reader reported (null: the whole file).
// Its messages are worded in `texts`.
MergeResult MergeDataPacket(ClientTable& table, const DataPacket& packet,
                            const PacketReadError* failure, const std::string& fileName,
                            const TLanguageTexts& texts = FrenchTexts());
// The same result; a packet read in the table's layout (ReadOwnedDataPacket with the table's
// columns) into an empty table gives it its versions, with the file's bytes they point into,
// instead of copying them (`packet.versions` is then left empty).
MergeResult MergeDataPacket(ClientTable& table, DataPacket&& packet, const PacketReadError* failure,
                            const std::string& fileName,
                            const TLanguageTexts& texts = FrenchTexts());

struct OpenResult {
  std::vector<DatabaseMessage> messages;  // in the order to show them
  size_t recordsRead = 0;
  bool fileMissing = false;
  bool readOnly = false;
  std::string keptCopy;  // where the original went when it could be read only in part
};

struct SaveResult {
  bool written = false;
  bool pendingRowRefused = false;  // the row being edited could not be posted
  std::vector<DatabaseMessage> messages;
  bool Ok() const { return messages.empty(); }
};

// Pellary's report table and its file "DATABASE\pellary.xml" below the program's directory.
class ReportDatabase {
 public:
  // `directory` plays the current directory; empty means the process's own.
  explicit ReportDatabase(std::string directory = {});
  ~ReportDatabase();

  ClientTable cds1;

  // The directory followed by the path separator; DATABASE and RESULT paths build on it.
  const std::string& AppDir() const { return appDir_; }
  std::string DatabaseFolder() const;
  std::string DatabasePath() const;

  // Start: takes the lock, merges the file into `cds1` or reports that it is missing. A file
  // read only in part is first copied aside as "pellary.xml.bad-<date>-<time>" (checked by its
  // size); when that is impossible, or the file cannot be read at all (too large, say), or
  // another instance holds the lock, or the file is marked read-only, or DATABASE is not a
  // folder, the database is opened read-only so that nothing is ever written over it. The
  // messages are worded in `texts` (the interface's language).
  OpenResult OpenReportDatabase(const TLanguageTexts& texts = FrenchTexts());
  // Starts the part of the open that needs no table (DATABASE made, the lock taken, the file
  // read) on a thread of its own, so that it goes on while the windows are made;
  // OpenReportDatabase then waits for it and finishes the open (the records put into `cds1`, a
  // damaged file kept aside, the messages) exactly as it would have alone. Nothing touches
  // `cds1` before that. Without it, OpenReportDatabase does all of it at once.
  void BeginOpen();

  // Close: posts or cancels a pending row, then replaces the file atomically with the whole
  // table (every version, whatever the filter shows). A read-only database writes nothing; a
  // file made read-only while the program ran is not replaced (the save fails with a message).
  SaveResult SaveReportDatabase(const TLanguageTexts& texts = FrenchTexts());

  bool ReadOnly() const { return readOnly_; }

 private:
  // What the open finds before it touches the table (see FileStage in the source).
  struct FileStage;
  // The steps of OpenReportDatabase, each adding its messages to the result.
  // The folder, the lock and the file read into a packet: nothing here touches `cds1`.
  void RunFileStage(FileStage& stage);
  // DATABASE made when missing; false: it cannot be, and the database is read-only.
  bool OpenDatabaseFolder(FileStage& stage);
  // The lock taken (with what a killed save left cleared away), or the database read-only.
  void LockDatabaseFile(FileStage& stage);
  // The existing file read whole, unless too large (then read-only).
  void ReadDatabaseFile(FileStage& stage);
  // The records read put into the table; a file read only in part is kept aside first.
  void MergeDatabase(FileStage& stage, const TLanguageTexts& texts);
  // No file yet: an empty table, and the message that offers to create the file.
  void StartEmptyDatabase(OpenResult& r);

  std::string appDir_;
  bool readOnly_ = false;
  DatabaseLock lock_;
  // The file stage started by BeginOpen, and the thread running it.
  std::unique_ptr<FileStage> started_;
  std::thread reader_;
};

}  // namespace obslog
