#pragma once
// The downloads' fetch through the platform's HTTP client, with the program's request headers.

#include "calculator/core/downloads.h"
#include "winui/bars.h"
#include "winui/http_client.h"

namespace calculator {

// A progress bar that follows a transfer: its maximum is the announced length (in kilobytes when
// large), its position the bytes read so far. The transfer blocks the message loop, so the bar is
// painted at once.
inline std::function<void(long long, long long)> ProgressOf(winui::TProgressBar* bar) {
  return [bar](long long read, long long total) {
    const int shift = total > 0x7FFFFFFF / 2 ? 10 : 0;
    if (total >= 0 && read == 0) {
      bar->SetMax(static_cast<int>(total >> shift));
      bar->SetPosition(0);
    } else if (read > 0) {
      bar->SetPosition(static_cast<int>(read >> shift));
    }
    bar->Update();
  };
}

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
