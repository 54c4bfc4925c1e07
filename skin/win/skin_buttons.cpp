#include "skin/win/skin_buttons.h"

#include <algorithm>
#include <string>

#include "core/text.h"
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
  return core::SameTextNoCase(winui::GetEnumProp(control, name).value_or(""), "True");
}

// Tag 5555 or the skin's xoTransparent: the control is drawn on its parent's background.
bool DrawsOnParent(const winui::TObject* control, const ControlSkinSettings& settings) {
  return control && (winui::GetOrdProp(control, "Tag").value_or(0) == 5555 ||
                     settings.Options.Has(xoTransparent));
}

// What a control is composed on: its parent's background, or its face colour.
Image BackgroundOf(HWND window, bool onParent, int width, int height, Colour face) {
  return onParent ? ParentBackground(window, width, height, face) : Image(width, height, face);
}

// The control's "Glyph" bitmap, read through its published handle.
Image GlyphOf(const winui::TObject* control) {
  const winui::TObject* glyph = winui::GetObjectProp(control, "Glyph");
  const auto handle = winui::GetOrdProp(glyph, "Handle");
  if (!handle || *handle == 0) return {};
  return ImageOfBitmap(reinterpret_cast<HBITMAP>(static_cast<intptr_t>(*handle)));
}

// The shift state of a mouse message's key flags, as the class library names its members.
std::string ShiftStateText(WPARAM keys) {
  std::string out;
  auto add = [&out](bool on, const char* name) {
    if (!on) return;
    if (!out.empty()) out += ",";
    out += name;
  };
  add((keys & MK_SHIFT) != 0, "ssShift");
  add(GetKeyState(VK_MENU) < 0, "ssAlt");
  add((keys & MK_CONTROL) != 0, "ssCtrl");
  add((keys & MK_LBUTTON) != 0, "ssLeft");
  add((keys & MK_RBUTTON) != 0, "ssRight");
  add((keys & MK_MBUTTON) != 0, "ssMiddle");
  return "[" + out + "]";
}

}  // namespace

// Push buttons.

int TSkinButton::CurrentFrame() const { return ControlFrame(Kind(), CurrentState()); }

bool TSkinButton::AttachWindow(HWND window, bool recolor) {
  if (!TSkinControl::AttachWindow(window, recolor)) return false;
  const winui::TObject* control = Control();
  // Buttons of these families take the press themselves: it is not forwarded to them.
  const std::string name = control ? core::LowerCase(control->ClassName()) : std::string();
  ModeFlag =
      name.rfind("trz", 0) == 0 || name.rfind("tel", 0) == 0 ? kModePressNotForwarded : kModeUsual;
  transparent_ = DrawsOnParent(control, Settings());
  return true;
}

Image TSkinButton::Background(int width, int height) const {
  return BackgroundOf(Handle(), transparent_, width, height, FaceColour());
}

void TSkinButton::ForwardMouseDown(const ControlMessage& m) {
  winui::TObject* control = Control();
  if (!control) return;
  RECT w{};
  GetWindowRect(Handle(), &w);
  POINT p{short(LOWORD(LPARAM(m.LParam))), short(HIWORD(LPARAM(m.LParam)))};
  // The message's 16-bit coordinates cannot say where a press on a very large control was.
  if (w.right - w.left > 32768 || w.bottom - w.top > 32768) {
    GetCursorPos(&p);
    ScreenToClient(Handle(), &p);
  }
  winui::CallMethod(
      control, "MouseDown",
      {"mbLeft", ShiftStateText(WPARAM(m.WParam)), std::to_string(p.x), std::to_string(p.y)});
}

bool TSkinButton::BeforeMessage(ControlMessage& m,
                                const std::function<void(ControlMessage&)>& previous) {
  if (!HasPicture()) return TSkinControl::BeforeMessage(m, previous);
  if (AnswerWholePaint(m)) return false;
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The press is the skin's: the system button never sees it, so it neither draws itself
      // pressed nor clicks; the release decides.
      // The capture is taken before the focus moves, as the system's button takes it: leaving the
      // previous control may show a modal box (an error of its exit handler), which takes the
      // capture and the release with it. The press then ends here; taken after the box, the
      // capture would wait for a release that never comes and hold every later click.
      SetMouseBit(kPressed | kHot, true);
      capturing_ = true;
      SetCapture(Handle());
      if (GetFocus() != Handle()) SetFocus(Handle());
      m.Result = 0;
      if (!capturing_ || GetCapture() != Handle()) {
        capturing_ = false;
        SetMouseBit(kPressed | kHot, false);
        PaintFrame(0);
        return false;
      }
      PaintFrame(0);
      // Last: the handler may end this button and this object with it.
      if (ModeFlag != kModePressNotForwarded) ForwardMouseDown(m);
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
    // The rectangle places the text; it does not clip it, or a last letter whose ink reaches a
    // pixel past the measured width loses that column.
    DrawTextW(dc, text.c_str(), int(text.size()), &rr,
              align | DT_WORDBREAK | DT_EXPANDTABS | DT_NOCLIP);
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
  const Composed now{r.Width(),      r.Height(),     frame,        Text(),
                     IsEnabledNow(), IsFocusedNow(), WindowFont(), &Skin()};
  if (transparent_ || !picture_ || !(now == composed_)) {
    Image work = Background(r.Width(), r.Height());
    const Rect local{0, 0, r.Width(), r.Height()};
    skin::DrawElementFrame(work, local, Skin().Buttons, 5, frame);
    picture_ = std::make_unique<DibBitmap>(work);
    HGDIOBJ oldFont = SelectObject(picture_->Dc(), now.Font);
    SetTextColor(picture_->Dc(), TextColourFor(frame, now.Enabled));
    DrawCaption(picture_->Dc(), local, true);
    SelectObject(picture_->Dc(), oldFont);
    composed_ = now;
  }
  BitBlt(dc, r.Left, r.Top, r.Width(), r.Height(), picture_->Dc(), 0, 0, SRCCOPY);
}

