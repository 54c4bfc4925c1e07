#include "skin/core/control_layout.h"

#include <algorithm>
#include <cstdint>

#include "core/text.h"
#include "skin/core/image_ops.h"
#include "skin/core/primitives.h"

namespace skin {

int ControlFrame(SkinControlKind kind, const ControlState& s) {
  switch (kind) {
    case SkinControlKind::Button:
    case SkinControlKind::BitButton:
    case SkinControlKind::ComBox:
      if (!s.Enabled) return 3;
      if (s.Pressed) return 2;
      return s.Hot || s.Focused ? 4 : 1;
    case SkinControlKind::SpeedButton: {
      // A latched speed button shows pressed even when disabled; focus plays no part (it has no
      // window).
      if (s.Down) return 2;
      if (!s.Enabled) return 3;
      if (s.Pressed) return 2;
      return s.Hot ? 4 : 1;
    }
    case SkinControlKind::UpDown:
      return UpDownState(s, true);
    case SkinControlKind::Tab:
    case SkinControlKind::Tab31:
      return s.Current ? 2 : 1;
    case SkinControlKind::Scrollbar:
    case SkinControlKind::ScrollbarH:
    case SkinControlKind::ScControl:
      return s.Enabled ? 1 : 3;  // the track
    case SkinControlKind::TrackBar:
      return 2;  // the thumb, in every state
    case SkinControlKind::Progress:
      return 1;  // the empty track; the fill is frame 2
    case SkinControlKind::CheckBox:
    case SkinControlKind::RadioButton:
    case SkinControlKind::ObjImage:
    case SkinControlKind::GroupBox:
    case SkinControlKind::StatusBar:
    case SkinControlKind::Edit:
    case SkinControlKind::Box:
    case SkinControlKind::BoxH:
    case SkinControlKind::Sizer:
    case SkinControlKind::TabSheet:
      return 0;
  }
  return 0;
}

bool DrawElementFrame(Image& target, Rect r, const TDataSkinObject& element, int frameCount,
                      int frame) {
  if (r.Inverted() || element.Bitmap.Empty()) return false;
  Image built = BuildNinePart(RectOfSize(0, 0, r.Width(), r.Height()), element.Bitmap,
                              element.GetMargins(), false, element.Tile == 1, frameCount, frame);
  if (built.Empty()) return true;  // a zero-sized rectangle: nothing to copy
  if (element.Trans == 1)
    TransparentBlit(target, r, built, kMagenta);
  else
    Blit(target, r.Left, r.Top, built);
  return true;
}

void BlitMaskedFrame(Image& target, Rect r, const Image& strip, int frameCount, int frame) {
  if (r.IsEmpty() || strip.Empty()) return;
  Image piece(r.Width(), r.Height());
  if (piece.Empty()) return;
  StretchCopy(piece, {0, 0, r.Width(), r.Height()}, strip,
              StripFrame(strip, false, frameCount, frame));
  TransparentBlit(target, r, piece);
}

std::string ReplaceFirst(std::string_view text, std::string_view find,
                         std::string_view replacement) {
  std::string result(text);
  if (find.empty()) return result;
  size_t at = result.find(find);
  if (at != std::string::npos) result.replace(at, find.size(), replacement);
  return result;
}

Rect PanelTextRect(Rect r, int textWidth, int textHeight, TextAlign align) {
  int top = r.Top + (r.Height() - textHeight) / 2 - 1;
  if (align == TextAlign::Centre) {
    int left = r.Left + (r.Width() - textWidth) / 2;
    return {left, top, left + textWidth, top + textHeight};
  }
  return {r.Left, top, r.Right, top + textHeight};
}

ImageTextLayout LayoutImageAndText(Rect r, int imageWidth, int imageHeight, int textWidth,
                                   int textHeight, TextAlign align) {
  ImageTextLayout out;
  const int w = r.Width();
  out.DrawImage = imageWidth > 0 && imageWidth < w;
  const int iw = out.DrawImage ? imageWidth : 0;
  int start = 3;
  if (align == TextAlign::Centre) start = (w - iw - textWidth) / 2;
  if (align == TextAlign::Right) start = w - iw - textWidth - 2;
  if (start < 2) start = 1;
  if (out.DrawImage) {
    out.ImageX = r.Left + start;
    out.ImageY = r.Top + (r.Height() - imageHeight) / 2;
  }
  int textLeft = r.Left + start + iw;
  int textTop = r.Top + (r.Height() - textHeight) / 2;
  out.Text = Intersect({textLeft, textTop, textLeft + textWidth, textTop + textHeight}, r);
  return out;
}

Rect TextFocusRect(Rect r, int textWidth, int textHeight, TextAlign align) {
  Rect t{r.Left, r.Top, r.Left + textWidth, r.Top + textHeight};
  int dx = 0, dy = 0;
  if (align == TextAlign::Centre) {
    dx = (r.Width() - textWidth) / 2;
    dy = (r.Height() - textHeight) / 2 - 1;
  } else if (align == TextAlign::Right) {
    dx = r.Width() - textWidth;
  }
  t = {t.Left + dx - 2, t.Top + dy - 1, t.Right + dx + 2, t.Bottom + dy + 1};
  return Intersect(t, r);
}

Rect ButtonCaptionRect(Rect r, int textWidth, int textHeight, bool centred) {
  int top = r.Top + (r.Height() - textHeight) / 2 - 1;
  if (centred) {
    int left = r.Left + (r.Width() - textWidth) / 2;
    return {left, top, left + textWidth, top + textHeight};
  }
  return {r.Left, top, r.Right, top + textHeight};
}

GlyphButtonLayout LayoutGlyphButton(const GlyphButtonInput& in) {
  GlyphButtonLayout out;
  const int w = in.Width, h = in.Height;
  const int gw = in.GlyphWidth, gh = in.GlyphHeight, tw = in.TextWidth, th = in.TextHeight;
  const bool across = in.Layout == GlyphLayout::Left || in.Layout == GlyphLayout::Right;
  int m = in.Margin, s = in.Spacing;
  if (across) {
    out.GlyphY = (h - gh + 1) / 2;
    out.TextY = (h - th + 1) / 2;
  } else {
    out.GlyphX = (w - gw + 1) / 2;
    out.TextX = (w - tw + 1) / 2;
  }
  if (tw == 0 || gw == 0) s = 0;
  const int room = across ? w : h;
  const int glyphSize = across ? gw : gh;
  const int textSize = across ? tw : th;
  const bool centre = m == -1 || (in.AlignCentre && !in.SpeedButton);
  if (centre) {
    if (s == -1) {
      m = (room - (glyphSize + textSize)) / 3;
      s = m;
    } else {
      m = (room - (glyphSize + s + textSize)) / 2 + (in.SpeedButton ? 1 : 0);
    }
  } else if (s == -1) {
    s = (room - (m + glyphSize) - textSize) / 2;
  }
  switch (in.Layout) {
    case GlyphLayout::Left:
      out.GlyphX = m;
      out.TextX = m + gw + s;
      out.TextAlignment = TextAlign::Left;
      break;
    case GlyphLayout::Right:
      out.GlyphX = w - m - gw;
      out.TextX = out.GlyphX - s - tw;
      out.TextAlignment = TextAlign::Right;
      break;
    case GlyphLayout::Top:
      out.GlyphY = m;
      out.TextY = m + gh + s;
      out.TextAlignment = TextAlign::Centre;
      break;
    case GlyphLayout::Bottom:
      out.GlyphY = h - m - gh;
      out.TextY = out.GlyphY - s - th;
      out.TextAlignment = TextAlign::Centre;
      break;
  }
  return out;
}

GlyphLayout GlyphLayoutOfName(std::string_view valueName) {
  const std::string lower = core::LowerAscii(valueName);
  if (lower == "blglyphright") return GlyphLayout::Right;
  if (lower == "blglyphtop") return GlyphLayout::Top;
  if (lower == "blglyphbottom") return GlyphLayout::Bottom;
  return GlyphLayout::Left;
}

Rect GlyphButtonTextBox(Rect r, GlyphLayout layout, int glyphWidth, int glyphHeight) {
  Rect t{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
  if (layout == GlyphLayout::Left || layout == GlyphLayout::Right)
    t.Right -= glyphWidth + 2;
  else
    t.Bottom -= glyphHeight + 2;
  return t;
}

bool DrawGlyph(Image& target, int x, int y, const Image& glyph, int numGlyphs, int index) {
  const int n = std::max(numGlyphs, 1);
  const int fw = glyph.Width() / n, fh = glyph.Height();
  if (fw <= 0 || fh <= 0 || target.Empty()) return false;
  const int k = index < 1 || index > n ? 1 : index;
  Image part = glyph.Crop(RectOfSize((k - 1) * fw, 0, fw, fh));
  if (index == 2) GrayscaleBitmap(part);  // the disabled image, also when it is the only one
  const Colour key = part.Pixel(0, fh - 1);
  for (int row = 0; row < fh; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= target.Height()) continue;
    const Colour* from = part.Row(row);
    Colour* to = target.Row(ty);
    for (int col = 0; col < fw; ++col) {
      const int tx = x + col;
      if (tx >= 0 && tx < target.Width() && from[col] != key) to[tx] = from[col];
    }
  }
  return true;
}

int GlyphIndexForFrame(int frame) {
  if (frame == 2) return 3;
  if (frame == 3) return 2;
  return 1;
}

bool SpeedButtonDrawsFrame(int frame, bool flat) { return !flat || frame == 2 || frame == 4; }

int CheckBoxFrame(const CheckFacts& facts, int frameCount) {
  const int n = std::max(frameCount, 1);
  const bool mixed = facts.Indeterminate || facts.Mark == CheckMark::Grayed;
  int frame;
  if (n == 12) {
    if (mixed)
      frame = facts.Enabled ? 9 : 12;
    else if (facts.Mark == CheckMark::Checked)
      frame = facts.Enabled ? 5 : 8;
    else
      frame = facts.Enabled ? 1 : 4;
  } else {
    // Normal, ticked, disabled, disabled-ticked; a mixed box (enabled or not) takes the last.
    if (mixed)
      frame = 4;
    else
      frame = (facts.Mark == CheckMark::Checked ? 2 : 1) + (facts.Enabled ? 0 : 2);
  }
  return std::clamp(frame, 1, n);
}

int RadioButtonFrame(bool checked, bool enabled, int frameCount) {
  const int n = std::max(frameCount, 1);
  int s = (checked ? 2 : 1) + (enabled ? 0 : 2);
  if (n == 8) {
    if (s == 2)
      s = 5;
    else if (s == 3)
      s = 4;
    else if (s == 4)
      s = 8;
  }
  return std::clamp(s, 1, n);
}

CheckLayout LayoutCheckBox(Rect r, int boxWidth, int boxHeight, bool textLeft, bool radio) {
  CheckLayout out;
  const int top = r.Top + (r.Height() - boxHeight) / 2;
  if (textLeft) {
    int right = radio ? r.Right - 1 : r.Right;
    out.Box = {right - boxWidth, top, right, top + boxHeight};
    out.Text = {r.Left, r.Top, out.Box.Left - 2, r.Bottom};
  } else {
    out.Box = {r.Left, top, r.Left + boxWidth, top + boxHeight};
    out.Text = {r.Left + boxWidth + 2, r.Top, r.Right, r.Bottom};
  }
  return out;
}

Rect ProgressFill(Rect r, int pos, int min, int max) {
  Rect fill{r.Left, r.Top, r.Left, r.Bottom};
  if (max <= min || r.Width() <= 0) return fill;
  int64_t done = std::clamp<int64_t>(int64_t(pos) - min, 0, int64_t(max) - min);
  fill.Right = r.Left + int(done * r.Width() / (int64_t(max) - min));
  return fill;
}

ChunkRow ProgressChunks(Rect r, int fillLength, int chunkWidth, int chunkHeight, int leftMargin) {
  ChunkRow row;
  if (fillLength <= 0 || chunkWidth <= 0 || chunkHeight <= 0) return row;
  row.Length = fillLength;
  row.Count = fillLength / chunkWidth + 1;  // the strip cuts the last one
  row.X = r.Left + leftMargin;
  row.Y = r.Top + (r.Height() - chunkHeight) / 2;
  return row;
}

Image ComposeProgress(const TDataSkinBorder& e, int width, int height, int pos, int min, int max,
                      bool vertical, Colour face) {
  if (e.Bitmap.Empty() || width <= 0 || height <= 0) return {};
  const int w = vertical ? height : width, h = vertical ? width : height;
  Image work(w, h, face);
  const Rect all{0, 0, w, h};
  const Rect fill = ProgressFill(all, pos, min, max);
  const bool tile = e.Tile == 1;
  if (e.Style == 1 && !e.Bitmap2.Empty()) {
    // The whole picture is the track; the chunks are copied side by side along the fill.
    TransparentBlit(work, all, BuildNinePart(all, e.Bitmap, e.GetMargins(), false, tile, 1, 1));
    const Image& chunk = e.Bitmap2;
    ChunkRow row = ProgressChunks(all, fill.Width(), chunk.Width(), chunk.Height(), e.LeftWidth);
    if (row.Count > 0) {
      Image strip(row.Length, chunk.Height(), kMagenta);
      for (int i = 0; i < row.Count; ++i) Blit(strip, i * chunk.Width(), 0, chunk);
      TransparentBlit(work, RectOfSize(row.X, row.Y, strip.Width(), strip.Height()), strip);
    }
  } else {
    // A chunked style without its chunk picture shows the plain fill rather than nothing.
    TransparentBlit(work, all, BuildNinePart(all, e.Bitmap, e.GetMargins(), false, tile, 2, 1));
    if (!fill.IsEmpty())
      TransparentBlit(work, fill,
                      BuildNinePart(RectOfSize(0, 0, fill.Width(), fill.Height()), e.Bitmap,
                                    e.GetMargins(), false, tile, 2, 2));
  }
  if (vertical) RotateBitmapLeft(work);
  return work;
}

CustomDrawAnswer TrackBarCustomDraw(unsigned stage, unsigned itemSpec) {
  constexpr unsigned kPrePaint = 1, kItemPrePaint = 0x10001;
  constexpr int kNotifyItemDraw = 0x20, kSkipDefault = 4;
  if (stage == kPrePaint) return {kNotifyItemDraw, TrackBarDraw::Default};
  if (stage == kItemPrePaint) {
    if (itemSpec == 2) return {kSkipDefault, TrackBarDraw::Thumb};
    if (itemSpec == 3) return {kSkipDefault, TrackBarDraw::Channel};
  }
  return {};
}

UpDownHalves SplitUpDown(Rect r, bool horizontal) {
  if (horizontal) {
    int half = r.Width() / 2;
    return {{{r.Left, r.Top, r.Left + half, r.Bottom}, 2},
            {{r.Left + half, r.Top, r.Right, r.Bottom}, 3}};
  }
  int half = r.Height() / 2;
  return {{{r.Left, r.Top, r.Right, r.Top + half}, 0},
          {{r.Left, r.Top + half, r.Right, r.Bottom}, 1}};
}

int UpDownState(const ControlState& s, bool cursorOverHalf) {
  if (!s.Enabled) return 3;
  if (!cursorOverHalf) return 1;
  if (s.Pressed) return 2;
  return s.Hot ? 4 : 1;
}

int UpDownFrame(int state, int direction) {
  int frame = direction >= 2 ? state + 4 * (direction - 2) : state + 4 * direction;
  return std::clamp(frame, 1, 8);
}

void DrawArrowGlyph(Image& target, int x, int y, int direction, Colour c) {
  switch (direction) {
    case 0:  // up
      DrawLine(target, x - 4, y + 4, x, y, c);
      DrawLine(target, x, y, x + 4, y + 4, c);
      break;
    case 1:  // down
      DrawLine(target, x - 4, y - 4, x, y, c);
      DrawLine(target, x, y, x + 4, y - 4, c);
      break;
    case 2:  // left
      DrawLine(target, x, y, x, y, c);
      DrawLine(target, x + 1, y - 2, x + 1, y + 2, c);
      break;
    case 3:  // right
      DrawLine(target, x, y, x, y, c);
      DrawLine(target, x - 1, y - 2, x - 1, y + 2, c);
      break;
  }
}

Image ComposeUpDown(const TDataSkinObject* element, int width, int height, bool horizontal,
                    int firstState, int secondState, const UpDownColours& colours,
                    const Image* glyphs) {
  Image work(width, height, colours.Face);
  if (work.Empty()) return work;
  const UpDownHalves halves = SplitUpDown({0, 0, width, height}, horizontal);
  const UpDownHalf* parts[] = {&halves.First, &halves.Second};
  const int states[] = {firstState, secondState};
  for (int i = 0; i < 2; ++i) {
    const Rect r = parts[i]->Area;
    const int dir = parts[i]->Direction, state = states[i];
    if (r.IsEmpty()) continue;
    if (element && !element->Bitmap.Empty()) {
      const int frame = UpDownFrame(state, dir);
      DrawFrame(work, r, element->Bitmap, element->Trans == 1, 8, frame);
      // The arrow at its own size; the strip's magenta shows the button behind it.
      if (glyphs && glyphs->Width() >= 8) DrawFrameCentred(work, r, *glyphs, true, 8, frame);
      continue;
    }
    work.FillRect(r, state == 2 || state == 4 ? colours.Shadow : colours.Face);
    DrawLine(work, r.Left, r.Top, r.Right - 1, r.Top, colours.DarkShadow);
    DrawLine(work, r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1, colours.DarkShadow);
    DrawLine(work, r.Left, r.Top, r.Left, r.Bottom - 1, colours.DarkShadow);
    DrawLine(work, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1, colours.DarkShadow);
    const int x = r.Left + r.Width() / 2;
    const int y = r.Top + r.Height() / 2 - (dir < 2 ? 2 : 0);
    DrawArrowGlyph(work, x, y, dir, colours.DarkShadow);
  }
  return work;
}

Rect UpDownInsideEdit(Rect drawRect, Rect editRect) {
  Rect r = drawRect;
  if (r.Top - editRect.Top < 3) r.Top = editRect.Top + 3;
  if (editRect.Bottom - r.Bottom < 3) r.Bottom = editRect.Bottom - 3;
  if (editRect.Right - r.Right < 3) r.Right = editRect.Right - 3;
  return r;
}

bool EditHasBorder(int windowWidth, int windowHeight, int clientWidth, int clientHeight,
                   bool printing) {
  int need = printing ? 2 : 1;
  return windowWidth - clientWidth >= need && windowHeight - clientHeight >= need;
}

ComboButtonRects ComboButton(Rect r, int b, bool leftScrollbar) {
  if (leftScrollbar)
    return {{r.Left, r.Top, r.Left + b + 2, r.Bottom},
            {r.Left + 2, r.Top, r.Left + b + 2, r.Bottom}};
  return {{r.Right - b - 2, r.Top, r.Right, r.Bottom},
          {r.Right - b - 2, r.Top, r.Right - 2, r.Bottom}};
}

GroupBoxGeometry LayoutGroupBox(Rect r, int zeroHeight) {
  int y = r.Top + zeroHeight / 2 - 1;
  return {{r.Left + 1, y, r.Right - 1, r.Bottom - 1}, r.Left + 8};
}

Rect StatusPanelRect(Rect reported, Rect bar, bool last) {
  Rect r = reported;
  r.Right = last ? bar.Right : r.Right + 2;
  return r;
}

int StatusPanelFrame(PanelBevel bevel) {
  switch (bevel) {
    case PanelBevel::Lowered:
      return 1;
    case PanelBevel::Raised:
      return 2;
    case PanelBevel::None:
      return 3;
  }
  return 3;
}

Rect StatusGripRect(Rect bar, int frameWidth, int frameHeight) {
  int right = bar.Right - 1, bottom = bar.Bottom - 1;
  return {right - frameWidth, bottom - frameHeight, right, bottom};
}

}  // namespace skin

