// The form builder: rows fill their members and bind their handlers; rows that do not fit their
// members or events are refused by the compiler; bad tables are refused with the row named.
#include "winui/form_builder.h"

#include "winui/tests/all_controls.h"

namespace winui::testing {
namespace {

class TBuilt : public TForm {
  WINUI_SIMPLE_CLASS(TBuilt, TForm)
 public:
  explicit TBuilt(TComponent* owner) : TForm(owner) {
    SetBounds(60, 60, 400, 300);
    BuildForm(*this, {
                         Row(&TBuilt::Panel1, "Panel1", "", {0, 0, 400, 40}),
                         Row(&TBuilt::jour, "jour", "Panel1", {8, 8, 50, 22})
                             .On(&TBuilt::jourChange)
                             .On(&TSpinEdit::OnKeyDown, &TBuilt::jourKeyDown),
                         Row(&TBuilt::Button1, "Button1", "Panel1", {70, 6, 80, 24}, "OK")
                             .On(&TBuilt::Button1Click),
                         Row(kComboList, &TBuilt::lat_d, "lat_d", "Panel1", {160, 8, 40, 22}),
                         Row(&TBuilt::Pages, "Pages", "", {0, 48, 400, 200}),
                         Row(&TBuilt::Sheet1, "Sheet1", "Pages", {}, "Soleil"),
                         Row<TTabSheet>("Sheet2", "Pages", {}, "Lune"),
                         Row<TLabel>("Label1", "Sheet2", {8, 8, 80, 16}, "Phase")
                             .Set([](TLabel& l) { l.SetAutoSize(false); })
                             .On(&TBuilt::Label1Click),
                     });
  }
  TPanel* Panel1 = nullptr;
  TSpinEdit* jour = nullptr;
  TButton* Button1 = nullptr;
  TComboBox* lat_d = nullptr;
  TPageControl* Pages = nullptr;
  TTabSheet* Sheet1 = nullptr;
  TLabel* Label2 = nullptr;  // a member of another kind than the rows of test below

  void jourChange(TObject*) { ++changes; }
  void jourKeyDown(TObject*, WORD& key, TShiftState) {
    lastKey = key;
    key = 0;
  }
  void Button1Click(TObject* sender) { clickedBy = sender; }
  void Label1Click(TObject*) { ++labelClicks; }

