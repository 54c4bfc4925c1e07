#pragma once
// The portable arithmetic of the skinned controls: which frame of an element a control shows in
// which state, and where its pieces (text, glyph, box, fill, buttons) go. The window layer reads
// the control's state, calls these and draws; nothing here touches a window.
#include <span>
#include <string>
#include <string_view>

#include "skin/core/image.h"
#include "skin/core/skin_elements.h"

namespace skin {

// The kinds of skin objects a control can get.
enum class SkinControlKind {
  Button,
  BitButton,
  SpeedButton,
  CheckBox,
  RadioButton,
  ObjImage,
  Scrollbar,
  ScrollbarH,
  ScControl,
  GroupBox,
  StatusBar,
  Progress,
  TrackBar,
  UpDown,
  Edit,
  ComBox,
  Tab,
  Tab31,
  Box,
  BoxH,
  Sizer,
  TabSheet,
};
inline constexpr int kSkinControlKindCount = 22;

// What a control's look depends on at one paint.
struct ControlState {
  bool Enabled = true;
  bool Hot = false;      // the mouse is over it
  bool Pressed = false;  // a press began on it and is still held
  bool Focused = false;
  bool Down = false;     // a speed button latched down
  bool Current = false;  // the selected tab
};

// The frame of the kind's element for a state; 0 for kinds whose drawing does not follow the
// control's state (they draw one fixed picture, a fill, or nothing of their own). Check boxes
// and radio buttons: see CheckBoxFrame / RadioButtonFrame.
int ControlFrame(SkinControlKind kind, const ControlState& state);

// Copies frame `frame` of `frameCount` of the element, nine-part with its margins and tiling,
// over `r` of `target`; masked by magenta when the element's Trans is 1. False (nothing drawn)
// for an inverted rectangle or an element without a picture.
bool DrawElementFrame(Image& target, Rect r, const TDataSkinObject& element, int frameCount,
                      int frame);

// Frame `frame` of `frameCount` frames side by side (each strip width div frameCount wide, full
// height) stretched over r, magenta left out: check and radio boxes, arrows, grips, thumbs.
void BlitMaskedFrame(Image& target, Rect r, const Image& strip, int frameCount, int frame);

// `text` with the first occurrence of `find` replaced.
std::string ReplaceFirst(std::string_view text, std::string_view find,
                         std::string_view replacement);

enum class TextAlign { Left, Centre, Right };

// Where a measured text block (textWidth x textHeight) of DrawPanelText goes in r: one pixel
// above vertical centre; centred across, else across the whole width.
Rect PanelTextRect(Rect r, int textWidth, int textHeight, TextAlign align);

// One image and one line of text laid out as a unit across r.
struct ImageTextLayout {
  int ImageX = 0, ImageY = 0;  // meaningful when the image is drawn
  bool DrawImage = false;
  Rect Text;  // clipped to r
};
// imageWidth 0 (or not narrower than r): no image.
ImageTextLayout LayoutImageAndText(Rect r, int imageWidth, int imageHeight, int textWidth,
                                   int textHeight, TextAlign align);

// The focus rectangle around a measured text block in r.
Rect TextFocusRect(Rect r, int textWidth, int textHeight, TextAlign align);

// The caption block of a push button in r (the text measured inside r shrunk by 2).
Rect ButtonCaptionRect(Rect r, int textWidth, int textHeight, bool centred);

// Where glyph and text of a glyph button (or speed button) go, in the button's client area of
// width x height.
enum class GlyphLayout { Left = 0, Right = 1, Top = 2, Bottom = 3 };
struct GlyphButtonInput {
  int Width = 0, Height = 0;
  int GlyphWidth = 0, GlyphHeight = 0;
  int TextWidth = 0, TextHeight = 0;
  int Margin = -1, Spacing = -1;  // -1: automatic
  GlyphLayout Layout = GlyphLayout::Left;
  bool AlignCentre = false;  // the button's Alignment is centre
  bool SpeedButton = false;
};
struct GlyphButtonLayout {
  int GlyphX = 0, GlyphY = 0;
  int TextX = 0, TextY = 0;
  TextAlign TextAlignment = TextAlign::Left;
};
GlyphButtonLayout LayoutGlyphButton(const GlyphButtonInput& in);
// The layout a button's "Layout" value name stands for (any case); anything else is Left.
GlyphLayout GlyphLayoutOfName(std::string_view valueName);
// The box a glyph button's text is measured in: r shrunk by 2, less the glyph's width (layouts
// Left and Right) or height (Top and Bottom) and 2.
Rect GlyphButtonTextBox(Rect r, GlyphLayout layout, int glyphWidth, int glyphHeight);
// Draws image `index` (1-based; the first when the strip has fewer) of a glyph strip of
// `numGlyphs` images (below 1 counts as 1) with its top-left at (x, y) of `target`, clipped.
// Image 2, the disabled one, is drawn grey. Pixels of the image's bottom-left colour are left
// out. False when there is nothing to draw.
bool DrawGlyph(Image& target, int x, int y, const Image& glyph, int numGlyphs, int index);
// The glyph image of a glyph button for the frame it shows: 3 pressed, 2 disabled, else 1.
int GlyphIndexForFrame(int frame);
// A flat speed button shows its frame only when pressed or hot.
bool SpeedButtonDrawsFrame(int frame, bool flat);

// Check box state as the control reports it.
enum class CheckMark { Unchecked, Checked, Grayed };
struct CheckFacts {
  CheckMark Mark = CheckMark::Unchecked;
  bool Enabled = true;
  bool Indeterminate = false;  // the button state's indeterminate bit
};
// Frame of a `frameCount`-frame check strip, always within 1..frameCount. A 12-frame strip holds
// the empty, ticked and mixed boxes as normal, hot, pressed and disabled; shorter strips hold
// normal, ticked, disabled and disabled-ticked (or mixed).
int CheckBoxFrame(const CheckFacts& facts, int frameCount);
// Frame of an 8-frame (or shorter) radio strip.
int RadioButtonFrame(bool checked, bool enabled, int frameCount);

// The box and the text area of a check box or radio button in r, with a box of the given size.
struct CheckLayout {
  Rect Box;
  Rect Text;
};
CheckLayout LayoutCheckBox(Rect r, int boxWidth, int boxHeight, bool textLeft, bool radio);

// Progress: the filled part of r for pos in [min, max] (clamped; nothing for an empty range).
Rect ProgressFill(Rect r, int pos, int min, int max);
// The chunks along a filled length: their count (the last one may be cut by the fill) and the
// top-left of the first one.
struct ChunkRow {
  int Count = 0;
  int X = 0, Y = 0;
  int Length = 0;  // the strip the chunks are cut to
};
ChunkRow ProgressChunks(Rect r, int fillLength, int chunkWidth, int chunkHeight, int leftMargin);

// The whole progress bar, width x height, over `face`: frame 1 of the Progress element over all
// of it, frame 2 over the filled part (Style 1: the Chunk picture repeated along the fill), both
// masked by magenta. A vertical bar is composed lying down and turned so it fills from the
// bottom. Empty when the element has no picture: the system draws the bar.
Image ComposeProgress(const TDataSkinBorder& e, int width, int height, int pos, int min, int max,
                      bool vertical, Colour face);

// Track bar custom draw: the answer for a stage and (for item stages) the part.
enum class TrackBarDraw { Default, Thumb, Channel };
struct CustomDrawAnswer {
  int Result = 0;
  TrackBarDraw Draw = TrackBarDraw::Default;
};
CustomDrawAnswer TrackBarCustomDraw(unsigned stage, unsigned itemSpec);

// Up-down: the two buttons and their arrow directions (0 up, 1 down, 2 left, 3 right).
struct UpDownHalf {
  Rect Area;
  int Direction = 0;
};
struct UpDownHalves {
  UpDownHalf First, Second;
};
UpDownHalves SplitUpDown(Rect r, bool horizontal);
// The state of one half: 2 pressed, 4 hot, 1 otherwise, only while the cursor is over it; 3
// when disabled.
int UpDownState(const ControlState& s, bool cursorOverHalf);
// Frame of the 8-frame up-down strip for a state and a direction.
int UpDownFrame(int state, int direction);
// An up-down's picture, width x height: each half from the UpDown element's 8 frames (stretched,
// masked when the element's Trans is 1) with the same frame of its arrow strip (`glyphs`, 8
// frames, when not empty) centred on it, or without the element a plain button (face for states
// 1 and 3, shadow for 2 and 4, outlined in the dark shadow) with a small arrow.
struct UpDownColours {
  Colour Face = 0, Shadow = 0, DarkShadow = 0;
};
Image ComposeUpDown(const TDataSkinObject* element, int width, int height, bool horizontal,
                    int firstState, int secondState, const UpDownColours& colours,
                    const Image* glyphs = nullptr);
// The plain arrow around (x, y): chevrons 4 pixels to each side and 4 along (up, down), small
// triangles with their base one pixel beside the tip from y - 2 to y + 2 (left, right).
void DrawArrowGlyph(Image& target, int x, int y, int direction, Colour c);
// An up-down inside an edit keeps 3 pixels from the edit's window edges at top, bottom, right.
Rect UpDownInsideEdit(Rect drawRect, Rect editRect);

// Edit: whether the skinned border is drawn (client smaller than the window rectangle in both
// directions; for printing at least 2 pixels smaller).
bool EditHasBorder(int windowWidth, int windowHeight, int clientWidth, int clientHeight,
                   bool printing);

// Combo box button and glyph area; buttonSize is the system's horizontal scroll-arrow width.
struct ComboButtonRects {
  Rect Button;
  Rect Glyph;
};
ComboButtonRects ComboButton(Rect r, int buttonSize, bool leftScrollbar);

// Group box: the frame line's rectangle and where the caption starts.
struct GroupBoxGeometry {
  Rect Frame;
  int CaptionX = 0;
};
GroupBoxGeometry LayoutGroupBox(Rect r, int zeroHeight);

// Status bar: a panel's drawn rectangle from the one the bar reports (grown by 2, the last one to
// the bar's right edge), and the frame of its bevel.
enum class PanelBevel { Lowered, Raised, None };
Rect StatusPanelRect(Rect reported, Rect bar, bool last);
int StatusPanelFrame(PanelBevel bevel);
// The size grip's rectangle: one frame whose bottom-right corner is one pixel inside the bar's.
Rect StatusGripRect(Rect bar, int frameWidth, int frameHeight);

// A status bar's picture (width x height over `face`) before its texts: the whole bar framed as
// one panel in simple mode (no panels given), else each panel framed (StatusPanelRect); frames
// from the StatusBarEdges element (3 frames, opaque) or, without it, one-pixel bevels; the size
// grip, frame 5 of ExtraImages masked, when the bar has one.
struct StatusPanel {
  Rect Reported;  // as the bar reports it
  PanelBevel Bevel = PanelBevel::Lowered;
};
struct StatusBarColours {
  Colour Face = 0, Shadow = 0, Highlight = 0;
};
Image ComposeStatusBar(const TDataSkinObject* edges, const TDataSkinObject* extraImages, int width,
                       int height, std::span<const StatusPanel> panels, bool sizeGrip,
                       const StatusBarColours& colours);

}  // namespace skin
