#include "skin/win/skin_control.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "skin/core/primitives.h"
#include "skin/win/skin_blit.h"
#include "winui/class_info.h"
#include "winui/subclass.h"

namespace skin::win {

namespace {

constexpr UINT_PTR kSubclassId = 0x4E4C4354;

Rect WindowRectAtOrigin(HWND window, bool& ok) {
  RECT r;
  ok = GetWindowRect(window, &r) != FALSE;
  return {0, 0, r.right - r.left, r.bottom - r.top};
}

TextAlign AlignOfFlags(UINT flags) {
  if (flags & DT_CENTER) return TextAlign::Centre;
  if (flags & DT_RIGHT) return TextAlign::Right;
  return TextAlign::Left;
}

}  // namespace

COLORREF ResolveSkinColour(uint32_t colour) {
  return IsSysColour(colour) ? GetSysColor(int(colour & 0xFF)) : COLORREF(colour & 0xFFFFFF);
}

winui::TObject* ControlObjectOf(HWND window) {
  wchar_t name[64];
  const auto instance = static_cast<unsigned>(reinterpret_cast<uintptr_t>(
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE))));
  swprintf(name, 64, L"ControlOfs%.8X%.8X", instance,
           static_cast<unsigned>(GetWindowThreadProcessId(window, nullptr)));
  return static_cast<winui::TObject*>(GetPropW(window, name));
}

std::wstring WindowTextWide(HWND window) {
  const int n = GetWindowTextLengthW(window);
  if (n <= 0) return {};
  std::wstring text(size_t(n) + 1, L'\0');
  const int got = GetWindowTextW(window, text.data(), n + 1);
  text.resize(size_t(std::max(got, 0)));
  return text;
}

TSkinControl::TSkinControl(SkinControlKind kind, const ControlSkinSettings& settings)
    : kind_(kind), settings_(settings) {}

TSkinControl::~TSkinControl() { Detach(); }

TSkinControl* TSkinControl::FromWindow(HWND window) {
  return static_cast<TSkinControl*>(GetPropW(window, kPropName));
}

bool TSkinControl::AttachWindow(HWND window, bool recolor) {
  if (attached_ || !IsWindow(window) || FromWindow(window) || !settings_.Skin) return false;
  handle_ = window;
  control_ = ControlObjectOf(window);
  if (!winui::SetSubclass(window, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this)))
    return false;
  SetPropW(window, kPropName, this);
  attached_ = true;
  focused_ = GetFocus() == window;
  SetStatus(kAttached);
  ReadText();
  recolor_ = recolor && control_ != nullptr;
  if (recolor_) {
    if (!settings_.Options.Has(xoParentBackGround) &&
        winui::GetEnumProp(control_, "ParentBackground").value_or("") == "True") {
      hadParentBackground_ = winui::SetPropValue(control_, "ParentBackground", "False");
      if (hadParentBackground_) ModeFlag = kModeParentBackgroundOff;
    }
    if (auto c = winui::GetOrdProp(control_, "Color")) {
      // A control that follows its parent has the parent's colour, which may already be the
      // skin's face: what it gets back is the tie to its parent.
      savedParentColor_ = winui::GetEnumProp(control_, "ParentColor").value_or("") == "True";
      savedColor_ = *c;
      savedColorValid_ = winui::SetOrdProp(control_, "Color", int64_t(Face()));
    }
  }
  InvalidateRect(window, nullptr, TRUE);
  return true;
}

