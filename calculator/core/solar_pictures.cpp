#include "calculator/core/solar_pictures.h"

namespace calculator {

const TSolarPictureSource& SolarPictureSource(SolarPicture picture) {
  static const TSolarPictureSource kEit304{
      "https://soho.nascom.nasa.gov/data/realtime/eit_304/512/latest.gif", "Credit : SOHO/EIT 304"};
  static const TSolarPictureSource kMdiContinuum{
      "https://soho.nascom.nasa.gov/data/realtime/mdi_igr/512/latest.gif",
      "Credit : SOHO/MDI Continuum"};
  return picture == SolarPicture::Eit304 ? kEit304 : kMdiContinuum;
}

std::string SolarReplyProblem(const HttpReply& reply) {
  if (!ReplyProblem(reply).empty()) return kSolarPictureUnavailable;
  if (reply.Body.size() > kMaxSolarPictureBytes)
    return "Image refusée : " + std::to_string(reply.Body.size()) + " octets, plus que les " +
           std::to_string(kMaxSolarPictureBytes) + " d'une image du Soleil";
  if (reply.Body.rfind("GIF87a", 0) != 0 && reply.Body.rfind("GIF89a", 0) != 0)
    return "Image refusée : la réponse du serveur n'est pas une image GIF";
  return {};
}

}  // namespace calculator
