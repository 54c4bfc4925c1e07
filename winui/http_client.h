#pragma once
// A blocking HTTP GET through the platform's client (WinINet): http and https, at most
// kMaxRedirects redirects followed, progress from the announced length, a clear error text on
// failure.

#include <functional>
#include <string>

namespace winui {

// Redirects followed before "trop de redirections".
constexpr int kMaxRedirects = 5;

struct HttpGetOptions {
  std::string UserAgent;
  std::string Accept;           // the Accept header; none when empty
  int TimeoutMs = 30000;        // connecting, sending, and each wait for data
  size_t MaxBytes = 64u << 20;  // a longer reply is refused
  // (bytes read so far, announced length or -1), at the start and after each block.
  std::function<void(long long, long long)> Progress;
};

struct HttpGetResult {
  bool Transferred = false;        // the reply was read to its end
  int Status = 0;                  // HTTP status of the final reply
  long long AnnouncedLength = -1;  // Content-Length, -1 when not announced
  std::string Body;
  std::string Error;  // why the transfer failed (French)
};

// Only "http://" and "https://" addresses are fetched; anything else fails at once. A reply
// shorter than its announced length is a failed transfer.
HttpGetResult HttpGet(const std::string& url, const HttpGetOptions& options);

}  // namespace winui
