#include "winui/graphics.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/error.h"
#include "core/text.h"

namespace winui {

COLORREF ColorToRGB(TColor color) {
  if (color == clNone || color == clDefault) return 0;
  if ((color & kSystemColor) == kSystemColor) return GetSysColor(color & 0xFF);
  return static_cast<COLORREF>(color & 0xFFFFFF);
}

TShiftState KeysToShiftState(WPARAM keys) {
  TShiftState s = 0;
  if (keys & MK_SHIFT) s |= ssShift;
  if (keys & MK_CONTROL) s |= ssCtrl;
  if (keys & MK_LBUTTON) s |= ssLeft;
  if (keys & MK_RBUTTON) s |= ssRight;
  if (keys & MK_MBUTTON) s |= ssMiddle;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

TShiftState KeyboardShiftState() {
  TShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

int ScreenPixelsPerInch() {
  static int ppi = [] {
    HDC dc = GetDC(nullptr);
    int v = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return v > 0 ? v : 96;
  }();
  return ppi;
}

// ---- class information ----

const TClassInfo& TPersistent::StaticClass() {
  static const TClassInfo info("TPersistent", &TObject::StaticClass());
  return info;
}
const TClassInfo& TGraphicsObject::StaticClass() {
  static const TClassInfo info("TGraphicsObject", &TPersistent::StaticClass());
  return info;
}
const TClassInfo& TFont::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TFont", &TGraphicsObject::StaticClass());
    c.Int<TFont>("Charset", &TFont::GetCharset, &TFont::SetCharset);
    c.Int<TFont>("Color", &TFont::GetColor, &TFont::SetColor);
    c.Int<TFont>("Height", &TFont::GetHeight, &TFont::SetHeight);
    c.Str<TFont>("Name", &TFont::GetName, &TFont::SetName);
    c.Int<TFont>("Size", &TFont::GetSize, &TFont::SetSize);
    c.Set<TFont>("Style", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}, &TFont::GetStyle,
                 &TFont::SetStyle);
    return c;
  }();
  return info;
}
const TClassInfo& TPen::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TPen", &TGraphicsObject::StaticClass());
    c.Int<TPen>("Color", &TPen::GetColor, &TPen::SetColor);
    c.Enum<TPen, TPenStyle>("Style",
                            {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear"},
                            &TPen::GetStyle, &TPen::SetStyle);
    c.Int<TPen>("Width", &TPen::GetWidth, &TPen::SetWidth);
    return c;
  }();
  return info;
}
const TClassInfo& TBrush::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TBrush", &TGraphicsObject::StaticClass());
    c.Int<TBrush>("Color", &TBrush::GetColor, &TBrush::SetColor);
    c.Enum<TBrush, TBrushStyle>("Style",
                                {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
                                 "bsBDiagonal", "bsCross", "bsDiagCross"},
                                &TBrush::GetStyle, &TBrush::SetStyle);
    return c;
  }();
  return info;
}
const TClassInfo& TCanvas::StaticClass() {
  static const TClassInfo info("TCanvas", &TPersistent::StaticClass());
  return info;
}
const TClassInfo& TBitmap::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TBitmap", &TPersistent::StaticClass());
    // The DIB section itself, for readers that know no bitmap type (a skin drawing a glyph).
    c.Handle<TBitmap>("Handle", &TBitmap::Handle);
    c.Int<TBitmap>("Height", &TBitmap::GetHeight);
    c.Int<TBitmap>("Width", &TBitmap::GetWidth);
    c.Bool<TBitmap>("Transparent", &TBitmap::GetTransparent, &TBitmap::SetTransparent);
    c.Int<TBitmap>("TransparentColor", &TBitmap::GetTransparentColor,
                   &TBitmap::SetTransparentColor);
    return c;
  }();
  return info;
}

// ---- graphics objects ----

void TGraphicsObject::Changed() {
  HGDIOBJ old = TakeHandle();
  if (OnChange) OnChange(this);
  if (old) DeleteObject(old);
}

TFont::TFont() = default;
TFont::~TFont() {
  if (handle_) DeleteObject(handle_);
}

HGDIOBJ TFont::TakeHandle() {
  HGDIOBJ old = handle_;
  handle_ = nullptr;
  return old;
}

void TFont::Assign(const TFont& other) {
  if (SameAs(other)) return;
  name_ = other.name_;
  height_ = other.height_;
  color_ = other.color_;
  style_ = other.style_;
  charset_ = other.charset_;
  Changed();
}

bool TFont::SameAs(const TFont& o) const {
  return name_ == o.name_ && height_ == o.height_ && color_ == o.color_ && style_ == o.style_ &&
         charset_ == o.charset_;
}

