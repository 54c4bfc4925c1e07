#pragma once
// The downloads' fetch through net::HttpGet, with the program's request headers. The addresses
// the program asks (comet and asteroid elements, the Sun's pictures) are https and go through the
// platform's client (WinINet); a plain http address (a redirect to one, the tests' loopback
// server) goes over a socket of the client's own, whose reply's end core's reader proves.

#include "calculator/core/downloads.h"
#include "net/http_client.h"
#include "winui/application.h"
#include "winui/bars.h"

namespace calculator {

// A progress bar that follows a transfer (DownloadBarFor). The window's messages are handled
// while the transfer runs; the bar is painted at once all the same.
inline std::function<void(long long, long long)> ProgressOf(winui::TProgressBar* bar) {
  return [bar](long long read, long long total) {
    const DownloadBar shown = DownloadBarFor(read, total);
    if (bar->GetMax() != shown.Max) bar->SetMax(shown.Max);
    bar->SetPosition(shown.Position);
    bar->Update();
  };
}

// True when the program has been asked to end since `endedBefore` was taken (Terminated()).
inline bool ProgramEndedSince(bool endedBefore) {
  return !endedBefore && winui::Application->Terminated();
}

// `options` with the program's request headers; the application's message loop runs while the
// transfer does, and a request to end the program made meanwhile gives it up.
inline HttpFetch WinInetFetch(net::HttpGetOptions options) {
  options.UserAgent = kDownloadUserAgent;
  options.Accept = kDownloadAccept;
  return [options](const std::string& address) {
    net::HttpGetOptions call = options;
    if (!call.PumpMessages)
      call.PumpMessages = [endedBefore = winui::Application->Terminated()] {
        winui::Application->ProcessMessages();
        return !ProgramEndedSince(endedBefore);
      };
    net::HttpGetResult r = net::HttpGet(address, call);
    HttpReply reply;
    reply.Transferred = r.Transferred;
    reply.Status = r.Status;
    reply.AnnouncedLength = r.AnnouncedLength;
    reply.Body = std::move(r.Body);
    reply.Error = std::move(r.Error);
    return reply;
  };
}

inline HttpFetch WinInetFetch(std::function<void(long long, long long)> progress = {},
                              int timeoutMs = 30000) {
  net::HttpGetOptions options;
  options.Limits.SilenceMs = timeoutMs;
  options.Progress = std::move(progress);
  return WinInetFetch(std::move(options));
}

}  // namespace calculator
