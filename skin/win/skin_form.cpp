#include "skin/win/skin_form.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "skin/core/skin_manager.h"
#include "skin/win/skin_blit.h"
#include "skin/win/skin_control.h"
#include "skin/win/skin_menu.h"
#include "winui/class_info.h"
#include "winui/image_list.h"
#include "winui/menu.h"
#include "winui/subclass.h"

namespace skin::win {

namespace {

constexpr UINT_PTR kSubclassId = 0x4E4C534B;
// The blanks around the window text in the caption.
constexpr const wchar_t* kCaptionPrefix = L"  ";
constexpr const wchar_t* kCaptionSuffix = L" ";
constexpr UINT_PTR kHoverTimerId = 0x4E4C4854;

// The font of every skin's caption: the system's caption font (the one its own frames use),
// made once for the process and never deleted, so no window skin or dialog makes its own.
HFONT CaptionFont() {
  static const HFONT font = [] {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    HFONT made = nullptr;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
      made = CreateFontIndirectW(&metrics.lfCaptionFont);
    return made ? made : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  }();
  return font;
}

// The class layer ties its windows to their objects with this property; a window that has it
// is a form or control of the class library, not a plain window.
bool HasControlObject(HWND window) {
  wchar_t name[64];
  const auto instance = static_cast<unsigned>(reinterpret_cast<uintptr_t>(
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE))));
  swprintf(name, 64, L"ControlOfs%.8X%.8X", instance,
           static_cast<unsigned>(GetWindowThreadProcessId(window, nullptr)));
  return GetPropW(window, name) != nullptr;
}

std::unique_ptr<DibBitmap> Picture(const Image& image) {
  if (image.Empty()) return nullptr;
  return std::make_unique<DibBitmap>(image);
}

COLORREF ResolveColour(uint32_t colour) {
  return IsSysColour(colour) ? GetSysColor(int(colour & 0xFF)) : COLORREF(colour & 0xFFFFFF);
}

Rect WindowRectAtOrigin(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return {0, 0, r.right - r.left, r.bottom - r.top};
}

}  // namespace

TWinSkinForm::TWinSkinForm(HWND window, std::shared_ptr<const SkinElements> skin,
                           PlatformInfo platform)
    : window_(window), skin_(std::move(skin)), platform_(platform) {
  top_ = Picture(skin_->BorderTop.Bitmap);
  bottom_ = Picture(skin_->BorderBottom.Bitmap);
  left_ = Picture(skin_->BorderLeft.Bitmap);
  right_ = Picture(skin_->BorderRight.Bitmap);
  const uint32_t face = skin_->Colours.ButtonFace;
  faceBrush_ = CreateSolidBrush(ResolveColour(face));
  captionFont_ = CaptionFont();
}

TWinSkinForm::~TWinSkinForm() {
  Detach();
  if (faceBrush_) DeleteObject(faceBrush_);
}

TWinSkinForm* TWinSkinForm::FromWindow(HWND window) {
  return static_cast<TWinSkinForm*>(GetPropW(window, kPropName));
}

void TWinSkinForm::ReadFrame() {
  char cls[256] = {};
  GetClassNameA(window_, cls, sizeof cls);
  frame_ = ReadWindowFrameFacts(uint32_t(GetWindowLongW(window_, GWL_STYLE)),
                                uint32_t(GetWindowLongW(window_, GWL_EXSTYLE)), cls, platform_);
  // The system menu style is off while the skin paints; the window still has its system menu.
  if (hasSysMenu_) frame_.StyleFlags |= kStyleSysMenu;
  metrics_ = LoadFrameMetrics(*skin_, frame_.Kind, MenuBar() ? MenuBar()->Height() : 0);
}

void TWinSkinForm::SetSysMenuStyle(bool on) {
  // Without WS_SYSMENU the system neither draws its caption buttons and icon under ours nor
  // answers for them in its hit-test; a minimized window has it back (the system draws it).
  const uint32_t style = uint32_t(GetWindowLongW(window_, GWL_STYLE));
  const uint32_t wanted =
      SysMenuStyle(style, on, IsIconic(window_) != FALSE, hasSysMenu_, frame_.StyleFlags);
  if (wanted != style) SetWindowLongW(window_, GWL_STYLE, LONG(wanted));
}

TWinSkinMenu* TWinSkinForm::MenuBar() const {
  return menus_ && menus_->HasBar() ? menus_.get() : nullptr;
}

