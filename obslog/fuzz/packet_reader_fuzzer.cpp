// Any bytes: the reader fails cleanly or reads a packet that writes out and reads back to the
// same bytes; reading only some columns gives the same records, values and faults; merging it
// into the report table never breaks the table.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "obslog/core/data_packet.h"
#include "obslog/core/report_database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace obslog;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  DataPacket packet;
  PacketReadError error;
  const bool ok = ReadDataPacket(bytes, packet, &error);
  if (!ok && (error.offset > size || error.reason.empty())) std::abort();
  if (ok != (packet.readToEnd && packet.skipped.empty())) std::abort();
  size_t lastOffset = 0;
  for (const PacketReadError& s : packet.skipped) {
    if (s.offset > size || s.offset < lastOffset || s.reason.empty()) std::abort();
    lastOffset = s.offset;
  }
  const std::vector<uint32_t> order = packet.RecordOrder();
  for (uint32_t v : order)
    if (v == 0 || v > packet.versions.Count()) std::abort();

  if (ok) {
    const std::string written = WriteDataPacket(SourceOf(packet, order));
    DataPacket again;
    if (!ReadDataPacket(written, again, &error)) std::abort();
    if (again.columns.size() != packet.columns.size()) std::abort();
    if (WriteDataPacket(SourceOf(again, again.RecordOrder())) != written) std::abort();
  }

  // Every other column left out: the same records with the same values, the same faults.
  std::vector<std::string> some;
  for (size_t c = 0; c < packet.columns.size(); c += 2) some.push_back(packet.columns[c].name);
  DataPacket part;
  PacketReadError partError;
  if (ReadDataPacket(bytes, part, &partError, &some) != ok) std::abort();
  if (!ok && partError.Text() != error.Text()) std::abort();
  if (part.skipped.size() != packet.skipped.size() || part.columns.size() != some.size())
    std::abort();
  if (part.RecordOrder() != order) std::abort();
  for (uint32_t v : order)
    for (size_t c = 0; c < part.columns.size(); ++c)
      if (part.versions.Value(v, c) != packet.versions.Value(v, 2 * c)) std::abort();

  ClientTable table = ClientTable::MakeReportTable();
  const MergeResult merged = MergeDataPacketBytes(table, bytes, "fuzz");
  if (static_cast<size_t>(table.RecordCount()) != merged.recordsRead) std::abort();
  return 0;
}
