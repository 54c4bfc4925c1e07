#pragma once
// A skinned window: the window skin attaches in front of a window's procedure with
// SetWindowSubclass, computes the client rectangle from the skin's frame, paints the borders,
// caption and caption buttons with the skin's pictures, cuts the window region at the borders'
// magenta and turns clicks on the caption buttons into system commands. The decisions come from
// the portable core (window_frame, window_procedure, caption_interaction); this class reads the
// window and applies them.
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "skin/core/caption_interaction.h"
#include "skin/core/skin_data.h"
#include "skin/core/skin_elements.h"
#include "skin/core/window_frame.h"
#include "skin/core/window_procedure.h"

namespace winui {
class TPopupMenu;
class TImageList;
}  // namespace winui

namespace skin::win {

class DibBitmap;
class TWinSkinMenu;

class TWinSkinForm {
 public:
  // The window property that marks a skinned window (its value is the window skin).
  static constexpr const wchar_t* kPropName = L"NlWindowSkin";

  TWinSkinForm(HWND window, std::shared_ptr<const SkinElements> skin, PlatformInfo platform = {});
  // Detaches when still attached.
  ~TWinSkinForm();
  TWinSkinForm(const TWinSkinForm&) = delete;
  TWinSkinForm& operator=(const TWinSkinForm&) = delete;

  // The skin data's switches, read at attach: without xcMainMenu the frame and the menu bar stay
  // the system's; the other menu kinds decide which popups are skinned (see TWinSkinMenu).
  TSkinControlTypes SkinControls = kDefaultSkinControls;
  int DisableTag = 99;
  // The program's small icon (on magenta), shown for a window without an icon of its own.
  Image FallbackIcon;
  // Told where the next popup window comes from (the manager frames it by that).
  std::function<void(int context)> OnPopupContext;

  // Puts the skinned frame on: the window grows so that its client keeps its size. False when
  // the window is gone or already skinned by another object.
  bool Attach();
  // Takes the frame off: the system frame comes back around a client of the same size and the
  // window region is dropped.
  void Detach();
  bool Attached() const { return attached_; }
  HWND Handle() const { return window_; }

  // The window skin of a window, or null.
  static TWinSkinForm* FromWindow(HWND window);

  // The skin's face colour was given to the window's form of the class library at attach (its
  // own colour comes back at detach). WM_SKIN_FORMREFRESH gives it again, fits the window to the
  // frame and asks the owner to refresh the controls' skins (OnRefresh).
  void Refresh();
  std::function<void()> OnRefresh;

  // Called once after the window is destroyed and the skin detached; the owner may delete the
  // object from here.
  std::function<void(TWinSkinForm&)> OnWindowDestroyed;

  const FrameMetrics& Metrics() const { return metrics_; }
  // The caption buttons' rectangles in window coordinates as last laid out (empty: not shown).
  const std::vector<Rect>& ButtonRects() const { return layout_.Rects; }
  const std::vector<TDataSkinSysButton>& Buttons() const { return buttons_; }
  const std::shared_ptr<const SkinElements>& Skin() const { return skin_; }
  // The caption button under the mouse or pressed, -1 when none.
  int HotButton() const { return hot_.Hot(); }
  // Every 250 ms while the window is active: a hot caption button or menu-bar item that the
  // cursor has left (the mouse went off the window too fast for a non-client move) goes back to
  // normal. Nothing while a button is pressed or a drop-down of the bar is open.
  void TimerTick();
  static constexpr UINT kHoverTimerMs = 250;
  void PaintFrame();
  // The skinned menu bar, null when the window has none.
  TWinSkinMenu* MenuBar() const;

