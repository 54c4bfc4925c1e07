#include "net/http_client.h"

#include <windows.h>
#include <wininet.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "core/http_reply.h"
#include "core/text.h"

namespace net {
namespace {

std::string ErrorText(DWORD code) {
  switch (code) {
    case ERROR_INTERNET_TIMEOUT:
      return core::HttpSilenceError();
    case ERROR_INTERNET_NAME_NOT_RESOLVED:
      return "serveur introuvable";
    case ERROR_INTERNET_CANNOT_CONNECT:
      return "connexion au serveur impossible";
    case ERROR_INTERNET_CONNECTION_ABORTED:
    case ERROR_INTERNET_CONNECTION_RESET:
      return "la connexion a été interrompue";
    case ERROR_INTERNET_UNRECOGNIZED_SCHEME:
    case ERROR_INTERNET_INVALID_URL:
      return "adresse invalide";
    case ERROR_INTERNET_SEC_CERT_DATE_INVALID:
    case ERROR_INTERNET_SEC_CERT_CN_INVALID:
    case ERROR_INTERNET_INVALID_CA:
      return "certificat du serveur refusé";
    default:
      break;
  }
  return "erreur réseau " + std::to_string(code);
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  return core::LowerCase(text).rfind(prefix, 0) == 0;
}

// What the transfer thread shares with the waiting caller; it outlives an abandoned wait.
struct Transfer {
  std::string Url;
  HttpGetOptions Options;  // without the progress callback, which runs on the caller's thread
  std::atomic<long long> Read{0};
  std::atomic<long long> Arrived{0};    // every byte received, headers included: the sign of life
  std::atomic<long long> BodyBytes{0};  // body bytes of every request made: the rate
  std::atomic<long long> Announced{-1};
  HttpGetResult Result;  // read by the caller only after `Done` is set
  HANDLE Done = nullptr;
  // A caller that gives up (a limit passed, the user's wish) sets `Cancelled`; the transfer
  // thread looks at it before each request it makes and after each call that may block, so no
  // request leaves after the caller has given up. The handles stay the thread's own (closed by it
  // alone): a handle closed from here could be reused by a later transfer while this thread still
  // holds its value.
  std::atomic<bool> Cancelled{false};
  ~Transfer() {
    if (Done) CloseHandle(Done);
  }
};

// The parts of an http or https address that a request needs.
struct Target {
  bool Secure = false;
  std::wstring Host;
  INTERNET_PORT Port = 0;
  std::wstring Path;  // with the query
};

bool CrackAddress(const std::string& url, Target& out) {
  const std::wstring wide = core::Utf8ToWide(url);
  URL_COMPONENTSW parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwSchemeLength = parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength =
      1;  // pointers into `wide`
  if (!InternetCrackUrlW(wide.c_str(), 0, 0, &parts)) return false;
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return false;
  if (!parts.lpszHostName || parts.dwHostNameLength == 0) return false;
  out.Secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
  out.Host.assign(parts.lpszHostName, parts.dwHostNameLength);
  out.Port = parts.nPort;
  out.Path.clear();
  if (parts.lpszUrlPath) out.Path.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
  if (parts.lpszExtraInfo) out.Path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (out.Path.empty() || out.Path[0] != L'/') out.Path.insert(out.Path.begin(), L'/');
  return true;
}

// A Location header made absolute against the address that answered it; empty when it cannot be.
std::string RedirectTarget(const std::string& base, const std::wstring& location) {
  const std::wstring wideBase = core::Utf8ToWide(base);
  std::wstring combined(wideBase.size() + location.size() + 64, L'\0');
  DWORD size = static_cast<DWORD>(combined.size());
  if (!InternetCombineUrlW(wideBase.c_str(), location.c_str(), combined.data(), &size,
                           ICU_NO_ENCODE))
    return {};
  combined.resize(size);
  return core::WideToUtf8(combined);
}

// Why a redirect target is not followed ("" when it may be). A very long one is refused whole:
// the client library would cut it or make it into another address.
std::string RedirectProblem(size_t length) {
  if (length > kMaxRedirectAddress)
    return "redirection refusée : adresse de redirection trop longue (" + std::to_string(length) +
           " caractères, " + std::to_string(kMaxRedirectAddress) + " au plus)";
  return {};
}

bool IsRedirect(DWORD status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The worker's handles of one request, closed when it ends or moves to a redirect's target.
struct RequestHandles {
  HINTERNET Connection = nullptr, Request = nullptr;
  ~RequestHandles() { Close(); }
  void Close() {
    for (HINTERNET* h : {&Request, &Connection})
      if (*h) {
        InternetCloseHandle(*h);
        *h = nullptr;
      }
  }
};

const char kGivenUp[] = "transfert abandonné";

// Where one request led: the reply itself (in the transfer's result) or a redirect.
struct Hop {
  bool Failed = false;
  std::string Location;  // a redirect's target, as the server wrote it
};

// A hop that ends the transfer, saying why in its result.
Hop FailedHop(HttpGetResult& result, const std::string& why) {
  result.Error = why;
  Hop hop;
  hop.Failed = true;
  return hop;
}

// A step of a request that failed: says why in `error`.
bool StepFailed(std::string& error, const std::string& why) {
  error = why;
  return false;
}

// Percent-escapes what may not stand in a request line (blanks, control and 8-bit bytes).
std::string RequestPath(const std::wstring& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : core::WideToUtf8(path)) {
    if (c <= 0x20 || c >= 0x7F) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

class SocketLibrary {
 public:
  SocketLibrary() : ok_(WSAStartup(MAKEWORD(2, 2), &data_) == 0) {}
  ~SocketLibrary() {
    if (ok_) WSACleanup();
  }
  SocketLibrary(const SocketLibrary&) = delete;
  SocketLibrary& operator=(const SocketLibrary&) = delete;
  bool Ok() const { return ok_; }

 private:
  WSADATA data_{};
  bool ok_;
};

struct Socket {
  SOCKET S = INVALID_SOCKET;
  ~Socket() { Close(); }
  void Close() {
    if (S != INVALID_SOCKET) closesocket(S);
    S = INVALID_SOCKET;
  }
};

enum class Wait { Ready, Silent, Cancelled };

// Waits until the socket can be written (or read), in short slices so that a caller who gave up
// is seen at once. Silent after `timeoutMs` without it.
Wait WaitFor(SOCKET s, bool write, int timeoutMs, const std::atomic<bool>& cancelled) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    if (cancelled) return Wait::Cancelled;
    fd_set ready, failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(s, &ready);
    FD_SET(s, &failed);
    timeval slice{0, 50000};
    if (select(0, write ? nullptr : &ready, write ? &ready : nullptr, &failed, &slice) != 0)
      return Wait::Ready;  // or failed: the next call on the socket says how
    if (GetTickCount64() - start >= static_cast<ULONGLONG>(timeoutMs)) return Wait::Silent;
  }
}

std::string WaitError(Wait wait) {
  return wait == Wait::Cancelled ? kGivenUp : core::HttpSilenceError();
}

int SilenceMs(const Transfer& transfer) {
  return static_cast<int>(std::min<long long>(transfer.Options.Limits.SilenceMs, 0x7FFFFFFF));
}

bool Connect(const Target& target, Transfer& transfer, Socket& sock, std::string& error) {
  ADDRINFOW hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  ADDRINFOW* found = nullptr;
  if (GetAddrInfoW(target.Host.c_str(), std::to_wstring(target.Port).c_str(), &hints, &found) !=
          0 ||
      !found) {
    error = ErrorText(ERROR_INTERNET_NAME_NOT_RESOLVED);
    return false;
  }
  std::unique_ptr<ADDRINFOW, decltype(&FreeAddrInfoW)> addresses(found, FreeAddrInfoW);
  for (const ADDRINFOW* a = found; a; a = a->ai_next) {
    sock.Close();
    sock.S = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (sock.S == INVALID_SOCKET) continue;
    u_long nonBlocking = 1;
    ioctlsocket(sock.S, FIONBIO, &nonBlocking);
    if (connect(sock.S, a->ai_addr, static_cast<int>(a->ai_addrlen)) == 0) return true;
    if (WSAGetLastError() != WSAEWOULDBLOCK) continue;
    const Wait wait = WaitFor(sock.S, true, SilenceMs(transfer), transfer.Cancelled);
    if (wait != Wait::Ready) {
      error = WaitError(wait);
      return false;
    }
    int failure = 0, size = sizeof failure;
    if (getsockopt(sock.S, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&failure), &size) == 0 &&
        failure == 0)
      return true;
  }
  error = ErrorText(ERROR_INTERNET_CANNOT_CONNECT);
  return false;
}

// The request line and headers of a plain http GET.
std::string RequestText(const Target& target, const HttpGetOptions& options) {
  std::string host = core::WideToUtf8(target.Host);
  if (host.find(':') != std::string::npos) host = "[" + host + "]";
  if (target.Port != INTERNET_DEFAULT_HTTP_PORT) host += ":" + std::to_string(target.Port);
  std::string request = "GET " + RequestPath(target.Path) + " HTTP/1.1\r\nHost: " + host +
                        "\r\nUser-Agent: " + options.UserAgent + "\r\n";
  if (!options.Accept.empty()) request += "Accept: " + options.Accept + "\r\n";
  request += "Connection: close\r\n\r\n";
  return request;
}

// Sends the whole request, waiting while the socket takes no more; false with the reason in
// `error`.
bool SendAll(const Socket& sock, const std::string& request, Transfer& transfer,
             std::string& error) {
  for (size_t sent = 0; sent < request.size();) {
    const Wait wait = WaitFor(sock.S, true, SilenceMs(transfer), transfer.Cancelled);
    if (wait != Wait::Ready) return StepFailed(error, WaitError(wait));
    const int n = send(sock.S, request.data() + sent, static_cast<int>(request.size() - sent), 0);
    if (n < 0 && WSAGetLastError() == WSAEWOULDBLOCK) continue;
    if (n <= 0) return StepFailed(error, ErrorText(ERROR_INTERNET_CONNECTION_ABORTED));
    sent += static_cast<size_t>(n);
  }
  return true;
}

// A plain http request over a socket of our own. The client library takes a chunked body cut by
// the server for a whole one; here the reply reader decides. Every byte that arrives counts as a
// sign of life, the body bytes for the rate (the caller watches both).
Hop SocketHop(const Target& target, Transfer& transfer) {
  const HttpGetOptions& options = transfer.Options;
  HttpGetResult& result = transfer.Result;
  Hop hop;
  auto fail = [&](const std::string& why) { return FailedHop(result, why); };
  SocketLibrary library;
  if (!library.Ok()) return fail(ErrorText(ERROR_INTERNET_CANNOT_CONNECT));
  Socket sock;
  std::string error;
  if (!Connect(target, transfer, sock, error)) return fail(error);
  if (!SendAll(sock, RequestText(target, options), transfer, error)) return fail(error);

  core::HttpReplyReader reader(options.MaxBytes);
  std::vector<char> buffer(16 * 1024);
  for (;;) {
    const Wait wait = WaitFor(sock.S, false, SilenceMs(transfer), transfer.Cancelled);
    if (wait != Wait::Ready) return fail(WaitError(wait));
    const int n = recv(sock.S, buffer.data(), static_cast<int>(buffer.size()), 0);
    if (n < 0 && WSAGetLastError() == WSAEWOULDBLOCK) continue;
    if (n <= 0) {
      // Closed or reset: the reader knows whether the reply was whole.
      reader.Finish();
      break;
    }
    transfer.Arrived += n;
    const size_t bodyBefore = reader.Body().size();
    reader.Feed(std::string_view(buffer.data(), static_cast<size_t>(n)));
    transfer.BodyBytes += static_cast<long long>(reader.Body().size() - bodyBefore);
    if (reader.Failed() || reader.Complete()) break;
    if (!reader.HeadersDone()) continue;
    result.Status = reader.Status();
    if (IsRedirect(static_cast<DWORD>(reader.Status())) && !reader.Header("location").empty())
      break;  // its body is not needed
    transfer.Announced = reader.AnnouncedLength();
    transfer.Read = static_cast<long long>(reader.Body().size());
  }
  result.Status = reader.Status();
  if (!reader.Failed() && reader.HeadersDone() && IsRedirect(static_cast<DWORD>(reader.Status())) &&
      !reader.Header("location").empty()) {
    hop.Location = reader.Header("location");
    if (std::string problem = RedirectProblem(hop.Location.size()); !problem.empty())
      return fail(problem);
    return hop;
  }
  if (!reader.Complete()) return fail(reader.Error());
  result.AnnouncedLength = reader.AnnouncedLength();
  transfer.Announced = result.AnnouncedLength;
  result.Body = reader.TakeBody();
  transfer.Read = static_cast<long long>(result.Body.size());
  return hop;
}

// Opens an https request in `handles` and sends it; false with the reason in `error`.
bool SendWinInetRequest(HINTERNET session, const Target& target, Transfer& transfer,
                        RequestHandles& handles, std::string& error) {
  const HttpGetOptions& options = transfer.Options;
  std::wstring headers;
  if (!options.Accept.empty()) headers = L"Accept: " + core::Utf8ToWide(options.Accept) + L"\r\n";
  DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_AUTO_REDIRECT;
  if (target.Secure) flags |= INTERNET_FLAG_SECURE;
  handles.Connection = InternetConnectW(session, target.Host.c_str(), target.Port, nullptr, nullptr,
                                        INTERNET_SERVICE_HTTP, 0, 0);
  handles.Request = handles.Connection
                        ? HttpOpenRequestW(handles.Connection, L"GET", target.Path.c_str(),
                                           L"HTTP/1.0", nullptr, nullptr, flags, 0)
                        : nullptr;
  if (!handles.Request) return StepFailed(error, ErrorText(GetLastError()));
  if (transfer.Cancelled) return StepFailed(error, kGivenUp);
  const BOOL sent = HttpSendRequestW(handles.Request, headers.empty() ? nullptr : headers.c_str(),
                                     headers.empty() ? 0 : static_cast<DWORD>(-1), nullptr, 0);
  if (transfer.Cancelled) return StepFailed(error, kGivenUp);
  if (!sent) return StepFailed(error, ErrorText(GetLastError()));
  return true;
}

// Puts the reply's status in the result and, for a redirect, where it leads in `location` (left
// empty when the reply is no redirect or names no target); false with the reason in `error` when
// the target is refused.
bool RedirectLocation(HINTERNET request, HttpGetResult& result, std::string& location,
                      std::string& error) {
  DWORD status = 0, size = sizeof status, index = 0;
  if (HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                     &index))
    result.Status = static_cast<int>(status);
  if (!IsRedirect(status)) return true;
  std::wstring text(kMaxRedirectAddress + 1, L'\0');
  size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  index = 0;
  if (!HttpQueryInfoW(request, HTTP_QUERY_LOCATION, text.data(), &size, &index)) {
    // Too long for the buffer: `size` tells how long (in bytes, with the closing zero).
    if (GetLastError() == ERROR_INSUFFICIENT_BUFFER)
      return StepFailed(error, RedirectProblem(size / sizeof(wchar_t)));
    return true;
  }
  text.resize(size / sizeof(wchar_t));
  if (std::string problem = RedirectProblem(text.size()); !problem.empty())
    return StepFailed(error, problem);
  location = core::WideToUtf8(text);
  return true;
}

