#include "skin/win/skin_panels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/text.h"
#include "skin/core/primitives.h"
#include "skin/win/skin_blit.h"
#include "winui/subclass.h"

namespace skin::win {

namespace {

constexpr UINT kCnNotify = 0xBC00 + WM_NOTIFY;
constexpr UINT kCmMouseEnter = 0xB000 + 19, kCmMouseLeave = 0xB000 + 20;
constexpr UINT_PTR kEditSubclassId = 0x4E4C4345;

void FrameSolid(HDC dc, Rect r, COLORREF colour) {
  HBRUSH b = CreateSolidBrush(colour);
  RECT rr{r.Left, r.Top, r.Right, r.Bottom};
  FrameRect(dc, &rr, b);
  DeleteObject(b);
}

Rect ToRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

// Group boxes.

bool TSkinGroupBox::AttachWindow(HWND window, bool recolor) {
  if (!TSkinControl::AttachWindow(window, recolor)) return false;
  ModeFlag = Control() != nullptr ? kModePaintsWhole : kModeUsual;
  return true;
}

bool TSkinGroupBox::BeforeMessage(ControlMessage& m,
                                  const std::function<void(ControlMessage&)>& previous) {
  if (!TSkinControl::BeforeMessage(m, previous)) return false;
  if (ModeFlag != kModePaintsWhole) return true;
  return !AnswerWholePaint(m);
}

void TSkinGroupBox::DrawControl(HDC dc, Rect r) {
  ReadText();
  HGDIOBJ oldFont = SelectObject(dc, WindowFont());
  SIZE zero{};
  GetTextExtentPoint32W(dc, L"0", 1, &zero);
  const GroupBoxGeometry g = LayoutGroupBox(r, zero.cy);
  if (ModeFlag == kModePaintsWhole) {
    FillSolid(dc, r, Face());
  } else {
    // The system's frame is painted over with the face colour first.
    const Rect outer{r.Left, g.Frame.Top, r.Right, r.Bottom};
    FrameSolid(dc, outer, Face());
    FrameSolid(dc, {outer.Left + 1, outer.Top + 1, outer.Right - 1, outer.Bottom - 1}, Face());
  }
  HPEN pen = CreatePen(PS_SOLID, 1, ResolveSkinColour(Skin().Colours.ButtonShadow));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  RoundRect(dc, g.Frame.Left, g.Frame.Top, g.Frame.Right, g.Frame.Bottom, 5, 5);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  if (!Text().empty()) {
    // An opaque caption background hides the frame line behind the text.
    const int oldMode = SetBkMode(dc, OPAQUE);
    const COLORREF oldBk = SetBkColor(dc, Face());
    const COLORREF oldText = SetTextColor(dc, ResolveSkinColour(Skin().Colours.ButtonText));
    RECT t{g.CaptionX, r.Top, r.Right, r.Bottom};
    DrawTextW(dc, Text().c_str(), int(Text().size()), &t, DT_EXPANDTABS | DT_SINGLELINE);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBk);
    SetBkMode(dc, oldMode);
  }
  SelectObject(dc, oldFont);
}

// Status bars.

bool TSkinStatusBar::BeforeMessage(ControlMessage& m,
                                   const std::function<void(ControlMessage&)>& previous) {
  if (AnswerWholePaint(m)) return false;
  return TSkinControl::BeforeMessage(m, previous);
}

void TSkinStatusBar::DrawControl(HDC dc, Rect r) {
  if (r.IsEmpty()) return;
  HWND bar = Handle();
  const bool simple = SendMessageW(bar, SB_ISSIMPLE, 0, 0) != 0;
  const int parts = simple ? 0 : int(SendMessageW(bar, SB_GETPARTS, 0, 0));
  struct Part {
    StatusPanel Panel;
    bool OwnerDraw = false;
    LRESULT Data = 0;
    std::wstring Text;
  };
  std::vector<Part> list;
  for (int i = 0; i < parts; ++i) {
    RECT pr;
    if (!SendMessageW(bar, SB_GETRECT, WPARAM(i), reinterpret_cast<LPARAM>(&pr))) continue;
    Part p;
    p.Panel.Reported = ToRect(pr);
    const LRESULT info = SendMessageW(bar, SB_GETTEXTLENGTHW, WPARAM(i), 0);
    const unsigned type = HIWORD(info);
    p.Panel.Bevel = (type & SBT_POPOUT)      ? PanelBevel::Raised
                    : (type & SBT_NOBORDERS) ? PanelBevel::None
                                             : PanelBevel::Lowered;
    p.OwnerDraw = (type & SBT_OWNERDRAW) != 0;
    if (p.OwnerDraw) {
      p.Data = SendMessageW(bar, SB_GETTEXTW, WPARAM(i), 0);
    } else {
      std::wstring text(size_t(LOWORD(info)) + 1, L'\0');
      SendMessageW(bar, SB_GETTEXTW, WPARAM(i), reinterpret_cast<LPARAM>(text.data()));
      text.resize(wcsnlen(text.c_str(), text.size()));
      p.Text = std::move(text);
    }
    list.push_back(std::move(p));
  }
  std::vector<StatusPanel> panels;
  for (const Part& p : list) panels.push_back(p.Panel);
  const TSkinColours& c = Skin().Colours;
  const StatusBarColours colours{FaceColour(), Colour(ResolveSkinColour(c.ButtonShadow)),
                                 Colour(ResolveSkinColour(c.ButtonHilight))};
  const TDataSkinObject* edges = Skin().Element("StatusBarEdges");
  const Image picture =
      ComposeStatusBar(edges, Skin().Element("ExtraImages"), r.Width(), r.Height(), panels,
                       (Style() & SBARS_SIZEGRIP) != 0, colours);
  DibBitmap scratch(picture);
  HDC w = scratch.Dc();
  HGDIOBJ oldFont = SelectObject(w, WindowFont());
  SetTextColor(w, edges && !edges->Bitmap.Empty() ? ResolveSkinColour(edges->NormalColour2)
                                                  : ResolveSkinColour(c.ButtonText));
  const Rect local{0, 0, r.Width(), r.Height()};
  if (list.empty()) {
    const LRESULT info = SendMessageW(bar, SB_GETTEXTLENGTHW, SB_SIMPLEID, 0);
    std::wstring text(size_t(LOWORD(info)) + 1, L'\0');
    SendMessageW(bar, SB_GETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(text.data()));
    text.resize(wcsnlen(text.c_str(), text.size()));
    DrawPanelText(w, {2, 0, local.Right - 2, local.Bottom}, TextAlign::Left, true, text);
  } else {
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].OwnerDraw) continue;
      const Rect pr = StatusPanelRect(list[i].Panel.Reported, local, i + 1 == list.size());
      // A tab before the text centres it, two right-align it.
      std::wstring text = list[i].Text;
      TextAlign align = TextAlign::Left;
      if (text.rfind(L"\t\t", 0) == 0) {
        align = TextAlign::Right;
        text.erase(0, 2);
      } else if (text.rfind(L"\t", 0) == 0) {
        align = TextAlign::Centre;
        text.erase(0, 1);
      }
      if (align == TextAlign::Right) {
        const SIZE s = MeasureText(w, text, DT_EXPANDTABS, pr);
        DrawPanelText(w, {pr.Right - 2 - s.cx, pr.Top, pr.Right - 2, pr.Bottom}, TextAlign::Left,
                      true, text);
      } else {
        DrawPanelText(w, {pr.Left + 2, pr.Top, pr.Right - 2, pr.Bottom}, align, true, text);
      }
    }
  }
  SelectObject(w, oldFont);
  BitBlt(dc, r.Left, r.Top, r.Width(), r.Height(), w, 0, 0, SRCCOPY);
  // Owner-drawn panels only are handed to their owner, over the skin's frame.
  HWND parent = GetParent(bar);
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].OwnerDraw || !parent) continue;
    RECT pr;
    if (!SendMessageW(bar, SB_GETRECT, WPARAM(i), reinterpret_cast<LPARAM>(&pr))) continue;
    DRAWITEMSTRUCT d{};
    d.CtlID = UINT(GetDlgCtrlID(bar));
    d.itemID = UINT(i);
    d.hwndItem = bar;
    d.hDC = dc;
    d.rcItem = {pr.left + 2 + r.Left, pr.top + 2 + r.Top, pr.right - 2 + r.Left,
                pr.bottom - 2 + r.Top};
    d.itemData = ULONG_PTR(list[i].Data);
    SendMessageW(parent, WM_DRAWITEM, WPARAM(d.CtlID), reinterpret_cast<LPARAM>(&d));
  }
}

