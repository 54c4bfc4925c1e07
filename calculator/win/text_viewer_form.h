#pragma once
#include <string>

#include "winui/dialogs.h"
#include "winui/edit.h"
#include "winui/form.h"
#include "winui/menu.h"

namespace calculator {

// The text viewer: a generated file, with "Quitter" and "Imprimer...".
class TForm14 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm14, winui::TForm)
 public:
  explicit TForm14(winui::TComponent* owner);

  winui::TMemo* Memo1;
  winui::TMainMenu* MainMenu1;
  winui::TMenuItem *Fermer1, *Imprimer1;
  winui::TPrintDialog* PrintDialog1;

  // Loads a text file (8-bit, CR LF) into the memo; false with a message in `error`.
  bool LoadFile(const std::string& path, std::string& error);
  void Fermer1Click(winui::TObject* sender = nullptr);    // "Quitter"
  void Imprimer1Click(winui::TObject* sender = nullptr);  // "Imprimer..."
};

}  // namespace calculator
