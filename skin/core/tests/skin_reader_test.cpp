#include "skin/core/skin_reader.h"

#include <gtest/gtest.h>

#include <climits>

#include "skin/core/lzh.h"

namespace skin {
namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

void PutI32(std::vector<uint8_t>& out, int32_t v) {
  const size_t at = out.size();
  out.resize(at + 4);
  for (size_t i = 0; i < 4; ++i) out[at + i] = uint8_t(uint32_t(v) >> (8 * i));
}

// An unpacked container written by hand: header, raw name list, size table, data.
std::vector<uint8_t> RawUnpacked(std::string_view names, const std::vector<int32_t>& sizes,
                                 std::string_view data, int32_t version = 20000,
                                 int32_t nameLength = INT32_MIN) {
  std::vector<uint8_t> out;
  PutI32(out, version);
  PutI32(out, nameLength == INT32_MIN ? int32_t(names.size()) : nameLength);
  PutI32(out, 0x12345678);  // reserved words hold anything
  PutI32(out, -1);
  out.insert(out.end(), names.begin(), names.end());
  for (int32_t s : sizes) PutI32(out, s);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::string Text(const std::vector<uint8_t>& v) { return {v.begin(), v.end()}; }

TEST(SkinReader, NameListsAndLookups) {
  // 35 entries, the description 31st, as in the programs' skin.
  std::vector<SkinEntry> entries;
  for (int i = 1; i <= 35; ++i)
    entries.push_back({i == 31 ? "NightSky.INI" : "Pic" + std::to_string(i) + ".bmp",
                       Bytes("data" + std::to_string(i))});
  entries[4].Data.clear();  // a zero size gives an empty entry
  TSkinReader reader;
  ASSERT_TRUE(reader.ReadSkin(PackSkin(BuildUnpackedSkin(entries))));
  EXPECT_EQ(reader.Count(), 35);
  EXPECT_EQ(reader.Names()[30], "nightsky.ini");  // names are lower-cased

  std::vector<uint8_t> dest{1, 2, 3};
  std::string name = "unchanged";
  ASSERT_TRUE(reader.FindFile(".ini", dest, name));
  EXPECT_EQ(name, "nightsky.ini");
  EXPECT_EQ(Text(dest), "data31");
  EXPECT_TRUE(reader.ExtractFile("PIC12.Bmp", dest));  // any letter case
  EXPECT_EQ(Text(dest), "data12");
  EXPECT_TRUE(reader.ExtractFile("pic5.bmp", dest));
  EXPECT_TRUE(dest.empty());
  EXPECT_FALSE(reader.ExtractFile("pic36.bmp", dest));
  EXPECT_TRUE(dest.empty());
  // FindFile does not lower-case its text, and a miss keeps the name.
  EXPECT_FALSE(reader.FindFile(".INI", dest, name));
  EXPECT_EQ(name, "nightsky.ini");
  EXPECT_TRUE(dest.empty());
}

TEST(SkinReader, NameListSeparators) {
  struct Case {
    const char* names;
    std::vector<std::string> expected;
  } cases[] = {
      {"a.bmp\r\nb.bmp\r\n", {"a.bmp", "b.bmp"}},  // a final break adds nothing
      {"a.bmp\rb.bmp\nc.bmp", {"a.bmp", "b.bmp", "c.bmp"}},
      {"a.bmp\r\n\r\nc.bmp", {"a.bmp", "", "c.bmp"}},  // an empty line is an empty name
      {"a.bmp\n\rc.bmp", {"a.bmp", "", "c.bmp"}},      // LF CR is two breaks
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> sizes(c.expected.size(), 1);
    const std::string data(c.expected.size(), 'x');
    TSkinReader reader;
    ASSERT_TRUE(reader.ReadSkin(PackSkin(RawUnpacked(c.names, sizes, data)))) << c.names;
    EXPECT_EQ(reader.Names(), c.expected) << c.names;
  }
}

TEST(SkinReader, DamagedContainersGiveAStatus) {
  const auto good = RawUnpacked("a.bmp\r\nb.ini\r\n", {3, 2}, "abcde");
  std::vector<uint8_t> manyNames;
  std::string many;
  for (int i = 0; i < 1002; ++i) many += "n\r\n";
  const auto tooMany = RawUnpacked(many, std::vector<int32_t>(1002, 0), "");
  auto withSize = [](int32_t size, const std::vector<uint8_t>& stream) {
    std::vector<uint8_t> c(4 + stream.size());
    for (size_t i = 0; i < 4; ++i) c[i] = uint8_t(uint32_t(size) >> (8 * i));
    std::copy(stream.begin(), stream.end(), c.begin() + 4);
    return c;
  };
  const auto packed = PackSkin(good);
  struct Case {
    const char* what;
    std::vector<uint8_t> container;
    SkinReadStatus expected;
  } cases[] = {
      {"empty", {}, SkinReadStatus::Truncated},
      {"three bytes", {1, 2, 3}, SkinReadStatus::Truncated},
      {"negative size", withSize(-7, LzhEncode(good)), SkinReadStatus::Corrupt},
      {"size below the header", withSize(15, LzhEncode(good)), SkinReadStatus::Corrupt},
      {"size out of proportion", withSize(0x7FFFFFFF, LzhEncode(good)), SkinReadStatus::TooLarge},
      {"stream cut", {packed.begin(), packed.begin() + 12}, SkinReadStatus::Truncated},
      {"size beyond the stream", withSize(int32_t(good.size()) + 200, LzhEncode(good)),
       SkinReadStatus::Truncated},
      {"older version", PackSkin(RawUnpacked("a\r\n", {0}, "", 10000)), SkinReadStatus::BadVersion},
      {"name list past the data", PackSkin(RawUnpacked("a\r\n", {0}, "", 20000, 500)),
       SkinReadStatus::Corrupt},
      {"negative name list", PackSkin(RawUnpacked("a\r\n", {0}, "", 20000, -3)),
       SkinReadStatus::Corrupt},
      {"more than 1001 entries", PackSkin(tooMany), SkinReadStatus::Corrupt},
      {"size table past the data", PackSkin(RawUnpacked("a\r\nb\r\nc\r\n", {0}, "")),
       SkinReadStatus::Corrupt},
      {"negative size", PackSkin(RawUnpacked("a\r\nb\r\n", {-1, 2}, "xy")),
       SkinReadStatus::Corrupt},
      {"sizes past the data", PackSkin(RawUnpacked("a\r\nb\r\n", {3, 3}, "abcde")),
       SkinReadStatus::Corrupt},
  };
  for (const Case& c : cases) {
    TSkinReader reader;
    const SkinReadResult r = reader.ReadSkin(c.container);
    EXPECT_EQ(r.Status, c.expected) << c.what << ": " << r.Message;
    EXPECT_FALSE(r.Message.empty()) << c.what;
    EXPECT_EQ(reader.Count(), 0) << c.what;
  }
  // Each refusal of a size names the limit that refused it: a stream this long could unpack
  // to these sizes, so only the cap refuses them.
  const std::vector<uint8_t> bigStream(7'489'810, 0);
  for (const int32_t size : {237'000'000, 100'000'000, int32_t(kMaxUnpackedSize) + 1}) {
    const SkinReadResult r = TSkinReader().ReadSkin(withSize(size, bigStream));
    EXPECT_EQ(r.Status, SkinReadStatus::TooLarge) << size;
    EXPECT_NE(r.Message.find("above the limit of 67108864 bytes (64 MiB)"), std::string::npos)
        << r.Message;
    EXPECT_EQ(r.Message.find("out of proportion"), std::string::npos) << r.Message;
  }
  const SkinReadResult tiny = TSkinReader().ReadSkin(withSize(0x100000, LzhEncode(good)));
  EXPECT_EQ(tiny.Status, SkinReadStatus::TooLarge);
  EXPECT_NE(tiny.Message.find("out of proportion to"), std::string::npos) << tiny.Message;

  TSkinReader reader;
  const SkinReadResult older = reader.ReadSkin(PackSkin(RawUnpacked("", {}, "", 19999)));
  EXPECT_EQ(older.Version, 19999);
  EXPECT_STREQ(older.Message.c_str(), "This is Older Skin File\rPlease update to new version !");
}

TEST(SkinReader, ExactlyThe1001stEntryStillReads) {
  std::string names;
  for (int i = 0; i < 1001; ++i) {
    names += 'e';
    names += std::to_string(i);
    names += '\n';
  }
  TSkinReader reader;
  ASSERT_TRUE(reader.ReadSkin(PackSkin(RawUnpacked(names, std::vector<int32_t>(1001, 0), ""))));
  EXPECT_EQ(reader.Count(), 1001);
}

TEST(SkinReader, TrailingBytesAfterTheEntriesAreKept) {
  TSkinReader reader;
  ASSERT_TRUE(reader.ReadSkin(PackSkin(RawUnpacked("a\r\n", {2}, "xyzzy"))));
  std::vector<uint8_t> dest;
  ASSERT_TRUE(reader.ExtractFile("a", dest));
  EXPECT_EQ(Text(dest), "xy");
}

TEST(SkinReader, LastMatchPastTheDeclaredSizeIsAccepted) {
  // The last entry ends in a run of "q"; the stream is of the container with more of the run,
  // declared with the container's own size: the match that codes the run crosses that size and
  // is cut there.
  const auto unpacked = RawUnpacked("a.bmp\r\nb.ini\r\n", {4, 10}, "pppp" + std::string(10, 'q'));
  for (size_t tail : {1u, 2u, 30u, 59u}) {
    std::vector<uint8_t> longer = unpacked;
    longer.insert(longer.end(), tail, 'q');
    std::vector<uint8_t> container = PackSkin(unpacked);
    container.resize(4);
    const auto stream = LzhEncode(longer);
    container.insert(container.end(), stream.begin(), stream.end());
    TSkinReader reader;
    const SkinReadResult r = reader.ReadSkin(container);
    ASSERT_TRUE(r) << tail << ": " << r.Message;
    EXPECT_EQ(reader.UnpackedSize(), int64_t(unpacked.size())) << tail;
    std::vector<uint8_t> dest;
    ASSERT_TRUE(reader.ExtractFile("b.ini", dest));
    EXPECT_EQ(Text(dest), std::string(10, 'q')) << tail;
  }
}

TEST(SkinReader, RepeatedNamesGiveTheFirstEntry) {
  TSkinReader reader;
  ASSERT_TRUE(reader.ReadSkin(PackSkin(
      RawUnpacked("a.bmp\r\nA.BMP\r\nx.ini\r\na.bmp\r\ny.ini\r\n", {1, 1, 1, 1, 1}, "12345"))));
  EXPECT_EQ(reader.Count(), 5);
  std::vector<uint8_t> dest;
  ASSERT_TRUE(reader.ExtractFile("A.bmp", dest));
  EXPECT_EQ(Text(dest), "1");
  EXPECT_EQ(Text({reader.Entry("a.bmp").begin(), reader.Entry("a.bmp").end()}), "1");
  std::string name;
  ASSERT_TRUE(reader.FindFile(".ini", dest, name));
  EXPECT_EQ(name, "x.ini");
  EXPECT_EQ(Text(dest), "3");
}

TEST(SkinReader, SkinStreamProperty) {
  std::vector<uint8_t> stream;
  PutI32(stream, 3);
  for (uint8_t b : {7, 8, 9, 10}) stream.push_back(b);
  std::span<const uint8_t> container;
  ASSERT_TRUE(SkinStreamContainer(stream, container));
  EXPECT_EQ(std::vector<uint8_t>(container.begin(), container.end()),
            (std::vector<uint8_t>{7, 8, 9}));
  std::vector<uint8_t> none;
  PutI32(none, 0);
  ASSERT_TRUE(SkinStreamContainer(none, container));
  EXPECT_TRUE(container.empty());
  std::vector<uint8_t> tooLong;
  PutI32(tooLong, 10);
  tooLong.push_back(1);
  EXPECT_FALSE(SkinStreamContainer(tooLong, container));
  EXPECT_FALSE(SkinStreamContainer(std::vector<uint8_t>{1, 0}, container));
}

}  // namespace
}  // namespace skin
