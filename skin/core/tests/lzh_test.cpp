#include "skin/core/lzh.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace skin {
namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

std::vector<uint8_t> RoundTrip(const std::vector<uint8_t>& data) {
  const std::vector<uint8_t> packed = LzhEncode(data);
  std::vector<uint8_t> out;
  TLZH decoder;
  EXPECT_EQ(decoder.Decode(int64_t(data.size()), out, packed), LzhStatus::Ok);
  return out;
}

std::vector<uint8_t> Random(size_t n, uint32_t seed, int alphabet = 256) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v(n);
  for (auto& b : v) b = uint8_t(rng() % unsigned(alphabet));
  return v;
}

// The tables as published, typed out rather than generated.
TEST(LzhTables, PositionCodeMatchesThePublishedTables) {
  const uint8_t published[64] = {0x00, 0x20, 0x30, 0x40, 0x50, 0x58, 0x60, 0x68, 0x70, 0x78, 0x80,
                                 0x88, 0x90, 0x94, 0x98, 0x9C, 0xA0, 0xA4, 0xA8, 0xAC, 0xB0, 0xB4,
                                 0xB8, 0xBC, 0xC0, 0xC2, 0xC4, 0xC6, 0xC8, 0xCA, 0xCC, 0xCE, 0xD0,
                                 0xD2, 0xD4, 0xD6, 0xD8, 0xDA, 0xDC, 0xDE, 0xE0, 0xE2, 0xE4, 0xE6,
                                 0xE8, 0xEA, 0xEC, 0xEE, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6,
                                 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};
  const auto& t = PositionTables();
  for (int v = 0; v < 64; ++v) {
    EXPECT_EQ(t.pCode[v], published[v]) << v;
    const int len = v == 0 ? 3 : v < 4 ? 4 : v < 12 ? 5 : v < 24 ? 6 : v < 48 ? 7 : 8;
    EXPECT_EQ(t.pLen[v], len) << v;
  }
  // Decoding side: each value owns 2^(8 - length) consecutive entries from its code.
  struct Range {
    int first, last, code, len;
  };
  const Range ranges[] = {{0x00, 0x1F, 0, 3},  {0x20, 0x2F, 1, 4},  {0x40, 0x4F, 3, 4},
                          {0x50, 0x57, 4, 5},  {0x88, 0x8F, 11, 5}, {0x90, 0x93, 12, 6},
                          {0xBC, 0xBF, 23, 6}, {0xC0, 0xC1, 24, 7}, {0xEE, 0xEF, 47, 7},
                          {0xF0, 0xF0, 48, 8}, {0xFF, 0xFF, 63, 8}};
  for (const Range& r : ranges)
    for (int i = r.first; i <= r.last; ++i) {
      EXPECT_EQ(t.dCode[i], r.code) << i;
      EXPECT_EQ(t.dLen[i], r.len) << i;
    }
}

// The first code of a symbol follows from the starting tree alone: leaf positions 0..313 hold
// the symbols, and position p's parent is 314 + p / 2 up to the root 626; an odd position is a
// second child. Sent from the root down, most significant bit first.
std::string StartCode(int symbol) {
  std::string bits;
  for (int p = symbol; p != 626; p = 314 + p / 2) bits.insert(bits.begin(), char('0' + (p & 1)));
  return bits;
}

std::vector<uint8_t> PackBits(const std::string& bits) {
  std::vector<uint8_t> out((bits.size() + 7) / 8, 0);
  for (size_t i = 0; i < bits.size(); ++i)
    if (bits[i] == '1') out[i / 8] |= uint8_t(0x80 >> (i % 8));
  return out;
}

