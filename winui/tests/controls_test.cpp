// The controls' own rules, driven with messages: spin fields, check boxes and radio buttons set
// from code, combo-box indexes, speed-button groups, page changes, grids, hints.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "core/text.h"
#include "winui/paint_batch.h"
#include "winui/tests/all_controls.h"

namespace winui::testing {
namespace {

std::string WindowText(HWND h) {
  wchar_t buf[256] = {};
  GetWindowTextW(h, buf, 255);
  return core::WideToUtf8(buf);
}

TEST_F(FormTest, SpinFieldReadsClampsAndReportsEveryTextChange) {
  auto* spin = form->C<TSpinEdit>("jour");
  spin->SetMinValue(1);
  spin->SetMaxValue(32);
  int changes = 0;
  spin->OnChange = [&](TObject*) { ++changes; };

  struct Case {
    const char* text;  // written as the user's text (not clamped)
    int value;         // what the field reads
  };
  const Case reads[] = {{"17", 17}, {"", 1},    {"abc", 1},   {"4x", 1},
                        {"40", 40}, {"-3", -3}, {" 12 ", 12}, {"$10", 16}};
  for (const Case& c : reads) {
    SCOPED_TRACE(c.text);
    SetWindowTextW(spin->Handle(), core::Utf8ToWide(c.text).c_str());
    EXPECT_EQ(spin->GetValue(), c.value);
  }

  struct SetCase {
    int set;
    const char* text;
  };
  const SetCase sets[] = {{5, "5"}, {0, "1"}, {33, "32"}, {-100, "1"}, {32, "32"}};
  for (const SetCase& c : sets) {
    SCOPED_TRACE(c.set);
    spin->SetValue(c.set);
    EXPECT_EQ(WindowText(spin->Handle()), c.text);
  }

  // The clamped text is written only when it differs: setting 32 twice changes nothing.
  changes = 0;
  spin->SetValue(32);
  spin->SetValue(40);
  EXPECT_EQ(changes, 0);

  // The arrows (and the Up and Down keys) step and clamp.
  spin->SetValue(31);
  spin->UpClick();
  spin->UpClick();
  EXPECT_EQ(spin->GetValue(), 32);
  spin->SetValue(2);
  PressKey(spin->Handle(), VK_DOWN);
  PressKey(spin->Handle(), VK_DOWN);
  EXPECT_EQ(spin->GetValue(), 1);
  // A click on the lower half of the arrow button.
  HWND arrows = spin->ButtonHandle();
  ASSERT_NE(arrows, nullptr);
  spin->SetValue(10);
  RECT r;
  GetClientRect(arrows, &r);
  ClickAt(arrows, r.right / 2, r.bottom - 2);
  ClickAt(arrows, r.right / 2, 2);
  ClickAt(arrows, r.right / 2, 2);
  EXPECT_EQ(spin->GetValue(), 11);

  // Typing: one change event per keystroke, no clamping while the field has the focus...
  spin->SetFocus();
  SendMessageW(spin->Handle(), EM_SETSEL, 0, -1);
  changes = 0;
  Type(spin->Handle(), L"45");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(WindowText(spin->Handle()), "45");
  // ...letters are refused...
  Type(spin->Handle(), L"x");
  EXPECT_EQ(WindowText(spin->Handle()), "45");
  // ...and the value is clamped when the focus goes elsewhere.
  form->C<TEdit>("Edit1")->SetFocus();
  Pump();
  EXPECT_EQ(WindowText(spin->Handle()), "32");
  EXPECT_EQ(changes, 3);

  // Without a range (MinValue equal to MaxValue) nothing is clamped.
  auto* free = form->C<TSpinEdit>("mois");
  free->SetMinValue(0);
  free->SetMaxValue(0);
  free->SetValue(-5000);
  EXPECT_EQ(free->GetValue(), -5000);
  EXPECT_TRUE(errors.empty());
}

TEST_F(FormTest, EnterInASpinFieldReachesItsKeyHandler) {
  auto* spin = form->C<TSpinEdit>("jour");
  std::vector<WORD> keys;
  spin->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { keys.push_back(key); };
  spin->SetFocus();
  PressKey(spin->Handle(), VK_RETURN);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0], VK_RETURN);

