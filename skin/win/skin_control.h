#pragma once
// The skin object of one control: it puts itself in front of the control's procedure with
// SetWindowSubclass, runs each message through the portable message path (BeforeMessage, the
// control's own procedure, AfterMessage) and draws the control from the skin. The kinds derive
// from TSkinControl and override what they draw; the shared drawing routines below compose in
// memory and copy to the device context once, in a scratch bitmap of their own per call.
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>

#include "skin/core/control_layout.h"
#include "skin/core/control_path.h"
#include "skin/core/skin_data.h"
#include "skin/core/skin_elements.h"

namespace winui {
class TObject;
}

namespace skin::win {

class DibBitmap;

// What the skin objects of one window share: the skin they draw and the switches of the skin
// data they were made for. Copied into each object, so an object never reaches back into a
// skin data component that may be gone.
struct ControlSkinSettings {
  std::shared_ptr<const SkinElements> Skin;
  TSkinControlTypes SkinControls = kDefaultSkinControls;
  TSkinOptions Options = kDefaultSkinOptions;
  int DisableTag = 99;
};

// A skin colour as the system draws it (system colours resolved).
COLORREF ResolveSkinColour(uint32_t colour);
// The class library's object behind a window (its "ControlOfs…" property), or null.
winui::TObject* ControlObjectOf(HWND window);
// The window text through the wide API, at its real length.
std::wstring WindowTextWide(HWND window);

class TSkinControl : public ControlMessagePath {
 public:
  // The window property that marks a window with a skin object (its value is the object).
  static constexpr const wchar_t* kPropName = L"NlControlSkin";
  // MouseState bits.
  static constexpr int kHot = 1, kPressed = 2;

  TSkinControl(SkinControlKind kind, const ControlSkinSettings& settings);
  // Detaches when still attached.
  ~TSkinControl() override;
  TSkinControl(const TSkinControl&) = delete;
  TSkinControl& operator=(const TSkinControl&) = delete;

  // Puts the object in front of the window's procedure; `recolor` makes the class library's
  // control take the skin's face colour until it is restored. False for a window that is gone
  // or already has a skin object.
  virtual bool AttachWindow(HWND window, bool recolor = false);
  // Gives the control back its look and its procedure (RestoreControl first unless the window
  // is already destroyed). Also run by the destructor.
  void Detach();
  // The skin was reloaded: draw from the new one.
  void SetSkin(std::shared_ptr<const SkinElements> skin);

  static TSkinControl* FromWindow(HWND window);

  SkinControlKind Kind() const { return kind_; }
  HWND Handle() const { return handle_; }
  bool Attached() const { return attached_; }
  int MouseState() const { return mouseState_; }
  winui::TObject* Control() const { return control_; }

  // Paints the whole window now: on `dc`, or on the window's own DC when it is null.
  void PaintFrame(intptr_t dc) override;
  void RefreshControl() override;

  // Called once after the control's window was destroyed and the object detached; the owner
  // may purge it later (the object is not deleted here).
  std::function<void(TSkinControl&)> OnWindowDestroyed;

 protected:
  bool BeforeMessage(ControlMessage& m,
                     const std::function<void(ControlMessage&)>& previous) override;
  void RestoreControl() override;
  virtual void SkinChanged();
  // Draws the control into r (window coordinates, origin 0,0).
  virtual void DrawControl(HDC /*dc*/, Rect /*r*/) {}
  // A window without a non-client part: its paint's DC reaches all of it.
  bool ClientIsWholeWindow() const;
  // Answers a WM_PAINT by letting the system paint into the paint's DC and drawing the skin over
  // it in that same DC: a second DC of the window afterwards would cost as much as the system's
  // whole paint. Returns false (the message is handled).
  bool PaintOverTheSystemsPaint(ControlMessage& m,
                                const std::function<void(ControlMessage&)>& previous);
  // Answers WM_PAINT and WM_ERASEBKGND (nothing to erase) of a control the skin draws whole;
  // false for any other message.
  bool AnswerWholePaint(ControlMessage& m);
  // Whether a pressed control's own button-up runs before or after its pressed state clears.
  enum class ReleaseOrder { ControlFirst, StateFirst };
  // The messages of a control the skin draws whole whose frame shows the left button held
  // down: paints (AnswerWholePaint), and the press and release, each repainting the frame after
  // the control's own handling. Other messages go to TSkinControl::BeforeMessage.
  bool PressedButtonMessage(ControlMessage& m, const std::function<void(ControlMessage&)>& previous,
                            ReleaseOrder order);

  const SkinElements& Skin() const { return *settings_.Skin; }
  const ControlSkinSettings& Settings() const { return settings_; }
  COLORREF Face() const { return ResolveSkinColour(settings_.Skin->Colours.ButtonFace); }
  Colour FaceColour() const { return Colour(Face()); }
  bool IsEnabledNow() const;
  // Followed from the window's focus messages: asking the system is a round trip to the server
  // on every paint.
  bool IsFocusedNow() const { return focused_; }
  ControlState CurrentState() const;
  DWORD Style() const { return DWORD(GetWindowLongW(handle_, GWL_STYLE)); }
  // The window font, or the system's GUI font.
  HFONT WindowFont() const;
  // The control's Text as last read (the window text).
  const std::wstring& Text() const { return text_; }
  void ReadText() { text_ = WindowTextWide(handle_); }
  void SetMouseBit(int bit, bool on);
  // The kinds' WM_PAINT: draws into the DC of the message or of BeginPaint.
  void PaintClient(ControlMessage& m);
  // Asks once for WM_MOUSELEAVE.
  void TrackMouseLeave();
  // A focus rectangle around the measured text (DrawTextFocus).
  void DrawTextFocus(HDC dc, UINT flags, Rect r);

