#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "obslog/core/client_table.h"
#include "obslog/core/report_columns.h"
#include "obslog/core/version_store.h"

namespace obslog {

// The XML data packet file: one line of Windows-1252 text holding the columns, the change log
// and every stored row version. It is not well-formed XML ("/" in the attribute name
// "web_nb/s", 8-bit text without an encoding declaration), so it has a reader of its own.

struct PacketReadError {
  size_t offset = 0;  // byte offset in the file where reading failed
  size_t row = 0;     // 1-based ROW being read, 0 outside the rows
  std::string reason;
  std::string Text() const;  // "octet 1234, enregistrement 17 : ..."
};

// What a file holds once read: its columns, its row versions (numbered in file order) with their
// states, and its change log. Texts are UTF-8; picture values are bytes.
struct DataPacket {
  std::vector<ColumnDef> columns;
  VersionStore versions;
  std::vector<uint8_t> states;
  std::vector<ChangeLogEntry> changeLog;
  bool complete = false;  // the whole file was read, nothing passed over
  bool readToEnd =
      false;  // reading reached the end of the packet (it may have passed over records)
  // Damaged records passed over, in file order: reading resumed at the next record. The versions
  // and the change log are numbered without them.
  std::vector<PacketReadError> skipped;

  // The records (versions neither replaced nor deleted) in browse order: appended rows in their
  // order, and an edited row in the place of the version it replaced, as the change log tells.
  std::vector<uint32_t> RecordOrder() const;
  int ColumnIndex(std::string_view name) const;
};

// The largest file the reader takes.
inline constexpr size_t kMaxPacketBytes = VersionStore::kMaxBaseBytes;

// Reads a whole packet. A UTF-8 byte-order mark before it is accepted. A damaged record is
// passed over (listed in `packet.skipped`) and reading goes on at the next one. Returns true
// when the whole file was read with nothing passed over; otherwise `error` tells where reading
// stopped, or, when it reached the end, the first record passed over, and `packet` keeps the
// columns and every complete row read.
// With `onlyColumns`, the packet keeps the columns of those names alone (in file order): the
// others are still checked but their values are not kept, so memory follows the file's size
// and not its columns times its rows.
bool ReadDataPacket(std::string_view bytes, DataPacket& packet, PacketReadError* error,
                    const std::vector<std::string>* onlyColumns = nullptr);
// The same, keeping the file's bytes in the packet (values that need no decoding are not
// copied; a decoded value is written over the attribute it was read from when it fits, so the
// base no longer holds the file as it was). With `layout` (a
// table's columns), the packet takes those columns instead of the file's, and each kept column of
// the file is stored under the layout's column of the same name (exact case), so that the versions
// can become the table's as they are; a kept column the layout lacks is not kept.
bool ReadOwnedDataPacket(ByteBuffer bytes, DataPacket& packet, PacketReadError* error,
                         const std::vector<std::string>* onlyColumns = nullptr,
                         const std::vector<ColumnDef>* layout = nullptr);

// Reads a packet from a file a piece at a time, through one buffer of about a megabyte that is
// reused, copying each value into the packet's store: no buffer of the file's size, and the store
// holds the values alone (not the file's markup). Otherwise as ReadOwnedDataPacket; the packet
// keeps no base.
struct PacketFileRead {
  bool complete = false;  // as ReadDataPacket's result
  std::string fileError;  // the file could not be opened or read (then the packet is empty)
  size_t bytesRead = 0;   // the file's size as read, to its end
};
PacketFileRead ReadDataPacketFile(const std::string& path, DataPacket& packet,
                                  PacketReadError* error,
                                  const std::vector<std::string>* onlyColumns = nullptr,
                                  const std::vector<ColumnDef>* layout = nullptr);

// What the writer needs to know of a table.
struct PacketSource {
  std::span<const ColumnDef> columns;
  const VersionStore* versions = nullptr;
  std::span<const uint8_t> states;
  std::span<const ChangeLogEntry> changeLog;
  std::span<const uint32_t> browseOrder;  // written instead of all versions when the log is empty
};
PacketSource SourceOf(const ClientTable& table);
PacketSource SourceOf(const DataPacket& packet, const std::vector<uint32_t>& order);

// Appends the whole packet to `out` (which it does not clear).
void WriteDataPacket(const PacketSource& source, std::string& out);
std::string WriteDataPacket(const PacketSource& source);
// The same bytes in pieces of about a megabyte, each passed to `write` as soon as it is made, so
// that the packet never needs to be in memory whole. Stops at the first piece `write` refuses
// and returns false.
bool WriteDataPacketInPieces(const PacketSource& source,
                             const std::function<bool(std::string_view)>& write);

// Attribute value escaping of the file, for one value: UTF-8 in, Windows-1252 bytes out, with
// the nine escapes and "&#N;" for characters Windows-1252 cannot hold.
void AppendEscapedText(std::string_view utf8, std::string& out);

}  // namespace obslog