void TFont::SetName(const std::string& name) {
  if (name == name_) return;
  name_ = name;
  Changed();
}
int TFont::GetSize() const { return -MulDiv(height_, 72, ScreenPixelsPerInch()); }
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, ScreenPixelsPerInch(), 72)); }
void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed();
}
void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  // The colour is not part of the GDI font: notify without recreating it.
  if (OnChange) OnChange(this);
}
void TFont::SetStyle(unsigned style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}
void TFont::SetCharset(int charset) {
  if (charset == charset_) return;
  charset_ = charset;
  Changed();
}

HFONT TFont::Handle() const {
  if (!handle_) {
    LOGFONTW lf{};
    lf.lfHeight = height_;
    lf.lfWeight = (style_ & fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (style_ & fsItalic) ? TRUE : FALSE;
    lf.lfUnderline = (style_ & fsUnderline) ? TRUE : FALSE;
    lf.lfStrikeOut = (style_ & fsStrikeOut) ? TRUE : FALSE;
    lf.lfCharSet = static_cast<BYTE>(charset_);
    lf.lfQuality = DEFAULT_QUALITY;
    std::wstring face = core::Utf8ToWide(name_);
    wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    handle_ = CreateFontIndirectW(&lf);
  }
  return handle_;
}

TPen::~TPen() {
  if (handle_) DeleteObject(handle_);
}
HGDIOBJ TPen::TakeHandle() {
  HGDIOBJ old = handle_;
  handle_ = nullptr;
  return old;
}
void TPen::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}
void TPen::SetWidth(int width) {
  if (width == width_) return;
  width_ = width;
  Changed();
}
void TPen::SetStyle(TPenStyle style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}
HPEN TPen::Handle() const {
  if (!handle_) {
    static const int kStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL};
    handle_ = CreatePen(kStyles[style_], width_, ColorToRGB(color_));
  }
  return handle_;
}

TBrush::~TBrush() {
  if (handle_) DeleteObject(handle_);
}
HGDIOBJ TBrush::TakeHandle() {
  HGDIOBJ old = handle_;
  handle_ = nullptr;
  return old;
}
void TBrush::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  if (style_ == bsClear) style_ = bsSolid;
  Changed();
}
void TBrush::SetStyle(TBrushStyle style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}
HBRUSH TBrush::Handle() const {
  if (!handle_) {
    LOGBRUSH lb{};
    lb.lbColor = ColorToRGB(color_);
    switch (style_) {
      case bsSolid:
        lb.lbStyle = BS_SOLID;
        break;
      case bsClear:
        lb.lbStyle = BS_HOLLOW;
        break;
      default:
        lb.lbStyle = BS_HATCHED;
        lb.lbHatch = style_ - bsHorizontal;
        break;
    }
    handle_ = CreateBrushIndirect(&lb);
  }
  return handle_;
}

// ---- canvas ----

TCanvas::TCanvas() {
  auto reselect = [this](TObject*) { Require(); };
  font_.OnChange = reselect;
  pen_.OnChange = reselect;
  brush_.OnChange = reselect;
}

TCanvas::~TCanvas() { Release(); }

void TCanvas::SetHandle(HDC dc) {
  if (dc == dc_) return;
  Release();
  dc_ = dc;
  if (dc_) Require();
}

void TCanvas::Release() {
  if (!dc_) return;
  if (oldFont_) SelectObject(dc_, oldFont_);
  if (oldPen_) SelectObject(dc_, oldPen_);
  if (oldBrush_) SelectObject(dc_, oldBrush_);
  oldFont_ = oldPen_ = oldBrush_ = nullptr;
  dc_ = nullptr;
}

void TCanvas::Require() {
  if (!dc_) return;
  HGDIOBJ f = SelectObject(dc_, font_.Handle());
  HGDIOBJ p = SelectObject(dc_, pen_.Handle());
  HGDIOBJ b = SelectObject(dc_, brush_.Handle());
  if (!oldFont_) oldFont_ = f;
  if (!oldPen_) oldPen_ = p;
  if (!oldBrush_) oldBrush_ = b;
  SetTextColor(dc_, ColorToRGB(font_.GetColor()));
  if (brush_.GetStyle() == bsClear) {
    SetBkMode(dc_, TRANSPARENT);
  } else {
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, ColorToRGB(brush_.GetColor()));
  }
}

