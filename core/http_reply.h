#pragma once
// An HTTP/1.x reply read as its bytes arrive: the status line, the headers, and a body whose end
// is proven by the length the server announced or by the last chunk of a chunked body. A reply
// whose end cannot be proven (cut in a chunk, shorter than announced, or ended only by the
// closing of the connection) is never taken as whole.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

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
  bool ReadHeaders();
  bool TakeLine(std::string& line);  // a whole line from `pending_`, without its end
  bool Append(std::string_view bytes);

  size_t maxBody_;
  bool head_;
  State state_ = State::Headers;
  std::string pending_;  // received, not yet parsed
  size_t consumed_ = 0;  // bytes of the reply parsed so far (for the messages)
  int status_ = 0;
  long long announced_ = -1;
  bool chunked_ = false;
  unsigned long long chunkLeft_ = 0;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::string body_;
  std::string error_;
};

}  // namespace core