// Glyph buttons.

void TSkinBitButton::DrawControl(HDC dc, Rect r) { DrawGlyphButton(dc, r, false); }

void TSkinBitButton::DrawGlyphButton(HDC dc, Rect r, bool speedButton) {
  if (!HasPicture() || r.IsEmpty()) return;
  const winui::TObject* control = Control();
  const int frame = CurrentFrame();
  const bool enabled = IsEnabledNow();
  const int w = r.Width(), h = r.Height();
  const Rect local{0, 0, w, h};
  Image work = Background(w, h);
  if (!speedButton || SpeedButtonDrawsFrame(frame, PropIsTrue(control, "Flat")))
    skin::DrawElementFrame(work, local, Skin().Buttons, 5, frame);

  const Image glyph = GlyphOf(control);
  const int numGlyphs = std::max(1, int(winui::GetOrdProp(control, "NumGlyphs").value_or(1)));
  const int gw = glyph.Empty() ? 0 : glyph.Width() / numGlyphs;
  const int gh = glyph.Empty() ? 0 : glyph.Height();
  ReadText();
  HFONT font = WindowFont();
  const COLORREF ink = TextColourFor(frame, enabled);
  if (speedButton && (gw == 0 || gh == 0)) {
    // A speed button without a glyph: its caption centred, as on a push button.
    DibBitmap scratch(work);
    HGDIOBJ oldFont = SelectObject(scratch.Dc(), font);
    SetTextColor(scratch.Dc(), ink);
    DrawCaption(scratch.Dc(), local, true);
    SelectObject(scratch.Dc(), oldFont);
    BitBlt(dc, r.Left, r.Top, w, h, scratch.Dc(), 0, 0, SRCCOPY);
    return;
  }

  GlyphButtonInput in;
  in.Width = w;
  in.Height = h;
  in.GlyphWidth = gw;
  in.GlyphHeight = gh;
  in.Layout = GlyphLayoutOfName(winui::GetEnumProp(control, "Layout").value_or(""));
  in.Margin = int(winui::GetOrdProp(control, "Margin").value_or(-1));
  in.Spacing = int(winui::GetOrdProp(control, "Spacing").value_or(-1));
  in.AlignCentre =
      !speedButton &&
      core::SameTextNoCase(winui::GetEnumProp(control, "Alignment").value_or(""), "taCenter");
  in.SpeedButton = speedButton;
  const std::wstring text = ReplaceFirstWide(Text(), L"||", L"\r\n");
  if (!text.empty()) {
    HDC measure = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = SelectObject(measure, font);
    const SIZE s =
        MeasureText(measure, text, DT_WORDBREAK, GlyphButtonTextBox(local, in.Layout, gw, gh));
    SelectObject(measure, oldFont);
    DeleteDC(measure);
    in.TextWidth = s.cx;
    in.TextHeight = s.cy;
  }
  const GlyphButtonLayout l = LayoutGlyphButton(in);
  DrawGlyph(work, l.GlyphX, l.GlyphY, glyph, numGlyphs, GlyphIndexForFrame(frame));

  DibBitmap scratch(work);
  HDC wdc = scratch.Dc();
  if (!text.empty()) {
    HGDIOBJ oldFont = SelectObject(wdc, font);
    SetTextColor(wdc, ink);
    const int oldMode = SetBkMode(wdc, TRANSPARENT);
    const UINT align = l.TextAlignment == TextAlign::Right    ? DT_RIGHT
                       : l.TextAlignment == TextAlign::Centre ? DT_CENTER
                                                              : DT_LEFT;
    RECT t{l.TextX, l.TextY, l.TextX + in.TextWidth, l.TextY + in.TextHeight};
    DrawTextW(wdc, text.c_str(), int(text.size()), &t, align | DT_WORDBREAK | DT_NOCLIP);
    SetBkMode(wdc, oldMode);
    SelectObject(wdc, oldFont);
    if (IsFocusedNow() && !Settings().Options.Has(xoNoFocusRect)) {
      RECT f{t.left - 2, t.top - 2, t.right + 2, t.bottom + 2};
      DrawFocusRect(wdc, &f);
    }
  }
  BitBlt(dc, r.Left, r.Top, w, h, wdc, 0, 0, SRCCOPY);
}

