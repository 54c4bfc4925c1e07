#include "obslog/ui/small_forms.h"

namespace obslog {

using namespace winui;

namespace {
void Frame(TForm& form, const char* name, const char* caption, int width, int height) {
  form.SetName(name);
  form.SetCaption(caption);
  form.SetPosition(poScreenCenter);
  form.SetBounds(0, 0, width, height);
}
}  // namespace

TAboutBox::TAboutBox(TComponent* owner) : TForm(owner) {
  Frame(*this, "AboutBox", "A propos", 298, 242);
  SetBorderStyle(bsDialog);
  BuildForm(*this, {
                       Row<TLabel>("ProductName", "", {16, 16, 250, 16}, "Pellary"),
                       Row<TLabel>("Comments", "", {16, 40, 250, 32},
                                   "\"Astronomical Observation Manager\""),
                       Row<TButton>("OKButton", "", {111, 176, 75, 25}, "OK").Set([](TButton& b) {
                         b.SetModalResult(mrOk);
                       }),
                   });
}

TForm4::TForm4(TComponent* owner) : TForm(owner) {
  Frame(*this, "Form4", "CROA TXT", 520, 480);
  BuildForm(*this,
            {
                Row(&TForm4::Memo1, "Memo1", "", {0, 0, 512, 446}, "Memo1").Set([](TMemo& m) {
                  m.SetAlign(alClient);
                }),
            });
}

TForm6::TForm6(TComponent* owner) : TForm(owner) {
  Frame(*this, "Form6", "Importation de données", 480, 360);
}
TForm7::TForm7(TComponent* owner) : TForm(owner) {
  Frame(*this, "Form7", "Ajouter une Ville", 330, 220);
}
TForm10::TForm10(TComponent* owner) : TForm(owner) {
  Frame(*this, "Form10", "Objet Messier....", 560, 420);
}
TForm11::TForm11(TComponent* owner) : TForm(owner) {
  Frame(*this, "Form11", "Catalogue de Caldwell...", 560, 420);
}
TForm2::TForm2(TComponent* owner) : TForm(owner) {
  Frame(*this, "Form2", "Catalogue Autres....", 560, 420);
}
TForm12::TForm12(TComponent* owner) : TForm(owner) {
  Frame(*this, "Form12", "Edition Catalogue Autres....", 480, 360);
}
TForm5::TForm5(TComponent* owner) : TForm(owner) {
  Frame(*this, "Form5", "Créer un Modèle....", 640, 480);
}
TForm14::TForm14(TComponent* owner) : TForm(owner) {
  Frame(*this, "Form14", "HTML Export.", 640, 480);
}
TForm16::TForm16(TComponent* owner) : TForm(owner) {
  Frame(*this, "Form16", "Calculs pour instruments astronomique...", 480, 360);
}
TForm8::TForm8(TComponent* owner) : TForm(owner) {
  Frame(*this, "Form8", "Echelle conditions d'observation", 480, 360);
}

}  // namespace obslog