  // Shows the window's system menu at a screen point for a request from the icon, a right click
  // on the caption or the keyboard (SystemMenuGesture decides: a second request within the
  // double-click time never closes, but for a second click on the icon, which posts one close).
  // With xcSystemMenu (not for an MDI child nor on the Windows 95 family) it is the skinned
  // system popup, else the window's own system menu.
  void ShowSystemMenu(int x, int y, MenuRequest source);
  // Tracks the menu shown as the system menu and returns the system command chosen (0 none);
  // TrackPopupMenu unless replaced.
  std::function<UINT(HMENU menu, int x, int y)> TrackSystemMenu;
  // The skinned system popup as last built (its Tag kSystemPopupTag), null before.
  winui::TPopupMenu* SystemPopup() const { return systemPopup_.get(); }
  static constexpr int kSystemPopupTag = 33333;
  // Milliseconds for the system menu's gestures; GetTickCount unless replaced.
  std::function<uint32_t()> Clock;

  // Multiple-document windows. A frame's MDI client (found at attach) is followed: a child it
  // creates is announced here (the host skins it), its scroll bars are taken away unless kept,
  // and a maximized child's skin asks it to repaint the whole frame.
  HWND MdiClient() const { return mdiClient_; }
  std::function<void(HWND child)> OnMdiChildCreated;
  bool KeepMdiScrollBars = false;

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR data);
  // The window's messages, group by group (each takes what it answers).
  LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam, bool& destroyed);
  struct RoutedMessage;
  bool PressMessage(UINT msg, LPARAM lParam);
  bool MenuMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& answer);
  bool OwnMessage(UINT msg, WPARAM wParam);
  void CallOld(RoutedMessage& m);
  bool AnswerStep(SkinStep step, RoutedMessage& m);
  bool FrameStep(SkinStep step, RoutedMessage& m);
  bool WindowStep(SkinStep step, RoutedMessage& m);
  LRESULT LetGoOfWindow(RoutedMessage& m);
  RouteFacts Facts() const;
  ShowState CurrentShowState() const;
  // The style's boxes and sizing frame as the window has them now (what the system menu offers).
  uint8_t CurrentStyleFlags() const;
  void ReadFrame();
  // The system menu style off (on = true, unless minimized) or given back.
  void SetSysMenuStyle(bool on);
  void Layout(int width, int height);
  void UpdateRegion();
  void DrawBorders(const DibBitmap& picture, int width, int height);
  void DrawCaption(DibBitmap& canvas, int width);
  void DrawCaptionText(DibBitmap& canvas, int width);
  void DrawButton(DibBitmap& canvas, size_t index);
  LRESULT NcCalcSize(WPARAM wParam, LPARAM lParam);
  LRESULT NcHitTest(WPARAM wParam, LPARAM lParam);
  bool NcMouse(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  POINT ScreenToWindow(POINT screen) const;
  void ButtonClicked(int index);
  void EndPress();
  // The system menu (skin_form_system_menu.cpp).
  bool SysCommand(WPARAM wParam, LPARAM lParam, LRESULT& result);
  void BuildSystemMenu();
  // Multiple-document windows (skin_form_mdi.cpp).
  static LRESULT CALLBACK MdiClientProc(HWND client, UINT msg, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR data);
  void HookMdiClient();
  void UnhookMdiClient();
  void ShowStateChanged();
  void SendToActiveMdiChild(UINT command);
  bool ActiveMdiChildMaximized() const;
  void RepaintMdiFrame();

  void GiveFormFaceColour();
  void GiveFormColourBack();
  void MinMaxInfo(MINMAXINFO& info);
  void SetHoverTimer(bool on);
  int CaptionTextWidth(const std::wstring& text) const;
  uint32_t Now() const;
  HICON WindowIcon() const;
  Image SmallIcon() const;
  void DrawTextBack(DibBitmap& canvas, const Rect& caption, const Rect& text);
  // Brings the kept frame of the current activation up to date; what was composed again (empty:
  // nothing changed).
  Rect ComposeFrame(int width, int height);
  const DibBitmap& Borders(int width, int height);
  struct FrameState;
  // The buttons whose look alone changed, drawn again on their part of the borders; what was
  // drawn, or empty when the caption must be composed whole.
  Rect RecomposeButtons(DibBitmap& canvas, const DibBitmap& borders, const FrameState& now,
                        const FrameState& was, int look);
  // Paints what changed on the frame since it was last composed (the frame is on the screen as
  // kept: a caption button's or menu-bar item's look changed).
  void PaintFrameChanges();
  void PaintFrame(bool whole);

  HWND window_;
  std::shared_ptr<const SkinElements> skin_;
  PlatformInfo platform_;
  bool attached_ = false;
  SkinFormState state_ = SkinFormState::Attached;
  bool active_ = true;
  bool plainWindow_ = true;
  WindowFrameFacts frame_;
  FrameMetrics metrics_;
  std::vector<TDataSkinSysButton> buttons_;
  std::vector<bool> visible_;
  CaptionButtonLayout layout_;
  HotSpots hot_;
  int pressed_ = -1;
  std::vector<std::unique_ptr<DibBitmap>> buttonPictures_;
  std::unique_ptr<DibBitmap> top_, bottom_, left_, right_;
  HBRUSH faceBrush_ = nullptr;
  SystemMenuGesture gesture_{::GetDoubleClickTime()};
  std::unique_ptr<DibBitmap> textBack_;
  // The frame composed for the window's size and state, copied as it is while nothing of it
  // changes; its borders alone are kept per size and activation underneath.
  struct FrameState {
    int Width = 0, Height = 0;
    bool Active = false;
    std::wstring Text;
    std::vector<int> ButtonStates;
    std::vector<Rect> ButtonRects;
    int MenuHot = -1, MenuTracked = -1;
    FrameMetrics Metrics;
    bool operator==(const FrameState&) const = default;
  };
  FrameState CurrentFrameState(int width, int height) const;
  bool RegionChangesWithActivation(int width, int height);
  struct RegionCheck {
    int Width = -1, Height = -1;
    FrameKind Kind = FrameKind::NoCaption;
    FrameMetrics Metrics;
    bool Changes = false;
  } regionCheck_;
  // Kept for the window's life and drawn into in place (nothing made per compose), each
  // inactive and active; a picture only grows when the window does.
  std::unique_ptr<DibBitmap> canvases_[2];
  std::unique_ptr<DibBitmap> borders_[2];
  std::unique_ptr<DibBitmap> scratch_;  // work picture of the masked drawing
  FrameState composed_[2];
  struct BordersKey {
    int Width = 0, Height = 0;
    FrameMetrics Metrics;
    bool operator==(const BordersKey&) const = default;
  } bordersKey_[2];
  bool frameDirty_ = true;
  Rect textArea_[2];  // the caption text and its back as last drawn, inactive and active
  // What a change not seen in FrameState (a new icon, the bar's items) makes stale on both
  // kept frames: the caption band or the menu band.
  static constexpr uint8_t kStaleCaption = 1, kStaleMenu = 2;
  uint8_t stale_[2] = {0, 0};
  void MarkStale(uint8_t what) {
    stale_[0] |= what;
    stale_[1] |= what;
  }
  // The region last given to the window, for the size, frame sizes and activation it was
  // built for: the same is not given again.
  struct RegionKey {
    int Width = -1, Height = -1;
    FrameKind Kind = FrameKind::NoCaption;
    FrameMetrics Metrics;
    bool Active = false;
    bool operator==(const RegionKey&) const = default;
  } regionKey_;
  HWND mdiClient_ = nullptr;
  ShowState lastShowState_ = ShowState::Normal;
  std::unique_ptr<TWinSkinMenu> menus_;
  bool skinFrame_ = true;    // the frame and menu bar are drawn by the skin
  bool hasSysMenu_ = false;  // the window's style had WS_SYSMENU at attach
  std::unique_ptr<winui::TPopupMenu> systemPopup_;
  std::unique_ptr<winui::TImageList> menuGlyphs_;
  bool hoverTimer_ = false;
  // The caption font, shared by every window skin (not theirs to delete).
  HFONT captionFont_ = nullptr;
  bool colourSaved_ = false;  // the form's own colour, given back at detach
  int64_t savedColour_ = 0;
};

}  // namespace skin::win