bool TWinSkinForm::Attach() {
  if (attached_ || !IsWindow(window_) || FromWindow(window_)) return false;
  skinFrame_ = SkinControls.Has(xcMainMenu);
  hasSysMenu_ = (GetWindowLongW(window_, GWL_STYLE) & WS_SYSMENU) != 0;
  // Made now: the system makes a window's system menu only while the window has the style.
  if (hasSysMenu_) GetSystemMenu(window_, FALSE);
  ReadFrame();
  plainWindow_ = !HasControlObject(window_);
  buttons_ = WindowCaptionButtons(*skin_, SmallIcon());
  buttonPictures_.clear();
  for (const TDataSkinSysButton& b : buttons_) buttonPictures_.push_back(Picture(b.Bitmap));
  hot_.Reset(int(buttons_.size()));
  RECT client;
  GetClientRect(window_, &client);
  if (!winui::SetSubclass(window_, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this)))
    return false;
  SetPropW(window_, kPropName, this);
  attached_ = true;
  state_ = SkinFormState::Attached;
  regionKey_ = {};
  lastShowState_ = CurrentShowState();
  HookMdiClient();
  menus_ = std::make_unique<TWinSkinMenu>(window_, skin_, !plainWindow_);
  menus_->SkinControls = SkinControls;
  menus_->DisableTag = DisableTag;
  menus_->OnPopupContext = [this](int context) {
    if (OnPopupContext) OnPopupContext(context);
  };
  // The menu bar comes off the window and into the frame (a frame without a caption has no
  // band for it: the system keeps drawing it).
  if (skinFrame_ && frame_.Kind != FrameKind::NoCaption && menus_->Build()) {
    menus_->Repaint = [this] {
      MarkStale(kStaleMenu);
      PaintFrameChanges();
    };
    ReadFrame();
  }
  SendMessageW(window_, kWmSkinStart, 0, 0);
  active_ = GetActiveWindow() == window_;
  GiveFormFaceColour();
  // Without the menu-bar switch the window keeps the system's frame and menu bar.
  if (!skinFrame_) return true;
  SetSysMenuStyle(true);
  if (CurrentShowState() == ShowState::Normal) {
    // A dialog is widened to show its whole caption; its controls move to stay centred.
    const int captionWidth = frame_.IsDialog ? CaptionTextWidth(WindowTextWide(window_)) : -1;
    const FittedSize size =
        FitToFrame(client.right, client.bottom, metrics_, skin_->Title, captionWidth);
    if (size.ChildShift > 0) {
      for (HWND child = GetTopWindow(window_); child;) {
        const HWND next = GetNextWindow(child, GW_HWNDNEXT);
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
        SetWindowPos(
            child, nullptr, r.left + size.ChildShift, r.top, 0, 0,
            SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING | SWP_NOACTIVATE);
        child = next;
      }
    }
    SetWindowPos(window_, nullptr, 0, 0, size.Width, size.Height,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  UpdateRegion();
  SetHoverTimer(active_);
  RedrawWindow(window_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  return true;
}

void TWinSkinForm::Detach() {
  if (!attached_) return;
  attached_ = false;
  EndPress();
  SetHoverTimer(false);
  winui::RemoveSubclass(window_, SubclassProc, kSubclassId);
  RemovePropW(window_, kPropName);
  UnhookMdiClient();
  const std::unique_ptr<TWinSkinMenu> menus = std::move(menus_);
  if (IsWindow(window_)) GiveFormColourBack();
  if (!IsWindow(window_) || !skinFrame_) return;
  SetSysMenuStyle(false);
  // The window region belongs to the system once given; dropping it is enough.
  SetWindowRgn(window_, nullptr, FALSE);
  regionKey_ = {};
  if (menus) menus->GiveBack();
  if (CurrentShowState() == ShowState::Normal) {
    RECT w;
    GetWindowRect(window_, &w);
    const DWORD style = DWORD(GetWindowLongW(window_, GWL_STYLE));
    const DWORD exStyle = DWORD(GetWindowLongW(window_, GWL_EXSTYLE));
    RECT extra{0, 0, 0, 0};
    AdjustWindowRectEx(&extra, style, GetMenu(window_) != nullptr && !(style & WS_CHILD), exStyle);
    const FittedSize size =
        UnskinnedSize(w.right - w.left, w.bottom - w.top, extra.right - extra.left,
                      extra.bottom - extra.top, metrics_);
    SetWindowPos(window_, nullptr, 0, 0, size.Width, size.Height,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RedrawWindow(window_, nullptr, nullptr,
               RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

ShowState TWinSkinForm::CurrentShowState() const {
  if (IsIconic(window_)) return ShowState::Minimized;
  if (IsZoomed(window_)) return ShowState::Maximized;
  return ShowState::Normal;
}

uint8_t TWinSkinForm::CurrentStyleFlags() const {
  const auto style = uint32_t(GetWindowLongW(window_, GWL_STYLE));
  const uint8_t live = kStyleMaximizeBox | kStyleMinimizeBox | kStyleSizingFrame;
  return uint8_t((frame_.StyleFlags & ~live) |
                 (ReadWindowFrameFacts(style, 0, "", platform_).StyleFlags & live));
}

RouteFacts TWinSkinForm::Facts() const {
  RouteFacts f;
  f.State = state_;
  f.SkinFrame = skinFrame_;
  f.PlainWindow = plainWindow_;
  f.MdiChild = frame_.MdiChild;
  f.ChildStyle = (GetWindowLongW(window_, GWL_STYLE) & WS_CHILD) != 0;
  f.Minimized = IsIconic(window_) != FALSE;
  f.MdiChildMaximized = frame_.MdiChild && IsZoomed(window_);
  return f;
}

LRESULT CALLBACK TWinSkinForm::SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<TWinSkinForm*>(data);
  bool destroyed = false;
  const LRESULT result = self->Dispatch(msg, wParam, lParam, destroyed);
  if (destroyed && self->OnWindowDestroyed) self->OnWindowDestroyed(*self);  // may delete self
  (void)window;
  return result;
}

// A message on the route the portable core gives: the answer so far and whether the window's
// own procedure has had it.
struct TWinSkinForm::RoutedMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
  bool OldCalled = false;
};

// A caption button's press, the menus and the skin's own messages take what they answer; the
// rest goes the portable route, each step to the group that carries it out.
LRESULT TWinSkinForm::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam, bool& destroyed) {
  LRESULT answer = 0;
  if (PressMessage(msg, lParam) || MenuMessage(msg, wParam, lParam, answer) ||
      OwnMessage(msg, wParam))
    return answer;
  RoutedMessage m;
  m.Msg = msg;
  m.WParam = wParam;
  m.LParam = lParam;
  for (SkinStep step : RouteSkinMessage(msg, Facts())) {
    if (step == SkinStep::NcDestroy) {
      destroyed = true;
      return LetGoOfWindow(m);
    }
    if (!AnswerStep(step, m) && !FrameStep(step, m)) WindowStep(step, m);
  }
  // A window lower than its frame keeps an empty client while its height changes, and the
  // system sends no WM_SIZE then: the region follows the window's size all the same.
  if (msg == WM_WINDOWPOSCHANGED && lParam &&
      !(reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_NOSIZE) && attached_ &&
      skinFrame_ && state_ != SkinFormState::Attached && !IsIconic(window_) &&
      !(frame_.MdiChild && IsZoomed(window_)))
    UpdateRegion();
  // The system paints its caption when the text changes: paint ours over it.
  if ((msg == WM_SETTEXT || msg == WM_SETICON) && attached_ && state_ != SkinFormState::Attached) {
    if (msg == WM_SETICON) MarkStale(kStaleCaption);
    PaintFrame();
  }
  return m.Result;
}

// A caption button pressed with the mouse captured: the release decides.
bool TWinSkinForm::PressMessage(UINT msg, LPARAM lParam) {
  if (pressed_ < 0) return false;
  if (msg == WM_LBUTTONUP) {
    POINT p{short(LOWORD(lParam)), short(HIWORD(lParam))};
    ClientToScreen(window_, &p);
    const POINT w = ScreenToWindow(p);
    const int over = CaptionButtonAt(buttons_, layout_.Rects, visible_, w.x, w.y);
    const int pressed = pressed_;
    EndPress();
    if (over == pressed) ButtonClicked(pressed);
    return true;
  }
  if (msg == WM_MOUSEMOVE) {
    // The pressed look follows the mouse: off the button it leaves, back on it it is pressed.
    POINT p{short(LOWORD(lParam)), short(HIWORD(lParam))};
    ClientToScreen(window_, &p);
    const POINT w = ScreenToWindow(p);
    const bool over = CaptionButtonAt(buttons_, layout_.Rects, visible_, w.x, w.y) == pressed_;
    const bool shownPressed = hot_.State(pressed_) == HotSpots::kPressed;
    if (over && !shownPressed) hot_.Press(pressed_);
    if (!over && shownPressed) hot_.Leave(pressed_);
    if (!hot_.TakeRepaints().empty()) PaintFrame();
    return true;
  }
  if (msg == WM_CAPTURECHANGED && HWND(lParam) != window_) EndPress();
  return false;
}

// The menu bar's and the popups' messages, once the window has started.
bool TWinSkinForm::MenuMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& answer) {
  return menus_ && state_ != SkinFormState::Attached &&
         menus_->OnMessage(msg, wParam, lParam, answer);
}

// The hover timer and the request to refresh the form.
bool TWinSkinForm::OwnMessage(UINT msg, WPARAM wParam) {
  if (msg == WM_TIMER && wParam == kHoverTimerId) {
    TimerTick();
    return true;
  }
  if (msg == kWmSkinFormRefresh && !plainWindow_) {
    Refresh();
    return true;
  }
  return false;
}

void TWinSkinForm::CallOld(RoutedMessage& m) {
  if (!m.OldCalled) m.Result = winui::DefSubclass(window_, m.Msg, m.WParam, m.LParam);
  m.OldCalled = true;
}

// The steps that answer for the window or pass the message on, drawing nothing of the frame.
bool TWinSkinForm::AnswerStep(SkinStep step, RoutedMessage& m) {
  switch (step) {
    case SkinStep::CallOld:
    case SkinStep::NotePopupContext:
    case SkinStep::MenuChanged:
    case SkinStep::DrawItem:
    case SkinStep::MeasureItem:
      CallOld(m);
      return true;
    case SkinStep::AnswerZero:
      m.Result = 0;
      return true;
    case SkinStep::AnswerOne:
      m.Result = 1;
      return true;
    case SkinStep::FillFace: {
      RECT r;
      GetClientRect(window_, &r);
      FillRect(HDC(m.WParam), &r, faceBrush_);
      return true;
    }
    case SkinStep::TransparentText:
      SetBkMode(HDC(m.WParam), TRANSPARENT);
      return true;
    case SkinStep::AnswerFaceBrush:
      m.Result = reinterpret_cast<LRESULT>(faceBrush_);
      return true;
    default:
      return false;
  }
}

// The non-client steps: the skinned frame's size, hit-test, painting, activation and mouse.
bool TWinSkinForm::FrameStep(SkinStep step, RoutedMessage& m) {
  switch (step) {
    case SkinStep::NcCalcSize:
      m.Result = NcCalcSize(m.WParam, m.LParam);
      m.OldCalled = true;
      return true;
    case SkinStep::NcHitTest:
      m.Result = NcHitTest(m.WParam, m.LParam);
      m.OldCalled = true;
      return true;
    case SkinStep::NcPaint:
      SetSysMenuStyle(true);
      PaintFrame();
      m.Result = 0;
      m.OldCalled = true;
      return true;
    case SkinStep::NcActivate: {
      // The system keeps its own note of the frame's activation and draws by it once the skin
      // is off: it hears of each change, without painting (lParam -1).
      if (!m.OldCalled) winui::DefSubclass(window_, WM_NCACTIVATE, m.WParam, LPARAM(-1));
      SetHoverTimer(m.WParam != 0);
      const Rect w = WindowRectAtOrigin(window_);
      if (RegionChangesWithActivation(w.Width(), w.Height())) UpdateRegion();
      PaintFrame();
      m.Result = TRUE;
      m.OldCalled = true;
      return true;
    }
    case SkinStep::NcMouse:
      if (!NcMouse(m.Msg, m.WParam, m.LParam, m.Result)) CallOld(m);
      m.OldCalled = true;
      return true;
    case SkinStep::PaintNonClient:
      PaintFrame();
      return true;
    default:
      return false;
  }
}

// The window's start, size, activation, commands and show state.
bool TWinSkinForm::WindowStep(SkinStep step, RoutedMessage& m) {
  switch (step) {
    case SkinStep::Start:
      state_ = SkinFormState::Running;
      return true;
    case SkinStep::SizeHandler:
      CallOld(m);
      if (attached_) SetSysMenuStyle(true);
      if (!IsIconic(window_) && attached_) {
        UpdateRegion();
        PaintFrame();
      }
      return true;
    case SkinStep::ActiveFromWParam:
      active_ = m.WParam != 0;
      return true;
    case SkinStep::CommandHandler:
      if (IsSystemMenuCommand(LOWORD(m.WParam)) && m.LParam == 0)
        PostMessageW(window_, WM_SYSCOMMAND, LOWORD(m.WParam), 0);
      else
        CallOld(m);
      return true;
    // Not needed by a window without a skinned menu bar: the window's own handling.
    case SkinStep::SysCommandHandler:
      if (!SysCommand(m.WParam, m.LParam, m.Result)) CallOld(m);
      m.OldCalled = true;
      return true;
    case SkinStep::ReadShowState:
      CallOld(m);
      ShowStateChanged();
      return true;
    case SkinStep::MinMaxHandler:
      CallOld(m);
      if (m.LParam) MinMaxInfo(*reinterpret_cast<MINMAXINFO*>(m.LParam));
      m.Result = 0;
      return true;
    default:
      return false;
  }
}

// The window goes: the skin lets go of it first, then the window's own handling runs.
LRESULT TWinSkinForm::LetGoOfWindow(RoutedMessage& m) {
  state_ = SkinFormState::Detaching;
  SetHoverTimer(false);
  attached_ = false;
  EndPress();
  RemovePropW(window_, kPropName);
  UnhookMdiClient();
  m.Result = winui::DefSubclass(window_, m.Msg, m.WParam, m.LParam);
  winui::RemoveSubclass(window_, SubclassProc, kSubclassId);
  state_ = SkinFormState::Destroyed;
  return m.Result;
}

LRESULT TWinSkinForm::NcCalcSize(WPARAM wParam, LPARAM lParam) {
  RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                   : reinterpret_cast<RECT*>(lParam);
  const Rect c =
      ClientRectForWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, metrics_);
  r->left = c.Left;
  r->top = c.Top;
  r->right = std::max(c.Left, c.Right);
  r->bottom = std::max(c.Top, c.Bottom);
  return 0;
}

POINT TWinSkinForm::ScreenToWindow(POINT screen) const {
  RECT w;
  GetWindowRect(window_, &w);
  return {screen.x - w.left, screen.y - w.top};
}

LRESULT TWinSkinForm::NcHitTest(WPARAM wParam, LPARAM lParam) {
  const LRESULT system = winui::DefSubclass(window_, WM_NCHITTEST, wParam, lParam);
  const POINT w = ScreenToWindow({short(LOWORD(lParam)), short(HIWORD(lParam))});
  return SkinHitTest(int(system), w.y, WindowRectAtOrigin(window_).Height(), metrics_,
                     IsZoomed(window_) != FALSE);
}

bool TWinSkinForm::NcMouse(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  const POINT w = ScreenToWindow({short(LOWORD(lParam)), short(HIWORD(lParam))});
  const int over = CaptionButtonAt(buttons_, layout_.Rects, visible_, w.x, w.y);
  result = 0;
  auto repaint = [&] {
    if (!hot_.TakeRepaints().empty()) PaintFrameChanges();
  };
  switch (msg) {
    case WM_NCMOUSEMOVE:
      switch (NcMouseMove(active_, over >= 0)) {
        case NcMouseMoveEffect::Swallow:
          return true;
        case NcMouseMoveEffect::Hover:
          hot_.Hover(over);
          repaint();
          return true;
        case NcMouseMoveEffect::LeaveAndPassOn:
          if (hot_.Hot() >= 0) hot_.Leave(hot_.Hot());
          repaint();
          return false;
      }
      return false;
    case WM_NCLBUTTONDOWN:
      if (over >= 0) {
        pressed_ = over;
        hot_.Press(over);
        repaint();
        SetCapture(window_);
        return true;
      }
      result = winui::DefSubclass(
          window_, msg, WPARAM(NcPressHitCode(int(wParam), IsZoomed(window_), active_)), lParam);
      return true;
    case WM_NCLBUTTONUP:
      if (pressed_ >= 0) {
        const int pressed = pressed_;
        EndPress();
        if (over == pressed) ButtonClicked(pressed);
        return true;
      }
      return false;
    case WM_NCLBUTTONDBLCLK: {
      const int action = over >= 0 ? buttons_[size_t(over)].Action : 0;
      const bool maxBox = (GetWindowLongW(window_, GWL_STYLE) & WS_MAXIMIZEBOX) != 0;
      switch (CaptionDoubleClick(over >= 0, action, CurrentShowState(), maxBox)) {
        case DoubleClickEffect::Close:
          if (gesture_.IconDoubleClick(Now())) PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
          return true;
        case DoubleClickEffect::Restore:
          PostMessageW(window_, WM_SYSCOMMAND, SC_RESTORE, 0);
          return true;
        case DoubleClickEffect::Maximize:
          PostMessageW(window_, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
          return true;
        case DoubleClickEffect::Nothing:
          return true;
        case DoubleClickEffect::PassOn:
          return false;
      }
      return false;
    }
    case WM_NCRBUTTONDOWN:
      if (!RightClickShowsSystemMenu(int(wParam), frame_.MdiChild)) return false;
      ShowSystemMenu(short(LOWORD(lParam)), short(HIWORD(lParam)), MenuRequest::CaptionRightClick);
      return true;
    default:
      return false;
  }
}

void TWinSkinForm::EndPress() {
  if (pressed_ < 0) return;
  const int pressed = pressed_;
  pressed_ = -1;  // before the capture goes: WM_CAPTURECHANGED comes back here
  hot_.Release(pressed);
  hot_.Leave(pressed);
  if (GetCapture() == window_) ReleaseCapture();
  if (attached_ && !hot_.TakeRepaints().empty()) PaintFrameChanges();
}

void TWinSkinForm::ButtonClicked(int index) {
  const int action = buttons_[size_t(index)].Action;
  const HMENU systemMenu = GetSystemMenu(window_, FALSE);
  const bool hasClose = systemMenu && GetMenuState(systemMenu, SC_CLOSE, MF_BYCOMMAND) != UINT(-1);
  switch (CaptionButtonEffect(action, hasClose, platform_)) {
    case ButtonEffect::Close:
      PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case ButtonEffect::ToggleMaximize:
      PostMessageW(window_, WM_SYSCOMMAND, ToggleMaximize(CurrentShowState()).Command, 0);
      break;
    case ButtonEffect::ToggleMinimize:
      PostMessageW(window_, WM_SYSCOMMAND, ToggleMinimize(CurrentShowState()).Command, 0);
      break;
    case ButtonEffect::SystemMenu: {
      POINT p;
      GetCursorPos(&p);
      ShowSystemMenu(p.x + 1, p.y + 1, MenuRequest::IconClick);
      break;
    }
    case ButtonEffect::MdiMinimize:
      SendToActiveMdiChild(SC_MINIMIZE);
      break;
    case ButtonEffect::MdiRestore:
      SendToActiveMdiChild(SC_RESTORE);
      break;
    case ButtonEffect::MdiClose:
      SendToActiveMdiChild(SC_CLOSE);
      break;
    case ButtonEffect::PostAction:
      PostMessageW(window_, kWmSkinButtonAction, WPARAM(action), 0);
      break;
    default:
      break;
  }
}

void TWinSkinForm::Layout(int width, int height) {
  (void)height;
  ReadFrame();
  CaptionButtonContext c;
  c.Maximized = IsZoomed(window_) != FALSE;
  c.Active = active_;
  c.StyleFlags = frame_.StyleFlags;
  c.HasMenuBar = MenuBar() != nullptr || GetMenu(window_) != nullptr;
  c.MdiChildMaximized = ActiveMdiChildMaximized();
  c.Kind = frame_.Kind;
  c.IsDialog = frame_.IsDialog;
  c.AskHost = [this](int code, int action) {
    return SendMessageW(window_, kWmSkinButtonVisible, WPARAM(code), LPARAM(action)) != 0;
  };
  visible_.assign(buttons_.size(), false);
  for (size_t i = 0; i < buttons_.size(); ++i) visible_[i] = IsButtonVisible(buttons_[i], c);
  CaptionLayoutInput in;
  in.WindowWidth = width;
  in.TextRect = {metrics_.Left, 0, width - metrics_.Right, metrics_.Top};
  in.Metrics = metrics_;
  in.RightToLeft = frame_.RightToLeft;
  layout_ = frame_.Kind == FrameKind::NoCaption ? CaptionButtonLayout{}
                                                : LayoutCaptionButtons(buttons_, visible_, in);
  layout_.Rects.resize(buttons_.size());
  for (size_t i = 0; i < buttons_.size(); ++i) hot_.SetVisible(int(i), !layout_.Rects[i].IsEmpty());
}

void TWinSkinForm::UpdateRegion() {
  if (!attached_ || IsIconic(window_)) return;
  const Rect w = WindowRectAtOrigin(window_);
  // The window keeps the region it has while nothing it is cut from changed.
  const RegionKey key{w.Width(), w.Height(), frame_.Kind, metrics_, active_};
  if (key == regionKey_) return;
  regionKey_ = {};
  const RegionPieces pieces =
      BuildRegionPieces(*skin_, w.Width(), w.Height(), metrics_, frame_.Kind, active_);
  if (pieces.WholeWindow || pieces.Rects.empty()) {
    SetWindowRgn(window_, nullptr, TRUE);
    regionKey_ = key;
    return;
  }
  HRGN region = RegionFromRects(pieces.Rects);
  if (!region) return;
  // Once given, the region is the system's: it is never deleted here.
  if (!SetWindowRgn(window_, region, TRUE)) {
    DeleteObject(region);
    return;
  }
  regionKey_ = key;
}

bool TWinSkinForm::RegionChangesWithActivation(int width, int height) {
  // Both regions are built to compare them: once per size and frame sizes, not per activation.
  if (regionCheck_.Width != width || regionCheck_.Height != height ||
      regionCheck_.Kind != frame_.Kind || !(regionCheck_.Metrics == metrics_)) {
    regionCheck_ = {width, height, frame_.Kind, metrics_,
                    RegionDependsOnActivation(*skin_, width, height, metrics_, frame_.Kind)};
  }
  return regionCheck_.Changes;
}

TWinSkinForm::FrameState TWinSkinForm::CurrentFrameState(int width, int height) const {
  FrameState s;
  s.Width = width;
  s.Height = height;
  s.Active = active_;
  s.Text = WindowTextWide(window_);
  for (size_t i = 0; i < buttons_.size(); ++i) s.ButtonStates.push_back(hot_.State(int(i)));
  s.ButtonRects = layout_.Rects;
  s.Metrics = metrics_;
  if (TWinSkinMenu* bar = MenuBar()) {
    s.MenuHot = bar->HotIndex();
    s.MenuTracked = bar->TrackedIndex();
  }
  return s;
}

void TWinSkinForm::PaintFrame() { PaintFrame(true); }

void TWinSkinForm::PaintFrameChanges() { PaintFrame(false); }

void TWinSkinForm::PaintFrame(bool whole) {
  if (!attached_ || !skinFrame_ || state_ == SkinFormState::Attached || IsIconic(window_)) return;
  const Rect w = WindowRectAtOrigin(window_);
  if (w.Width() <= 0 || w.Height() <= 0) return;
  Layout(w.Width(), w.Height());
  const Rect changed = ComposeFrame(w.Width(), w.Height());
  // A change of a button's or an item's look shows only what was composed again.
  if (!whole && changed.IsEmpty()) return;
  const std::unique_ptr<DibBitmap>& kept = canvases_[active_ ? 1 : 0];
  HDC dc = GetWindowDC(window_);
  if (!dc) return;
  if (!whole) IntersectClipRect(dc, changed.Left, changed.Top, changed.Right, changed.Bottom);
  // A window lower than its frame has no client: an inverted rectangle would be taken as the
  // band between its ends and leave the bottom border unpainted.
  const Rect client = ClientRectForWindow(0, 0, w.Width(), w.Height(), metrics_);
  if (client.Right > client.Left && client.Bottom > client.Top)
    ExcludeClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
  BitBlt(dc, 0, 0, w.Width(), w.Height(), kept->Dc(), 0, 0, SRCCOPY);
  ReleaseDC(window_, dc);
}

const DibBitmap& TWinSkinForm::Borders(int width, int height) {
  const int look = active_ ? 1 : 0;
  std::unique_ptr<DibBitmap>& borders = borders_[look];
  const BordersKey key{width, height, metrics_};
  if (!borders) borders = std::make_unique<DibBitmap>();
  if (!(bordersKey_[look] == key) || borders->Width() < width || borders->Height() < height) {
    bordersKey_[look] = {};
    if (!borders->Reserve(width, height)) return *borders;
    DrawBorders(*borders, width, height);
    bordersKey_[look] = key;
  }
  return *borders;
}

Rect TWinSkinForm::ComposeFrame(int width, int height) {
  FrameState now = CurrentFrameState(width, height);
  // Repaints are frequent and mostly show the same frame: it is composed again only when its
  // size or something drawn on it changed, and then only the band that shows the change (the
  // caption with its text and buttons, or the menu bar); its borders only with the size. A
  // frame is kept for each activation, so a window going in and out of focus only copies.
  if (frameDirty_) {
    for (FrameState& state : composed_) state = FrameState{};
    for (BordersKey& key : bordersKey_) key = BordersKey{};
    frameDirty_ = false;
  }
  const int look = active_ ? 1 : 0;
  std::unique_ptr<DibBitmap>& kept = canvases_[look];
  FrameState& keptState = composed_[look];
  if (!kept) kept = std::make_unique<DibBitmap>();
  const Rect all{0, 0, width, height};
  const Rect captionBand{0, 0, width, metrics_.Top};
  // The menu bar stops at the bottom border of a window lower than they are (as the hit-test
  // has it).
  const Rect menuBand{metrics_.Left, metrics_.Top, width - metrics_.Right,
                      std::min(metrics_.Top + metrics_.MenuHeight, height - metrics_.Bottom)};
  // Buttons reaching below the caption's height are drawn over the bar: all is composed then.
  bool buttonsInCaption = true;
  for (const Rect& r : layout_.Rects)
    if (!r.IsEmpty() && r.Bottom > metrics_.Top) buttonsInCaption = false;
  const bool sameFrame = keptState.Width == width && keptState.Height == height &&
                         keptState.Active == now.Active && keptState.Metrics == now.Metrics &&
                         kept->Width() >= width && kept->Height() >= height;
  const bool captionSame =
      now.Text == keptState.Text && now.ButtonStates == keptState.ButtonStates &&
      now.ButtonRects == keptState.ButtonRects && !(stale_[look] & kStaleCaption);
  const bool menuSame = now.MenuHot == keptState.MenuHot &&
                        now.MenuTracked == keptState.MenuTracked && !(stale_[look] & kStaleMenu);
  Rect changed;
  if (!sameFrame || (!captionSame && !buttonsInCaption)) {
    keptState = FrameState{};
    if (!kept->Reserve(width, height)) return {};
    const DibBitmap& borders = Borders(width, height);
    BitBlt(kept->Dc(), 0, 0, width, height, borders.Dc(), 0, 0, SRCCOPY);
    DrawCaption(*kept, width);
    if (MenuBar() && metrics_.MenuHeight > 0) MenuBar()->Paint(kept->Dc(), menuBand, active_);
    changed = all;
  } else {
    if (!captionSame && !captionBand.IsEmpty()) {
      const DibBitmap& borders = Borders(width, height);
      // A button's new look (the mouse over it, a press) is that button alone.
      changed = RecomposeButtons(*kept, borders, now, keptState, look);
      if (changed.IsEmpty()) {
        BitBlt(kept->Dc(), 0, 0, width, captionBand.Bottom, borders.Dc(), 0, 0, SRCCOPY);
        DrawCaption(*kept, width);
        changed = captionBand;
      }
    }
    if (!menuSame && MenuBar() && metrics_.MenuHeight > 0) {
      MenuBar()->Paint(kept->Dc(), menuBand, active_);
      changed = changed.IsEmpty() ? menuBand : Rect{0, 0, width, menuBand.Bottom};
    }
  }
  stale_[look] = 0;
  keptState = std::move(now);
  return changed;
}

void TWinSkinForm::DrawBorders(const DibBitmap& picture, int width, int height) {
  if (frame_.Kind == FrameKind::NoCaption) return;
  const BorderSides sides = BorderSideRects(width, height, metrics_);
  struct Side {
    const TDataSkinBorder& Border;
    const DibBitmap* Picture;
    bool Stacked;
    Rect Piece;
  };
  const Side list[] = {{skin_->BorderLeft, left_.get(), false, sides.Left},
                       {skin_->BorderRight, right_.get(), false, sides.Right},
                       {skin_->BorderBottom, bottom_.get(), true, sides.Bottom},
                       {skin_->BorderTop, top_.get(), true, sides.Top}};
  for (const Side& s : list) {
    if (!s.Picture || s.Piece.IsEmpty()) continue;
    win::DrawNinePartOnto(picture, s.Piece, *s.Picture, s.Stacked, s.Border.Tile != 1,
                          s.Border.FrameCount, BorderFrame(s.Border, active_),
                          s.Border.GetMargins());
  }
}

void TWinSkinForm::DrawCaption(DibBitmap& canvas, int width) {
  if (frame_.Kind == FrameKind::NoCaption) return;
  DrawCaptionText(canvas, width);
  for (size_t i = 0; i < buttons_.size(); ++i) DrawButton(canvas, i);
}

void TWinSkinForm::DrawButton(DibBitmap& canvas, size_t i) {
  const Rect& r = layout_.Rects[i];
  if (r.IsEmpty() || !buttonPictures_[i]) return;
  const TDataSkinSysButton& b = buttons_[i];
  if (i < skin_->CaptionButtons.size() && skin_->CaptionButtons[i].Bitmap.Empty() &&
      (b.Action == 3 || b.Action == 11)) {
    HICON icon = WindowIcon();
    if (!icon && FallbackIcon.Empty()) icon = LoadIconW(nullptr, IDI_APPLICATION);
    if (icon) {
      DrawIconEx(canvas.Dc(), r.Left, r.Top, icon, r.Width(), r.Height(), 0, nullptr, DI_NORMAL);
      return;
    }
  }
  if (!scratch_) scratch_ = std::make_unique<DibBitmap>();
  const int state = hot_.State(int(i));
  const int frame = state == HotSpots::kNormal ? CaptionButtonFrame(b, active_)
                                               : CaptionButtonStateFrame(b, state);
  win::DrawFrameKeyed(canvas, *scratch_, r, *buttonPictures_[i], b.FrameCount, frame);
}

Rect TWinSkinForm::RecomposeButtons(DibBitmap& canvas, const DibBitmap& borders,
                                    const FrameState& now, const FrameState& was, int look) {
  if (now.Text != was.Text || now.ButtonRects != was.ButtonRects ||
      now.ButtonStates.size() != was.ButtonStates.size() || (stale_[look] & kStaleCaption))
    return {};
  const auto meet = [](const Rect& a, const Rect& b) { return !Intersect(a, b).IsEmpty(); };
  std::vector<size_t> changed;
  Rect bounds;
  for (size_t i = 0; i < now.ButtonStates.size() && i < layout_.Rects.size(); ++i) {
    const Rect& r = layout_.Rects[i];
    if (now.ButtonStates[i] == was.ButtonStates[i] || r.IsEmpty()) continue;
    // Over the caption text or another button, the whole caption is composed again.
    if (meet(r, textArea_[look])) return {};
    for (size_t j = 0; j < layout_.Rects.size(); ++j)
      if (j != i && meet(r, layout_.Rects[j])) return {};
    changed.push_back(i);
    bounds = bounds.IsEmpty()
                 ? r
                 : Rect{std::min(bounds.Left, r.Left), std::min(bounds.Top, r.Top),
                        std::max(bounds.Right, r.Right), std::max(bounds.Bottom, r.Bottom)};
  }
  for (size_t i : changed) {
    const Rect& r = layout_.Rects[i];
    BitBlt(canvas.Dc(), r.Left, r.Top, r.Width(), r.Height(), borders.Dc(), r.Left, r.Top, SRCCOPY);
    DrawButton(canvas, i);
  }
  return bounds;
}

void TWinSkinForm::DrawCaptionText(DibBitmap& canvas, int width) {
  const HDC dc = canvas.Dc();
  textArea_[active_ ? 1 : 0] = {};
  const int length = GetWindowTextLengthW(window_);
  if (length <= 0) return;
  std::wstring text(size_t(length) + 1, L'\0');
  text.resize(size_t(GetWindowTextW(window_, text.data(), length + 1)));
  const TDataSkinTitle& title = skin_->Title;
  HGDIOBJ oldFont = SelectObject(dc, captionFont_);
  const std::wstring shown = kCaptionPrefix + text + kCaptionSuffix;
  SIZE extent{};
  GetTextExtentPoint32W(dc, shown.c_str(), int(shown.size()), &extent);
  CaptionTextInput in;
  in.Caption = {metrics_.Left, 0, width - metrics_.Right, metrics_.Top};
  in.TextWidth = extent.cx;
  in.TextHeight = extent.cy;
  in.RightToLeft = frame_.RightToLeft;
  in.Popup = (GetWindowLongW(window_, GWL_STYLE) & WS_POPUP) != 0;
  in.RightButtonsLeft = layout_.RightButtonsLeft;
  in.Kind = frame_.Kind;
  const CaptionTextPlacement place = PlaceCaptionText(in, title);
  uint32_t colour = active_ ? title.ActiveTextColour : title.InActiveTextColour;
  if (colour == kUnsetTextColour)
    colour = active_ ? skin_->Colours.TitleTextActive : skin_->Colours.TitleTextNoActive;
  SetTextColor(dc, ResolveColour(colour));
  SetBkMode(dc, TRANSPARENT);
  DrawTextBack(canvas, in.Caption, place.TextRect);
  // Where the text and its back are: a button elsewhere can be drawn again alone.
  textArea_[active_ ? 1 : 0] = {std::min(place.TextRect.Left, place.DrawRect.Left), in.Caption.Top,
                                std::max(place.TextRect.Right, place.DrawRect.Right),
                                in.Caption.Bottom};
  RECT r{place.DrawRect.Left, place.DrawRect.Top, place.DrawRect.Right, place.DrawRect.Bottom};
  DrawTextW(dc, shown.c_str(), int(shown.size()), &r,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                (place.AlignRight ? DT_RIGHT : DT_LEFT));
  SelectObject(dc, oldFont);
}

int TWinSkinForm::CaptionTextWidth(const std::wstring& text) const {
  HDC dc = GetDC(window_);
  if (!dc) return -1;
  HGDIOBJ old = SelectObject(dc, captionFont_);
  SIZE extent{};
  const std::wstring shown = kCaptionPrefix + text + kCaptionSuffix;
  GetTextExtentPoint32W(dc, shown.c_str(), int(shown.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(window_, dc);
  return extent.cx;
}

// ---- the caption's icon and its TextBack picture (the system menu: skin_form_system_menu.cpp)

uint32_t TWinSkinForm::Now() const { return Clock ? Clock() : uint32_t(GetTickCount()); }

HICON TWinSkinForm::WindowIcon() const {
  // The icon the system's caption would show: the window's, its class's, or the default one.
  HICON icon = reinterpret_cast<HICON>(SendMessageW(window_, WM_GETICON, ICON_SMALL, 0));
  if (!icon) icon = reinterpret_cast<HICON>(SendMessageW(window_, WM_GETICON, ICON_BIG, 0));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(window_, GCLP_HICONSM));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(window_, GCLP_HICON));
  return icon;
}

Image TWinSkinForm::SmallIcon() const {
  // Without an icon of its own the window shows the program's, else the system's default one.
  if (!WindowIcon() && !FallbackIcon.Empty()) return FallbackIcon;
  // Only the button's size and a stand-in: the icon itself is drawn onto the caption with its
  // own transparency (drawn on magenta first, its soft edges would keep a magenta fringe).
  const int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
  if (cx <= 0 || cy <= 0) return {};
  return Image(cx, cy, kMagenta);
}

void TWinSkinForm::DrawTextBack(DibBitmap& canvas, const Rect& caption, const Rect& text) {
  const TDataSkinTitle& title = skin_->Title;
  if (title.Bitmap.Empty()) return;
  if (!textBack_) textBack_ = std::make_unique<DibBitmap>(title.Bitmap);
  if (!scratch_) scratch_ = std::make_unique<DibBitmap>();
  const Rect area{text.Left, caption.Top, text.Right, caption.Bottom};
  win::DrawThreePartKeyed(canvas, *scratch_, area, *textBack_, true, 2, active_ ? 1 : 2,
                          Margins{title.TXTBackleft, 0, title.TXTBackRight, 0});
}

// ---- hover, the form's colour, refreshing and the tracking size

void TWinSkinForm::SetHoverTimer(bool on) {
  if (on == hoverTimer_) return;
  hoverTimer_ = on;
  if (on)
    SetTimer(window_, kHoverTimerId, kHoverTimerMs, nullptr);
  else
    KillTimer(window_, kHoverTimerId);
}

void TWinSkinForm::TimerTick() {
  if (!attached_ || pressed_ >= 0) return;
  if (menus_ && menus_->TrackedIndex() >= 0) return;
  POINT cursor;
  if (!GetCursorPos(&cursor)) return;
  const POINT w = ScreenToWindow(cursor);
  const int hot = hot_.Hot();
  const auto inside = [&](const Rect& r) {
    return w.x >= r.Left && w.x < r.Right && w.y >= r.Top && w.y < r.Bottom;
  };
  if (hot >= 0 && size_t(hot) < layout_.Rects.size() && !inside(layout_.Rects[size_t(hot)])) {
    hot_.Leave(hot);
    if (!hot_.TakeRepaints().empty()) PaintFrameChanges();
  }
  if (MenuBar()) MenuBar()->LeaveHotIfOutside(w.x, w.y);
}

void TWinSkinForm::GiveFormFaceColour() {
  winui::TObject* form = plainWindow_ ? nullptr : ControlObjectOf(window_);
  if (!form) return;
  if (!colourSaved_) {
    const std::optional<int64_t> own = winui::GetOrdProp(form, "Color");
    if (!own) return;
    savedColour_ = *own;
    colourSaved_ = true;
  }
  winui::SetOrdProp(form, "Color", int64_t(ResolveColour(skin_->Colours.ButtonFace)));
}

void TWinSkinForm::GiveFormColourBack() {
  if (!colourSaved_) return;
  colourSaved_ = false;
  if (winui::TObject* form = ControlObjectOf(window_))
    winui::SetOrdProp(form, "Color", savedColour_);
}

void TWinSkinForm::Refresh() {
  if (!attached_) return;
  frameDirty_ = true;
  GiveFormFaceColour();
  if (OnRefresh) OnRefresh();
  if (!skinFrame_ || !IsWindow(window_)) return;
  // The frame may have changed with the skin: the client keeps its size inside it.
  ReadFrame();
  if (CurrentShowState() == ShowState::Normal) {
    RECT client;
    GetClientRect(window_, &client);
    const FittedSize size = FitToFrame(client.right, client.bottom, metrics_, skin_->Title, -1);
    SetWindowPos(window_, nullptr, 0, 0, size.Width, size.Height,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  UpdateRegion();
  RedrawWindow(window_, nullptr, nullptr,
               RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void TWinSkinForm::MinMaxInfo(MINMAXINFO& info) {
  // A window loses its caption style while skinned only on one old platform; it has it back
  // while minimized (and an MDI child while maximized), so the system can draw it there.
  const ShowState state = CurrentShowState();
  const bool captionOn =
      state == ShowState::Minimized || (frame_.MdiChild && state == ShowState::Maximized);
  const uint32_t style = uint32_t(GetWindowLongW(window_, GWL_STYLE));
  const uint32_t wanted = CaptionStyle(style, captionOn, frame_.StyleFlags);
  if (wanted != style) SetWindowLongW(window_, GWL_STYLE, LONG(wanted));
  // Sizing stops where maximizing does, plus what the skinned frame takes beyond the system's:
  // a window as large as the system frame allows keeps its client when it grows at attach.
  int growWidth = 0, growHeight = 0;
  if (skinFrame_) {
    const DWORD exStyle = DWORD(GetWindowLongW(window_, GWL_EXSTYLE));
    const bool menu = (MenuBar() || GetMenu(window_)) && !(style & WS_CHILD);
    RECT extra{0, 0, 0, 0};
    AdjustWindowRectEx(&extra, DWORD(style), menu, exStyle);
    const FittedSize skinned = FitToFrame(0, 0, metrics_, skin_->Title, -1);
    growWidth = std::max(0, skinned.Width - int(extra.right - extra.left));
    growHeight = std::max(0, skinned.Height - int(extra.bottom - extra.top));
  }
  info.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXIMIZED) + growWidth,
                         GetSystemMetrics(SM_CYMAXIMIZED) + growHeight};
  // Maximized, the system puts its own borders off the screen; the skin's frame is another one,
  // and its caption would lose its top rows: the window takes the work area exactly.
  if (skinFrame_ && !frame_.IsChild && !frame_.MdiChild && frame_.Kind != FrameKind::NoCaption) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) {
      const RECT& work = monitor.rcWork;
      info.ptMaxPosition = {work.left - monitor.rcMonitor.left, work.top - monitor.rcMonitor.top};
      info.ptMaxSize = {work.right - work.left, work.bottom - work.top};
    }
  }
}

}  // namespace skin::win
