#include "calculator/win/globe_renderer.h"

#include <windows.h>
// windows.h first: the OpenGL header needs its declarations.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace calculator {
namespace {

using scene::TMat4;
using scene::TNode;
using scene::TNodeKind;
using scene::TVec3;

constexpr int kSlices = 50;
constexpr double kShadowLength = 1e4;  // distant beyond every scene, in the caster's own units

void LoadMatrix(const TMat4& m) { glLoadMatrixd(m.M.data()); }
void MultMatrix(const TMat4& m) { glMultMatrixd(m.M.data()); }

// An annulus in the XY plane, texture s along the radius and t around, as ring maps run.
void DrawAnnulus(const TNode& n) {
  const double sweep = n.SweepAngle * std::numbers::pi / 180;
  const float normal = n.InvertNormals ? -1.0f : 1.0f;
  glNormal3f(0, 0, normal);
  glBegin(GL_QUAD_STRIP);
  for (int i = 0; i <= kSlices; ++i) {
    const double a = sweep * i / kSlices;
    const double c = std::cos(a), s = std::sin(a);
    const float t = static_cast<float>(i) / kSlices;
    // Inward-facing disks wind the other way, so that culling and lighting see their back.
    const double r1 = n.InvertNormals ? n.OuterRadius : n.InnerRadius;
    const double r2 = n.InvertNormals ? n.InnerRadius : n.OuterRadius;
    glTexCoord2f(n.InvertNormals ? 1.0f : 0.0f, t);
    glVertex3d(r1 * c, r1 * s, 0);
    glTexCoord2f(n.InvertNormals ? 0.0f : 1.0f, t);
    glVertex3d(r2 * c, r2 * s, 0);
  }
  glEnd();
  // Seen nearly edge-on the quads are thinner than a pixel and only some of them cover a pixel
  // centre, so the rings would show as a dashed line; circles across the ring, drawn as lines,
  // always cover one pixel and keep them whole. Face on they lie on the quads.
  constexpr int kCircles = 4;
  for (int k = 0; k <= kCircles; ++k) {
    const double f = static_cast<double>(k) / kCircles;
    const double r = n.InnerRadius + f * (n.OuterRadius - n.InnerRadius);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= kSlices; ++i) {
      const double a = sweep * i / kSlices;
      glTexCoord2f(static_cast<float>(f), static_cast<float>(i) / kSlices);
      glVertex3d(r * std::cos(a), r * std::sin(a), 0);
    }
    glEnd();
  }
}

// Drawn here rather than by GLU, whose quadrics put the poles on Z and the picture's first row
// at the south: the map lies on the sphere as scene::SpherePointOfMap says, the picture's top
// row (the texture's first) at the +Y pole.
void DrawSphere(const TNode& n) {
  constexpr int kStacks = kSlices;
  // The unit sphere's points by map row and column, computed once.
  static const std::vector<TVec3> points = [] {
    std::vector<TVec3> p;
    for (int row = 0; row <= kStacks; ++row)
      for (int column = 0; column <= kSlices; ++column)
        p.push_back(scene::SpherePointOfMap(
            {static_cast<double>(column) / kSlices, static_cast<double>(row) / kStacks}));
    return p;
  }();
  for (int i = 0; i < kStacks; ++i) {
    glBegin(GL_QUAD_STRIP);
    for (int j = 0; j <= kSlices; ++j) {
      for (int row : {i, i + 1}) {
        const TVec3& p = points[row * (kSlices + 1) + j];
        glNormal3d(p.X, p.Y, p.Z);
        glTexCoord2d(static_cast<double>(j) / kSlices, static_cast<double>(row) / kStacks);
        glVertex3d(p.X * n.Radius, p.Y * n.Radius, p.Z * n.Radius);
      }
    }
    glEnd();
  }
}

