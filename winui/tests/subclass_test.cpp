// A procedure put in front of a control's window with SetWindowSubclass, as a program that
// attaches to windows it did not create does: it finds the control through the window, sees the
// layer's own notifications and the painting, may answer them, and the control keeps working
// when it passes everything on.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/text.h"
#include "winui/tests/all_controls.h"
#include "winui/tests/fake_data_source.h"

namespace winui::testing {
namespace {

// What a subclass saw, and what it answers itself instead of passing on.
struct Spy {
  std::vector<UINT> seen;
  std::map<UINT, LRESULT> answers;
  bool Saw(UINT msg) const { return std::find(seen.begin(), seen.end(), msg) != seen.end(); }
};

LRESULT CALLBACK SpyProc(HWND h, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR data) {
  auto* spy = reinterpret_cast<Spy*>(data);
  spy->seen.push_back(msg);
  if (auto it = spy->answers.find(msg); it != spy->answers.end()) return it->second;
  return DefSubclassProc(h, msg, w, l);
}

constexpr UINT_PTR kSpyId = 7;

void Attach(HWND h, Spy* spy) {
  ASSERT_TRUE(SetWindowSubclass(h, SpyProc, kSpyId, reinterpret_cast<DWORD_PTR>(spy)));
}
void Detach(HWND h) { RemoveWindowSubclass(h, SpyProc, kSpyId); }

std::string ClassOf(HWND h) {
  wchar_t buf[128] = {};
  GetClassNameW(h, buf, 127);
  return core::WideToUtf8(buf);
}

const char* MessageName(UINT msg) {
  static const std::map<UINT, const char*> names = {
      {CM_TEXTCHANGED, "CM_TEXTCHANGED"},
      {CM_FONTCHANGED, "CM_FONTCHANGED"},
      {CM_COLORCHANGED, "CM_COLORCHANGED"},
      {CM_ENABLEDCHANGED, "CM_ENABLEDCHANGED"},
      {CM_VISIBLECHANGED, "CM_VISIBLECHANGED"},
      {CM_MOUSEENTER, "CM_MOUSEENTER"},
      {CM_MOUSELEAVE, "CM_MOUSELEAVE"},
      {CM_ENTER, "CM_ENTER"},
      {CM_EXIT, "CM_EXIT"},
      {CM_DIALOGKEY, "CM_DIALOGKEY"},
      {CM_DIALOGCHAR, "CM_DIALOGCHAR"},
      {CN_COMMAND, "CN_COMMAND"},
      {CN_NOTIFY, "CN_NOTIFY"},
      {CN_HSCROLL, "CN_HSCROLL"},
      {CN_DRAWITEM, "CN_DRAWITEM"},
      {CN_CTLCOLORSTATIC, "CN_CTLCOLORSTATIC"},
      {CN_CTLCOLOREDIT, "CN_CTLCOLOREDIT"},
      {CN_CTLCOLORLISTBOX, "CN_CTLCOLORLISTBOX"},
      {CN_CTLCOLORBTN, "CN_CTLCOLORBTN"},
      {WM_PAINT, "WM_PAINT"},
      {WM_NCPAINT, "WM_NCPAINT"},
  };
  auto it = names.find(msg);
  return it == names.end() ? "?" : it->second;
}

// One control of every kind: its window class, the reflected notifications its use causes, and
// that use, which checks the control did its work.
struct Kind {
  const char* name;
  const char* windowClass;
  std::vector<UINT> reflected;
  std::function<void(TAllControls*)> use;
};

std::vector<Kind> Kinds() {
  return {
      {"Label1",
       "TLabel",
       {CN_CTLCOLORSTATIC},
       [](TAllControls* f) {
         auto* label = f->C<TLabel>("Label1");
         label->SetAutoSize(true);
         label->SetCaption("J");
         const int narrow = label->GetWidth();
         label->SetCaption("Jour de la semaine :");
         EXPECT_GT(label->GetWidth(), narrow);
       }},
      {"jour",
       "TSpinEdit",
       {CN_COMMAND},
       [](TAllControls* f) {
         auto* spin = f->C<TSpinEdit>("jour");
         spin->SetValue(3);
         PressKey(spin->Handle(), VK_UP);
         EXPECT_EQ(spin->GetValue(), 4);
       }},
      {"Edit1",
       "TEdit",
       {CN_COMMAND, CN_CTLCOLOREDIT},
       [](TAllControls* f) {
         auto* edit = f->C<TEdit>("Edit1");
         int changes = 0;
         edit->OnChange = [&](TObject*) { ++changes; };
         edit->SetFocus();
         Type(edit->Handle(), L"Lyon");
         EXPECT_EQ(edit->GetText(), "Lyon");
         EXPECT_EQ(changes, 4);
         edit->OnChange = nullptr;
       }},
      {"Button1",
       "TButton",
       {CN_COMMAND},
       [](TAllControls* f) {
         int clicks = 0;
         f->C<TButton>("Button1")->OnClick = [&](TObject*) { ++clicks; };
         Click(f->C<TButton>("Button1"));
         EXPECT_EQ(clicks, 1);
         f->C<TButton>("Button1")->OnClick = nullptr;
       }},
      {"BitBtn1",
       "TBitBtn",
       {CN_COMMAND},
       [](TAllControls* f) {
         int clicks = 0;
         f->C<TButton>("BitBtn1")->OnClick = [&](TObject*) { ++clicks; };
         Click(f->C<TButton>("BitBtn1"));
         EXPECT_EQ(clicks, 1);
         f->C<TButton>("BitBtn1")->OnClick = nullptr;
       }},
      {"SpeedButton1",
       "TSpeedButton",
       {},
       [](TAllControls* f) {
         auto* a = f->C<TSpeedButton>("SpeedButton1");
         auto* b = f->C<TSpeedButton>("SpeedButton2");
         a->SetGroupIndex(3);
         b->SetGroupIndex(3);
         Click(a);
         EXPECT_TRUE(a->GetDown());
         Click(b);
         EXPECT_FALSE(a->GetDown());
       }},
      {"CheckBox1",
       "TCheckBox",
       {CN_COMMAND},
       [](TAllControls* f) {
         auto* box = f->C<TCheckBox>("CheckBox1");
         box->SetChecked(false);
         Click(box);
         EXPECT_TRUE(box->GetChecked());
       }},
      {"Panel1",
       "TPanel",
       {},
       [](TAllControls* f) {
         int clicks = 0;
         f->C<TPanel>("Panel1")->OnClick = [&](TObject*) { ++clicks; };
         Click(f->C<TPanel>("Panel1"));
         EXPECT_EQ(clicks, 1);
         f->C<TPanel>("Panel1")->OnClick = nullptr;
       }},
      {"RadioButton1",
       "TRadioButton",
       {CN_COMMAND},
       [](TAllControls* f) {
         auto* one = f->C<TRadioButton>("RadioButton1");
         auto* two = f->C<TRadioButton>("RadioButton2");
         two->SetChecked(true);
         Click(one);
         EXPECT_TRUE(one->GetChecked());
         EXPECT_FALSE(two->GetChecked());
       }},
      {"RadioGroup1",
       "TRadioGroup",
       {},
       [](TAllControls* f) {
         auto* group = f->C<TRadioGroup>("RadioGroup1");
         group->Items()->Assign({"1x", "2x"});
         ASSERT_EQ(group->ControlCount(), 2);
         Click(group->Controls(1));
         EXPECT_EQ(group->GetItemIndex(), 1);
       }},
      {"GroupBox1",
       "TGroupBox",
       {},
       [](TAllControls* f) {
         auto* box = f->C<TGroupBox>("GroupBox1");
         box->SetCaption("Lieu");
         wchar_t text[32] = {};
         GetWindowTextW(box->Handle(), text, 31);
         EXPECT_EQ(core::WideToUtf8(text), "Lieu");
       }},
      {"ville",
       "TComboBox",
       {CN_COMMAND},
       [](TAllControls* f) {
         auto* combo = f->C<TComboBox>("ville");
         combo->Items()->Assign({"Lyon", "Paris"});
         combo->SetFocus();
         SendMessageW(combo->Handle(), CB_SETCURSEL, 1, 0);
         SendMessageW(f->Handle(), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo->Handle()));
         EXPECT_EQ(combo->GetItemIndex(), 1);
         EXPECT_EQ(combo->GetText(), "Paris");
       }},
      {"ListBox1",
       "TListBox",
       {CN_COMMAND},
       [](TAllControls* f) {
         auto* list = f->C<TListBox>("ListBox1");
         list->Items()->Assign({"N", "S"});
         RECT item;
         SendMessageW(list->Handle(), LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
         ClickAt(list->Handle(), item.left + 2, item.top + 2);
         EXPECT_EQ(list->GetItemIndex(), 1);
       }},
      {"Memo1",
       "TMemo",
       {CN_COMMAND},
       [](TAllControls* f) {
         auto* memo = f->C<TMemo>("Memo1");
         memo->SetFocus();
         Type(memo->Handle(), L"ab");
         EXPECT_EQ(memo->Lines()->Get(0), "ab");
       }},
      {"PageControl1",
       "TPageControl",
       {CN_NOTIFY},
       [](TAllControls* f) {
         auto* pages = f->C<TPageControl>("PageControl1");
         RECT tab = pages->TabRect(2);
         ClickAt(pages->Handle(), (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
         EXPECT_EQ(pages->GetActivePageIndex(), 2);
         pages->SetActivePageIndex(0);
       }},
      {"TabSheet1",
       "TTabSheet",
       {},
       [](TAllControls* f) {
         // The tab follows the sheet's caption, a notification of the sheet's own window.
         f->C<TTabSheet>("TabSheet1")->SetCaption("Sol");
         wchar_t text[32] = {};
         TCITEMW item{};
         item.mask = TCIF_TEXT;
         item.pszText = text;
         item.cchTextMax = 31;
         SendMessageW(f->C<TPageControl>("PageControl1")->Handle(), TCM_GETITEMW, 0,
                      reinterpret_cast<LPARAM>(&item));
         EXPECT_EQ(core::WideToUtf8(text), "Sol");
       }},
      {"grid",
       "TStringGrid",
       {},
       [](TAllControls* f) {
         auto* grid = f->C<TStringGrid>("grid");
         grid->SetColCount(4);
         grid->SetRowCount(4);
         RECT cell = grid->CellRect(2, 3);
         ClickAt(grid->Handle(), cell.left + 3, cell.top + 3);
         EXPECT_EQ(grid->GetCol(), 2);
         EXPECT_EQ(grid->GetRow(), 3);
       }},
      {"Image1",
       "TImage",
       {},
       [](TAllControls* f) {
         auto* image = f->C<TImage>("Image1");
         image->Picture()->SetSize(2, 2);
         image->Picture()->Canvas()->SetPixel(0, 0, clLime);
         image->Repaint();
         HDC dc = GetDC(image->Handle());
         EXPECT_EQ(::GetPixel(dc, 0, 0), RGB(0, 255, 0));
         ReleaseDC(image->Handle(), dc);
       }},
      {"PaintBox1",
       "TPaintBox",
       {},
       [](TAllControls* f) {
         auto* box = f->C<TPaintBox>("PaintBox1");
         box->OnPaint = [box](TObject*) {
           box->Canvas()->Brush()->SetColor(clRed);
           box->Canvas()->FillRect(RECT{0, 0, 10, 10});
         };
         box->Repaint();
         HDC dc = GetDC(box->Handle());
         EXPECT_EQ(::GetPixel(dc, 5, 5), RGB(255, 0, 0));
         ReleaseDC(box->Handle(), dc);
       }},
      {"TrackBar1",
       "TTrackBar",
       {CN_HSCROLL},
       [](TAllControls* f) {
         auto* track = f->C<TTrackBar>("TrackBar1");
         track->SetPosition(5);
         PressKey(track->Handle(), VK_RIGHT);
         EXPECT_EQ(track->GetPosition(), 6);
       }},
      {"ScrollBar1",
       "TScrollBar",
       {CN_HSCROLL},
       [](TAllControls* f) {
         auto* scroll = f->C<TScrollBar>("ScrollBar1");
         scroll->SetPosition(30);
         SendMessageW(f->Handle(), WM_HSCROLL, SB_LINEDOWN,
                      reinterpret_cast<LPARAM>(scroll->Handle()));
         EXPECT_EQ(scroll->GetPosition(), 31);
       }},
      {"ProgressBar1",
       "TProgressBar",
       {},
       [](TAllControls* f) {
         auto* progress = f->C<TProgressBar>("ProgressBar1");
         progress->SetPosition(60);
         EXPECT_EQ(SendMessageW(progress->Handle(), PBM_GETPOS, 0, 0), 60);
       }},
      {"StatusBar1",
       "TStatusBar",
       {},
       [](TAllControls* f) {
         auto* bar = f->C<TStatusBar>("StatusBar1");
         bar->SetPanelWidths({100, 100});
         bar->Panels()->Items(1)->SetText("JJ 2454101");
         EXPECT_EQ(bar->PanelText(1), "JJ 2454101");
       }},
  };
}

// Causes every notification of the layer that concerns `c` on `form`, the way the program causes
// them, and returns what a subclass must have seen; `a` and `b` are two other windowed controls
// of the form between which the focus moves.
std::set<UINT> CauseNotifications(TCustomForm* form, TControl* c, TWinControl* a, TWinControl* b,
                                  HWND letterTarget) {
  HWND h = c->Handle();
  std::set<UINT> expected = {CM_TEXTCHANGED,    CM_FONTCHANGED, CM_COLORCHANGED, CM_ENABLEDCHANGED,
                             CM_VISIBLECHANGED, CM_MOUSEENTER,  CM_MOUSELEAVE,   CM_DIALOGCHAR,
                             WM_PAINT,          WM_NCPAINT};
  const std::string text = c->GetText();
  c->SetText(text + "~");
  c->SetText(text);
  const int size = c->Font()->GetSize();
  c->Font()->SetSize(size + 2);
  c->Font()->SetSize(size);
  const TColor color = c->GetColor();
  c->SetColor(clYellow);
  c->SetColor(color);
  c->SetEnabled(false);
  c->SetEnabled(true);
  c->Hide();
  c->Show();
  SendMessageW(h, WM_MOUSELEAVE, 0, 0);
  SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  SendMessageW(h, WM_MOUSELEAVE, 0, 0);
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW);
  // A letter no caption marks goes to every visible control as a dialog character.
  PostMessageW(letterTarget, WM_SYSCHAR, L'q', 1 << 29);
  Pump();
  if (auto* w = dynamic_cast<TWinControl*>(c)) {
    // The focus comes and goes; Escape, which no control here takes, is offered to every
    // windowed control as a dialog key.
    expected.insert({CM_ENTER, CM_EXIT, CM_DIALOGKEY});
    TWinControl* other = w == a ? b : a;
    other->SetFocus();
    w->SetFocus();
    Pump();
    other->SetFocus();
    PressKey(other->Handle(), VK_ESCAPE);
  }
  (void)form;
  return expected;
}

// Every notification of the layer that concerns one control, caused the way the program causes
// it; the subclass of each kind sees each of them, the painting too, and the control still works.
TEST_F(FormTest, ASubclassOnAnyControlSeesItsNotificationsAndTheControlStillWorks) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    auto* c = form->C<TControl>(kind.name);
    HWND h = c->Handle();
    // Found the way an outside program finds it: the window's class and property.
    EXPECT_EQ(ClassOf(h), kind.windowClass);
    EXPECT_EQ(GetPropW(h, ControlAtomName().c_str()), c);
    EXPECT_EQ(c->ClassName(), kind.windowClass);

    Spy spy;
    Attach(h, &spy);
    std::set<UINT> expected =
        CauseNotifications(form, c, form->C<TWinControl>("Button1"), form->C<TWinControl>("Edit1"),
                           form->C<TEdit>("Edit1")->Handle());
    expected.insert(kind.reflected.begin(), kind.reflected.end());
    kind.use(form);
    Pump();

    for (UINT msg : expected) EXPECT_TRUE(spy.Saw(msg)) << MessageName(msg);
    Detach(h);
  }
  EXPECT_TRUE(errors.empty());
}

// The data-aware controls and the OpenGL view are controls like the others: a subclass sees their
// notifications and painting, and they keep working when it passes everything on.
TEST_F(FormTest, ASubclassOnDataAwareControlsAndTheOpenGLViewSeesTheirNotifications) {
  auto* other = new TForm(Application);
  other->SetBounds(60, 60, 640, 420);
  auto* source = new TFakeSource(other);
  auto add = [&](auto* c, int l, int t, int w, int h) {
    c->SetParent(other);
    c->SetBounds(l, t, w, h);
    return c;
  };
  auto* nom = add(new TDBEdit(other), 8, 8, 150, 22);
  nom->SetDataField("nom");
  nom->SetDataSource(source);
  auto* lieu = add(new TDBComboBox(other), 166, 8, 150, 22);
  lieu->SetDataField("lieu");
  lieu->SetDataSource(source);
  auto* memo = add(new TDBMemo(other), 324, 8, 200, 60);
  memo->SetDataField("commentaires");
  memo->SetDataSource(source);
  auto* seen = add(new TDBCheckBox(other), 8, 40, 120, 20);
  seen->SetDataField("vu");
  seen->SetValueChecked("oui");
  seen->SetValueUnchecked("non");
  seen->SetDataSource(source);
  auto* grid = add(new TDBGrid(other), 8, 80, 400, 150);
  grid->AddColumn("nom", "Nom du CROA", 200);
  grid->SetDataSource(source);
  auto* navigator = add(new TDBNavigator(other), 8, 240, 270, 25);
  navigator->SetDataSource(source);
  auto* view = add(new TGLView(other), 420, 80, 120, 120);
  // Two buttons between which the focus moves; they take no Escape, so it is a dialog key.
  auto* one = add(new TButton(other), 300, 240, 60, 24);
  auto* two = add(new TButton(other), 370, 240, 60, 24);
  int renders = 0;
  view->OnRender = [&](TObject*, int, int) { ++renders; };
  source->Open({{{"nom", "M42"}, {"lieu", "Lyon"}}, {{"nom", "M31"}, {"lieu", "Paris"}}});
  other->Show();
  Pump();

  const struct {
    TControl* control;
    const char* windowClass;
    std::function<void()> use;
  } kinds[] = {
      {nom, "TDBEdit",
       [&] {
         nom->SetFocus();
         Type(nom->Handle(), L"x");
         EXPECT_EQ(source->State(), dsEdit);
         source->Cancel();
       }},
      {lieu, "TDBComboBox", [&] { EXPECT_EQ(lieu->GetText(), "Lyon"); }},
      {memo, "TDBMemo",
       [&] {
         memo->SetFocus();
         Type(memo->Handle(), L"y");
         EXPECT_EQ(source->State(), dsEdit);
         source->Cancel();
       }},
      {seen, "TDBCheckBox",
       [&] {
         Click(seen);
         EXPECT_EQ(source->State(), dsEdit);
         source->Cancel();
       }},
      {grid, "TDBGrid",
       [&] {
         source->First();
         grid->SetFocus();
         PressKey(grid->Handle(), VK_DOWN);
         EXPECT_EQ(source->RecNo(), 2);
       }},
      {navigator, "TDBNavigator",
       [&] {
         source->Last();
         EXPECT_EQ(source->RecNo(), 2);
       }},
      {view, "TGLView",
       [&] {
         const int before = renders;
         view->Repaint();
         Pump();
         EXPECT_GT(renders, before);
       }},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.windowClass);
    HWND h = kind.control->Handle();
    EXPECT_EQ(ClassOf(h), kind.windowClass);
    EXPECT_EQ(GetPropW(h, ControlAtomName().c_str()), kind.control);
    Spy spy;
    Attach(h, &spy);
    const std::set<UINT> expected =
        CauseNotifications(other, kind.control, one, two, one->Handle());
    kind.use();
    Pump();
    for (UINT msg : expected) EXPECT_TRUE(spy.Saw(msg)) << MessageName(msg);
    Detach(h);
  }
  delete other;
  Pump();
  EXPECT_TRUE(errors.empty());
}

