#include "core/link_targets.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/files.h"
#include "core/text.h"

namespace core {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The picture and document types the shell may open from a page: what an observer links to.
constexpr std::array<std::string_view, 19> kOpenableExtensions = {
    "jpg",  "jpeg", "jpe", "jfif", "png", "gif", "bmp", "dib", "tif", "tiff",
    "webp", "fits", "fit", "fts",  "pdf", "txt", "log", "htm", "html"};

std::string Refused(std::string_view target, const std::string& why) {
  return "Lien refusé : " + std::string(target) + "\n" + why +
         "\nSeuls s'ouvrent les adresses web (http, https), les courriels (mailto) et les images "
         "ou documents (JPEG, PNG, GIF, BMP, TIFF, FITS, PDF, texte, HTML).";
}

int HexValue(char c) {
  if (IsAsciiDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "file:///c:/photos/m%2042.jpg" -> "c:\photos\m 42.jpg"; "" for a host other than the local one.
std::string FileAddressPath(std::string_view address) {
  std::string_view rest = address.substr(5);  // after "file:"
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    if (LowerCase(rest.substr(0, 10)) == "localhost/") rest.remove_prefix(9);
    if (!rest.starts_with("/")) return {};  // file://host/share: a network path
  }
  if (rest.size() >= 3 && rest[0] == '/' && IsAsciiLetter(rest[1]) && rest[2] == ':')
    rest.remove_prefix(1);
  std::string path;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 &&
        HexValue(rest[i + 2]) >= 0) {
      path.push_back(static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2])));
      i += 2;
    } else {
      path.push_back(rest[i] == '/' ? '\\' : rest[i]);
    }
  }
  return path;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// A path as written (no scheme): two separators of either kind at its start name a machine,
// and "\??\" is the native form the file system also takes for "\??\UNC\host".
bool IsNetworkForm(std::string_view path) {
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return true;
  return path.size() >= 4 && IsSeparator(path[0]) && path[1] == '?' && path[2] == '?' &&
         IsSeparator(path[3]);
}

bool IsNetworkPathOnce(std::string_view text) {
  const std::string trimmed = Trim(text);
  std::string_view path = trimmed;
  if (AddressScheme(path) == "file") {
    path.remove_prefix(path.find(':') + 1);
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
      // file://host/...: anything but an empty host or "localhost" is another machine.
      path.remove_prefix(2);
      const size_t end = std::min(path.size(), path.find_first_of("\\/"));
      const std::string host = LowerCase(path.substr(0, end));
      if (!host.empty() && host != "localhost") return true;
      path.remove_prefix(end);
    }
    // "file:///c:/x" is "c:/x"; "file:////host/x" is "//host/x".
    if (path.size() >= 3 && IsSeparator(path[0]) && IsAsciiLetter(path[1]) && path[2] == ':')
      path.remove_prefix(1);
  }
  return IsNetworkForm(path);
}

LinkCheck CheckLocalFile(std::string_view shown, const std::string& path) {
  LinkCheck check;
  if (path.empty() || IsNetworkPath(path) || IsNetworkPath(shown))
    return {false, {}, Refused(shown, "Les chemins réseau ne s'ouvrent pas depuis un rapport.")};
  for (size_t i = 0; i < path.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    const bool driveColon = i == 1 && c == ':' && IsAsciiLetter(path[0]);
    if (c < 0x20 || c == 0x7F || (c == ':' && !driveColon) ||
        std::string_view("<>\"|?*").find(static_cast<char>(c)) != std::string_view::npos)
      return {false, {}, Refused(shown, "Ce chemin contient un caractère interdit.")};
  }
  // The file system drops dots and blanks at the end of a name: "x.exe." is "x.exe".
  std::string name =
      path.substr(path.find_last_of("\\/") == std::string::npos ? 0 : path.find_last_of("\\/") + 1);
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  const size_t dot = name.find_last_of('.');
  const std::string extension = dot == std::string::npos ? "" : LowerCase(name.substr(dot + 1));
  if (extension.empty() || std::find(kOpenableExtensions.begin(), kOpenableExtensions.end(),
                                     extension) == kOpenableExtensions.end())
    return {false,
            {},
            Refused(shown, extension.empty() ? "Ce fichier n'a pas de type connu."
                                             : "Les fichiers ." + extension +
                                                   " ne s'ouvrent pas depuis un rapport.")};
  // A folder named like a picture would open the file browser instead.
  if (DirectoryExists(path))
    return {false, {}, Refused(shown, "Ce lien désigne un dossier, pas un fichier.")};
  check.Allowed = true;
  check.Target = path;
  return check;
}