void TSkinControl::Detach() {
  if (!attached_) return;
  if (Status() != kDestroyed && IsWindow(handle_)) RestoreControl();
  attached_ = false;
  winui::RemoveSubclass(handle_, SubclassProc, kSubclassId);
  if (FromWindow(handle_) == this) RemovePropW(handle_, kPropName);
  if (IsWindow(handle_))
    RedrawWindow(handle_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
}

void TSkinControl::RestoreControl() {
  // While its window is being destroyed the control object may already be half gone: it is
  // not touched then.
  if (Status() == kDestroyed || !recolor_ || !IsWindow(handle_)) return;
  winui::TObject* control = ControlObjectOf(handle_);
  if (!control) return;
  if (hadParentBackground_) winui::SetPropValue(control, "ParentBackground", "True");
  if (savedColorValid_) {
    winui::SetOrdProp(control, "Color", savedColor_);
    if (savedParentColor_) winui::SetPropValue(control, "ParentColor", "True");
  }
  hadParentBackground_ = savedColorValid_ = savedParentColor_ = false;
}

void TSkinControl::SetSkin(std::shared_ptr<const SkinElements> skin) {
  if (!skin) return;
  settings_.Skin = std::move(skin);
  SkinChanged();
}

void TSkinControl::SkinChanged() {
  if (recolor_ && savedColorValid_ && IsWindow(handle_))
    if (winui::TObject* control = ControlObjectOf(handle_))
      winui::SetOrdProp(control, "Color", int64_t(Face()));
  RefreshControl();
}

LRESULT CALLBACK TSkinControl::SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<TSkinControl*>(data);
  ControlMessage m{msg, intptr_t(wParam), intptr_t(lParam), 0};
  // Known before the control's own handling, which may paint at once.
  if (msg == WM_SETFOCUS) self->focused_ = true;
  if (msg == WM_KILLFOCUS) self->focused_ = false;
  // The control's own handling, through the subclass chain: the text of Unicode windows is
  // never converted on the way.
  self->ControlMessagePath::Handle(m, [window](ControlMessage& mm) {
    mm.Result = winui::DefSubclass(window, mm.Msg, WPARAM(mm.WParam), LPARAM(mm.LParam));
  });
  if (msg == WM_NCDESTROY) self->Destroyed();
  return m.Result;
}

void TSkinControl::Destroyed() {
  SetStatus(kDestroyed);
  attached_ = false;
  winui::RemoveSubclass(handle_, SubclassProc, kSubclassId);
  RemovePropW(handle_, kPropName);
  control_ = nullptr;
  if (OnWindowDestroyed) OnWindowDestroyed(*this);
}

bool TSkinControl::ClientIsWholeWindow() const {
  RECT w, c;
  if (!GetWindowRect(Handle(), &w) || !GetClientRect(Handle(), &c)) return false;
  POINT origin{0, 0};
  ClientToScreen(Handle(), &origin);
  return origin.x == w.left && origin.y == w.top && c.right == w.right - w.left &&
         c.bottom == w.bottom - w.top;
}

bool TSkinControl::PaintOverTheSystemsPaint(ControlMessage& m,
                                            const std::function<void(ControlMessage&)>& previous) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(Handle(), &ps);
  if (dc) {
    ControlMessage paint{m.Msg, reinterpret_cast<intptr_t>(dc), 0, 0};
    previous(paint);
    RECT c;
    GetClientRect(Handle(), &c);
    DrawControl(dc, {0, 0, c.right, c.bottom});
  }
  EndPaint(Handle(), &ps);
  m.Result = 0;
  return false;
}

bool TSkinControl::BeforeMessage(ControlMessage& m,
                                 const std::function<void(ControlMessage&)>& previous) {
  if (m.Msg == WM_MOUSELEAVE) tracking_ = false;
  return ControlMessagePath::BeforeMessage(m, previous);
}

bool TSkinControl::AnswerWholePaint(ControlMessage& m) {
  if (m.Msg == WM_PAINT) {
    PaintClient(m);
    return true;
  }
  if (m.Msg == WM_ERASEBKGND) {
    m.Result = 1;
    return true;
  }
  return false;
}