// The other direction: what the subclass answers itself, the control never hears.
TEST_F(FormTest, ASubclassMayAnswerANotificationInsteadOfTheControl) {
  auto* button = form->C<TButton>("Button1");
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  Spy spy;
  Attach(button->Handle(), &spy);
  spy.answers[CN_COMMAND] = 0;  // the button's notification of a click
  Click(button);
  EXPECT_EQ(clicks, 0);
  spy.answers.clear();
  Click(button);
  EXPECT_EQ(clicks, 1);
  Detach(button->Handle());

  // A dialog key the subclass takes does not reach the default button.
  button->SetDefault(true);
  auto* edit = form->C<TEdit>("Edit1");
  edit->SetFocus();
  Spy editSpy;
  Attach(edit->Handle(), &editSpy);
  editSpy.answers[CM_DIALOGKEY] = 1;
  PressKey(edit->Handle(), VK_RETURN);
  EXPECT_EQ(clicks, 1);
  editSpy.answers.clear();
  PressKey(edit->Handle(), VK_RETURN);
  EXPECT_EQ(clicks, 2);
  Detach(edit->Handle());

  // A colour of its own for a system control's text background.
  HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
  Spy colourSpy;
  Attach(edit->Handle(), &colourSpy);
  colourSpy.answers[CN_CTLCOLOREDIT] = reinterpret_cast<LRESULT>(green);
  edit->SetText("");
  edit->Repaint();
  HDC dc = GetDC(edit->Handle());
  RECT r;
  GetClientRect(edit->Handle(), &r);
  EXPECT_EQ(::GetPixel(dc, r.right - 3, r.bottom / 2), RGB(0, 128, 0));
  ReleaseDC(edit->Handle(), dc);
  Detach(edit->Handle());
  DeleteObject(green);
  EXPECT_TRUE(errors.empty());
}

// A form's own notifications travel through its window too: the menu changes, it is released.
TEST_F(FormTest, ASubclassOnAFormSeesItsMenuChangeAndItsRelease) {
  auto* other = new TForm(Application);
  other->SetBounds(80, 80, 200, 120);
  auto* menu = new TMainMenu(other);
  TMenuItem* file = menu->AddItem(nullptr, "Fichier1", "Fichier");
  other->SetMenu(menu);
  other->Show();
  Spy spy;
  Attach(other->Handle(), &spy);
  file->SetCaption("&Fichier");
  EXPECT_TRUE(spy.Saw(CM_MENUCHANGED));
  bool destroyed = false;
  other->OnDestroy = [&](TObject*) { destroyed = true; };
  other->Release();
  EXPECT_TRUE(PumpUntil([&] { return destroyed; }));
  EXPECT_TRUE(spy.Saw(CM_RELEASE));
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace winui::testing
