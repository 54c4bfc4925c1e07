#include "obslog/ui/main_form.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "obslog/core/report_writers.h"
#include "obslog/ui/forms.h"
#include "obslog/ui/small_forms.h"
#include "winui/application.h"
#include "winui/memo_print.h"

// The main window's exports of the current report, their viewers and printing.
namespace obslog {

using namespace winui;

ReportTexts TForm1::EditorTexts() const {
  ReportTexts texts;
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    if (auto* e = dynamic_cast<TDBEdit*>(c))
      texts[e->GetDataField()] = e->GetText();
    else if (auto* b = dynamic_cast<TDBComboBox*>(c))
      texts[b->GetDataField()] = b->GetText();
    else if (auto* m = dynamic_cast<TDBMemo*>(c))
      texts[m->GetDataField()] = m->GetText();
  }
  return texts;
}

void TForm1::ExportReport(ExportKind kind) {
  lastExport_ = kind;
  const bool french =
      LanguageItems[0]->GetChecked() || std::none_of(LanguageItems.begin(), LanguageItems.end(),
                                                     [](TMenuItem* m) { return m->GetChecked(); });
  const ReportLanguage language = french ? ReportLanguage::French : ReportLanguage::English;
  const ReportTexts texts = EditorTexts();
  std::vector<std::string> lines;
  std::string path;
  switch (kind) {
    case ExportKind::Text:
      lines = WriteReportText(texts, language);
      path = ReportTextPath(Database.AppDir());
      break;
    case ExportKind::BBCode:
      lines = WriteReportBBCode(texts, language);
      path = ReportTextPath(Database.AppDir());
      break;
    case ExportKind::Html:
      lines = WriteReportHtml(texts);
      path = ReportHtmlPath(Database.AppDir());
      break;
    case ExportKind::None:
      return;
  }
  const ReportFileResult saved = SaveReportLines(path, lines);
  if (!saved.written) {
    // No viewer shows a report that is not in the file: the export stops here, a viewer still
    // open on an earlier export is closed, and printing has nothing to print.
    lastExport_ = ExportKind::None;
    Form4->Hide();
    Form14->Hide();
    Application->MessageBox(ReportNotWrittenMessage(currentLanguage_, path, saved),
                            Application->GetTitle(), MB_ICONERROR);
    return;
  }
  if (kind == ExportKind::Html) {
    Form14->Show();
    return;
  }
  Form4->LoadLines(lines);
  Form4->Show();
}

void TForm1::SpeedButton2Click(TObject*) {
  lastExport_ = ExportKind::None;
  POINT p;
  GetCursorPos(&p);
  PopupMenu3->Popup(p.x, p.y);
}

// The report is printed as the export chosen just before shows it; the HTML export prints the
// plain text, and a dismissed menu prints nothing.
void TForm1::SpeedButton1Click(TObject* sender) {
  SpeedButton2Click(sender);
  if (lastExport_ == ExportKind::None) return;
  std::vector<std::string> lines;
  if (lastExport_ == ExportKind::Html) {
    const bool french = LanguageItems[0]->GetChecked();
    lines =
        WriteReportText(EditorTexts(), french ? ReportLanguage::French : ReportLanguage::English);
  } else {
    for (int i = 0; i < Form4->Memo1->GetLines()->Count(); ++i)
      lines.push_back(Form4->Memo1->GetLines()->Get(i));
  }
  TPrintDialog dialog(this);
  if (!dialog.Execute()) return;
  PrintMemoTabbed(lines, *Form4->Memo1->GetFont(), *Printer());
}

}  // namespace obslog
