#include "obslog/core/picture_link.h"

#include <gtest/gtest.h>

namespace obslog {
namespace {

TEST(PictureLink, OnlyAPathOnThisComputerIsLookedFor) {
  const struct {
    const char* link;
    PictureLinkKind kind;
  } cases[] = {
      {"", PictureLinkKind::Empty},
      {"   ", PictureLinkKind::Empty},
      {"http://example.org", PictureLinkKind::Address},
      {"  HTTPS://example.org/m42.jpg", PictureLinkKind::Address},
      {"www.example.org/m42.jpg", PictureLinkKind::Address},
      {"ftp://example.org/m42.jpg", PictureLinkKind::Address},
      {"file:///c:/photos/m42.jpg", PictureLinkKind::Address},
      {"file://server/share/m42.jpg", PictureLinkKind::NetworkPath},
      {"\\\\server\\share\\m42.jpg", PictureLinkKind::NetworkPath},
      {"//server/share/m42.jpg", PictureLinkKind::NetworkPath},
      {"C:\\photos\\m42.jpg", PictureLinkKind::LocalFile},
      {"c:/photos/m42.jpg", PictureLinkKind::LocalFile},
      {"photos\\m42.jpg", PictureLinkKind::LocalFile},
      {"wwwphotos\\m42.jpg", PictureLinkKind::LocalFile},
  };
  for (const auto& c : cases) EXPECT_EQ(ClassifyPictureLink(c.link), c.kind) << c.link;
}

TEST(PictureLink, MessagesSpeakTheInterfacesLanguageAndNameThePath) {
  EXPECT_EQ(PictureMissingMessage("francais", "C:\\m42.png"),
            "le fichier : \"C:\\m42.png\" est introuvable");
  EXPECT_EQ(PictureMissingMessage("russe", "C:\\m42.png"), "файл \"C:\\m42.png\" не найден");
  EXPECT_EQ(PictureUnreadableMessage("anglais", "a.png"),
            "the file \"a.png\" is not a picture the preview can show");
  EXPECT_EQ(PictureTooLargeMessage("francais", "m42.jpg", 30000, 20000),
            "le fichier : \"m42.jpg\" est une image trop grande pour l'aperçu (30000 x 20000)");
  // An unknown language name gets the program's own French.
  EXPECT_EQ(PictureMissingMessage("klingon", "a"), PictureMissingMessage("francais", "a"));
  // Each language says each thing in its own words, none in another's.
  for (const char* language :
       {"francais", "anglais", "allemand", "espanol", "italien", "ukrainien", "russe"}) {
    const std::string missing = PictureMissingMessage(language, "P");
    const std::string unreadable = PictureUnreadableMessage(language, "P");
    const std::string network = PictureOnNetworkMessage(language, "P");
    const std::string large = PictureTooLargeMessage(language, "P", 9, 8);
    EXPECT_NE(large.find("(9 x 8)"), std::string::npos) << language << ": " << large;
    EXPECT_NE(large.rfind(unreadable, 0), 0u) << language;
    if (std::string(language) != "francais") {
      EXPECT_NE(large, PictureTooLargeMessage("francais", "P", 9, 8)) << language;
    }
    for (const std::string& m : {missing, unreadable, network, large})
      EXPECT_NE(m.find("\"P\""), std::string::npos) << language << ": " << m;
    EXPECT_NE(missing, unreadable) << language;
    EXPECT_NE(unreadable, network) << language;
    if (std::string(language) != "francais") {
      EXPECT_NE(missing, PictureMissingMessage("francais", "P")) << language;
      EXPECT_NE(unreadable, PictureUnreadableMessage("francais", "P")) << language;
    }
  }
}

}  // namespace
}  // namespace obslog