// Speed buttons.

bool TSkinSpeedButton::BeforeMessage(ControlMessage& m,
                                     const std::function<void(ControlMessage&)>& previous) {
  if (!HasPicture()) return TSkinControl::BeforeMessage(m, previous);
  // The button's own release (its click) still sees it pressed.
  return PressedButtonMessage(m, previous, ReleaseOrder::ControlFirst);
}

int TSkinSpeedButton::CurrentFrame() const {
  ControlState s = CurrentState();
  s.Focused = false;
  s.Down = PropIsTrue(ControlObjectOf(Handle()), "Down");
  return ControlFrame(SkinControlKind::SpeedButton, s);
}

void TSkinSpeedButton::DrawControl(HDC dc, Rect r) { DrawGlyphButton(dc, r, true); }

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
  ModeFlag = Control() != nullptr && !Strip().Empty() ? kModePaintsWhole : kModeBoxOverSystem;
  lastCheck_ = 0;
  transparent_ = DrawsOnParent(Control(), Settings());
  return true;
}

bool TSkinCheckBox::BeforeMessage(ControlMessage& m,
                                  const std::function<void(ControlMessage&)>& previous) {
  if (!TSkinControl::BeforeMessage(m, previous)) return false;
  if (ModeFlag == kModePaintsWhole && (m.Msg == WM_PAINT || m.Msg == WM_PRINTCLIENT)) {
    PaintClient(m);
    return false;
  }
  // The system paints into the paint's DC and the box goes over it there.
  if (ModeFlag == kModeBoxOverSystem && m.Msg == WM_PAINT && m.WParam == 0 && ClientIsWholeWindow())
    return PaintOverTheSystemsPaint(m, previous);
  if (m.Msg == WM_ERASEBKGND && (ModeFlag == kModePaintsWhole || transparent_)) {
    // Painted whole, the parent's background included: erasing first would only paint the
    // parent twice.
    if (ModeFlag == kModeBoxOverSystem)
      PaintParentBackground(Handle(), reinterpret_cast<HDC>(m.WParam));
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
    ModeFlag = kModeBoxOverSystem;
    return;
  }
  if (r.IsEmpty()) return;
  const int n = StripFrames();
  const int bw = Strip().Width() / n, bh = Strip().Height();
  const bool textLeft = (Style() & BS_LEFTTEXT) != 0;
  const Rect local{0, 0, r.Width(), r.Height()};
  const CheckLayout l = LayoutCheckBox(local, bw, bh, textLeft, Radio());
  if (ModeFlag == kModeBoxOverSystem) {
    // Only the box, over the system's painting.
    BlitMaskedFrame(
        dc, {r.Left + l.Box.Left, r.Top + l.Box.Top, r.Left + l.Box.Right, r.Top + l.Box.Bottom},
        Strip(), n, BoxFrame());
    return;
  }
  ReadText();
  const COLORREF ink =
      IsEnabledNow() ? ResolveSkinColour(Skin().Colours.ButtonText) : GetSysColor(COLOR_BTNSHADOW);
  const Composed now{r.Width(), r.Height(), BoxFrame(),   Text(), IsFocusedNow(),
                     ink,       textLeft,   WindowFont(), &Skin()};
  // On the face colour the picture is kept while nothing drawn on it changed; on the parent's
  // background it is composed at every paint (the parent may have changed under it).
  if (transparent_ || !picture_ || !(now == composed_)) {
    // Transparent: no face fill, the box and text go on the parent's background.
    Image work = BackgroundOf(Handle(), transparent_, r.Width(), r.Height(), FaceColour());
    skin::BlitMaskedFrame(work, l.Box, Strip(), n, now.Frame);
    picture_ = std::make_unique<DibBitmap>(work);
    HDC w = picture_->Dc();
    HGDIOBJ oldFont = SelectObject(w, now.Font);
    SetTextColor(w, ink);
    SetBkMode(w, TRANSPARENT);
    const UINT align = textLeft ? DT_RIGHT : DT_LEFT;
    const UINT flags = align | DT_WORDBREAK | DT_EXPANDTABS;
    const SIZE s = MeasureText(w, Text(), flags, l.Text);
    const int top = l.Text.Top + (l.Text.Height() - s.cy) / 2;
    const Rect t{l.Text.Left, top, l.Text.Right, top + s.cy};
    if (now.Focused && !Settings().Options.Has(xoNoFocusRect)) DrawTextFocus(w, flags, t);
    RECT rr{t.Left, t.Top, t.Right, t.Bottom};
    if (!Text().empty()) DrawTextW(w, Text().c_str(), int(Text().size()), &rr, flags | DT_NOCLIP);
    SelectObject(w, oldFont);
    composed_ = now;
  }
  BitBlt(dc, r.Left, r.Top, r.Width(), r.Height(), picture_->Dc(), 0, 0, SRCCOPY);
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
