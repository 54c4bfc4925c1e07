#include "skin/win/skin_scroll.h"

#include <commctrl.h>

#include <cwchar>

#include "skin/win/skin_blit.h"
#include "winui/subclass.h"

namespace skin::win {

namespace {

constexpr UINT_PTR kSubclassId = 0x4E4C5342;
constexpr const wchar_t* kOverlayClass = L"NlSkinScrollOverlay";

COLORREF ResolveColour(uint32_t colour) {
  return IsSysColour(colour) ? GetSysColor(int(colour & 0xFF)) : COLORREF(colour & 0xFFFFFF);
}

const TDataSkinObject* Present(const TDataSkinObject& e) { return e.Bitmap.Empty() ? nullptr : &e; }

TDataSkinObject ElementOrEmpty(const SkinElements& skin, const char* name) {
  const TDataSkinObject* e = skin.Element(name);
  return e ? *e : TDataSkinObject();
}

bool SameThumb(const Thumb& a, const Thumb& b) {
  return a.Present == b.Present && (!a.Present || (a.Start == b.Start && a.End == b.End));
}

void RegisterOverlayClass() {
  static const ATOM atom = [] {
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcW;  // replaced per window right after creation
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kOverlayClass;
    return RegisterClassW(&wc);
  }();
  (void)atom;
}

}  // namespace

ScrollSkin ScrollSkin::FromElements(const SkinElements& skin) {
  ScrollSkin s;
  s.Arrows = ElementOrEmpty(skin, "Scrollbar");
  s.HorzTrack = ElementOrEmpty(skin, "HorzScroll");
  s.VertTrack = ElementOrEmpty(skin, "VertScroll");
  s.HorzThumb = ElementOrEmpty(skin, "HorzScrollThumb");
  s.VertThumb = ElementOrEmpty(skin, "VertScrollThumb");
  s.Face = skin.Colours.ButtonFace;
  s.Shadow = skin.Colours.ButtonShadow;
  return s;
}

// ---------------------------------------------------------------------------------------------
// The overlay

TWScrollbar::TWScrollbar(TSkinScrollbar& owner, HWND target, Kind kind)
    : owner_(owner), target_(target), kind_(kind) {
  vertical_ = kind == kVertical ||
              (kind == kControl && (GetWindowLongW(target, GWL_STYLE) & SBS_VERT) != 0);
  RegisterOverlayClass();
  const bool child = (GetWindowLongW(target, GWL_STYLE) & WS_CHILD) != 0;
  // A sibling just above the scrolled window; over a top-level window a tool window it owns.
  const DWORD style = child ? WS_CHILD | WS_CLIPSIBLINGS : WS_POPUP;
  const DWORD exStyle = child ? WS_EX_TOOLWINDOW : WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
  window_ = CreateWindowExW(exStyle, kOverlayClass, L"", style, 0, 0, 0, 0,
                            child ? GetParent(target) : target, nullptr, GetModuleHandleW(nullptr),
                            nullptr);
  if (!window_) return;
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OverlayProc));
}

