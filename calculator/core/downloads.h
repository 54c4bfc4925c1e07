#pragma once
// Element-file downloads: what counts as a complete good reply and how a file is replaced by one
// or more downloads without ever holding less than a complete good reply.

#include <functional>
#include <string>
#include <vector>

namespace calculator {

// The request headers the program sends.
constexpr const char* kDownloadUserAgent = "Mozilla/3.0 (compatible; Indy Library)";
constexpr const char* kDownloadAccept = "text/html, */*";

// The public element files (the program's defaults).
constexpr const char* kCometElementsAddress =
    "https://minorplanetcenter.net/iau/Ephemerides/Comets/Soft06Cmt.txt";
constexpr const char* kCometElementsInfoAddress = "https://minorplanetcenter.net/iau/Ephemerides/";
constexpr const char* kBrightAsteroidsAddress =
    "https://minorplanetcenter.net/iau/Ephemerides/Bright/2006/Soft02Bright.txt";
constexpr const char* kUnusualAsteroidsAddress =
    "https://minorplanetcenter.net/iau/Ephemerides/Unusual/Soft02Unusual.txt";

// What a transfer gave.
struct HttpReply {
  bool Transferred = false;        // the exchange ended normally (otherwise `Error` says why)
  int Status = 0;                  // HTTP status of the final reply (after redirects)
  long long AnnouncedLength = -1;  // Content-Length, -1 when not announced
  std::string Body;
  std::string Error;
};
using HttpFetch = std::function<HttpReply(const std::string& address)>;

// A download's progress bar for the bytes read so far and the announced length (-1 when none).
// An announced length fills the bar in proportion (counted in kilobytes when too large for the
// bar). Without one the bar grows ever more slowly and is never full before the reply has come
// whole, when the transfer tells the length it had.
struct DownloadBar {
  int Max = 0;
  int Position = 0;
};
DownloadBar DownloadBarFor(long long read, long long announced);

// Only http and https addresses with a host are fetched.
bool IsDownloadAddress(const std::string& address);

// Why a reply is not a complete good one ("" when it is): failed transfer, a status outside
// 200..299 (an error page is never stored), fewer or more bytes than announced.
std::string ReplyProblem(const HttpReply& reply);

// Why a complete good reply is still not the element file asked for ("" when it is).
using BodyCheck = std::function<std::string(const HttpReply& reply)>;

// An element file is text: not empty, not an HTML page, no NUL byte, and a body whose length was
// not announced (chunked, or ended by the closing of the connection) ends with a line end, since
// a transfer cut there looks complete otherwise.
std::string ElementTextProblem(const HttpReply& reply);
// The comet file: element text that reads as comets through the comet window's own reader, with
// at least one comet and at most one unreadable line in ten.
std::string CometFileProblem(const HttpReply& reply);

// Fetches every address in turn and, only when each gave a complete good reply that `check`
// accepts, replaces `path` in one step with their bodies one after the other. The first failure
// stops (the later addresses are not fetched) and leaves the file as it was. False with the error
// text.
bool DownloadIntoFile(const HttpFetch& fetch, const std::vector<std::string>& addresses,
                      const std::string& path, std::string* error, const BodyCheck& check = {});

}  // namespace calculator
