#include "calculator/win/text_viewer_form.h"

#include <string>
#include <vector>

#include "core/files.h"
#include "winui/form_builder.h"
#include "winui/memo_print.h"

namespace calculator {

using namespace winui;

TForm14::TForm14(TComponent* owner) : TForm(owner) {
  SetName("Form14");
  SetCaption("");
  SetBorderStyle(bsSizeToolWin);
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 560, 420);
  BuildForm(*this, {Row(&TForm14::Memo1, "Memo1", "", {0, 0, 552, 380})});
  Memo1->SetAlign(alClient);
  Memo1->SetReadOnly(true);
  Memo1->SetWordWrap(false);
  Memo1->SetScrollBars(ssBoth);
  Memo1->Font()->SetName("MS Sans Serif");
  Memo1->Font()->SetSize(8);

  MainMenu1 = new TMainMenu(this);
  MainMenu1->SetName("MainMenu1");
  Fermer1 =
      MainMenu1->AddItem(nullptr, "Fermer1", "Quitter", [this](TObject* s) { Fermer1Click(s); });
  Imprimer1 = MainMenu1->AddItem(nullptr, "Imprimer1", "Imprimer...",
                                 [this](TObject* s) { Imprimer1Click(s); });
  SetMenu(MainMenu1);
  PrintDialog1 = new TPrintDialog(this);
  PrintDialog1->SetName("PrintDialog1");
}

bool TForm14::LoadFile(const std::string& path, std::string& error) {
  std::vector<std::string> lines;
  if (!core::ReadTextLines(path, lines, &error)) return false;
  Memo1->Lines()->Assign(lines);
  // The viewer names the file it shows.
  SetCaption(path);
  return true;
}

void TForm14::Fermer1Click(TObject*) { Close(); }

void TForm14::Imprimer1Click(TObject*) {
  if (!PrintDialog1->Execute()) return;
  PrintMemoTabbed(Memo1->Lines()->ToVector(), *Memo1->Font(), *Printer());
}

}  // namespace calculator
