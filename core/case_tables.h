#pragma once
// The simple case mappings of Unicode, as tables written at build time from the Unicode Character
// Database (core/tools/case_table_maker.cpp): a code point's block of 128 gives the row of
// differences that holds its mapping. Code points past the last block map to themselves.
#include <cstddef>
#include <cstdint>

namespace core::case_tables {

constexpr int kBlockBits = 7;

struct CaseTable {
  const uint8_t* blocks;  // row of each block
  size_t blockCount;
  const int32_t* deltas;  // rows of 128 differences
};

extern const CaseTable kUpper;  // simple upper case (UnicodeData.txt)
extern const CaseTable kLower;  // simple lower case (UnicodeData.txt)
extern const CaseTable kFold;   // simple case folding (CaseFolding.txt, C and S)

inline char32_t Map(const CaseTable& t, char32_t cp) {
  const size_t block = cp >> kBlockBits;
  if (block >= t.blockCount) return cp;
  const size_t row = static_cast<size_t>(t.blocks[block]) << kBlockBits;
  return cp + static_cast<char32_t>(t.deltas[row | (cp & ((1u << kBlockBits) - 1))]);
}

}  // namespace core::case_tables