bool TSkinControl::PressedButtonMessage(ControlMessage& m,
                                        const std::function<void(ControlMessage&)>& previous,
                                        ReleaseOrder order) {
  if (AnswerWholePaint(m)) return false;
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      previous(m);
      SetMouseBit(kPressed, true);
      PaintFrame(0);
      return false;
    case WM_LBUTTONUP:
      if (order == ReleaseOrder::StateFirst) SetMouseBit(kPressed, false);
      previous(m);
      if (order == ReleaseOrder::ControlFirst) SetMouseBit(kPressed, false);
      PaintFrame(0);
      return false;
    default:
      return TSkinControl::BeforeMessage(m, previous);
  }
}

void TSkinControl::PaintFrame(intptr_t dc) {
  if (!attached_ || !IsWindow(handle_)) return;
  bool ok = false;
  const Rect r = WindowRectAtOrigin(handle_, ok);
  if (!ok) return;
  try {
    if (dc) {
      DrawControl(reinterpret_cast<HDC>(dc), r);
    } else {
      HDC own = GetWindowDC(handle_);
      if (!own) return;
      try {
        DrawControl(own, r);
      } catch (...) {
      }
      ReleaseDC(handle_, own);
    }
  } catch (...) {
    // The window keeps what was drawn; a paint never fails the message.
  }
}

void TSkinControl::RefreshControl() {
  if (!IsWindow(handle_)) return;
  InvalidateRect(handle_, nullptr, TRUE);
  UpdateWindow(handle_);
}

void TSkinControl::PaintClient(ControlMessage& m) {
  PAINTSTRUCT ps{};
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  const bool began = dc == nullptr;
  if (began) dc = BeginPaint(handle_, &ps);
  bool ok = false;
  const Rect r = WindowRectAtOrigin(handle_, ok);
  if (ok && dc) {
    try {
      DrawControl(dc, r);
    } catch (...) {
    }
  }
  if (began) EndPaint(handle_, &ps);
  m.Result = 0;
}

bool TSkinControl::IsEnabledNow() const { return (Style() & WS_DISABLED) == 0; }

ControlState TSkinControl::CurrentState() const {
  ControlState s;
  s.Enabled = IsEnabledNow();
  s.Hot = (mouseState_ & kHot) != 0;
  s.Pressed = (mouseState_ & kPressed) != 0;
  s.Focused = IsFocusedNow();
  return s;
}

HFONT TSkinControl::WindowFont() const {
  if (auto f = reinterpret_cast<HFONT>(SendMessageW(handle_, WM_GETFONT, 0, 0))) return f;
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void TSkinControl::SetMouseBit(int bit, bool on) {
  mouseState_ = on ? (mouseState_ | bit) : (mouseState_ & ~bit);
}

void TSkinControl::TrackMouseLeave() {
  if (tracking_) return;
  TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, handle_, 0};
  tracking_ = TrackMouseEvent(&t) != FALSE;
}

void TSkinControl::DrawTextFocus(HDC dc, UINT flags, Rect r) {
  const SIZE s = MeasureText(dc, text_, flags, r);
  const Rect f = TextFocusRect(r, s.cx, s.cy, AlignOfFlags(flags));
  if (f.IsEmpty()) return;
  RECT rr{f.Left, f.Top, f.Right, f.Bottom};
  DrawFocusRect(dc, &rr);
}

// Shared drawing routines.

bool DrawElementFrame(HDC dc, Rect r, const TDataSkinObject& element, int frameCount, int frame) {
  if (r.Inverted() || element.Bitmap.Empty()) return false;
  const Image built =
      BuildNinePart(RectOfSize(0, 0, r.Width(), r.Height()), element.Bitmap, element.GetMargins(),
                    false, element.Tile == 1, frameCount, frame);
  if (built.Empty()) return true;
  if (element.Trans == 1)
    BlitMasked(dc, r.Left, r.Top, built);
  else
    BlitImage(dc, r.Left, r.Top, built);
  return true;
}

