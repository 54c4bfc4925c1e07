#include "calculator/win/tool_forms.h"

#include "winui/form_builder.h"

namespace calculator {

using namespace winui;

TToolShell::TToolShell(TComponent* owner, const char* name, const char* caption, int width,
                       int height, TBorderStyle border)
    : TForm(owner) {
  SetName(name);
  SetCaption(caption);
  SetBorderStyle(border);
  SetPosition(poScreenCenter);
  SetBounds(0, 0, width, height);
  BuildForm(*this, {Row<TLabel>("ShellNote", "", {16, 16, width - 40, 16},
                                "Cette fenêtre arrive avec une prochaine version de Noctilane.")});
}

TForm3::TForm3(TComponent* o) : TToolShell(o, "Form3", "Animation", 420, 300, bsToolWindow) {}
TForm6::TForm6(TComponent* o)
    : TToolShell(o, "Form6", "Position des planètes sur l'écliptique", 1009, 440) {}
TForm8::TForm8(TComponent* o)
    : TToolShell(o, "Form8", "Passage de la GTR ", 420, 340, bsToolWindow) {}
TForm9::TForm9(TComponent* o)
    : TToolShell(o, "Form9", "Passage au méridien...", 420, 340, bsToolWindow) {}
TForm11::TForm11(TComponent* o)
    : TToolShell(o, "Form11", "Génerateur d'héphemerides", 480, 400, bsToolWindow) {}
TForm14::TForm14(TComponent* o) : TToolShell(o, "Form14", "", 560, 420, bsSizeToolWin) {}

}  // namespace calculator