  int changes = 0, labelClicks = 0;
  WORD lastKey = 0;
  TObject* clickedBy = nullptr;
};

// Whether a row of kind K filling member M (of TBuilt) can be written.
template <class K, class M>
concept RowFillingCompiles = requires(const K& kind, M member) {
  Row(kind, member, "x", "", TBounds{});
};
// Whether a row of member M can bind handler H to its default event.
template <class M, class H>
concept DefaultHandlerCompiles = requires(M member, H handler) {
  Row(member, "x", "", TBounds{}).On(handler);
};
// Whether a row of member M can bind handler H to event E.
template <class M, class E, class H>
concept NamedHandlerCompiles = requires(M member, E event, H handler) {
  Row(member, "x", "", TBounds{}).On(event, handler);
};

// The member's type must be the kind's class.
static_assert(RowFillingCompiles<TKind<TComboBox>, decltype(&TBuilt::lat_d)>);
static_assert(!RowFillingCompiles<TKind<TComboBox>, decltype(&TBuilt::Label2)>);
static_assert(!RowFillingCompiles<TKind<TSpinEdit>, decltype(&TBuilt::Button1)>);
static_assert(!RowFillingCompiles<TKind<TTabSheet>, decltype(&TBuilt::Pages)>);
// A handler must fit its event; a kind without a default event takes only named events.
static_assert(DefaultHandlerCompiles<decltype(&TBuilt::Button1), decltype(&TBuilt::Button1Click)>);
static_assert(!DefaultHandlerCompiles<decltype(&TBuilt::Button1), decltype(&TBuilt::jourKeyDown)>);
static_assert(NamedHandlerCompiles<decltype(&TBuilt::jour), TKeyEvent TWinControl::*,
                                   decltype(&TBuilt::jourKeyDown)>);
static_assert(!NamedHandlerCompiles<decltype(&TBuilt::jour), TKeyEvent TWinControl::*,
                                    decltype(&TBuilt::jourChange)>);
// An event of another control class than the row's.
static_assert(!NamedHandlerCompiles<decltype(&TBuilt::Button1), TNotifyEvent TCustomEdit::*,
                                    decltype(&TBuilt::Button1Click)>);

TEST_F(FormTest, BuiltRowsFillTheirMembersAndStayFindableByName) {
  auto* built = Application->CreateForm<TBuilt>();
  built->Show();
  Pump();
  struct Case {
    const char* name;
    TControl* member;
    TWinControl* parent;
  };
  for (const Case& c :
       {Case{"Panel1", built->Panel1, built}, Case{"jour", built->jour, built->Panel1},
        Case{"Button1", built->Button1, built->Panel1}, Case{"lat_d", built->lat_d, built->Panel1},
        Case{"Sheet1", built->Sheet1, built->Pages}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.member, nullptr);
    EXPECT_EQ(built->FindComponent(c.name), c.member);
    EXPECT_EQ(c.member->Parent(), c.parent);
  }
  EXPECT_EQ(built->Button1->GetCaption(), "OK");
  EXPECT_EQ(built->lat_d->GetStyle(), csDropDownList);  // the named kind's set-up
  ASSERT_EQ(built->Pages->PageCount(), 2);
  EXPECT_EQ(built->Pages->Pages(1)->GetCaption(), "Lune");
  auto* label = built->Find<TLabel>("Label1");
  EXPECT_EQ(label->Parent(), built->Pages->Pages(1));
  EXPECT_FALSE(label->GetAutoSize());  // the row's options ran
  delete built;
}

TEST_F(FormTest, BuiltRowsBindTheirHandlers) {
  auto* built = Application->CreateForm<TBuilt>();
  built->Show();
  Pump();
  Click(built->Button1);
  EXPECT_TRUE(PumpUntil([&] { return built->clickedBy == built->Button1; }));
  built->jour->SetText("12");
  EXPECT_GE(built->changes, 1);
  WORD key = VK_RETURN;
  built->jour->OnKeyDown(built->jour, key, 0);
  EXPECT_EQ(built->lastKey, VK_RETURN);
  EXPECT_EQ(key, 0);  // the handler's change of the key reaches the caller
  built->Find<TLabel>("Label1")->OnClick(nullptr);
  EXPECT_EQ(built->labelClicks, 1);
  delete built;
}

// A form whose rows are added while it is on the screen.
class TLate : public TForm {
  WINUI_SIMPLE_CLASS(TLate, TForm)
 public:
  using TForm::TForm;
  TEdit* Edit1 = nullptr;
  void Edit1Change(TObject*) { ++changes; }
  int changes = 0;
};

TEST_F(FormTest, NoHandlerRunsWhileItsRowIsBuilt) {
  auto* late = Application->CreateForm<TLate>();
  late->SetBounds(80, 80, 300, 200);
  late->Show();
  Pump();
  BuildForm(*late,
            {Row(&TLate::Edit1, "Edit1", "", {8, 8, 120, 22}, "48.5").On(&TLate::Edit1Change)});
  Pump();
  EXPECT_EQ(late->Edit1->GetText(), "48.5");
  EXPECT_EQ(late->changes, 0);  // the caption is the row's, not a change
  late->Edit1->SetText("2.3");
  EXPECT_TRUE(PumpUntil([&] { return late->changes == 1; }));
  delete late;
}

TEST_F(FormTest, BadTablesAreRefusedNamingTheRow) {
  auto* other = Application->CreateForm<TForm>();
  other->SetName("Other");
  auto message = [&](std::initializer_list<TFormRow<TForm>> rows) -> std::string {
    try {
      for (const auto& row : rows) row.Create(*other);
    } catch (const core::Error& e) {
      return e.what();
    }
    return "";
  };
  EXPECT_NE(message({Row<TLabel>("x", "Nowhere", {0, 0, 10, 10})}).find("Nowhere"),
            std::string::npos);
  EXPECT_NE(message({Row<TTabSheet>("Tab1", "", {}, "Tab")}).find("Tab1"), std::string::npos);
  // A container that is no window cannot hold a control.
  EXPECT_NE(
      message({Row<TLabel>("Label3", "", {}), Row<TLabel>("Label4", "Label3", {})}).find("Label3"),
      std::string::npos);
  // A name used twice would hide the second control from the language files.
  EXPECT_NE(message({Row<TEdit>("Edit1", "", {}), Row<TButton>("Edit1", "", {})}).find("Edit1"),
            std::string::npos);
  EXPECT_NE(message({Row<TEdit>("", "", {})}), "");
  delete other;
}

}  // namespace
}  // namespace winui::testing
