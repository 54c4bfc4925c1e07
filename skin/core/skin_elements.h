#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "skin/core/image.h"
#include "skin/core/primitives.h"
#include "skin/core/quick_ini.h"
#include "skin/core/skin_reader.h"

namespace skin {

// Skin colours: 0x00BBGGRR, or kSysColour plus a system colour index (COLOR_...) resolved when
// drawn.
constexpr uint32_t kSysColour = 0xFF000000;
constexpr uint32_t SysColour(int index) { return kSysColour | uint32_t(index); }
constexpr bool IsSysColour(uint32_t c) { return (c & 0xFF000000) == kSysColour; }
// A caption-text colour that the description did not set.
constexpr uint32_t kUnsetTextColour = 0x1FFFFFFF;

// "R G B" (any non-digits between): three numbers give red, green and blue; a lone number gives
// black; "r,g," gives r, g and blue 0. Each number is taken modulo 256.
uint32_t ParseColour(std::string_view text);
// ParseColour for a non-empty text, else `def`.
uint32_t ReadColour(std::string_view text, uint32_t def);

// One element: a picture of FrameCount frames plus the margins and switches to draw it.
struct TDataSkinObject {
  virtual ~TDataSkinObject() = default;
  int LeftWidth = 0, TopHeight = 0, RightWidth = 0, BottomHeight = 0;
  Image Bitmap;  // empty when the description names none
  int Trans = 0;
  int Tile = 0;
  std::string Name;
  int FrameCount = 1;
  int Style = 0;
  int NormalColour = -1, MouseOverColour = -1, PressedColour = -1;
  uint32_t NormalColour2 = 0, MouseOverColour2 = 0, PressedColour2 = 0;

  Margins GetMargins() const { return {LeftWidth, TopHeight, RightWidth, BottomHeight}; }
};

struct TDataSkinBorder : TDataSkinObject {
  Image Bitmap2;
};

struct TDataSkinBoxLabel : TDataSkinObject {
  int BackgroundLeftShift = 0, BackgroundRightShift = 0, BackgroundAlignment = 0;
};

struct TDataSkinButton : TDataSkinObject {
  Image CheckBitmap, RadioBitmap;
  int RadioButtonFrame = 0, CheckButtonFrame = 0;
  bool HasNormalColour2 = false, HasMouseOverColour2 = false, HasPressedColour2 = false;
};

// One caption button.
struct TDataSkinSysButton : TDataSkinObject {
  int Action = 0, Align = 0, Xcoord = 0, Ycoord = 0, CombineOp = -1, Visibility = 0,
      Visibility1 = 0;
};

// The caption text: LeftWidth = TextShift, TopHeight = TextShiftVert, RightWidth =
// TextRightClip, Bitmap = the TextBack picture (two frames one above the other).
struct TDataSkinTitle : TDataSkinObject {
  int TextAlignment = 0, Textbackground = 0, FontHeight = 14, TXTBackleft = 0, TXTBackRight = 0;
  uint32_t ActiveTextColour = kUnsetTextColour, InActiveTextColour = kUnsetTextColour;
};

struct TSkinColours {
  uint32_t WindowText = SysColour(8);
  uint32_t ButtonFace = SysColour(15);
  uint32_t Scrollbar = SysColour(0);
  uint32_t HilightText = SysColour(14);
  uint32_t Hilight = SysColour(13);
  uint32_t Menubar = SysColour(15);
  uint32_t Menu = SysColour(4);
  uint32_t MenuText = SysColour(7);
  uint32_t ButtonText = SysColour(18);
  uint32_t ButtonHilight = SysColour(20);
  uint32_t Buttonlight = SysColour(20);
  uint32_t ButtonShadow = SysColour(16);
  uint32_t ButtonDkShadow = SysColour(21);
  uint32_t MenuBarText = SysColour(7);
  uint32_t TitleTextActive = SysColour(9);
  uint32_t TitleTextNoActive = SysColour(19);
};

// The contrast ratio of two colours, 1 to 21: (L1 + 0.05) / (L2 + 0.05) of their relative
// luminances, the lighter over the darker (the measure of text legibility on screens).
double ContrastRatio(uint32_t a, uint32_t b);
// Below this ratio text cannot be read on its background.
inline constexpr double kMinTextContrast = 2.0;
// The skin's own text colours (ButtonText, WindowText) that cannot be read on its own
// ButtonFace, which the skinned forms and controls are painted in, in words for a message;
// empty when they can. A colour left to the system is the system's and is not checked.
std::string SkinTextProblem(const TSkinColours& colours);

// What the loader needs from the platform.
struct SkinEnvironment {
  int HScrollButtonSize = 17;  // SM_CXHSCROLL
  // The program's bitmap resource of a name (TRACK, TRACKVERT); unset: the built-in pictures.
  std::function<bool(std::string_view name, Image& picture)> LoadResource;
};

// The named elements besides the borders, title, buttons, caption buttons and menu bar, in the
// order they are read.
inline constexpr std::array<const char*, 27> kElementNames = {"Progress",
                                                              "GroupBoxEdge",
                                                              "GroupBox",
                                                              "Tabs",
                                                              "StatusBarEdges",
                                                              "ToolBars",
                                                              "ComboButton",
                                                              "SunkEdge",
                                                              "ExtraImages",
                                                              "Headerbar",
                                                              "MenuItem",
                                                              "MenuBackground",
                                                              "Scrollbar",
                                                              "HorzScroll",
                                                              "VertScroll",
                                                              "HorzScrollThumb",
                                                              "VertScrollThumb",
                                                              "Trackbar.ThumbHorz",
                                                              "Trackbar.ThumbVert",
                                                              "Trackbar.ThumbLeft",
                                                              "Trackbar.ThumbRight",
                                                              "Trackbar.ThumbUp",
                                                              "Trackbar.ThumbDown",
                                                              "UpDown.Horz",
                                                              "UpDown.Vert",
                                                              "TRACK",
                                                              "TRACKVERT"};

// The strip of a maximized MDI child's controls: three buttons of four frames each.
inline constexpr int kMdiControlFrames = 12;

// A section whose frame count the engine fixes, whatever a FrameCount key in it says.
struct FixedFrameCount {
  const char* Section;
  int Frames;
};
// Every such section, in the order the skin checker reports them.
std::span<const FixedFrameCount> FixedFrameCounts();

// A loaded skin: the elements and colours a skin description and its pictures yield. Built
// whole by one load and then only read, so a window can keep drawing from the previous one
// until a new one is complete.
class SkinElements {
 public:
  // All the pictures of one skin together, once decoded: 128 MB. A picture that would go past
  // it is left out like an unreadable one, so a small container cannot claim gigabytes with
  // many large pictures.
  static constexpr int64_t kMaxSkinPixels = int64_t(1) << 25;
  // Caption buttons ([ButtonN] sections) a skin may describe. Each skinned window keeps a picture
  // of each, so thousands would exhaust the system's drawing objects; a real skin has a handful.
  static constexpr int kMaxCaptionButtons = 64;

