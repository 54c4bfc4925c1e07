#include "winui/http_client.h"

#include <windows.h>
#include <wininet.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "core/text.h"

namespace winui {
namespace {

std::string ErrorText(DWORD code) {
  switch (code) {
    case ERROR_INTERNET_TIMEOUT:
      return "le serveur ne répond plus (délai dépassé)";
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
  std::atomic<long long> Announced{-1};
  HttpGetResult Result;  // read by the caller only after `Done` is set
  HANDLE Done = nullptr;
  // A caller that gives up sets `Cancelled`; the transfer thread looks at it before each request
  // it makes and after each call that may block, so no request leaves after the caller has given
  // up. The handles stay the thread's own (closed by it alone): a handle closed from here could
  // be reused by a later transfer while this thread still holds its value.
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

// A Location header made absolute against the address that answered it.
std::string RedirectTarget(const std::string& base, const std::wstring& location) {
  std::wstring combined(4096, L'\0');
  DWORD size = static_cast<DWORD>(combined.size());
  if (!InternetCombineUrlW(core::Utf8ToWide(base).c_str(), location.c_str(), combined.data(), &size,
                           ICU_NO_ENCODE))
    return {};
  combined.resize(size);
  return core::WideToUtf8(combined);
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

// The exchange itself, on the transfer thread. Redirects are followed here, not by the client
// library, so that their number is ours to bound and each request passes the cancel check.
void Exchange(HINTERNET session, Transfer& transfer) {
  const HttpGetOptions& options = transfer.Options;
  HttpGetResult& result = transfer.Result;
  std::wstring headers;
  if (!options.Accept.empty()) headers = L"Accept: " + core::Utf8ToWide(options.Accept) + L"\r\n";
  std::string url = transfer.Url;
  RequestHandles handles;
  for (int redirects = 0;; ++redirects) {
    Target target;
    if (!CrackAddress(url, target)) {
      result.Error = redirects == 0 ? ErrorText(ERROR_INTERNET_INVALID_URL)
                                    : "redirection vers une adresse refusée : " + url;
      return;
    }
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                  INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI |
                  INTERNET_FLAG_NO_AUTO_REDIRECT;
    if (target.Secure) flags |= INTERNET_FLAG_SECURE;
    handles.Connection = InternetConnectW(session, target.Host.c_str(), target.Port, nullptr,
                                          nullptr, INTERNET_SERVICE_HTTP, 0, 0);
    handles.Request = handles.Connection
                          ? HttpOpenRequestW(handles.Connection, L"GET", target.Path.c_str(),
                                             nullptr, nullptr, nullptr, flags, 0)
                          : nullptr;
    if (!handles.Request) {
      result.Error = ErrorText(GetLastError());
      return;
    }
    if (transfer.Cancelled) {
      result.Error = kGivenUp;
      return;
    }
    const BOOL sent = HttpSendRequestW(handles.Request, headers.empty() ? nullptr : headers.c_str(),
                                       headers.empty() ? 0 : static_cast<DWORD>(-1), nullptr, 0);
    if (transfer.Cancelled) {
      result.Error = kGivenUp;
      return;
    }
    if (!sent) {
      result.Error = ErrorText(GetLastError());
      return;
    }
    DWORD status = 0, size = sizeof status, index = 0;
    if (HttpQueryInfoW(handles.Request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status,
                       &size, &index))
      result.Status = static_cast<int>(status);
    if (!IsRedirect(status)) break;
    wchar_t location[2048] = {};
    size = sizeof location - sizeof(wchar_t);
    index = 0;
    if (!HttpQueryInfoW(handles.Request, HTTP_QUERY_LOCATION, location, &size, &index) ||
        !location[0])
      break;  // a redirect without a target is the reply
    if (redirects >= kMaxRedirects) {
      result.Error = "trop de redirections (plus de " + std::to_string(kMaxRedirects) + ")";
      return;
    }
    url = RedirectTarget(url, location);
    handles.Close();
  }
  const HINTERNET request = handles.Request;

  wchar_t lengthText[32] = {};
  DWORD size = sizeof lengthText, index = 0;
  if (HttpQueryInfoW(request, HTTP_QUERY_CONTENT_LENGTH, lengthText, &size, &index)) {
    wchar_t* end = nullptr;
    const long long length = std::wcstoll(lengthText, &end, 10);
    if (end != lengthText && length >= 0) result.AnnouncedLength = length;
  }
  if (result.AnnouncedLength > static_cast<long long>(options.MaxBytes)) {
    result.Error = "réponse trop longue (" + std::to_string(result.AnnouncedLength) + " octets)";
    return;
  }

  transfer.Announced = result.AnnouncedLength;
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    DWORD read = 0;
    const BOOL ok =
        InternetReadFile(request, buffer.data(), static_cast<DWORD>(buffer.size()), &read);
    if (transfer.Cancelled) {
      result.Error = kGivenUp;
      return;
    }
    if (!ok) {
      result.Error = ErrorText(GetLastError());
      return;
    }
    if (read == 0) break;
    if (result.Body.size() + read > options.MaxBytes) {
      result.Error =
          "réponse trop longue (plus de " + std::to_string(options.MaxBytes) + " octets)";
      return;
    }
    result.Body.append(buffer.data(), read);
    transfer.Read = static_cast<long long>(result.Body.size());
  }
  if (result.AnnouncedLength >= 0 &&
      static_cast<long long>(result.Body.size()) < result.AnnouncedLength) {
    result.Error = "transfert interrompu : " + std::to_string(result.Body.size()) +
                   " octets reçus sur " + std::to_string(result.AnnouncedLength);
    return;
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
  DWORD timeout = static_cast<DWORD>(transfer.Options.TimeoutMs);
  for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                       INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT})
    InternetSetOptionW(session, option, &timeout, sizeof timeout);
  Exchange(session, transfer);
  InternetCloseHandle(session);
}

HttpGetResult HttpGet(const std::string& url, const HttpGetOptions& options) {
  HttpGetResult result;
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
    result.Error = "seules les adresses http:// et https:// sont acceptées";
    return result;
  }
  // The transfer runs on its own thread so that a server that stops sending is given up after
  // the timeout even where the client's own receive timeout does not end a blocked read. This
  // thread waits (the call stays blocking) and reports the progress.
  auto transfer = std::make_shared<Transfer>();
  transfer->Url = url;
  transfer->Options = options;
  transfer->Options.Progress = nullptr;
  transfer->Done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!transfer->Done) {
    result.Error = ErrorText(GetLastError());
    return result;
  }
  std::thread worker([transfer] {
    RunTransfer(*transfer);
    SetEvent(transfer->Done);
  });

  long long shownRead = 0, shownAnnounced = -1;
  ULONGLONG lastChange = GetTickCount64();
  for (;;) {
    const bool done = WaitForSingleObject(transfer->Done, 50) == WAIT_OBJECT_0;
    const long long read = transfer->Read, announced = transfer->Announced;
    // The start (0 of the announced length) once the length is known, then the bytes so far.
    if (announced != shownAnnounced) {
      if (options.Progress) options.Progress(0, announced);
      shownAnnounced = announced;
      lastChange = GetTickCount64();
    }
    if (read != shownRead) {
      if (options.Progress) options.Progress(read, announced);
      shownRead = read;
      lastChange = GetTickCount64();
    }
    if (done) break;
    if (GetTickCount64() - lastChange > static_cast<ULONGLONG>(options.TimeoutMs) + 500) {
      // Given up: the transfer is cancelled first, so that nothing more is asked of the server
      // after the message; the thread ends once its blocked call returns.
      transfer->Cancelled = true;
      worker.detach();
      result.Error = ErrorText(ERROR_INTERNET_TIMEOUT);
      return result;
    }
  }
  worker.join();
  return std::move(transfer->Result);
}

}  // namespace winui