// The length the reply announces, -1 when it announces none that reads as one.
long long ContentLength(HINTERNET request) {
  wchar_t lengthText[32] = {};
  DWORD size = sizeof lengthText, index = 0;
  if (HttpQueryInfoW(request, HTTP_QUERY_CONTENT_LENGTH, lengthText, &size, &index)) {
    wchar_t* end = nullptr;
    const long long length = std::wcstoll(lengthText, &end, 10);
    if (end != lengthText && length >= 0) return length;
  }
  return -1;
}

// Reads the body into the result as it arrives, up to the largest size allowed; false with the
// reason in `error`.
bool ReadWinInetBody(HINTERNET request, Transfer& transfer, std::string& error) {
  const HttpGetOptions& options = transfer.Options;
  HttpGetResult& result = transfer.Result;
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    // Only what has arrived is asked for: a read of a whole buffer would wait for it to fill,
    // and a slow but steady server would look silent meanwhile.
    DWORD available = 0;
    BOOL ok = InternetQueryDataAvailable(request, &available, 0, 0);
    DWORD read = 0;
    if (ok && available > 0)
      ok = InternetReadFile(request, buffer.data(),
                            std::min<DWORD>(available, static_cast<DWORD>(buffer.size())), &read);
    if (transfer.Cancelled) return StepFailed(error, kGivenUp);
    if (!ok) return StepFailed(error, ErrorText(GetLastError()));
    if (read == 0) return true;
    transfer.Arrived += read;
    if (result.Body.size() + read > options.MaxBytes)
      return StepFailed(
          error, "réponse trop longue (plus de " + std::to_string(options.MaxBytes) + " octets)");
    result.Body.append(buffer.data(), read);
    transfer.BodyBytes += read;
    transfer.Read = static_cast<long long>(result.Body.size());
  }
}

