#include "core/http_reply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

const std::string kLines = "C/1995 O1 (Hale-Bopp)|x\r\nC/2020 F3 (NEOWISE)|y\r\n";

std::string Chunked(const std::string& tail) {
  return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + std::string("1a\r\n") +
         kLines.substr(0, 26) + "\r\n" + tail;
}

// Feeds the reply one byte at a time (the worst split), then closes.
HttpReplyReader ReadByteByByte(const std::string& reply, bool* whole) {
  HttpReplyReader reader(1 << 20);
  for (const char c : reply)
    if (!reader.Feed(std::string_view(&c, 1))) break;
  *whole = reader.Finish();
  return reader;
}

TEST(HttpReplyTest, AReplyCountsOnlyWhenItsEndIsProven) {
  const std::string second = kLines.substr(26);
  char size[8];
  std::snprintf(size, sizeof size, "%zx", second.size());
  struct Case {
    std::string name, reply;
    bool whole;
    std::string body;   // when whole
    std::string error;  // a part of the message when not
  };
  const Case cases[] = {
      {"length", "HTTP/1.1 200 OK\r\nContent-Length: 48\r\n\r\n" + kLines, true, kLines, ""},
      {"length, more after it", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n" + kLines, true,
       kLines.substr(0, 10), ""},
      {"chunked", Chunked(std::string(size) + ";x=1\r\n" + second + "\r\n0\r\nX-T: 1\r\n\r\n"),
       true, kLines, ""},
      {"chunked, closed after the last chunk",
       Chunked(std::string(size) + "\r\n" + second + "\r\n0\r\n"), true, kLines, ""},
      {"bare line ends", "HTTP/1.1 200 OK\nTransfer-Encoding: Chunked\n\n3\nabc\n0\n\n", true,
       "abc", ""},
      {"after an interim reply",
       "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc", true, "abc",
       ""},
      {"empty", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", true, "", ""},
      // A chunk announced at 100,000 bytes, whole lines sent, then the connection closes.
      {"cut in a chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n186a0\r\n" + kLines,
       false, "", "au milieu d'un morceau (48 octets"},
      {"cut before the last chunk", Chunked(""), false, "", "au milieu d'un morceau"},
      {"cut after a chunk's data", Chunked(std::string(size) + "\r\n" + second), false, "",
       "au milieu d'un morceau"},
      {"shorter than announced", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + kLines, false,
       "", "48 octets reçus sur 100"},
      {"no length, no chunks", "HTTP/1.0 200 OK\r\n\r\n" + kLines, false, "", "non vérifiable"},
      {"cut in the headers", "HTTP/1.1 200 OK\r\nContent-Le", false, "", "en-têtes"},
      {"nothing", "", false, "", "sans répondre"},
      {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", false, "", "illisible"},
      {"bad chunk size", Chunked("zz\r\n"), false, "", "taille de morceau"},
      {"chunk without its line end",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcd\r\n", false, "",
       "fin de morceau"},
      {"unknown coding", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\nabc", false, "",
       "non pris en charge"},
      {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd",
       false, "", "contradictoires"},
      {"bad length", "HTTP/1.1 200 OK\r\nContent-Length: -3\r\n\r\nabc", false, "", "illisible"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool whole = false;
    const HttpReplyReader reader = ReadByteByByte(c.reply, &whole);
    EXPECT_EQ(whole, c.whole) << reader.Error();
    if (c.whole) {
      EXPECT_EQ(reader.Body(), c.body);
      EXPECT_EQ(reader.Status(), 200);
    } else {
      EXPECT_NE(reader.Error().find(c.error), std::string::npos) << reader.Error();
    }
    // In one piece the verdict is the same.
    HttpReplyReader once(1 << 20);
    once.Feed(c.reply);
    EXPECT_EQ(once.Finish(), c.whole) << once.Error();
  }
}

TEST(HttpReplyTest, HeadersStatusAndLimits) {
  HttpReplyReader redirect(100);
  redirect.Feed("HTTP/1.1 302 Found\r\nLOCATION:  /elsewhere \r\nContent-Length: 0\r\n\r\n");
  EXPECT_TRUE(redirect.Complete());
  EXPECT_EQ(redirect.Status(), 302);
  EXPECT_EQ(redirect.Header("location"), "/elsewhere");
  EXPECT_EQ(redirect.Header("x-none"), "");

  // Too long, announced or not: refused before the body is kept.
  HttpReplyReader announced(10);
  EXPECT_FALSE(announced.Feed("HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\n"));
  EXPECT_NE(announced.Error().find("trop longue"), std::string::npos);
  HttpReplyReader chunked(10);
  EXPECT_FALSE(
      chunked.Feed("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n6\r\nabcdef\r\n6\r\n"));
  EXPECT_NE(chunked.Error().find("trop longue"), std::string::npos);
  HttpReplyReader huge(1 << 20);
  EXPECT_FALSE(
      huge.Feed("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffffff\r\n"));
  HttpReplyReader endless(1 << 20);
  EXPECT_FALSE(endless.Feed("HTTP/1.1 200 OK\r\nX: " + std::string(70000, 'a')));
  EXPECT_NE(endless.Error().find("trop longs"), std::string::npos);

  // No body for HEAD, 204 and 304 whatever the length says.
  HttpReplyReader head(100, true);
  head.Feed("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\n");
  EXPECT_TRUE(head.Finish());
  HttpReplyReader notModified(100);
  notModified.Feed("HTTP/1.1 304 Not Modified\r\n\r\n");
  EXPECT_TRUE(notModified.Finish());
}

// What is not body is bounded: a reply that sends only chunk extensions around tiny chunks, or
// trailer lines without end, is refused once it passes the bound, not read forever.
TEST(HttpReplyTest, BytesThatAreNotBodyAreBounded) {
  const std::string head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  struct Case {
    std::string name, repeated, error;
  };
  const Case cases[] = {
      {"extensions", "1;e=" + std::string(4000, 'e') + "\r\nx\r\n", "extensions de morceaux"},
      {"trailers", "X-T: " + std::string(100, 't') + "\r\n", "en-têtes de fin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpReplyReader reader(64u << 20);
    reader.Feed(head + (c.name == "trailers" ? "1\r\nx\r\n0\r\n" : ""));
    size_t fed = 0;
    // Ten times the bound at most; the reader must give up long before.
    while (!reader.Failed() && fed < 10 * kMaxHttpChunkExtensionBytes) {
      reader.Feed(c.repeated);
      fed += c.repeated.size();
    }
    ASSERT_TRUE(reader.Failed());
    EXPECT_NE(reader.Error().find(c.error), std::string::npos) << reader.Error();
    EXPECT_LE(fed, kMaxHttpChunkExtensionBytes + c.repeated.size());
  }
  // Within the bounds both read as usual.
  HttpReplyReader some(100);
  EXPECT_TRUE(some.Feed(head + "3;a=b ; c\r\nabc\r\n0\r\nX-T: 1\r\nX-U: 2\r\n\r\n"));
  EXPECT_TRUE(some.Finish());
  EXPECT_EQ(some.Body(), "abc");
}

// A body in one-byte chunks, fed in blocks of any size, reads whole; each block costs in
// proportion to its size (the parsed bytes are dropped once per block).
TEST(HttpReplyTest, OneByteChunksInBlocksOfAnySize) {
  std::string reply = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  std::string body;
  for (int i = 0; i < 5000; ++i) {
    body += static_cast<char>('a' + i % 26);
    reply += std::string("1\r\n") + body.back() + "\r\n";
  }
  reply += "0\r\n\r\n";
  for (const size_t block : {1u, 5u, 7u, 4096u, 65536u}) {
    SCOPED_TRACE(block);
    HttpReplyReader reader(1 << 20);
    for (size_t at = 0; at < reply.size(); at += block)
      ASSERT_TRUE(reader.Feed(std::string_view(reply).substr(at, block))) << reader.Error();
    EXPECT_TRUE(reader.Complete());
    EXPECT_EQ(reader.Body(), body);
  }
}

// The watch of a running transfer: silence, the whole time and the least rate of body bytes, each
// told by its message; looks that come late do not count the missed periods as empty.
TEST(HttpTransferWatchTest, EachLimitEndsTheTransferWithItsReason) {
  HttpTransferLimits limits;
  limits.SilenceMs = 1000;
  limits.TotalMs = 10000;
  limits.RatePeriodMs = 2000;
  limits.MinBytesPerSecond = 100;  // 200 body bytes each 2 s
  struct Look {
    long long ms, arrived, body;
  };
  struct Case {
    const char* name;
    std::vector<Look> looks;
    std::string error;  // part of the last look's verdict; the looks before it pass
  };
  const Case cases[] = {
      {"silent", {{500, 0, 0}, {1000, 0, 0}}, "ne répond plus"},
      {"a byte now and then, no body (headers, extensions)",
       {{900, 1, 0}, {1800, 2, 0}, {2000, 3, 0}},
       "trop lent : 0 octets reçus en 2 s (au moins 100 octets par seconde"},
      {"a body byte now and then", {{900, 10, 1}, {1800, 20, 2}, {2000, 30, 3}}, "trop lent : 3"},
      {"steady at the rate, until the whole time is up",
       {{900, 100, 100},
        {2000, 200, 200},
        {3900, 400, 400},
        {6000, 600, 600},
        {7900, 800, 800},
        {9900, 1000, 1000},
        {10000, 1010, 1010}},
       "trop long : il dure plus de 10 s"},
      {"fast, then slow",
       {{1000, 5000, 5000}, {2000, 5100, 5100}, {3500, 5110, 5110}, {4000, 5150, 5150}},
       "trop lent : 50 octets reçus en 2 s"},
      {"a late look judges the missed periods together",
       {{500, 10, 10}, {6400, 600, 600}, {6900, 610, 610}},
       ""},
      {"a late look over periods too slow", {{500, 10, 10}, {6400, 500, 500}}, "en 6 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpTransferWatch watch(limits, 0);
    for (size_t i = 0; i < c.looks.size(); ++i) {
      const std::string verdict = watch.Check(c.looks[i].ms, c.looks[i].arrived, c.looks[i].body);
      if (i + 1 < c.looks.size() || c.error.empty()) {
        EXPECT_EQ(verdict, "") << "look " << i;
      } else {
        EXPECT_NE(verdict.find(c.error), std::string::npos) << verdict;
      }
    }
  }
}

}  // namespace
}  // namespace core
