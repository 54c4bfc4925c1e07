#include "calculator/core/help_texts.h"

#include <initializer_list>

namespace calculator {

namespace {

std::string Join(std::initializer_list<const char*> lines) {
  std::string text;
  bool first = true;
  for (const char* line : lines) {
    if (!first) text += "\r\n";
    text += line;
    first = false;
  }
  return text;
}

}  // namespace

std::string SettingsHelpText(int pageIndex, bool french) {
  switch (pageIndex) {
    case 0:
      if (french)
        return Join({"Cette section vous permet de définir",
                     "votre lieu d'observation pour pouvoir calculer",
                     "les Horaires de Lever/Passage/Coucher et la hauteur",
                     "des différents corps du système solaire.",
                     "Indiquer la latitude, la longitude et l'altitude. ", "",
                     "Vous pouvez aussi utiliser la liste déroulante \"Choisir une Ville :\"",
                     "pour choisir une ville ce qui aura pour effet de remplir",
                     "automatiquement en fonction de la ville selectionnée les ",
                     "champs Latitude et Longitude. ", "",
                     "Indiquer le nombre d'heures et ou Minutes à ajouter à UTC",
                     "pour obtenir l'heure locale. (ex : France +2h en été, +1h hiver )",
                     "Vous pouvez aussi changer la valeur de la différence",
                     "deltaT = Te - TU qui ne peut être déduite que de ",
                     "l'observation. (ex : 2006 deltaT = 65s )"});
      return Join({"This window enables you to define ",
                   "your location of observation to be able to calculate",
                   "Hours of Rising/Transit/Setting and the altitude ",
                   "of various bodies of the solar system. ",
                   "Indicate the latitude, longitude and altitude.", "",
                   "You can also use the drop-down list \u201CCities : \u201D ",
                   "to choose a city what will cause to fill ",
                   "automatically according to the selected city",
                   "the fields Latitude and Longitude. ", "",
                   "Indicate the number of hours and or Minutes to be added to UTC ",
                   "to obtain the local hour. (ex : France +2h en été, +1h hiver )",
                   "You can also change the value of the difference",
                   "deltaT = Te - UT who can be deduced only ",
                   "from the observation. (ex : 2006 deltaT = 65s )"});
    case 1:
      if (french)
        return Join({"Cette section vous permet de configurer",
                     "différents paramètres concernant les planètes...", "",
                     "Lune --> Vous pouvez choisir d'activer/désactiver l'affichage",
                     "des librations lunaires...", "",
                     "Mars, Saturne --> Vous pouvez activer/désactiver",
                     "l'affichage des satellites naturels...", "",
                     "Jupiter --> Réglage de la position absolue de la GTR....", "",
                     "Orientation de l'image : permet de choisir le sens de",
                     "représentation des planètes...Nord ou Sud en haut...."});
      return Join(
          {"This section enables you to configure", "various parameters concerning planets\u2026 ",
           "", "The moon --> You can choose to activate the display", "of lunar librations\u2026",
           "", "Mars, Saturn --> You can activate", "the display of the  satellites\u2026 ", "",
           "Jupiter --> Adjustment of the absolute position of the GTR\u2026.", "",
           "Image orientation : allows you to choose the position",
           "of representation of planets\u2026 North at top or South at bottom\u2026"});
    case 2:
      if (french)
        return Join({"Cette section vous permet de choisir le planisphère",
                     "de votre choix pour représenter la surface de la planète....", "",
                     "Conseils : Taille maximale pour les images : 1024x512",
                     "Au dessus de cette taille le temps d'affichage sera plus long",
                     "et l'application aura quelques ralentissements...",
                     "Format JPEG/BMP de préférence..."});
      return Join({"This section enables you to choose the planisphere",
                   "of your choice to represent the surface of planet\u2026", "",
                   "note: Maximum size for the images: 1024x512.",
                   "Format JPEG/BMP preferably\u2026"});
    case 3:
      if (french)
        return Join({"Cette section permet de configurer quelques paramètres OpenGL/Glscene...", "",
                     "S'il y a des bugs d'affichage au niveau de la représentation",
                     "des planètes, essayer de décocher/cocher les options pour palier",
                     "à ces éventuels problèmes d'affichage"});
      return Join(
          {"This section makes it possible to configure some OpenGL/Glscene parameters\u2026"});
    default:
      return std::string();
  }
}

}  // namespace calculator
