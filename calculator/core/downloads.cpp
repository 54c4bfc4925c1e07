#include "calculator/core/downloads.h"

#include "core/files.h"
#include "core/text.h"

namespace calculator {

bool IsDownloadAddress(const std::string& address) {
  const std::string lower = core::LowerCase(address);
  for (const char* scheme : {"http://", "https://"}) {
    const std::string s = scheme;
    if (lower.rfind(s, 0) == 0) {
      const std::string rest = address.substr(s.size());
      const size_t hostEnd = rest.find_first_of("/?#");
      const std::string host = rest.substr(0, hostEnd);
      if (host.empty() || host[0] == ':') return false;
      for (char c : address)
        if (static_cast<unsigned char>(c) <= ' ') return false;  // no blanks or controls
      return true;
    }
  }
  return false;
}

std::string ReplyProblem(const HttpReply& reply) {
  if (!reply.Transferred) return reply.Error.empty() ? "échec du transfert" : reply.Error;
  if (reply.Status < 200 || reply.Status > 299)
    return "le serveur a répondu " + std::to_string(reply.Status);
  if (reply.AnnouncedLength >= 0 &&
      static_cast<long long>(reply.Body.size()) != reply.AnnouncedLength)
    return "transfert incomplet : " + std::to_string(reply.Body.size()) + " octets reçus sur " +
           std::to_string(reply.AnnouncedLength) + " annoncés";
  return {};
}

bool DownloadIntoFile(const HttpFetch& fetch, const std::vector<std::string>& addresses,
                      const std::string& path, std::string* error) {
  auto fail = [&](const std::string& text) {
    if (error) *error = text;
    return false;
  };
  for (const std::string& address : addresses)
    if (!IsDownloadAddress(address))
      return fail("adresse refusée (seules les adresses http:// et https:// sont acceptées) : " +
                  address);
  std::string content;
  for (const std::string& address : addresses) {
    const HttpReply reply = fetch(address);
    if (const std::string problem = ReplyProblem(reply); !problem.empty())
      return fail(problem + " (" + address + ")");
    content += reply.Body;
  }
  std::string why;
  if (!core::ReplaceFileAtomically(path, content, &why)) return fail(why);
  return true;
}

}  // namespace calculator
