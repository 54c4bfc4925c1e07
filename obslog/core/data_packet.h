#pragma once
#include <cstdint>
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

// What a file holds once read: its columns, its row versions (numbered in file order) with their
// states, and its change log. Texts are UTF-8; picture values are bytes.
struct DataPacket {
  std::vector<ColumnDef> columns;
  VersionStore versions;
  std::vector<uint8_t> states;
  std::vector<ChangeLogEntry> changeLog;
  bool complete = false;  // the whole file was read

  // The records (versions neither replaced nor deleted) in browse order: appended rows in their
  // order, and an edited row in the place of the version it replaced, as the change log tells.
  std::vector<uint32_t> RecordOrder() const;
  int ColumnIndex(std::string_view name) const;
};

struct PacketReadError {
  size_t offset = 0;  // byte offset in the file where reading failed
  size_t row = 0;     // 1-based ROW being read, 0 outside the rows
  std::string reason;
  std::string Text() const;  // "octet 1234, enregistrement 17 : ..."
};

// Reads a whole packet. On failure returns false and keeps in `packet` what was read before the
// failure: the columns and every complete row before it.
bool ReadDataPacket(std::string_view bytes, DataPacket& packet, PacketReadError* error);
// The same, keeping the file's bytes in the packet (values that need no decoding are not
// copied); `packet.versions.TakeBase()` gives them back.
bool ReadOwnedDataPacket(std::string bytes, DataPacket& packet, PacketReadError* error);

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

// Attribute value escaping of the file, for one value: UTF-8 in, Windows-1252 bytes out, with
// the nine escapes and "&#N;" for characters Windows-1252 cannot hold.
void AppendEscapedText(std::string_view utf8, std::string& out);

}  // namespace obslog
