#pragma once
// A small HTTP server on the loopback address for the download tests, on threads of the test.
#include <windows.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace calculator::testing {

// Answers by path: /ok (the body with its length), /missing (404 with an error page), /cut
// (announces 1000 bytes, sends 100 and closes), /stall (sends part of the body, then nothing until
// the server stops), /redirect (302 to /ok), /loop (302 to itself), /nolength (the body, closed
// without a length), /nolength-cut (the same stopping mid-line), /chunked (the body in chunks),
// /chunked-cut (closed in the middle of a chunk), /chunk-lines-cut (a chunk of 100,000 bytes
// announced, three whole lines sent, then closed), /slow (kSlowBytes with their length, 100 bytes
// every 50 ms), /empty (200 with no body), /html (an HTML page), and replies that trickle or never
// end: /drip (announces kDripBytes, sends one every 20 ms), /header-drip (headers without end, a
// byte every 20 ms), /endless-extensions (chunks of one byte each with a 4,000-byte extension),
// /endless-trailers (a whole chunked body, then trailer lines), /endless (announces 60 MB, sends
// 2 KB every 10 ms), /chunked-slow (the body in five chunks 30 ms apart, no length),
// /long-redirect (302 to a 60 KB address on this server); and the files a test adds. The endless
// ones stop when the client has gone or the server stops. It counts the requests of each path.
class LoopbackServer {
 public:
  static constexpr const char* kBody =
      "C/1995 O1 (Hale-Bopp)|x|19970401.1373|0.914|0.995|"
      "130.59|282.47|89.43|-0.8|10|ref\r\n";
  static constexpr int kSlowBytes = 3000;
  static constexpr int kDripBytes = 3210;