  // With a default button on the form, Enter in an edit clicks that button instead.
  auto* ok = form->C<TButton>("Button1");
  int clicks = 0;
  ok->OnClick = [&](TObject*) { ++clicks; };
  ok->SetDefault(true);
  PressKey(spin->Handle(), VK_RETURN);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(keys.size(), 1u);
}

TEST_F(FormTest, CheckBoxesAndRadioButtonsClickWhenSetFromCode) {
  auto* check = form->C<TCheckBox>("CheckBox1");
  auto* r1 = form->C<TRadioButton>("RadioButton1");
  auto* r2 = form->C<TRadioButton>("RadioButton2");
  std::vector<std::string> clicks;
  check->OnClick = [&](TObject*) { clicks.push_back(check->GetChecked() ? "check+" : "check-"); };
  r1->OnClick = [&](TObject*) { clicks.push_back("r1"); };
  r2->OnClick = [&](TObject*) { clicks.push_back("r2"); };

  struct Step {
    std::function<void()> act;
    std::vector<std::string> clicks;  // the whole list so far
  };
  const std::vector<Step> steps = {
      {[&] { check->SetChecked(true); }, {"check+"}},
      {[&] { check->SetChecked(true); }, {"check+"}},  // no change, no click
      {[&] { check->SetChecked(false); }, {"check+", "check-"}},
      {[&] { Click(check); }, {"check+", "check-", "check+"}},  // the user's click
      {[&] { r1->SetChecked(true); }, {"check+", "check-", "check+", "r1"}},
      {[&] { r1->SetChecked(true); }, {"check+", "check-", "check+", "r1"}},
      {[&] { r2->SetChecked(true); },
       {"check+", "check-", "check+", "r1", "r2"}},  // r1 goes off silently
      {[&] { r2->SetChecked(false); }, {"check+", "check-", "check+", "r1", "r2"}},
      {[&] { Click(r1); }, {"check+", "check-", "check+", "r1", "r2", "r1"}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    steps[i].act();
    EXPECT_EQ(clicks, steps[i].clicks);
  }
  EXPECT_TRUE(r1->GetChecked());
  EXPECT_FALSE(r2->GetChecked());
  EXPECT_EQ(SendMessageW(r1->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(check->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);

  // A radio group clicks whenever its index changes, from code or from a button.
  auto* group = form->C<TRadioGroup>("RadioGroup1");
  group->Items()->Assign({"Ciel-Extrême", "Pickering"});
  std::vector<int> indexes;
  group->OnClick = [&](TObject*) { indexes.push_back(group->GetItemIndex()); };
  group->SetItemIndex(1);
  group->SetItemIndex(1);
  Click(group->Buttons(0));
  group->SetItemIndex(-1);
  EXPECT_EQ(indexes, (std::vector<int>{1, 0}));
  EXPECT_FALSE(group->Buttons(0)->GetChecked());
}

TEST_F(FormTest, ComboBoxIndexFollowsTheText) {
  auto* ville = form->C<TComboBox>("ville");  // editable
  ville->Items()->Assign({"Paris", "Lyon", "Marseille"});
  int changes = 0;
  ville->OnChange = [&](TObject*) { ++changes; };

  ville->SetItemIndex(1);
  EXPECT_EQ(ville->GetText(), "Lyon");
  EXPECT_EQ(ville->GetItemIndex(), 1);
  EXPECT_EQ(changes, 0);  // from code: no event

  struct Case {
    const char* text;
    int index;
  };
  const Case cases[] = {{"Marseille", 2}, {"Nice", -1}, {"paris", -1}, {"Paris", 0}, {"", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ville->SetText(c.text);
    EXPECT_EQ(ville->GetItemIndex(), c.index);
  }

  // The user's typing in the edit part: a change per keystroke, index -1 until it matches.
  ville->SetText("");
  ville->SetFocus();
  HWND edit = GetFocus();
  ASSERT_NE(edit, ville->Handle());
  changes = 0;
  Type(edit, L"Ly");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(ville->GetItemIndex(), -1);
  Type(edit, L"on");
  EXPECT_EQ(ville->GetItemIndex(), 1);

  // The user's choice in the list: the text follows and OnChange runs.
  changes = 0;
  SendMessageW(ville->Handle(), CB_SETCURSEL, 2, 0);
  SendMessageW(ville->Parent()->Handle(), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(ville->Handle()));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(ville->GetText(), "Marseille");

  // A drop-down list: the text selects its item, or none.
  auto* list = form->C<TComboBox>("ComboBox1");
  list->SetStyle(csDropDownList);
  list->Items()->Assign({"Nom", "Lieu", "Date"});
  EXPECT_TRUE(SetPropValue(list, "Text", "Lieu"));
  EXPECT_EQ(list->GetItemIndex(), 1);
  list->SetComboText("Heure");
  EXPECT_EQ(list->GetItemIndex(), -1);
  list->SetItemIndex(7);
  EXPECT_EQ(list->GetItemIndex(), -1);
}

// The dropped list is as wide as its widest item, so no item is cut; a list of short items
// keeps the box's width.
TEST_F(FormTest, ComboBoxListIsAsWideAsItsWidestItem) {
  struct Case {
    const char* name;
    std::vector<std::string> items;
    TComboBoxStyle style;
  };
  const Case cases[] = {
      {"ville", {"Eq1", "Astro-Physics 1200 GTO (monture allemande)", "Vixen GP"}, csDropDown},
      {"ComboBox1",
       {"0, Vent nul ", "5, observation compromise et vent très fort"},
       csDropDownList},
      {"ville", {"A", "B"}, csDropDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items[1]);
    auto* box = form->C<TComboBox>(c.name);
    box->SetStyle(c.style);
    box->Items()->Assign(c.items);
    box->SetDroppedDown(true);
    ASSERT_TRUE(box->GetDroppedDown());
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(box->Handle(), &info));
    RECT list{};
    GetWindowRect(info.hwndList, &list);
    HDC dc = GetDC(info.hwndList);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box->Handle(), WM_GETFONT, 0, 0)));
    int widest = 0;
    for (const std::string& item : c.items) {
      const std::wstring w = core::Utf8ToWide(item);
      SIZE size{};
      GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
      widest = std::max(widest, static_cast<int>(size.cx));
    }
    SelectObject(dc, old);
    ReleaseDC(info.hwndList, dc);
    EXPECT_GE(list.right - list.left, widest + 4);
    EXPECT_GE(list.right - list.left, box->GetWidth());
    box->SetDroppedDown(false);
  }
}

