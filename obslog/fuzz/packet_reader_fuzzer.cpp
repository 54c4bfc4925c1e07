// Any bytes: the reader fails cleanly or reads a packet that writes out and reads back to the
// same bytes, and merging it into the report table never breaks the table.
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

  ClientTable table = ClientTable::MakeReportTable();
  const MergeResult merged = MergeDataPacketBytes(table, bytes, "fuzz");
  if (static_cast<size_t>(table.RecordCount()) != merged.recordsRead) std::abort();
  return 0;
}