void TCanvas::MoveTo(int x, int y) {
  if (!dc_) return;
  MoveToEx(dc_, x, y, nullptr);
  penPos_ = {x, y};
}
void TCanvas::LineTo(int x, int y) {
  if (!dc_) return;
  Require();
  ::LineTo(dc_, x, y);
  penPos_ = {x, y};
}
void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (!dc_) return;
  Require();
  ::Rectangle(dc_, x1, y1, x2, y2);
}
void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int w, int h) {
  if (!dc_) return;
  Require();
  ::RoundRect(dc_, x1, y1, x2, y2, w, h);
}
void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (!dc_) return;
  Require();
  ::Ellipse(dc_, x1, y1, x2, y2);
}
void TCanvas::Polygon(const std::vector<POINT>& points) {
  if (!dc_ || points.empty()) return;
  Require();
  ::Polygon(dc_, points.data(), static_cast<int>(points.size()));
}
void TCanvas::Polyline(const std::vector<POINT>& points) {
  if (!dc_ || points.empty()) return;
  Require();
  ::Polyline(dc_, points.data(), static_cast<int>(points.size()));
}
void TCanvas::FillRect(const RECT& r) {
  if (!dc_) return;
  Require();
  ::FillRect(dc_, &r, brush_.Handle());
}
void TCanvas::FrameRect(const RECT& r) {
  if (!dc_) return;
  Require();
  ::FrameRect(dc_, &r, brush_.Handle());
}
void TCanvas::DrawFocusRect(const RECT& r) {
  if (!dc_) return;
  Require();
  ::DrawFocusRect(dc_, &r);
}
void TCanvas::TextOut(int x, int y, const std::string& text) {
  if (!dc_) return;
  Require();
  std::wstring w = core::Utf8ToWide(text);
  ::TextOutW(dc_, x, y, w.c_str(), static_cast<int>(w.size()));
  SIZE s{};
  GetTextExtentPoint32W(dc_, w.c_str(), static_cast<int>(w.size()), &s);
  penPos_ = {x + s.cx, y};
}
void TCanvas::TextRect(const RECT& r, int x, int y, const std::string& text) {
  if (!dc_) return;
  Require();
  std::wstring w = core::Utf8ToWide(text);
  UINT opts = ETO_CLIPPED;
  if (brush_.GetStyle() != bsClear) opts |= ETO_OPAQUE;
  ExtTextOutW(dc_, x, y, opts, &r, w.c_str(), static_cast<UINT>(w.size()), nullptr);
}
int TCanvas::DrawText(const std::string& text, RECT& r, UINT flags) {
  if (!dc_) return 0;
  Require();
  std::wstring w = core::Utf8ToWide(text);
  return ::DrawTextW(dc_, w.c_str(), static_cast<int>(w.size()), &r, flags);
}
SIZE TCanvas::TextExtent(const std::string& text) {
  SIZE s{0, 0};
  if (!dc_) return s;
  Require();
  std::wstring w = core::Utf8ToWide(text);
  GetTextExtentPoint32W(dc_, w.c_str(), static_cast<int>(w.size()), &s);
  return s;
}
COLORREF TCanvas::GetPixel(int x, int y) { return dc_ ? ::GetPixel(dc_, x, y) : CLR_INVALID; }
void TCanvas::SetPixel(int x, int y, TColor color) {
  if (dc_) ::SetPixel(dc_, x, y, ColorToRGB(color));
}
void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  if (!dc_ || bitmap.Empty()) return;
  bitmap.DrawTo(dc_, RECT{x, y, x + bitmap.GetWidth(), y + bitmap.GetHeight()});
}
void TCanvas::StretchDraw(const RECT& r, const TBitmap& bitmap) {
  if (!dc_ || bitmap.Empty()) return;
  bitmap.DrawTo(dc_, r);
}

// ---- bitmap ----

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() { Clear(); }

void TBitmap::Clear() {
  canvas_.reset();
  if (dc_) {
    SelectObject(dc_, oldBitmap_);
    DeleteDC(dc_);
    dc_ = nullptr;
  }
  if (handle_) DeleteObject(handle_);
  handle_ = nullptr;
  width_ = height_ = 0;
}

void TBitmap::Create(int width, int height) {
  Clear();
  if (width <= 0 || height <= 0) return;
  void* bits = nullptr;
  handle_ = CreateDib(width, height, TDibFormat::kBottomUp24, &bits);
  if (!handle_)
    throw core::Error("Cannot create a bitmap of " + std::to_string(width) + " x " +
                      std::to_string(height));
  width_ = width;
  height_ = height;
  // A fresh bitmap is white, as a new picture is expected to be.
  std::memset(bits, 0xFF, DibStride(width, TDibFormat::kBottomUp24) * static_cast<size_t>(height));
}

void TBitmap::SetSize(int width, int height) {
  Create(width, height);
  if (OnChange) OnChange(this);
}

HDC TBitmap::MemoryDC() const {
  if (!dc_ && handle_) {
    dc_ = CreateCompatibleDC(nullptr);
    oldBitmap_ = SelectObject(dc_, handle_);
  }
  return dc_;
}