// A mail address whose query names an attachment ("attach=", "attachment=", escaped or not):
// some mail programs attach the named file, sending a local file away.
bool AsksForAttachment(std::string_view mailto) {
  const size_t query = mailto.find('?');
  if (query == std::string_view::npos) return false;
  const std::string fields = LowerCase(PercentDecoded(mailto.substr(query + 1)));
  for (size_t start = 0; start <= fields.size();) {
    size_t end = fields.find('&', start);
    if (end == std::string::npos) end = fields.size();
    if (Trim(std::string_view(fields).substr(start, end - start)).starts_with("attach"))
      return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

bool IsNetworkPath(std::string_view path) {
  // Decoded again while it changes: "%255C" is "%5C" is "\\".
  std::string text(path);
  for (int round = 0; round < 4; ++round) {
    if (IsNetworkPathOnce(text)) return true;
    std::string decoded = PercentDecoded(text);
    if (decoded == text) break;
    text = std::move(decoded);
  }
  return false;
}

std::string AddressScheme(std::string_view address) {
  size_t i = 0;
  while (i < address.size() && static_cast<unsigned char>(address[i]) <= 0x20) ++i;
  std::string scheme;
  for (; i < address.size(); ++i) {
    const char c = address[i];
    if (c == '\t' || c == '\n' || c == '\r') continue;
    if (c == ':') break;
    const bool ok = scheme.empty()
                        ? IsAsciiLetter(c)
                        : IsAsciiLetter(c) || IsAsciiDigit(c) || c == '+' || c == '-' || c == '.';
    if (!ok) return {};
    scheme.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
  }
  if (i >= address.size() || scheme.size() < 2) return {};  // no colon, or a drive letter
  return scheme;
}

bool IsPlainAddress(std::string_view address) {
  const std::string scheme = AddressScheme(address);
  return scheme.empty() || scheme == "http" || scheme == "https" || scheme == "mailto" ||
         scheme == "file" || scheme == "ftp";
}

LinkCheck CheckLinkTarget(std::string_view raw) {
  const std::string target = Trim(raw);
  if (target.size() > kMaxLinkBytes)
    return {
        false,
        {},
        Refused(CharPrefix(target, 80) + "...",
                "Ce lien est trop long (" + std::to_string(CharCount(target)) + " caractères).")};
  for (const char c : target)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return {false, {}, Refused(target, "Ce lien contient un caractère de contrôle.")};
  const std::string scheme = AddressScheme(target);
  if (scheme == "http" || scheme == "https") {
    const std::string_view rest = std::string_view(target).substr(scheme.size() + 1);
    if (rest.starts_with("//") && rest.size() > 2 && rest[2] != '/') return {true, target, {}};
    return {false, {}, Refused(target, "Cette adresse web n'a pas de serveur.")};
  }
  if (scheme == "mailto") {
    if (AsksForAttachment(target))
      return {false, {}, Refused(target, "Un courriel ne joint pas de fichier depuis un rapport.")};
    if (target.size() > 7) return {true, target, {}};
    return {false, {}, Refused(target, "Cette adresse de courriel est vide.")};
  }
  if (scheme == "file") return CheckLocalFile(target, FileAddressPath(target));
  if (!scheme.empty())
    return {
        false,
        {},
        Refused(target, "Les adresses « " + scheme + ": » ne s'ouvrent pas depuis un rapport.")};
  return CheckLocalFile(target, target);
}

}  // namespace core
