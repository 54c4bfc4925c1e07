#include "calculator/win/engine_hooks.h"

#include "calculator/core/result_texts.h"
#include "calculator/win/forms.h"
#include "calculator/win/main_form.h"
#include "calculator/win/satxy_library.h"
#include "calculator/win/settings_form.h"
#include "engine/rise_transit_set.h"

namespace calculator {

engine::SatxyFunction NoctilaneSatxyfm() { return SatxyLibrary().Function(); }

void SwitchOffSatelliteOptionsOutsideLibraryYears(const engine::TSatelliteScene& satellites) {
  // Their click handlers hide the spheres.
  if (!satellites.OutsideLibraryYears || !Form2) return;
  Form2->CheckBox9->SetChecked(false);
  Form2->CheckBox7->SetChecked(false);
}

void ComputeRiseTransitSetTable(TForm1& form) {
  form.PrepareInputs();
  const engine::TRiseTransitSetTable table =
      ComputeRiseTransitSetTable(form.Inputs, form.RadioButton2->GetChecked());
  for (int body = 0; body < engine::kBodyCount; ++body) {
    const std::array<std::string, 3> cells =
        RiseTransitSetCells(table.Rows[static_cast<size_t>(body)]);
    for (int column = 0; column < 3; ++column)
      form.grid->SetCells(column + 1, body + 1, cells[static_cast<size_t>(column)]);
  }
}

}  // namespace calculator