namespace {

// A frame of a skin strip as it is copied masked: its picture and the region of its unkeyed
// pixels, kept per strip, size and frame (boxes and arrows are painted again and again).
struct MaskedFrame {
  std::unique_ptr<DibBitmap> Picture;
  HRGN Region = nullptr;
};
struct MaskedFrameKey {
  uint64_t Pixels;  // a hash of the strip's pixels: strips of skins long gone never match
  int StripWidth, StripHeight, Width, Height, FrameCount, Frame;
  bool operator<(const MaskedFrameKey& o) const {
    return std::tie(Pixels, StripWidth, StripHeight, Width, Height, FrameCount, Frame) <
           std::tie(o.Pixels, o.StripWidth, o.StripHeight, o.Width, o.Height, o.FrameCount,
                    o.Frame);
  }
};

const MaskedFrame& CachedMaskedFrame(Rect r, const Image& strip, int frameCount, int frame) {
  static std::map<MaskedFrameKey, MaskedFrame> cache;
  uint64_t hash = 1469598103934665603ull;
  for (int y = 0; y < strip.Height(); ++y) {
    const Colour* row = strip.Row(y);
    for (int x = 0; x < strip.Width(); ++x) hash = (hash ^ row[x]) * 1099511628211ull;
  }
  const MaskedFrameKey key{hash,       strip.Width(), strip.Height(), r.Width(),
                           r.Height(), frameCount,    frame};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (cache.size() >= 256) {
    for (auto& [k, v] : cache)
      if (v.Region) DeleteObject(v.Region);
    cache.clear();
  }
  Image frameImage(r.Width(), r.Height(), kMagenta);
  skin::BlitMaskedFrame(frameImage, {0, 0, r.Width(), r.Height()}, strip, frameCount, frame);
  MaskedFrame& m = cache[key];
  m.Picture = std::make_unique<DibBitmap>(frameImage);
  m.Region = win::RegionFromBitmap(frameImage, 0, 0, 0, 0, 0, kMagenta);
  return m;
}

}  // namespace

void BlitMaskedFrame(HDC dc, Rect r, const Image& strip, int frameCount, int frame) {
  if (r.Inverted() || r.IsEmpty() || strip.Empty()) return;
  const MaskedFrame& m = CachedMaskedFrame(r, strip, frameCount, frame);
  if (!m.Region || !m.Picture || m.Picture->Empty()) return;
  POINT origin{0, 0};
  GetViewportOrgEx(dc, &origin);
  HRGN visible = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(visible, m.Region, nullptr, RGN_COPY);
  OffsetRgn(visible, int(r.Left + origin.x), int(r.Top + origin.y));
  const int saved = SaveDC(dc);
  if (ExtSelectClipRgn(dc, visible, RGN_AND) != ERROR)
    BitBlt(dc, r.Left, r.Top, r.Width(), r.Height(), m.Picture->Dc(), 0, 0, SRCCOPY);
  RestoreDC(dc, saved);
  DeleteObject(visible);
}

void BlitMasked(HDC dc, int x, int y, const Image& image) {
  if (image.Empty()) return;
  // The picture is copied through a clip region of its unkeyed pixels: nothing of the target
  // is read back, which on a window's DC is a round trip to the display.
  POINT origin{0, 0};
  GetViewportOrgEx(dc, &origin);
  HRGN visible =
      win::RegionFromBitmap(image, int(x + origin.x), int(y + origin.y), 0, 0, 0, kMagenta);
  if (!visible) return;
  const int saved = SaveDC(dc);
  if (ExtSelectClipRgn(dc, visible, RGN_AND) != ERROR) BlitImage(dc, x, y, image);
  RestoreDC(dc, saved);
  DeleteObject(visible);
}

void BlitImage(HDC dc, int x, int y, const Image& image) {
  if (image.Empty()) return;
  // One bitmap, kept and grown when a picture does not fit: a bitmap made and deleted for each
  // picture costs more than the copy itself. Skins paint on the interface thread only, and
  // nothing runs between filling the bitmap and copying it.
  static DibBitmap scratch;
  if (scratch.Width() < image.Width() || scratch.Height() < image.Height())
    scratch = DibBitmap(std::max(scratch.Width(), image.Width()),
                        std::max(scratch.Height(), image.Height()));
  if (!scratch.CopyIn(image)) return;
  BitBlt(dc, x, y, image.Width(), image.Height(), scratch.Dc(), 0, 0, SRCCOPY);
}

