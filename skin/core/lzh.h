#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace skin {

// LZHUF: LZSS over a 4096-byte ring with matches of 3 to 60 bytes, literals and match lengths
// coded by an adaptive Huffman tree, the upper 6 bits of match positions by a fixed prefix code.
namespace lzh {
constexpr int N = 4096;                     // ring buffer size
constexpr int F = 60;                       // longest match
constexpr int Threshold = 2;                // a match is longer than this
constexpr int NChar = 256 - Threshold + F;  // 314 symbols
constexpr int T = 2 * NChar - 1;            // 627 tree nodes
constexpr int R = T - 1;                    // root
constexpr unsigned MaxFreq = 0x8000;
constexpr int FirstWrite = N - F;  // 4036: where the first byte goes in the ring
}  // namespace lzh

enum class LzhStatus {
  Ok,
  Truncated,  // the stream ended before the declared size was produced
};

// The adaptive Huffman model shared by the decoder and the encoder.
class LzhModel {
 public:
  void StartHuff();
  void Update(int c);
  void Reconst();

  std::array<uint16_t, lzh::T + 1> freq{};           // the last one is a sentinel
  std::array<uint16_t, lzh::T + lzh::NChar> prnt{};  // nodes, then leaves
  std::array<uint16_t, lzh::T> son{};
};

// The fixed prefix code of the upper 6 bits of a position, generated from the code lengths
// (3 bits for 0, 4 for 1-3, 5 for 4-11, 6 for 12-23, 7 for 24-47, 8 for 48-63).
struct LzhPositionTables {
  std::array<uint8_t, 256> dCode{};  // upper 6 bits by the first 8 bits read
  std::array<uint8_t, 256> dLen{};   // code length by the first 8 bits read
  std::array<uint8_t, 64> pCode{};   // first 8 bits (code left-aligned) by upper 6 bits
  std::array<uint8_t, 64> pLen{};    // code length by upper 6 bits
};
const LzhPositionTables& PositionTables();

// The decoder. Bits are taken most significant first; missing input reads as zero bits but is
// reported: a stream that needs more bits than it has is Truncated.
class TLZH {
 public:
  // Decodes exactly `size` bytes (none for size <= 0) into `output` (replaced); a last match
  // that runs past `size` is cut to it.
  LzhStatus Decode(int64_t size, std::vector<uint8_t>& output, std::span<const uint8_t> input);

 private:
  LzhModel model_;
  std::array<uint8_t, lzh::N + lzh::F - 1> ring_{};
};

// The encoder matching TLZH: positions are written as distance - 1, matches are 3 to 60 bytes
// and never run past the end of the input; the last byte is padded with zero bits.
std::vector<uint8_t> LzhEncode(std::span<const uint8_t> input);

const char* LzhStatusText(LzhStatus status);

}  // namespace skin
