// The paint batch (winui/paint_batch.h): what it paints looks as the system's own painting draws
// it, nothing it painted waits to be painted again, and what it must not paint is left to the
// system's pass.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "test_support/form_test.h"
#include "test_support/wine_test_support.h"
#include "winui/paint_batch.h"
#include "winui/subclass.h"
#include "winui/winui.h"

namespace winui::testing {
namespace {

using nltest::Pump;

// A page control whose second sheet holds one control of each kind a batch paints itself, a
// spin field (whose arrows it leaves to the system) and, beside the pages, two edit fields one
// over the other.
class TSheetsForm : public TForm {
  WINUI_SIMPLE_CLASS(TSheetsForm, TForm)
 public:
  explicit TSheetsForm(TComponent* owner) : TForm(owner) {
    SetCaption("Sheets");
    SetBounds(40, 40, 640, 360);
    BuildForm(*this, {
                         Row<TPageControl>("PageControl1", "", {8, 8, 420, 300}),
                         Row<TTabSheet>("TabSheet1", "PageControl1", {0, 0, 0, 0}, "Visuel"),
                         Row<TTabSheet>("TabSheet2", "PageControl1", {0, 0, 0, 0}, "Caméra"),
                         Row<TEdit>("Edit1", "TabSheet1", {8, 8, 120, 22}, "premier"),
                         Row<TLabel>("Label1", "TabSheet2", {8, 8, 80, 16}, "Instrument"),
                         Row<TEdit>("Edit2", "TabSheet2", {90, 6, 120, 22}, "C8"),
                         Row<TComboBox>("Combo1", "TabSheet2", {220, 6, 120, 22}, "Barlow 2x"),
                         Row<TComboBox>("Combo2", "TabSheet2", {220, 34, 120, 22}),
                         Row<TCheckBox>("CheckBox1", "TabSheet2", {8, 36, 120, 20}, "Filtre"),
                         Row<TGroupBox>("GroupBox1", "TabSheet2", {8, 64, 200, 80}, "Oculaire"),
                         Row<TEdit>("Edit3", "GroupBox1", {8, 20, 100, 22}, "Nagler 13"),
                         Row<TMemo>("Memo1", "TabSheet2", {220, 64, 160, 60}),
                         Row<TPanel>("Panel1", "TabSheet2", {8, 150, 120, 40}, "Seeing"),
                         Row<TSpinEdit>("SpinEdit1", "TabSheet2", {140, 150, 60, 22}, "3"),
                         Row<TEdit>("Edit4", "", {436, 8, 120, 22}, "dessous"),
                         Row<TEdit>("Edit5", "", {450, 16, 120, 22}, "dessus"),
                     });
    auto* combo = Find<TComboBox>("Combo2");
    combo->SetStyle(csDropDownList);
    for (const char* item : {"CCD", "APN", "Webcam"}) combo->GetItems()->Add(item);
    combo->SetItemIndex(1);
    auto* memo = Find<TMemo>("Memo1");
    memo->SetScrollBars(ssVertical);
    memo->SetText("Jupiter\r\nGRS au méridien\r\nIo en transit\r\nombre d'Io\r\nseeing 3/5");
  }
  template <class T>
  T* C(const char* name) {
    return Find<T>(name);
  }
};

// Two of the forms, one over the other: a change made in a batch on `form` and without one on
// `other` must look the same (the system's painting, done incrementally, is the reference: painted
// again whole, a group box draws its caption over itself).
class PaintBatchTest : public nltest::FormTest<TSheetsForm> {
 protected:
  void SetUp() override {
    nltest::UseApplicationLoop();
    nltest::FormTest<TSheetsForm>::SetUp();
    other = Application->CreateForm<TSheetsForm>();
    other->SetTop(420);
    for (TSheetsForm* f : {form, other}) f->Show();
    Pump();
    SetFocus(nullptr);  // no caret nor focus rectangle in what is compared
    for (TSheetsForm* f : {form, other}) UpdateWindow(f->Handle());
  }
  void TearDown() override {
    delete other;
    nltest::FormTest<TSheetsForm>::TearDown();
  }
  // `change` made on `form` in a batch and on `other` without one; both forms painted by the
  // system's pass afterwards (what the batch left).
  template <class F>
  void InBatchAndWithout(F change) {
    {
      TPaintBatch batch;
      change(form);
      EXPECT_TRUE(batch.Close());
    }
    batchLeft.clear();
    for (const char* name : kNames)
      if (Pending(H(form, name))) batchLeft.insert(name);
    if (Pending(ComboEdit(form, "Combo1"))) batchLeft.insert("Combo1's edit");
    change(other);
    // The tabs as the system draws them whole: drawing only the two tabs that changed, it
    // leaves a pixel of the old tab's corner.
    RedrawWindow(H(other, "PageControl1"), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    for (TSheetsForm* f : {form, other}) UpdateWindow(f->Handle());
  }
  static constexpr const char* kNames[] = {
      "PageControl1", "TabSheet2", "Label1", "Edit2",  "Combo1",    "Combo2", "CheckBox1",
      "GroupBox1",    "Edit3",     "Memo1",  "Panel1", "SpinEdit1", "Edit4",  "Edit5"};
  // What the batch left to the system's pass, by name.
  std::string Left() const {
    std::string text;
    for (const std::string& name : batchLeft) text += (text.empty() ? "" : ", ") + name;
    return text;
  }
  // A form's client area as the screen shows it, children included.
  static std::vector<uint32_t> Pixels(TForm* f) {
    RECT r;
    GetClientRect(f->Handle(), &r);
    return nltest::ScreenPixels(f->Handle(), r);
  }
  static bool Pending(HWND window) { return GetUpdateRect(window, nullptr, FALSE) != 0; }
  static HWND H(TSheetsForm* f, const char* name) { return f->C<TControl>(name)->Handle(); }
  static HWND ComboEdit(TSheetsForm* f, const char* name) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return GetComboBoxInfo(H(f, name), &info) ? info.hwndItem : nullptr;
  }
  TSheetsForm* other = nullptr;
  std::set<std::string> batchLeft;

