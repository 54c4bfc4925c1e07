#include "winui/gl_view.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace winui {

const TClassInfo& TGLView::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TGLView", &TWinControl::StaticClass());
    c.Bool<TGLView>("DoubleBuffer", &TGLView::GetDoubleBuffer, &TGLView::SetDoubleBuffer);
    c.Bool<TGLView>("PresentByCopy", &TGLView::GetPresentByCopy, &TGLView::SetPresentByCopy);
    c.Bool<TGLView>("StencilBuffer", &TGLView::GetStencilBuffer, &TGLView::SetStencilBuffer);
    return c;
  }();
  return info;
}

namespace {

PIXELFORMATDESCRIPTOR Format(DWORD target, bool doubleBuffer, bool stencil) {
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof(pfd);
  pfd.nVersion = 1;
  pfd.dwFlags = target | PFD_SUPPORT_OPENGL | (doubleBuffer ? PFD_DOUBLEBUFFER : 0);
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 24;
  pfd.cDepthBits = 24;
  pfd.cStencilBits = stencil ? 8 : 0;
  pfd.iLayerType = PFD_MAIN_PLANE;
  return pfd;
}

bool SetFormat(HDC dc, const PIXELFORMATDESCRIPTOR& pfd) {
  int format = ChoosePixelFormat(dc, &pfd);
  return format != 0 && SetPixelFormat(dc, format, &pfd);
}

// Puts back the context and device context that were current (a view may render while
// another view's context is in use).
class TCurrentContext {
 public:
  TCurrentContext() : dc_(wglGetCurrentDC()), rc_(wglGetCurrentContext()) {}
  ~TCurrentContext() { wglMakeCurrent(dc_, rc_); }
  TCurrentContext(const TCurrentContext&) = delete;
  TCurrentContext& operator=(const TCurrentContext&) = delete;

 private:
  HDC dc_;
  HGLRC rc_;
};

// A 24-bit bottom-up picture, as OpenGL reads its buffers back (rows from the bottom).
TOffscreenBitmap ReadBackTarget(int width, int height) {
  TOffscreenBitmap dib;
  dib.Create(width, height, TDibFormat::kBottomUp24);
  return dib;
}

const wchar_t kHiddenClass[] = L"TGLViewOffscreen";

// A top-level window that is never shown: a drawable of that size for OpenGL.
HWND CreateSurfaceWindow(int width, int height) {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kHiddenClass;
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  if (!registered) return nullptr;
  return CreateWindowExW(WS_EX_TOOLWINDOW, kHiddenClass, L"", WS_POPUP, 0, 0, width, height,
                         nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// Reads a buffer of the current context into a bottom-up 24-bit bitmap of the same size.
bool ReadBackBuffer(const TOffscreenBitmap& dib, int width, int height, GLenum buffer = GL_BACK) {
  if (dib.Empty()) return false;
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadBuffer(buffer);
  // OpenGL rows run bottom-up like the bitmap's; red and blue change places below.
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, dib.Bits());
  if (glGetError() != GL_NO_ERROR) return false;
  const size_t stride = dib.Stride();
  auto* rows = static_cast<unsigned char*>(dib.Bits());
  for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
    unsigned char* row = rows + y * stride;
    for (size_t x = 0; x < static_cast<size_t>(width); ++x) std::swap(row[x * 3], row[x * 3 + 2]);
  }
  return true;
}

}  // namespace

bool RunningUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

TGLView::TGLView(TComponent* owner) : TWinControl(owner), presentByCopy_(RunningUnderWine()) {
  width_ = 200;
  height_ = 200;
}

TGLView::~TGLView() {
  destroying_ = true;
  ReleaseContext();
}

void TGLView::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  // OpenGL keeps its pixel format in the device context: the window keeps one for its life.
  p.ClassStyle = CS_OWNDC | CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  p.Style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
}

void TGLView::InitWnd() {
  // The context waits for the first drawing: OpenGL's first context costs most of a second
  // under Wine, and a view on a page not shown may never draw.
}