// Progress bars.

bool TSkinProgress::BeforeMessage(ControlMessage& m,
                                  const std::function<void(ControlMessage&)>& previous) {
  const TDataSkinBorder* e = Element();
  const bool picture = e && !e->Bitmap.Empty();
  if (m.Msg == WM_PAINT && picture) {
    PaintClient(m);
    return false;
  }
  if (m.Msg == WM_ERASEBKGND && picture) {
    m.Result = 1;
    return false;
  }
  return TSkinControl::BeforeMessage(m, previous);
}

void TSkinProgress::DrawControl(HDC dc, Rect r) {
  const TDataSkinBorder* e = Element();
  if (!e || e->Bitmap.Empty()) return;
  const int pos = int(SendMessageW(Handle(), PBM_GETPOS, 0, 0));
  const int min = int(SendMessageW(Handle(), PBM_GETRANGE, TRUE, 0));
  const int max = int(SendMessageW(Handle(), PBM_GETRANGE, FALSE, 0));
  const bool vertical = (Style() & PBS_VERTICAL) != 0;
  BlitImage(dc, r.Left, r.Top,
            ComposeProgress(*e, r.Width(), r.Height(), pos, min, max, vertical, FaceColour()));
}

// Track bars.

bool TSkinTrackBar::BeforeMessage(ControlMessage& m,
                                  const std::function<void(ControlMessage&)>& previous) {
  if ((m.Msg == WM_NOTIFY || m.Msg == kCnNotify) && m.LParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(m.LParam);
    if (header->code == UINT(NM_CUSTOMDRAW) && header->hwndFrom == Handle()) {
      m.Result = CustomDraw(*reinterpret_cast<const NMCUSTOMDRAW*>(m.LParam));
      return false;
    }
  }
  return TSkinControl::BeforeMessage(m, previous);
}

