#pragma once
// The HTML export viewer: the page as a browser would show it, and its source, which the user may
// edit; every change of the source is saved as RESULT/CROA.html and shown again.
#include <string>

#include "winui/form_builder.h"
#include "winui/html_view.h"

namespace obslog {

class TForm14 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm14, winui::TForm)
 public:
  explicit TForm14(winui::TComponent* owner);
  winui::TPageControl* Notebook1 = nullptr;
  winui::THtmlView* WebBrowser1 = nullptr;
  winui::TMemo* Memo1 = nullptr;
  winui::TButton* Button1 = nullptr;  // copy the source
  winui::TButton* Button2 = nullptr;  // "Quitter"
  winui::TButton* Button3 = nullptr;  // hidden "Actualiser"

  void FormShow(winui::TObject* sender);
  void FormActivate(winui::TObject* sender);
  void Memo1Change(winui::TObject* sender);
  void Button1Click(winui::TObject* sender);
  void Button2Click(winui::TObject* sender);
  void Button3Click(winui::TObject* sender);

 private:
  std::string dir_;
  bool loading_ = false;  // where the page was last saved, with a trailing separator
};

}  // namespace obslog
