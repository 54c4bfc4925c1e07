#include "engine/inputs.h"

namespace engine {

MonthNames FrenchMonthNames() {
  return {"janvier", "février", "mars",      "avril",   "mai",      "juin",
          "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
}

}  // namespace engine
