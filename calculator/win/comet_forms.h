#pragma once
// The comet window (list of the comet file, elements, search, day-by-day table and report) and
// the two element-download windows.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calculator/core/comets.h"
#include "calculator/core/downloads.h"
#include "core/http_reply.h"
#include "winui/bars.h"
#include "winui/button.h"
#include "winui/dialogs.h"
#include "winui/edit.h"
#include "winui/form.h"
#include "winui/label.h"
#include "winui/list_box.h"
#include "winui/menu.h"
#include "winui/panel.h"
#include "winui/spin_edit.h"
#include "winui/string_grid.h"

namespace calculator {

constexpr const char* kCometFilePath = "DATABASE/cometes.txt";
constexpr const char* kCometReportPath = "RESULT/res_cometes.txt";
constexpr const char* kAsteroidFilePath = "RESULT/asteroides.txt";

// "Comètes....".
class TForm10 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm10, winui::TForm)
 public:
  explicit TForm10(winui::TComponent* owner);

  winui::TListBox* ListBox1;
  winui::TPopupMenu* PopupMenu1;
  winui::TMenuItem* Mettrejourlescomtes1;
  winui::TPanel* Panel1;
  winui::TEdit* Edit1;
  winui::TGroupBox *GroupBox1, *GroupBox2;  // the elements; the ephemeris
  winui::TEdit *com_nom, *com_peri_t, *com_q, *com_e, *com_peri, *com_node, *com_incl, *com_magn_h,
      *com_ref;
  winui::TSpinEdit *jour, *mois, *annee, *HH, *MM, *SS, *etend;
  winui::TButton *Button1, *Button2;
  winui::TStringGrid* ress;
  winui::TLabel* LabelSkipped;  // the one message on unreadable lines of the file
  // The report is printed from a hidden memo loaded from the file, by a hidden button.
  winui::TMemo* Memo1;
  winui::TButton* Button4;
  winui::TPrintDialog* PrintDialog1;

  // Loads the list (also the reload after a download).
  void FormCreate(winui::TObject* sender = nullptr);
  void FormShow(winui::TObject* sender = nullptr);
  void FormActivate(winui::TObject* sender = nullptr);
  void ListBox1Click(winui::TObject* sender = nullptr);
  void Button3Click(winui::TObject* sender = nullptr);  // the search, on each change of Edit1
  void Button1Click(winui::TObject* sender = nullptr);  // "Calculer "
  void Button2Click(winui::TObject* sender = nullptr);  // "Imprimer"
  void Button4Click(winui::TObject* sender = nullptr);  // prints Memo1
  void Mettrejourlescomtes1Click(winui::TObject* sender = nullptr);

  const CometFile& Comets() const { return comets_; }

  // Where Memo1's lines go: by default the print dialog, then the chosen printer. Tests lay the
  // pages out on a memory page instead.
  std::function<void(const std::vector<std::string>& lines, const winui::TFont& font)> PrintLines;

 private:
  void ShowComet(int index);
  CometReportBoxes ShownBoxes() const;
  CometFile comets_;
  PerihelionDate heldPerihelion_;
  std::string heldMagK_;
  bool computing_ = false;
  // Each showing starts at the list's first comet; activations after that (a message box or the
  // print dialog closing) keep the chosen comet and what the user typed.
  bool firstCometOnActivate_ = false;
  // The element boxes of the comet whose rows the table holds: the report carries these, whatever
  // comet the boxes show since.
  std::optional<CometReportBoxes> tableComet_;
};

// What a download window keeps while its download runs: the window stays alive (its messages are
// handled), its "Télecharger" is off, and "Quitter" or the close box give the download up; the
// window closes after the download's message, as after any download.
struct TDownloadRun {
  // The limits of the platform's client (tests shorten them).
  core::HttpTransferLimits Limits;
  bool Running = false;
  bool CancelAsked = false;
};

// "Ressource sur Internet": the comet element file.
class TForm12 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm12, winui::TForm)
 public:
  explicit TForm12(winui::TComponent* owner);

  winui::TEdit *Edit1, *Edit2;
  winui::TButton *Button1, *Button2;
  winui::TProgressBar* ProgressBar;
  winui::TLabel* JvHotLink1;

  void Button1Click(winui::TObject* sender = nullptr);  // "Télecharger"
  // "Quitter": closes the window, or gives up the download that runs.
  void Button2Click(winui::TObject* sender = nullptr);

  // The fetch the downloads use (the platform's client; tests may point it elsewhere).
  HttpFetch Fetch;
  TDownloadRun Download;
};

// "Ressource Internet": the two minor-planet element files into one file.
class TForm5 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm5, winui::TForm)
 public:
  explicit TForm5(winui::TComponent* owner);

  winui::TEdit *Edit1, *Edit3, *Edit2;
  winui::TButton *Button1, *Button2;
  winui::TProgressBar* ProgressBar;

  void Button1Click(winui::TObject* sender = nullptr);  // "Télecharger"
  // "Quitter": gives up the download that runs; otherwise nothing (the frame closes the window).
  void Button2Click(winui::TObject* sender = nullptr);

  HttpFetch Fetch;
  TDownloadRun Download;
};

}  // namespace calculator