TWScrollbar::~TWScrollbar() {
  *alive_ = false;
  if (window_ && IsWindow(window_)) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

bool TWScrollbar::ReadBar(SCROLLBARINFO& info) const {
  info = {};
  info.cbSize = sizeof(info);
  const LONG object =
      kind_ == kHorizontal ? OBJID_HSCROLL : (kind_ == kVertical ? OBJID_VSCROLL : OBJID_CLIENT);
  return GetScrollBarInfo(target_, object, &info) != FALSE;
}

Thumb TWScrollbar::RealThumb(int barLength, int arrowSize) const {
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  const int bar = kind_ == kHorizontal ? SB_HORZ : (kind_ == kVertical ? SB_VERT : SB_CTL);
  if (!GetScrollInfo(target_, bar, &si)) return {};
  // While the thumb is dragged the system's tracking position is where it is.
  const bool dragging = pressed_ && hot_ == ScrollPart::Thumb;
  const ScrollInfo info{si.nMin, si.nMax, si.nPage, dragging ? si.nTrackPos : si.nPos};
  return ThumbFromInfo(info, barLength, arrowSize);
}

namespace {

struct BarFacts {
  Rect Screen;
  int Length = 0;
  int ArrowSize = 0;
  bool Enabled = true;
};

BarFacts Facts(const SCROLLBARINFO& info, bool vertical) {
  BarFacts f;
  f.Screen = {info.rcScrollBar.left, info.rcScrollBar.top, info.rcScrollBar.right,
              info.rcScrollBar.bottom};
  f.Length = vertical ? f.Screen.Height() : f.Screen.Width();
  // The record's dxyLineButton is the thumb's size on some systems and the arrow's on others;
  // the arrows are the system's metric.
  f.ArrowSize = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
  f.Enabled = (info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) == 0;
  return f;
}

}  // namespace

void TWScrollbar::PlaceBar() {
  if (!window_) return;
  SCROLLBARINFO info;
  if (!ReadBar(info)) return;  // nothing known: the overlay stays as it is
  const BarFacts f = Facts(info, vertical_);
  if (!(GetWindowLongW(target_, GWL_STYLE) & WS_VISIBLE) ||
      (info.rgstate[0] & STATE_SYSTEM_INVISIBLE) || f.Screen.IsEmpty()) {
    HideBar();
    return;
  }
  RECT w;
  GetWindowRect(target_, &w);
  barRect_ = {f.Screen.Left - w.left, f.Screen.Top - w.top, f.Screen.Right - w.left,
              f.Screen.Bottom - w.top};
  const bool child = (GetWindowLongW(window_, GWL_STYLE) & WS_CHILD) != 0;
  POINT origin{f.Screen.Left, f.Screen.Top};
  if (child) MapWindowPoints(nullptr, GetParent(window_), &origin, 1);
  const Rect place = RectOfSize(origin.x, origin.y, f.Screen.Width(), f.Screen.Height());
  if (!shown_ || !(place == placed_) || !IsWindowVisible(window_)) {
    HWND after = HWND_TOP;
    UINT flags = SWP_NOACTIVATE | SWP_SHOWWINDOW;
    if (child) {
      const HWND above = GetWindow(target_, GW_HWNDPREV);
      if (above == window_)
        flags |= SWP_NOZORDER;
      else if (above)
        after = above;
    }
    shown_ = true;
    placed_ = place;
    SetWindowPos(window_, after, place.Left, place.Top, place.Width(), place.Height(), flags);
    InvalidateRect(window_, nullptr, FALSE);
    return;
  }
  const Look now{f.Enabled ? RealThumb(f.Length, f.ArrowSize) : Thumb{}, f.Enabled};
  if (now.Enabled != look_.Enabled || !SameThumb(now.ThumbAt, look_.ThumbAt)) Refresh();
}

void TWScrollbar::HideBar() {
  shown_ = false;
  if (window_ && IsWindowVisible(window_)) ShowWindow(window_, SW_HIDE);
}

void TWScrollbar::Refresh() {
  if (window_ && shown_) RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TWScrollbar::ScrollCodeArrived(int code) {
  if (!pressed_) return;  // only the real bar's own tracking says which part is worked
  ScrollPart part = hot_;
  switch (code) {
    case SB_LINEUP:
      part = ScrollPart::FirstArrow;
      break;
    case SB_LINEDOWN:
      part = ScrollPart::SecondArrow;
      break;
    case SB_PAGEUP:
      part = ScrollPart::PageBefore;
      break;
    case SB_PAGEDOWN:
      part = ScrollPart::PageAfter;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      part = ScrollPart::Thumb;
      break;
    default:
      break;
  }
  hot_ = part;
  Refresh();
}

void TWScrollbar::Paint(HDC dc) {
  RECT client;
  GetClientRect(window_, &client);
  const COLORREF face = ResolveColour(owner_.Skin().Face);
  SCROLLBARINFO info;
  const bool known = ReadBar(info) && !(info.rgstate[0] & STATE_SYSTEM_INVISIBLE);
  const BarFacts f = known ? Facts(info, vertical_) : BarFacts{};
  const ScrollSkin& skin = owner_.Skin();
  Image picture;
  if (known && f.Length > 0) {
    const int thickness = BarThickness(skin.Arrows.Bitmap.Height(), f.ArrowSize);
    ScrollBarState state;
    state.Vertical = vertical_;
    // A control is composed at the skin's thickness and stretched across to its own.
    const int across = kind_ == kControl ? thickness : (vertical_ ? client.right : client.bottom);
    state.Width = vertical_ ? across : f.Length;
    state.Height = vertical_ ? f.Length : across;
    state.Enabled = f.Enabled;
    state.Pressed = pressed_;
    state.Hot = hot_;
    state.ArrowSize = f.ArrowSize;
    state.ThumbAt = f.Enabled ? RealThumb(f.Length, f.ArrowSize) : Thumb{};
    look_ = {state.ThumbAt, f.Enabled};
    drawnThumb_ = state.ThumbAt;
    const ScrollBarLook look{Present(skin.Arrows),
                             Present(vertical_ ? skin.VertTrack : skin.HorzTrack),
                             Present(vertical_ ? skin.VertThumb : skin.HorzThumb)};
    picture = ComposeScrollBar(look, state, Colour(face));
  }
  if (picture.Empty()) {
    FillSolid(dc, client, face);
    return;
  }
  const DibBitmap bits(picture);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, 0, 0, client.right, client.bottom, bits.Dc(), 0, 0, bits.Width(), bits.Height(),
             SRCCOPY);
}

void TWScrollbar::Press(LPARAM lParam) {
  const SignedPoint p = PointFromLParam(uint32_t(lParam));
  SCROLLBARINFO info;
  if (ReadBar(info)) {
    const BarFacts f = Facts(info, vertical_);
    hot_ = HitTestBar(vertical_ ? p.Y : p.X, f.Length, f.ArrowSize, drawnThumb_);
  }
  POINT screen{p.X, p.Y};
  ClientToScreen(window_, &screen);
  pressed_ = true;
  Refresh();
  if (GetCapture() == window_) ReleaseCapture();
  // The real bar tracks the mouse from here; for a window scroll bar the system's loop runs
  // inside this call until the button is released.
  const std::shared_ptr<bool> alive = alive_;
  const HWND target = target_;
  if (kind_ == kControl) {
    POINT c = screen;
    ScreenToClient(target, &c);
    SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
  } else {
    SendMessageW(target, WM_NCLBUTTONDOWN, kind_ == kVertical ? HTVSCROLL : HTHSCROLL,
                 MAKELPARAM(screen.x, screen.y));
  }
  if (!*alive) return;  // the window went while the mouse was down
  pressed_ = false;
  // The part under the mouse now, or none when it left the bar.
  POINT cursor;
  GetCursorPos(&cursor);
  RECT r;
  GetWindowRect(window_, &r);
  if (PtInRect(&r, cursor) && ReadBar(info)) {
    const BarFacts f = Facts(info, vertical_);
    hot_ = HitTestBar(vertical_ ? cursor.y - r.top : cursor.x - r.left, f.Length, f.ArrowSize,
                      drawnThumb_);
  } else {
    hot_ = ScrollPart::None;
  }
  PlaceBar();
  Refresh();
}

void TWScrollbar::Release(LPARAM lParam) {
  const SignedPoint p = PointFromLParam(uint32_t(lParam));
  pressed_ = false;
  if (GetCapture() == window_) ReleaseCapture();
  POINT screen{p.X, p.Y};
  ClientToScreen(window_, &screen);
  if (kind_ == kControl) {
    POINT c = screen;
    ScreenToClient(target_, &c);
    PostMessageW(target_, WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
  } else {
    PostMessageW(target_, WM_NCLBUTTONUP, kind_ == kVertical ? HTVSCROLL : HTHSCROLL,
                 MAKELPARAM(screen.x, screen.y));
  }
  Refresh();
}

LRESULT CALLBACK TWScrollbar::OverlayProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TWScrollbar*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, msg, wParam, lParam);
  return self->OnMessage(msg, wParam, lParam);
}