intptr_t TSkinTrackBar::CustomDraw(const NMCUSTOMDRAW& cd) {
  const CustomDrawAnswer a = TrackBarCustomDraw(unsigned(cd.dwDrawStage), unsigned(cd.dwItemSpec));
  if (a.Draw == TrackBarDraw::Channel) DrawChannel(cd.hdc);
  if (a.Draw == TrackBarDraw::Thumb) DrawThumb(cd.hdc);
  return a.Result;
}

void TSkinTrackBar::DrawChannel(HDC dc) {
  RECT cr;
  SendMessageW(Handle(), TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&cr));
  const bool vertical = (Style() & TBS_VERT) != 0;
  const TDataSkinObject* vert = Skin().Element("TRACKVERT");
  const TDataSkinObject* horz = Skin().Element("TRACK");
  if (vertical && vert && !vert->Bitmap.Empty()) {
    // The channel is reported lying down; a standing bar swaps the coordinates.
    const Rect r{cr.top, cr.left, cr.bottom, cr.right};
    const DibBitmap strip(vert->Bitmap);
    StretchVertical(dc, r, strip, false, 1, 1, vert->GetMargins());
  } else if (horz && !horz->Bitmap.Empty()) {
    const DibBitmap strip(horz->Bitmap);
    StretchHorizontal(dc, ToRect(cr), strip, false, 1, 1, horz->GetMargins());
  }
}

void TSkinTrackBar::DrawThumb(HDC dc) {
  if (!IsWindow(Handle())) return;
  RECT tr;
  SendMessageW(Handle(), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&tr));
  const bool vertical = (Style() & TBS_VERT) != 0;
  const TDataSkinObject* e = nullptr;
  if (vertical) e = Skin().Element("Trackbar.ThumbVert");
  if (!e || e->Bitmap.Empty()) e = Skin().Element("Trackbar.ThumbHorz");
  if (e && !e->Bitmap.Empty()) {
    BlitMaskedFrame(dc, ToRect(tr), e->Bitmap, 5, 2);
    return;
  }
  HPEN pen = CreatePen(PS_SOLID, 1, ResolveSkinColour(Skin().Colours.ButtonShadow));
  HGDIOBJ old = SelectObject(dc, pen);
  Rectangle(dc, tr.left, tr.top, tr.right, tr.bottom);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Up-down buttons.

bool TSkinUpDown::BeforeMessage(ControlMessage& m,
                                const std::function<void(ControlMessage&)>& previous) {
  // Released before the system's own button-up, so a paint inside it draws the arrows released.
  return PressedButtonMessage(m, previous, ReleaseOrder::StateFirst);
}

void TSkinUpDown::AfterMessage(ControlMessage& m) {
  switch (m.Msg) {
    case WM_MOUSEMOVE:
      SetMouseBit(kHot, true);
      TrackMouseLeave();
      PaintFrame(0);
      break;
    case WM_MOUSELEAVE:
    case kCmMouseLeave:
      SetMouseBit(kHot | kPressed, false);
      PaintFrame(0);
      break;
    default:
      TSkinControl::AfterMessage(m);
      break;
  }
}