  // How the kind treats the control, each kind's own meaning (only these values are given):
  //   every kind: kModeUsual (0) at attach;
  //   the base: kModeParentBackgroundOff once it switched the class library's ParentBackground
  //     off (a tab sheet then leaves its painting to the base);
  //   push buttons: kModePressNotForwarded for the families that take the press themselves
  //     (class names beginning "trz" or "tel"), otherwise the press reaches OnMouseDown;
  //   check boxes and radio buttons: kModePaintsWhole while the skin paints the whole control
  //     (one of the class library, with a strip), kModeBoxOverSystem when it only puts the box
  //     over the system's painting (a plain window, or no strip);
  //   group boxes: kModePaintsWhole for a control of the class library (the skin paints its
  //     client), kModeUsual for a plain window (the system's frame is painted over).
  int ModeFlag = kModeUsual;
  static constexpr int kModeUsual = 0;
  static constexpr int kModeParentBackgroundOff = 1;
  static constexpr int kModePressNotForwarded = 1;
  static constexpr int kModePaintsWhole = 1;
  static constexpr int kModeBoxOverSystem = 0;

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR data);
  void Destroyed();

  SkinControlKind kind_;
  ControlSkinSettings settings_;
  HWND handle_ = nullptr;
  winui::TObject* control_ = nullptr;
  bool attached_ = false;
  bool recolor_ = false;
  bool hadParentBackground_ = false;
  int64_t savedColor_ = 0;
  bool savedColorValid_ = false;
  // The control took its parent's colour: setting its own cut that tie, restoring ties it again.
  bool savedParentColor_ = false;
  bool tracking_ = false;
  bool focused_ = false;
  int mouseState_ = 0;
  std::wstring text_;
};

// The shared drawing routines on a device context.
// Frame `frame` of `frameCount` of the element, nine-part, over r; masked by magenta when the
// element's Trans is 1. False (nothing drawn) for an inverted rectangle or no picture.
bool DrawElementFrame(HDC dc, Rect r, const TDataSkinObject& element, int frameCount, int frame);
// One frame of a strip stretched over r, magenta left out.
void BlitMaskedFrame(HDC dc, Rect r, const Image& strip, int frameCount, int frame);
// Copies a composed picture to (x, y) of the DC; BlitMasked leaves out its magenta pixels.
void BlitImage(HDC dc, int x, int y, const Image& image);
void BlitMasked(HDC dc, int x, int y, const Image& image);
// A line of text in r, one pixel above the vertical centre; in the shadow colour when disabled.
void DrawPanelText(HDC dc, Rect r, TextAlign align, bool enabled, const std::wstring& text);
// An image of a list and a line of text laid out as one unit across r.
void DrawImageAndText(HDC dc, Rect r, HIMAGELIST images, int imageIndex, const std::wstring& text,
                      TextAlign align, bool enabled);
// The measured size of text drawn with `flags` in a box as wide as r.
SIZE MeasureText(HDC dc, const std::wstring& text, UINT flags, Rect r);
std::wstring ReplaceFirstWide(const std::wstring& text, const std::wstring& find,
                              const std::wstring& replacement);
// Paints what the window's parent shows under the window into dc, the window's top-left at
// (0, 0) of dc: the parent erases and paints its client area (WM_ERASEBKGND, WM_PRINTCLIENT)
// with the origin moved and the clip cut to the window. Nothing without a parent.
void PaintParentBackground(HWND window, HDC dc);
// The same as a picture of the window's size.
Image ParentBackground(HWND window, int width, int height, Colour fallback);
// The pixels of a bitmap handle (a DIB section or a device-dependent bitmap); empty when it
// cannot be read.
Image ImageOfBitmap(HBITMAP bitmap);

// The simple kinds.
// Panels and forms inside forms: only recoloured; no message procedure of its own.
class TSkinBox : public TSkinControl {
 public:
  explicit TSkinBox(const ControlSkinSettings& settings)
      : TSkinControl(SkinControlKind::Box, settings) {}
  // Nothing of its own to draw.
  void PaintFrame(intptr_t) override {}
};

// A child dialog: its background and its static texts on the face colour.
class TSkinBoxH : public TSkinControl {
 public:
  explicit TSkinBoxH(const ControlSkinSettings& settings);
  ~TSkinBoxH() override;

 protected:
  bool BeforeMessage(ControlMessage& m,
                     const std::function<void(ControlMessage&)>& previous) override;

 private:
  HBRUSH faceBrush_ = nullptr;
};

// A size box: a plain face-coloured area.
class TSkinSizer : public TSkinControl {
 public:
  explicit TSkinSizer(const ControlSkinSettings& settings)
      : TSkinControl(SkinControlKind::Sizer, settings) {}

 protected:
  void DrawControl(HDC dc, Rect r) override;
};

// A page of a page control: the face colour behind its controls.
class TSkinTabSheet : public TSkinControl {
 public:
  explicit TSkinTabSheet(const ControlSkinSettings& settings)
      : TSkinControl(SkinControlKind::TabSheet, settings) {}
  ~TSkinTabSheet() override;

 protected:
  bool BeforeMessage(ControlMessage& m,
                     const std::function<void(ControlMessage&)>& previous) override;
  void DrawControl(HDC dc, Rect r) override;

 private:
  HBRUSH faceBrush_ = nullptr;
};

}  // namespace skin::win