// The shadow volume of a sphere: its silhouette seen from the light (the light being distant, the
// circle perpendicular to it through the centre), extruded away from the light and capped at
// both ends, in the sphere's own coordinates.
void DrawSphereShadowVolume(double radius, TVec3 lightLocal) {
  const TVec3 away = scene::Normalize(lightLocal * -1);
  TVec3 helper = std::abs(away.Y) < 0.9 ? TVec3{0, 1, 0} : TVec3{1, 0, 0};
  const TVec3 u = scene::Normalize(scene::Cross(away, helper));
  const TVec3 v = scene::Cross(away, u);
  const TVec3 distant = away * kShadowLength;
  auto rim = [&](int i) {
    const double a = 2 * std::numbers::pi * i / kSlices;
    return u * (radius * std::cos(a)) + v * (radius * std::sin(a));
  };
  glBegin(GL_QUAD_STRIP);
  for (int i = 0; i <= kSlices; ++i) {
    // The extruded end first: the sides then face outward like the caps.
    const TVec3 p = rim(i), q = p + distant;
    glVertex3d(q.X, q.Y, q.Z);
    glVertex3d(p.X, p.Y, p.Z);
  }
  glEnd();
  // Near cap facing the light, far cap facing away.
  glBegin(GL_TRIANGLE_FAN);
  glVertex3d(0, 0, 0);
  for (int i = kSlices; i >= 0; --i) {
    const TVec3 p = rim(i);
    glVertex3d(p.X, p.Y, p.Z);
  }
  glEnd();
  glBegin(GL_TRIANGLE_FAN);
  glVertex3d(distant.X, distant.Y, distant.Z);
  for (int i = 0; i <= kSlices; ++i) {
    const TVec3 p = rim(i) + distant;
    glVertex3d(p.X, p.Y, p.Z);
  }
  glEnd();
}

}  // namespace

void TGlobeRenderer::BindMaterial(const scene::TMaterialLibrary& library, const std::string& name) {
  const int index = library.IndexOf(name);
  if (index < 0) {
    glDisable(GL_TEXTURE_2D);
    return;
  }
  const scene::TMaterial& m = library[index];
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.Ambient);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.Diffuse);
  glColor4fv(m.Diffuse);
  if (m.Unlit) {
    glDisable(GL_LIGHTING);
  } else {
    glEnable(GL_LIGHTING);
  }
  if (m.Blended) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  if (m.TextureDisabled || !m.Image) {
    glDisable(GL_TEXTURE_2D);
    return;
  }
  GLuint& tex = current_->Names[index];
  if (tex == 0 || !glIsTexture(tex) || current_->Generations[index] != m.Generation) {
    if (tex == 0 || !glIsTexture(tex)) glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    GLint maxSize = 1024;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // A map larger than the renderer takes is reduced to its limit.
    const imaging::TDecodedImage image = scene::FitTexture(*m.Image, maxSize);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, image.Width, image.Height, 0, GL_BGRA_EXT,
                 GL_UNSIGNED_BYTE, image.Pixels.data());
    current_->Generations[index] = m.Generation;
  } else {
    glBindTexture(GL_TEXTURE_2D, tex);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, m.NearestMagnify ? GL_NEAREST : GL_LINEAR);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_TEXTURE_2D);
}

void TGlobeRenderer::DrawNode(const scene::TScene& scene, int index,
                              const scene::TMaterialLibrary& library) {
  const TNode& n = scene.Nodes[index];
  glPushMatrix();
  MultMatrix(scene::WorldMatrix(scene, index));
  BindMaterial(library, n.Material);
  if (n.Kind == TNodeKind::Sphere) DrawSphere(n);
  if (n.Kind == TNodeKind::Disk) DrawAnnulus(n);
  glPopMatrix();
}

