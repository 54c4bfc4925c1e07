#pragma once
// Fonts, pens, brushes, bitmaps and the canvas: thin owners of GDI objects.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "winui/class_info.h"
#include "winui/offscreen_bitmap.h"
#include "winui/types.h"

namespace winui {

class TPersistent : public TObject {
  WINUI_CLASS(TPersistent)
};

// Font style bits (TFontStyles).
constexpr unsigned fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8;

class TGraphicsObject : public TPersistent {
  WINUI_CLASS(TGraphicsObject)
 public:
  TGraphicsObject() = default;
  TGraphicsObject(const TGraphicsObject&) = delete;
  TGraphicsObject& operator=(const TGraphicsObject&) = delete;
  TNotifyEvent OnChange;

 protected:
  void Changed();
  // Detaches the GDI object so that owners can select a new one before it is deleted.
  virtual HGDIOBJ TakeHandle() = 0;
};

class TFont : public TGraphicsObject {
  WINUI_CLASS(TFont)
 public:
  TFont();
  ~TFont() override;
  void Assign(const TFont& other);
  bool SameAs(const TFont& other) const;

  std::string GetName() const { return name_; }
  void SetName(const std::string& name);
  int GetSize() const;  // points
  void SetSize(int points);
  int GetHeight() const { return height_; }  // pixels; negative: character height
  void SetHeight(int height);
  TColor GetColor() const { return color_; }
  void SetColor(TColor color);
  unsigned GetStyle() const { return style_; }
  void SetStyle(unsigned style);
  int GetCharset() const { return charset_; }
  void SetCharset(int charset);
  HFONT Handle() const;

 protected:
  HGDIOBJ TakeHandle() override;

 private:
  std::string name_ = "MS Sans Serif";
  int height_ = -11;
  TColor color_ = clWindowText;
  unsigned style_ = 0;
  int charset_ = DEFAULT_CHARSET;
  mutable HFONT handle_ = nullptr;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
class TPen : public TGraphicsObject {
  WINUI_CLASS(TPen)
 public:
  ~TPen() override;
  TColor GetColor() const { return color_; }
  void SetColor(TColor color);
  int GetWidth() const { return width_; }
  void SetWidth(int width);
  TPenStyle GetStyle() const { return style_; }
  void SetStyle(TPenStyle style);
  HPEN Handle() const;

 protected:
  HGDIOBJ TakeHandle() override;

 private:
  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
  mutable HPEN handle_ = nullptr;
};

enum TBrushStyle {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};
class TBrush : public TGraphicsObject {
  WINUI_CLASS(TBrush)
 public:
  ~TBrush() override;
  TColor GetColor() const { return color_; }
  void SetColor(TColor color);
  TBrushStyle GetStyle() const { return style_; }
  void SetStyle(TBrushStyle style);
  HBRUSH Handle() const;

 protected:
  HGDIOBJ TakeHandle() override;

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
  mutable HBRUSH handle_ = nullptr;
};

class TBitmap;

// Drawing on a device context that someone else owns (a paint, a memory bitmap, a printer).
class TCanvas : public TPersistent {
  WINUI_CLASS(TCanvas)
 public:
  TCanvas();
  ~TCanvas() override;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  HDC GetHandle() const { return dc_; }
  // Binds the canvas to a device context (null unbinds and puts back the context's objects).
  void SetHandle(HDC dc);
  bool HandleAllocated() const { return dc_ != nullptr; }