// An https request through the platform's client, which owns the encryption. It cannot say
// whether a chunked body or one ended by the closing of the connection came whole, so only a
// body of the length it announced counts. The request is made as HTTP/1.0, which a server may
// not answer in chunks: a file it serves then comes with its length.
Hop WinInetHop(HINTERNET session, const Target& target, Transfer& transfer) {
  const HttpGetOptions& options = transfer.Options;
  HttpGetResult& result = transfer.Result;
  Hop hop;
  auto fail = [&](const std::string& why) { return FailedHop(result, why); };
  RequestHandles handles;
  std::string error;
  if (!SendWinInetRequest(session, target, transfer, handles, error)) return fail(error);
  const HINTERNET request = handles.Request;
  if (!RedirectLocation(request, result, hop.Location, error)) return fail(error);
  if (!hop.Location.empty()) return hop;

  if (const long long length = ContentLength(request); length >= 0) result.AnnouncedLength = length;
  if (result.AnnouncedLength > static_cast<long long>(options.MaxBytes))
    return fail("réponse trop longue (" + std::to_string(result.AnnouncedLength) + " octets)");
  transfer.Announced = result.AnnouncedLength;
  if (!ReadWinInetBody(request, transfer, error)) return fail(error);
  const long long got = static_cast<long long>(result.Body.size());
  if (result.AnnouncedLength < 0)
    return fail(
        "transfert non vérifiable : le serveur n'a pas annoncé la longueur de la réponse, "
        "sa fin ne peut être contrôlée (" +
        std::to_string(got) + " octets reçus)");
  if (got < result.AnnouncedLength)
    return fail("transfert incomplet : " + std::to_string(got) + " octets reçus sur " +
                std::to_string(result.AnnouncedLength) + " annoncés");
  return hop;
}

