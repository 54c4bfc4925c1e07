#pragma once
// What the data-aware edit field and memo share: the text follows the field, and the user's
// typing goes back to it with the caret where the user left it.
#include "winui/data_source.h"
#include "winui/edit.h"

namespace winui {

// The field's value shown in `edit` (as not modified by the user), and `edit`'s text written back.
inline void BindTextToField(TFieldDataLink& link, TCustomEdit& edit) {
  link.SetControl(&edit);
  link.OnDataChange = [&edit](const std::string& text) {
    edit.SetText(text);
    edit.SetModified(false);
  };
  link.OnUpdateData = [&edit] { return edit.GetText(); };
}

// The user changed `edit`'s text: entering a mode may reload the field before the typed text is
// put back, so the caret is kept as the user left it.
inline void TextChangedByUser(TFieldDataLink& link, TCustomEdit& edit) {
  if (!edit.HandleAllocated() || link.Loading()) return;
  const int start = edit.GetSelStart(), length = edit.GetSelLength();
  link.UserChanged([&edit] { return edit.GetText(); },
                   [&edit, start, length](const std::string& t) {
                     edit.SetText(t);
                     edit.SetSelStart(start);
                     edit.SetSelLength(length);
                   });
}

}  // namespace winui
