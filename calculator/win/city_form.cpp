#include "calculator/win/city_form.h"

#include "calculator/win/forms.h"
#include "calculator/win/settings_form.h"
#include "core/city_list.h"
#include "sharedwin/city_fields.h"
#include "winui/application.h"
#include "winui/form_builder.h"

namespace calculator {

using namespace winui;
using namespace sharedwin;

TForm13::TForm13(TComponent* owner) : TForm(owner) {
  SetName("Form13");
  SetCaption("Ajouter une ville");
  SetBorderStyle(bsToolWindow);
  SetBorderIcons(biSystemMenu);
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 330, 196);
  BuildCityFields(*this, {.LabelLeft = 10,
                          .FieldLeft = 120,
                          .NameTop = 10,
                          .LatitudeTop = 58,
                          .LongitudeTop = 88,
                          .MinutesWidth = 46,
                          .LatitudeLabel = "Label2",
                          .LongitudeLabel = "Label3"});
  BuildForm(*this,
            {
                Row<TLabel>("Label4", "", {120, 40, 190, 16}, "Deg          Min          Sec"),
                Row(&TForm13::Button1, "Button1", "", {120, 124, 150, 27}, "Ajouter la Ville")
                    .On(&TForm13::Button1Click),
            });
  OnShow = [this](TObject* s) { FormShow(s); };
}

void TForm13::FormShow(TObject*) { ClearCityFields(*this); }

void TForm13::Button1Click(TObject*) {
  // An empty name, or one that would break the shared list, is refused before anything is written;
  // a file error reaches the default error box.
  if (!AppendCityFromFields(*this)) return;
  Form2->ReadCityList();
  Close();
}

}  // namespace calculator
