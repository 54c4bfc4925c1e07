#pragma once
// An HTTP/1.x reply read as its bytes arrive: the status line, the headers, and a body whose end
// is proven by the length the server announced or by the last chunk of a chunked body. A reply
// whose end cannot be proven (cut in a chunk, shorter than announced, or ended only by the
// closing of the connection) is never taken as whole. Bytes that are not body (headers, chunk
// extensions, trailers) are bounded, so a reply that sends only those ends.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

// Longest header block, chunk-size line, and the most chunk-extension or trailer bytes of a reply.
constexpr size_t kMaxHttpHeaderBytes = 64 * 1024;
constexpr size_t kMaxHttpChunkLineBytes = 4096;
constexpr size_t kMaxHttpChunkExtensionBytes = 64 * 1024;
constexpr size_t kMaxHttpTrailerBytes = 64 * 1024;

class HttpReplyReader {
 public:
  // `maxBodyBytes`: a longer body is refused. A reply to a HEAD request has no body.
  explicit HttpReplyReader(size_t maxBodyBytes, bool headRequest = false)
      : maxBody_(maxBodyBytes), head_(headRequest) {}

  // Takes the next bytes received. False once the reply is refused (`Error` says why); the
  // bytes after the end of a complete reply are ignored.
  bool Feed(std::string_view bytes);
  // The connection has closed: true when the whole reply has arrived, its end proven.
  bool Finish();

  bool HeadersDone() const { return state_ > State::Headers; }
  bool Complete() const { return state_ == State::Done; }
  bool Failed() const { return state_ == State::Failed; }
  int Status() const { return status_; }
  // Content-Length, -1 when none was announced (or the body is chunked).
  long long AnnouncedLength() const { return announced_; }
  bool Chunked() const { return chunked_; }
  // The value of the first header of that name (case-insensitive), "" when absent.
  std::string Header(std::string_view name) const;
  const std::string& Body() const { return body_; }
  std::string TakeBody() { return std::move(body_); }
  const std::string& Error() const { return error_; }

 private:
  enum class State { Headers, Body, ChunkSize, ChunkData, ChunkEnd, Trailers, Done, Failed };
  bool Fail(const std::string& why);
  bool Parse();
  bool ReadHeaders();
  // A whole line from `pending_` at `pos_`, without its end. The line stays valid until the next
  // call to Feed.
  bool TakeLine(std::string_view& line);
  size_t Waiting() const { return pending_.size() - pos_; }
  bool Append(std::string_view bytes);

  size_t maxBody_;
  bool head_;
  State state_ = State::Headers;
  // Received bytes from `pos_` on are not parsed yet. The parsed front is dropped once per Feed,
  // not once per line: a body in tiny chunks would otherwise move the whole buffer for each.
  std::string pending_;
  size_t pos_ = 0;
  size_t searched_ = 0;  // `pending_` holds no line end between `pos_` and here
  size_t consumed_ = 0;  // bytes of the reply parsed so far (for the messages)
  size_t extensionBytes_ = 0;
  size_t trailerStart_ = 0;  // where the trailers begin, in `consumed_`
  int status_ = 0;
  long long announced_ = -1;
  bool chunked_ = false;
  unsigned long long chunkLeft_ = 0;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::string body_;
  std::string error_;
};

// How long a transfer may last and how slowly it may go. Every byte received is a sign of life
// against the silence limit, but only body bytes count for the rate, and the whole has a term:
// a server that sends a byte now and then, or only headers, extensions or trailers, is given up
// as surely as a silent one.
struct HttpTransferLimits {
  long long SilenceMs = 30000;         // no byte at all for this long
  long long TotalMs = 10 * 60 * 1000;  // the whole transfer, redirects included
  long long RatePeriodMs = 30000;      // each period of this length from the start brings ...
  long long MinBytesPerSecond = 1024;  // ... body bytes at this average rate at least
};

// Watches a running transfer against its limits. It is told the time and the counts; it keeps
// no clock of its own, so that its verdicts follow from the numbers alone.
class HttpTransferWatch {
 public:
  HttpTransferWatch(const HttpTransferLimits& limits, long long startMs);
  // "" while the transfer may go on, else why it is given up. `arrivedBytes`: every byte
  // received so far; `bodyBytes`: the body bytes so far, over all the requests made.
  std::string Check(long long nowMs, long long arrivedBytes, long long bodyBytes);

 private:
  HttpTransferLimits limits_;
  long long start_, lastArrival_, arrived_ = 0;
  long long periodStart_, periodBody_ = 0;  // the current rate period and the body before it
};

// The message of a transfer given up because the server stopped answering.
std::string HttpSilenceError();

}  // namespace core
