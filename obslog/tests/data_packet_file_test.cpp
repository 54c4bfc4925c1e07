// The file reader, which reads a packet a piece at a time through one reused buffer, against the
// reader of the whole text: the same packet, the same damage found at the same offsets, whatever
// falls on the edges of the pieces.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "obslog/core/data_packet.h"
#include "obslog/tools/sample_reports.h"
#include "test_support.h"
#include "test_support/test_folder.h"

namespace obslog {
namespace {

constexpr size_t kEdge = size_t{1} << 20;  // where the reader's first piece ends

void ExpectSameError(const PacketReadError& a, const PacketReadError& b) {
  EXPECT_EQ(a.offset, b.offset);
  EXPECT_EQ(a.row, b.row);
  EXPECT_EQ(a.reason, b.reason);
}

// Reads `bytes` from a file and as a whole text, and checks that both give the same.
void ExpectReadAlike(const std::string& dir, const std::string& bytes, bool complete,
                     const std::vector<std::string>* only = nullptr) {
  const std::string path = dir + "/packet.xml";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  DataPacket whole, pieces;
  PacketReadError wholeError, piecesError;
  ASSERT_EQ(ReadDataPacket(bytes, whole, &wholeError, only), complete) << wholeError.Text();
  const PacketFileRead read = ReadDataPacketFile(path, pieces, &piecesError, only);
  EXPECT_TRUE(read.fileError.empty()) << read.fileError;
  EXPECT_EQ(read.complete, complete);
  EXPECT_EQ(read.bytesRead, bytes.size());
  EXPECT_EQ(pieces.complete, whole.complete);
  EXPECT_EQ(pieces.readToEnd, whole.readToEnd);
  if (!complete) ExpectSameError(piecesError, wholeError);
  ASSERT_EQ(pieces.skipped.size(), whole.skipped.size());
  for (size_t i = 0; i < whole.skipped.size(); ++i)
    ExpectSameError(pieces.skipped[i], whole.skipped[i]);
  ASSERT_EQ(pieces.columns.size(), whole.columns.size());
  for (size_t c = 0; c < whole.columns.size(); ++c)
    EXPECT_EQ(pieces.columns[c].name, whole.columns[c].name);
  EXPECT_EQ(pieces.states, whole.states);
  ASSERT_EQ(pieces.changeLog.size(), whole.changeLog.size());
  for (size_t i = 0; i < whole.changeLog.size(); ++i) {
    EXPECT_EQ(pieces.changeLog[i].version, whole.changeLog[i].version);
    EXPECT_EQ(pieces.changeLog[i].replaced, whole.changeLog[i].replaced);
    EXPECT_EQ(pieces.changeLog[i].kind, whole.changeLog[i].kind);
  }
  ASSERT_EQ(pieces.versions.Count(), whole.versions.Count());
  for (uint32_t v = 1; v <= whole.versions.Count(); ++v)
    for (size_t c = 0; c < whole.columns.size(); ++c)
      ASSERT_EQ(pieces.versions.Value(v, c), whole.versions.Value(v, c)) << v << " " << c;
  // The values are the store's own: nothing points into a buffer of the file.
  EXPECT_TRUE(pieces.versions.Base().empty());
}

// A sample database of several pieces; each case damages it around the edge of the first piece
// (or the second), or makes a value longer than a piece.
TEST(DataPacketFileReader, ReadsAsTheWholeTextDoesAcrossPieceEdges) {
  const nltest::TestFolder dirFolder;
  const std::string dir = dirFolder.Path();
  const std::string file = MakeSampleDatabase(2500);
  ASSERT_GT(file.size(), 3 * kEdge);
  using Change = std::string (*)(std::string);
  struct Case {
    const char* name;
    Change change;
    bool complete;
  };
  const std::vector<Case> cases = {
      {"as written", [](std::string s) { return s; }, true},
      {"an unknown entity on the edge",
       [](std::string s) { return s.insert(s.find("=\"", kEdge - 3) + 2, "&zz;"); }, false},
      {"an entity cut by the edge",
       [](std::string s) { return s.insert(s.find("=\"", kEdge - 6) + 2, "&#233;&amp;"); }, true},
      {"8-bit text on the edge",
       [](std::string s) { return s.insert(s.find("=\"", kEdge - 4) + 2, "\xE9t\xE9"); }, true},
      {"a lost quote: the value runs over the edge into the next record",
       [](std::string s) { return s.erase(s.find('"', kEdge - 1), 1); }, false},
      {"a broken tag name on the edge",
       [](std::string s) { return s.replace(s.find("<ROW ", kEdge - 3), 4, "<RXW"); }, false},
      {"two damaged records, in the first and the third piece",
       [](std::string s) {
         s.insert(s.find("=\"", 3 * kEdge - 2) + 2, "&zz;");
         return s.insert(s.find("=\"", kEdge - 2) + 2, "&zz;");
       },
       false},
      {"cut in the second piece", [](std::string s) { return s.substr(0, kEdge + 12345); }, false},
      {"text after the packet", [](std::string s) { return s + " x"; }, false},
      {"blanks after the packet", [](std::string s) { return s + std::string(kEdge + 7, ' '); },
       true},
      {"a byte-order mark", [](std::string s) { return "\xEF\xBB\xBF" + s; }, true},
      {"damage in the header: the rest is read for its size",
       [](std::string s) { return s.replace(s.find("<FIELDS>"), 8, "<FIELDZ>"); }, false},
      {"a value longer than three pieces",
       [](std::string s) {
         return s.insert(s.find(" nom=\"", s.find("<ROW")) + 6, std::string(3 * kEdge + 5, 'x'));
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectReadAlike(dir, c.change(file), c.complete);
  }
  // Some columns alone, with the damage still found in the others.
  const std::vector<std::string> only = {"nom", "lieu"};
  ExpectReadAlike(dir, cases[1].change(file), false, &only);
  std::filesystem::remove_all(dir);
}

TEST(DataPacketFileReader, AFileThatCannotBeOpenedIsNoPacket) {
  const nltest::TestFolder dirFolder;
  const std::string dir = dirFolder.Path();
  DataPacket p;
  PacketReadError e;
  const PacketFileRead read = ReadDataPacketFile(dir + "/absent.xml", p, &e);
  EXPECT_FALSE(read.complete);
  EXPECT_FALSE(read.fileError.empty());
  EXPECT_EQ(p.versions.Count(), 0u);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace obslog
