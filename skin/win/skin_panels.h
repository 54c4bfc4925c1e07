#pragma once
// The remaining kinds: group boxes, status bars, progress bars, track bars (through custom
// draw), up-down buttons, edits and combo boxes.
#include "skin/win/skin_control.h"

namespace skin::win {

class TSkinGroupBox : public TSkinControl {
 public:
  explicit TSkinGroupBox(const ControlSkinSettings& settings)
      : TSkinControl(SkinControlKind::GroupBox, settings) {}
  bool AttachWindow(HWND window, bool recolor = false) override;

 protected:
  bool BeforeMessage(ControlMessage& m,
                     const std::function<void(ControlMessage&)>& previous) override;
  void DrawControl(HDC dc, Rect r) override;
};

class TSkinStatusBar : public TSkinControl {
 public:
  explicit TSkinStatusBar(const ControlSkinSettings& settings)
      : TSkinControl(SkinControlKind::StatusBar, settings) {}

 protected:
  bool BeforeMessage(ControlMessage& m,
                     const std::function<void(ControlMessage&)>& previous) override;
  void DrawControl(HDC dc, Rect r) override;
};

class TSkinProgress : public TSkinControl {
 public:
  explicit TSkinProgress(const ControlSkinSettings& settings)
      : TSkinControl(SkinControlKind::Progress, settings) {}

 protected:
  bool BeforeMessage(ControlMessage& m,
                     const std::function<void(ControlMessage&)>& previous) override;
  void DrawControl(HDC dc, Rect r) override;

 private:
  const TDataSkinBorder* Element() const { return Skin().BorderElement("Progress"); }
};

// Drawn through the track bar's custom-draw notifications (reflected to its own window); the
// tick marks stay the system's.
class TSkinTrackBar : public TSkinControl {
 public:
  explicit TSkinTrackBar(const ControlSkinSettings& settings)
      : TSkinControl(SkinControlKind::TrackBar, settings) {}

 protected:
  bool BeforeMessage(ControlMessage& m,
                     const std::function<void(ControlMessage&)>& previous) override;
  // A new skin reaches the track bar by a repaint; the focus stays where it is.
  void SkinChanged() override { RefreshControl(); }

 private:
  intptr_t CustomDraw(const NMCUSTOMDRAW& cd);
  void DrawChannel(HDC dc);
  void DrawThumb(HDC dc);
};

class TSkinUpDown : public TSkinControl {
 public:
  explicit TSkinUpDown(const ControlSkinSettings& settings)
      : TSkinControl(SkinControlKind::UpDown, settings) {}
  bool InEdit = false;

 protected:
  bool BeforeMessage(ControlMessage& m,
                     const std::function<void(ControlMessage&)>& previous) override;
  void AfterMessage(ControlMessage& m) override;
  void DrawControl(HDC dc, Rect r) override;
};

class TSkinEdit : public TSkinControl {
 public:
  explicit TSkinEdit(const ControlSkinSettings& settings)
      : TSkinControl(SkinControlKind::Edit, settings) {}
  // The skin of the up-down inside the edit (a spin edit's), once found; null before.
  TSkinUpDown* UpDown() const { return upDown_.get(); }

 protected:
  void AfterMessage(ControlMessage& m) override;
  void DrawControl(HDC dc, Rect r) override;
  void SkinChanged() override;

 private:
  void AttachSpin();
  std::unique_ptr<TSkinUpDown> upDown_;
  bool spinLooked_ = false;
};

class TSkinComBox : public TSkinControl {
 public:
  explicit TSkinComBox(const ControlSkinSettings& settings)
      : TSkinControl(SkinControlKind::ComBox, settings) {}
  ~TSkinComBox() override;
  bool AttachWindow(HWND window, bool recolor = false) override;
  // The edit of a drop-down combo box, subclassed while attached (null: none).
  HWND EditHandle() const { return edit_; }

 protected:
  bool BeforeMessage(ControlMessage& m,
                     const std::function<void(ControlMessage&)>& previous) override;
  void AfterMessage(ControlMessage& m) override;
  void RestoreControl() override;
  void DrawControl(HDC dc, Rect r) override;

 private:
  static LRESULT CALLBACK EditProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                   DWORD_PTR data);
  void ReleaseEdit();
  HWND edit_ = nullptr;
};

}  // namespace skin::win