SIZE MeasureText(HDC dc, const std::wstring& text, UINT flags, Rect r) {
  if (text.empty()) return {0, 0};
  RECT m{0, 0, std::max(r.Width(), 1), std::max(r.Height(), 1)};
  DrawTextW(dc, text.c_str(), int(text.size()), &m, flags | DT_CALCRECT | DT_NOCLIP);
  return {m.right - m.left, m.bottom - m.top};
}

std::wstring ReplaceFirstWide(const std::wstring& text, const std::wstring& find,
                              const std::wstring& replacement) {
  if (find.empty()) return text;
  const size_t at = text.find(find);
  if (at == std::wstring::npos) return text;
  std::wstring out = text;
  out.replace(at, find.size(), replacement);
  return out;
}

void PaintParentBackground(HWND window, HDC dc) {
  HWND parent = GetParent(window);
  RECT w;
  if (!parent || !GetWindowRect(window, &w)) return;
  POINT at{w.left, w.top};
  ScreenToClient(parent, &at);
  const int saved = SaveDC(dc);
  // The parent draws in its own client coordinates: its point `at` lands on (0, 0) of dc.
  OffsetViewportOrgEx(dc, -at.x, -at.y, nullptr);
  IntersectClipRect(dc, at.x, at.y, at.x + (w.right - w.left), at.y + (w.bottom - w.top));
  SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  RestoreDC(dc, saved);
}

Image ParentBackground(HWND window, int width, int height, Colour fallback) {
  DibBitmap back(width, height, fallback);
  if (back.Empty()) return Image(width, height, fallback);
  PaintParentBackground(window, back.Dc());
  return back.ToImage();
}

Image ImageOfBitmap(HBITMAP bitmap) {
  BITMAP bm{};
  if (!bitmap || !GetObjectW(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
    return {};
  const int w = bm.bmWidth, h = bm.bmHeight;
  DIBSECTION ds{};
  if (GetObjectW(bitmap, sizeof ds, &ds) == int(sizeof ds) && ds.dsBm.bmBits &&
      (ds.dsBm.bmBitsPixel == 24 || ds.dsBm.bmBitsPixel == 32)) {
    // A DIB section is read in place: it may be selected into its owner's memory DC.
    GdiFlush();
    const int step = ds.dsBm.bmBitsPixel / 8;
    const bool bottomUp = ds.dsBmih.biHeight > 0;
    const auto* base = static_cast<const uint8_t*>(ds.dsBm.bmBits);
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
      const uint8_t* src = base + size_t(bottomUp ? h - 1 - y : y) * size_t(ds.dsBm.bmWidthBytes);
      Colour* row = out.Row(y);
      for (int x = 0; x < w; ++x, src += step) row[x] = Rgb(src[2], src[1], src[0]);
    }
    return out;
  }
  BITMAPINFO info = TopDownBitmapInfo(w, h);
  std::vector<uint32_t> bits(size_t(w) * size_t(h));
  GdiFlush();
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, bitmap, 0, UINT(h), bits.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows != h) return {};
  Image out(w, h);
  for (int y = 0; y < h; ++y) {
    Colour* row = out.Row(y);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = bits[size_t(y) * size_t(w) + size_t(x)];
      row[x] = Rgb(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF));
    }
  }
  return out;
}

void DrawPanelText(HDC dc, Rect r, TextAlign align, bool enabled, const std::wstring& text) {
  if (text.empty()) return;
  const UINT alignFlag = align == TextAlign::Centre  ? DT_CENTER
                         : align == TextAlign::Right ? DT_RIGHT
                                                     : DT_LEFT;
  const SIZE s = MeasureText(dc, text, alignFlag | DT_EXPANDTABS, r);
  const Rect t = PanelTextRect(r, s.cx, s.cy, align);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour =
      enabled ? GetTextColor(dc) : SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
  RECT rr{t.Left, t.Top, t.Right, t.Bottom};
  DrawTextW(dc, text.c_str(), int(text.size()), &rr, alignFlag | DT_EXPANDTABS);
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
}