  LoopbackServer() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    int len = sizeof addr;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    listen(listener_, 8);
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }
  ~LoopbackServer() {
    SetEvent(stop_);
    closesocket(listener_);
    acceptor_.join();
    for (auto& t : handlers_) t.join();
    CloseHandle(stop_);
    WSACleanup();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Serves `body` with its length at `path` from now on.
  void Add(const std::string& path, const std::string& body, const std::string& contentType) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_[path] = {body, contentType};
  }
  std::string LastRequest() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastRequest_;
  }
  int Requests(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
  }

 private:
  void AcceptLoop() {
    for (;;) {
      SOCKET s = accept(listener_, nullptr, nullptr);
      if (s == INVALID_SOCKET) return;
      std::lock_guard<std::mutex> lock(mutex_);
      handlers_.emplace_back([this, s] { Serve(s); });
    }
  }
  // False once the client has gone.
  static bool SendAll(SOCKET s, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      const int n = send(s, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
      if (n <= 0) return false;
      sent += n;
    }
    return true;
  }
  // Sends `piece` again and again, `pauseMs` apart, until the client goes, the server stops or
  // `count` pieces are sent.
  bool Repeat(SOCKET s, const std::string& piece, int pauseMs, int count) {
    for (int i = 0; i < count; ++i) {
      if (WaitForSingleObject(stop_, static_cast<DWORD>(pauseMs)) == WAIT_OBJECT_0) return false;
      if (!SendAll(s, piece)) return false;
    }
    return true;
  }
  void Serve(SOCKET s) {
    std::string request;
    char buf[2048];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const int n = recv(s, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, n);
    }
    const size_t space = request.find(' ');
    const std::string path =
        space == std::string::npos
            ? ""
            : request.substr(space + 1, request.find(' ', space + 1) - space - 1);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      lastRequest_ = request;
      ++requests_[path];
    }
    const std::string body = kBody;
    std::pair<std::string, std::string> file;
    bool added = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (auto it = files_.find(path); it != files_.end()) {
        file = it->second;
        added = true;
      }
    }
    if (added) {
      SendAll(s, "HTTP/1.1 200 OK\r\nContent-Type: " + file.second +
                     "\r\nConnection: close\r\nContent-Length: " +
                     std::to_string(file.first.size()) + "\r\n\r\n" + file.first);
    } else if (path == "/ok") {
      SendAll(s,
              "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n"
              "Content-Length: " +
                  std::to_string(body.size()) + "\r\n\r\n" + body);
    } else if (path == "/nolength") {
      SendAll(s, "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body);
    } else if (path == "/nolength-cut") {
      SendAll(s, "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body + body.substr(0, 30));
    } else if (path == "/chunked" || path == "/chunked-cut") {
      const std::string head =
          "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n"
          "Connection: close\r\n\r\n";
      char size[16];
      std::snprintf(size, sizeof size, "%zx\r\n", body.size());
      if (path == "/chunked")
        SendAll(s, head + size + body + "\r\n" + size + body + "\r\n0\r\n\r\n");
      else  // the second chunk stops after a whole line and a half
        SendAll(s, head + size + body + "\r\n" + size + body.substr(0, 30));
    } else if (path == "/chunk-lines-cut") {
      SendAll(s,
              "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n"
              "Connection: close\r\n\r\n186a0\r\n" +
                  body + body + body);
    } else if (path == "/slow") {
      SendAll(s,
              "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n"
              "Content-Length: " +
                  std::to_string(kSlowBytes) + "\r\n\r\n");
      const std::string line = std::string(98, 'x') + "\r\n";
      for (int sent = 0; sent < kSlowBytes; sent += 100) {
        if (WaitForSingleObject(stop_, 50) == WAIT_OBJECT_0) break;
        SendAll(s, line);
      }
    } else if (path == "/drip") {
      SendAll(s, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                     std::to_string(kDripBytes) + "\r\n\r\n");
      Repeat(s, "x", 20, kDripBytes);
    } else if (path == "/header-drip") {
      SendAll(s, "HTTP/1.1 200 OK\r\nX-Drip: ");
      Repeat(s, "d", 20, 70000);
    } else if (path == "/endless-extensions") {
      SendAll(s, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
      Repeat(s, "1;e=" + std::string(4000, 'e') + "\r\nx\r\n", 0, 100000);
    } else if (path == "/endless-trailers") {
      SendAll(s, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nx\r\n0\r\n");
      std::string lines;
      for (int i = 0; i < 100; ++i) lines += "X-T: " + std::string(100, 't') + "\r\n";
      Repeat(s, lines, 0, 10000);
    } else if (path == "/endless") {
      SendAll(s, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 60000000\r\n\r\n");
      Repeat(s, std::string(2046, 'x') + "\r\n", 10, 29000);
    } else if (path == "/chunked-slow") {
      SendAll(s,
              "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n"
              "Connection: close\r\n\r\n");
      char size[16];
      std::snprintf(size, sizeof size, "%zx\r\n", body.size());
      if (Repeat(s, size + body + "\r\n", 30, 5)) Repeat(s, "0\r\n\r\n", 30, 1);
    } else if (path == "/long-redirect") {
      SendAll(s, "HTTP/1.1 302 Found\r\nLocation: /" + std::string(60000, 'a') +
                     "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else if (path == "/empty") {
      SendAll(s,
              "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n"
              "Content-Length: 0\r\n\r\n");
    } else if (path == "/html") {
      const std::string page = "<!DOCTYPE html>\r\n<html><body>Maintenance</body></html>\r\n";
      SendAll(s,
              "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
              "Content-Length: " +
                  std::to_string(page.size()) + "\r\n\r\n" + page);
    } else if (path == "/loop") {
      SendAll(s,
              "HTTP/1.1 302 Found\r\nLocation: /loop\r\nContent-Length: 0\r\n"
              "Connection: close\r\n\r\n");
    } else if (path == "/redirect") {
      SendAll(s, "HTTP/1.1 302 Found\r\nLocation: " + Url("/ok") +
                     "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else if (path == "/cut") {
      SendAll(s, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n" +
                     std::string(100, 'x'));
    } else if (path == "/stall") {
      SendAll(s, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n" +
                     std::string(10, 'x'));
      WaitForSingleObject(stop_, INFINITE);
    } else {
      const std::string page = "<html>404 Not Found</html>";
      SendAll(s,
              "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\nConnection: close\r\n"
              "Content-Length: " +
                  std::to_string(page.size()) + "\r\n\r\n" + page);
    }
    shutdown(s, SD_SEND);
    closesocket(s);
  }

  SOCKET listener_ = INVALID_SOCKET;
  HANDLE stop_ = nullptr;
  int port_ = 0;
  std::thread acceptor_;
  std::vector<std::thread> handlers_;
  std::mutex mutex_;
  std::string lastRequest_;
  std::map<std::string, std::pair<std::string, std::string>> files_;  // path: body, type
  std::map<std::string, int> requests_;
};

}  // namespace calculator::testing