void TGLView::ContextNeeded() {
  if (context_ || !handle_ || contextFailed_) return;
  // Refused once per window: a view that cannot draw says so once, not at every repaint.
  contextFailed_ = true;
  if (presentByCopy_) {
    RECT r;
    GetClientRect(handle_, &r);
    surface_ = CreateSurfaceWindow(std::max<int>(RectWidth(r), 1), std::max<int>(RectHeight(r), 1));
    if (!surface_) throw core::Error("No OpenGL surface for \"" + GetName() + "\"");
  }
  dc_ = GetDC(surface_ ? surface_ : handle_);
  if (!SetFormat(dc_, Format(PFD_DRAW_TO_WINDOW, doubleBuffer_, stencilBuffer_)))
    throw core::Error("No OpenGL pixel format for \"" + GetName() + "\"");
  context_ = wglCreateContext(dc_);
  if (!context_) throw core::Error("No OpenGL context for \"" + GetName() + "\"");
  contextFailed_ = false;
}

// Under Wine the buffers of a hidden window keep the size they were made with, whatever the
// window's size becomes: a view that changes size gets a new surface and context of its size.
void TGLView::ResizeSurface(int width, int height) {
  RECT r;
  GetClientRect(surface_, &r);
  if (RectWidth(r) == width && RectHeight(r) == height) return;
  if (context_) {
    if (wglGetCurrentContext() == context_) wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context_);
    context_ = nullptr;
  }
  ReleaseDC(surface_, dc_);
  DestroyWindow(surface_);
  dc_ = nullptr;
  surface_ = CreateSurfaceWindow(width, height);
  if (!surface_) throw core::Error("No OpenGL surface for \"" + GetName() + "\"");
  dc_ = GetDC(surface_);
  if (!SetFormat(dc_, Format(PFD_DRAW_TO_WINDOW, doubleBuffer_, stencilBuffer_)))
    throw core::Error("No OpenGL pixel format for \"" + GetName() + "\"");
  context_ = wglCreateContext(dc_);
  if (!context_) throw core::Error("No OpenGL context for \"" + GetName() + "\"");
}

void TGLView::ReleaseContext() {
  contextFailed_ = false;
  ReleaseOffscreen();
  if (context_) {
    if (wglGetCurrentContext() == context_) wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context_);
    context_ = nullptr;
  }
  if (dc_ && (surface_ || handle_)) ReleaseDC(surface_ ? surface_ : handle_, dc_);
  dc_ = nullptr;
  if (surface_) DestroyWindow(surface_);
  surface_ = nullptr;
}

void TGLView::Recreate() {
  if (!handle_) return;
  ReleaseContext();
  DestroyHandle();
  HandleNeeded();
}

void TGLView::SetDoubleBuffer(bool v) {
  if (v == doubleBuffer_) return;
  doubleBuffer_ = v;
  Recreate();
}

void TGLView::SetPresentByCopy(bool v) {
  if (v == presentByCopy_) return;
  presentByCopy_ = v;
  Recreate();
}

void TGLView::SetStencilBuffer(bool v) {
  if (v == stencilBuffer_) return;
  stencilBuffer_ = v;
  ReleaseOffscreen();  // its pixel format has the old buffers
  Recreate();
}

bool TGLView::MakeCurrent() {
  ContextNeeded();
  return context_ && wglMakeCurrent(dc_, context_);
}

