#include "core/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/text.h"
#include "test_support/test_folder.h"

using namespace core;

namespace {
class FilesTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_.File(name); }
  nltest::TestFolder folder_;
  const std::filesystem::path dir_{folder_.Path()};
};
}  // namespace

TEST_F(FilesTest, TextLinesAreCp1252WithCrLf) {
  const std::vector<std::string> lines = {"France: Paris;48;52;0;N;2;20;0;E", "",
                                          "Fran\xC3\xA7"
                                          "ais \xE2\x82\xAC"};
  ASSERT_TRUE(WriteTextLines(Path("a.txt"), lines));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(Path("a.txt"), bytes));
  EXPECT_EQ(bytes,
            "France: Paris;48;52;0;N;2;20;0;E\r\n\r\nFran\xE7"
            "ais \x80\r\n");
  std::vector<std::string> back;
  ASSERT_TRUE(ReadTextLines(Path("a.txt"), back));
  EXPECT_EQ(back, lines);
}

TEST_F(FilesTest, UnstorableCharacterWritesNothing) {
  ASSERT_TRUE(WriteTextLines(Path("b.txt"), {"old"}));
  std::string error;
  EXPECT_FALSE(WriteTextLines(Path("b.txt"), {"ok", "\xD0\x9C"}, &error));
  EXPECT_NE(error.find("Line 2"), std::string::npos);
  std::vector<std::string> back;
  ASSERT_TRUE(ReadTextLines(Path("b.txt"), back));
  EXPECT_EQ(back, std::vector<std::string>{"old"});
}

TEST_F(FilesTest, AtomicReplaceLeavesNoTemporaryFiles) {
  ASSERT_TRUE(ReplaceFileAtomically(Path("c.bin"), "first"));
  ASSERT_TRUE(ReplaceFileAtomically(Path("c.bin"), std::string("sec\0ond", 7)));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(Path("c.bin"), bytes));
  EXPECT_EQ(bytes, std::string("sec\0ond", 7));
  int count = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) (void)e, ++count;
  EXPECT_EQ(count, 1);
  std::string error;
  EXPECT_FALSE(ReplaceFileAtomically(Path("missing/dir/c.bin"), "x", &error));
  EXPECT_FALSE(error.empty());
}

// Written in pieces: the file appears whole at the commit; a writer dropped before it leaves the
// old file and no temporary file.
TEST_F(FilesTest, AtomicWriterInPieces) {
  ASSERT_TRUE(ReplaceFileAtomically(Path("d.xml"), "old"));
  {
    AtomicFileWriter dropped;
    ASSERT_TRUE(dropped.Open(Path("d.xml")));
    ASSERT_TRUE(dropped.Write("half of the new"));
  }
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(Path("d.xml"), bytes));
  EXPECT_EQ(bytes, "old");
  AtomicFileWriter writer;
  ASSERT_TRUE(writer.Open(Path("d.xml")));
  for (const char* piece : {"one ", "", "two ", "three"}) ASSERT_TRUE(writer.Write(piece));
  ASSERT_TRUE(ReadFileBytes(Path("d.xml"), bytes));
  EXPECT_EQ(bytes, "old");
  std::string error;
  ASSERT_TRUE(writer.Commit(&error)) << error;
  ASSERT_TRUE(ReadFileBytes(Path("d.xml"), bytes));
  EXPECT_EQ(bytes, "one two three");
  int count = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) (void)e, ++count;
  EXPECT_EQ(count, 1);
  AtomicFileWriter nowhere;
  EXPECT_FALSE(nowhere.Open(Path("missing/dir/d.xml"), &error));
  EXPECT_FALSE(nowhere.Write("x"));
  EXPECT_FALSE(nowhere.Commit(&error));
}

