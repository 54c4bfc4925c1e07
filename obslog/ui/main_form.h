#pragma once
// Pellary's main window: the report table and its grid with the search, the editor page of the
// current report, the navigator, the menus, and the settings it keeps in Noctilane.INI.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "obslog/core/editor_lists.h"
#include "obslog/core/language_table.h"
#include "obslog/core/report_database.h"
#include "obslog/core/report_writers.h"
#include "obslog/ui/report_source.h"
#include "skin/core/skin_data.h"
#include "winui/db_check_box.h"
#include "winui/db_combo_box.h"
#include "winui/db_edit.h"
#include "winui/db_grid.h"
#include "winui/db_memo.h"
#include "winui/db_navigator.h"
#include "winui/dialogs.h"
#include "winui/form_builder.h"
#include "winui/menu.h"
#include "winui/paint_batch.h"
#include "winui/timer.h"

namespace obslog {

// Texts put before the record count in Label63 (empty until a language is applied).
extern std::string FoundCountPrefix;
extern std::string TotalCountPrefix;

class TForm1 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm1, winui::TForm)
 public:
  explicit TForm1(winui::TComponent* owner);
  ~TForm1() override;

  ReportDatabase Database;
  ClientTable& cds1;
  TReportSource* DataSource1 = nullptr;
  int StoredLanguage = 1;
  bool PreviewShown = false;

  // Archive page.
  winui::TPageControl* PageControl1 = nullptr;
  winui::TTabSheet* TabSheet1 = nullptr;
  winui::TTabSheet* TabSheet2 = nullptr;
  winui::TDBGrid* DBGrid1 = nullptr;
  winui::TEdit* Edit1 = nullptr;
  winui::TComboBox* ComboBox1 = nullptr;
  winui::TButton* Button2 = nullptr;
  winui::TButton* Button3 = nullptr;
  winui::TLabel* Label63 = nullptr;
  winui::TDBNavigator* DBNavigator1 = nullptr;
  winui::TStatusBar* StatusBar1 = nullptr;
  winui::TLabel* Clock = nullptr;
  winui::TTimer* ClockTimer = nullptr;

  // Editor page.
  winui::TDBEdit* DBEdit1 = nullptr;
  winui::TDBComboBox* DBComboBox1 = nullptr;   // place
  winui::TDBComboBox* DBComboBox2 = nullptr;   // instrument
  winui::TDBComboBox* DBComboBox4 = nullptr;   // seeing
  winui::TDBComboBox* DBComboBox5 = nullptr;   // transparency
  winui::TDBComboBox* DBComboBox6 = nullptr;   // light pollution
  winui::TDBComboBox* DBComboBox10 = nullptr;  // device
  winui::TDBEdit* DBEdit8 = nullptr;           // diameter
  winui::TDBEdit* DBEdit9 = nullptr;           // focal length
  winui::TDBEdit* DBEdit10 = nullptr;          // focal ratio
  winui::TDBEdit* DBEdit48 = nullptr;          // picture link
  winui::TDBMemo* DBMemo1 = nullptr;
  winui::TSpeedButton* SpeedButton1 = nullptr;
  winui::TSpeedButton* SpeedButton2 = nullptr;
  winui::TSpeedButton* SpeedButton3 = nullptr;
  winui::TSpeedButton* SpeedButton4 = nullptr;
  winui::TSpeedButton* SpeedButton5 = nullptr;
  winui::TButton* Button1 = nullptr;
  winui::TButton* Button4 = nullptr;
  winui::TPageControl* PageControl2 = nullptr;
  winui::TPanel* Panel2 = nullptr;
  winui::TImage* Image1 = nullptr;
  // The skin of the program's windows: our embedded skin, switched by the style items and the
  // settings ([TEXTURES] APP_PELLARY).
  skin::TSkinData SkinData1;

  // Menus.
  winui::TMainMenu* MainMenu1 = nullptr;
  winui::TPopupMenu* PopupMenu1 = nullptr;  // grid: duplicate
  winui::TPopupMenu* PopupMenu2 = nullptr;  // catalogues
  winui::TPopupMenu* PopupMenu3 = nullptr;  // export
  winui::TMenuItem* StyleNoctilane1 = nullptr;
  winui::TMenuItem* StyleWindowsClassique1 = nullptr;
  winui::TMenuItem* EchelleCielExtrme1 = nullptr;
  winui::TMenuItem* EchelledePickering1 = nullptr;
  winui::TMenuItem* Importer2 = nullptr;
  winui::TMenuItem* CopierleCROA1 = nullptr;
  // The language items in menu order (FR, UK, DE, ES, IT, UA, RU).
  std::vector<winui::TMenuItem*> LanguageItems;

  // Handlers.
  void FormCreate(winui::TObject* sender);
  void FormShow(winui::TObject* sender);
  void FormClose(winui::TObject* sender, winui::TCloseAction& action);
  void Button2Click(winui::TObject* sender);
  void Button3Click(winui::TObject* sender);
  void Edit1KeyDown(winui::TObject* sender, WORD& key, winui::TShiftState shift);
  void CopierleCROA1Click(winui::TObject* sender);
  void DBGrid1DblClick(winui::TObject* sender);
  void DBGrid1KeyDown(winui::TObject* sender, WORD& key, winui::TShiftState shift);
  void DBNavigator1Click(winui::TObject* sender, winui::TNavigateBtn button);
  void PageControl1Change(winui::TObject* sender);
  void StyleNoctilane1Click(winui::TObject* sender);
  void StyleWindowsClassique1Click(winui::TObject* sender);
  void EchelleCielExtrme1Click(winui::TObject* sender);
  void EchelledePickering1Click(winui::TObject* sender);
  void Quitter1Click(winui::TObject* sender);
  void DBComboBox1Change(winui::TObject* sender);
  void DBComboBox2Change(winui::TObject* sender);
  void DBComboBox10Change(winui::TObject* sender);
  void DBEdit10Click(winui::TObject* sender);
  void SpeedButton3Click(winui::TObject* sender);
  void SpeedButton4Click(winui::TObject* sender);
  void SpeedButton5Click(winui::TObject* sender);
  void Button1Click(winui::TObject* sender);
  void DBEdit48MouseMove(winui::TObject* sender, winui::TShiftState shift, int x, int y);
  void Image1MouseMove(winui::TObject* sender, winui::TShiftState shift, int x, int y);
  // Leaving the link field checks the link (said in the interface's language).
  void DBEdit48Exit(winui::TObject* sender);
  void SelectDeviceSheet();
  void ChargerunModle1Click(winui::TObject* sender);
  // A new report on the editor page filled from a model file (the name is left to the user).
  void LoadReportModel(const std::string& path);
  // A new report for a model or an import, unless a new one is being typed already.
  void NavigatorInsert();
  void SpeedButton1Click(winui::TObject* sender);
  void SpeedButton2Click(winui::TObject* sender);

  // The exports of the current report, as the editors show it.
  enum class ExportKind { None, Text, Html, BBCode };
  void ExportReport(ExportKind kind);
  ReportTexts EditorTexts() const;
  // The kind of the export last chosen in the export menu (None when it was dismissed).
  ExportKind LastExport() const { return lastExport_; }

  // The language applied last ("francais", "anglais"...; empty: the built-in French texts).
  const std::string& CurrentLanguage() const { return currentLanguage_; }
  // Applies a language by name ("francais", "anglais"...): the texts, the count prefixes and the
  // device item; Label63 shows its count again.
  void ApplyLanguage(const std::string& name);
  // The texts of that language, our own messages among them.
  const TLanguageTexts& Texts() const { return texts_; }
  // The label of a report field on the editor page, in the language shown, without its " :"
  // ("Nom du CROA" for nom); the field's own name when no label shows it.
  std::string FieldLabel(const std::string& field) const;
  // "« value » est trop long pour le champ « label » ..." in the language shown.
  std::string OverlongMessage(const OverlongValue& value) const;
  // Values on their way into the report that do not all fit their columns: said with the first
  // that does not, and true (the caller then writes none of them).
  bool RefuseOverlong(const std::vector<std::pair<std::string, std::string>>& values) const;
  // Reloads the place list from the city list (the add-a-city window asks for it).
  void LoadCityNames();

 protected:
  // The window magnet: a drag brings the window to the work area's edges when near them.
  void WndProc(winui::TMessage& m) override;

 private:
  void BuildPages();
  void SetUpArchivePage();
  void SetUpNavigator();
  void SetUpStatusBarAndClock();
  // The editor page, step by step.
  void BuildEditorPage();
  void BuildEditorContainers();
  void BuildEditorFields();
  void BuildCcdTable();
  void FindEditorMembers();
  void BuildEditorButtons();
  void BindEditorEvents();
  void BuildMenus();
  void BuildMainMenu();
  void BuildPopupMenus();
  void ReadSettings();
  bool WriteSettings();
  void FillScaleLists(ConditionScale scale);
  void ShowCount(const std::string& prefix);
  void ApplyStyle(bool skinned);
  void ChooseLanguage(int index);
  void NavigatorEdit();
  void UpdateClock();
  // Moves the editors of each group right of their longest label (the language's texts), or
  // back to their place; where that leaves an editor narrower than its usual value, its group
  // (and the window) grows instead.
  void FitEditorLabels();
  void LayOutEditorGroups(int first, int second, int third);
  void LayOutCcdSheet();
  bool LoadPictureLink(const std::string& link, std::string& problem);
  void SayPictureProblem(const std::string& link, const std::string& problem);
  // Hides the preview and drops its picture.
  void ClearPreview();

  struct LabelledEditor {
    winui::TLabel* label;  // null for the second processing program, under the first
    winui::TControl* editor;
    winui::TControl* group;
    int left, right;  // the editor's place with the French texts
    std::string field;
    bool ownItems;    // a list box of the program's own items: each of them shows whole
    bool afterLabel;  // it starts right after its own label (TFieldRow::AfterLabel)
  };
  std::vector<LabelledEditor> labelledEditors_;
  // The editor page's groups and what sits beside them, as built; the window's width then.
  std::map<winui::TControl*, winui::TBounds> editorPageBuilt_;
  int editorPageWidth_ = 0;

  // Open from a navigator button's press to the end of its click: the editors whose text the
  // move changed are painted in one pass at its end.
  std::unique_ptr<winui::TPaintBatch> stepPaint_;
  std::string currentLanguage_;
  TLanguageTexts texts_ = FrenchTexts();
  std::string reportedMissing_;  // the link text whose problem was said last
  bool countShownFound_ = false;
  ExportKind lastExport_ = ExportKind::None;
};

}  // namespace obslog
