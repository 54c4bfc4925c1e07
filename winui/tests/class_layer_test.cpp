// Finding control objects from windows, class names and is-a queries, properties by name.
#include <cstdint>
#include <cwctype>

#include "winui/tests/all_controls.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace winui::testing {
namespace {

TEST_F(FormTest, EveryWindowLeadsBackToItsControlThroughTheControlProperty) {
  wchar_t expected[64];
  swprintf(expected, 64, L"ControlOfs%.8X%.8X",
           static_cast<unsigned>(reinterpret_cast<uintptr_t>(&__ImageBase)),
           static_cast<unsigned>(GetCurrentThreadId()));
  EXPECT_EQ(ControlAtomName(), expected);

  std::vector<TControl*> controls{form};
  for (int i = 0; i < form->ComponentCount(); ++i) {
    if (auto* c = dynamic_cast<TControl*>(form->Components(i))) controls.push_back(c);
  }
  ASSERT_GT(controls.size(), 25u);
  for (TControl* c : controls) {
    SCOPED_TRACE(c->GetName());
    HWND h = c->Handle();
    ASSERT_TRUE(IsWindow(h));
    EXPECT_EQ(FindControl(h), c);
    // Found by the property's name as well, as code that only knows the text does.
    EXPECT_EQ(GetPropW(h, expected), c);
  }
  HWND plain = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 1, 1, form->Handle(), nullptr,
                               nullptr, nullptr);
  EXPECT_EQ(FindControl(plain), nullptr);
  DestroyWindow(plain);

  // A freed control leaves no property behind on a window that lives on.
  HWND labelWindow = form->C<TLabel>("Label1")->Handle();
  delete form->C<TLabel>("Label1");
  EXPECT_FALSE(IsWindow(labelWindow));
  EXPECT_EQ(form->FindComponent("Label1"), nullptr);
}

// Makes the next window created get the handle value `wanted`, which a window destroyed just
// before had. The system hands a freed slot out again with the next of its 64K generations
// (1 to 0xFFFE), so menus, far cheaper to make than windows, take the slot round until its
// generation is the one before; false when that never came.
bool NextWindowGets(HWND wanted) {
  const auto value = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(wanted));
  const uint32_t generation = value >> 16;
  const uint32_t before = (value & 0xFFFF) | ((generation <= 1 ? 0xFFFE : generation - 1) << 16);
  for (int i = 0; i < 0x20000; ++i) {
    HMENU m = CreateMenu();
    const auto got = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m));
    DestroyMenu(m);
    if (got == before) return true;
  }
  return false;
}

TEST_F(FormTest, AHandleValueUsedAgainDoesNotLeadToTheControlOfTheWindowThatHadIt) {
  // A window destroyed under its living control: the control is no longer found by it, and
  // makes a window of its own again.
  auto* kept = new TEdit(form);
  kept->SetParent(form);
  const HWND gone = kept->Handle();
  DestroyWindow(gone);
  EXPECT_EQ(FindControl(gone), nullptr);
  EXPECT_FALSE(kept->HandleAllocated());
  const HWND again = kept->Handle();
  EXPECT_EQ(FindControl(again), kept);
  delete kept;
  EXPECT_EQ(FindControl(again), nullptr);

  // A freed control's window value given to a window that is not ours.
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  const HWND dead = edit->Handle();
  ASSERT_EQ(FindControl(dead), edit);
  delete edit;
  EXPECT_EQ(FindControl(dead), nullptr);
  ASSERT_TRUE(NextWindowGets(dead));
  const HWND plain = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 1, 1, form->Handle(),
                                     nullptr, nullptr, nullptr);
  ASSERT_EQ(plain, dead);
  EXPECT_EQ(FindControl(plain), nullptr);
  // A notification from it to the form reaches nobody's control.
  SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(0, EN_CHANGE),
               reinterpret_cast<LPARAM>(plain));
  DestroyWindow(plain);
  EXPECT_TRUE(errors.empty());
}

