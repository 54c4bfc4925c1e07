#pragma once
// The downloads' fetch through the platform's HTTP client, with the program's request headers.

#include "calculator/core/downloads.h"
#include "winui/http_client.h"

namespace calculator {

inline HttpFetch WinInetFetch(std::function<void(long long, long long)> progress = {},
                              int timeoutMs = 30000) {
  return [progress, timeoutMs](const std::string& address) {
    winui::HttpGetOptions options;
    options.UserAgent = kDownloadUserAgent;
    options.Accept = kDownloadAccept;
    options.TimeoutMs = timeoutMs;
    options.Progress = progress;
    winui::HttpGetResult r = winui::HttpGet(address, options);
    HttpReply reply;
    reply.Transferred = r.Transferred;
    reply.Status = r.Status;
    reply.AnnouncedLength = r.AnnouncedLength;
    reply.Body = std::move(r.Body);
    reply.Error = std::move(r.Error);
    return reply;
  };
}

}  // namespace calculator