// The exchange itself, on the transfer thread. Redirects are followed here, not by the client
// library, so that their number is ours to bound and each request passes the cancel check.
void Exchange(HINTERNET session, Transfer& transfer) {
  HttpGetResult& result = transfer.Result;
  std::string url = transfer.Url;
  for (int redirects = 0;; ++redirects) {
    Target target;
    if (!CrackAddress(url, target)) {
      result.Error = redirects == 0 ? ErrorText(ERROR_INTERNET_INVALID_URL)
                                    : "redirection vers une adresse refusée : " + url;
      return;
    }
    if (transfer.Cancelled) {
      result.Error = kGivenUp;
      return;
    }
    result.Body.clear();
    result.AnnouncedLength = -1;
    const Hop hop =
        target.Secure ? WinInetHop(session, target, transfer) : SocketHop(target, transfer);
    if (hop.Failed) return;
    if (hop.Location.empty()) break;
    if (redirects >= kMaxRedirects) {
      result.Error = "trop de redirections (plus de " + std::to_string(kMaxRedirects) + ")";
      return;
    }
    const std::string next = RedirectTarget(url, core::Utf8ToWide(hop.Location));
    if (next.empty()) {
      result.Error = "redirection vers une adresse illisible : " + hop.Location.substr(0, 200);
      return;
    }
    url = next;
  }
  result.Transferred = true;
}

}  // namespace

