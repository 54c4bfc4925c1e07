#pragma once
// Image lists: pictures of one size kept together for tabs, menus and buttons, drawn by index.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <vector>

#include "winui/control.h"

namespace winui {

class TCustomImageList;

// How a user of an image list hears of its changes and of its end: OnChange runs after each
// change and once more when the list is freed (Sender() is then null).
class TChangeLink {
 public:
  TChangeLink() = default;
  ~TChangeLink();
  TChangeLink(const TChangeLink&) = delete;
  TChangeLink& operator=(const TChangeLink&) = delete;
  TCustomImageList* Sender() const { return sender_; }
  std::function<void()> OnChange;

 private:
  friend class TCustomImageList;
  TCustomImageList* sender_ = nullptr;
};

class TCustomImageList : public TComponent {
  WINUI_CLASS(TCustomImageList)
 public:
  explicit TCustomImageList(TComponent* owner);
  ~TCustomImageList() override;
  // The size of every image; a change empties the list.
  int GetWidth() const { return width_; }
  void SetWidth(int w);
  int GetHeight() const { return height_; }
  void SetHeight(int h);
  int Count() const;
  // Adds a picture (several images when it is a multiple of the width wide); pixels where
  // `mask` is white are transparent. Returns the index of the first image added.
  int Add(const TBitmap& image, const TBitmap* mask = nullptr);
  // Adds a picture whose pixels of `maskColor` are transparent.
  int AddMasked(const TBitmap& image, TColor maskColor);
  void Delete(int index);
  void Clear();
  void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true) const;
  HIMAGELIST Handle() const;
  // Tells every linked user after each change (and when the list goes).
  void RegisterChanges(TChangeLink* link);
  void UnRegisterChanges(TChangeLink* link);

 private:
  void Recreate();
  void Changed();
  int width_ = 16, height_ = 16;
  mutable HIMAGELIST handle_ = nullptr;
  std::vector<TChangeLink*> links_;
};

class TImageList : public TCustomImageList {
  WINUI_CLASS(TImageList)
 public:
  using TCustomImageList::TCustomImageList;
};

}  // namespace winui