// Megabytes in pieces, the disk taking them as they come (on Windows a flush on a thread of the
// writer's own, through a descriptor of its own): the file is whole at the commit, and neither a
// commit nor a writer dropped midway leaves a temporary file or a descriptor that keeps it.
TEST_F(FilesTest, AtomicWriterOfManyMegabytes) {
  ASSERT_TRUE(ReplaceFileAtomically(Path("e.xml"), "old"));
  std::string piece(size_t{1} << 20, ' ');
  auto fill = [&](int k) {
    for (size_t i = 0; i < piece.size(); ++i) piece[i] = static_cast<char>('a' + (i * 7 + k) % 26);
  };
  {
    AtomicFileWriter dropped;
    ASSERT_TRUE(dropped.Open(Path("e.xml")));
    for (int k = 0; k < 20; ++k) ASSERT_TRUE(dropped.Write(piece));
  }
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(Path("e.xml"), bytes));
  EXPECT_EQ(bytes, "old");
  int count = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) (void)e, ++count;
  EXPECT_EQ(count, 1);

  std::string expected;
  AtomicFileWriter writer;
  ASSERT_TRUE(writer.Open(Path("e.xml")));
  for (int k = 0; k < 26; ++k) {
    fill(k);
    expected += piece;
    ASSERT_TRUE(writer.Write(piece));
  }
  std::string error;
  ASSERT_TRUE(writer.Commit(&error)) << error;
  ASSERT_TRUE(ReadFileBytes(Path("e.xml"), bytes));
  EXPECT_TRUE(bytes == expected) << bytes.size() << " bytes";
  count = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) (void)e, ++count;
  EXPECT_EQ(count, 1);
  // The file is free: it can be replaced again at once.
  ASSERT_TRUE(ReplaceFileAtomically(Path("e.xml"), "new"));
}

TEST_F(FilesTest, NonAsciiPaths) {
  const std::string name = Path("r\xC3\xA9sultat.txt");
  ASSERT_TRUE(ReplaceFileAtomically(name, "x"));
  EXPECT_TRUE(FileExists(name));
  ASSERT_TRUE(AppendFileBytes(name, "y"));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(name, bytes));
  EXPECT_EQ(bytes, "xy");
}

TEST_F(FilesTest, StaleReplacementsAreRemovedAndNothingElse) {
  ASSERT_TRUE(ReplaceFileAtomically(Path("db.xml"), "data"));
  // What a save killed between writing and renaming leaves, and neighbours that must stay.
  for (const char* name : {"db.xml.0123abcd00.tmp", "db.xml.ffffffff01.tmp"})
    ASSERT_TRUE(ReplaceFileAtomically(Path(name), "partial"));
  for (const char* name :
       {"db.xml.bad-20261212-101010", "db.xml.notes.tmp", "other.xml.01.tmp", "db.xml.lock"})
    ASSERT_TRUE(ReplaceFileAtomically(Path(name), "keep"));
  EXPECT_EQ(RemoveStaleReplacements(Path("db.xml")), 2);
  EXPECT_FALSE(FileExists(Path("db.xml.0123abcd00.tmp")));
  for (const char* name : {"db.xml", "db.xml.bad-20261212-101010", "db.xml.notes.tmp",
                           "other.xml.01.tmp", "db.xml.lock"})
    EXPECT_TRUE(FileExists(Path(name))) << name;
}

// A write that fails for want of room says the disk is full, whatever the runtime's code (Wine's
// runtime gives EINVAL for it); other failures keep the runtime's reason.
TEST(WriteFailureReason, AFullDiskIsNamed) {
  const uintmax_t kMiB = uintmax_t{1} << 20;
  const struct {
    int errnoValue;
    uintmax_t available, pending;
    bool full;
  } kCases[] = {
      {ENOSPC, 100 * kMiB, 4096, true},  // the runtime says so
      {EINVAL, 0, 4096, true},           // Wine: the disk is what says so
      {EINVAL, 512 * 1024, 0, true},     // a flush of the stream's buffer
      {EINVAL, 8 * kMiB, 16 * kMiB, true},
      {EINVAL, 100 * kMiB, 4096, false},
      {EFBIG, 100 * kMiB, 4096, false},
      {0, 100 * kMiB, 0, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.errnoValue) + " " + std::to_string(c.available));
    const std::string reason = WriteFailureReason(c.errnoValue, c.available, c.pending);
    EXPECT_EQ(reason.find("the disk is full") != std::string::npos, c.full) << reason;
    if (!c.full) {
      EXPECT_EQ(reason, std::strerror(c.errnoValue ? c.errnoValue : EIO));
    }
  }
}

// On a small disk made for it (NL_SMALL_DISK names a folder there, e.g. a 64 KB tmpfs), a
// replace larger than the disk fails saying the disk is full, and leaves nothing behind.
TEST(WriteFailureReason, ASmallDiskFilledSaysItIsFull) {
  const char* folder = std::getenv("NL_SMALL_DISK");
  if (!folder || !*folder) GTEST_SKIP() << "NL_SMALL_DISK names no folder on a small disk";
  const std::string path = std::string(folder) + "/full.bin";
  std::string error;
  EXPECT_FALSE(ReplaceFileAtomically(path, std::string(8 << 20, 'x'), &error));
  EXPECT_NE(error.find("the disk is full"), std::string::npos) << error;
  std::error_code ec;
  EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::u8path(folder), ec)) << ec.message();
}