// A procedure in front of the edit part, as the skin puts there: it counts what it sees.
LRESULT CALLBACK CountingEditProc(HWND h, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR data) {
  ++*reinterpret_cast<int*>(data);
  if (msg == WM_NCDESTROY) RemoveWindowSubclass(h, CountingEditProc, 1);
  return DefSubclassProc(h, msg, w, l);
}

TEST_F(FormTest, ComboBoxEditPartGivesItsKeysToTheBoxWithOrWithoutAnotherProcedureInFront) {
  auto* ville = form->C<TComboBox>("ville");  // editable
  std::vector<WORD> downs;
  std::wstring pressed;
  ville->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
    downs.push_back(key);
    if (key == VK_F2) key = 0;  // taken by the program
  };
  ville->OnKeyPress = [&](TObject*, wchar_t& key) {
    pressed += key;
    if (key == L'x') key = 0;  // refused
  };
  ville->SetFocus();
  HWND edit = GetFocus();
  ASSERT_NE(edit, ville->Handle());
  EXPECT_EQ(form->GetActiveControl(), ville);

  int seen = 0;
  for (const bool inFront : {false, true}) {
    SCOPED_TRACE(inFront ? "another procedure in front" : "ours alone");
    if (inFront) {
      ASSERT_TRUE(SetWindowSubclass(edit, CountingEditProc, 1, reinterpret_cast<DWORD_PTR>(&seen)));
    }
    ville->SetText("");
    downs.clear();
    pressed.clear();
    Type(edit, L"Lxy");
    PressKey(edit, VK_F2);
    EXPECT_EQ(pressed, L"Lxy");
    EXPECT_EQ(ville->GetText(), "Ly");
    EXPECT_EQ(downs, std::vector<WORD>{VK_F2});
  }
  EXPECT_GT(seen, 0);

  // The box freed while the other procedure is still in front: the edit part goes on passing
  // its messages along the chain until it is destroyed with the box's window.
  const int before = seen;
  delete ville;
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_GT(seen, before);  // the other procedure saw the destruction
  EXPECT_TRUE(errors.empty());
}

