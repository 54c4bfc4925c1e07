// The data-aware controls over a data source written here: editors put the row into edit mode
// and write back on post, moving away posts a pending edit, the navigator enables its buttons
// by state and asks before deleting, and the row grid follows the current row both ways.
#include <windows.h>

#include <algorithm>

#include <functional>

#include <map>

#include "core/text.h"
#include "winui/tests/all_controls.h"
#include "winui/tests/fake_data_source.h"

namespace winui::testing {
namespace {

class TDataForm : public TForm {
  WINUI_SIMPLE_CLASS(TDataForm, TForm)
 public:
  explicit TDataForm(TComponent* owner) : TForm(owner) {
    SetCaption("Reports");
    SetBounds(40, 40, 640, 420);
    source = new TFakeSource(this);
    nom = Add<TDBEdit>(8, 8, 150, 22);
    nom->SetDataField("nom");
    lieu = Add<TDBComboBox>(166, 8, 150, 22);
    lieu->SetDataField("lieu");
    lieu->Items()->Assign({"Lyon", "Paris", "L'Isle"});
    comment = Add<TDBMemo>(324, 8, 200, 60);
    comment->SetDataField("commentaires");
    seen = Add<TDBCheckBox>(8, 40, 120, 20);
    seen->SetDataField("vu");
    seen->SetValueChecked("oui");
    seen->SetValueUnchecked("non");
    grid = Add<TDBGrid>(8, 80, 600, 200);
    grid->AddColumn("nom", "Nom du CROA", 200);
    grid->AddColumn("lieu", "Lieu", 160);
    grid->SetDBOptions(grid->GetDBOptions() | dgRowSelect);
    navigator = Add<TDBNavigator>(8, 300, 270, 25);
    for (TControl* c : std::initializer_list<TControl*>{nom, lieu, comment, seen}) {
      if (auto* e = dynamic_cast<TDBEdit*>(c)) e->SetDataSource(source);
      if (auto* e = dynamic_cast<TDBComboBox*>(c)) e->SetDataSource(source);
      if (auto* e = dynamic_cast<TDBMemo*>(c)) e->SetDataSource(source);
      if (auto* e = dynamic_cast<TDBCheckBox*>(c)) e->SetDataSource(source);
    }
    grid->SetDataSource(source);
    navigator->SetDataSource(source);
  }
  template <class T>
  T* Add(int x, int y, int w, int h) {
    auto* c = new T(this);
    c->SetParent(this);
    c->SetBounds(x, y, w, h);
    return c;
  }
  TFakeSource* source;
  TDBEdit* nom;
  TDBComboBox* lieu;
  TDBMemo* comment;
  TDBCheckBox* seen;
  TDBGrid* grid;
  TDBNavigator* navigator;
};

std::vector<FakeRow> ThreeReports() {
  return {{{"nom", "M42"}, {"lieu", "Lyon"}, {"commentaires", "Belle nuit"}, {"vu", "oui"}},
          {{"nom", "M31"}, {"lieu", "Paris"}, {"vu", "non"}},
          {{"nom", "M13"}, {"lieu", "Lyon"}}};
}

class DataControlsTest : public nltest::FormTest<TDataForm> {
 protected:
  void SetUp() override {
    nltest::FormTest<TDataForm>::SetUp();
    form->Show();
    form->source->Open(ThreeReports());
    Pump();
  }
  void TearDown() override {
    SetMessageBoxHook(nullptr);
    nltest::FormTest<TDataForm>::TearDown();
  }
  // What the user does: the caret at the end of the field, then the characters.
  static void TypeAtEnd(TCustomEdit* e, const std::wstring& text) {
    e->SetFocus();
    int len = GetWindowTextLengthW(e->Handle());
    SendMessageW(e->Handle(), EM_SETSEL, static_cast<WPARAM>(len), len);
    Type(e->Handle(), text);
  }
  void ClickButton(TNavigateBtn b) { Click(form->navigator->Buttons(b)); }
};

TEST_F(DataControlsTest, EditorsShowTheCurrentRowAndFollowMoves) {
  EXPECT_EQ(form->nom->GetText(), "M42");
  EXPECT_EQ(form->lieu->GetText(), "Lyon");
  EXPECT_EQ(form->comment->GetText(), "Belle nuit");
  EXPECT_TRUE(form->seen->GetChecked());
  form->source->Next();
  EXPECT_EQ(form->nom->GetText(), "M31");
  EXPECT_EQ(form->lieu->GetText(), "Paris");
  EXPECT_EQ(form->comment->GetText(), "");
  EXPECT_FALSE(form->seen->GetChecked());
  // Showing a row is no user change: the source stays in browse mode.
  EXPECT_EQ(form->source->State(), dsBrowse);
}

TEST_F(DataControlsTest, AMemoWithAScrollBarShowsEachRowAndItsBar) {
  form->comment->SetScrollBars(ssVertical);
  std::string longText;
  for (int i = 1; i <= 30; ++i) longText += "ligne " + std::to_string(i) + "\r\n";
  form->source->Open({{{"nom", "M42"}, {"commentaires", "Belle nuit"}},
                      {{"nom", "M31"}, {"commentaires", longText}},
                      {{"nom", "M13"}, {"commentaires", "Seeing 2/5"}}});
  Pump();
  const HWND memo = form->comment->Handle();
  auto bar = [memo] {
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    GetScrollInfo(memo, SB_VERT, &si);
    return si;
  };
  const SCROLLINFO shortBar = bar();
  struct Step {
    bool forward;
    std::string text;
  };
  for (const Step& step : {Step{true, longText}, Step{true, "Seeing 2/5"}, Step{false, longText},
                           Step{false, "Belle nuit"}}) {
    if (step.forward)
      form->source->Next();
    else
      form->source->Prior();
    EXPECT_EQ(form->comment->GetText(), step.text);
    // Shown and due for a repaint with the new text.
    EXPECT_TRUE(IsWindowVisible(memo));
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(memo, &update, FALSE));
    Pump();
    // The bar follows the length of the text.
    const SCROLLINFO now = bar();
    if (step.text == longText)
      EXPECT_GT(now.nMax - now.nMin + 1, static_cast<int>(now.nPage));
    else
      EXPECT_EQ(now.nMax, shortBar.nMax);
  }

