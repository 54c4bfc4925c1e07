// Pellary: the observation-report manager. Until its windows are built, a main window that says
// so; closing it ends the program.
#include <windows.h>

#include "winui/application.h"
#include "winui/form_builder.h"

namespace {

using namespace winui;

class TPellaryMainForm : public TForm {
  WINUI_SIMPLE_CLASS(TPellaryMainForm, TForm)
 public:
  explicit TPellaryMainForm(TComponent* owner) : TForm(owner) {
    SetName("PellaryMainForm");
    SetCaption("Pellary");
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 640, 420);
    BuildForm(*this,
              {
                  Row<TLabel>("Note", "", {16, 16, 600, 16},
                              "Les fenêtres de Pellary arrivent avec une prochaine version."),
                  Row<TStatusBar>("StatusBar1", "", {0, 0, 200, 19}),
              });
  }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  Application->SetTitle("Pellary");
  Application->CreateForm<TPellaryMainForm>();
  Application->Run();
  return 0;
}
