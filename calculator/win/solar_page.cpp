// The main window's solar pictures and its web-page item.
#include <exception>

#include "calculator/win/main_form.h"
#include "calculator/win/wininet_fetch.h"
#include "winui/application.h"
#include "winui/shell_open.h"

namespace calculator {

using namespace winui;

void TForm1::EIT3041Click(TObject*) { LoadSolarPicture(SolarPicture::Eit304); }

void TForm1::SoleilMDIContinuum1Click(TObject*) { LoadSolarPicture(SolarPicture::MdiContinuum); }

// The picture arrives whole in memory and is decoded before anything changes: any failure leaves
// the tab as it was (the picture and the hint as before, the bar hidden) and says why.
void TForm1::LoadSolarPicture(SolarPicture picture) {
  // The window's messages are handled during the transfer: a second choice meanwhile is ignored.
  if (loadingSolarPicture_) return;
  loadingSolarPicture_ = true;
  struct Done {
    bool& loading;
    ~Done() { loading = false; }
  } done{loadingSolarPicture_};
  const bool endedBefore = Application->Terminated();
  const TSolarPictureSource& source = SolarPictureSource(picture);
  const bool hintShown = Memo1->GetVisible();
  Memo1->Hide();
  ProgressBar->SetPosition(0);
  ProgressBar->Show();
  ProgressBar->Update();
  std::string problem;
  {
    HttpReply reply = SolarFetch(source.Address);
    problem = SolarReplyProblem(reply);
    if (problem.empty()) {
      try {
        Image4->LoadFromMemory(reply.Body, source.Address);
      } catch (const std::exception& e) {
        problem = e.what();
      }
    }
  }
  ProgressBar->SetPosition(0);
  ProgressBar->Hide();
  if (!problem.empty()) {
    Memo1->SetVisible(hintShown);
    if (!ProgramEndedSince(endedBefore)) ShowMessage(problem);  // no box while the program ends
    return;
  }
  Label30->SetCaption(source.Credit);
}

void TForm1::SiteInternetNoctilane1Click(TObject*) { OpenAddress(kProgramWebPage); }

}  // namespace calculator