void RunTransfer(Transfer& transfer) {
  HINTERNET session = InternetOpenW(core::Utf8ToWide(transfer.Options.UserAgent).c_str(),
                                    INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  if (!session) {
    transfer.Result.Error = ErrorText(GetLastError());
    return;
  }
  DWORD timeout = static_cast<DWORD>(SilenceMs(transfer));
  for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                       INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT})
    InternetSetOptionW(session, option, &timeout, sizeof timeout);
  Exchange(session, transfer);
  InternetCloseHandle(session);
}

namespace {

// The default pump: the caller's messages dispatched as they come. A WM_QUIT taken here is put
// back for the loop that ends the program.
bool DispatchWaitingMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

}  // namespace

HttpGetResult HttpGet(const std::string& url, const HttpGetOptions& options) {
  HttpGetResult result;
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
    result.Error = "seules les adresses http:// et https:// sont acceptées";
    return result;
  }
  // The transfer runs on its own thread: this one handles the window messages meanwhile, and
  // gives the transfer up when a limit is passed or the user asks, even where a blocked call of
  // the client library would not end by itself.
  auto transfer = std::make_shared<Transfer>();
  transfer->Url = url;
  transfer->Options = options;
  // What runs on this thread stays here.
  transfer->Options.Progress = nullptr;
  transfer->Options.Cancelled = nullptr;
  transfer->Options.PumpMessages = nullptr;
  transfer->Done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!transfer->Done) {
    result.Error = ErrorText(GetLastError());
    return result;
  }
  std::thread worker([transfer] {
    RunTransfer(*transfer);
    SetEvent(transfer->Done);
  });

  const std::function<bool()> pump =
      options.PumpMessages ? options.PumpMessages : std::function<bool()>(DispatchWaitingMessages);
  core::HttpTransferWatch watch(options.Limits, static_cast<long long>(GetTickCount64()));
  long long shownRead = 0, shownAnnounced = -1;
  for (;;) {
    // Wakes for the end of the transfer, a message, or the next look at the counters.
    MsgWaitForMultipleObjects(1, &transfer->Done, FALSE, 50, QS_ALLINPUT);
    const bool live = pump();
    const bool done = WaitForSingleObject(transfer->Done, 0) == WAIT_OBJECT_0;
    const long long read = transfer->Read, announced = transfer->Announced;
    // The start (0 of the announced length) once the length is known, then the bytes so far.
    if (announced != shownAnnounced) {
      if (options.Progress) options.Progress(0, announced);
      shownAnnounced = announced;
    }
    if (read != shownRead) {
      if (options.Progress) options.Progress(read, announced);
      shownRead = read;
    }
    if (done) break;
    std::string why;
    if (!live || (options.Cancelled && options.Cancelled()))
      why = kTransferCancelled;
    else
      why = watch.Check(static_cast<long long>(GetTickCount64()), transfer->Arrived,
                        transfer->BodyBytes);
    if (!why.empty()) {
      // Given up: the transfer is cancelled first, so that nothing more is asked of the server
      // after the message. A socket transfer sees it within its next wait slice and closes its
      // connection; the thread of a blocked library call ends once the call returns.
      transfer->Cancelled = true;
      if (WaitForSingleObject(transfer->Done, 1000) == WAIT_OBJECT_0)
        worker.join();
      else
        worker.detach();
      result.Error = why;
      return result;
    }
  }
  worker.join();
  result = std::move(transfer->Result);
  // A reply of no announced length is whole now: the bar may fill.
  if (result.Transferred && result.AnnouncedLength < 0 && options.Progress) {
    const long long got = static_cast<long long>(result.Body.size());
    options.Progress(got, got);
  }
  return result;
}

}  // namespace net
