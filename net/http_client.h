#pragma once
// An HTTP GET that returns when the transfer has ended: http over a socket of our own (the
// reply's end checked by core's reply reader), https through the platform's client (WinINet); at
// most kMaxRedirects redirects followed, progress from the announced length, a clear error text
// on failure. The transfer runs on a thread of its own while the caller's thread handles its
// windows' messages, so the windows stay alive and the user can give the transfer up.

#include <functional>
#include <string>

#include "core/http_reply.h"

namespace net {

// Redirects followed before "trop de redirections".
constexpr int kMaxRedirects = 5;
// The longest redirect target followed: a longer one is refused.
constexpr size_t kMaxRedirectAddress = 4096;

// The message of a transfer the user gave up.
constexpr const char* kTransferCancelled = "transfert annulé";

struct HttpGetOptions {
  std::string UserAgent;
  std::string Accept;  // the Accept header; none when empty
  // Silence (connecting, sending, between two arrivals), the whole time and the least rate.
  core::HttpTransferLimits Limits;
  size_t MaxBytes = 64u << 20;  // a longer reply is refused
  // (bytes read so far, announced length or -1), at the start, as the bytes arrive, and
  // (read, read) once a reply of no announced length has come whole. On the caller's thread.
  std::function<void(long long, long long)> Progress;
  // Asked on the caller's thread while the transfer runs: true gives it up (kTransferCancelled).
  std::function<bool()> Cancelled;
  // Handles the messages waiting on the caller's thread; false when the program is to end. By
  // default they are dispatched as they come, and a WM_QUIT is put back for the program's loop.
  std::function<bool()> PumpMessages;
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
// body (over https, where the platform's client cannot tell, only an announced length). While
// it waits, the caller's thread handles its messages (`PumpMessages`); a request to end the
// program gives the transfer up.
HttpGetResult HttpGet(const std::string& url, const HttpGetOptions& options);

}  // namespace net
