#include "obslog/core/picture_link.h"

#include <array>

#include "core/link_targets.h"
#include "core/text.h"

namespace obslog {
namespace {

// A message around the quoted path: the text before it and the text after it.
struct Around {
  const char* before;
  const char* after;
};
using Texts = std::array<std::pair<std::string_view, Around>, 7>;

std::string Say(const Texts& texts, std::string_view languageName, std::string_view path) {
  Around words = texts[0].second;
  for (const auto& [name, around] : texts)
    if (name == languageName) words = around;
  return std::string(words.before) + "\"" + std::string(path) + "\"" + words.after;
}

constexpr Texts kMissing = {{
    {"francais", {"le fichier : ", " est introuvable"}},
    {"anglais", {"the file ", " cannot be found"}},
    {"allemand", {"die Datei ", " wurde nicht gefunden"}},
    {"espanol", {"no se encuentra el archivo ", ""}},
    {"italien", {"il file ", " non è stato trovato"}},
    {"ukrainien", {"файл ", " не знайдено"}},
    {"russe", {"файл ", " не найден"}},
}};

constexpr Texts kUnreadable = {{
    {"francais", {"le fichier : ", " n'est pas une image que l'aperçu sait montrer"}},
    {"anglais", {"the file ", " is not a picture the preview can show"}},
    {"allemand", {"die Datei ", " ist kein Bild, das die Vorschau zeigen kann"}},
    {"espanol", {"el archivo ", " no es una imagen que la vista previa pueda mostrar"}},
    {"italien", {"il file ", " non è un'immagine che l'anteprima possa mostrare"}},
    {"ukrainien", {"файл ", " не є зображенням, яке може показати перегляд"}},
    {"russe", {"файл ", " не является изображением, которое может показать просмотр"}},
}};

constexpr Texts kOnNetwork = {{
    {"francais", {"le fichier : ", " est sur le réseau : pas d'aperçu"}},
    {"anglais", {"the file ", " is on the network: no preview"}},
    {"allemand", {"die Datei ", " liegt im Netzwerk: keine Vorschau"}},
    {"espanol", {"el archivo ", " está en la red: sin vista previa"}},
    {"italien", {"il file ", " è in rete: nessuna anteprima"}},
    {"ukrainien", {"файл ", " у мережі: перегляду немає"}},
    {"russe", {"файл ", " в сети: просмотра нет"}},
}};

constexpr Texts kTooLarge = {{
    {"francais", {"le fichier : ", " est une image trop grande pour l'aperçu"}},
    {"anglais", {"the file ", " is a picture too large for the preview"}},
    {"allemand", {"die Datei ", " ist ein Bild, zu groß für die Vorschau"}},
    {"espanol", {"el archivo ", " es una imagen demasiado grande para la vista previa"}},
    {"italien", {"il file ", " è un'immagine troppo grande per l'anteprima"}},
    {"ukrainien", {"файл ", " — зображення, завелике для перегляду"}},
    {"russe", {"файл ", " — изображение, слишком большое для просмотра"}},
}};

}  // namespace

PictureLinkKind ClassifyPictureLink(std::string_view text) {
  const std::string trimmed = core::Trim(text);
  const std::string_view link = trimmed;
  if (link.empty()) return PictureLinkKind::Empty;
  if (core::IsNetworkPath(link)) return PictureLinkKind::NetworkPath;
  // Any scheme is an address, file: too (file://host/share would reach the network); a drive
  // letter is no scheme.
  if (!core::AddressScheme(link).empty() || core::LowerCase(link.substr(0, 4)) == "www.")
    return PictureLinkKind::Address;
  return PictureLinkKind::LocalFile;
}

std::string PictureMissingMessage(std::string_view languageName, std::string_view path) {
  return Say(kMissing, languageName, path);
}

std::string PictureUnreadableMessage(std::string_view languageName, std::string_view path) {
  return Say(kUnreadable, languageName, path);
}

std::string PictureOnNetworkMessage(std::string_view languageName, std::string_view path) {
  return Say(kOnNetwork, languageName, path);
}

bool TooLargeForPreview(int64_t width, int64_t height) {
  return width > kMaxPreviewSide || height > kMaxPreviewSide || width * height > kMaxPreviewPixels;
}

std::string PictureTooLargeMessage(std::string_view languageName, std::string_view path,
                                   int64_t width, int64_t height) {
  return Say(kTooLarge, languageName, path) + " (" + std::to_string(width) + " x " +
         std::to_string(height) + ")";
}

}  // namespace obslog
