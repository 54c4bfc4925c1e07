// Downloads through the platform's HTTP client against a small server on the loopback address,
// run by this test on its own threads.
#include <windows.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "calculator/win/tests/loopback_server.h"
#include "calculator/win/wininet_fetch.h"
#include "core/files.h"
#include "test_support/test_folder.h"

namespace calculator {
namespace {

using testing::LoopbackServer;

// A port nobody listens on.
int ClosedPort() {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  int len = sizeof addr;
  getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  closesocket(s);
  WSACleanup();
  return ntohs(addr.sin_port);
}

TEST(HttpDownloadTest, SuccessStoresTheBodyAndSendsTheProgramsHeaders) {
  LoopbackServer server;
  nltest::TestFolder folder;
  folder.Write("DATABASE/cometes.txt", "old");
  std::vector<std::pair<long long, long long>> progress;
  const HttpFetch fetch = WinInetFetch([&](long long read, long long total) {
    progress.push_back({read, total});
  });
  std::string error;
  ASSERT_TRUE(
      DownloadIntoFile(fetch, {server.Url("/ok")}, folder.File("DATABASE/cometes.txt"), &error))
      << error;
  EXPECT_EQ(folder.Read("DATABASE/cometes.txt"), LoopbackServer::kBody);
  const std::string request = server.LastRequest();
  EXPECT_NE(request.find("GET /ok HTTP/1."), std::string::npos) << request;
  EXPECT_NE(request.find("User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"),
            std::string::npos)
      << request;
  EXPECT_NE(request.find("Accept: text/html, */*\r\n"), std::string::npos) << request;
  const long long length = static_cast<long long>(std::string(LoopbackServer::kBody).size());
  ASSERT_GE(progress.size(), 2u);
  EXPECT_EQ(progress.front(), std::make_pair(0LL, length));
  EXPECT_EQ(progress.back(), std::make_pair(length, length));
}

TEST(HttpDownloadTest, RedirectsAreFollowed) {
  LoopbackServer server;
  nltest::TestFolder folder;
  folder.Write("DATABASE/cometes.txt", "old");
  std::string error;
  ASSERT_TRUE(DownloadIntoFile(WinInetFetch(), {server.Url("/redirect")},
                               folder.File("DATABASE/cometes.txt"), &error))
      << error;
  EXPECT_EQ(folder.Read("DATABASE/cometes.txt"), LoopbackServer::kBody);
}

// A reply counts only when its end is proven: the announced length or the last chunk. A chunk
// cut after whole comet lines reads as a good comet file, and a reply ended only by the closing
// of the connection cannot be told from a cut one.
TEST(HttpDownloadTest, AReplyWhoseEndIsNotProvenLeavesTheOldFile) {
  LoopbackServer server;
  nltest::TestFolder folder;
  const std::string old(1534, 'o');
  const std::pair<const char*, const char*> cases[] = {
      {"/chunk-lines-cut", "au milieu d'un morceau"},
      {"/nolength", "non vérifiable"},
  };
  for (const auto& [path, expected] : cases) {
    SCOPED_TRACE(path);
    folder.Write("DATABASE/cometes.txt", old);
    std::string error;
    EXPECT_FALSE(DownloadIntoFile(WinInetFetch(), {server.Url(path)},
                                  folder.File("DATABASE/cometes.txt"), &error, CometFileProblem));
    EXPECT_NE(error.find(expected), std::string::npos) << error;
    EXPECT_EQ(folder.Read("DATABASE/cometes.txt"), old);
  }
  std::string error;
  ASSERT_TRUE(DownloadIntoFile(WinInetFetch(), {server.Url("/chunked")},
                               folder.File("DATABASE/cometes.txt"), &error, CometFileProblem))
      << error;
  EXPECT_EQ(folder.Read("DATABASE/cometes.txt"),
            std::string(LoopbackServer::kBody) + LoopbackServer::kBody);
}

// The timeout is for silence: a reply that keeps arriving, slower than the timeout in all, is
// read to its end. The reply takes 1.5 s; a second of silence allowed leaves room for a busy
// machine's pauses between two of its 50 ms steps.
TEST(HttpDownloadTest, ASlowSteadyReplyIsNotSilence) {
  LoopbackServer server;
  nltest::TestFolder folder;
  folder.Write("DATABASE/cometes.txt", "old");
  long long lastRead = 0;
  int updates = 0;
  std::string error;
  ASSERT_TRUE(DownloadIntoFile(WinInetFetch(
                                   [&](long long read, long long) {
                                     lastRead = read;
                                     ++updates;
                                   },
                                   1000),
                               {server.Url("/slow")}, folder.File("DATABASE/cometes.txt"), &error))
      << error;
  EXPECT_EQ(folder.Read("DATABASE/cometes.txt").size(), size_t{LoopbackServer::kSlowBytes});
  EXPECT_EQ(lastRead, LoopbackServer::kSlowBytes);
  EXPECT_GT(updates, 5);  // the bar moves as the bytes come, not once at the end
}

TEST(HttpDownloadTest, EveryFailureLeavesTheOldFileAndSaysWhy) {
  LoopbackServer server;
  nltest::TestFolder folder;
  const std::string refused = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ok";
  const std::pair<std::string, const char*> cases[] = {
      {server.Url("/missing"), "404"},
      {server.Url("/cut"), "100"},
      {server.Url("/stall"), "délai"},
      {refused, "connexion"},
  };
  for (const auto& [url, expected] : cases) {
    SCOPED_TRACE(url);
    folder.Write("DATABASE/cometes.txt", "old");
    std::string error;
    EXPECT_FALSE(DownloadIntoFile(WinInetFetch({}, 1500), {url},
                                  folder.File("DATABASE/cometes.txt"), &error))
        << url;
    EXPECT_NE(error.find(expected), std::string::npos) << url << ": " << error;
    EXPECT_EQ(folder.Read("DATABASE/cometes.txt"), "old") << url;
    EXPECT_EQ(core::RemoveStaleReplacements(folder.File("DATABASE/cometes.txt")), 0) << url;
  }
}

TEST(HttpDownloadTest, ABadReplyNeverReplacesTheCometFile) {
  LoopbackServer server;
  nltest::TestFolder folder;
  const std::pair<const char*, const char*> cases[] = {
      {"/empty", "vide"},
      {"/html", "HTML"},
      {"/chunked-cut", "incomplet"},
      {"/nolength-cut", "non vérifiable"},
  };
  for (const auto& [path, expected] : cases) {
    SCOPED_TRACE(path);
    folder.Write("DATABASE/cometes.txt", "old");
    std::string error;
    EXPECT_FALSE(DownloadIntoFile(WinInetFetch(), {server.Url(path)},
                                  folder.File("DATABASE/cometes.txt"), &error, CometFileProblem));
    EXPECT_NE(error.find(expected), std::string::npos) << error;
    EXPECT_EQ(folder.Read("DATABASE/cometes.txt"), "old");
  }
  // A whole chunked reply is a comet file like any other.
  std::string error;
  ASSERT_TRUE(DownloadIntoFile(WinInetFetch(), {server.Url("/chunked")},
                               folder.File("DATABASE/cometes.txt"), &error, CometFileProblem))
      << error;
  EXPECT_EQ(folder.Read("DATABASE/cometes.txt"),
            std::string(LoopbackServer::kBody) + LoopbackServer::kBody);
  // The minor-planet file: the same bad replies, in either of its two transfers.
  for (const char* path : {"/empty", "/html", "/chunked-cut", "/nolength-cut"}) {
    SCOPED_TRACE(path);
    folder.Write("RESULT/asteroides.txt", "old");
    EXPECT_FALSE(DownloadIntoFile(WinInetFetch(), {server.Url("/ok"), server.Url(path)},
                                  folder.File("RESULT/asteroides.txt"), &error,
                                  ElementTextProblem));
    EXPECT_EQ(folder.Read("RESULT/asteroides.txt"), "old");
  }
}

TEST(HttpDownloadTest, ARedirectLoopStopsAndNothingIsAskedAfterTheMessage) {
  LoopbackServer server;
  nltest::TestFolder folder;
  folder.Write("DATABASE/cometes.txt", "old");
  std::string error;
  EXPECT_FALSE(DownloadIntoFile(WinInetFetch({}, 5000), {server.Url("/loop")},
                                folder.File("DATABASE/cometes.txt"), &error, CometFileProblem));
  EXPECT_NE(error.find("trop de redirections"), std::string::npos) << error;
  EXPECT_EQ(folder.Read("DATABASE/cometes.txt"), "old");
  // The first request and the redirects followed, then none: a whole exchange later the count
  // has not moved.
  const int asked = server.Requests("/loop");
  EXPECT_EQ(asked, 1 + net::kMaxRedirects);
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(DownloadIntoFile(WinInetFetch(), {server.Url("/ok")},
                                 folder.File("DATABASE/cometes.txt"), &error, CometFileProblem))
        << error;
  EXPECT_EQ(server.Requests("/loop"), asked);
}

// Limits short enough for a test: a reply that trickles is given up within a second or two.
net::HttpGetOptions ShortLimits() {
  net::HttpGetOptions options;
  options.Limits.SilenceMs = 5000;
  options.Limits.TotalMs = 1500;
  options.Limits.RatePeriodMs = 500;
  options.Limits.MinBytesPerSecond = 1000;
  return options;
}

// A reply that trickles, or that never ends, is given up within the limits with its reason; one
// that sends only chunk extensions or trailer lines, at the bound of those bytes, well within its
// time. The old file stays and no temporary file is left.
TEST(HttpDownloadTest, ATrickleEndsWithinTheLimitsAndKeepsTheOldFile) {
  LoopbackServer server;
  nltest::TestFolder folder;
  net::HttpGetOptions patient;
  patient.Limits.TotalMs = 20000;
  struct Case {
    const char* path;
    const char* expected;
    net::HttpGetOptions options;
  };
  const Case cases[] = {
      {"/drip", "trop lent", ShortLimits()},
      {"/header-drip", "trop lent : 0 octets", ShortLimits()},
      {"/endless", "trop long", ShortLimits()},
      {"/endless-extensions", "extensions de morceaux trop longues", patient},
      {"/endless-trailers", "en-têtes de fin trop longs", patient},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    folder.Write("DATABASE/cometes.txt", "old");
    std::string error;
    EXPECT_FALSE(DownloadIntoFile(WinInetFetch(c.options), {server.Url(c.path)},
                                  folder.File("DATABASE/cometes.txt"), &error, CometFileProblem));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_EQ(folder.Read("DATABASE/cometes.txt"), "old");
    EXPECT_EQ(core::RemoveStaleReplacements(folder.File("DATABASE/cometes.txt")), 0);
  }
}

// A redirect to an address too long to follow is refused and says so; no other address of the
// server is asked instead.
TEST(HttpDownloadTest, ARedirectToAVeryLongAddressIsRefused) {
  LoopbackServer server;
  nltest::TestFolder folder;
  folder.Write("DATABASE/cometes.txt", "old");
  std::string error;
  EXPECT_FALSE(DownloadIntoFile(WinInetFetch(), {server.Url("/long-redirect")},
                                folder.File("DATABASE/cometes.txt"), &error));
  EXPECT_NE(error.find("redirection refusée : adresse de redirection trop longue (60001"),
            std::string::npos)
      << error;
  EXPECT_EQ(server.Requests("/long-redirect"), 1);
  EXPECT_EQ(server.Requests("/"), 0);
  EXPECT_EQ(folder.Read("DATABASE/cometes.txt"), "old");
}

TEST(HttpDownloadTest, TwoFilesAreStoredOnlyWhenBothArrive) {
  LoopbackServer server;
  nltest::TestFolder folder;
  folder.Write("RESULT/asteroides.txt", "old");
  std::string error;
  EXPECT_FALSE(DownloadIntoFile(WinInetFetch(), {server.Url("/ok"), server.Url("/missing")},
                                folder.File("RESULT/asteroides.txt"), &error));
  EXPECT_EQ(folder.Read("RESULT/asteroides.txt"), "old");
  ASSERT_TRUE(DownloadIntoFile(WinInetFetch(), {server.Url("/ok"), server.Url("/chunked")},
                               folder.File("RESULT/asteroides.txt"), &error))
      << error;
  EXPECT_EQ(folder.Read("RESULT/asteroides.txt"),
            std::string(LoopbackServer::kBody) + LoopbackServer::kBody + LoopbackServer::kBody);
}

}  // namespace
}  // namespace calculator
