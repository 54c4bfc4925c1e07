#include "calculator/core/downloads.h"

#include <algorithm>

#include "calculator/core/comets.h"
#include "core/files.h"
#include "core/text.h"

namespace calculator {

DownloadBar DownloadBarFor(long long read, long long announced) {
  read = std::max(read, 0LL);
  if (announced < 0) {
    // Half the bar at 128 KiB, most of it by a few megabytes; the end only when whole.
    constexpr long long kSteps = 1000, kHalf = 128 * 1024;
    return {static_cast<int>(kSteps), static_cast<int>(kSteps * read / (read + kHalf))};
  }
  const int shift = announced > 0x7FFFFFFF / 2 ? 10 : 0;
  return {static_cast<int>(announced >> shift),
          static_cast<int>(std::min(read, announced) >> shift)};
}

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

std::string ElementTextProblem(const HttpReply& reply) {
  const std::string& body = reply.Body;
  if (body.empty()) return "la réponse est vide";
  size_t start = body.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (start < body.size() && static_cast<unsigned char>(body[start]) <= ' ') ++start;
  const std::string head = core::LowerCase(body.substr(start, 512));
  if (head.starts_with("<") || head.find("<html") != std::string::npos)
    return "la réponse est une page HTML, pas un fichier d'éléments";
  if (body.find('\0') != std::string::npos) return "la réponse n'est pas un fichier texte";
  if (reply.AnnouncedLength < 0 && body.back() != '\n' && body.back() != '\r')
    return "transfert incomplet : la réponse s'arrête au milieu d'une ligne";
  return {};
}

std::string CometFileProblem(const HttpReply& reply) {
  if (std::string problem = ElementTextProblem(reply); !problem.empty()) return problem;
  // Counted, not kept: the body may hold hundreds of thousands of comets.
  CometTextReader reader(false);
  reader.Feed(reply.Body);
  reader.Finish();
  const size_t comets = reader.CometCount();
  const size_t skipped = static_cast<size_t>(reader.SkippedLines());
  if (comets == 0) return "la réponse ne contient aucune comète lisible";
  if (skipped * 10 > comets + skipped)
    return std::to_string(skipped) + " lignes sur " + std::to_string(comets + skipped) +
           " sont illisibles : ce n'est pas un fichier de comètes";
  return {};
}

bool DownloadIntoFile(const HttpFetch& fetch, const std::vector<std::string>& addresses,
                      const std::string& path, std::string* error, const BodyCheck& check) {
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
    std::string problem = ReplyProblem(reply);
    if (problem.empty() && check) problem = check(reply);
    if (!problem.empty()) return fail(problem + " (" + address + ")");
    content += reply.Body;
  }
  std::string why;
  if (!core::ReplaceFileAtomically(path, content, &why)) return fail(why);
  return true;
}

}  // namespace calculator
