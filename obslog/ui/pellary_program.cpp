#include "obslog/ui/forms.h"
#include "obslog/ui/main_form.h"
#include "obslog/ui/small_forms.h"
#include "sharedwin/text_layout.h"
#include "winui/application.h"

namespace obslog {

TForm1* Form1 = nullptr;
TAboutBox* AboutBox = nullptr;
TForm4* Form4 = nullptr;
TForm6* Form6 = nullptr;
TForm7* Form7 = nullptr;
TForm10* Form10 = nullptr;
TForm11* Form11 = nullptr;
TForm2* Form2 = nullptr;
TForm12* Form12 = nullptr;
TForm5* Form5 = nullptr;
TForm14* Form14 = nullptr;
TForm16* Form16 = nullptr;
TForm8* Form8 = nullptr;

void CreatePellaryForms() {
  using winui::Application;
  Application->CreateForm(&Form1);
  Application->CreateForm(&AboutBox);
  Application->CreateForm(&Form4);
  Application->CreateForm(&Form6);
  Application->CreateForm(&Form7);
  Application->CreateForm(&Form10);
  Application->CreateForm(&Form11);
  Application->CreateForm(&Form2);
  Application->CreateForm(&Form12);
  Application->CreateForm(&Form5);
  Application->CreateForm(&Form14);
  Application->CreateForm(&Form16);
  Application->CreateForm(&Form8);
  // Labels take the room their texts show (a language applied later lays them out again).
  for (winui::TCustomForm* form : Application->Forms()) sharedwin::FitToTexts(*form);
}

int RunPellary() {
  winui::Application->SetTitle("Pellary");
  CreatePellaryForms();
  winui::Application->Run();
  return 0;
}

}  // namespace obslog