  // Where two pictures of the client area differ: the count of pixels, the rectangle around them
  // and the controls they are on; empty when the pictures are the same.
  std::string Differences() {
    const std::vector<uint32_t> a = Pixels(form), b = Pixels(other);
    RECT r;
    GetClientRect(form->Handle(), &r);
    if (a.size() != b.size()) return "sizes differ";
    auto controlAt = [&](int x, int y) {
      HWND w = form->Handle();
      for (;;) {
        POINT p{x, y};
        MapWindowPoints(form->Handle(), w, &p, 1);
        HWND inner = ChildWindowFromPointEx(w, p, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!inner || inner == w) break;
        w = inner;
      }
      TControl* c = FindControl(w);
      return c ? c->GetName() : std::string("?");
    };
    int count = 0;
    RECT box{r.right, r.bottom, -1, -1};
    std::set<std::string> on;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i] == b[i]) continue;
      ++count;
      const int x = static_cast<int>(i % static_cast<size_t>(r.right)),
                y = static_cast<int>(i / static_cast<size_t>(r.right));
      box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x),
             std::max<LONG>(box.bottom, y)};
      on.insert(controlAt(x, y));
    }
    if (!count) return "";
    std::string text = std::to_string(count) + " pixels in (" + std::to_string(box.left) + "," +
                       std::to_string(box.top) + ")-(" + std::to_string(box.right) + "," +
                       std::to_string(box.bottom) + ") on";
    for (const std::string& name : on) text += " " + name;
    return text;
  }
};

// A sheet brought up in a batch is on the screen when the batch closes, with the tabs, as the
// system's pass draws them (frames, the combo boxes' edits and buttons, the memo's scroll bar, the
// group box around its field); only the spin field, whose arrows the batch does not paint, waits
// for the system's pass.
TEST_F(PaintBatchTest, ASheetShownInABatchIsPaintedWhenItCloses) {
  const std::vector<uint32_t> before = Pixels(form);
  InBatchAndWithout([](TSheetsForm* f) {
    f->C<TPageControl>("PageControl1")->SetActivePage(f->C<TTabSheet>("TabSheet2"));
  });
  EXPECT_EQ(Left(), "SpinEdit1");
  EXPECT_NE(Pixels(form), before);
  EXPECT_EQ(Differences(), "");
}

// A window with a procedure in front of its own (as a skin puts there) paints in its own way:
// the batch leaves it, and what is inside it, to the system's pass.
LRESULT CALLBACK PaintsBlue(HWND window, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR) {
  if (msg != WM_PAINT) return DefSubclass(window, msg, w, l);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT r;
  GetClientRect(window, &r);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  FillRect(dc, &r, blue);
  DeleteObject(blue);
  EndPaint(window, &ps);
  return 0;
}

// Every GDI object the process may still make, taken (bounded) and given back when it goes: no
// off-screen picture nor device context can be made meanwhile.
class TGdiHandlesTaken {
 public:
  TGdiHandlesTaken() {
    while (held_.size() < kBound)
      if (HBITMAP b = CreateBitmap(1, 1, 1, 1, nullptr))
        held_.push_back(b);
      else
        break;
  }
  ~TGdiHandlesTaken() {
    for (HBITMAP b : held_) DeleteObject(b);
  }
  TGdiHandlesTaken(const TGdiHandlesTaken&) = delete;
  TGdiHandlesTaken& operator=(const TGdiHandlesTaken&) = delete;
  bool All() const { return held_.size() < kBound; }

 private:
  static constexpr size_t kBound = 200000;
  std::vector<HBITMAP> held_;
};

