#include "winui/image_list.h"

#include <algorithm>
#include <memory>
#include <string>

namespace winui {

const TClassInfo& TCustomImageList::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TCustomImageList", &TComponent::StaticClass());
    c.Int<TCustomImageList>("Height", &TCustomImageList::GetHeight, &TCustomImageList::SetHeight);
    c.Int<TCustomImageList>("Width", &TCustomImageList::GetWidth, &TCustomImageList::SetWidth);
    return c;
  }();
  return info;
}

const TClassInfo& TImageList::StaticClass() {
  static const TClassInfo info("TImageList", &TCustomImageList::StaticClass());
  return info;
}

namespace {

// A copy of the picture's pixels in a bitmap of its own: a TBitmap keeps its handle selected
// in its memory canvas, where the image list cannot read it.
class TLooseCopy {
 public:
  explicit TLooseCopy(const TBitmap& picture) {
    void* bits = nullptr;
    bitmap_ = CreateDib(picture.GetWidth(), picture.GetHeight(), TDibFormat::kBottomUp24, &bits);
    if (!bitmap_)
      throw core::Error("Cannot copy a picture of " + std::to_string(picture.GetWidth()) + " x " +
                        std::to_string(picture.GetHeight()));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap_);
    BitBlt(dc, 0, 0, picture.GetWidth(), picture.GetHeight(),
           const_cast<TBitmap&>(picture).Canvas()->GetHandle(), 0, 0, SRCCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  ~TLooseCopy() { DeleteObject(bitmap_); }
  TLooseCopy(const TLooseCopy&) = delete;
  TLooseCopy& operator=(const TLooseCopy&) = delete;
  HBITMAP Handle() const { return bitmap_; }

 private:
  HBITMAP bitmap_ = nullptr;
};

}  // namespace

TChangeLink::~TChangeLink() {
  if (sender_) sender_->UnRegisterChanges(this);
}

TCustomImageList::TCustomImageList(TComponent* owner) : TComponent(owner) {}

TCustomImageList::~TCustomImageList() {
  // Users drop the list (and its handle) before it goes.
  std::vector<TChangeLink*> links;
  links.swap(links_);
  for (TChangeLink* link : links) {
    link->sender_ = nullptr;
    if (link->OnChange) link->OnChange();
  }
  if (handle_) ImageList_Destroy(handle_);
}

HIMAGELIST TCustomImageList::Handle() const {
  if (!handle_) {
    handle_ = ImageList_Create(width_, height_, ILC_COLOR24 | ILC_MASK, 4, 4);
    if (!handle_)
      throw core::Error("Cannot create an image list of " + std::to_string(width_) + " x " +
                        std::to_string(height_));
  }
  return handle_;
}

void TCustomImageList::Recreate() {
  if (handle_) ImageList_Destroy(handle_);
  handle_ = nullptr;
  Changed();
}

void TCustomImageList::SetWidth(int w) {
  if (w == width_ || w <= 0) return;
  width_ = w;
  Recreate();
}

void TCustomImageList::SetHeight(int h) {
  if (h == height_ || h <= 0) return;
  height_ = h;
  Recreate();
}

int TCustomImageList::Count() const { return handle_ ? ImageList_GetImageCount(handle_) : 0; }

int TCustomImageList::Add(const TBitmap& image, const TBitmap* mask) {
  if (image.Empty()) throw core::Error("Cannot add an empty picture to an image list");
  TLooseCopy pixels(image);
  std::unique_ptr<TLooseCopy> maskPixels;
  if (mask && !mask->Empty()) maskPixels = std::make_unique<TLooseCopy>(*mask);
  int index = ImageList_Add(Handle(), pixels.Handle(), maskPixels ? maskPixels->Handle() : nullptr);
  if (index < 0) throw core::Error("Cannot add the picture to the image list");
  Changed();
  return index;
}

int TCustomImageList::AddMasked(const TBitmap& image, TColor maskColor) {
  if (image.Empty()) throw core::Error("Cannot add an empty picture to an image list");
  TLooseCopy pixels(image);
  int index = ImageList_AddMasked(Handle(), pixels.Handle(), ColorToRGB(maskColor));
  if (index < 0) throw core::Error("Cannot add the picture to the image list");
  Changed();
  return index;
}

void TCustomImageList::Delete(int index) {
  if (index < 0 || index >= Count())
    throw core::Error("Image index out of bounds (" + std::to_string(index) + ")");
  ImageList_Remove(handle_, index);
  Changed();
}

void TCustomImageList::Clear() {
  if (handle_) ImageList_RemoveAll(handle_);
  Changed();
}

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) const {
  if (index < 0 || index >= Count() || !canvas->HandleAllocated()) return;
  ImageList_DrawEx(handle_, index, canvas->GetHandle(), x, y, 0, 0, CLR_NONE, CLR_NONE,
                   ILD_TRANSPARENT | (enabled ? 0 : ILD_BLEND50));
}

void TCustomImageList::RegisterChanges(TChangeLink* link) {
  if (link->sender_ == this) return;
  if (link->sender_) link->sender_->UnRegisterChanges(link);
  link->sender_ = this;
  links_.push_back(link);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* link) {
  links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
  if (link->sender_ == this) link->sender_ = nullptr;
}

void TCustomImageList::Changed() {
  // A handler may unlink itself: walk a copy.
  std::vector<TChangeLink*> links = links_;
  for (TChangeLink* link : links) {
    if (link->OnChange && std::find(links_.begin(), links_.end(), link) != links_.end())
      link->OnChange();
  }
}

}  // namespace winui