TEST_F(FormTest, ClassNamesAndIsAQueriesFollowTheOriginalClassTree) {
  struct Case {
    const char* control;
    const char* className;
    std::vector<const char*> is;
    std::vector<const char*> isNot;
  };
  const std::vector<Case> cases = {
      {"Label1", "TLabel", {"TCustomLabel", "TGraphicControl", "TControl"}, {"TWinControl"}},
      {"jour",
       "TSpinEdit",
       {"TCustomEdit", "TWinControl", "TComponent", "TPersistent", "TObject"},
       {"TEdit", "TCustomMemo"}},
      {"Edit1", "TEdit", {"TCustomEdit", "TWinControl"}, {"TCustomMemo"}},
      {"Memo1", "TMemo", {"TCustomMemo", "TCustomEdit"}, {"TEdit"}},
      {"Button1", "TButton", {"TButtonControl", "TWinControl"}, {"TBitBtn", "TCustomCheckBox"}},
      {"BitBtn1", "TBitBtn", {"TButton", "TButtonControl"}, {"TSpeedButton"}},
      {"SpeedButton1", "TSpeedButton", {"TGraphicControl", "TControl"}, {"TButton", "TWinControl"}},
      {"CheckBox1", "TCheckBox", {"TCustomCheckBox", "TButtonControl"}, {"TRadioButton"}},
      {"RadioButton1", "TRadioButton", {"TButtonControl"}, {"TCustomCheckBox"}},
      {"RadioGroup1",
       "TRadioGroup",
       {"TCustomRadioGroup", "TCustomGroupBox", "TCustomControl"},
       {"TCustomPanel"}},
      {"GroupBox1", "TGroupBox", {"TCustomGroupBox", "TCustomControl"}, {"TCustomRadioGroup"}},
      {"Panel1", "TPanel", {"TCustomPanel", "TCustomControl", "TWinControl"}, {"TCustomGroupBox"}},
      {"ville", "TComboBox", {"TCustomComboBox", "TWinControl"}, {"TCustomEdit"}},
      {"ListBox1", "TListBox", {"TCustomListBox"}, {"TCustomComboBox"}},
      {"PageControl1", "TPageControl", {"TCustomTabControl", "TWinControl"}, {"TTabSheet"}},
      {"TabSheet1", "TTabSheet", {"TWinControl"}, {"TCustomTabControl"}},
      {"StatusBar1", "TStatusBar", {"TCustomStatusBar"}, {"TCustomPanel"}},
      {"ProgressBar1", "TProgressBar", {"TWinControl"}, {"TTrackBar"}},
      {"TrackBar1", "TTrackBar", {"TWinControl"}, {"TScrollBar"}},
      {"ScrollBar1", "TScrollBar", {"TWinControl"}, {"TTrackBar"}},
      {"grid",
       "TStringGrid",
       {"TDrawGrid", "TCustomDrawGrid", "TCustomGrid", "TCustomControl"},
       {"TCustomPanel"}},
      {"Image1", "TImage", {"TGraphicControl"}, {"TWinControl"}},
      {"PaintBox1", "TPaintBox", {"TGraphicControl"}, {"TWinControl"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    TComponent* comp = form->FindComponent(c.control);
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(comp->ClassName(), c.className);
    EXPECT_TRUE(comp->InheritsFrom(c.className));
    for (const char* base : c.is) EXPECT_TRUE(comp->InheritsFrom(base)) << base;
    for (const char* other : c.isNot) EXPECT_FALSE(comp->InheritsFrom(other)) << other;
    // Letter case does not matter, as the skin engine compares upper-cased names.
    std::string upper = c.className;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(comp->InheritsFrom(upper));
  }
  EXPECT_EQ(form->ClassName(), "TAllControls");
  EXPECT_TRUE(form->InheritsFrom("TForm"));
  EXPECT_TRUE(form->InheritsFrom("TCustomForm"));
  EXPECT_TRUE(form->InheritsFrom("TScrollingWinControl"));
  // A form's window class is its class name, as the original library registers it.
  wchar_t cls[64];
  GetClassNameW(form->Handle(), cls, 64);
  EXPECT_STREQ(cls, L"TAllControls");
}

TEST_F(FormTest, PropertiesAreReadAndSetByName) {
  auto* label = form->C<TLabel>("Label1");
  auto* check = form->C<TCheckBox>("CheckBox1");
  auto* panel = form->C<TPanel>("Panel1");
  auto* grid = form->C<TStringGrid>("grid");
  auto* spin = form->C<TSpinEdit>("jour");

  struct Case {
    TObject* object;
    const char* name;
    const char* setTo;  // null: only read
    const char* expected;
  };
  const std::vector<Case> cases = {
      {label, "Caption", "Latitude :", "Latitude :"},
      {label, "caption", nullptr, "Latitude :"},
      {form, "Caption", "Réglages", "Réglages"},
      {form, "Color", "255", "255"},
      {label, "ParentColor", nullptr, "True"},
      {check, "Checked", "True", "True"},
      {check, "State", "cbGrayed", "cbGrayed"},
      {check, "Enabled", "false", "False"},
      {panel, "Transparent", "True", "True"},
      {panel, "BevelOuter", "bvLowered", "bvLowered"},
      {panel, "Align", "alTop", "alTop"},
      {panel, "Tag", "99", "99"},
      {panel, "Visible", nullptr, "True"},
      {grid, "FixedColor", "16711935", "16711935"},
      {grid, "Options", "[goFixedVertLine,goRowSelect]", "[goFixedVertLine,goRowSelect]"},
      {spin, "MaxValue", "$20", "32"},
      {spin, "Value", "40", "32"},  // clamped to the range
      {form, "AutoScroll", "False", "False"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.setTo) {
      EXPECT_TRUE(SetPropValue(c.object, c.name, c.setTo));
    }
    auto v = GetPropValue(c.object, c.name);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, c.expected);
  }
  EXPECT_EQ(label->GetCaption(), "Latitude :");
  EXPECT_EQ(panel->GetAlign(), alTop);
  EXPECT_EQ(panel->GetTag(), 99);
  EXPECT_EQ(check->GetState(), cbGrayed);
  EXPECT_EQ(grid->GetFixedColor(), clFuchsia);

  // The font is an object property with its own published properties.
  TObject* font = GetObjectProp(label, "Font");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->ClassName(), "TFont");
  EXPECT_TRUE(SetPropValue(font, "Style", "[fsBold]"));
  EXPECT_EQ(label->Font()->GetStyle(), fsBold);
  // The label follows its parent's colour.
  EXPECT_EQ(GetOrdProp(label, "Color"), 255);

  // Missing properties, wrong value names and read-only ones answer nothing or false.
  EXPECT_FALSE(GetPropValue(label, "NoSuchProperty").has_value());
  EXPECT_FALSE(GetEnumProp(label, "Caption").has_value());
  EXPECT_FALSE(SetPropValue(panel, "BevelOuter", "bvSideways"));
  EXPECT_FALSE(SetPropValue(panel, "Tag", "twelve"));
  EXPECT_FALSE(SetPropValue(panel, "NoSuchProperty", "1"));
  EXPECT_FALSE(SetPropValue(form->C<TPageControl>("PageControl1"), "PageCount", "7"));
  EXPECT_EQ(GetObjectProp(nullptr, "Font"), nullptr);
  EXPECT_FALSE(IsPublishedProp(label, "ParentBackground"));
  EXPECT_TRUE(IsPublishedProp(panel, "ParentBackground"));
}

