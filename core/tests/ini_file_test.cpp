#include "core/ini_file.h"

#include <gtest/gtest.h>

#include "core/files.h"
#include "test_support/allocation_count.h"
#include "test_support/test_folder.h"

using namespace core;

namespace {
const char* kSample =
    "[OBSERVATOIRE]\r\n"
    "LATITUDE_deg=48\r\n"
    "Ville = \"France: Paris\" \r\n"
    "\r\n"
    "[pellary]\r\n"
    "; a comment=not a key\r\n"
    "LASTREPORT=12\r\n"
    "\r\n"
    "[TEXTURES]\r\n"
    "APP=-1\r\n"
    "BAD=12abc\r\n"
    "HEX=0x1F\r\n"
    "EMPTY=\r\n";
}

TEST(IniFile, ReadsLikeTheProfileRoutines) {
  const IniFile ini = IniFile::FromText(kSample);
  EXPECT_EQ(ini.ReadInteger("observatoire", "latitude_DEG", 0), 48);
  EXPECT_EQ(ini.ReadString("OBSERVATOIRE", "VILLE", "x"), "France: Paris");
  EXPECT_EQ(ini.ReadInteger("TEXTURES", "APP", 0), -1);
  EXPECT_EQ(ini.ReadInteger("TEXTURES", "BAD", 7), 7);
  EXPECT_EQ(ini.ReadInteger("TEXTURES", "HEX", 0), 31);
  EXPECT_EQ(ini.ReadInteger("TEXTURES", "EMPTY", 5), 5);
  EXPECT_EQ(ini.ReadString("TEXTURES", "EMPTY", "def"), "");
  EXPECT_EQ(ini.ReadString("TEXTURES", "MISSING", "def"), "def");
  EXPECT_EQ(ini.ReadString("NOSECTION", "APP", "def"), "def");
  EXPECT_FALSE(ini.ValueExists("pellary", "; a comment"));
  EXPECT_TRUE(ini.ReadBool("TEXTURES", "APP", false));
  EXPECT_DOUBLE_EQ(ini.ReadFloat("OBSERVATOIRE", "LATITUDE_deg", 0), 48.0);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("TEXTURES", "BAD", 1.5), 1.5);
  EXPECT_EQ(ini.ReadSectionKeys("TEXTURES"),
            (std::vector<std::string>{"APP", "BAD", "HEX", "EMPTY"}));
}

TEST(IniFile, LongValuesAreCut) {
  const IniFile ini = IniFile::FromText("[A]\nK=" + std::string(3000, 'x') + "\n");
  EXPECT_EQ(ini.ReadString("A", "K", "").size(), IniFile::kMaxValueChars);
}

// A hostile language file may hold a line of megabytes; every lookup passes over it, so a
// lookup that copied the lines it reads would cost the line's size each time.
TEST(IniFile, LookupsReadALongLineInPlace) {
  constexpr size_t kLongLine = 1 << 20;
  constexpr int kLookups = 64;
  for (const std::string& longLine :
       {std::string(kLongLine, 'K') + "=x", "[" + std::string(kLongLine, 'S'),
        "; " + std::string(kLongLine, 'C'), std::string(kLongLine, ' ') + "pad=spaced"}) {
    std::string text = "[lang]\r\n" + longLine + "\r\n";
    for (int i = 0; i < kLookups; ++i)
      text += "k" + std::to_string(i) + "=v" + std::to_string(i) + "\r\n";
    const IniFile ini = IniFile::FromText(text);
    const long long before = nltest::AllocatedBytes();
    int found = 0;
    for (int i = 0; i < kLookups; ++i)
      found += ini.ReadString("LANG", "K" + std::to_string(i), "") == "v" + std::to_string(i);
    const long long allocated = nltest::AllocatedBytes() - before;
    EXPECT_EQ(found, kLookups) << longLine.substr(0, 3);
    EXPECT_LT(allocated, static_cast<long long>(kLongLine)) << longLine.substr(0, 3);
  }
}