void TSkinUpDown::DrawControl(HDC dc, Rect r) {
  if (r.IsEmpty()) return;
  if (InEdit) {
    // Inside an edit the buttons keep clear of the edit's border: white around them.
    FillSolid(dc, r, RGB(255, 255, 255));
    RECT own, edit;
    if (GetWindowRect(Handle(), &own) && GetWindowRect(GetParent(Handle()), &edit)) {
      const Rect keep = UpDownInsideEdit(ToRect(own), ToRect(edit));
      r = {r.Left + keep.Left - own.left, r.Top + keep.Top - own.top,
           r.Left + keep.Right - own.left, r.Top + keep.Bottom - own.top};
      if (r.IsEmpty()) return;
    }
  }
  const bool horizontal = (Style() & UDS_HORZ) != 0;
  POINT cursor;
  GetCursorPos(&cursor);
  ScreenToClient(Handle(), &cursor);
  const UpDownHalves halves = SplitUpDown({0, 0, r.Width(), r.Height()}, horizontal);
  auto over = [&](Rect h) {
    return cursor.x >= h.Left && cursor.x < h.Right && cursor.y >= h.Top && cursor.y < h.Bottom;
  };
  const ControlState s = CurrentState();
  const TSkinColours& c = Skin().Colours;
  const UpDownColours colours{FaceColour(), Colour(ResolveSkinColour(c.ButtonShadow)),
                              Colour(ResolveSkinColour(c.ButtonDkShadow))};
  const TDataSkinBorder* e = Skin().BorderElement(horizontal ? "UpDown.Horz" : "UpDown.Vert");
  if (e && e->Bitmap.Empty()) e = nullptr;
  BlitImage(
      dc, r.Left, r.Top,
      ComposeUpDown(e, r.Width(), r.Height(), horizontal, UpDownState(s, over(halves.First.Area)),
                    UpDownState(s, over(halves.Second.Area)), colours, e ? &e->Bitmap2 : nullptr));
}

// Edits.

void TSkinEdit::AfterMessage(ControlMessage& m) {
  switch (m.Msg) {
    case WM_PAINT: {
      // The skin's border lies outside the client: an edit whose client is the whole window
      // (one that draws its own border) has none, and its window's DC is not asked for.
      RECT w, c;
      if (spinLooked_ && GetWindowRect(Handle(), &w) && GetClientRect(Handle(), &c) &&
          !EditHasBorder(w.right - w.left, w.bottom - w.top, c.right, c.bottom, false))
        break;
      PaintFrame(0);
      break;
    }
    case WM_NCPAINT:
      PaintFrame(0);
      break;
    default:
      TSkinControl::AfterMessage(m);
      break;
  }
}