TEST_F(FormTest, SpeedButtonsKeepTheirGroupState) {
  auto* a = form->C<TSpeedButton>("SpeedButton1");
  auto* b = form->C<TSpeedButton>("SpeedButton2");
  int clicksA = 0, clicksB = 0;
  a->OnClick = [&](TObject*) { ++clicksA; };
  b->OnClick = [&](TObject*) { ++clicksB; };
  // Without a group a speed button never stays down.
  Click(a);
  EXPECT_FALSE(a->GetDown());
  EXPECT_EQ(clicksA, 1);

  a->SetGroupIndex(1);
  b->SetGroupIndex(1);
  Click(a);
  EXPECT_TRUE(a->GetDown());
  Click(b);
  EXPECT_TRUE(b->GetDown());
  EXPECT_FALSE(a->GetDown());
  Click(b);  // a down button of a group without AllowAllUp stays down, and still clicks
  EXPECT_TRUE(b->GetDown());
  EXPECT_EQ(clicksB, 2);
  b->SetAllowAllUp(true);
  EXPECT_TRUE(a->GetAllowAllUp());
  Click(b);
  EXPECT_FALSE(b->GetDown());
  EXPECT_FALSE(a->GetDown());
  // Down from code runs no click.
  a->SetDown(true);
  EXPECT_EQ(clicksA, 2);
  // A press that leaves the button before the release does not click.
  SendMessageW(b->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(b->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(500, 5));
  EXPECT_EQ(clicksB, 3);
}

TEST_F(FormTest, PageChangesByTheUserRunOnChange) {
  auto* pc = form->C<TPageControl>("PageControl1");
  pc->SetTabPosition(tpBottom);
  pc->SetStyle(tsButtons);
  pc->SetMultiLine(true);
  pc->SetTabWidth(78);
  EXPECT_TRUE(GetWindowLongW(pc->Handle(), GWL_STYLE) & TCS_BOTTOM);
  ASSERT_EQ(pc->TabCount(), 3);
  EXPECT_EQ(RectWidth(pc->TabRect(0)), 78);
  std::vector<std::string> changes;
  pc->OnChange = [&](TObject*) { changes.push_back(pc->ActivePage()->GetCaption()); };

  // A click on a tab.
  RECT tab = pc->TabRect(2);
  ClickAt(pc->Handle(), (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  EXPECT_EQ(changes, std::vector<std::string>{"Jupiter"});
  EXPECT_EQ(pc->GetActivePageIndex(), 2);
  EXPECT_TRUE(IsWindowVisible(pc->Pages(2)->Handle()));
  EXPECT_FALSE(IsWindowVisible(pc->Pages(0)->Handle()));

  // The tab control's own selection followed by its notification.
  SendMessageW(pc->Handle(), TCM_SETCURSEL, 1, 0);
  NMHDR hdr{pc->Handle(), 0, static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageW(form->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&hdr));
  EXPECT_EQ(changes, (std::vector<std::string>{"Jupiter", "Lune"}));
  EXPECT_TRUE(IsWindowVisible(form->C<TLabel>("Label2")->Handle()));

  // From code: no event.
  pc->SetActivePageIndex(0);
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_EQ(SendMessageW(pc->Handle(), TCM_GETCURSEL, 0, 0), 0);

  // A hidden tab disappears from the tabs; freeing a page removes it.
  pc->Pages(1)->SetTabVisible(false);
  EXPECT_EQ(pc->TabCount(), 2);
  delete pc->Pages(2);
  EXPECT_EQ(pc->PageCount(), 2);
  EXPECT_EQ(pc->TabCount(), 1);
}

// A tab deleted through the window (as a skin's close box does) frees the sheet shown on it,
// counted among the tabs shown: with the first tab hidden, tab 1 is the third sheet.
TEST_F(FormTest, ATabDeletedThroughTheWindowFreesItsSheet) {
  auto* pc = form->C<TPageControl>("PageControl1");
  pc->Pages(0)->SetTabVisible(false);
  ASSERT_EQ(pc->TabCount(), 2);
  EXPECT_EQ(pc->PageOfTab(0), pc->Pages(1));
  EXPECT_EQ(pc->PageOfTab(1), pc->Pages(2));
  EXPECT_EQ(pc->PageOfTab(2), nullptr);
  EXPECT_EQ(pc->PageOfTab(-1), nullptr);

  EXPECT_EQ(SendMessageW(pc->Handle(), TCM_DELETEITEM, 1, 0), TRUE);
  EXPECT_EQ(form->FindComponent("TabSheet3"), nullptr) << "freed, and gone from its owner";
  ASSERT_EQ(pc->PageCount(), 2);
  EXPECT_EQ(pc->Pages(0)->GetCaption(), "Soleil");
  EXPECT_EQ(pc->Pages(1)->GetCaption(), "Lune");
  EXPECT_EQ(pc->TabCount(), 1);

  // A tab that is not there frees nothing.
  EXPECT_EQ(SendMessageW(pc->Handle(), TCM_DELETEITEM, 5, 0), FALSE);
  EXPECT_EQ(pc->PageCount(), 2);
}

TEST_F(FormTest, GridKeepsCellsAndSelection) {
  auto* grid = form->C<TStringGrid>("grid");
  grid->SetColCount(4);
  grid->SetRowCount(8);
  grid->SetDefaultRowHeight(22);
  grid->SetColWidths(0, 90);
  grid->SetCells(1, 0, "Lever");
  grid->SetCells(0, 3, "Mercure");
  EXPECT_EQ(grid->Cells(1, 0), "Lever");
  EXPECT_EQ(grid->Cols(0)[3], "Mercure");
  EXPECT_EQ(grid->Cells(9, 9), "");
  EXPECT_THROW(grid->SetCells(4, 0, "x"), core::Error);

  RECT cell = grid->CellRect(2, 3);
  EXPECT_EQ(cell.left, 90 + 1 + 64 + 1);
  EXPECT_EQ(cell.top, 3 * 23);
  int col = -1, row = -1;
  EXPECT_TRUE(grid->MouseToCell(cell.left + 3, cell.top + 3, col, row));
  EXPECT_EQ(col, 2);
  EXPECT_EQ(row, 3);

  int clicks = 0;
  grid->OnClick = [&](TObject*) { ++clicks; };
  std::vector<std::pair<int, int>> asked;
  grid->OnSelectCell = [&](TObject*, int c, int r, bool& can) {
    asked.push_back({c, r});
    can = r != 5;
  };
  ClickAt(grid->Handle(), cell.left + 3, cell.top + 3);
  EXPECT_EQ(grid->GetCol(), 2);
  EXPECT_EQ(grid->GetRow(), 3);
  EXPECT_EQ(clicks, 1);
  PressKey(grid->Handle(), VK_DOWN);
  EXPECT_EQ(grid->GetRow(), 4);
  PressKey(grid->Handle(), VK_DOWN);  // row 5 refused by OnSelectCell
  EXPECT_EQ(grid->GetRow(), 4);
  EXPECT_EQ(asked.back(), std::make_pair(2, 5));
  // A click on a fixed cell selects nothing.
  ClickAt(grid->Handle(), 3, 3);
  EXPECT_EQ(grid->GetRow(), 4);
  // Shift-arrows extend the selection.
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  PressKey(grid->Handle(), VK_LEFT);
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  TGridRect sel = grid->Selection();
  EXPECT_EQ(sel.Left, 1);
  EXPECT_EQ(sel.Right, 2);
  EXPECT_EQ(sel.Top, 4);
  EXPECT_EQ(sel.Bottom, 4);
  // The fixed-cell colour is a published property (the skin engine sets it by name).
  EXPECT_TRUE(SetPropValue(grid, "FixedColor", std::to_string(clBtnFace)));
  EXPECT_EQ(grid->GetFixedColor(), clBtnFace);
  EXPECT_THROW(grid->SetFixedRows(8), core::Error);
}

// The status bar never keeps a hint that no longer applies: the mouse left the control that
// gave it, or that control's hint was set again (a language switch sets them all).
TEST_F(FormTest, TheStatusBarHintGoesWhenTheMouseLeavesOrTheHintChanges) {
  auto* bar = form->C<TStatusBar>("StatusBar1");
  bar->SetAutoHint(true);
  bar->SetPanelWidths({360, 100});
  auto* spin = form->C<TSpinEdit>("jour");
  auto* panel = form->C<TPanel>("Panel1");
  auto* radio = form->C<TRadioButton>("RadioButton1");
  auto leave = [](TControl* c) {
    PostMessageW(c->Handle(), WM_MOUSELEAVE, 0, 0);
    Pump();
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* left;  // the hint shown afterwards
  };
  const Case cases[] = {
      {"the mouse leaves the control", [&] { leave(spin); }, ""},
      {"the mouse leaves another control", [&] { leave(form->C<TEdit>("Edit1")); },
       "Le jour du mois"},
      {"the control's hint is set again", [&] { spin->SetHint("Day|Day of the month"); }, ""},
      {"another control's hint is set", [&] { form->C<TEdit>("Edit1")->SetHint("Texte"); },
       "Le jour du mois"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    spin->SetHint("Jour|Le jour du mois");
    Hover(spin);
    ASSERT_EQ(bar->PanelText(0), "Le jour du mois");
    c.change();
    EXPECT_EQ(bar->PanelText(0), c.left);
    EXPECT_EQ(Application->GetHint(), c.left);
  }
  // A hint inherited from the parent goes when the parent's hint is set again; leaving the
  // parent for its child keeps the child's.
  panel->SetHint("Heures");
  Hover(radio);
  ASSERT_EQ(bar->PanelText(0), "Heures");
  panel->SetHint("Hours");
  EXPECT_EQ(bar->PanelText(0), "");
  Hover(panel);
  Hover(radio);
  leave(panel);
  EXPECT_EQ(bar->PanelText(0), "Hours");
}

// The form's tooltip window (owned by the form).
HWND ToolTipOf(TCustomForm* form) {
  struct Search {
    HWND owner, found;
  } search{form->Handle(), nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM l) -> BOOL {
        auto* s = reinterpret_cast<Search*>(l);
        wchar_t name[64] = {};
        GetClassNameW(h, name, 63);
        if (GetWindow(h, GW_OWNER) != s->owner || lstrcmpiW(name, TOOLTIPS_CLASSW) != 0)
          return TRUE;
        s->found = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

TEST_F(FormTest, TheShortHintShowsInATooltipOverTheControl) {
  auto* spin = form->C<TSpinEdit>("jour");
  auto* edit = form->C<TEdit>("Edit1");
  spin->SetHint("Jour|Le jour du mois");
  edit->SetHint("Texte");
  form->SetShowHint(true);
  const HWND tip = ToolTipOf(form);
  ASSERT_TRUE(tip);
  for (TControl* c : std::vector<TControl*>{spin, edit}) {
    SCOPED_TRACE(c->GetName());
    // The mouse moves over the control, through the application's loop.
    for (int i = 0; i < 3; ++i) Hover(static_cast<TWinControl*>(c), 4 + i, 4);
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(tip) != FALSE; }, 5000));
    TOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    wchar_t text[80] = {};
    ti.lpszText = text;
    ASSERT_TRUE(SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
    EXPECT_EQ(reinterpret_cast<HWND>(ti.uId), static_cast<TWinControl*>(c)->Handle());
    EXPECT_EQ(core::WideToUtf8(text), c == spin ? "Jour" : "Texte");
    SendMessageW(tip, TTM_POP, 0, 0);
  }
}

TEST_F(FormTest, HintsOfTheControlUnderTheMouseGoToTheStatusBar) {
  auto* bar = form->C<TStatusBar>("StatusBar1");
  bar->SetAutoHint(true);
  bar->SetPanelWidths({360, 100});
  auto* spin = form->C<TSpinEdit>("jour");
  spin->SetHint("Jour|Le jour du mois");
  form->C<TPanel>("Panel1")->SetHint("Heures");

  Hover(spin);
  EXPECT_EQ(bar->PanelText(0), "Le jour du mois");
  EXPECT_EQ(Application->GetHint(), "Le jour du mois");
  // A control without a hint shows its parent's.
  Hover(form->C<TRadioButton>("RadioButton1"));
  EXPECT_EQ(bar->PanelText(0), "Heures");
  Hover(form->C<TEdit>("Edit1"));
  EXPECT_EQ(bar->PanelText(0), "");

  // With an OnHint handler the application's hint goes there instead.
  std::vector<std::string> seen;
  Application->OnHint = [&](TObject*) { seen.push_back(Application->GetHint()); };
  Hover(spin, 4, 4);
  Application->OnHint = nullptr;
  EXPECT_EQ(seen, std::vector<std::string>{"Le jour du mois"});
  EXPECT_EQ(bar->PanelText(0), "");

  // Fixed panel widths, the last one taking the rest.
  int edges[4] = {};
  ASSERT_EQ(SendMessageW(bar->Handle(), SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)), 2);
  EXPECT_EQ(edges[0], 360);
  EXPECT_EQ(edges[1], -1);
}

TEST_F(FormTest, ListsMemosAndBarsKeepTheirValues) {
  auto* memo = form->C<TMemo>("Memo1");
  memo->Lines()->Add("Mercure");
  memo->Lines()->Add("Vénus");
  memo->Lines()->Insert(0, "Soleil");
  EXPECT_EQ(memo->Lines()->Count(), 3);
  EXPECT_EQ(memo->Lines()->Get(1), "Mercure");
  EXPECT_EQ(memo->GetText(), "Soleil\r\nMercure\r\nVénus\r\n");
  memo->Lines()->Delete(1);
  EXPECT_EQ(memo->Lines()->ToVector(), (std::vector<std::string>{"Soleil", "Vénus"}));
  // Without a border the text fills the whole window, also after the window is made again.
  auto clientFillsWindow = [](HWND h) {
    RECT client, window;
    GetClientRect(h, &client);
    GetWindowRect(h, &window);
    return RectWidth(client) == RectWidth(window) && RectHeight(client) == RectHeight(window);
  };
  EXPECT_FALSE(clientFillsWindow(memo->Handle()));
  memo->SetBorderStyle(bsNone);
  EXPECT_TRUE(clientFillsWindow(memo->Handle()));
  memo->SetWordWrap(false);  // makes the window again
  EXPECT_TRUE(clientFillsWindow(memo->Handle()));
  EXPECT_EQ(GetPropValue(memo, "BorderStyle"), "bsNone");
  auto* edit = form->C<TEdit>("Edit1");
  ASSERT_TRUE(SetPropValue(edit, "BorderStyle", "bsNone"));
  EXPECT_TRUE(clientFillsWindow(edit->Handle()));
  edit->SetBorderStyle(bsSingle);
  EXPECT_FALSE(clientFillsWindow(edit->Handle()));
  EXPECT_EQ(memo->Lines()->ToVector(), (std::vector<std::string>{"Soleil", "Vénus"}));

  auto* list = form->C<TListBox>("ListBox1");
  list->SetSorted(true);
  list->Items()->Assign({"S", "N", "E"});
  EXPECT_EQ(list->Items()->ToVector(), (std::vector<std::string>{"E", "N", "S"}));
  EXPECT_EQ(SendMessageW(list->Handle(), LB_GETCOUNT, 0, 0), 3);
  int clicks = 0;
  list->OnClick = [&](TObject*) { ++clicks; };
  RECT item;
  SendMessageW(list->Handle(), LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
  ClickAt(list->Handle(), item.left + 2, item.top + 2);
  EXPECT_EQ(list->GetItemIndex(), 1);
  EXPECT_EQ(clicks, 1);

  auto* track = form->C<TTrackBar>("TrackBar1");
  int trackChanges = 0;
  track->OnChange = [&](TObject*) { ++trackChanges; };
  track->SetMax(20);
  track->SetPosition(25);
  EXPECT_EQ(track->GetPosition(), 20);
  EXPECT_EQ(trackChanges, 0);
  PressKey(track->Handle(), VK_LEFT);
  EXPECT_EQ(track->GetPosition(), 19);
  EXPECT_EQ(trackChanges, 1);

  auto* scroll = form->C<TScrollBar>("ScrollBar1");
  int scrollChanges = 0;
  scroll->OnChange = [&](TObject*) { ++scrollChanges; };
  scroll->SetPosition(30);
  SendMessageW(form->Handle(), WM_HSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(scroll->Handle()));
  EXPECT_EQ(scroll->GetPosition(), 31);
  EXPECT_EQ(scrollChanges, 2);
  scroll->SetPosition(500);
  EXPECT_EQ(scroll->GetPosition(), 100);

  auto* progress = form->C<TProgressBar>("ProgressBar1");
  progress->SetPosition(60);
  progress->StepIt();
  EXPECT_EQ(SendMessageW(progress->Handle(), PBM_GETPOS, 0, 0), 70);
}

// A window's client area as it stands on the screen, pixel by pixel.
std::vector<uint32_t> ClientPixels(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  return nltest::ScreenPixels(window, r);
}

// Texts changed while a paint batch is open are on the screen when it closes, drawn as the
// system's own painting draws them, and nothing of them waits to be painted; the field holding
// the focus (and the caret) is left to the system's painting.
TEST_F(FormTest, TextsChangedInAPaintBatchArePaintedWhenItCloses) {
  auto* edit = form->C<TEdit>("Edit1");
  auto* combo = form->C<TComboBox>("ville");
  auto* memo = form->C<TMemo>("Memo1");
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo->Handle(), &info) && info.hwndItem);
  const HWND windows[] = {edit->Handle(), info.hwndItem, memo->Handle()};
  SetFocus(form->Handle());
  UpdateWindow(form->Handle());
  std::vector<std::vector<uint32_t>> before;
  for (HWND w : windows) before.push_back(ClientPixels(w));
  {
    TPaintBatch batch;
    edit->SetText("M42 + NGC 1977");
    combo->SetText("Saint-Michel");
    memo->SetText("Belle nuit\r\nseeing 3/5");
    EXPECT_TRUE(batch.Close());
  }
  for (size_t i = 0; i < std::size(windows); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(GetUpdateRect(windows[i], nullptr, FALSE));
    const std::vector<uint32_t> painted = ClientPixels(windows[i]);
    EXPECT_NE(painted, before[i]);  // the new text is shown
    RedrawWindow(windows[i], nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(ClientPixels(windows[i]), painted);
  }
  SetFocus(edit->Handle());
  Pump();
  {
    TPaintBatch batch;
    edit->SetText("Andromède");
    EXPECT_TRUE(batch.Close());
  }
  EXPECT_TRUE(GetUpdateRect(edit->Handle(), nullptr, FALSE));
  UpdateWindow(edit->Handle());
}

TEST_F(FormTest, PaintBoxAndImageDrawThroughTheirCanvas) {
  auto* box = form->C<TPaintBox>("PaintBox1");
  int paints = 0;
  box->OnPaint = [&](TObject*) {
    ++paints;
    TCanvas* c = box->Canvas();
    c->Brush()->SetColor(clRed);
    c->FillRect(RECT{0, 0, 10, 10});
    c->Pen()->SetColor(clBlue);
    c->MoveTo(20, 5);
    c->LineTo(40, 5);
  };
  box->Repaint();
  ASSERT_GE(paints, 1);
  HDC dc = GetDC(box->Handle());
  EXPECT_EQ(::GetPixel(dc, 5, 5), RGB(255, 0, 0));
  EXPECT_EQ(::GetPixel(dc, 30, 5), RGB(0, 0, 255));
  ReleaseDC(box->Handle(), dc);
  EXPECT_EQ(box->Canvas()->GetHandle(), nullptr);  // bound only while painting

  auto* image = form->C<TImage>("Image1");
  image->Picture()->SetSize(2, 2);
  image->Picture()->Canvas()->SetPixel(0, 0, clLime);
  image->Picture()->Canvas()->SetPixel(1, 1, clLime);
  image->SetStretch(true);
  image->Repaint();
  dc = GetDC(image->Handle());
  EXPECT_EQ(::GetPixel(dc, 2, 2), RGB(0, 255, 0));
  EXPECT_EQ(::GetPixel(dc, 58, 38), RGB(0, 255, 0));
  EXPECT_EQ(::GetPixel(dc, 58, 2), RGB(255, 255, 255));
  ReleaseDC(image->Handle(), dc);
  EXPECT_THROW(image->LoadFromFile("no such picture.bmp"), core::Error);
}

TEST_F(FormTest, ThePointerOverAControlIsTheSystemPointerItsCursorNames) {
  auto* label = form->C<TLabel>("Label1");
  struct Case {
    TCursor cursor;
    LPCWSTR pointer;
  };
  const Case cases[] = {{crArrow, IDC_ARROW},          {crCross, IDC_CROSS},
                        {crIBeam, IDC_IBEAM},          {crHourGlass, IDC_WAIT},
                        {crAppStart, IDC_APPSTARTING}, {crHandPoint, IDC_HAND}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor);
    label->SetCursor(c.cursor);
    ::SetCursor(nullptr);
    const LRESULT answered =
        SendMessageW(label->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(label->Handle()),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(answered, TRUE);
    EXPECT_EQ(::GetCursor(), LoadCursorW(nullptr, c.pointer));
  }
}

}  // namespace
}  // namespace winui::testing