  SkinElements();

  // Fills everything from the description and the container's pictures.
  void ApplySkinIni(const TQuickIni& ini, const TSkinReader& reader, const SkinEnvironment& env);

  // A named element (case-insensitive), nullptr when absent.
  const TDataSkinObject* Element(std::string_view name) const;
  const TDataSkinBorder* BorderElement(std::string_view name) const;
  const TDataSkinBoxLabel* GroupBoxLabel() const;
  // The caption colour taken from the top border, two thirds down its first frame.
  uint32_t TitleColour() const;

  std::string SkinName;
  TDataSkinBorder BorderLeft, BorderRight, BorderTop, BorderBottom;
  TDataSkinTitle Title;
  TDataSkinButton Buttons;
  std::vector<TDataSkinSysButton> CaptionButtons;
  std::unique_ptr<TDataSkinObject> MenuBar;
  TSkinColours Colours;
  std::vector<uint32_t> ColourTable;
  std::array<uint32_t, 10> CustomColors{};

  // What did not load as described (a missing or unreadable picture, a frame count that does
  // not fit its picture); the rest of the skin is unaffected. The packer refuses a skin with
  // any.
  std::vector<std::string> Problems;
  // Lower-case names of the container entries the description uses as pictures.
  std::set<std::string> UsedPictures;
  // The container had a description entry (without one every key takes its default).
  bool HasDescription = false;
  // The caption-button sections the description holds; none are read past kMaxCaptionButtons
  // (LoadSkin refuses such a skin).
  int CaptionButtonSections = 0;

 private:
  void ReadBorders();
  void ReadColours();
  void ReadCaptionButtons();
  void ReadMdiControls(int first);
  void ReadButtons();
  void ReadTitle(std::string_view section);
  void ReadProgress();
  void ReadMenuBar(std::string_view section);
  void ReadElement(std::string_view section);
  void ReadBorderElement(std::string_view section, std::string_view secondKey);
  void ReadBoxLabel(std::string_view section);
  void LoadResourceElement(std::string_view name);
  void LoadElementBitmap(Image& picture, std::string_view section, std::string_view key);
  void ReadRgbKeys(std::string_view section, std::string_view name, uint32_t& colour);
  void ReadCommon(TDataSkinObject& e, std::string_view section, bool withStyle);
  void SetFrameCounts();
  void CheckFrames();
  void BuildComboImages();

  std::unique_ptr<TDataSkinObject>& Slot(std::string_view name);
  TDataSkinObject* Mutable(std::string_view name) { return Slot(name).get(); }

  std::array<std::unique_ptr<TDataSkinObject>, kElementNames.size()> elements_;
  std::unique_ptr<TDataSkinObject> unknown_;
  // The pictures decoded during one load, by entry name; Failure says why one is missing.
  struct DecodedPicture {
    Image Picture;
    std::string Failure;
  };
  std::unordered_map<std::string, DecodedPicture> decoded_;
  int64_t decodedPixels_ = 0;
  const TQuickIni* ini_ = nullptr;
  const TSkinReader* reader_ = nullptr;
  const SkinEnvironment* env_ = nullptr;
};

struct SkinLoadResult {
  SkinReadStatus Status = SkinReadStatus::Ok;
  std::string Message;
  std::shared_ptr<const SkinElements> Skin;
  explicit operator bool() const { return Skin != nullptr; }
};

// Reads a container, its description (the first entry whose name contains ".ini"; none: every
// key at its default) and its pictures into a new skin. Never throws for bad input.
SkinLoadResult LoadSkin(std::span<const uint8_t> container, const SkinEnvironment& env = {});
// Why a skin whose description was applied is refused all the same, or "" when it is taken: the
// one verdict of the programs' load and of the skin checker.
std::string SkinRefusal(const SkinElements& skin);

}  // namespace skin
