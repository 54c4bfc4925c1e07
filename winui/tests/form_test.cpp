// Forms, modal loops, timers, message boxes, the default error box, menus and shortcuts,
// dialog keys.
#include "core/text.h"
#include "winui/tests/all_controls.h"

namespace winui::testing {
namespace {

// The message box of this thread that is open now, or null.
HWND OpenMessageBox() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM l) -> BOOL {
        wchar_t cls[16] = {};
        GetClassNameW(h, cls, 16);
        if (std::wstring(cls) == L"#32770" && IsWindowVisible(h)) {
          *reinterpret_cast<HWND*>(l) = h;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

std::string BoxText(HWND box) {
  wchar_t buf[512] = {};
  GetDlgItemTextW(box, 0xFFFF, buf, 511);  // the message's static control
  return core::WideToUtf8(buf);
}

std::string Caption(HWND h) {
  wchar_t buf[256] = {};
  GetWindowTextW(h, buf, 255);
  return core::WideToUtf8(buf);
}

class TDialogForm : public TForm {
  WINUI_SIMPLE_CLASS(TDialogForm, TForm)
 public:
  explicit TDialogForm(TComponent* owner) : TForm(owner) {
    SetBounds(100, 100, 300, 160);
    SetBorderStyle(bsDialog);
    BuildForm(*this, {
                         Row<TEdit>("Edit1", "", {10, 10, 120, 22}),
                         Row<TButton>("OKButton", "", {10, 60, 80, 24}, "OK"),
                         Row<TButton>("CancelButton", "", {100, 60, 80, 24}, "Annuler"),
                     });
    Find<TButton>("OKButton")->SetModalResult(mrOk);
    Find<TButton>("CancelButton")->SetModalResult(mrCancel);
    Find<TButton>("CancelButton")->SetCancel(true);
  }
};

TEST_F(FormTest, TimersFireInsideModalLoopsAndModalResultEndsThem) {
  auto* dialog = Application->CreateForm<TDialogForm>();
  int clockTicks = 0, dialogTicks = 0;
  auto* clock = new TTimer(form);  // the main form's clock keeps going meanwhile
  clock->SetInterval(5);
  clock->OnTimer = [&](TObject*) { ++clockTicks; };
  auto* closer = new TTimer(dialog);
  closer->SetInterval(10);
  closer->OnTimer = [&](TObject*) {
    ++dialogTicks;
    EXPECT_TRUE(dialog->IsModal());
    EXPECT_TRUE(IsWindowVisible(dialog->Handle()));
    EXPECT_FALSE(IsWindowEnabled(form->Handle()));  // the other forms wait
    if (dialogTicks == 3) Click(dialog->Find<TButton>("OKButton"));
  };
  std::vector<std::string> events;
  dialog->OnShow = [&](TObject*) { events.push_back("show"); };
  dialog->OnClose = [&](TObject*, TCloseAction& a) {
    events.push_back("close");
    EXPECT_EQ(a, caHide);
  };
  TModalResult result = dialog->ShowModal();
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(dialogTicks, 3);
  EXPECT_GE(clockTicks, 1);
  EXPECT_FALSE(IsWindowVisible(dialog->Handle()));
  EXPECT_TRUE(IsWindowEnabled(form->Handle()));
  EXPECT_EQ(events, (std::vector<std::string>{"show", "close"}));

  // The same form shows again (it is created once); Escape runs its cancel button, and an
  // OnClose that answers caNone keeps it open until the handler lets it go.
  closer->SetEnabled(false);
  int refusals = 0;
  dialog->OnClose = [&](TObject*, TCloseAction& a) {
    if (++refusals < 2) a = caNone;
  };
  auto* escape = new TTimer(dialog);
  escape->SetInterval(10);
  escape->OnTimer = [&](TObject*) {
    PostMessageW(dialog->Find<TEdit>("Edit1")->Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
  };
  dialog->OnShow = [&](TObject*) { dialog->Find<TEdit>("Edit1")->SetFocus(); };
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(refusals, 2);
  escape->SetEnabled(false);

  // Close on a modal form only sets ModalResult.
  auto* closeTimer = new TTimer(dialog);
  closeTimer->SetInterval(10);
  closeTimer->OnTimer = [&](TObject*) { dialog->Close(); };
  dialog->OnClose = nullptr;
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_THROW(form->ShowModal(), core::Error);  // a visible form cannot become modal
  delete dialog;
  EXPECT_TRUE(errors.empty());
}

// `above` comes before `below` in the z-order of the top-level windows.
bool IsAbove(HWND above, HWND below) {
  for (HWND h = GetWindow(above, GW_HWNDNEXT); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h == below) return true;
  }
  return false;
}

// A modal form opened from another modal form: when the inner one closes (its button or its
// close box), the outer one is in front of the main form again and has the focus.
TEST_F(FormTest, AfterAModalFormClosesItsCallerIsInFrontWithTheFocus) {
  auto* settings = Application->CreateForm<TDialogForm>();
  auto* city = Application->CreateForm<TDialogForm>();
  settings->SetBounds(60, 60, 300, 160);
  city->SetBounds(120, 120, 300, 160);
  struct After {
    bool foreground, active, focusInside, aboveMain;
  };
  std::vector<After> seen;
  bool byCloseBox = false;
  auto* opener = new TTimer(settings);
  opener->SetInterval(10);
  opener->OnTimer = [&](TObject*) {
    opener->SetEnabled(false);
    for (bool closeBox : {false, true}) {
      byCloseBox = closeBox;
      city->ShowModal();
      HWND focus = GetFocus();
      seen.push_back({GetForegroundWindow() == settings->Handle(),
                      GetActiveWindow() == settings->Handle(),
                      focus && (focus == settings->Handle() || IsChild(settings->Handle(), focus)),
                      IsAbove(settings->Handle(), form->Handle())});
    }
    settings->SetModalResult(mrOk);
  };
  auto* closer = new TTimer(city);
  closer->SetInterval(10);
  closer->OnTimer = [&](TObject*) {
    if (!city->IsModal()) return;
    if (byCloseBox)
      PostMessageW(city->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    else
      Click(city->Find<TButton>("OKButton"));
  };
  EXPECT_EQ(settings->ShowModal(), mrOk);
  ASSERT_EQ(seen.size(), 2u);
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i == 0 ? "button" : "close box");
    EXPECT_TRUE(seen[i].foreground);
    EXPECT_TRUE(seen[i].active);
    EXPECT_TRUE(seen[i].focusInside);
    EXPECT_TRUE(seen[i].aboveMain);
  }
  // And the main form is in front with the focus once the outer one has closed.
  EXPECT_EQ(GetForegroundWindow(), form->Handle());
  delete city;
  delete settings;
  EXPECT_TRUE(errors.empty());
}

// The same with tool windows shown without a modal loop: closing the inner one (its button
// hides it, or its close box) brings back the one it was opened from, not the main form.
TEST_F(FormTest, AfterAToolWindowClosesTheWindowItWasOpenedFromIsInFrontWithTheFocus) {
  auto* settings = Application->CreateForm<TDialogForm>();
  auto* city = Application->CreateForm<TDialogForm>();
  settings->SetBounds(60, 60, 300, 160);
  city->SetBounds(120, 120, 300, 160);
  settings->Show();
  ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == settings->Handle(); }));
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Close");
    city->Show();
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == city->Handle(); }));
    if (closeBox)
      SendMessageW(city->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    else
      city->Close();
    Pump();
    EXPECT_FALSE(IsWindowVisible(city->Handle()));
    EXPECT_EQ(GetForegroundWindow(), settings->Handle());
    EXPECT_EQ(GetActiveWindow(), settings->Handle());
    HWND focus = GetFocus();
    EXPECT_TRUE(focus && IsChild(settings->Handle(), focus));
    EXPECT_TRUE(IsAbove(settings->Handle(), form->Handle()));
  }
  delete city;
  delete settings;
  EXPECT_TRUE(errors.empty());
}

