#pragma once
// The picture link of a report (field lien): what kind of link it is, so that the editor page
// looks for a file only when the link names one on this computer, and what it says about a link
// it cannot preview, in the interface's language.
#include <cstdint>
#include <string>
#include <string_view>

namespace obslog {

enum class PictureLinkKind {
  Empty,        // nothing to preview
  Address,      // an address (http:, https:, "www.", file: or any other scheme): no file read
  NetworkPath,  // \\server\share or //server: never opened for a preview (it reaches the network)
  LocalFile,    // a path on this computer
};

// The largest picture the editor's preview decodes: 40 million pixels, so that a photograph of an
// ordinary camera (24 to 36 megapixels) still shows, and no side over 16384 pixels. The preview
// decodes on the window's thread, and a picture at the decoder's own limit (8192 x 8192) would
// hold the window for seconds and take most of a gigabyte just to be shown small.
constexpr int64_t kMaxPreviewPixels = 40'000'000;
constexpr int64_t kMaxPreviewSide = 16384;
// A picture of `width` x `height` pixels is too large for the preview.
bool TooLargeForPreview(int64_t width, int64_t height);

// Blanks around the link do not count.
PictureLinkKind ClassifyPictureLink(std::string_view link);

// "le fichier : "PATH" est introuvable" in the language named as the menu names it
// ("francais", "russe"...); French for an unknown name.
std::string PictureMissingMessage(std::string_view languageName, std::string_view path);
// The file is there but is no picture the preview can show.
std::string PictureUnreadableMessage(std::string_view languageName, std::string_view path);
// A network path is not opened for a preview.
std::string PictureOnNetworkMessage(std::string_view languageName, std::string_view path);
// The file is a picture too large to decode for the preview, of `width` x `height` pixels.
std::string PictureTooLargeMessage(std::string_view languageName, std::string_view path,
                                   int64_t width, int64_t height);

}  // namespace obslog