TEST(LzhDecode, KnownStreamsFromTheStartingTree) {
  ASSERT_EQ(StartCode('A'), "111001101");
  ASSERT_EQ(StartCode(256), "10001100");
  struct Case {
    const char* what;
    std::string bits;
    std::string expected;
  } cases[] = {
      {"literal", StartCode('A'), "A"},
      // A 3-byte match (symbol 256) at position 0: upper bits "000", then six zero bits.
      {"match, shortest position code", StartCode(256) + "000" + "000000", "   "},
      // Position 4032: upper 63 is "11111111", reaching back into the blanks the ring starts
      // with.
      {"match, longest position code", StartCode(256) + "11111111" + "000000", "   "},
      // Position 4095 reaches the part of the ring no stream has written yet: blanks, never
      // whatever memory held.
      {"match into the never-written ring", StartCode(256) + "11111111" + "111111", "   "},
  };
  for (const Case& c : cases) {
    const auto stream = PackBits(c.bits);
    std::vector<uint8_t> out;
    TLZH decoder;
    EXPECT_EQ(decoder.Decode(int64_t(c.expected.size()), out, stream), LzhStatus::Ok) << c.what;
    EXPECT_EQ(std::string(out.begin(), out.end()), c.expected) << c.what;
  }
  // The encoder writes the same first code.
  EXPECT_EQ(LzhEncode(Bytes("A")), PackBits(StartCode('A')));
}

TEST(LzhRoundTrip, SizesAroundTheRingAndMatchLimits) {
  std::string text;
  while (text.size() < 9000)
    text += "Noctilane skin ring wrap text, line " + std::to_string(text.size() % 97) + "\r\n";
  for (size_t n : {0u, 1u, 3u, 59u, 60u, 61u, 4035u, 4036u, 4037u, 4096u, 4097u, 8192u, 9000u}) {
    const std::vector<uint8_t> data(text.begin(), text.begin() + std::ptrdiff_t(n));
    EXPECT_EQ(RoundTrip(data), data) << n;
  }
}