TEST(IniFile, WritesChangeOneKeyAndKeepEverythingElse) {
  IniFile ini = IniFile::FromText(kSample);
  ini.WriteInteger("observatoire", "LATITUDE_DEG", 45);  // in place, the key keeps its spelling
  ini.WriteString("OBSERVATOIRE", "NEWKEY", "v");        // end of its section
  ini.WriteFloat("NEW", "X", 35.5);                      // new section at the end
  ini.WriteBool("TEXTURES", "FLAG", true);
  EXPECT_EQ(ini.ToText(),
            "[OBSERVATOIRE]\r\n"
            "LATITUDE_deg=45\r\n"
            "Ville = \"France: Paris\" \r\n"
            "NEWKEY=v\r\n"
            "\r\n"
            "[pellary]\r\n"
            "; a comment=not a key\r\n"
            "LASTREPORT=12\r\n"
            "\r\n"
            "[TEXTURES]\r\n"
            "APP=-1\r\n"
            "BAD=12abc\r\n"
            "HEX=0x1F\r\n"
            "EMPTY=\r\n"
            "FLAG=1\r\n"
            "[NEW]\r\n"
            "X=35.5\r\n");
  ini.WriteString("A", "B", "line\r\nINJECTED=1");
  EXPECT_FALSE(ini.ValueExists("A", "INJECTED"));
}

TEST(IniFile, SaveKeepsAnotherProgramsKeysAndIsByteExact) {
  const nltest::TestFolder dir;
  const std::string path = dir.File("Noctilane.INI");
  ASSERT_TRUE(ReplaceFileAtomically(path, std::string("[pellary]\r\nVILLE=Orl\xE9"
                                                      "ans\r\n")));
  {
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString("pellary", "VILLE", ""),
              "Orl\xC3\xA9"
              "ans");
    ini.WriteInteger("OPTIONS", "LANGUE", 2);
    ASSERT_TRUE(ini.Save());
  }
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes,
            "[pellary]\r\nVILLE=Orl\xE9"
            "ans\r\n[OPTIONS]\r\nLANGUE=2\r\n");

  // A value CP1252 cannot hold is refused and the file stays as it was.
  IniFile ini(path);
  ini.WriteString("OPTIONS", "CITY", "\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2");
  std::string error;
  EXPECT_FALSE(ini.Save(&error));
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes,
            "[pellary]\r\nVILLE=Orl\xE9"
            "ans\r\n[OPTIONS]\r\nLANGUE=2\r\n");

  // A file starting with a UTF-8 byte-order mark is UTF-8 and keeps its mark.
  ASSERT_TRUE(
      ReplaceFileAtomically(path, "\xEF\xBB\xBF[main]\r\nm1=\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB\r\n"));
  IniFile utf(path);
  EXPECT_EQ(utf.ReadString("main", "m1", ""), "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB");
  utf.WriteString("main", "m2", "\xD0\x9A");
  ASSERT_TRUE(utf.Save());
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
}

// A file edited by hand is written back in the form it was read in, so that a save changes only
// the key written: UTF-8 stays UTF-8 (with its mark if it had one, the é after a mark followed by
// 8-bit text included), Windows-1252 and UTF-16 become Windows-1252.
TEST(IniFile, SaveKeepsTheFormTheFileWasReadIn) {
  const nltest::TestFolder dir;
  const std::string path = dir.File("model.mymod");
  const struct {
    const char* name;
    std::string before, after;
  } kCases[] = {
      {"Windows-1252",
       "[m]\r\nA=Qu\xE9"
       "bec\r\n",
       "[m]\r\nA=Qu\xE9"
       "bec\r\nB=\xE9t\xE9\r\n"},
      {"UTF-8 without a mark", "[m]\r\nA=\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2\r\n",
       "[m]\r\nA=\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2\r\nB=\xC3\xA9t\xC3\xA9\r\n"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF[m]\r\nA=x\xC3\xA9\r\n",
       "\xEF\xBB\xBF[m]\r\nA=x\xC3\xA9\r\nB=\xC3\xA9t\xC3\xA9\r\n"},
      {"a mark then Windows-1252",
       "\xEF\xBB\xBF[m]\r\nA=Qu\xE9"
       "bec\r\n",
       "\xEF\xBB\xBF[m]\r\nA=Qu\xC3\xA9"
       "bec\r\nB=\xC3\xA9t\xC3\xA9\r\n"},
      {"UTF-16", std::string("\xFF\xFE[\0m\0]\0\r\0\n\0A\0=\0\xE9\0\r\0\n\0", 22),
       "[m]\r\nA=\xE9\r\nB=\xE9t\xE9\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(ReplaceFileAtomically(path, c.before));
    IniFile ini(path);
    ini.WriteString("m", "B", "\xC3\xA9t\xC3\xA9");  // "été"
    std::string error, bytes;
    ASSERT_TRUE(ini.Save(&error)) << error;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, c.after);
  }
}
