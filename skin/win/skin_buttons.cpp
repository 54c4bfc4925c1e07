#include "skin/win/skin_buttons.h"

#include <algorithm>

#include "skin/core/primitives.h"
#include "skin/win/skin_blit.h"
#include "winui/class_info.h"

namespace skin::win {

namespace {

constexpr UINT kCmDialogKey = 0xB000 + 5, kCmFocusChanged = 0xB000 + 7, kCmMouseLeave = 0xB000 + 20,
               kCmExit = 0xB000 + 52;

bool CursorInside(HWND window, LPARAM lParam) {
  RECT c;
  GetClientRect(window, &c);
  const POINT p{short(LOWORD(lParam)), short(HIWORD(lParam))};
  return PtInRect(&c, p) != FALSE;
}

bool PropIsTrue(const winui::TObject* control, const char* name) {
  return winui::GetEnumProp(control, name).value_or("") == "True";
}

}  // namespace

// Push buttons.

int TSkinButton::CurrentFrame() const { return ControlFrame(Kind(), CurrentState()); }

bool TSkinButton::BeforeMessage(ControlMessage& m,
                                const std::function<void(ControlMessage&)>& previous) {
  if (!HasPicture()) return TSkinControl::BeforeMessage(m, previous);
  switch (m.Msg) {
    case WM_PAINT:
      PaintClient(m);
      return false;
    case WM_ERASEBKGND:
      m.Result = 1;
      return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The press is the skin's: the system button never sees it, so it neither draws itself
      // pressed nor clicks; the release decides.
      if (!IsFocusedNow()) SetFocus(Handle());
      SetMouseBit(kPressed | kHot, true);
      capturing_ = true;
      SetCapture(Handle());
      PaintFrame(0);
      m.Result = 0;
      return false;
    case WM_MOUSEMOVE:
      if (capturing_) {
        const bool inside = CursorInside(Handle(), LPARAM(m.LParam));
        if (inside != ((MouseState() & kPressed) != 0)) {
          SetMouseBit(kPressed | kHot, inside);
          PaintFrame(0);
        }
        m.Result = 0;
        return false;
      }
      return TSkinControl::BeforeMessage(m, previous);
    case WM_LBUTTONUP:
      if (capturing_) {
        const bool click =
            (MouseState() & kPressed) != 0 && CursorInside(Handle(), LPARAM(m.LParam));
        capturing_ = false;
        SetMouseBit(kPressed, false);
        if (!click) SetMouseBit(kHot, false);
        if (GetCapture() == Handle()) ReleaseCapture();
        PaintFrame(0);
        m.Result = 0;
        // Last: the click's handler may end this button, its form and this object with them.
        if (click) Click();
        return false;
      }
      return TSkinControl::BeforeMessage(m, previous);
    case WM_CAPTURECHANGED:
      if (capturing_) {
        capturing_ = false;
        SetMouseBit(kPressed | kHot, false);
        PaintFrame(0);
      }
      return TSkinControl::BeforeMessage(m, previous);
    default:
      return TSkinControl::BeforeMessage(m, previous);
  }
}

void TSkinButton::Click() {
  // Sent, as the system's button does at the release, so the click has run when the release
  // returns. Nothing of this object is used after the send: the handler may destroy it.
  const HWND button = Handle();
  HWND parent = GetParent(button);
  if (!parent) return;
  const int id = GetDlgCtrlID(button);
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void TSkinButton::AfterMessage(ControlMessage& m) {
  if (!HasPicture()) {
    TSkinControl::AfterMessage(m);
    return;
  }
  switch (m.Msg) {
    case WM_SETTEXT:
      ReadText();
      PaintFrame(0);
      break;
    case WM_KEYDOWN:
      if (m.WParam == VK_SPACE) {
        SetMouseBit(kPressed, true);
        RefreshControl();
      }
      break;
    case WM_KEYUP:
      if (m.WParam == VK_SPACE) {
        SetMouseBit(kPressed, false);
        RefreshControl();
      }
      break;
    case WM_MOUSEMOVE:
      if (IsEnabledNow() && !(MouseState() & kHot)) {
        SetMouseBit(kHot, true);
        RefreshControl();
      }
      TrackMouseLeave();
      break;
    case WM_MOUSELEAVE:
    case kCmMouseLeave:
      if (!capturing_ && MouseState() != 0) {
        SetMouseBit(kHot | kPressed, false);
        RefreshControl();
      }
      break;
    case kCmDialogKey:
    case kCmFocusChanged:
    case BM_SETSTATE:
    case BM_SETSTYLE:
      // The system button draws itself at once on these; the skin draws over it again.
      RefreshControl();
      break;
    default:
      TSkinControl::AfterMessage(m);
      break;
  }
}

COLORREF TSkinButton::TextColourFor(int frame, bool enabled) const {
  const TDataSkinButton& b = Skin().Buttons;
  if (!enabled) return GetSysColor(COLOR_BTNSHADOW);
  if (frame == 1 && b.HasNormalColour2) return ResolveSkinColour(b.NormalColour2);
  if (frame == 4 && b.HasMouseOverColour2) return ResolveSkinColour(b.MouseOverColour2);
  if (frame == 2 && b.HasPressedColour2) return ResolveSkinColour(b.PressedColour2);
  return ResolveSkinColour(Skin().Colours.ButtonText);
}

void TSkinButton::DrawCaption(HDC dc, Rect r, bool centred) {
  // "||" in a caption breaks the line there (the first one only).
  const std::wstring text = ReplaceFirstWide(Text(), L"||", L"\r\n");
  if (!text.empty()) {
    const UINT align = centred ? DT_CENTER : DT_LEFT;
    const Rect inner{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
    const SIZE s = MeasureText(dc, text, align | DT_WORDBREAK | DT_EXPANDTABS, inner);
    const Rect t = ButtonCaptionRect(r, s.cx, s.cy, centred);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    RECT rr{t.Left, t.Top, t.Right, t.Bottom};
    DrawTextW(dc, text.c_str(), int(text.size()), &rr, align | DT_WORDBREAK | DT_EXPANDTABS);
    SetBkMode(dc, oldMode);
    if (IsFocusedNow() && !Settings().Options.Has(xoNoFocusRect)) {
      RECT f{t.Left - 2, t.Top - 2, t.Right + 2, t.Bottom + 2};
      DrawFocusRect(dc, &f);
    }
  }
}

void TSkinButton::DrawControl(HDC dc, Rect r) {
  if (!HasPicture() || r.IsEmpty()) return;
  const int frame = CurrentFrame();
  Image work(r.Width(), r.Height(), FaceColour());
  const Rect local{0, 0, r.Width(), r.Height()};
  skin::DrawElementFrame(work, local, Skin().Buttons, 5, frame);
  DibBitmap scratch(work);
  HGDIOBJ oldFont = SelectObject(scratch.Dc(), WindowFont());
  SetTextColor(scratch.Dc(), TextColourFor(frame, IsEnabledNow()));
  DrawCaption(scratch.Dc(), local, true);
  SelectObject(scratch.Dc(), oldFont);
  BitBlt(dc, r.Left, r.Top, r.Width(), r.Height(), scratch.Dc(), 0, 0, SRCCOPY);
}

// Speed buttons.

bool TSkinSpeedButton::BeforeMessage(ControlMessage& m,
                                     const std::function<void(ControlMessage&)>& previous) {
  if (!HasPicture()) return TSkinControl::BeforeMessage(m, previous);
  switch (m.Msg) {
    case WM_PAINT:
      PaintClient(m);
      return false;
    case WM_ERASEBKGND:
      m.Result = 1;
      return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      previous(m);
      SetMouseBit(kPressed, true);
      PaintFrame(0);
      return false;
    case WM_LBUTTONUP:
      previous(m);
      SetMouseBit(kPressed, false);
      PaintFrame(0);
      return false;
    default:
      return TSkinControl::BeforeMessage(m, previous);
  }
}

int TSkinSpeedButton::CurrentFrame() const {
  ControlState s = CurrentState();
  s.Focused = false;
  s.Down = PropIsTrue(ControlObjectOf(Handle()), "Down");
  return ControlFrame(SkinControlKind::SpeedButton, s);
}

void TSkinSpeedButton::DrawControl(HDC dc, Rect r) {
  if (!HasPicture() || r.IsEmpty()) return;
  const int frame = CurrentFrame();
  Image work(r.Width(), r.Height(), FaceColour());
  const Rect local{0, 0, r.Width(), r.Height()};
  if (SpeedButtonDrawsFrame(frame, PropIsTrue(ControlObjectOf(Handle()), "Flat")))
    skin::DrawElementFrame(work, local, Skin().Buttons, 5, frame);
  DibBitmap scratch(work);
  HGDIOBJ oldFont = SelectObject(scratch.Dc(), WindowFont());
  SetTextColor(scratch.Dc(), TextColourFor(frame, IsEnabledNow()));
  DrawCaption(scratch.Dc(), local, true);
  SelectObject(scratch.Dc(), oldFont);
  BitBlt(dc, r.Left, r.Top, r.Width(), r.Height(), scratch.Dc(), 0, 0, SRCCOPY);
}

// Check boxes and radio buttons.

const Image& TSkinCheckBox::Strip() const {
  return Radio() ? Skin().Buttons.RadioBitmap : Skin().Buttons.CheckBitmap;
}

int TSkinCheckBox::StripFrames() const {
  return std::max(1, Radio() ? Skin().Buttons.RadioButtonFrame : Skin().Buttons.CheckButtonFrame);
}

bool TSkinCheckBox::AttachWindow(HWND window, bool recolor) {
  if (!TSkinControl::AttachWindow(window, recolor)) return false;
  // A control of the class library is painted whole by the skin; a plain window keeps the
  // system's painting and gets the skin's box over it.
  ModeFlag = Control() != nullptr && !Strip().Empty() ? 1 : 0;
  lastCheck_ = 0;
  return true;
}

bool TSkinCheckBox::BeforeMessage(ControlMessage& m,
                                  const std::function<void(ControlMessage&)>& previous) {
  if (!TSkinControl::BeforeMessage(m, previous)) return false;
  if (ModeFlag == 1 && (m.Msg == WM_PAINT || m.Msg == WM_PRINTCLIENT)) {
    PaintClient(m);
    return false;
  }
  if (ModeFlag == 1 && m.Msg == WM_ERASEBKGND) {
    m.Result = 1;
    return false;
  }
  return true;
}

void TSkinCheckBox::AfterMessage(ControlMessage& m) {
  switch (m.Msg) {
    case BM_SETCHECK:
      lastCheck_ = int(m.WParam) + 1;
      RefreshControl();
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case BM_SETSTATE:
    case kCmExit:
      RefreshControl();
      break;
    default:
      TSkinControl::AfterMessage(m);
      break;
  }
}

int TSkinCheckBox::BoxFrame() const {
  const LRESULT state = SendMessageW(Handle(), BM_GETSTATE, 0, 0);
  const LRESULT check = SendMessageW(Handle(), BM_GETCHECK, 0, 0);
  CheckFacts f;
  f.Enabled = IsEnabledNow();
  f.Mark = check == BST_CHECKED         ? CheckMark::Checked
           : check == BST_INDETERMINATE ? CheckMark::Grayed
                                        : CheckMark::Unchecked;
  f.Indeterminate = (state & BST_INDETERMINATE) != 0;
  return CheckBoxFrame(f, StripFrames());
}

int TSkinRadioButton::BoxFrame() const {
  const bool checked = SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  return RadioButtonFrame(checked, IsEnabledNow(), StripFrames());
}

void TSkinCheckBox::DrawControl(HDC dc, Rect r) {
  if (Strip().Empty()) {
    ModeFlag = 0;
    return;
  }
  if (r.IsEmpty()) return;
  const int n = StripFrames();
  const int bw = Strip().Width() / n, bh = Strip().Height();
  const bool textLeft = (Style() & BS_LEFTTEXT) != 0;
  const Rect local{0, 0, r.Width(), r.Height()};
  const CheckLayout l = LayoutCheckBox(local, bw, bh, textLeft, Radio());
  if (ModeFlag == 0) {
    // Only the box, over the system's painting.
    BlitMaskedFrame(
        dc, {r.Left + l.Box.Left, r.Top + l.Box.Top, r.Left + l.Box.Right, r.Top + l.Box.Bottom},
        Strip(), n, BoxFrame());
    return;
  }
  Image work(r.Width(), r.Height(), FaceColour());
  skin::BlitMaskedFrame(work, l.Box, Strip(), n, BoxFrame());
  DibBitmap scratch(work);
  HDC w = scratch.Dc();
  ReadText();
  HGDIOBJ oldFont = SelectObject(w, WindowFont());
  SetTextColor(w, IsEnabledNow() ? ResolveSkinColour(Skin().Colours.ButtonText)
                                 : GetSysColor(COLOR_BTNSHADOW));
  SetBkMode(w, TRANSPARENT);
  const UINT align = textLeft ? DT_RIGHT : DT_LEFT;
  const UINT flags = align | DT_WORDBREAK | DT_EXPANDTABS;
  const SIZE s = MeasureText(w, Text(), flags, l.Text);
  const int top = l.Text.Top + (l.Text.Height() - s.cy) / 2;
  const Rect t{l.Text.Left, top, l.Text.Right, top + s.cy};
  if (IsFocusedNow() && !Settings().Options.Has(xoNoFocusRect)) DrawTextFocus(w, flags, t);
  RECT rr{t.Left, t.Top, t.Right, t.Bottom};
  if (!Text().empty()) DrawTextW(w, Text().c_str(), int(Text().size()), &rr, flags);
  SelectObject(w, oldFont);
  BitBlt(dc, r.Left, r.Top, r.Width(), r.Height(), w, 0, 0, SRCCOPY);
}

// Glyph strips.

Image BuildGlyphStrip(const TDataSkinButton& buttons, int glyphKind) {
  const bool radio = glyphKind == 2;
  const Image& strip = radio ? buttons.RadioBitmap : buttons.CheckBitmap;
  const int n = std::max(1, radio ? buttons.RadioButtonFrame : buttons.CheckButtonFrame);
  if (strip.Empty()) return {};
  const int w = strip.Width() / n, h = strip.Height();
  // 0: a place left empty (the skin has no fifth, mixed frame).
  std::vector<int> frames;
  const int mixed = n == 5 ? 5 : 0;
  if (glyphKind == 1)
    frames = {1, 2, mixed, 1, 2, mixed, 3, 4, mixed};
  else if (glyphKind == 2)
    frames = {1, 2, 1, 2, 3, 4};
  else
    frames = {1, 2, mixed, 1, 2, mixed};
  Image out(w * int(frames.size()), h, kMagenta);
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i] != 0)
      StretchCopy(out, RectOfSize(int(i) * w, 0, w, h), strip,
                  StripFrame(strip, false, n, frames[i]));
  return out;
}

bool TSkinObjImage::AttachWindow(HWND window, bool recolor) {
  if (!TSkinControl::AttachWindow(window, recolor)) return false;
  glyphs_ = BuildGlyphStrip(Skin().Buttons, glyphKind_);
  return true;
}

void TSkinObjImage::SkinChanged() {
  glyphs_ = BuildGlyphStrip(Skin().Buttons, glyphKind_);
  TSkinControl::SkinChanged();
}

}  // namespace skin::win
