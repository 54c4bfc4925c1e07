#pragma once
#include <cstddef>
#include <string>

#include "obslog/core/client_table.h"

namespace obslog {

// Fills the pending row of a report table (in insert or edit mode) with report number `index`:
// every field set, with accents, quotes, a two-line comment, a backslashed link and, now and
// then, Cyrillic text, so that every escape of the file is exercised.
void FillSampleReport(ClientTable& table, size_t index);

// A database file (bytes) holding `count` sample reports as one run of Pellary writes them.
std::string MakeSampleDatabase(size_t count);

}  // namespace obslog
