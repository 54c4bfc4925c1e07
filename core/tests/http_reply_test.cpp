#include "core/http_reply.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace core
