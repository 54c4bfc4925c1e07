#include "calculator/core/downloads.h"

#include <gtest/gtest.h>

#include <map>

#include "calculator/core/solar_pictures.h"
#include "core/files.h"
#include "test_support/test_folder.h"

namespace calculator {
namespace {

TEST(DownloadAddressTest, OnlyHttpAndHttps) {
  const std::pair<const char*, bool> cases[] = {
      {"http://example.org/a.txt", true},
      {"HTTPS://example.org", true},
      {"http://127.0.0.1:8080/x?y=1", true},
      {"ftp://example.org/a.txt", false},
      {"file:///c:/windows/win.ini", false},
      {"example.org/a.txt", false},
      {"http://", false},
      {"http:///path", false},
      {"http://:80/path", false},
      {"http://exa mple.org/", false},
      {"", false},
  };
  for (const auto& [address, ok] : cases) EXPECT_EQ(IsDownloadAddress(address), ok) << address;
}

// The bar of a transfer: in proportion to an announced length (in kilobytes past the bar's
// range); without one it grows with each byte and is full only with the whole reply's length.
TEST(DownloadBarTest, ProportionalWhenAnnouncedGrowingOtherwise) {
  struct Case {
    long long read, announced;
    int max, position;
  };
  const Case cases[] = {
      {0, 3210, 3210, 0},
      {1605, 3210, 3210, 1605},
      {3210, 3210, 3210, 3210},
      {5000, 3210, 3210, 3210},
      {0, 0, 0, 0},
      {1LL << 30, 3LL << 30, (3 << 20), (1 << 20)},  // 3 GiB counted in kilobytes
      {0, -1, 1000, 0},
      {128 * 1024, -1, 1000, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.read) + " of " + std::to_string(c.announced));
    const DownloadBar bar = DownloadBarFor(c.read, c.announced);
    EXPECT_EQ(bar.Max, c.max);
    EXPECT_EQ(bar.Position, c.position);
  }
  int last = -1;
  for (long long read = 1; read < (64LL << 20); read *= 2) {
    const DownloadBar bar = DownloadBarFor(read, -1);
    EXPECT_GE(bar.Position, last) << read;
    EXPECT_LT(bar.Position, bar.Max) << read;
    last = bar.Position;
  }
}

TEST(DownloadReplyTest, OnlyACompleteSuccessCounts) {
  struct Case {
    HttpReply reply;
    bool good;
  };
  const Case cases[] = {
      {{true, 200, 5, "hello", ""}, true},
      {{true, 200, -1, "hello", ""}, true},  // length not announced
      {{true, 204, 0, "", ""}, true},
      {{true, 404, 9, "not found", ""}, false},
      {{true, 500, -1, "", ""}, false},
      {{true, 301, -1, "", ""}, false},  // a redirect not followed
      {{true, 200, 1000, "short", ""}, false},
      {{false, 0, -1, "", "connexion refusée"}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReplyProblem(c.reply).empty(), c.good) << c.reply.Status << " " << c.reply.Body;
  EXPECT_EQ(ReplyProblem({false, 0, -1, "", "délai dépassé"}), "délai dépassé");
}

class DownloadIntoFileTest : public ::testing::Test {
 protected:
  nltest::TestFolder folder;
  std::map<std::string, HttpReply> replies;
  std::vector<std::string> fetched;
  HttpFetch Fetch() {
    return [this](const std::string& address) {
      fetched.push_back(address);
      return replies.at(address);
    };
  }
  std::string Path() { return folder.File("DATABASE/cometes.txt"); }
};

TEST_F(DownloadIntoFileTest, BothTransfersGoIntoTheFileOneAfterTheOther) {
  folder.Write("DATABASE/cometes.txt", "old");
  replies["http://h/a"] = {true, 200, 4, "one\n", ""};
  replies["http://h/b"] = {true, 200, -1, "two\n", ""};
  std::string error;
  ASSERT_TRUE(DownloadIntoFile(Fetch(), {"http://h/a", "http://h/b"}, Path(), &error)) << error;
  EXPECT_EQ(folder.Read("DATABASE/cometes.txt"), "one\ntwo\n");
}

TEST_F(DownloadIntoFileTest, AnyFailureLeavesTheOldFile) {
  struct Case {
    HttpReply first, second;
    int fetches;
  };
  const Case cases[] = {
      {{true, 404, 9, "not found", ""}, {true, 200, 2, "ok", ""}, 1},
      {{true, 200, 100, "cut", ""}, {true, 200, 2, "ok", ""}, 1},
      {{false, 0, -1, "", "refusée"}, {true, 200, 2, "ok", ""}, 1},
      {{true, 200, 2, "ok", ""}, {true, 500, -1, "error page", ""}, 2},
      {{true, 200, 2, "ok", ""}, {false, 0, -1, "partial", "délai dépassé"}, 2},
  };
  for (const Case& c : cases) {
    folder.Write("DATABASE/cometes.txt", "old");
    replies["http://h/a"] = c.first;
    replies["http://h/b"] = c.second;
    fetched.clear();
    std::string error;
    EXPECT_FALSE(DownloadIntoFile(Fetch(), {"http://h/a", "http://h/b"}, Path(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(fetched.size(), static_cast<size_t>(c.fetches));
    EXPECT_EQ(folder.Read("DATABASE/cometes.txt"), "old");
  }
  // No temporary file is left beside it.
  EXPECT_EQ(core::RemoveStaleReplacements(Path()), 0);
  // A refused address fetches nothing.
  std::string error;
  EXPECT_FALSE(DownloadIntoFile(Fetch(), {"ftp://h/a"}, Path(), &error));
  EXPECT_NE(error.find("ftp://h/a"), std::string::npos);
}

TEST_F(DownloadIntoFileTest, AMissingFileIsCreated) {
  folder.Write("DATABASE/.keep", "");
  replies["http://h/a"] = {true, 200, 3, "new", ""};
  std::string error;
  ASSERT_TRUE(DownloadIntoFile(Fetch(), {"http://h/a"}, Path(), &error)) << error;
  EXPECT_EQ(folder.Read("DATABASE/cometes.txt"), "new");
}

// A reply replaces the element file only when it reads as one: the comet file through the comet
// window's own reader, any element file as complete text.
TEST(ElementFileReplyTest, OnlyACompleteReadableFileReplacesTheOldOne) {
  const std::string comet =
      "C/1995 O1 (Hale-Bopp)|x|19970401.1373|0.914|0.995|130.59|282.47|89.43|-0.8|10|r\r\n";
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += comet;
  struct Case {
    const char* what;
    HttpReply reply;
    const char* cometProblem;    // "" when the comet file takes it
    const char* elementProblem;  // "" when the minor-planet file takes it
  };
  const Case cases[] = {
      {"a comet file", {true, 200, -1, twenty, ""}, "", ""},
      {"one unreadable line in twenty-one", {true, 200, -1, twenty + "garbage\r\n", ""}, "", ""},
      {"a last line without its end, length announced",
       {true, 200, static_cast<long long>(2 * comet.size() - 2),
        comet + comet.substr(0, comet.size() - 2), ""},
       "",
       ""},
      {"empty", {true, 200, 0, "", ""}, "vide", "vide"},
      {"an HTML page",
       {true, 200, -1, "\r\n  <!DOCTYPE html><html><body>x</body></html>\n", ""},
       "HTML",
       "HTML"},
      {"an HTML page after text",
       {true, 200, -1, "Service\n<HTML>maintenance</HTML>\n", ""},
       "HTML",
       "HTML"},
      {"binary", {true, 200, -1, std::string("GIF89a\0\0\n", 9), ""}, "texte", "texte"},
      {"cut mid-line, no length",
       {true, 200, -1, twenty + comet.substr(0, 30), ""},
       "incomplet",
       "incomplet"},
      {"no comet", {true, 200, -1, "Bright minor planets\r\n(1) Ceres|...\r\n", ""}, "aucune", ""},
      {"mostly unreadable", {true, 200, -1, comet + "a\nb\nc\n", ""}, "3 lignes sur 4", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string cometProblem = CometFileProblem(c.reply);
    const std::string elementProblem = ElementTextProblem(c.reply);
    EXPECT_EQ(cometProblem.empty(), *c.cometProblem == 0) << cometProblem;
    EXPECT_NE(cometProblem.find(c.cometProblem), std::string::npos) << cometProblem;
    EXPECT_EQ(elementProblem.empty(), *c.elementProblem == 0) << elementProblem;
    EXPECT_NE(elementProblem.find(c.elementProblem), std::string::npos) << elementProblem;
  }
}

TEST_F(DownloadIntoFileTest, ABodyTheCheckRefusesLeavesTheOldFileAndSaysWhy) {
  folder.Write("DATABASE/cometes.txt", "old");
  replies["http://h/a"] = {true, 200, 26, "<html>maintenance</html>\r\n", ""};
  std::string error;
  EXPECT_FALSE(DownloadIntoFile(Fetch(), {"http://h/a"}, Path(), &error, CometFileProblem));
  EXPECT_NE(error.find("HTML"), std::string::npos) << error;
  EXPECT_NE(error.find("http://h/a"), std::string::npos) << error;
  EXPECT_EQ(folder.Read("DATABASE/cometes.txt"), "old");
  EXPECT_EQ(core::RemoveStaleReplacements(Path()), 0);
}

// A solar picture is shown only from a complete GIF of a sensible size; a failed transfer gives
// the one text about the connection, a wrong reply says what was wrong.
TEST(SolarPictureReplyTest, OnlyACompleteGifOfSensibleSize) {
  const std::string gif = "GIF89a" + std::string(100, '\0');
  const std::string small("GIF87a\x01\x00\x01\x00", 10);
  const std::string huge = "GIF89a" + std::string(kMaxSolarPictureBytes, '\0');
  struct Case {
    HttpReply reply;
    const char* problemStart;  // "" for a picture that may be shown
  };
  const Case cases[] = {
      {{true, 200, -1, gif, ""}, ""},
      {{true, 200, 10, small, ""}, ""},
      {{false, 0, -1, "", "connexion refusée"}, kSolarPictureUnavailable},
      {{true, 404, -1, "GIF89a", ""}, kSolarPictureUnavailable},
      {{true, 200, 1000, gif, ""}, kSolarPictureUnavailable},  // cut short
      {{true, 200, -1, "<html>maintenance</html>", ""}, "Image refusée : la réponse"},
      {{true, 200, -1, "\x89PNG\r\n", ""}, "Image refusée : la réponse"},
      {{true, 200, -1, "", ""}, "Image refusée : la réponse"},
      {{true, 200, -1, huge, ""}, "Image refusée : 4194310 octets"},
  };
  for (const Case& c : cases) {
    const std::string problem = SolarReplyProblem(c.reply);
    EXPECT_EQ(problem.rfind(c.problemStart, 0), 0u) << problem;
    EXPECT_EQ(problem.empty(), *c.problemStart == 0) << problem;
  }
  for (SolarPicture p : {SolarPicture::Eit304, SolarPicture::MdiContinuum})
    EXPECT_TRUE(IsDownloadAddress(SolarPictureSource(p).Address));
  EXPECT_STREQ(SolarPictureSource(SolarPicture::Eit304).Credit, "Credit : SOHO/EIT 304");
}

}  // namespace
}  // namespace calculator
