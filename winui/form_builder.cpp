#include "winui/form_builder.h"

#include "core/error.h"

namespace winui {

void PlaceTabSheet(TTabSheet& sheet, TWinControl& container, const TBounds&) {
  auto* pages = dynamic_cast<TPageControl*>(&container);
  if (!pages) throw core::Error("Tab sheet \"" + sheet.GetName() + "\" needs a page control");
  sheet.SetPageControl(pages);
}

TControl* BuildRow(TCustomForm& form, const std::string& name, const std::string& parent,
                   const std::function<TControl*(TCustomForm&, TWinControl&)>& make) {
  // A second control of the same name would hide the first from the language files.
  if (name.empty() || form.FindComponent(name))
    throw core::Error("Form \"" + form.GetName() + "\": the control name \"" + name +
                      "\" is empty or taken");
  TWinControl* container = &form;
  if (!parent.empty()) {
    container = dynamic_cast<TWinControl*>(form.FindComponent(parent));
    if (!container)
      throw core::Error("Form \"" + form.GetName() + "\": no container \"" + parent + "\" for \"" +
                        name + "\"");
  }
  return make(form, *container);
}

}  // namespace winui