  TFont* Font() { return &font_; }
  TPen* Pen() { return &pen_; }
  TBrush* Brush() { return &brush_; }

  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const RECT& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
  void RoundRect(int x1, int y1, int x2, int y2, int w, int h);
  void Ellipse(int x1, int y1, int x2, int y2);
  void Ellipse(const RECT& r) { Ellipse(r.left, r.top, r.right, r.bottom); }
  void Polygon(const std::vector<POINT>& points);
  void Polyline(const std::vector<POINT>& points);
  void FillRect(const RECT& r);
  void FrameRect(const RECT& r);
  void DrawFocusRect(const RECT& r);
  void TextOut(int x, int y, const std::string& text);
  void TextRect(const RECT& r, int x, int y, const std::string& text);
  // DrawText with the given DT_ flags; returns the height drawn (the measured rectangle with
  // DT_CALCRECT).
  int DrawText(const std::string& text, RECT& r, UINT flags);
  SIZE TextExtent(const std::string& text);
  int TextWidth(const std::string& text) { return TextExtent(text).cx; }
  int TextHeight(const std::string& text) { return TextExtent(text).cy; }
  COLORREF GetPixel(int x, int y);
  void SetPixel(int x, int y, TColor color);
  void Draw(int x, int y, const TBitmap& bitmap);
  void StretchDraw(const RECT& r, const TBitmap& bitmap);

 private:
  void Require();
  void Release();

  HDC dc_ = nullptr;
  TFont font_;
  TPen pen_;
  TBrush brush_;
  POINT penPos_{0, 0};
  HGDIOBJ oldFont_ = nullptr, oldPen_ = nullptr, oldBrush_ = nullptr;
};

// A device-independent 24-bit bitmap with its own memory canvas.
class TBitmap : public TPersistent {
  WINUI_CLASS(TBitmap)
 public:
  TBitmap();
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;
  void Assign(const TBitmap& other);

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  bool Empty() const { return handle_ == nullptr; }
  void SetSize(int width, int height);  // contents are white
  // Loads a .bmp file; throws core::Error with the file name when it cannot be read.
  void LoadFromFile(const std::string& path);
  // Takes over a bitmap handle (copied into a 24-bit bitmap; the caller keeps its handle).
  void LoadFromHandle(HBITMAP bitmap);
  void Clear();
  HBITMAP Handle() const { return handle_; }
  TCanvas* Canvas();
  bool GetTransparent() const { return transparent_; }
  void SetTransparent(bool v) { transparent_ = v; }
  // The colour drawn as transparent; clDefault: the bottom-left pixel.
  TColor GetTransparentColor() const;
  void SetTransparentColor(TColor c) { transparentColor_ = c; }
  // Draws the bitmap (stretched to the rectangle), masked when transparent.
  void DrawTo(HDC dc, const RECT& r) const;
  TNotifyEvent OnChange;

 private:
  void Create(int width, int height);
  HDC MemoryDC() const;

  HBITMAP handle_ = nullptr;
  int width_ = 0, height_ = 0;
  bool transparent_ = false;
  TColor transparentColor_ = clDefault;
  mutable HDC dc_ = nullptr;
  mutable HGDIOBJ oldBitmap_ = nullptr;
  std::unique_ptr<TCanvas> canvas_;
};

// Screen device context metrics.
int ScreenPixelsPerInch();

// Width a text needs when DrawText draws it in `font` with `format` (DT_ flags) from x = 0: the
// width DrawText measures, or more where the letters' ink reaches past it (the last letter's
// edge, letters placed at fractions of a pixel along a long text). A control that clips its text
// to a narrower width loses a column of its last letter (a colon at the end disappears).
int DrawnTextWidth(HFONT font, const std::wstring& text, UINT format);

// A part of a window painted off the screen and copied onto the window's device context at
// once. The bitmap is a 32-bit DIB section, not one compatible with the screen: under Wine making
// a bitmap like the screen asks the server about the display, and so does every transparent
// copy of the theme's drawing aimed at such a bitmap (it makes its work bitmaps like the target).
class TPaintBuffer {
 public:
  // `area` in the target's coordinates, which drawing on Dc() uses too. Dc() is null when the
  // bitmap could not be made: the caller then paints on the target itself.
  TPaintBuffer(HDC target, const RECT& area);

  HDC Dc() const { return bitmap_.Dc(); }
  // Copies what was painted onto the target, in its place.
  void CopyToTarget() const;

 private:
  HDC target_;
  RECT area_;
  TOffscreenBitmap bitmap_;
};

}  // namespace winui
