#include "winui/image.h"

#include <algorithm>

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

void TImage::LoadFromFile(const std::string& path) { picture_->LoadFromFile(path); }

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
