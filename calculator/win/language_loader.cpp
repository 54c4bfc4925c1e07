#include "calculator/win/language_loader.h"

#include "calculator/win/animation_form.h"
#include "calculator/win/forms.h"
#include "calculator/win/main_form.h"
#include "calculator/win/settings_form.h"
#include "calculator/win/sky_views.h"
#include "winui/form_texts.h"

namespace calculator {

void LoadLanguage(std::string_view name) {
  try {
    winui::TFormTextSink sink;
    LoadLanguageTexts(name, Form1->Inputs.LanguageTexts, sink);
    // The table's headers and body names take the language at once, not at the next page
    // change, so a shown table never speaks the language before.
    Form1->PageControl1Change(nullptr);
    Form1->FitTexts();
    if (Form2) Form2->FitTexts();
    if (Form3) Form3->ShowRecordingToggle();
    if (Form1->SkyViews) Form1->SkyViews->ShowWidthHints();
    Form1->SpeedButton5Click();
  } catch (const std::exception&) {
    // As the profile routines never fail, nothing should get here; a load that did stops.
  }
}

}  // namespace calculator