TEST_F(FormTest, ATimerMayFreeItselfOrItsPopupMenuInItsHandler) {
  int ticks = 0;
  auto* once = new TTimer(form);
  once->SetInterval(5);
  auto* popup = new TPopupMenu(form);
  form->C<TPanel>("Panel1")->SetPopupMenu(popup);
  once->OnTimer = [&](TObject* sender) {
    ++ticks;
    delete popup;
    delete sender;
  };
  auto* other = new TTimer(form);
  other->SetInterval(40);
  int otherTicks = 0;
  other->OnTimer = [&](TObject*) { ++otherTicks; };
  EXPECT_TRUE(PumpUntil([&] { return otherTicks >= 2; }));
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(form->C<TPanel>("Panel1")->GetPopupMenu(), nullptr);
  EXPECT_TRUE(errors.empty());
}

TEST_F(FormTest, TimersFireDuringAMessageBox) {
  int ticks = 0;
  std::string seenText, seenCaption;
  auto* timer = new TTimer(form);
  timer->SetInterval(10);
  timer->OnTimer = [&](TObject*) {
    ++ticks;
    HWND box = OpenMessageBox();
    if (box && ticks >= 3) {
      seenText = BoxText(box);
      seenCaption = Caption(box);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
  };
  Application->SetTitle("Noctilane ");
  int answer = Application->MessageBox("--> L'aide HELPFILES\\help_noctilane.chm est introuvable.",
                                       "Noctilane ", MB_OK);
  EXPECT_EQ(answer, IDOK);
  EXPECT_GE(ticks, 3);
  EXPECT_EQ(seenText, "--> L'aide HELPFILES\\help_noctilane.chm est introuvable.");
  EXPECT_EQ(seenCaption, "Noctilane ");
}

TEST_F(FormTest, AnErrorInAHandlerIsShownInTheErrorBoxAndTheProgramGoesOn) {
  // The real default error box this time.
  Application->OnException = nullptr;
  Application->SetTitle("Noctilane ");
  auto* button = form->C<TButton>("Button1");
  int calls = 0;
  button->OnClick = [&](TObject*) {
    if (++calls == 1) throw core::Error("Domain check failure in JclMath");
  };
  std::string seenText, seenCaption;
  auto* timer = new TTimer(form);
  timer->SetInterval(10);
  timer->OnTimer = [&](TObject*) {
    if (HWND box = OpenMessageBox()) {
      seenText = BoxText(box);
      seenCaption = Caption(box);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
  };
  Click(button);  // the handler throws inside the window procedure
  EXPECT_EQ(seenText, "Domain check failure in JclMath.");
  EXPECT_EQ(seenCaption, "Noctilane ");
  Click(button);
  EXPECT_EQ(calls, 2);

  // Also while a form is being created: the state reached so far stays.
  class TFailing : public TForm {
    WINUI_SIMPLE_CLASS(TFailing, TForm)
   public:
    explicit TFailing(TComponent* owner) : TForm(owner) {
      OnCreate = [this](TObject*) {
        SetCaption("half made");
        throw core::Error("Fichier introuvable !");
      };
    }
  };
  seenText.clear();
  auto* failing = Application->CreateForm<TFailing>();
  EXPECT_EQ(seenText, "Fichier introuvable !");  // ends with punctuation: no period added
  EXPECT_EQ(failing->GetCaption(), "half made");
  delete failing;

  struct Case {
    const char* message;
    const char* shown;
  };
  const Case texts[] = {{"Erreur : 404", "Erreur : 404."},
                        {"Fin.", "Fin."},
                        {"(x)", "(x)"},
                        {"", ""},
                        {"Été", "Été."}};
  for (const Case& c : texts) EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.message;
}

// Something thrown that is no std::exception (a plain value, a foreign class) is shown in the
// default error box as well, wherever the handler ran, and the program goes on.
TEST_F(FormTest, AnythingThrownByAHandlerIsShownAndTheProgramGoesOn) {
  Application->OnException = nullptr;
  Application->SetTitle("Noctilane ");
  std::vector<std::string> shown;
  SetMessageBoxHook([&](const std::string& text, const std::string& caption, UINT flags) {
    shown.push_back(caption + "|" + text);
    EXPECT_TRUE(flags & MB_ICONSTOP);
    return IDOK;
  });
  struct Foreign {};
  auto* button = form->C<TButton>("Button1");
  auto* timer = new TTimer(form);
  timer->SetInterval(5);
  timer->SetEnabled(false);
  auto* edit = form->C<TEdit>("Edit1");
  struct Case {
    const char* where;
    std::function<void()> arm;  // makes the next event throw
    std::function<void()> run;  // runs the event
  };
  const Case cases[] = {
      {"a click (window procedure)", [&] { button->OnClick = [](TObject*) { throw 42; }; },
       [&] { Click(button); }},
      {"a timer",
       [&] {
         timer->OnTimer = [timer](TObject*) {
           timer->SetEnabled(false);
           throw Foreign{};
         };
         timer->SetEnabled(true);
       },
       [&] { PumpUntil([&] { return !timer->GetEnabled(); }); }},
      {"a key through the message loop",
       [&] { edit->OnKeyDown = [](TObject*, WORD&, TShiftState) { throw "key"; }; },
       [&] {
         edit->SetFocus();
         PressKey(edit->Handle(), 'A');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    shown.clear();
    c.arm();
    c.run();
    EXPECT_EQ(shown, std::vector<std::string>{"Noctilane |Unknown error."});
  }
  // Everything still works afterwards.
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  Click(button);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(Application->Terminated());
  SetMessageBoxHook(nullptr);
}

TEST_F(FormTest, MenuShortcutsWorkForHiddenItemsThroughTheFormsAccelerators) {
  auto* menu = new TMainMenu(form);
  std::vector<std::string> ran;
  TMenuItem* help = menu->AddItem(nullptr, "N1", "?");
  TMenuItem* aide = menu->AddItem(
      help, "Aide1", "Aide", [&](TObject*) { ran.push_back("aide"); }, VK_F1);
  aide->SetVisible(false);
  menu->AddItem(help, "Apropos1", "A propos ?", [&](TObject*) { ran.push_back("apropos"); });
  TMenuItem* outils = menu->AddItem(nullptr, "Outils1", "Outils");
  TMenuItem* config = menu->AddItem(
      outils, "Configuration1", "Configuration", [&](TObject*) { ran.push_back("config"); }, VK_F5);
  TMenuItem* anim = menu->AddItem(
      outils, "Animation1", "Animation", [&](TObject*) { ran.push_back("anim"); },
      ShortCut('A', ssCtrl));
  form->SetMenu(menu);
  ASSERT_NE(GetMenu(form->Handle()), nullptr);
  // The hidden item is not in the system menu.
  HMENU helpMenu = GetSubMenu(GetMenu(form->Handle()), 0);
  EXPECT_EQ(GetMenuItemCount(helpMenu), 1);

  HWND focus = form->C<TEdit>("Edit1")->Handle();
  SetFocus(focus);
  PressKey(focus, VK_F1);
  EXPECT_EQ(ran, std::vector<std::string>{"aide"});
  PressKey(focus, VK_F5);
  EXPECT_EQ(ran.back(), "config");
  // A disabled item's shortcut does nothing; modifiers must match.
  config->SetEnabled(false);
  PressKey(focus, VK_F5);
  PressKey(focus, 'A');
  EXPECT_EQ(ran.size(), 2u);
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  PressKey(focus, 'A');
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(ran.back(), "anim");
  // A shortcut changed later is taken up.
  anim->SetShortCut(VK_F6);
  PressKey(focus, VK_F6);
  EXPECT_EQ(ran.size(), 4u);
  // A menu choice arrives as the item's command.
  SendMessageW(form->Handle(), WM_COMMAND,
               MAKEWPARAM(menu->Items()->Items(0)->Items(1)->Command(), 0), 0);
  EXPECT_EQ(ran.back(), "apropos");
  EXPECT_EQ(menu->FindItem(aide->Command()), aide);
  EXPECT_EQ(
      GetMenuStringW(GetMenu(form->Handle()), config->Command(), nullptr, 0, MF_BYCOMMAND) > 0,
      true);
  wchar_t text[64];
  GetMenuStringW(GetMenu(form->Handle()), config->Command(), text, 64, MF_BYCOMMAND);
  EXPECT_STREQ(text, L"Configuration\tF5");
  EXPECT_TRUE(errors.empty());
}

TEST_F(FormTest, MenuCheckMarksAndRadioItems) {
  auto* menu = new TMainMenu(form);
  TMenuItem* options = menu->AddItem(nullptr, "Options1", "Options");
  TMenuItem* ce = menu->AddItem(options, "EchelleCielExtrme1", "Echelle 1 : Ciel-Extrême");
  TMenuItem* pick = menu->AddItem(options, "EchelledePickering1", "Echelle 2 : Pickering");
  menu->AddItem(options, "N3", "-");
  TMenuItem* style = menu->AddItem(options, "StyleNoctilane1", "Style Noctilane");
  for (TMenuItem* i : {ce, pick}) {
    i->SetRadioItem(true);
    i->SetAutoCheck(true);
    i->SetGroupIndex(1);
  }
  form->SetMenu(menu);
  HMENU bar = GetMenu(form->Handle());
  auto checked = [&](TMenuItem* i) {
    return (GetMenuState(GetMenu(form->Handle()), i->Command(), MF_BYCOMMAND) & MF_CHECKED) != 0;
  };
  ce->Click();
  EXPECT_TRUE(ce->GetChecked());
  pick->Click();
  EXPECT_TRUE(pick->GetChecked());
  EXPECT_FALSE(ce->GetChecked());  // one of the group
  EXPECT_TRUE(checked(pick));
  EXPECT_FALSE(checked(ce));
  pick->Click();  // a click on the checked item unchecks it
  EXPECT_FALSE(pick->GetChecked());
  style->SetChecked(true);
  EXPECT_TRUE(checked(style));
  EXPECT_FALSE(pick->GetChecked());
  style->SetEnabled(false);
  EXPECT_TRUE(GetMenuState(GetMenu(form->Handle()), style->Command(), MF_BYCOMMAND) & MF_GRAYED);
  (void)bar;
  HMENU sub = GetSubMenu(GetMenu(form->Handle()), 0);
  EXPECT_EQ(GetMenuItemCount(sub), 4);
  EXPECT_TRUE(GetMenuState(sub, 2, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(GetPropValue(pick, "RadioItem"), "True");
}

// A menu's image list is read through the class surface and let go of when the list is freed
// first, so the item drawing never reaches a freed list.
TEST_F(FormTest, MenuImagesAreDroppedWhenTheListIsFreed) {
  auto* menu = new TPopupMenu(form);
  auto* images = new TImageList(form);
  menu->SetImages(images);
  EXPECT_EQ(GetObjectProp(menu, "Images"), images);
  delete images;
  EXPECT_EQ(menu->GetImages(), nullptr);
  EXPECT_EQ(GetObjectProp(menu, "Images"), nullptr);
  // Another list replaces the first; the old one's changes no longer reach the menu.
  auto* first = new TImageList(form);
  auto* second = new TImageList(form);
  menu->SetImages(first);
  menu->SetImages(second);
  delete first;
  EXPECT_EQ(menu->GetImages(), second);
}

TEST_F(FormTest, ShowHideAndCloseActions) {
  auto* tool = Application->CreateForm<TDialogForm>();
  std::vector<std::string> events;
  tool->OnShow = [&](TObject*) {
    events.push_back("show");
    EXPECT_FALSE(IsWindowVisible(tool->Handle()));  // before the window appears
  };
  tool->OnHide = [&](TObject*) { events.push_back("hide"); };
  bool allow = false;
  tool->OnCloseQuery = [&](TObject*, bool& can) { can = allow; };
  TCloseAction action = caHide;
  tool->OnClose = [&](TObject*, TCloseAction& a) {
    events.push_back("close");
    a = action;
  };
  tool->Show();
  EXPECT_TRUE(IsWindowVisible(tool->Handle()));
  SendMessageW(tool->Handle(), WM_CLOSE, 0, 0);  // refused by OnCloseQuery
  EXPECT_TRUE(IsWindowVisible(tool->Handle()));
  allow = true;
  action = caNone;
  SendMessageW(tool->Handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindowVisible(tool->Handle()));
  action = caHide;
  tool->Close();
  EXPECT_FALSE(IsWindowVisible(tool->Handle()));
  EXPECT_FALSE(tool->GetVisible());
  tool->Show();
  EXPECT_TRUE(IsWindowVisible(tool->Handle()));
  EXPECT_EQ(events, (std::vector<std::string>{"show", "close", "close", "hide", "show"}));
  // caFree frees the form after the handler has returned.
  action = caFree;
  bool destroyed = false;
  tool->OnDestroy = [&](TObject*) { destroyed = true; };
  tool->Close();
  EXPECT_FALSE(destroyed);
  EXPECT_TRUE(PumpUntil([&] { return destroyed; }));
  EXPECT_FALSE(Application->Terminated());
}

// A form made while its windows wait for need: its OnCreate runs at once, without windows;
// they come when it is shown, with what was set meanwhile, placed as when made at once.
TEST_F(FormTest, FormWindowsMadeWhenNeeded) {
  Application->SetFormWindowsWhenNeeded(true);
  struct Reset {
    ~Reset() { Application->SetFormWindowsWhenNeeded(false); }
  } reset;
  class TLateForm : public TDialogForm {
   public:
    explicit TLateForm(TComponent* owner) : TDialogForm(owner) {
      SetPosition(poScreenCenter);
      OnCreate = [this](TObject*) {
        createdWithoutWindow = !HandleAllocated();
        Find<TEdit>("Edit1")->SetText("set at creation");
      };
    }
    bool createdWithoutWindow = false;
  };
  auto* late = Application->CreateForm<TLateForm>();
  auto* edit = late->Find<TEdit>("Edit1");
  EXPECT_TRUE(late->createdWithoutWindow);
  EXPECT_FALSE(late->HandleAllocated());
  EXPECT_FALSE(edit->HandleAllocated());
  edit->SetText("set while hidden");
  late->Show();
  ASSERT_TRUE(edit->HandleAllocated());
  EXPECT_TRUE(IsWindowVisible(edit->Handle()));
  wchar_t text[32] = {};
  GetWindowTextW(edit->Handle(), text, 32);
  EXPECT_EQ(std::wstring(text), L"set while hidden");
  EXPECT_EQ(GetParent(edit->Handle()), late->Handle());
  RECT r;
  GetWindowRect(late->Handle(), &r);
  EXPECT_LE(std::abs((r.left + r.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2), 1);
  delete late;
}

// Every box of the layer comes through one place a test can answer, with its own caption,
// icon and buttons; the answer is what the caller gets.
TEST_F(FormTest, EveryMessageBoxGoesThroughTheHook) {
  Application->SetTitle("Noctilane ");
  Application->OnException = nullptr;
  struct Box {
    std::string text, caption;
    UINT flags;
  };
  std::vector<Box> boxes;
  SetMessageBoxHook([&](const std::string& text, const std::string& caption, UINT flags) {
    boxes.push_back({text, caption, flags});
    return (flags & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
  });
  ShowMessage("Aide");
  const int answer = MessageDlg("Enregistrer ?", mtConfirmation, MB_YESNO);
  auto* button = form->C<TButton>("Button1");
  button->OnClick = [](TObject*) { throw core::Error("Erreur : 404"); };
  Click(button);  // the default error box
  SetMessageBoxHook(nullptr);
  EXPECT_EQ(answer, IDNO);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "Aide");
  EXPECT_EQ(boxes[0].caption, "Noctilane ");
  EXPECT_EQ(boxes[0].flags, UINT{MB_OK});
  EXPECT_EQ(boxes[1].caption, "Confirm");
  EXPECT_EQ(boxes[1].flags, UINT{MB_YESNO | MB_ICONQUESTION});
  EXPECT_EQ(boxes[2].text, "Erreur : 404.");
  EXPECT_EQ(boxes[2].caption, "Noctilane ");
  EXPECT_EQ(boxes[2].flags, UINT{MB_OK | MB_ICONSTOP});
}

TEST_F(FormTest, TabMovesTheFocusWithEnterAndExitEvents) {
  auto* dialog = Application->CreateForm<TDialogForm>();
  dialog->Show();
  auto* edit = dialog->Find<TEdit>("Edit1");
  auto* ok = dialog->Find<TButton>("OKButton");
  std::vector<std::string> events;
  edit->OnExit = [&](TObject*) { events.push_back("edit exit"); };
  ok->OnEnter = [&](TObject*) { events.push_back("ok enter"); };
  edit->SetFocus();
  Pump();
  EXPECT_EQ(dialog->GetActiveControl(), edit);
  PressKey(edit->Handle(), VK_TAB);
  EXPECT_EQ(GetFocus(), ok->Handle());
  EXPECT_EQ(dialog->GetActiveControl(), ok);
  EXPECT_EQ(events, (std::vector<std::string>{"edit exit", "ok enter"}));
  // Enter on a focused button clicks it.
  int clicks = 0;
  ok->OnClick = [&](TObject*) { ++clicks; };
  PressKey(ok->Handle(), VK_RETURN);
  EXPECT_EQ(clicks, 1);
  delete dialog;
}

// Escape in a memo, which takes every key, is the memo's: its window stays open (the system's
// multi-line edit closes its parent on Escape when it is asked for keys as in a dialog).
TEST_F(FormTest, EscapeInAMemoLeavesItsWindowOpen) {
  int closes = 0;
  form->OnClose = [&](TObject*, TCloseAction& action) {
    ++closes;
    action = caNone;
  };
  auto* memo = form->C<TMemo>("Memo1");
  memo->SetFocus();
  Pump();
  ASSERT_EQ(GetFocus(), memo->Handle());
  PressKey(memo->Handle(), VK_ESCAPE);
  Pump();
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(form->GetVisible());
  form->OnClose = nullptr;
  // Escape still reaches a cancel button from an edit of one line.
  auto* dialog = Application->CreateForm<TDialogForm>();
  dialog->Show();
  int cancels = 0;
  dialog->Find<TButton>("CancelButton")->OnClick = [&](TObject*) { ++cancels; };
  dialog->Find<TEdit>("Edit1")->SetFocus();
  PressKey(dialog->Find<TEdit>("Edit1")->Handle(), VK_ESCAPE);
  EXPECT_EQ(cancels, 1);
  delete dialog;
}

// The containers hear the focus come and go too: a page, a panel or a group box is left when
// the focus moves to a control outside it (innermost first), and entered outermost first.
TEST_F(FormTest, ContainersHearTheFocusEnterAndLeaveThem) {
  auto* sheet = form->C<TTabSheet>("TabSheet1");
  auto* onPage = new TEdit(form);
  onPage->SetName("PageEdit");
  onPage->SetParent(sheet);
  onPage->SetBounds(8, 8, 100, 22);
  form->C<TPageControl>("PageControl1")->SetActivePage(sheet);
  std::vector<std::string> events;
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* w = dynamic_cast<TWinControl*>(form->Components(i));
    if (!w) continue;
    const std::string name = w->GetName();
    w->OnEnter = [&events, name](TObject*) { events.push_back(name + " enter"); };
    w->OnExit = [&events, name](TObject*) { events.push_back(name + " exit"); };
  }
  form->C<TEdit>("Edit1")->SetFocus();
  Pump();
  struct Step {
    const char* focus;
    std::vector<std::string> events;
  };
  const Step steps[] = {
      {"ville", {"Edit1 exit", "GroupBox1 enter", "ville enter"}},
      {"ComboBox1", {"ville exit", "ComboBox1 enter"}},  // within the group box
      {"PageEdit",
       {"ComboBox1 exit", "GroupBox1 exit", "PageControl1 enter", "TabSheet1 enter",
        "PageEdit enter"}},
      {"RadioButton1",
       {"PageEdit exit", "TabSheet1 exit", "PageControl1 exit", "Panel1 enter",
        "RadioButton1 enter"}},
      {"Memo1", {"RadioButton1 exit", "Panel1 exit", "Memo1 enter"}},
  };
  for (const Step& step : steps) {
    events.clear();
    form->Find<TWinControl>(step.focus)->SetFocus();
    Pump();
    EXPECT_EQ(events, step.events) << step.focus;
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(FormTest, AltLetterRunsTheControlWhoseCaptionMarksIt) {
  auto* calc = form->C<TSpeedButton>("SpeedButton1");
  calc->SetCaption("&Calculer");
  auto* ok = form->C<TButton>("Button1");
  ok->SetCaption("&Maintenant");
  auto* check = form->C<TCheckBox>("CheckBox1");
  check->SetCaption("&Axes");
  std::vector<std::string> ran;
  calc->OnClick = [&](TObject*) { ran.push_back("calculer"); };
  ok->OnClick = [&](TObject*) { ran.push_back("maintenant"); };
  HWND edit = form->C<TEdit>("Edit1")->Handle();
  SetFocus(edit);
  for (wchar_t ch : {L'c', L'M', L'a'}) PostMessageW(edit, WM_SYSCHAR, ch, 1 << 29);
  Pump();
  EXPECT_EQ(ran, (std::vector<std::string>{"calculer", "maintenant"}));
  EXPECT_TRUE(check->GetChecked());
  // A letter typed into an edit stays text.
  SetFocus(edit);
  Type(edit, L"c");
  EXPECT_EQ(form->C<TEdit>("Edit1")->GetText(), "c");
  EXPECT_EQ(ran.size(), 2u);
  EXPECT_TRUE(IsAccel(L'x', "E&xporter"));
  EXPECT_FALSE(IsAccel(L'x', "A&&x"));
}

TEST_F(FormTest, PopupMenusAndCommonDialogsRunTheirOwnLoopsWithTimers) {
  auto* popup = new TPopupMenu(form);
  std::vector<std::string> ran;
  popup->AddItem(nullptr, "Copier1", "Copier l'apparence",
                 [&](TObject*) { ran.push_back("copier"); });
  popup->AddItem(nullptr, "N1", "-");
  popup->AddItem(nullptr, "Configuration2", "Configuration...",
                 [&](TObject*) { ran.push_back("config"); });
  int ticks = 0;
  auto* timer = new TTimer(form);
  timer->SetInterval(20);
  timer->OnTimer = [&](TObject*) {
    // Chooses the last item with the keyboard while the menu is open.
    if (++ticks == 2) {
      for (WORD key : {VK_UP, VK_RETURN}) {
        PostMessageW(form->Handle(), WM_KEYDOWN, key, 1);
        PostMessageW(form->Handle(), WM_KEYUP, key, 0xC0000001);
      }
    }
  };
  popup->Popup(100, 100);
  EXPECT_GE(ticks, 2);
  EXPECT_EQ(ran, std::vector<std::string>{"config"});

  // The open dialog: cancelled from a timer, Execute answers false and keeps the file name.
  auto* open = new TOpenDialog(form);
  open->SetFilter("Modèles (*.mymod)|*.mymod|Tous|*.*");
  open->SetFileName("modele.mymod");
  bool sawDialog = false;
  timer->OnTimer = [&](TObject*) {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM l) -> BOOL {
          wchar_t cls[16] = {};
          GetClassNameW(h, cls, 16);
          if (std::wstring(cls) == L"#32770" && IsWindowVisible(h)) *reinterpret_cast<HWND*>(l) = h;
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    if (found) {
      sawDialog = true;
      PostMessageW(found, WM_COMMAND, IDCANCEL, 0);
    }
  };
  EXPECT_FALSE(open->Execute());
  EXPECT_TRUE(sawDialog);
  EXPECT_EQ(open->GetFileName(), "modele.mymod");
  timer->SetEnabled(false);
}

TEST_F(FormTest, FontsAndColoursFollowTheParentUntilSetOnTheControl) {
  auto* label = form->C<TLabel>("Label1");
  auto* edit = form->C<TEdit>("Edit1");
  form->Font()->SetName("Arial");
  form->Font()->SetSize(10);
  EXPECT_EQ(label->Font()->GetName(), "Arial");
  EXPECT_EQ(edit->Font()->GetSize(), 10);
  EXPECT_TRUE(label->GetParentFont());
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(edit->Handle(), WM_GETFONT, 0, 0)),
            edit->Font()->Handle());
  label->Font()->SetStyle(fsBold);
  EXPECT_FALSE(label->GetParentFont());
  form->Font()->SetSize(12);
  EXPECT_EQ(label->Font()->GetSize(), 10);
  EXPECT_EQ(edit->Font()->GetSize(), 12);

  form->SetColor(clNavy);
  EXPECT_EQ(label->GetColor(), clNavy);                         // ParentColor
  EXPECT_EQ(form->C<TPanel>("Panel1")->GetColor(), clBtnFace);  // its own
  EXPECT_EQ(edit->GetColor(), clWindow);
}

}  // namespace
}  // namespace winui::testing