TEST(LzhRoundTrip, ContentKinds) {
  std::vector<uint8_t> allBytes;
  for (int rep = 0; rep < 3; ++rep)
    for (int b = 0; b < 256; ++b) allBytes.push_back(uint8_t(b));
  std::vector<uint8_t> blanks(5000, ' ');
  std::vector<uint8_t> zeros(70000, 0);
  // A long run of one short pattern: matches of every distance up to the ring size.
  std::vector<uint8_t> repeated;
  while (repeated.size() < 65536) {
    const auto block = Random(1500, uint32_t(repeated.size() / 1500 % 5), 256);
    repeated.insert(repeated.end(), block.begin(), block.end());
  }
  repeated.resize(65536);
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
  } cases[] = {
      {"all byte values", allBytes},
      {"blanks (the ring's start)", blanks},
      {"zeros", zeros},
      {"64 KB of repeated blocks", repeated},
      {"64 KB random", Random(65536, 7)},
      {"small alphabet", Random(40000, 9, 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundTrip(c.data), c.data) << c.what;
}

TEST(LzhModelTest, RebuildKeepsTheTreeConsistent) {
  // Random literals push the root's frequency to the limit several times.
  LzhModel m;
  m.StartHuff();
  std::mt19937 rng(3);
  int rebuilds = 0;
  for (int i = 0; i < 100000; ++i) {
    if (m.freq[lzh::R] == lzh::MaxFreq) ++rebuilds;
    m.Update(int(rng() % 40) * (i % 7 == 0 ? 7 : 1) % lzh::NChar);
  }
  EXPECT_GE(rebuilds, 2);
  for (int i = 0; i + 1 < lzh::T; ++i) EXPECT_LE(m.freq[i], m.freq[i + 1]) << i;
  for (int i = 0; i < lzh::T; ++i) {
    const int s = m.son[i];
    if (s >= lzh::T) {
      EXPECT_EQ(m.prnt[s], i);
    } else {
      EXPECT_EQ(m.prnt[s], i);
      EXPECT_EQ(m.prnt[s + 1], i);
      EXPECT_EQ(m.freq[i], m.freq[s] + m.freq[s + 1]);
    }
  }
  // And a stream long enough to rebuild round-trips.
  const auto data = Random(150000, 11, 200);
  EXPECT_EQ(RoundTrip(data), data);
}

TEST(LzhEncodeTest, MatchesNeverRunPastTheEnd) {
  // Repeated bytes end in the middle of what would be a 60-byte match.
  for (size_t n : {62u, 100u, 119u, 121u, 4099u})
    EXPECT_EQ(RoundTrip(std::vector<uint8_t>(n, 'x')), std::vector<uint8_t>(n, 'x')) << n;
}

TEST(LzhDecode, DamagedStreamsAreReported) {
  const auto data = Random(20000, 5, 16);
  const auto packed = LzhEncode(data);
  struct Case {
    const char* what;
    std::vector<uint8_t> stream;
    int64_t size;
    LzhStatus expected;
  } cases[] = {
      {"empty stream", {}, 10, LzhStatus::Truncated},
      {"cut in half",
       {packed.begin(), packed.begin() + std::ptrdiff_t(packed.size() / 2)},
       int64_t(data.size()),
       LzhStatus::Truncated},
      {"size beyond the stream", packed, int64_t(data.size()) + 5000, LzhStatus::Truncated},
      {"no size", packed, 0, LzhStatus::Ok},
      {"negative size", packed, -5, LzhStatus::Ok},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    TLZH decoder;
    EXPECT_EQ(decoder.Decode(c.size, out, c.stream), c.expected) << c.what;
    if (c.size <= 0) {
      EXPECT_TRUE(out.empty()) << c.what;
    }
  }
}

// The format lets the last match run up to 59 bytes past the declared size; the output is that
// size, and a stream that ends before it stays an error.
TEST(LzhDecode, LastMatchPastTheDeclaredSizeIsCut) {
  // 100 bytes: a literal, a 60-byte match, a 39-byte match.
  const std::vector<uint8_t> xs(100, 'x');
  const auto packed = LzhEncode(xs);
  struct Case {
    const char* what;
    std::vector<uint8_t> stream;
    int64_t size;
    std::string expected;
  } cases[] = {
      {"3-byte match, 2 declared", PackBits(StartCode(256) + "000000000"), 2, "  "},
      {"3-byte match, 1 declared", PackBits(StartCode(256) + "000000000"), 1, " "},
      // Symbol 313 is the longest match, 60 bytes: 59 past a size of 1.
      {"60-byte match, 1 declared", PackBits(StartCode(313) + "000000000"), 1, " "},
      {"cut one byte into the last match", packed, 62, std::string(62, 'x')},
      {"cut one byte before its end", packed, 99, std::string(99, 'x')},
      {"cut at a match boundary", packed, 61, std::string(61, 'x')},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    TLZH decoder;
    EXPECT_EQ(decoder.Decode(c.size, out, c.stream), LzhStatus::Ok) << c.what;
    EXPECT_EQ(std::string(out.begin(), out.end()), c.expected) << c.what;
  }
  // The same stream without its last bytes still runs out before the declared size.
  std::vector<uint8_t> out;
  TLZH decoder;
  EXPECT_EQ(decoder.Decode(99, out, std::span(packed).first(packed.size() - 2)),
            LzhStatus::Truncated);
}

TEST(LzhDecode, DecoderObjectIsReusable) {
  TLZH decoder;
  const auto a = Random(3000, 1), b = Random(5000, 2, 4);
  std::vector<uint8_t> out;
  ASSERT_EQ(decoder.Decode(int64_t(a.size()), out, LzhEncode(a)), LzhStatus::Ok);
  EXPECT_EQ(out, a);
  ASSERT_EQ(decoder.Decode(int64_t(b.size()), out, LzhEncode(b)), LzhStatus::Ok);
  EXPECT_EQ(out, b);
}

}  // namespace
}  // namespace skin