// Closing the batch tells whether it painted everything: a window it cannot paint (no off-screen
// picture of its client area can be made) is reported, and the system's pass paints it.
TEST_F(PaintBatchTest, ClosingTellsWhetherEverythingWasPainted) {
  auto* edit = form->C<TEdit>("Edit1");  // alone on its sheet: painted through the form's context
  struct Case {
    const char* text;
    int size;  // larger than any picture made before, so that the batch must make one
    bool handlesLeft, painted;
  };
  const Case cases[] = {{"ordinaire", 120, true, true}, {"sans poignée", 3000, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    edit->SetBounds(8, 8, c.size, c.size);
    UpdateWindow(form->Handle());
    {
      std::optional<TGdiHandlesTaken> taken;
      if (!c.handlesLeft) {
        ASSERT_TRUE(taken.emplace().All());
      }
      TPaintBatch batch;
      edit->SetText(c.text);
      EXPECT_EQ(batch.Close(), c.painted);
      EXPECT_TRUE(batch.Close());  // closed already: nothing more to paint
    }
    UpdateWindow(form->Handle());
    EXPECT_FALSE(Pending(edit->Handle()));
    EXPECT_EQ(edit->GetText(), c.text);
  }
}

TEST_F(PaintBatchTest, AWindowWithAProcedureInFrontIsLeftToTheSystem) {
  for (TSheetsForm* f : {form, other})
    ASSERT_TRUE(SetSubclass(H(f, "GroupBox1"), PaintsBlue, 1, 0));
  InBatchAndWithout([](TSheetsForm* f) {
    f->C<TPageControl>("PageControl1")->SetActivePage(f->C<TTabSheet>("TabSheet2"));
  });
  EXPECT_EQ(Left(), "Edit3, GroupBox1, SpinEdit1");
  HDC dc = GetDC(H(form, "GroupBox1"));
  EXPECT_EQ(GetPixel(dc, 4, 4), RGB(0, 0, 255));
  ReleaseDC(H(form, "GroupBox1"), dc);
  EXPECT_EQ(Differences(), "");
  for (TSheetsForm* f : {form, other}) RemoveSubclass(H(f, "GroupBox1"), PaintsBlue, 1);
}

// Texts changed in a batch are drawn through the form's context where no other window stands
// over them, and through their own where one does (the lower of two edit fields one over the
// other): either way as the system's pass draws them, and nothing waits to be painted.
TEST_F(PaintBatchTest, TextsChangedInABatchLookAsTheSystemDrawsThem) {
  for (TSheetsForm* f : {form, other}) {
    f->C<TPageControl>("PageControl1")->SetActivePage(f->C<TTabSheet>("TabSheet2"));
    RedrawWindow(H(f, "PageControl1"), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    UpdateWindow(f->Handle());
  }
  const std::vector<uint32_t> before = Pixels(form);
  InBatchAndWithout([](TSheetsForm* f) {
    f->C<TLabel>("Label1")->SetCaption("Lunette");
    f->C<TEdit>("Edit2")->SetText("FS102");
    f->C<TCheckBox>("CheckBox1")->SetCaption("Filtre UHC");
    f->C<TEdit>("Edit3")->SetText("Ethos 8");
    f->C<TComboBox>("Combo1")->SetText("Barlow 3x");
    f->C<TEdit>("Edit4")->SetText("sous l'autre");
    f->C<TEdit>("Edit5")->SetText("par-dessus");
  });
  EXPECT_EQ(Left(), "TabSheet2");  // where the label, sized to its text, grew smaller
  EXPECT_NE(Pixels(form), before);
  EXPECT_EQ(Differences(), "");
}

// What reaches an edit field when its text is set in a batch: a new text is painted once, by the
// batch (no WM_PAINT of the system's pass), and its change is told; the same text again is
// neither painted nor told.
LRESULT CALLBACK CountsPainting(HWND window, UINT msg, WPARAM w, LPARAM l, UINT_PTR,
                                DWORD_PTR data) {
  auto* counts = reinterpret_cast<int*>(data);
  if (msg == WM_PAINT) ++counts[0];
  if (msg == WM_PRINTCLIENT) ++counts[1];
  return DefSubclass(window, msg, w, l);
}

TEST_F(PaintBatchTest, OnlyANewTextIsPaintedAndTold) {
  form->C<TPageControl>("PageControl1")->SetActivePage(form->C<TTabSheet>("TabSheet2"));
  UpdateWindow(form->Handle());
  auto* edit = form->C<TEdit>("Edit2");
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  int counts[2] = {0, 0};  // WM_PAINT, WM_PRINTCLIENT
  ASSERT_TRUE(SetSubclass(edit->Handle(), CountsPainting, 1, reinterpret_cast<DWORD_PTR>(counts)));
  struct Case {
    const char* text;
    int paints, prints, changes;
  };
  const Case cases[] = {{"C8", 0, 0, 0}, {"C11", 0, 1, 1}, {"C11", 0, 0, 0}, {"", 0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    counts[0] = counts[1] = changes = 0;
    {
      TPaintBatch batch;
      edit->SetText(c.text);
      EXPECT_TRUE(batch.Close());
    }
    EXPECT_FALSE(Pending(edit->Handle()));
    UpdateWindow(form->Handle());
    EXPECT_EQ(counts[0], c.paints);
    EXPECT_EQ(counts[1], c.prints);
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(edit->GetText(), c.text);
  }
  RemoveSubclass(edit->Handle(), CountsPainting, 1);
}

}  // namespace
}  // namespace winui::testing