namespace skin {

Image ComposeStatusBar(const TDataSkinObject* edges, const TDataSkinObject* extraImages, int width,
                       int height, std::span<const StatusPanel> panels, bool sizeGrip,
                       const StatusBarColours& colours) {
  Image work(width, height, colours.Face);
  if (work.Empty()) return work;
  const Rect bar{0, 0, width, height};
  auto frame = [&](Rect r, PanelBevel bevel) {
    if (r.IsEmpty()) return;
    if (edges && !edges->Bitmap.Empty()) {
      Image built =
          BuildNinePart(RectOfSize(0, 0, r.Width(), r.Height()), edges->Bitmap, edges->GetMargins(),
                        false, edges->Tile == 1, 3, StatusPanelFrame(bevel));
      Blit(work, r.Left, r.Top, built);
      return;
    }
    if (bevel == PanelBevel::None) return;
    const Colour topLeft = bevel == PanelBevel::Lowered ? colours.Shadow : colours.Highlight;
    const Colour bottomRight = bevel == PanelBevel::Lowered ? colours.Highlight : colours.Shadow;
    work.FillRect({r.Left, r.Top, r.Right, r.Top + 1}, topLeft);
    work.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom}, topLeft);
    work.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottomRight);
    work.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, bottomRight);
  };
  if (panels.empty()) {
    frame(bar, PanelBevel::Lowered);
  } else {
    for (size_t i = 0; i < panels.size(); ++i)
      frame(StatusPanelRect(panels[i].Reported, bar, i + 1 == panels.size()), panels[i].Bevel);
  }
  if (sizeGrip && extraImages && !extraImages->Bitmap.Empty()) {
    const Rect f = StripFrame(extraImages->Bitmap, false, extraImages->FrameCount, 5);
    BlitMaskedFrame(work, StatusGripRect(bar, f.Width(), f.Height()), extraImages->Bitmap,
                    extraImages->FrameCount, 5);
  }
  return work;
}

}  // namespace skin
