// The OpenGL view: its window's pixel format, rendering on screen and at each resize, and the
// off-screen render of a lit sphere read back pixel by pixel.
#include <GL/gl.h>
#include <GL/glu.h>

#include "winui/gl_view.h"
#include "winui/tests/all_controls.h"

namespace winui::testing {
namespace {

class GLViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = Application->CreateForm<TForm>();
    form->SetBounds(40, 40, 300, 260);
    view = new TGLView(form);
    view->SetBounds(10, 10, 160, 120);
    view->SetParent(form);
  }
  void TearDown() override {
    delete form;
    Pump();
  }
  TForm* form = nullptr;
  TGLView* view = nullptr;
};

// A white sphere filling most of the picture, lit by one directional light from the upper
// right, on a blue background.
void DrawLitSphere(int width, int height) {
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-1, 1, -1, 1, -2, 2);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  const GLfloat direction[] = {1, 1, 0, 0};
  const GLfloat white[] = {1, 1, 1, 1};
  glLightfv(GL_LIGHT0, GL_POSITION, direction);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glMaterialfv(GL_FRONT, GL_DIFFUSE, white);
  GLUquadric* q = gluNewQuadric();
  gluSphere(q, 0.8, 48, 24);
  gluDeleteQuadric(q);
}

TEST_F(GLViewTest, OffScreenSphereIsBrightOnTheLitSideAndDarkOnTheOther) {
  int renders = 0, seenWidth = 0, seenHeight = 0;
  view->OnRender = [&](TObject*, int w, int h) {
    ++renders;
    seenWidth = w;
    seenHeight = h;
    DrawLitSphere(w, h);
  };
  TBitmap shot;
  view->RenderToBitmap(shot, 96, 64);
  ASSERT_EQ(renders, 1);
  EXPECT_EQ(seenWidth, 96);
  EXPECT_EQ(seenHeight, 64);
  ASSERT_EQ(shot.GetWidth(), 96);
  ASSERT_EQ(shot.GetHeight(), 64);
  // Bitmap rows run top-down: the upper right faces the light, the lower left does not.
  COLORREF lit = shot.Canvas()->GetPixel(96 * 3 / 4 - 4, 64 / 4 + 4);
  COLORREF dark = shot.Canvas()->GetPixel(96 / 4 + 4, 64 * 3 / 4 - 4);
  COLORREF background = shot.Canvas()->GetPixel(1, 1);
  EXPECT_GT(GetRValue(lit), 150);
  EXPECT_GT(GetGValue(lit), 150);
  EXPECT_LT(GetRValue(dark), 60);
  EXPECT_LT(GetBValue(dark), 60) << "the dark side is the sphere, not the blue background";
  EXPECT_EQ(background, RGB(0, 0, 255));
  // The window's own context was left alone.
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST_F(GLViewTest, WindowHasItsOwnContextWithTheBuffersAskedForAndRendersAtEachSize) {
  int lastWidth = 0, lastHeight = 0;
  view->OnRender = [&](TObject*, int w, int h) {
    lastWidth = w;
    lastHeight = h;
    DrawLitSphere(w, h);
  };
  form->Show();
  ASSERT_TRUE(PumpUntil([&] { return lastWidth == 160 && lastHeight == 120; }));
  HWND h = view->Handle();
  EXPECT_TRUE(GetClassLongPtrW(h, GCL_STYLE) & CS_OWNDC);
  ASSERT_NE(view->Context(), nullptr);
  PIXELFORMATDESCRIPTOR pfd{};
  ASSERT_TRUE(DescribePixelFormat(view->DC(), GetPixelFormat(view->DC()), sizeof(pfd), &pfd));
  EXPECT_TRUE(pfd.dwFlags & PFD_DOUBLEBUFFER);
  EXPECT_TRUE(pfd.dwFlags & PFD_SUPPORT_OPENGL);
  EXPECT_GE(pfd.cStencilBits, 8);
  EXPECT_GE(pfd.cColorBits, 24);

  view->SetBounds(10, 10, 200, 90);
  EXPECT_TRUE(PumpUntil([&] { return lastWidth == 200 && lastHeight == 90; }));

  // A pixel-format change makes a new window with a new context that still renders.
  view->SetDoubleBuffer(false);
  lastWidth = 0;
  view->Invalidate();
  EXPECT_TRUE(PumpUntil([&] { return lastWidth == 200; }));
  ASSERT_TRUE(DescribePixelFormat(view->DC(), GetPixelFormat(view->DC()), sizeof(pfd), &pfd));
  EXPECT_FALSE(pfd.dwFlags & PFD_DOUBLEBUFFER);
}

COLORREF WindowPixel(HWND h, int x, int y) {
  HDC dc = GetDC(h);
  COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(h, dc);
  return c;
}

TEST_F(GLViewTest, TheContextWaitsForTheFirstDrawing) {
  // Views on pages not shown never load OpenGL: their windows exist without a context.
  int renders = 0;
  view->OnRender = [&](TObject*, int w, int h) {
    ++renders;
    DrawLitSphere(w, h);
  };
  auto* hidden = new TGLView(form);
  hidden->SetBounds(180, 10, 60, 60);
  hidden->SetVisible(false);
  hidden->SetParent(form);
  form->HandleNeeded();
  ASSERT_TRUE(view->HandleAllocated());
  ASSERT_TRUE(hidden->HandleAllocated());
  EXPECT_EQ(view->Context(), nullptr);
  // Resized before its first drawing, the view still draws at its own size.
  view->SetBounds(10, 10, 140, 100);
  form->Show();
  ASSERT_TRUE(PumpUntil([&] { return renders > 0; }));
  EXPECT_NE(view->Context(), nullptr);
  EXPECT_EQ(WindowPixel(view->Handle(), 1, 1), RGB(0, 0, 255));
  EXPECT_EQ(WindowPixel(view->Handle(), 139, 99), RGB(0, 0, 255));
  EXPECT_EQ(hidden->Context(), nullptr);
  // Asked for, the context is made at once.
  EXPECT_TRUE(hidden->MakeCurrent());
  EXPECT_NE(hidden->Context(), nullptr);
  wglMakeCurrent(nullptr, nullptr);
}

TEST_F(GLViewTest, TheSceneReachesTheScreenWithEitherBuffering) {
  int renders = 0;
  view->OnRender = [&](TObject*, int w, int h) {
    ++renders;
    DrawLitSphere(w, h);
  };
  form->Show();
  for (bool doubleBuffer : {true, false}) {
    SCOPED_TRACE(doubleBuffer);
    view->SetDoubleBuffer(doubleBuffer);
    renders = 0;
    RedrawWindow(view->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_TRUE(PumpUntil([&] { return renders > 0; }));
    HWND h = view->Handle();
    COLORREF lit = WindowPixel(h, 160 * 3 / 4 - 4, 120 / 4 + 4);
    COLORREF dark = WindowPixel(h, 160 / 4 + 4, 120 * 3 / 4 - 4);
    EXPECT_GT(GetRValue(lit), 150);
    EXPECT_LT(GetRValue(dark), 60);
    EXPECT_LT(GetBValue(dark), 60);
    EXPECT_EQ(WindowPixel(h, 1, 1), RGB(0, 0, 255));
  }
}

}  // namespace
}  // namespace winui::testing
