#include "winui/image.h"

#include <algorithm>
#include <cstdio>

#include "core/files.h"
#include "imaging/image_decoder.h"

namespace winui {

const TClassInfo& TImage::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TImage", &TGraphicControl::StaticClass());
    c.Bool<TImage>("Center", &TImage::GetCenter, &TImage::SetCenter);
    c.Obj<TImage, TBitmap>("Picture", &TImage::GetPicture);
    c.Bool<TImage>("Proportional", &TImage::GetProportional, &TImage::SetProportional);
    c.Bool<TImage>("Stretch", &TImage::GetStretch, &TImage::SetStretch);
    c.Bool<TImage>("Transparent", &TImage::GetTransparent, &TImage::SetTransparent);
    return c;
  }();
  return info;
}

const TClassInfo& TPaintBox::StaticClass() {
  static const TClassInfo info("TPaintBox", &TGraphicControl::StaticClass());
  return info;
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(std::make_unique<TBitmap>()) {
  parentColor_ = true;
  width_ = 105;
  height_ = 105;
  picture_->OnChange = [this](TObject*) { Invalidate(); };
}

namespace {

bool IsBmpFile(const std::string& path) {
  std::FILE* f = core::OpenFile(path, "rb");
  if (!f) return false;
  char magic[2] = {};
  const bool bmp = std::fread(magic, 1, 2, f) == 2 && magic[0] == 'B' && magic[1] == 'M';
  std::fclose(f);
  return bmp;
}

// A 24-bit picture of a decoded one, transparent pixels blended over `background`.
void AssignDecoded(TBitmap& picture, const imaging::TDecodedImage& image, COLORREF background) {
  void* bits = nullptr;
  // Top-down, as the decoder's rows.
  HBITMAP dib = CreateDib(image.Width, image.Height, TDibFormat::kTopDown32, &bits);
  if (!dib)
    throw core::Error("Cannot create a bitmap of " + std::to_string(image.Width) + " x " +
                      std::to_string(image.Height));
  const unsigned bg[3] = {GetBValue(background), GetGValue(background), GetRValue(background)};
  auto* out = static_cast<uint8_t*>(bits);
  const uint8_t* in = image.Pixels.data();
  for (size_t i = 0; i < image.Pixels.size(); i += 4) {
    const unsigned a = in[i + 3];
    for (size_t k = 0; k < 3; ++k)
      out[i + k] = static_cast<uint8_t>((in[i + k] * a + bg[k] * (255 - a) + 127) / 255);
    out[i + 3] = 0;
  }
  try {
    picture.LoadFromHandle(dib);
  } catch (...) {
    DeleteObject(dib);
    throw;
  }
  DeleteObject(dib);
}

}  // namespace

void TImage::LoadFromFile(const std::string& path) {
  if (IsBmpFile(path)) {
    picture_->LoadFromFile(path);
    return;
  }
  // Decoded whole before the picture changes, so a bad file leaves the old one shown.
  imaging::TDecodedImage image = imaging::DefaultImageDecoder().DecodeFile(path);
  AssignDecoded(*picture_, image, ColorToRGB(GetColor()));
}

void TImage::LoadFromMemory(std::string_view bytes, const std::string& source) {
  imaging::TDecodedImage image = imaging::DefaultImageDecoder().Decode(bytes, source);
  AssignDecoded(*picture_, image, ColorToRGB(GetColor()));
  Invalidate();
}

void TImage::SetStretch(bool v) {
  stretch_ = v;
  Invalidate();
}
void TImage::SetCenter(bool v) {
  center_ = v;
  Invalidate();
}
void TImage::SetProportional(bool v) {
  proportional_ = v;
  Invalidate();
}
void TImage::SetTransparent(bool v) {
  picture_->SetTransparent(v);
  Invalidate();
}

RECT TImage::DestRect() {
  RECT c = ClientRect();
  int w = picture_->GetWidth(), h = picture_->GetHeight();
  int cw = RectWidth(c), ch = RectHeight(c);
  if (stretch_ || (proportional_ && (w > cw || h > ch))) {
    if (proportional_ && w > 0 && h > 0) {
      if (static_cast<double>(cw) / w < static_cast<double>(ch) / h) {
        h = MulDiv(h, cw, w);
        w = cw;
      } else {
        w = MulDiv(w, ch, h);
        h = ch;
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  int x = 0, y = 0;
  if (center_) {
    x = (cw - w) / 2;
    y = (ch - h) / 2;
  }
  return RECT{x, y, x + w, y + h};
}

void TImage::Paint() {
  if (!picture_->Empty()) picture_->DrawTo(Canvas()->GetHandle(), DestRect());
  TGraphicControl::Paint();
}

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) {
  parentColor_ = true;
  width_ = 105;
  height_ = 105;
}

}  // namespace winui
