#include "calculator/win/noctilane_program.h"

#include "calculator/win/city_form.h"
#include "calculator/win/comet_forms.h"
#include "calculator/win/forms.h"
#include "calculator/win/main_form.h"
#include "calculator/win/satxy_library.h"
#include "calculator/win/settings_form.h"
#include "calculator/win/splash_form.h"
#include "calculator/win/tool_forms.h"
#include "winui/application.h"

namespace calculator {

using winui::Application;

TForm1* Form1 = nullptr;
TForm7* Form7 = nullptr;
TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;
TForm6* Form6 = nullptr;
TForm8* Form8 = nullptr;
TForm9* Form9 = nullptr;
TForm10* Form10 = nullptr;
TForm12* Form12 = nullptr;
TForm5* Form5 = nullptr;
TForm13* Form13 = nullptr;
TForm11* Form11 = nullptr;
TForm14* Form14 = nullptr;

namespace {
bool allCreated = false;
}

bool AllFormsCreated() { return allCreated; }

void CreateNoctilaneForms() {
  // Only the main window and the splash are shown at start: the others make their windows
  // when they are first shown.
  Application->SetFormWindowsWhenNeeded(true);
  Application->CreateForm(&Form1);
  Application->CreateForm(&Form7);
  Application->CreateForm(&Form2);
  Application->CreateForm(&Form3);
  Application->CreateForm(&Form4);
  Application->CreateForm(&Form6);
  Application->CreateForm(&Form8);
  Application->CreateForm(&Form9);
  Application->CreateForm(&Form10);
  Application->CreateForm(&Form12);
  Application->CreateForm(&Form5);
  Application->CreateForm(&Form13);
  Application->CreateForm(&Form11);
  Application->CreateForm(&Form14);
  // F1 in a window the help describes opens the help at that window's page.
  const std::pair<winui::TForm*, const char*> helpPages[] = {
      {Form2, "pages/configuration.html"},  {Form3, "pages/animation.html"},
      {Form4, "pages/a_propos.html"},       {Form6, "pages/ecliptique.html"},
      {Form8, "pages/passage_gtr.html"},    {Form9, "pages/passage_meridien.html"},
      {Form10, "pages/cometes.html"},       {Form12, "pages/maj_cometes.html"},
      {Form5, "pages/maj_asteroides.html"}, {Form13, "pages/ajouter_ville.html"},
      {Form11, "pages/generateur.html"},    {Form14, "pages/visionneuse.html"}};
  for (const auto& [form, page] : helpPages) BindHelpKey(*form, page);
  allCreated = true;
}

int RunNoctilane() {
  Application->SetTitle("Noctilane ");
  std::string error;
  if (!SatxyLibrary().Load(error)) {
    Application->MessageBox(error, Application->GetTitle(), MB_OK | MB_ICONSTOP);
    return 1;
  }
  CreateNoctilaneForms();
  Application->Run();
  return 0;
}

}  // namespace calculator