void TGLView::RenderTo(HDC dc, int width, int height, bool swap) {
  glViewport(0, 0, width, height);
  if (OnRender) {
    OnRender(this, width, height);
  } else {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  glFinish();
  if (swap) SwapBuffers(dc);
}

void TGLView::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_ERASEBKGND:
      m.Result = 1;  // the scene covers the whole window
      return;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(handle_, &ps);
      TCurrentContext keep;
      try {
        ContextNeeded();
      } catch (...) {
        EndPaint(handle_, &ps);
        throw;
      }
      if (MakeCurrent()) {
        RECT r;
        GetClientRect(handle_, &r);
        const int w = RectWidth(r), h = RectHeight(r);
        try {
          if (surface_) {
            if (w > 0 && h > 0) {
              RenderTo(dc_, w, h, false);
              const TOffscreenBitmap dib = ReadBackTarget(w, h);
              if (ReadBackBuffer(dib, w, h, doubleBuffer_ ? GL_BACK : GL_FRONT))
                BitBlt(ps.hdc, 0, 0, w, h, dib.Dc(), 0, 0, SRCCOPY);
            }
          } else {
            RenderTo(dc_, w, h, doubleBuffer_);
          }
        } catch (...) {
          EndPaint(handle_, &ps);
          throw;
        }
      }
      EndPaint(handle_, &ps);
      m.Result = 0;
      return;
    }
    case WM_SIZE:
      // The hidden surface follows the view's size (its back buffer is the picture's size).
      if (surface_)
        ResizeSurface(std::max<int>(LOWORD(m.LParam), 1), std::max<int>(HIWORD(m.LParam), 1));
      TWinControl::WndProc(m);
      return;
    case WM_DESTROY:
      ReleaseContext();
      TWinControl::WndProc(m);
      return;
    default:
      TWinControl::WndProc(m);
  }
}

void TGLView::RenderToBitmap(TBitmap& out, int width, int height) {
  if (width <= 0 || height <= 0) throw core::Error("Cannot render an empty picture");
  TCurrentContext keep;
  // A hidden window's back buffer renders with the same driver as the view on screen; a
  // bitmap drawn by OpenGL's software renderer is the fallback where that is refused.
  if (RenderHidden(out, width, height) || RenderToDib(out, width, height)) return;
  throw core::Error("Cannot render off screen: no OpenGL context");
}

// The hidden window of the off-screen pictures is kept while their size stays: its context keeps
// the textures the scene made in it, so the frames of a film do not upload the maps again.
bool TGLView::RenderHidden(TBitmap& out, int width, int height) {
  if (!offContext_ || offWidth_ != width || offHeight_ != height) {
    ReleaseOffscreen();
    HWND h = CreateSurfaceWindow(width, height);
    if (!h) return false;
    HDC dc = GetDC(h);
    HGLRC rc = nullptr;
    if (!SetFormat(dc, Format(PFD_DRAW_TO_WINDOW, true, stencilBuffer_)) ||
        !(rc = wglCreateContext(dc))) {
      ReleaseDC(h, dc);
      DestroyWindow(h);
      return false;
    }
    offSurface_ = h;
    offDc_ = dc;
    offContext_ = rc;
    offWidth_ = width;
    offHeight_ = height;
  }
  if (!wglMakeCurrent(offDc_, offContext_)) {
    ReleaseOffscreen();
    return false;
  }
  TOffscreenBitmap dib = ReadBackTarget(width, height);
  RenderTo(offDc_, width, height, false);
  if (!ReadBackBuffer(dib, width, height)) {
    ReleaseOffscreen();
    return false;
  }
  out.LoadFromHandle(dib.Unselect());
  return true;
}

void TGLView::ReleaseOffscreen() {
  if (offContext_) {
    if (wglGetCurrentContext() == offContext_) wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(offContext_);
  }
  if (offSurface_) {
    ReleaseDC(offSurface_, offDc_);
    DestroyWindow(offSurface_);
  }
  offContext_ = nullptr;
  offSurface_ = nullptr;
  offDc_ = nullptr;
  offWidth_ = offHeight_ = 0;
}

bool TGLView::RenderToDib(TBitmap& out, int width, int height) {
  TOffscreenBitmap dib = ReadBackTarget(width, height);
  if (dib.Empty() ||
      !SetFormat(dib.Dc(), Format(PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI, false, stencilBuffer_)))
    return false;
  HGLRC rc = wglCreateContext(dib.Dc());
  if (!rc) return false;
  const bool current = wglMakeCurrent(dib.Dc(), rc);
  try {
    if (current) RenderTo(dib.Dc(), width, height, false);
  } catch (...) {
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
    throw;
  }
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(rc);
  if (!current) return false;
  GdiFlush();
  out.LoadFromHandle(dib.Unselect());
  return true;
}

}  // namespace winui