LRESULT TWScrollbar::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window_, &ps);
      Paint(dc);
      EndPaint(window_, &ps);
      return 0;
    }
    case WM_MOUSEACTIVATE:
      // Over a top-level window the overlay never takes the activation from it.
      if (!(GetWindowLongW(window_, GWL_STYLE) & WS_CHILD)) return MA_NOACTIVATE;
      break;
    case WM_MOUSEMOVE: {
      if (!tracking_) {
        TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE, window_, 0};
        tracking_ = TrackMouseEvent(&t) != FALSE;
      }
      if (pressed_) return 0;
      SCROLLBARINFO info;
      if (!ReadBar(info)) return 0;
      const BarFacts f = Facts(info, vertical_);
      const SignedPoint p = PointFromLParam(uint32_t(lParam));
      const ScrollPart part = HitTestBar(vertical_ ? p.Y : p.X, f.Length, f.ArrowSize, drawnThumb_);
      if (part != hot_) {
        hot_ = part;
        Refresh();
      }
      return 0;
    }
    case WM_MOUSELEAVE:
      tracking_ = false;
      if (!pressed_ && hot_ != ScrollPart::None) {
        hot_ = ScrollPart::None;
        Refresh();
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      Press(lParam);
      return 0;
    case WM_LBUTTONUP:
      Release(lParam);
      return 0;
    case WM_NCDESTROY: {
      // Gone with its parent before its owner let go of it.
      const HWND w = window_;
      window_ = nullptr;
      shown_ = false;
      SetWindowLongPtrW(w, GWLP_USERDATA, 0);
      return DefWindowProcW(w, msg, wParam, lParam);
    }
    default:
      break;
  }
  return DefWindowProcW(window_, msg, wParam, lParam);
}

