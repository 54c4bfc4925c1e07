#pragma once
// The main window's pictures of the sky: the six globe views on their body pages (OpenGL views
// with their zoom bars and the names under the mouse) and the two heliocentric plots. Built
// into the main window's pages after its controls; runs after each calculation.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "calculator/core/bubble_chart.h"
#include "calculator/core/calculator_state.h"
#include "calculator/core/globe_orientation.h"
#include "calculator/core/heliocentric_plots.h"
#include "calculator/core/language_texts.h"
#include "calculator/scene/globe_scenes.h"
#include "calculator/scene/material_library.h"
#include "calculator/win/globe_renderer.h"
#include "calculator/win/settings_form.h"
#include "engine/records.h"
#include "winui/bars.h"
#include "winui/check_box.h"
#include "winui/gl_view.h"
#include "winui/image.h"
#include "winui/page_control.h"
#include "winui/panel.h"
#include "winui/speed_button.h"

namespace calculator {

class TSkyViews {
 public:
  struct TPlaces {
    std::array<winui::TTabSheet*, kGlobeViewCount> Sheets{};  // Moon .. Saturn
    winui::TPaintBox* InnerPlot = nullptr;                    // PaintBox2
    winui::TPaintBox* OuterPlot = nullptr;                    // PaintBox1
    winui::TCheckBox* ShowAxes = nullptr;                     // CheckBox1
    winui::TCheckBox* ShowOrbits = nullptr;                   // CheckBox3
    std::array<winui::TPanel*, 5> BubbleCharts{};             // Chart4, 3, 2, 5, 7
    // The width buttons' hints ("Réduire..." / "Agrandir..."), as the language file set them.
    const TLanguageTexts* Texts = nullptr;
  };
  // `recalculate` runs "&Calculer" (a zoom change recalculates).
  TSkyViews(winui::TComponent* owner, const TPlaces& places,
            const calculator::TCalculatorState& state, std::function<void()> recalculate);

  // After a calculation: orients the six scenes, places the satellites, redraws everything.
  void Update(const TDisplayOptions& options);
  // Loads the 21 maps; returns the one message naming the maps that failed, or empty.
  std::string LoadTextures(const std::array<std::string, 6>& maps, const std::string& programDir,
                           bool reread = false);
  // Decodes the same maps on a thread of their own, for the next LoadTextures to take.
  void DecodeTexturesAhead(const std::array<std::string, 6>& maps, const std::string& programDir);
  // Redraws both heliocentric plots.
  void DrawPlots();

  winui::TGLView* View(TGlobeView v) { return views_[v]; }
  winui::TScrollBar* ZoomBar(TGlobeView v) { return zoomBars_[v]; }
  // BitBtn3 (Mars), BitBtn2 (Jupiter), BitBtn1 (Saturn); null for the other views.
  winui::TBitBtn* WidthButton(TGlobeView v) { return widthButtons_[v]; }
  // A width button's click: 313 wide at left 232 <-> 537 wide at left 8.
  void ToggleWidth(TGlobeView v);
  // Each width button's hint in the loaded language says what a click does to its view (also
  // after a language is loaded, which sets the widening hint whatever the view's width).
  void ShowWidthHints();
  scene::TScene& Scene(TGlobeView v) { return scenes_[v]; }
  const scene::TMaterialLibrary& Library() const { return library_; }
  // Draws one view off screen at the viewer's size, narrow or wide (the clipboard copy, the
  // recording and the tests).
  void RenderToBitmap(TGlobeView v, winui::TBitmap& out);
  // The view drawn off screen at its size onto the clipboard as a 24-bit bitmap; false when the
  // drawing or the clipboard failed (nothing is reported to the user).
  bool CopyToClipboard(TGlobeView v, HWND owner);

 private:
  void MouseMove(TGlobeView v, int x, int y);
  void MouseLeft(TGlobeView v);
  // The head-up name after a pick at (x, y) (nothing picked: the name goes).
  void ShowHud(TGlobeView v, const std::optional<std::string>& picked, int x, int y);
  void PaintPlot(winui::TPaintBox* box);

  const calculator::TCalculatorState& state_;
  TPlaces places_;
  std::function<void()> recalculate_;
  std::array<scene::TScene, kGlobeViewCount> scenes_;
  std::array<TViewOrientation, kGlobeViewCount> orientations_{};
  std::array<winui::TGLView*, kGlobeViewCount> views_{};
  std::array<winui::TScrollBar*, kGlobeViewCount> zoomBars_{};
  std::array<winui::TBitBtn*, kGlobeViewCount> widthButtons_{};
  std::array<winui::TPaintBox*, 5> bubbles_{};
  scene::TMaterialLibrary library_;
  TGlobeRenderer renderer_;
};

}  // namespace calculator