void TSkinEdit::AttachSpin() {
  spinLooked_ = true;
  for (HWND c = GetWindow(Handle(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char name[64] = {};
    GetClassNameA(c, name, sizeof name);
    const std::string lower = core::LowerAscii(name);
    if (lower != "msctls_updown32" && lower.find("spin") == std::string::npos &&
        lower.find("updown") == std::string::npos)
      continue;
    if (TSkinControl::FromWindow(c)) return;
    auto upDown = std::make_unique<TSkinUpDown>(Settings());
    upDown->InEdit = true;
    if (upDown->AttachWindow(c)) upDown_ = std::move(upDown);
    return;
  }
}

void TSkinEdit::SkinChanged() {
  if (upDown_) upDown_->SetSkin(Settings().Skin);
  TSkinControl::SkinChanged();
}

void TSkinEdit::DrawControl(HDC dc, Rect r) {
  if (!spinLooked_ && Settings().SkinControls.Has(xcSpin)) AttachSpin();
  RECT client;
  GetClientRect(Handle(), &client);
  if (!EditHasBorder(r.Width(), r.Height(), client.right, client.bottom, false)) return;
  FrameSolid(dc, r, ResolveSkinColour(Skin().Colours.ButtonShadow));
  FrameSolid(dc, {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, RGB(255, 255, 255));
  FrameSolid(dc, {r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2}, RGB(255, 255, 255));
}

// Combo boxes.

TSkinComBox::~TSkinComBox() {
  // Gives the edit back its own procedure before the base detaches.
  Detach();
  ReleaseEdit();
}

bool TSkinComBox::AttachWindow(HWND window, bool recolor) {
  if (!TSkinControl::AttachWindow(window, recolor)) return false;
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!GetComboBoxInfo(window, &info)) return true;
  const DWORD type = Style() & 3;
  if ((type == CBS_DROPDOWN) && info.hwndItem && info.hwndItem != window) {
    // The edit is subclassed through the subclass chain, so Unicode windows keep their text.
    if (winui::SetSubclass(info.hwndItem, EditProc, kEditSubclassId,
                           reinterpret_cast<DWORD_PTR>(this)))
      edit_ = info.hwndItem;
  }
  return true;
}

void TSkinComBox::ReleaseEdit() {
  if (!edit_) return;
  winui::RemoveSubclass(edit_, EditProc, kEditSubclassId);
  edit_ = nullptr;
}

void TSkinComBox::RestoreControl() {
  ReleaseEdit();
  TSkinControl::RestoreControl();
}

LRESULT CALLBACK TSkinComBox::EditProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<TSkinComBox*>(data);
  const LRESULT result = winui::DefSubclass(window, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT:
      // A combo box painted in its own paint's DC has its button already; the edit does not
      // reach it.
      if (!self->ClientIsWholeWindow()) self->PaintFrame(0);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      self->SetMouseBit(kPressed, true);
      self->RefreshControl();
      break;
    case WM_LBUTTONUP:
      self->SetMouseBit(kPressed, false);
      self->RefreshControl();
      break;
    case WM_NCDESTROY:
      winui::RemoveSubclass(window, EditProc, kEditSubclassId);
      if (self->edit_ == window) self->edit_ = nullptr;
      break;
    default:
      break;
  }
  return result;
}

bool TSkinComBox::BeforeMessage(ControlMessage& m,
                                const std::function<void(ControlMessage&)>& previous) {
  // The system paints into the paint's DC and the skin's button goes over it there.
  if (m.Msg == WM_PAINT && m.WParam == 0 && ClientIsWholeWindow())
    return PaintOverTheSystemsPaint(m, previous);
  return TSkinControl::BeforeMessage(m, previous);
}

void TSkinComBox::AfterMessage(ControlMessage& m) {
  switch (m.Msg) {
    case WM_DRAWITEM:
    case WM_NCPAINT:
      PaintFrame(0);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetMouseBit(kPressed, true);
      PaintFrame(0);
      break;
    case WM_LBUTTONUP:
      SetMouseBit(kPressed, false);
      PaintFrame(0);
      break;
    case WM_MOUSEMOVE:
    case kCmMouseEnter:
      if (IsEnabledNow() && !(MouseState() & kHot)) {
        SetMouseBit(kHot, true);
        PaintFrame(0);
      }
      TrackMouseLeave();
      break;
    case WM_MOUSELEAVE:
    case kCmMouseLeave:
      if (IsEnabledNow()) {
        SetMouseBit(kHot, false);
        PaintFrame(0);
      }
      break;
    default:
      TSkinControl::AfterMessage(m);
      break;
  }
}

void TSkinComBox::DrawControl(HDC dc, Rect r) {
  const TDataSkinObject* button = Skin().Element("ComboButton");
  if (!button || button->Bitmap.Empty() || r.IsEmpty()) return;
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (GetComboBoxInfo(Handle(), &info) && (info.stateButton & STATE_SYSTEM_INVISIBLE)) return;
  const int frame = ControlFrame(SkinControlKind::ComBox, CurrentState());
  const bool left = (GetWindowLongW(Handle(), GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
  if (button->Style == 2) {
    const TDataSkinObject* sunk = Skin().Element("SunkEdge");
    const TDataSkinObject& e = left && sunk && !sunk->Bitmap.Empty() ? *sunk : *button;
    Image work(r.Width(), r.Height(), kMagenta);
    DrawNinePart(work, {0, 0, r.Width(), r.Height()}, e.Bitmap, false, false, true, e.FrameCount,
                 frame, e.GetMargins());
    BlitMasked(dc, r.Left, r.Top, work);
    return;
  }
  const ComboButtonRects b =
      ComboButton({0, 0, r.Width(), r.Height()}, GetSystemMetrics(SM_CXHSCROLL), left);
  auto moved = [&](Rect x) {
    return Rect{x.Left + r.Left, x.Top + r.Top, x.Right + r.Left, x.Bottom + r.Top};
  };
  BlitMaskedFrame(dc, moved(b.Button), button->Bitmap, button->FrameCount, frame);
  if (const TDataSkinObject* extra = Skin().Element("ExtraImages");
      extra && !extra->Bitmap.Empty()) {
    const Rect f = StripFrame(extra->Bitmap, false, extra->FrameCount, frame);
    const Rect g = moved(b.Glyph);
    const Rect c = CentredRect(g, f.Width(), f.Height());
    BlitMaskedFrame(dc, c, extra->Bitmap, extra->FrameCount, frame);
  }
}

}  // namespace skin::win