// ---------------------------------------------------------------------------------------------
// The owner of a window's overlays

TSkinScrollbar::TSkinScrollbar(HWND window, std::shared_ptr<const ScrollSkin> skin, bool border)
    : window_(window), skin_(std::move(skin)), border_(border) {}

TSkinScrollbar::~TSkinScrollbar() { Detach(); }

TSkinScrollbar* TSkinScrollbar::FromWindow(HWND window) {
  return static_cast<TSkinScrollbar*>(GetPropW(window, kPropName));
}

bool TSkinScrollbar::Attach() {
  if (attached_ || !IsWindow(window_) || FromWindow(window_) || !skin_ ||
      skin_->Arrows.Bitmap.Empty())
    return false;
  wchar_t cls[32] = {};
  GetClassNameW(window_, cls, 32);
  if (!winui::SetSubclass(window_, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this)))
    return false;
  SetPropW(window_, kPropName, this);
  attached_ = true;
  if (_wcsicmp(cls, L"ScrollBar") == 0) {
    control_ = std::make_unique<TWScrollbar>(*this, window_, TWScrollbar::kControl);
  } else {
    horizontal_ = std::make_unique<TWScrollbar>(*this, window_, TWScrollbar::kHorizontal);
    vertical_ = std::make_unique<TWScrollbar>(*this, window_, TWScrollbar::kVertical);
  }
  // The system paints its own bar whenever the position changes; clipping the window at its
  // siblings keeps that paint under the overlay.
  const LONG style = GetWindowLongW(window_, GWL_STYLE);
  if ((style & WS_CHILD) && !(style & WS_CLIPSIBLINGS)) {
    SetWindowLongW(window_, GWL_STYLE, style | WS_CLIPSIBLINGS);
    addedClipSiblings_ = true;
  }
  PlaceBars();
  if (border_) RedrawWindow(window_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  return true;
}