  // What the frame shows down the middle of the bar, read from the screen.
  auto barPixels = [memo] {
    SCROLLBARINFO info{};
    info.cbSize = sizeof(info);
    GetScrollBarInfo(memo, OBJID_VSCROLL, &info);
    RECT window;
    GetWindowRect(memo, &window);
    std::vector<COLORREF> pixels;
    HDC dc = GetWindowDC(memo);
    const int x = (info.rcScrollBar.left + info.rcScrollBar.right) / 2 - window.left;
    for (int y = info.rcScrollBar.top - window.top; y < info.rcScrollBar.bottom - window.top; ++y)
      pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(memo, dc);
    return pixels;
  };
  ASSERT_EQ(form->comment->GetText(), "Belle nuit");
  const std::vector<COLORREF> shortPixels = barPixels();
  ASSERT_FALSE(shortPixels.empty());
  // Drawn: the arrows differ from the bar's face.
  EXPECT_NE(std::count(shortPixels.begin(), shortPixels.end(), shortPixels.front()),
            static_cast<std::ptrdiff_t>(shortPixels.size()));
  // Another short text: the bar stays as it was drawn.
  form->source->Last();
  Pump();
  EXPECT_EQ(barPixels(), shortPixels);
  // The frame due for a repaint (here blacked out first) when another row comes: it is still
  // painted, with the text.
  form->source->First();
  Pump();
  {
    RECT window;
    GetWindowRect(memo, &window);
    HDC dc = GetWindowDC(memo);
    RECT all{0, 0, window.right - window.left, window.bottom - window.top};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(memo, dc);
  }
  ASSERT_NE(barPixels(), shortPixels);
  RedrawWindow(memo, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
  form->source->Last();
  Pump();
  EXPECT_EQ(form->comment->GetText(), "Seeing 2/5");
  EXPECT_EQ(barPixels(), shortPixels);
}

TEST_F(DataControlsTest, EachEditorPutsTheRowInEditModeAndPostWritesItBack) {
  struct Case {
    const char* what;
    std::function<void(TDataForm*)> act;
    const char* field;
    const char* stored;
  };
  const Case cases[] = {
      {"typing in the edit", [](TDataForm* f) { TypeAtEnd(f->nom, L" Orion"); }, "nom",
       "M42 Orion"},
      {"typing in the memo", [](TDataForm* f) { TypeAtEnd(f->comment, L", seeing 3"); },
       "commentaires", "Belle nuit, seeing 3"},
      {"choosing in the combo box",
       [](TDataForm* f) {
         HWND h = f->lieu->Handle();
         SendMessageW(h, CB_SETCURSEL, 2, 0);
         SendMessageW(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(h));
       },
       "lieu", "L'Isle"},
      {"clicking the check box", [](TDataForm* f) { Click(f->seen); }, "vu", "non"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form->source->Open(ThreeReports());
    Pump();
    c.act(form);
    EXPECT_EQ(form->source->State(), dsEdit);
    // Nothing reaches the row before the post.
    EXPECT_EQ(form->source->rows[0][c.field], ThreeReports()[0][c.field]);
    ClickButton(nbPost);
    EXPECT_EQ(form->source->State(), dsBrowse);
    EXPECT_EQ(form->source->rows[0][c.field], c.stored);
    EXPECT_EQ(form->source->posts, 1);
    form->source->posts = 0;
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(DataControlsTest, CancelRestoresTheEditorsAndKeepsTheRow) {
  // Escape takes back the typing of one field; the row stays in edit mode.
  TypeAtEnd(form->comment, L" !");
  TypeAtEnd(form->nom, L"xyz");
  PressKey(form->nom->Handle(), VK_ESCAPE);
  EXPECT_EQ(form->nom->GetText(), "M42");
  EXPECT_EQ(form->source->State(), dsEdit);
  ClickButton(nbPost);
  EXPECT_EQ(form->source->rows[0]["nom"], "M42");
  EXPECT_EQ(form->source->rows[0]["commentaires"], "Belle nuit !");

  TypeAtEnd(form->nom, L"xyz");
  ASSERT_EQ(form->source->State(), dsEdit);
  ClickButton(nbCancel);
  EXPECT_EQ(form->source->State(), dsBrowse);
  EXPECT_EQ(form->nom->GetText(), "M42");
  EXPECT_EQ(form->source->rows[0]["nom"], "M42");
  EXPECT_EQ(form->source->posts, 1);
}

TEST_F(DataControlsTest, MovingAwayPostsAPendingEditAndDropsAnUntouchedInsert) {
  TypeAtEnd(form->nom, L"b");
  ClickButton(nbNext);
  EXPECT_EQ(form->source->rows[0]["nom"], "M42b");
  EXPECT_EQ(form->source->posts, 1);
  EXPECT_EQ(form->source->RecNo(), 2);
  EXPECT_EQ(form->nom->GetText(), "M31");

  // A new row nobody typed into goes away without a post (and without the required-field error).
  ClickButton(nbInsert);
  ASSERT_EQ(form->source->State(), dsInsert);
  EXPECT_EQ(form->nom->GetText(), "");
  ClickButton(nbFirst);
  EXPECT_EQ(form->source->State(), dsBrowse);
  EXPECT_EQ(form->source->rows.size(), 3u);
  EXPECT_EQ(form->source->posts, 1);
  EXPECT_TRUE(errors.empty());
}

TEST_F(DataControlsTest, AFailedPostKeepsTheRowAndWhatWasTyped) {
  // A new row with a place but no name: moving away tries the post, which is refused.
  ClickButton(nbInsert);
  TypeAtEnd(form->nom, L"");
  SetWindowTextW(form->lieu->Handle(), L"Nice");
  SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(0, CBN_EDITCHANGE),
               reinterpret_cast<LPARAM>(form->lieu->Handle()));
  ClickButton(nbNext);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Le champ 'nom' doit avoir une valeur");
  EXPECT_EQ(form->source->State(), dsInsert);
  EXPECT_EQ(form->source->rows.size(), 3u);
  EXPECT_EQ(form->lieu->GetText(), "Nice");
  // Typing the name then posting stores the new row with both values.
  TypeAtEnd(form->nom, L"NGC 7000");
  ClickButton(nbPost);
  ASSERT_EQ(form->source->rows.size(), 4u);
  EXPECT_EQ(form->source->rows[0]["nom"], "NGC 7000");
  EXPECT_EQ(form->source->rows[0]["lieu"], "Nice");
}

TEST_F(DataControlsTest, TypingIntoAnEmptySourceStartsANewRow) {
  form->source->Open({});
  Pump();
  TypeAtEnd(form->nom, L"M1");
  EXPECT_EQ(form->source->State(), dsInsert);
  EXPECT_EQ(form->nom->GetText(), "M1");
  ClickButton(nbPost);
  ASSERT_EQ(form->source->rows.size(), 1u);
  EXPECT_EQ(form->source->rows[0]["nom"], "M1");
}

TEST_F(DataControlsTest, AFieldWrittenElsewhereShowsInItsEditor) {
  // Another window writes the current row's fields while it is being edited.
  form->source->Edit();
  form->source->SetFieldText("lieu", "Paris");
  form->source->SetFieldText("vu", "OUI");
  EXPECT_EQ(form->lieu->GetText(), "Paris");
  EXPECT_TRUE(form->seen->GetChecked());
  EXPECT_EQ(form->nom->GetText(), "M42");
  // Writing outside edit mode is refused.
  form->source->Cancel();
  EXPECT_THROW(form->source->SetFieldText("lieu", "Nice"), core::Error);
}

TEST_F(DataControlsTest, NavigatorEnablesItsButtonsByState) {
  // Enabled buttons, in order: first prior next last insert delete edit post cancel.
  struct Case {
    const char* what;
    std::function<void(TDataForm*)> setUp;
    const char* enabled;
  };
  const Case cases[] = {
      {"at the first row", [](TDataForm*) {}, "001111100"},
      {"in the middle", [](TDataForm* f) { f->source->Next(); }, "111111100"},
      {"at the last row", [](TDataForm* f) { f->source->Last(); }, "110011100"},
      {"editing", [](TDataForm* f) { f->source->Edit(); }, "001111011"},
      {"inserting", [](TDataForm* f) { f->source->Insert(); }, "001111011"},
      {"empty", [](TDataForm* f) { f->source->Open({}); }, "000010100"},
      {"read-only",
       [](TDataForm* f) {
         f->source->readOnly = true;
         f->source->Refresh();
       },
       "001100000"},
      {"no source", [](TDataForm* f) { f->navigator->SetDataSource(nullptr); }, "000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form->navigator->SetDataSource(form->source);
    form->source->readOnly = false;
    form->source->Open(ThreeReports());
    c.setUp(form);
    std::string enabled;
    for (int b = nbFirst; b <= nbCancel; ++b)
      enabled += form->navigator->Buttons(static_cast<TNavigateBtn>(b))->GetEnabled() ? '1' : '0';
    EXPECT_EQ(enabled, c.enabled);
  }
}

TEST_F(DataControlsTest, NavigatorButtonsShareTheWidthAndCarryTheirHints) {
  TDBNavigator* nav = form->navigator;
  EXPECT_FALSE(nav->Buttons(nbRefresh)->GetVisible());
  EXPECT_EQ(nav->Buttons(nbFirst)->GetLeft(), 0);
  EXPECT_EQ(nav->Buttons(nbCancel)->GetLeft() + nav->Buttons(nbCancel)->GetWidth(),
            nav->GetClientWidth());
  EXPECT_EQ(nav->Buttons(nbFirst)->GetWidth(), nav->GetClientWidth() / 9);

  nav->Hints()->Assign({"Premier CROA", "CROA précédent", "CROA suivant", "Dernier CROA",
                        "Nouveau/Insérer CROA", "Supprimer le CROA", "Modifier le CROA",
                        "Valider modifications", "Annuler les modifications"});
  EXPECT_EQ(nav->Buttons(nbFirst)->GetHint(), "Premier CROA");
  EXPECT_EQ(nav->Buttons(nbCancel)->GetHint(), "Annuler les modifications");
  // The tenth, hidden button keeps its own hint.
  EXPECT_EQ(nav->Buttons(nbRefresh)->GetHint(), "Refresh data");

  nav->SetVisibleButtons(kNavDefaultButtons | (1u << nbRefresh));
  EXPECT_TRUE(nav->Buttons(nbRefresh)->GetVisible());
  EXPECT_EQ(nav->Buttons(nbRefresh)->GetLeft() + nav->Buttons(nbRefresh)->GetWidth(),
            nav->GetClientWidth());
}

TEST_F(DataControlsTest, DeleteAsksFirst) {
  std::vector<std::string> asked;
  int answer = IDCANCEL;
  SetMessageBoxHook([&](const std::string& text, const std::string&, UINT flags) {
    asked.push_back(text);
    EXPECT_EQ(flags & MB_TYPEMASK, static_cast<UINT>(MB_OKCANCEL));
    return answer;
  });
  std::vector<TNavigateBtn> clicked;
  form->navigator->OnClick = [&](TObject*, TNavigateBtn b) { clicked.push_back(b); };
  form->source->Next();

  ClickButton(nbDelete);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Supprimer l'enregistrement ?");
  EXPECT_EQ(form->source->rows.size(), 3u);
  EXPECT_EQ(form->source->deletes, 0);

  answer = IDOK;
  ClickButton(nbDelete);
  EXPECT_EQ(asked.size(), 2u);
  ASSERT_EQ(form->source->rows.size(), 2u);
  EXPECT_EQ(form->source->rows[1]["nom"], "M13");
  EXPECT_EQ(form->nom->GetText(), "M13");
  // The click event follows each action, refused or not.
  EXPECT_EQ(clicked, (std::vector<TNavigateBtn>{nbDelete, nbDelete}));

  // Without the confirmation nothing is asked.
  form->navigator->SetConfirmDelete(false);
  ClickButton(nbDelete);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(form->source->rows.size(), 1u);
}

TEST_F(DataControlsTest, GridFollowsTheCurrentRowBothWays) {
  TDBGrid* grid = form->grid;
  EXPECT_EQ(grid->GetRowCount(), 4);  // the titles and three rows
  EXPECT_EQ(grid->ColWidths(1), 200);
  EXPECT_EQ(grid->ColWidths(2), 160);
  EXPECT_EQ(grid->GetRow(), 1);

  form->source->Last();
  EXPECT_EQ(grid->GetRow(), 3);

  // The keyboard moves the source.
  grid->SetFocus();
  PressKey(grid->Handle(), VK_UP);
  EXPECT_EQ(form->source->RecNo(), 2);
  EXPECT_EQ(form->nom->GetText(), "M31");

  // A click on a row moves it there, posting what was typed first.
  TypeAtEnd(form->nom, L"!");
  RECT cell = grid->CellRect(2, 1);
  ClickAt(grid->Handle(), cell.left + 5, cell.top + 5);
  EXPECT_EQ(form->source->RecNo(), 1);
  EXPECT_EQ(form->source->rows[1]["nom"], "M31!");
  EXPECT_EQ(grid->GetRow(), 1);

  // A refused post keeps the grid where the source is.
  TypeAtEnd(form->nom, L"");
  SetWindowTextW(form->nom->Handle(), L"");
  cell = grid->CellRect(1, 3);
  ClickAt(grid->Handle(), cell.left + 5, cell.top + 5);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(form->source->RecNo(), 1);
  EXPECT_EQ(grid->GetRow(), 1);
  form->source->Cancel();

  int doubleClicks = 0;
  grid->OnDblClick = [&](TObject*) { ++doubleClicks; };
  cell = grid->CellRect(1, 2);
  SendMessageW(grid->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON,
               MAKELPARAM(cell.left + 5, cell.top + 5));
  EXPECT_EQ(doubleClicks, 1);

  // Rows removed or added change the grid's rows.
  form->source->Open({});
  EXPECT_EQ(grid->GetRowCount(), 2);
}

// The colour the grid shows in the middle of a cell.
COLORREF CellColour(TDBGrid* grid, int col, int row) {
  grid->Invalidate();
  UpdateWindow(grid->Handle());
  const RECT cell = grid->CellRect(col, row);
  HDC dc = GetDC(grid->Handle());
  const COLORREF colour = GetPixel(dc, cell.right - 3, (cell.top + cell.bottom) / 2);
  ReleaseDC(grid->Handle(), dc);
  return colour;
}

// A row being inserted shows as a blank row of its own, at its place and current (the rows
// below it one further down); leaving it untouched drops it, posting it keeps it there. An
// empty source shows one blank row that is not selected.
TEST_F(DataControlsTest, GridShowsTheRowBeingInsertedAtItsPlace) {
  TDBGrid* grid = form->grid;
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  form->source->MoveTo(2);
  ClickButton(nbInsert);
  ASSERT_EQ(form->source->State(), dsInsert);
  EXPECT_EQ(grid->GetRowCount(), 5);
  EXPECT_EQ(grid->GetRow(), 2);
  const std::vector<std::string> shown = {grid->CellText(1, 1), grid->CellText(1, 2),
                                          grid->CellText(1, 3), grid->CellText(1, 4)};
  EXPECT_EQ(shown, (std::vector<std::string>{"M42", "", "M31", "M13"}));
  EXPECT_EQ(CellColour(grid, 1, 2), highlight);
  EXPECT_NE(CellColour(grid, 1, 3), highlight);
  form->source->SetFieldText("lieu", "Nice");
  EXPECT_EQ(grid->CellText(2, 2), "Nice");

  // A click on another row drops the untouched row and lands on the row clicked.
  form->source->Cancel();
  ClickButton(nbInsert);
  RECT cell = grid->CellRect(1, 4);
  ClickAt(grid->Handle(), cell.left + 5, cell.top + 5);
  EXPECT_EQ(form->source->State(), dsBrowse);
  EXPECT_EQ(form->source->RecNo(), 3);
  EXPECT_EQ(form->nom->GetText(), "M13");
  EXPECT_EQ(grid->GetRowCount(), 4);
  EXPECT_EQ(grid->GetRow(), 3);

  // Filled in, it is posted where it was shown and the click still lands on the row clicked.
  form->source->MoveTo(2);
  ClickButton(nbInsert);
  TypeAtEnd(form->nom, L"M57");
  cell = grid->CellRect(1, 4);
  ClickAt(grid->Handle(), cell.left + 5, cell.top + 5);
  EXPECT_EQ(form->source->rows[1]["nom"], "M57");
  EXPECT_EQ(form->nom->GetText(), "M13");
  EXPECT_EQ(grid->GetRow(), 4);
  EXPECT_EQ(grid->CellText(1, 2), "M57");

  // No rows: one blank row, not selected; a new row there is current.
  form->source->Open({});
  EXPECT_EQ(grid->GetRowCount(), 2);
  EXPECT_NE(CellColour(grid, 1, 1), highlight);
  ClickButton(nbInsert);
  EXPECT_EQ(grid->GetRowCount(), 2);
  EXPECT_EQ(grid->GetRow(), 1);
  EXPECT_EQ(CellColour(grid, 1, 1), highlight);
  form->source->Cancel();
  EXPECT_NE(CellColour(grid, 1, 1), highlight);
  EXPECT_TRUE(errors.empty());
}

// A grid on a page not shown does not follow each move; shown, asked or sent a message, it is on
// the source's row again, scrolled into view, and a click works on what it shows.
TEST_F(DataControlsTest, HiddenGridCatchesUpWithTheSourceWhenShownOrAsked) {
  std::vector<FakeRow> many;
  for (int i = 1; i <= 500; ++i) many.push_back({{"nom", "M" + std::to_string(i)}});
  struct Case {
    const char* how;
    std::function<void(TDBGrid*, bool)> show;
  };
  const Case cases[] = {
      {"the class layer", [](TDBGrid* g, bool shown) { g->SetVisible(shown); }},
      {"the window",
       [](TDBGrid* g, bool shown) { ShowWindow(g->Handle(), shown ? SW_SHOW : SW_HIDE); }},
  };
  for (const Case& c : cases) {
    form->source->Open(many);
    TDBGrid* grid = form->grid;
    c.show(grid, false);
    for (int i = 0; i < 300; ++i) form->source->Next();
    EXPECT_EQ(grid->GetRow(), 301) << c.how;
    form->source->Last();
    c.show(grid, true);
    Pump();
    EXPECT_EQ(static_cast<const TCustomGrid*>(grid)->GetRow(), 500) << c.how;
    EXPECT_EQ(grid->GetTopRow(), 500 - grid->VisibleRowCount() + 1) << c.how;
    const RECT cell = grid->CellRect(1, 499);
    ClickAt(grid->Handle(), cell.left + 5, cell.top + 5);
    EXPECT_EQ(form->source->RecNo(), 499) << c.how;
  }
}

TEST_F(DataControlsTest, GridKeepsTheCurrentRowInViewOfALongSource) {
  std::vector<FakeRow> many;
  for (int i = 1; i <= 500; ++i) many.push_back({{"nom", "M" + std::to_string(i)}});
  form->source->Open(many);
  TDBGrid* grid = form->grid;
  form->source->Last();
  EXPECT_EQ(grid->GetRow(), 500);
  RECT last = grid->CellRect(1, 500);
  EXPECT_GT(RectHeight(last), 0);
  // The last row is the lowest one shown: the row above the first shown one is out of view.
  EXPECT_EQ(grid->GetTopRow(), 500 - grid->VisibleRowCount() + 1);
  form->source->MoveTo(250);
  form->source->First();
  EXPECT_EQ(grid->GetTopRow(), 1);
  EXPECT_GT(RectHeight(grid->CellRect(1, 1)), 0);
}

// What a window shows, asked of the system class's own procedure: not through the layer's, so
// a data-aware control gets no chance to load a field it put off.
LRESULT AskSystemClass(const wchar_t* systemClass, HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (!GetClassInfoExW(nullptr, systemClass, &wc)) return -1;
  return CallWindowProcW(wc.lpfnWndProc, h, msg, w, l);
}

std::string ShownEditText(HWND h) {
  wchar_t buf[256] = {};
  AskSystemClass(L"EDIT", h, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(buf));
  return core::WideToUtf8(buf);
}

// Editors of every kind on the second sheet of a page control, the first one shown.
struct HiddenEditors {
  explicit HiddenEditors(TDataForm* form) {
    pages = new TPageControl(form);
    pages->SetParent(form);
    pages->SetBounds(8, 330, 600, 80);
    front = pages->AddPage("Front", "Rapport");
    back = pages->AddPage("Back", "Instrument");
    auto place = [&](TWinControl* c, int x, int w) {
      c->SetParent(back);
      c->SetBounds(x, 4, w, 22);
    };
    nom = new TDBEdit(form);
    place(nom, 4, 100);
    nom->SetDataField("nom");
    lieu = new TDBComboBox(form);
    place(lieu, 110, 100);
    lieu->Items()->Assign({"Lyon", "Paris", "L'Isle"});
    lieu->SetDataField("lieu");
    list = new TDBComboBox(form);
    list->SetStyle(csDropDownList);
    place(list, 216, 100);
    list->Items()->Assign({"Lyon", "Paris", "L'Isle"});
    list->SetDataField("lieu");
    comment = new TDBMemo(form);
    place(comment, 322, 120);
    comment->SetDataField("commentaires");
    seen = new TDBCheckBox(form);
    place(seen, 448, 80);
    seen->SetValueChecked("oui");
    seen->SetValueUnchecked("non");
    seen->SetDataField("vu");
    pages->SetActivePage(front);
    nom->SetDataSource(form->source);
    lieu->SetDataSource(form->source);
    list->SetDataSource(form->source);
    comment->SetDataSource(form->source);
    seen->SetDataSource(form->source);
  }
  TPageControl* pages;
  TTabSheet *front, *back;
  TDBEdit* nom;
  TDBComboBox *lieu, *list;
  TDBMemo* comment;
  TDBCheckBox* seen;
};

// Each kind of editor: what code reads from it, what its window shows, and its link.
struct EditorView {
  const char* what;
  const char* field;
  std::function<std::string(HiddenEditors&)> read;
  std::function<std::string(HiddenEditors&)> shown;
  std::function<TFieldDataLink*(HiddenEditors&)> link;
};

std::vector<EditorView> EditorViews() {
  auto checkText = [](bool checked) { return std::string(checked ? "oui" : "non"); };
  return {
      {"edit", "nom", [](HiddenEditors& e) { return e.nom->GetText(); },
       [](HiddenEditors& e) { return ShownEditText(e.nom->Handle()); },
       [](HiddenEditors& e) { return e.nom->DataLink(); }},
      {"combo box", "lieu", [](HiddenEditors& e) { return e.lieu->GetText(); },
       [](HiddenEditors& e) {
         return ShownEditText(FindWindowExW(e.lieu->Handle(), nullptr, L"Edit", nullptr));
       },
       [](HiddenEditors& e) { return e.lieu->DataLink(); }},
      {"drop-down list", "lieu",
       [](HiddenEditors& e) {
         const int i = e.list->GetItemIndex();
         return i < 0 ? std::string() : e.list->Items()->Get(i);
       },
       [](HiddenEditors& e) {
         const auto i = AskSystemClass(L"COMBOBOX", e.list->Handle(), CB_GETCURSEL);
         return i < 0 ? std::string() : e.list->Items()->Get(static_cast<int>(i));
       },
       [](HiddenEditors& e) { return e.list->DataLink(); }},
      {"memo", "commentaires", [](HiddenEditors& e) { return e.comment->GetText(); },
       [](HiddenEditors& e) { return ShownEditText(e.comment->Handle()); },
       [](HiddenEditors& e) { return e.comment->DataLink(); }},
      {"check box", "vu", [checkText](HiddenEditors& e) { return checkText(e.seen->GetChecked()); },
       [checkText](HiddenEditors& e) {
         return checkText(AskSystemClass(L"BUTTON", e.seen->Handle(), BM_GETCHECK) == BST_CHECKED);
       },
       [](HiddenEditors& e) { return e.seen->DataLink(); }},
  };
}

// Rows whose every field differs from the next row's.
std::vector<FakeRow> ThreeDifferentReports() {
  return {{{"nom", "M42"}, {"lieu", "Lyon"}, {"commentaires", "Belle nuit"}, {"vu", "oui"}},
          {{"nom", "M31"}, {"lieu", "Paris"}, {"commentaires", "Brume"}, {"vu", "non"}},
          {{"nom", "M13"}, {"lieu", "L'Isle"}, {"commentaires", "Vent"}, {"vu", "oui"}}};
}

TEST_F(DataControlsTest, EditorsOnAHiddenSheetGiveTheCurrentRowToCodeAndShowItWhenShown) {
  HiddenEditors editors(form);
  const auto rows = ThreeDifferentReports();
  form->source->Open(rows);
  Pump();
  const auto views = EditorViews();
  // Moved while hidden: the window is left as it was, yet code reads the current row.
  form->source->Next();
  for (const EditorView& v : views) {
    SCOPED_TRACE(v.what);
    EXPECT_TRUE(v.link(editors)->Stale());
    EXPECT_EQ(v.read(editors), rows[1].at(v.field));
    EXPECT_EQ(v.shown(editors), rows[1].at(v.field));
  }
  // Moved again, then the sheet shown: every window shows the current row.
  form->source->Next();
  editors.pages->SetActivePage(editors.back);
  for (const EditorView& v : views) {
    SCOPED_TRACE(v.what);
    EXPECT_EQ(v.shown(editors), rows[2].at(v.field));
  }
  // Shown with its sheet, an editor hidden on its own follows the same way.
  editors.nom->Hide();
  form->source->First();
  EXPECT_EQ(ShownEditText(editors.nom->Handle()), "M13") << "not loaded while hidden";
  editors.nom->Show();
  EXPECT_EQ(ShownEditText(editors.nom->Handle()), "M42");
  // A field written while the sheet is hidden shows once it is shown.
  editors.pages->SetActivePage(editors.front);
  form->source->Edit();
  form->source->SetFieldText("commentaires", "Nuages");
  form->source->Cancel();
  form->source->Last();
  editors.pages->SetActivePage(editors.back);
  EXPECT_EQ(ShownEditText(editors.comment->Handle()), "Vent");
  EXPECT_TRUE(errors.empty());
}

TEST_F(DataControlsTest, AnEditOnASheetShownAfterMovesStoresTheEditAndNothingStale) {
  struct Case {
    const char* what;
    std::function<void(HiddenEditors&)> act;
    const char* field;
    const char* stored;
  };
  const Case cases[] = {
      {"typing in the edit", [](HiddenEditors& e) { TypeAtEnd(e.nom, L" revu"); }, "nom",
       "M31 revu"},
      {"typing in the memo", [](HiddenEditors& e) { TypeAtEnd(e.comment, L" !"); }, "commentaires",
       "Brume !"},
      {"choosing in the list",
       [](HiddenEditors& e) {
         HWND h = e.list->Handle();
         SendMessageW(h, CB_SETCURSEL, 2, 0);
         SendMessageW(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(h));
       },
       "lieu", "L'Isle"},
      {"clicking the check box", [](HiddenEditors& e) { Click(e.seen); }, "vu", "oui"},
  };
  for (const Case& c : cases) {
    // The sheet shown before the edit, or the edit made by code on the hidden sheet.
    for (const bool show : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (show ? ", sheet shown" : ", sheet hidden"));
      HiddenEditors editors(form);
      form->source->Open(ThreeDifferentReports());
      Pump();
      // Back and forth with the sheet hidden, to the second row.
      form->source->Last();
      form->source->First();
      form->source->Next();
      if (show) editors.pages->SetActivePage(editors.back);
      Pump();
      c.act(editors);
      EXPECT_EQ(form->source->State(), dsEdit);
      ClickButton(nbPost);
      ASSERT_EQ(form->source->State(), dsBrowse);
      auto expected = ThreeDifferentReports();
      expected[1][c.field] = c.stored;
      EXPECT_EQ(form->source->rows, expected);
      delete editors.pages;  // with its sheets and their editors
      Pump();
    }
  }
  EXPECT_TRUE(errors.empty());
}

TEST(DataControlClasses, AnswerTheirNamesAndAncestors) {
  struct Case {
    std::function<TObject*(TComponent*)> make;
    const char* name;
    const char* ancestor;
  };
  const Case cases[] = {
      {[](TComponent* o) { return new TDBEdit(o); }, "TDBEdit", "TCustomEdit"},
      {[](TComponent* o) { return new TDBMemo(o); }, "TDBMemo", "TCustomMemo"},
      {[](TComponent* o) { return new TDBComboBox(o); }, "TDBComboBox", "TCustomComboBox"},
      {[](TComponent* o) { return new TDBCheckBox(o); }, "TDBCheckBox", "TCustomCheckBox"},
      {[](TComponent* o) { return new TDBGrid(o); }, "TDBGrid", "TCustomGrid"},
      {[](TComponent* o) { return new TDBNavigator(o); }, "TDBNavigator", "TCustomPanel"},
  };
  auto* form = Application->CreateForm<TForm>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* control = dynamic_cast<TControl*>(c.make(form));
    ASSERT_NE(control, nullptr);
    control->SetParent(form);
    EXPECT_EQ(control->ClassName(), c.name);
    EXPECT_TRUE(control->InheritsFrom(c.ancestor));
    EXPECT_TRUE(control->InheritsFrom("TWinControl"));
    wchar_t cls[64] = {};
    GetClassNameW(control->Handle(), cls, 64);
    EXPECT_EQ(core::WideToUtf8(cls), c.name);
    EXPECT_TRUE(IsPublishedProp(control, "DataSource"));
  }
  delete form;
}

}  // namespace
}  // namespace winui::testing