void TGlobeRenderer::DrawShadowVolumes(const scene::TScene& scene) {
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(GL_FALSE);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 0, ~0u);
  glEnable(GL_CULL_FACE);
  // Counting the volume faces in front of each drawn point: front faces up, back faces down.
  for (int pass = 0; pass < 2; ++pass) {
    glCullFace(pass == 0 ? GL_BACK : GL_FRONT);
    glStencilOp(GL_KEEP, GL_KEEP, pass == 0 ? GL_INCR : GL_DECR);
    for (std::size_t i = 0; i < scene.Nodes.size(); ++i) {
      const TNode& n = scene.Nodes[i];
      if (!n.ShadowCaster || n.Kind != TNodeKind::Sphere || !scene::IsShown(scene, int(i)))
        continue;
      const TMat4 model = scene::WorldMatrix(scene, static_cast<int>(i));
      const TVec3 lightLocal = scene::TransformPoint(scene::Inverse(model), scene.Light.Position);
      glPushMatrix();
      MultMatrix(model);
      // Slightly smaller than the caster, so its own lit surface is not counted as in shadow.
      DrawSphereShadowVolume(n.Radius * 0.995, lightLocal);
      glPopMatrix();
    }
  }
  glDisable(GL_CULL_FACE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Darken where the count is not zero.
  glStencilFunc(GL_NOTEQUAL, 0, ~0u);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glColor4d(0, 0, 0, scene.Shadows.Opacity);
  glRectd(-1, -1, 1, 1);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

void TGlobeRenderer::DrawHud(const scene::TScene& scene, int width, int height) {
  if (!scene.Hud.Present || scene.Hud.Text.empty()) return;
  HDC dc = wglGetCurrentDC();
  if (!dc) return;
  // Arial bold 12 pixels, glyphs from the blank to the last Latin-1 letter used.
  static const int kFirst = 32, kCount = 224;
  GLuint base = glGenLists(kCount);
  HFONT font = CreateFontW(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, L"Arial");
  HGDIOBJ old = SelectObject(dc, font);
  const bool made = wglUseFontBitmapsA(dc, kFirst, kCount, base);
  SelectObject(dc, old);
  DeleteObject(font);
  // Wine's glyph lists leave GL_OUT_OF_MEMORY behind for glyphs without pixels (the blank);
  // the lists are usable, and a stale error would fail the read-back of an off-screen picture.
  for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
  }
  if (made) {
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor3fv(scene.Hud.Colour);
    glRasterPos2i(scene.Hud.X, scene.Hud.Y + 12);
    // The text is UTF-8; the glyph lists are Windows-1252 (Latin-1 for these names).
    std::string latin1;
    for (std::size_t i = 0; i < scene.Hud.Text.size(); ++i) {
      unsigned char c = scene.Hud.Text[i];
      if (c >= 0xC0 && i + 1 < scene.Hud.Text.size()) {
        c = static_cast<unsigned char>(((c & 0x1F) << 6) | (scene.Hud.Text[++i] & 0x3F));
      }
      if (c >= kFirst) latin1.push_back(static_cast<char>(c));
    }
    glListBase(base - kFirst);
    glCallLists(static_cast<GLsizei>(latin1.size()), GL_UNSIGNED_BYTE, latin1.data());
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
  }
  glDeleteLists(base, kCount);
}

void TGlobeRenderer::Render(const scene::TScene& scene, const scene::TMaterialLibrary& library,
                            int width, int height) {
  current_ = &textures_[wglGetCurrentContext()];
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_NORMALIZE);  // scaled globes keep unit normals

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const double hh = scene::OrthoHalfHeight(scene.Camera);
  const double hw = scene::OrthoHalfWidth(scene.Camera, width, height);
  // Objects may lie on either side of the camera's plane (distant satellites): the depth range
  // straddles it.
  glOrtho(-hw, hw, -hh, hh, -scene.Camera.DepthOfView, scene.Camera.DepthOfView);
  glMatrixMode(GL_MODELVIEW);
  LoadMatrix(scene::ViewMatrix(scene.Camera));

  const GLfloat position[4] = {static_cast<GLfloat>(scene.Light.Position.X),
                               static_cast<GLfloat>(scene.Light.Position.Y),
                               static_cast<GLfloat>(scene.Light.Position.Z), 1};
  const GLfloat white[4] = {1, 1, 1, 1};
  const GLfloat dim[4] = {0.05f, 0.05f, 0.05f, 1};
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightfv(GL_LIGHT0, GL_AMBIENT, dim);
  glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180);
  glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION,
           static_cast<GLfloat>(std::max(0.05, scene.Light.Attenuation)));
  const GLfloat noAmbient[4] = {0, 0, 0, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, noAmbient);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHTING);

  const bool shadows = scene.Shadows.Present && scene.Shadows.Active;
  // Opaque objects first, so that the transparent rings show what lies behind them.
  auto drawAll = [&](bool inVolume) {
    for (int blended = 0; blended < 2; ++blended) {
      for (std::size_t i = 0; i < scene.Nodes.size(); ++i) {
        const TNode& n = scene.Nodes[i];
        if (n.Kind == TNodeKind::Group || !scene::IsShown(scene, static_cast<int>(i))) continue;
        if (shadows && n.InShadowVolume != inVolume) continue;
        const int m = library.IndexOf(n.Material);
        if ((m >= 0 && library[m].Blended) != (blended == 1)) continue;
        DrawNode(scene, static_cast<int>(i), library);
      }
    }
  };
  // What the volume darkens, then its shadows, then what lies outside it.
  drawAll(true);
  if (shadows) {
    DrawShadowVolumes(scene);
    drawAll(false);
  }
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  DrawHud(scene, width, height);
  glFlush();
}

}  // namespace calculator
