#pragma once
// Layouts that follow their texts: the language files change captions after the windows are
// built, so the controls after a grown text move along instead of covering it.
#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "winui/control.h"
#include "winui/label.h"
#include "winui/text_measure.h"

namespace sharedwin {

// Sizes a label to its text as shown (ShownTextWidth), plus `spare` pixels: a fixed width, so the
// label never wraps or cuts its text. Each window passes the room its layout leaves.
void FitLabel(winui::TLabel& label, int spare = 0);

// Width a check box or radio button needs for its caption beside its box.
int ButtonWidthFor(winui::TControl& button);

// A line of controls, left to right, with their designed places taken when it is made. Apply
// puts each at its designed left unless the one before it has grown into it; then it follows at
// the designed gap (at most a label's gap to its field). Returns the right edge of the last one.
class TFlowLine {
 public:
  explicit TFlowLine(std::initializer_list<winui::TControl*> controls);
  int Apply() const;

 private:
  struct TItem {
    winui::TControl* Control;
    int Left, Width;
  };
  std::vector<TItem> items_;
};

// The pieces of a caption between its runs of three or more blanks (the places a caption leaves
// for fields), each without the blanks around it.
std::vector<std::string> SplitAtBlanks(const std::string& caption);

// Shows the pieces of a caption that holds blanks for fields (SplitAtBlanks) in the labels
// `pieces`, each field after its piece, from the caption's left edge; pieces beyond the labels
// join the last one.
void LayOutAroundFields(winui::TControl& caption, const std::vector<winui::TControl*>& pieces,
                        const std::vector<winui::TControl*>& fields);

}  // namespace sharedwin
