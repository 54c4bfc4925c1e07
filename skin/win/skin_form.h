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
#include "skin/core/skin_elements.h"
#include "skin/core/window_frame.h"
#include "skin/core/window_procedure.h"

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

  // Called once after the window is destroyed and the skin detached; the owner may delete the
  // object from here.
  std::function<void(TWinSkinForm&)> OnWindowDestroyed;

  const FrameMetrics& Metrics() const { return metrics_; }
  // The caption buttons' rectangles in window coordinates as last laid out (empty: not shown).
  const std::vector<Rect>& ButtonRects() const { return layout_.Rects; }
  const std::vector<TDataSkinSysButton>& Buttons() const { return buttons_; }
  void PaintFrame();
  // The skinned menu bar, null when the window has none.
  TWinSkinMenu* MenuBar() const { return menuBar_.get(); }

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR data);
  LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam, bool& destroyed);
  RouteFacts Facts() const;
  ShowState CurrentShowState() const;
  void ReadFrame();
  void Layout(int width, int height);
  void UpdateRegion();
  void DrawFrame(HDC dc, int width, int height);
  void DrawCaptionText(HDC dc, int width);
  LRESULT NcCalcSize(WPARAM wParam, LPARAM lParam);
  LRESULT NcHitTest(WPARAM wParam, LPARAM lParam);
  bool NcMouse(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  POINT ScreenToWindow(POINT screen) const;
  void ButtonClicked(int index);
  void EndPress();

  HWND window_;
  std::shared_ptr<const SkinElements> skin_;
  PlatformInfo platform_;
  bool attached_ = false;
  int state_ = 0;  // 0 attached and not started, 1 started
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
  std::unique_ptr<TWinSkinMenu> menuBar_;
};

}  // namespace skin::win