void DrawImageAndText(HDC dc, Rect r, HIMAGELIST images, int imageIndex, const std::wstring& text,
                      TextAlign align, bool enabled) {
  int iw = 0, ih = 0;
  if (images && imageIndex != -1) ImageList_GetIconSize(images, &iw, &ih);
  const UINT flags = DT_END_ELLIPSIS | DT_SINGLELINE | DT_EXPANDTABS;
  const SIZE s = MeasureText(dc, text, flags, r);
  const ImageTextLayout l = LayoutImageAndText(r, iw, ih, s.cx, s.cy, align);
  if (l.DrawImage) ImageList_Draw(images, imageIndex, dc, l.ImageX, l.ImageY, ILD_TRANSPARENT);
  if (text.empty() || l.Text.IsEmpty()) return;
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour =
      enabled ? GetTextColor(dc) : SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
  RECT rr{l.Text.Left, l.Text.Top, l.Text.Right, l.Text.Bottom};
  DrawTextW(dc, text.c_str(), int(text.size()), &rr, flags);
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
}

// The simple kinds.

TSkinBoxH::TSkinBoxH(const ControlSkinSettings& settings)
    : TSkinControl(SkinControlKind::BoxH, settings) {}

TSkinBoxH::~TSkinBoxH() {
  Detach();
  if (faceBrush_) DeleteObject(faceBrush_);
}

bool TSkinBoxH::BeforeMessage(ControlMessage& m,
                              const std::function<void(ControlMessage&)>& previous) {
  switch (m.Msg) {
    case WM_ERASEBKGND: {
      RECT c;
      GetClientRect(Handle(), &c);
      FillSolid(reinterpret_cast<HDC>(m.WParam), c, Face());
      m.Result = 1;
      return false;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG:
      previous(m);
      if (!faceBrush_) faceBrush_ = CreateSolidBrush(Face());
      SetBkColor(reinterpret_cast<HDC>(m.WParam), Face());
      m.Result = reinterpret_cast<intptr_t>(faceBrush_);
      return false;
    default:
      return TSkinControl::BeforeMessage(m, previous);
  }
}

void TSkinSizer::DrawControl(HDC dc, Rect r) { FillSolid(dc, r, Face()); }

bool TSkinTabSheet::BeforeMessage(ControlMessage& m,
                                  const std::function<void(ControlMessage&)>& previous) {
  if (!TSkinControl::BeforeMessage(m, previous)) return false;
  if (ModeFlag == kModeParentBackgroundOff) return true;
  switch (m.Msg) {
    case WM_PAINT:
    case WM_PRINTCLIENT:
      PaintClient(m);
      return false;
    case WM_ERASEBKGND: {
      RECT c;
      GetClientRect(Handle(), &c);
      FillSolid(reinterpret_cast<HDC>(m.WParam), c, Face());
      m.Result = 1;
      return false;
    }
    case WM_CTLCOLORSTATIC: {
      // A label on the page shows the page's face, not a band of the system's colour.
      previous(m);
      if (!faceBrush_) faceBrush_ = CreateSolidBrush(Face());
      SetBkColor(reinterpret_cast<HDC>(m.WParam), Face());
      m.Result = reinterpret_cast<intptr_t>(faceBrush_);
      return false;
    }
    default:
      return true;
  }
}

TSkinTabSheet::~TSkinTabSheet() {
  Detach();
  if (faceBrush_) DeleteObject(faceBrush_);
}

void TSkinTabSheet::DrawControl(HDC dc, Rect r) { FillSolid(dc, r, Face()); }

}  // namespace skin::win
