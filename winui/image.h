#pragma once
// Pictures and paint boxes.
#include <string_view>

#include "winui/control.h"

namespace winui {

class TImage : public TGraphicControl {
  WINUI_CLASS(TImage)
 public:
  explicit TImage(TComponent* owner);
  // The picture shown; change it and call Invalidate (or use the setters below).
  TBitmap* Picture() const { return picture_.get(); }
  TBitmap* GetPicture() const { return picture_.get(); }
  // Loads a .bmp, JPEG, PNG or GIF file (the first frame), told apart by their contents.
  // Transparent pixels are blended over the image's colour as it is at loading. Throws
  // core::Error naming the file when it cannot be read; the picture shown stays as it was.
  void LoadFromFile(const std::string& path);
  // The same for a JPEG, PNG or GIF held in memory (a download); `source` names it in the error.
  void LoadFromMemory(std::string_view bytes, const std::string& source);
  bool GetStretch() const { return stretch_; }
  void SetStretch(bool v);
  bool GetCenter() const { return center_; }
  void SetCenter(bool v);
  bool GetProportional() const { return proportional_; }
  void SetProportional(bool v);
  bool GetTransparent() const { return picture_->GetTransparent(); }
  void SetTransparent(bool v);
  // Where the picture is drawn in the client area.
  RECT DestRect();

 protected:
  void Paint() override;

 private:
  std::unique_ptr<TBitmap> picture_;
  bool stretch_ = false, center_ = false, proportional_ = false;
};

// A surface for OnPaint: the canvas is bound to the paint's device context during OnPaint.
class TPaintBox : public TGraphicControl {
  WINUI_CLASS(TPaintBox)
 public:
  explicit TPaintBox(TComponent* owner);
};

}  // namespace winui