TCanvas* TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TCanvas>();
  canvas_->SetHandle(MemoryDC());
  return canvas_.get();
}

void TBitmap::LoadFromHandle(HBITMAP source) {
  BITMAP bm{};
  if (!source || !GetObjectW(source, sizeof(bm), &bm)) throw core::Error("Invalid bitmap handle");
  Create(bm.bmWidth, bm.bmHeight);
  HDC src = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(src, source);
  BitBlt(MemoryDC(), 0, 0, width_, height_, src, 0, 0, SRCCOPY);
  SelectObject(src, old);
  DeleteDC(src);
  if (OnChange) OnChange(this);
}

void TBitmap::LoadFromFile(const std::string& path) {
  std::wstring w = core::Utf8ToWide(path);
  auto h = static_cast<HBITMAP>(
      LoadImageW(nullptr, w.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (!h) throw core::Error("Cannot read the picture \"" + path + "\"");
  LoadFromHandle(h);
  DeleteObject(h);
}

void TBitmap::Assign(const TBitmap& other) {
  if (&other == this) return;
  if (other.Empty()) {
    Clear();
  } else {
    Create(other.width_, other.height_);
    BitBlt(MemoryDC(), 0, 0, width_, height_, other.MemoryDC(), 0, 0, SRCCOPY);
  }
  transparent_ = other.transparent_;
  transparentColor_ = other.transparentColor_;
  if (OnChange) OnChange(this);
}

TColor TBitmap::GetTransparentColor() const {
  if (transparentColor_ != clDefault || Empty()) return transparentColor_;
  return static_cast<TColor>(::GetPixel(MemoryDC(), 0, height_ - 1));
}

void TBitmap::DrawTo(HDC dc, const RECT& r) const {
  if (Empty()) return;
  SetStretchBltMode(dc, COLORONCOLOR);
  if (transparent_) {
    TransparentBlt(dc, r.left, r.top, RectWidth(r), RectHeight(r), MemoryDC(), 0, 0, width_,
                   height_, ColorToRGB(GetTransparentColor()));
  } else {
    StretchBlt(dc, r.left, r.top, RectWidth(r), RectHeight(r), MemoryDC(), 0, 0, width_, height_,
               SRCCOPY);
  }
}

int DrawnTextWidth(HFONT font, const std::wstring& text, UINT format) {
  if (text.empty()) return 0;
  // The picture the drawn widths are measured on, kept between calls (labels measure their text
  // at every change) and grown when a text needs more room. User-interface thread only.
  static TOffscreenBitmap surface;
  if (!surface.Grow(1, 1)) return 0;
  HDC dc = surface.Dc();
  format &= ~static_cast<UINT>(DT_CALCRECT | DT_CENTER | DT_RIGHT | DT_WORDBREAK);
  HGDIOBJ oldFont = SelectObject(dc, font);
  RECT extent{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent, format | DT_CALCRECT);
  int width = extent.right - extent.left;
  // Drawn black on white with room on both sides, then the rightmost inked column is found.
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  const int margin = std::max<int>(8, tm.tmHeight);
  const int w = width + 2 * margin, h = (extent.bottom - extent.top) + 4;
  if (surface.Grow(w, h)) {
    const int stride = surface.Width();
    auto* pixels = static_cast<std::uint32_t*>(surface.Bits());
    for (int y = 0; y < h; ++y)
      std::fill(pixels + static_cast<size_t>(y) * stride,
                pixels + static_cast<size_t>(y) * stride + w, 0x00FFFFFFu);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    RECT at{margin, 2, w, h};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &at, format | DT_NOCLIP);
    GdiFlush();
    int inked = -1;
    for (int x = w - 1; x >= 0 && inked < 0; --x)
      for (int y = 0; y < h; ++y)
        if ((pixels[static_cast<size_t>(y) * stride + x] & 0x00FFFFFFu) != 0x00FFFFFFu) {
          inked = x;
          break;
        }
    width = std::max(width, inked + 1 - margin);
  }
  SelectObject(dc, oldFont);
  return width;
}

TPaintBuffer::TPaintBuffer(HDC target, const RECT& area) : target_(target), area_(area) {
  if (target && bitmap_.Create(area.right - area.left, area.bottom - area.top,
                               TDibFormat::kTopDown32, target))
    SetWindowOrgEx(bitmap_.Dc(), area.left, area.top, nullptr);
}

void TPaintBuffer::CopyToTarget() const {
  if (!bitmap_.Dc()) return;
  BitBlt(target_, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top,
         bitmap_.Dc(), area_.left, area_.top, SRCCOPY);
}

}  // namespace winui
