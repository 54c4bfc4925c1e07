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
  ~Transfer() {
    if (Done) CloseHandle(Done);
  }
};

// The exchange itself, on the transfer thread.
void Exchange(HINTERNET session, Transfer& transfer, HINTERNET& request) {
  const std::string& url = transfer.Url;
  const HttpGetOptions& options = transfer.Options;
  HttpGetResult& result = transfer.Result;
  std::wstring headers;
  if (!options.Accept.empty()) headers = L"Accept: " + core::Utf8ToWide(options.Accept) + L"\r\n";
  DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI;
  if (StartsWithNoCase(url, "https://")) flags |= INTERNET_FLAG_SECURE;
  request = InternetOpenUrlW(session, core::Utf8ToWide(url).c_str(),
                             headers.empty() ? nullptr : headers.c_str(),
                             headers.empty() ? 0 : static_cast<DWORD>(-1), flags, 0);
  if (!request) {
    result.Error = ErrorText(GetLastError());
    return;
  }

  DWORD status = 0, size = sizeof status, index = 0;
  if (HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                     &index))
    result.Status = static_cast<int>(status);
  wchar_t lengthText[32] = {};
  size = sizeof lengthText;
  index = 0;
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
    if (!InternetReadFile(request, buffer.data(), static_cast<DWORD>(buffer.size()), &read)) {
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
  HINTERNET request = nullptr;
  Exchange(session, transfer, request);
  if (request) InternetCloseHandle(request);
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
      // Given up: the thread ends by itself when the connection finally closes.
      worker.detach();
      result.Error = ErrorText(ERROR_INTERNET_TIMEOUT);
      return result;
    }
  }
  worker.join();
  return std::move(transfer->Result);
}

}  // namespace winui
