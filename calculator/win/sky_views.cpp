#include "calculator/win/sky_views.h"

#include <windows.h>

#include <cstring>

#include "calculator/win/plot_canvas.h"

namespace calculator {
namespace {

constexpr int kViewLeft = 232, kViewTop = 8, kViewWidth = 313, kViewHeight = 249;
constexpr int kZoomBarHeight = 16;
constexpr int kWideLeft = 8, kWideWidth = 537;
// The width button sits left of the zoom bar, under the view's left edge; a wide view takes it
// along to its new left edge.
constexpr int kWidthButtonWidth = 22, kWidthButtonGap = 2;
constexpr const char* kEnlargeHint = "Agrandir la fenêtre graphique...";

const char* WidthButtonName(TGlobeView v) {
  switch (v) {
    case gvMars:
      return "BitBtn3";
    case gvJupiter:
      return "BitBtn2";
    case gvSaturn:
      return "BitBtn1";
    default:
      return nullptr;
  }
}

TOrientationOptions OrientationOptions(const TDisplayOptions& d) {
  TOrientationOptions o;
  o.NorthUp = d.NorthUp;
  o.ShowLibration = d.ShowLibration;
  o.ShowMercuryPoleAngle = d.ShowMercuryPoleAngle;
  o.ShowVenusPoleAngle = d.ShowVenusPoleAngle;
  o.GRSLongitude = d.GRSLongitude;
  return o;
}

}  // namespace

TSkyViews::TSkyViews(winui::TComponent* owner, const TPlaces& places,
                     const calculator::TCalculatorState& state, std::function<void()> recalculate)
    : state_(state),
      places_(places),
      recalculate_(std::move(recalculate)),
      scenes_(scene::MakeGlobeScenes()) {
  for (int i = 0; i < kGlobeViewCount; ++i) {
    const auto v = static_cast<TGlobeView>(i);
    winui::TTabSheet* sheet = places.Sheets[i];
    if (sheet == nullptr) continue;
    auto* view = new winui::TGLView(owner);
    view->SetBounds(kViewLeft, kViewTop, kViewWidth, kViewHeight);
    // Only the shadow volumes need the stencil and double buffers.
    view->SetDoubleBuffer(v == gvJupiter || v == gvSaturn);
    view->SetStencilBuffer(v == gvJupiter || v == gvSaturn);
    view->SetParent(sheet);
    view->OnRender = [this, v](winui::TObject*, int w, int h) {
      renderer_.Render(scenes_[v], library_, w, h);
    };
    if (v == gvMars || v == gvJupiter || v == gvSaturn) {
      view->OnMouseMove = [this, v](winui::TObject*, winui::TShiftState, int x, int y) {
        MouseMove(v, x, y);
      };
      // The name goes with the mouse, so that it is not left on the picture (nor recorded).
      view->WindowProc = [this, v, own = view->WindowProc](winui::TMessage& m) {
        if (m.Msg == winui::CM_MOUSELEAVE) MouseLeft(v);
        own(m);
      };
    }
    views_[i] = view;

    const TZoomBar& zoom = ZoomBarOf(v);
    auto* bar = new winui::TScrollBar(owner);
    bar->SetName(zoom.Name);
    bar->SetKind(winui::sbHorizontal);
    bar->SetBounds(kViewLeft, kViewTop + kViewHeight + 2, kViewWidth, kZoomBarHeight);
    bar->SetParams(zoom.InitialPosition, 0, zoom.Maximum);
    bar->SetParent(sheet);
    bar->OnChange = [this, v, bar](winui::TObject*) {
      scene::ApplyZoom(scenes_[v], v, bar->GetPosition());
      if (recalculate_) recalculate_();
      views_[v]->Invalidate();
    };
    zoomBars_[i] = bar;

    if (const char* name = WidthButtonName(v)) {
      auto* button = new winui::TBitBtn(owner);
      button->SetName(name);
      button->SetCaption("<");
      button->SetHint(kEnlargeHint);
      button->SetShowHint(true);
      button->SetBounds(kViewLeft - kWidthButtonWidth - kWidthButtonGap, bar->GetTop(),
                        kWidthButtonWidth, kZoomBarHeight + 2);
      button->SetParent(sheet);
      button->OnClick = [this, v](winui::TObject*) { ToggleWidth(v); };
      widthButtons_[i] = button;
    }
  }
  for (winui::TPaintBox* box : {places.InnerPlot, places.OuterPlot}) {
    if (box != nullptr) box->OnPaint = [this, box](winui::TObject*) { PaintPlot(box); };
  }
  for (int i = 0; i < 5; ++i) {
    winui::TPanel* panel = places.BubbleCharts[i];
    if (panel == nullptr) continue;
    auto* box = new winui::TPaintBox(owner);
    box->SetBounds(1, 1, panel->GetWidth() - 2, panel->GetHeight() - 2);
    box->SetParent(panel);
    const TBubbleChart& chart = kBubbleCharts[i];
    // The title is the panel's caption, which the language files set.
    box->OnPaint = [this, box, panel, &chart](winui::TObject*) {
      winui::TBitmap bitmap;
      bitmap.SetSize(box->GetWidth(), box->GetHeight());
      TGdiPlotCanvas canvas(*bitmap.Canvas());
      DrawBubbleChart(chart, panel->GetCaption(), state_.Planets[chart.Planet].Diameter,
                      box->GetWidth(), box->GetHeight(), canvas);
      box->Canvas()->Draw(0, 0, bitmap);
    };
    bubbles_[i] = box;
  }
  for (winui::TCheckBox* option : {places.ShowAxes, places.ShowOrbits}) {
    if (option != nullptr) option->OnClick = [this](winui::TObject*) { DrawPlots(); };
  }
}

void TSkyViews::Update(const TDisplayOptions& options) {
  OrientAllScenes(state_, OrientationOptions(options), orientations_);
  for (int i = 0; i < kGlobeViewCount; ++i)
    scene::ApplyOrientation(scenes_[i], static_cast<TGlobeView>(i), orientations_[i]);
  scene::PlaceSatellites(scenes_, state_.Satellites);
  const engine::TSatelliteScene& sats = state_.Satellites;
  scene::TScene& mars = scenes_[gvMars];
  for (const char* name : {"GL_phobos", "GL_deimos"})
    mars.Node(name).Visible = options.ShowMarsMoons && sats.MarsPlaced;
  scene::TScene& jupiter = scenes_[gvJupiter];
  for (const char* name : {"GLSphere7", "GLSphere8", "GLSphere9", "GLSphere10"})
    jupiter.Node(name).Visible = options.ShowJupiterMoons;
  jupiter.Shadows.Active = options.ShowJupiterMoonShadows;
  scene::TScene& saturn = scenes_[gvSaturn];
  for (const char* name : {"sat_mimas_1", "sat_Encelade_2", "sat_Thetys_3", "sat_Dione_4",
                           "sat_Rhea_5", "sat_Titan_6", "sat_Hyperion_7", "sat_Japet_8"})
    saturn.Node(name).Visible = options.ShowSaturnMoons && sats.SaturnPlaced;
  saturn.Shadows.Active = options.ShowRingShadow;
  for (winui::TGLView* view : views_)
    if (view != nullptr) view->Invalidate();
  for (winui::TPaintBox* box : bubbles_)
    if (box != nullptr) box->Invalidate();
  DrawPlots();
}

std::string TSkyViews::LoadTextures(const std::array<std::string, 6>& maps,
                                    const std::string& programDir, bool reread) {
  const std::string message =
      scene::LoadPlanetTextures(library_, maps, programDir, imaging::DefaultImageDecoder(), reread);
  for (winui::TGLView* view : views_)
    if (view != nullptr) view->Invalidate();
  return message;
}

void TSkyViews::DecodeTexturesAhead(const std::array<std::string, 6>& maps,
                                    const std::string& programDir) {
  scene::DecodePlanetTexturesAhead(library_, maps, programDir, imaging::DefaultImageDecoder());
}

void TSkyViews::DrawPlots() {
  for (winui::TPaintBox* box : {places_.InnerPlot, places_.OuterPlot})
    if (box != nullptr) box->Invalidate();
}

void TSkyViews::PaintPlot(winui::TPaintBox* box) {
  TPlotOptions options;
  options.ShowAxes = places_.ShowAxes != nullptr && places_.ShowAxes->GetChecked();
  options.ShowOrbits = places_.ShowOrbits == nullptr || places_.ShowOrbits->GetChecked();
  // Drawn off screen, then copied: the box never shows half a plot.
  winui::TBitmap bitmap;
  bitmap.SetSize(kPlotWidth, kPlotHeight);
  TGdiPlotCanvas canvas(*bitmap.Canvas());
  if (box == places_.InnerPlot) {
    DrawInnerPlot(state_.InnerPlot, options, canvas);
  } else {
    DrawOuterPlot(state_.OuterPlot, options, canvas);
  }
  box->Canvas()->Draw(0, 0, bitmap);
}

void TSkyViews::RenderToBitmap(TGlobeView v, winui::TBitmap& out) {
  views_[v]->RenderToBitmap(out, views_[v]->GetWidth(), views_[v]->GetHeight());
}

bool TSkyViews::CopyToClipboard(TGlobeView v, HWND owner) {
  winui::TBitmap picture;
  try {
    RenderToBitmap(v, picture);
  } catch (const std::exception&) {
    return false;
  }
  // A packed 24-bit DIB: the clipboard offers it as a bitmap to every reader.
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(header);
  header.biWidth = picture.GetWidth();
  header.biHeight = picture.GetHeight();
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  const DWORD stride = (static_cast<DWORD>(header.biWidth) * 3 + 3) & ~3u;
  header.biSizeImage = stride * static_cast<DWORD>(header.biHeight);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof(header) + header.biSizeImage);
  if (memory == nullptr) return false;
  auto* bytes = static_cast<unsigned char*>(GlobalLock(memory));
  std::memcpy(bytes, &header, sizeof(header));
  HDC screen = GetDC(nullptr);
  const int rows =
      GetDIBits(screen, picture.Handle(), 0, static_cast<UINT>(header.biHeight),
                bytes + sizeof(header), reinterpret_cast<BITMAPINFO*>(bytes), DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  GlobalUnlock(memory);
  if (rows != header.biHeight || !OpenClipboard(owner)) {
    GlobalFree(memory);
    return false;
  }
  EmptyClipboard();
  const bool placed = SetClipboardData(CF_DIB, memory) != nullptr;
  CloseClipboard();
  if (!placed) GlobalFree(memory);  // the clipboard owns it only once placed
  return placed;
}

void TSkyViews::ToggleWidth(TGlobeView v) {
  winui::TGLView* view = views_[v];
  winui::TBitBtn* button = widthButtons_[v];
  if (view == nullptr || button == nullptr) return;
  const bool widen = view->GetWidth() == kViewWidth;
  const int left = widen ? kWideLeft : kViewLeft;
  view->SetBounds(left, kViewTop, widen ? kWideWidth : kViewWidth, kViewHeight);
  // The wide view lies over the page's left column: it is drawn above it.
  if (widen) view->BringToFront();
  button->SetLeft(widen ? kWideLeft : kViewLeft - kWidthButtonWidth - kWidthButtonGap);
  button->SetCaption(widen ? ">" : "<");
  ShowWidthHints();
  view->Invalidate();
}

void TSkyViews::ShowWidthHints() {
  const TLanguageTexts* texts = places_.Texts;
  for (int i = 0; i < kGlobeViewCount; ++i) {
    winui::TBitBtn* button = widthButtons_[i];
    if (button == nullptr || views_[i] == nullptr) continue;
    const bool wide = views_[i]->GetWidth() != kViewWidth;
    if (texts != nullptr) {
      button->SetHint(wide ? texts->ReduceHint : texts->EnlargeHint);
    } else {
      button->SetHint(wide ? "Réduire la fenêtre graphique..." : kEnlargeHint);
    }
  }
}

void TSkyViews::MouseMove(TGlobeView v, int x, int y) {
  scene::TScene& s = scenes_[v];
  ShowHud(v, scene::PickObject(s, views_[v]->GetWidth(), views_[v]->GetHeight(), x, y), x, y);
}

void TSkyViews::MouseLeft(TGlobeView v) { ShowHud(v, std::nullopt, 0, 0); }

void TSkyViews::ShowHud(TGlobeView v, const std::optional<std::string>& picked, int x, int y) {
  scene::TScene& s = scenes_[v];
  THudText hud{s.Hud.Text, s.Hud.X, s.Hud.Y};
  ApplyPick(v, picked, x, y, hud);
  if (hud.Text == s.Hud.Text && hud.X == s.Hud.X && hud.Y == s.Hud.Y) return;
  s.Hud.Text = hud.Text;
  s.Hud.X = hud.X;
  s.Hud.Y = hud.Y;
  views_[v]->Invalidate();
}

}  // namespace calculator
