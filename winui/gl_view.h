#pragma once
// A window drawn with OpenGL 1.x: its own device context (CS_OWNDC), a pixel format with
// double and stencil buffers as asked, a WGL context, a render callback and an off-screen
// render into a 24-bit bitmap (pictures to copy or save, frames of a film, tests).
#include <functional>

#include "winui/control.h"

namespace winui {

// Draws the scene: the context of the target is current and the viewport covers its
// width x height pixels. The same callback draws on screen and off screen, each time in a
// different context, so the scene creates its textures and lists for each context it sees.
using TGLRenderEvent = std::function<void(TObject* sender, int width, int height)>;

// Wine's child windows do not show what OpenGL draws into them.
bool RunningUnderWine();

class TGLView : public TWinControl {
  WINUI_CLASS(TGLView)
 public:
  explicit TGLView(TComponent* owner);
  ~TGLView() override;
  // The picture comes from OpenGL, not from WM_PRINTCLIENT.
  bool PrintsLikePaint() const override { return false; }
  // The buffers of the pixel format; a change recreates the window (a window keeps the first
  // pixel format it gets).
  bool GetDoubleBuffer() const { return doubleBuffer_; }
  void SetDoubleBuffer(bool v);
  bool GetStencilBuffer() const { return stencilBuffer_; }
  void SetStencilBuffer(bool v);
  // How the picture reaches the screen. Off (Windows): the window has the pixel format and
  // the context, and buffers are swapped. On (the default under Wine, whose child windows do
  // not show OpenGL drawing): the context draws into a hidden window of the view's size and
  // each frame is read back and copied into the view. A change recreates the window.
  bool GetPresentByCopy() const { return presentByCopy_; }
  void SetPresentByCopy(bool v);
  // The context (made when the window first draws or is made current), or null before that,
  // and the device context it draws on.
  HGLRC Context() const { return context_; }
  HDC DC() const { return dc_; }
  // Makes the window's context current on this thread (making it first when the window has
  // none yet; throws core::Error when none can be made); false when there is no window.
  bool MakeCurrent();
  // Draws the view into a new 24-bit bitmap of that size without showing anything; throws
  // core::Error when no off-screen context can be made.
  void RenderToBitmap(TBitmap& out, int width, int height);

  TGLRenderEvent OnRender;

 protected:
  void CreateParams(TCreateParams& p) override;
  void InitWnd() override;
  void WndProc(TMessage& m) override;
  void Recreate();

 private:
  void ContextNeeded();
  void ReleaseContext();
  void ResizeSurface(int width, int height);
  void ReleaseOffscreen();
  void RenderTo(HDC dc, int width, int height, bool swap);
  bool RenderHidden(TBitmap& out, int width, int height);
  bool RenderToDib(TBitmap& out, int width, int height);
  bool doubleBuffer_ = true;
  bool stencilBuffer_ = true;
  bool presentByCopy_;
  HWND surface_ = nullptr;  // the hidden window drawn into when presenting by copy
  HDC dc_ = nullptr;
  HGLRC context_ = nullptr;
  bool contextFailed_ = false;
  // The off-screen pictures' hidden window and context, kept for pictures of one size.
  HWND offSurface_ = nullptr;
  HDC offDc_ = nullptr;
  HGLRC offContext_ = nullptr;
  int offWidth_ = 0, offHeight_ = 0;
};

}  // namespace winui
