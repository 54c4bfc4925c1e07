#pragma once
// The Sun tab's pictures: the two latest views of the Sun from the solar observatory's image
// service, and which replies may be shown.
#include <cstddef>
#include <string>

#include "calculator/core/downloads.h"

namespace calculator {

enum class SolarPicture { Eit304, MdiContinuum };

struct TSolarPictureSource {
  const char* Address;
  const char* Credit;  // the credits line under the picture
};
const TSolarPictureSource& SolarPictureSource(SolarPicture picture);

// The service's page on its pictures (the credits line links to it).
constexpr const char* kSolarPicturesPage = "https://soho.nascom.nasa.gov/data/realtime-images.html";
// A picture of 512 x 512 is some 100 kB; a reply past this is not one.
constexpr size_t kMaxSolarPictureBytes = 4u << 20;
constexpr const char* kSolarPictureUnavailable =
    "Fichier indisponible, Verfifier votre connexion Internet !!!";

// What to tell the user of a reply ("" when it is a complete GIF of at most
// kMaxSolarPictureBytes): a failed transfer or an error status gives kSolarPictureUnavailable;
// a reply too large or not a GIF says so.
std::string SolarReplyProblem(const HttpReply& reply);

}  // namespace calculator
