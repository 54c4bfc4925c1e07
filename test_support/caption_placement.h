#pragma once
// Where a caption stands against the control it names, for the window tests that check that
// every text of a language file lands on its own field: beside it (same row, to its left,
// nothing in between), after it (a legend right of its mark), above it (a heading), across it
// (a sentence whose blanks the fields fill), around it (a group or page holding it) or inside
// it (a link in the group whose title it completes).
#include <string>

#include "winui/control.h"

namespace nltest {

enum class TPlacement { Beside, After, Above, Across, Around, Inside };

inline std::string PlaceText(const winui::TControl* c) {
  return c->GetName() + " (" + std::to_string(c->GetLeft()) + "," + std::to_string(c->GetTop()) +
         " " + std::to_string(c->GetWidth()) + "x" + std::to_string(c->GetHeight()) + ")";
}

// Empty when `caption` stands as `placement` says against `field`; otherwise what is wrong.
inline std::string CheckPlacement(const winui::TControl* caption, const winui::TControl* field,
                                  TPlacement placement) {
  if (placement == TPlacement::Around || placement == TPlacement::Inside) {
    const winui::TControl* inner = placement == TPlacement::Around ? field : caption;
    const winui::TControl* outer = placement == TPlacement::Around ? caption : field;
    for (const winui::TControl* p = inner->Parent(); p; p = p->Parent())
      if (p == outer) return {};
    return inner->GetName() + " is not inside " + outer->GetName();
  }
  if (caption->Parent() != field->Parent())
    return caption->GetName() + " and " + field->GetName() + " have different parents";
  const int left = caption->GetLeft(), right = left + caption->GetWidth();
  const int top = caption->GetTop(), bottom = top + caption->GetHeight();
  const int fieldLeft = field->GetLeft(), fieldRight = fieldLeft + field->GetWidth();
  const int fieldTop = field->GetTop(), fieldBottom = fieldTop + field->GetHeight();
  if (placement == TPlacement::Above) {
    // Its text above the field's top edge, close to it, over part of its width.
    if ((top + bottom) / 2 >= fieldTop || fieldTop - bottom > 24 || right <= fieldLeft ||
        left >= fieldRight)
      return PlaceText(caption) + " is not the heading over " + PlaceText(field);
    return {};
  }
  const int middle = (top + bottom) / 2;
  if (middle < fieldTop || middle > fieldBottom)
    return PlaceText(caption) + " is not on the row of " + PlaceText(field);
  if (placement == TPlacement::Across) {
    if (left > fieldLeft || right < fieldRight)
      return PlaceText(caption) + " does not run across " + PlaceText(field);
    return {};
  }
  const bool after = placement == TPlacement::After;
  if (after ? fieldRight > left : right > fieldLeft)
    return PlaceText(caption) + " is not " + (after ? "right" : "left") + " of " + PlaceText(field);
  // Nothing shown on that row between the two: the caption names the nearest field.
  const int gapLeft = after ? fieldRight : left, gapRight = after ? left : fieldLeft;
  std::string between;
  field->Parent()->ForEachChild([&](winui::TControl* c) {
    if (c == caption || c == field || !c->GetVisible()) return;
    const int cTop = c->GetTop(), cBottom = cTop + c->GetHeight();
    if (middle < cTop || middle > cBottom) return;
    const int cLeft = c->GetLeft(), cRight = cLeft + c->GetWidth();
    if (cRight > gapLeft && cLeft < gapRight && !(cLeft <= left && cRight >= right))
      between = c->GetName();
  });
  if (!between.empty())
    return between + " stands between " + PlaceText(caption) + " and " + PlaceText(field);
  return {};
}

}  // namespace nltest