TEST_F(FormTest, MethodsRunByNameWithTheirArgumentsAsText) {
  auto* panel = form->C<TPanel>("Panel1");
  int calls = 0;
  TMouseButton button = mbRight;
  TShiftState shift = 0;
  POINT at{};
  panel->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState s, int x, int y) {
    ++calls;
    button = b;
    shift = s;
    at = {x, y};
  };
  EXPECT_TRUE(CallMethod(panel, "mousedown", {"mbLeft", "[ssLeft,ssCtrl]", "-3", "40000"}));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(button, mbLeft);
  EXPECT_EQ(shift, ssLeft | ssCtrl);
  EXPECT_EQ(at.x, -3);
  EXPECT_EQ(at.y, 40000);

  // Anything that does not fit runs nothing.
  EXPECT_FALSE(CallMethod(panel, "MouseDown", {"mbLeft", "[]", "1"}));
  EXPECT_FALSE(CallMethod(panel, "MouseDown", {"mbSide", "[]", "1", "2"}));
  EXPECT_FALSE(CallMethod(panel, "MouseDown", {"mbLeft", "[ssHyper]", "1", "2"}));
  EXPECT_FALSE(CallMethod(panel, "MouseDown", {"mbLeft", "[]", "one", "2"}));
  EXPECT_FALSE(CallMethod(panel, "NoSuchMethod", {}));
  EXPECT_FALSE(CallMethod(nullptr, "MouseDown", {"mbLeft", "[]", "1", "2"}));
  EXPECT_EQ(calls, 1);

  // A bitmap's pixels are reachable through its handle.
  TBitmap glyph;
  EXPECT_EQ(GetOrdProp(&glyph, "Handle"), 0);
  glyph.SetSize(8, 4);
  const auto handle = GetOrdProp(&glyph, "Handle");
  ASSERT_TRUE(handle.has_value());
  EXPECT_EQ(reinterpret_cast<HBITMAP>(static_cast<intptr_t>(*handle)), glyph.Handle());
  EXPECT_FALSE(SetPropValue(&glyph, "Handle", "0"));
}

TEST_F(FormTest, LayoutTablesBuildControlsInTheirContainers) {
  EXPECT_EQ(form->C<TRadioButton>("RadioButton1")->Parent(), form->C<TPanel>("Panel1"));
  EXPECT_EQ(form->C<TComboBox>("ville")->Parent(), form->C<TGroupBox>("GroupBox1"));
  auto* pc = form->C<TPageControl>("PageControl1");
  ASSERT_EQ(pc->PageCount(), 3);
  EXPECT_EQ(pc->Pages(1)->GetCaption(), "Lune");
  EXPECT_EQ(form->C<TLabel>("Label2")->Parent(), pc->Pages(1));
  // A window's position is the table's, relative to its container.
  RECT r;
  HWND edit = form->C<TEdit>("Edit1")->Handle();
  GetWindowRect(edit, &r);
  MapWindowPoints(HWND_DESKTOP, form->Handle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 220);
  EXPECT_EQ(r.top, 6);
  // The status bar takes the bottom of the form, whatever its table rectangle.
  auto* bar = form->C<TStatusBar>("StatusBar1");
  EXPECT_EQ(bar->GetTop() + bar->GetHeight(), form->GetClientHeight());
  EXPECT_EQ(bar->GetWidth(), form->GetClientWidth());

  auto* other = Application->CreateForm<TForm>();
  EXPECT_THROW(BuildForm(*other, {Row<TLabel>("x", "Nowhere", {0, 0, 10, 10})}), core::Error);
  EXPECT_THROW(BuildForm(*other, {Row<TTabSheet>("p", "", {0, 0, 0, 0}, "Tab")}), core::Error);
  delete other;
}

}  // namespace
}  // namespace winui::testing
