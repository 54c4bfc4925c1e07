#pragma once
// The clickable kinds drawn from the skin's "Buttons" element: push buttons, glyph buttons,
// speed buttons, check boxes and radio buttons, and the glyph strips handed to controls that
// take custom check or radio images.
#include <memory>
#include <string>

#include "skin/win/skin_blit.h"
#include "skin/win/skin_control.h"

namespace skin::win {

class TSkinButton : public TSkinControl {
 public:
  explicit TSkinButton(const ControlSkinSettings& settings,
                       SkinControlKind kind = SkinControlKind::Button)
      : TSkinControl(kind, settings) {}
  bool AttachWindow(HWND window, bool recolor = false) override;
  // The button draws on its parent's background (tag 5555, or the skin's xoTransparent).

 protected:
  bool BeforeMessage(ControlMessage& m,
                     const std::function<void(ControlMessage&)>& previous) override;
  void AfterMessage(ControlMessage& m) override;
  void DrawControl(HDC dc, Rect r) override;
  // The frame of the 5-frame picture for the state at this paint.
  virtual int CurrentFrame() const;
  // Without a "Buttons" picture the system paints the button.
  bool HasPicture() const { return !Skin().Buttons.Bitmap.Empty(); }
  COLORREF TextColourFor(int frame, bool enabled) const;
  void DrawCaption(HDC dc, Rect r, bool centred);
  // The picture the button is composed on: its parent's background or the face colour.
  Image Background(int width, int height) const;

 private:
  void Click();
  // The press the skin took away from the control still reaches its OnMouseDown.
  void ForwardMouseDown(const ControlMessage& m);
  bool capturing_ = false;
  bool transparent_ = false;
  // The button as last composed on the face colour, copied again while nothing drawn on it
  // changed (a button on its parent's background is composed at every paint).
  struct Composed {
    int Width = 0, Height = 0, Frame = 0;
    std::wstring Text;
    bool Enabled = false, Focused = false;
    HFONT Font = nullptr;
    const SkinElements* Skin = nullptr;
    bool operator==(const Composed&) const = default;
  };
  Composed composed_;
  std::unique_ptr<DibBitmap> picture_;
};

// A push button with a glyph (the control's "Glyph" strip of "NumGlyphs" images) laid out
// with its caption by "Layout", "Margin" and "Spacing".
class TSkinBitButton : public TSkinButton {
 public:
  explicit TSkinBitButton(const ControlSkinSettings& settings,
                          SkinControlKind kind = SkinControlKind::BitButton)
      : TSkinButton(settings, kind) {}

 protected:
  void DrawControl(HDC dc, Rect r) override;
  // The frame (a flat speed button at rest or disabled shows none), then glyph and caption.
  void DrawGlyphButton(HDC dc, Rect r, bool speedButton);
};

// A speed button latches down ("Down") and, when "Flat", shows its frame only when hot or
// pressed.
class TSkinSpeedButton : public TSkinBitButton {
 public:
  explicit TSkinSpeedButton(const ControlSkinSettings& settings)
      : TSkinBitButton(settings, SkinControlKind::SpeedButton) {}

 protected:
  // The speed button handles its own press, latch and click; the skin only draws the state.
  bool BeforeMessage(ControlMessage& m,
                     const std::function<void(ControlMessage&)>& previous) override;
  int CurrentFrame() const override;
  void DrawControl(HDC dc, Rect r) override;
};

class TSkinCheckBox : public TSkinControl {
 public:
  explicit TSkinCheckBox(const ControlSkinSettings& settings,
                         SkinControlKind kind = SkinControlKind::CheckBox)
      : TSkinControl(kind, settings) {}
  bool AttachWindow(HWND window, bool recolor = false) override;

 protected:
  bool BeforeMessage(ControlMessage& m,
                     const std::function<void(ControlMessage&)>& previous) override;
  void AfterMessage(ControlMessage& m) override;
  void DrawControl(HDC dc, Rect r) override;
  virtual bool Radio() const { return false; }
  const Image& Strip() const;
  int StripFrames() const;
  virtual int BoxFrame() const;
  int lastCheck_ = 0;
  // Drawn on the parent's background (tag 5555, or the skin's xoTransparent).
  bool transparent_ = false;

 private:
  // A control painted whole, as last composed (see TSkinButton).
  struct Composed {
    int Width = 0, Height = 0, Frame = 0;
    std::wstring Text;
    bool Focused = false;
    COLORREF Ink = 0;
    bool TextLeft = false;
    HFONT Font = nullptr;
    const SkinElements* Skin = nullptr;
    bool operator==(const Composed&) const = default;
  };
  Composed composed_;
  std::unique_ptr<DibBitmap> picture_;
};

class TSkinRadioButton : public TSkinCheckBox {
 public:
  explicit TSkinRadioButton(const ControlSkinSettings& settings)
      : TSkinCheckBox(settings, SkinControlKind::RadioButton) {}

 protected:
  bool Radio() const override { return true; }
  int BoxFrame() const override;
};

// Check or radio images cut from the skin for a control that takes its own glyphs: kind 1 check
// glyphs (9 frames), 2 radio glyphs (6 frames), 3 check glyphs of a properties object (6).
Image BuildGlyphStrip(const TDataSkinButton& buttons, int glyphKind);

class TSkinObjImage : public TSkinControl {
 public:
  TSkinObjImage(const ControlSkinSettings& settings, int glyphKind)
      : TSkinControl(SkinControlKind::ObjImage, settings), glyphKind_(glyphKind) {}
  // The strip handed to the control.
  const Image& Glyphs() const { return glyphs_; }
  bool AttachWindow(HWND window, bool recolor = false) override;

 protected:
  void SkinChanged() override;

 private:
  int glyphKind_;
  Image glyphs_;
};

}  // namespace skin::win
