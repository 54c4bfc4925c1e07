#include "sharedwin/text_layout.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "core/text.h"
#include "sharedwin/text_fit.h"
#include "winui/combo_box.h"
#include "winui/edit.h"
#include "winui/page_control.h"
#include "winui/panel.h"

namespace sharedwin {

using namespace winui;

namespace {

// The places a window's controls were built with, kept with the window.
class TBuiltPlaces : public TComponent {
  WINUI_SIMPLE_CLASS(TBuiltPlaces, TComponent)
 public:
  using TComponent::TComponent;
  std::map<TControl*, RECT> places;
  std::map<TControl*, RECT> laidOut;  // where the last pass left each control
  std::set<TLabel*> fitted;  // the labels sized to their text (the others keep a fixed room)
  int grownTo = 0;           // the client width the window was given to hold its texts
};

RECT BoundsOf(TControl* c) {
  return {c->GetLeft(), c->GetTop(), c->GetLeft() + c->GetWidth(), c->GetTop() + c->GetHeight()};
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool IsField(TControl* c) {
  return dynamic_cast<TCustomEdit*>(c) != nullptr || dynamic_cast<TCustomComboBox*>(c) != nullptr;
}

}  // namespace

void FitToTexts(TCustomForm& form) {
  auto* built = dynamic_cast<TBuiltPlaces*>(form.FindComponent("BuiltPlaces"));
  if (!built) {
    built = new TBuiltPlaces(&form);
    built->SetName("BuiltPlaces");
    for (int i = 0; i < form.ComponentCount(); ++i)
      // Aligned controls take their places from their parent's size, which the user may change.
      if (auto* c = dynamic_cast<TControl*>(form.Components(i));
          c && c->Parent() && c->GetAlign() == alNone) {
        built->places[c] = BoundsOf(c);
        if (auto* label = dynamic_cast<TLabel*>(c); label && label->GetAutoSize())
          built->fitted.insert(label);
      }
    built->places[&form] = RECT{0, 0, form.GetClientWidth(), form.GetClientHeight()};
  }
  // Back to the places as built, then each label to its text. A control that its window has
  // placed since the last pass is taken as built where it now is.
  std::map<TWinControl*, std::vector<TControl*>> children;
  for (auto& [c, r] : built->places) {
    if (c == &form) continue;
    if (auto last = built->laidOut.find(c);
        last != built->laidOut.end() && !SameRect(last->second, BoundsOf(c)))
      r = BoundsOf(c);
    c->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (auto* label = dynamic_cast<TLabel*>(c); label && built->fitted.count(label))
      if (!label->GetWordWrap() && !label->GetCaption().empty()) FitLabel(*label, kLabelSpare);
    // Pages lie on one another by design and take their notebook's size.
    if (!dynamic_cast<TTabSheet*>(c)) children[c->Parent()].push_back(c);
  }
  // Where a control that grew past its built right edge needs its parent to end (0 if it did not).
  auto GrownRight = [built](TControl* c) {
    const int right = c->GetLeft() + c->GetWidth();
    return right > built->places[c].right ? right + 8 : 0;
  };
  // A window grown for longer texts gets its width back (unless the user has sized it since).
  if (built->grownTo && form.GetClientWidth() == built->grownTo) {
    form.SetClientWidth(built->places[&form].right);
    built->grownTo = 0;
  }
  for (auto& [parent, controls] : children) {
    std::sort(controls.begin(), controls.end(),
              [](TControl* a, TControl* b) { return a->GetLeft() < b->GetLeft(); });
    for (TControl* c : controls) {
      auto* label = dynamic_cast<TLabel*>(c);
      if (!label) continue;
      // The controls after the label on its line, left to right.
      const int top = label->GetTop() - 6, bottom = label->GetTop() + label->GetHeight() + 6;
      int right = label->GetLeft() + label->GetWidth();
      int builtRight = built->places[label].right;
      for (TControl* next : controls) {
        const RECT& place = built->places[next];
        const int middle = (next->GetTop() * 2 + next->GetHeight()) / 2;
        if (next == c || place.left < built->places[label].left || middle < top || middle > bottom)
          continue;
        if (next->GetLeft() < label->GetLeft()) continue;
        const int gap = std::clamp(static_cast<int>(place.left - builtRight), 2, 6);
        builtRight = place.right;
        const int shift = right + gap - next->GetLeft();
        if (shift <= 0) break;  // room enough: the rest of the line stays
        if (IsField(next) && next->GetWidth() - shift >= 50) {
          next->SetBounds(next->GetLeft() + shift, next->GetTop(), next->GetWidth() - shift,
                          next->GetHeight());
          break;  // its right edge, and what follows, stay
        }
        next->SetLeft(next->GetLeft() + shift);
        right = next->GetLeft() + next->GetWidth();
      }
    }
  }
  // The window's own group boxes, and then the window, grow to hold what grew out of them.
  for (auto& [parent, controls] : children) {
    auto* group = dynamic_cast<TCustomGroupBox*>(parent);
    if (!group || group->Parent() != &form) continue;
    int widest = 0;
    for (TControl* c : controls) widest = std::max(widest, GrownRight(c));
    if (widest > group->GetClientWidth())
      group->SetWidth(group->GetWidth() + widest - group->GetClientWidth());
  }
  int widest = 0;
  for (TControl* c : children[&form]) widest = std::max(widest, GrownRight(c));
  if (widest > form.GetClientWidth()) {
    form.SetClientWidth(widest);
    built->grownTo = form.GetClientWidth();
  }
  for (auto& [c, r] : built->places)
    if (c != &form) built->laidOut[c] = BoundsOf(c);
}

}  // namespace sharedwin
