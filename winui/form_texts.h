#pragma once
// The language texts on the windows: each text goes to the control of its name in the window of
// its class, as the key tables of both programs name them.
#include <string>

#include "core/language_table.h"

namespace winui {

// A window, control or grid column that does not exist (yet) is passed over; HasTarget says
// whether a text would land, so a test can find the table's targets that never do.
class TFormTextSink : public core::TTextSink {
 public:
  void SetText(const core::TTextTarget& target, const std::string& text) override;
  static bool HasTarget(const core::TTextTarget& target);
};

}  // namespace winui