void TSkinScrollbar::Detach() {
  if (!attached_) return;
  attached_ = false;
  winui::RemoveSubclass(window_, SubclassProc, kSubclassId);
  RemovePropW(window_, kPropName);
  horizontal_.reset();
  vertical_.reset();
  control_.reset();
  if (!IsWindow(window_)) return;
  if (addedClipSiblings_)
    SetWindowLongW(window_, GWL_STYLE, GetWindowLongW(window_, GWL_STYLE) & ~WS_CLIPSIBLINGS);
  addedClipSiblings_ = false;
  RedrawWindow(window_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

Rect TSkinScrollbar::Corner() const {
  if (!horizontal_ || !vertical_ || !horizontal_->Shown() || !vertical_->Shown()) return {};
  return ScrollCorner(vertical_->BarRect(), horizontal_->BarRect());
}

void TSkinScrollbar::PlaceBars() {
  if (placing_) return;
  placing_ = true;
  for (TWScrollbar* bar : {horizontal_.get(), vertical_.get(), control_.get()})
    if (bar) bar->PlaceBar();
  placing_ = false;
}

void TSkinScrollbar::PaintCorner() {
  const Rect c = Corner();
  if (c.IsEmpty()) return;
  HDC dc = GetWindowDC(window_);
  FillSolid(dc, c, ResolveColour(skin_->Face));
  ReleaseDC(window_, dc);
}

void TSkinScrollbar::PaintBorder() {
  RECT r;
  GetWindowRect(window_, &r);
  OffsetRect(&r, -r.left, -r.top);
  HDC dc = GetWindowDC(window_);
  HBRUSH shadow = CreateSolidBrush(ResolveColour(skin_->Shadow));
  HBRUSH face = CreateSolidBrush(ResolveColour(skin_->Face));
  FrameRect(dc, &r, shadow);
  InflateRect(&r, -1, -1);
  FrameRect(dc, &r, face);
  DeleteObject(shadow);
  DeleteObject(face);
  ReleaseDC(window_, dc);
}

LRESULT CALLBACK TSkinScrollbar::SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                              UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<TSkinScrollbar*>(data);
  bool destroyed = false;
  const LRESULT result = self->Dispatch(msg, wParam, lParam, destroyed);
  if (destroyed) delete self;  // the window owned it
  (void)window;
  return result;
}

LRESULT TSkinScrollbar::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam, bool& destroyed) {
  if (msg == WM_NCDESTROY) {
    // The overlays go first, then the window's own handling runs.
    horizontal_.reset();
    vertical_.reset();
    control_.reset();
    attached_ = false;
    RemovePropW(window_, kPropName);
    const LRESULT result = winui::DefSubclass(window_, msg, wParam, lParam);
    winui::RemoveSubclass(window_, SubclassProc, kSubclassId);
    destroyed = true;
    return result;
  }
  const LRESULT result = winui::DefSubclass(window_, msg, wParam, lParam);
  switch (msg) {
    case WM_HSCROLL:
      if (horizontal_) horizontal_->ScrollCodeArrived(LOWORD(wParam));
      break;
    case WM_VSCROLL:
      if (vertical_) vertical_->ScrollCodeArrived(LOWORD(wParam));
      break;
    case WM_SHOWWINDOW:
      if (!wParam) {
        // Both overlays go with the window (its style still says visible at this point).
        for (TWScrollbar* bar : {horizontal_.get(), vertical_.get(), control_.get()})
          if (bar) bar->HideBar();
        return result;
      }
      break;
    default:
      break;
  }
  // Any message may have moved, shown, hidden or scrolled a bar: read them back.
  PlaceBars();
  if (msg == WM_NCPAINT || msg == WM_PAINT || msg == WM_WINDOWPOSCHANGED) {
    PaintCorner();
    if (border_) PaintBorder();
  }
  return result;
}

bool AttachScrollSkin(HWND window, const SkinElements& skin, bool border) {
  return AttachScrollSkin(window, ScrollSkin::FromElements(skin), border);
}

bool AttachScrollSkin(HWND window, const ScrollSkin& skin, bool border) {
  auto object =
      std::make_unique<TSkinScrollbar>(window, std::make_shared<const ScrollSkin>(skin), border);
  if (!object->Attach()) return false;
  object.release();  // owned by the window from here
  return true;
}

void DetachScrollSkin(HWND window) { delete TSkinScrollbar::FromWindow(window); }

}  // namespace skin::win
