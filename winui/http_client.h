#pragma once
// A blocking HTTP GET: http over a socket of our own (the reply's end checked by core's reply
// reader), https through the platform's client (WinINet); at most kMaxRedirects redirects
// followed, progress from the announced length, a clear error text on failure.

#include <functional>
#include <string>

namespace winui {

// Redirects followed before "trop de redirections".
constexpr int kMaxRedirects = 5;

struct HttpGetOptions {
  std::string UserAgent;
  std::string Accept;           // the Accept header; none when empty
  int TimeoutMs = 30000;        // silence allowed: connecting, sending, and between two arrivals
  size_t MaxBytes = 64u << 20;  // a longer reply is refused
  // (bytes read so far, announced length or -1), at the start and after each block.
  std::function<void(long long, long long)> Progress;
};

struct HttpGetResult {
  bool Transferred = false;        // the reply was read to its proven end
  int Status = 0;                  // HTTP status of the final reply
  long long AnnouncedLength = -1;  // Content-Length, -1 when not announced
  std::string Body;
  std::string Error;  // why the transfer failed (French)
};

// Only "http://" and "https://" addresses are fetched; anything else fails at once. A reply
// counts only when its end is proven: the length it announced, or the last chunk of a chunked
// body (over https, where the platform's client cannot tell, only an announced length).
HttpGetResult HttpGet(const std::string& url, const HttpGetOptions& options);

}  // namespace winui
