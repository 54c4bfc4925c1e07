#include "skin/core/skin_elements.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/text.h"
#include "skin/core/bmp.h"
#include "skin/core/image_ops.h"
#include "skin/core/resources.h"

namespace skin {
namespace {

constexpr const char* kPersonality = "Personality";

// Elements drawn with their frames one above the other; all others lie side by side.
bool IsStacked(std::string_view name) {
  return name == "Top" || name == "Bottom" || name == kPersonality || name == "Title";
}

}  // namespace

uint32_t ParseColour(std::string_view text) {
  const std::string t = core::Trim(text);
  int parts[3] = {0, 0, 0};
  int stored = 0;
  bool collecting = false;
  unsigned value = 0;
  for (char c : t) {
    if (c >= '0' && c <= '9') {
      value = (value * 10 + unsigned(c - '0')) & 0xFF;
      collecting = true;
    } else if (collecting) {
      if (stored < 3) parts[stored++] = int(value);
      collecting = false;
      value = 0;
    }
  }
  if (collecting && stored == 2) parts[2] = int(value);
  return Rgb(parts[0], parts[1], parts[2]);
}

uint32_t ReadColour(std::string_view text, uint32_t def) {
  return text.empty() ? def : ParseColour(text);
}

SkinElements::SkinElements() {
  BorderLeft.Name = "Left";
  BorderRight.Name = "Right";
  BorderTop.Name = "Top";
  BorderBottom.Name = "Bottom";
  Title.Name = "Title";
  Buttons.Name = "Buttons";
  CustomColors.fill(0xFFFFFF);
}

std::unique_ptr<TDataSkinObject>& SkinElements::Slot(std::string_view name) {
  for (size_t i = 0; i < kElementNames.size(); ++i)
    if (core::SameTextAscii(kElementNames[i], name)) return elements_[i];
  unknown_.reset();  // only the names above are ever asked for; this keeps a slip harmless
  return unknown_;
}

const TDataSkinObject* SkinElements::Element(std::string_view name) const {
  for (size_t i = 0; i < kElementNames.size(); ++i)
    if (core::SameTextAscii(kElementNames[i], name)) return elements_[i].get();
  return nullptr;
}

const TDataSkinBorder* SkinElements::BorderElement(std::string_view name) const {
  return dynamic_cast<const TDataSkinBorder*>(Element(name));
}

const TDataSkinBoxLabel* SkinElements::GroupBoxLabel() const {
  return dynamic_cast<const TDataSkinBoxLabel*>(Element("GroupBox"));
}

void SkinElements::LoadElementBitmap(Image& picture, std::string_view section,
                                     std::string_view key) {
  picture.Clear();
  const std::string value = ini_->ReadString(section, key, "");
  if (value.empty()) return;
  const size_t slash = value.find_last_of("\\:");
  const std::string name = slash == std::string::npos ? value : value.substr(slash + 1);
  const size_t dot = name.rfind('.');
  const std::string where = "[" + std::string(section) + "] " + std::string(key) + ": ";
  if (name.empty() || dot == std::string::npos || name.substr(dot) != ".bmp") {
    Problems.push_back(where + "\"" + value + "\" does not name a .bmp picture");
    return;
  }
  const std::string entry = core::LowerAscii(name);
  UsedPictures.insert(entry);
  // Each entry is decoded once; every element naming it shares that picture.
  auto [it, added] = decoded_.try_emplace(entry);
  DecodedPicture& d = it->second;
  if (added) {
    const std::span<const uint8_t> bytes = reader_->Entry(entry);
    std::string error;
    if (bytes.empty())
      d.Failure = " is not in the skin";
    else if (!ReadBmp(bytes, d.Picture, &error))
      d.Failure = ": " + error;
    else if (const int64_t pixels = int64_t(d.Picture.Width()) * d.Picture.Height();
             decodedPixels_ + pixels > kMaxSkinPixels) {
      d.Picture.Clear();
      d.Failure = ": the skin's pictures would have more than " + std::to_string(kMaxSkinPixels) +
                  " pixels in all";
    } else {
      decodedPixels_ += pixels;
    }
  }
  if (!d.Failure.empty()) {
    Problems.push_back(where + "\"" + entry + "\"" + d.Failure);
    return;
  }
  picture = d.Picture;
}

void SkinElements::ReadBorders() {
  for (TDataSkinBorder* b : {&BorderLeft, &BorderRight, &BorderTop, &BorderBottom}) {
    const std::string& s = b->Name;
    const int first = ini_->ReadInteger(kPersonality, s + "TopHeight", 0);
    const int second = ini_->ReadInteger(kPersonality, s + "BotHeight", 0);
    if (s == "Left" || s == "Right") {
      b->TopHeight = first;
      b->BottomHeight = second;
      b->LeftWidth = b->RightWidth = 0;
    } else {
      // For the horizontal sides the two keys give the fixed left and right ends.
      b->LeftWidth = first;
      b->RightWidth = second;
      b->TopHeight = b->BottomHeight = 0;
    }
    b->FrameCount = ini_->ReadInteger(kPersonality, s + "Frame", 1);
    b->Tile = std::min(ini_->ReadInteger(kPersonality, s + "Stretch", 1), 1);
    b->Trans = ini_->ReadInteger(kPersonality, s + "Trans", 1);
    LoadElementBitmap(b->Bitmap, kPersonality, s);
  }
}

void SkinElements::ReadColours() {
  const char* c = "Colours";
  TSkinColours& k = Colours;
  auto read = [&](const char* key, uint32_t def) {
    return ReadColour(ini_->ReadString(c, key, ""), def);
  };
  k.WindowText = read("WindowText", SysColour(8));
  k.ButtonFace = read("ButtonFace", SysColour(15));
  k.Scrollbar = read("Scrollbar", SysColour(0));
  k.HilightText = read("HilightText", SysColour(14));
  k.Hilight = read("Hilight", SysColour(13));
  k.Menubar = read("Menubar", k.ButtonFace);
  k.Menu = read("Menu", SysColour(4));
  k.MenuText = read("MenuText", SysColour(7));
  k.ButtonText = read("ButtonText", SysColour(18));
  k.ButtonHilight = read("ButtonHilight", SysColour(20));
  k.Buttonlight = read("Buttonlight", SysColour(20));
  k.ButtonShadow = read("ButtonShadow", SysColour(16));
  k.ButtonDkShadow = read("ButtonDkShadow", SysColour(21));
  k.MenuBarText = read("MenuBarText", SysColour(7));
  k.TitleTextActive = read("TitleTextActive", SysColour(9));
  k.TitleTextNoActive = read("TitleTextNoActive", SysColour(19));

  ColourTable.clear();
  for (const std::string& section : ini_->ReadSections()) {
    const std::string upper = core::UpperAscii(section);
    if (upper.rfind("COLOUR", 0) == 0 && upper != "COLOURS")
      ColourTable.push_back(ReadColour(ini_->ReadString(section, "color", ""), SysColour(8)));
  }
  for (int i = 0; i < 10; ++i)
    CustomColors[size_t(i)] =
        ReadColour(ini_->ReadString("Customcolors", "Color" + std::to_string(i), ""), 0xFFFFFF);
}

void SkinElements::ReadCaptionButtons() {
  CaptionButtons.clear();
  std::vector<std::string> kept;
  for (const std::string& section : ini_->ReadSections()) {
    const std::string upper = core::UpperAscii(section);
    if (upper.rfind("BUTTON", 0) != 0 || upper == "BUTTONS" || upper == "BUTTON.RADIO" ||
        upper == "BUTTON.CHECKBOX" || upper == "BUTTON")
      continue;
    if (ini_->ReadInteger(upper, "Action", 0) == -1 &&
        ini_->ReadInteger(upper, "Visibility", -1) != 0)
      continue;
    kept.push_back(upper);
  }
  CaptionButtonSections = int(kept.size());
  if (CaptionButtonSections > kMaxCaptionButtons) kept.clear();
  const int c = int(kept.size());
  CaptionButtons.resize(size_t(c) + 3);
  for (int i = 0; i < c; ++i) {
    TDataSkinSysButton& b = CaptionButtons[size_t(i)];
    const std::string& s = kept[size_t(i)];
    b.Name = s;
    b.Action = ini_->ReadInteger(s, "Action", 0);
    b.Align = ini_->ReadInteger(s, "Align", 0);
    b.Xcoord = ini_->ReadInteger(s, "Xcoord", 0);
    b.Ycoord = ini_->ReadInteger(s, "Ycoord", 0);
    b.Visibility = ini_->ReadInteger(s, "Visibility", 0);
    b.Visibility1 = ini_->ReadInteger(s, "Visibility1", b.Action == -1 ? -1 : 0);
    b.CombineOp = ini_->ReadInteger(s, "CombineOp", -1);
    b.FrameCount = ini_->ReadInteger(s, "frame", 0);
    LoadElementBitmap(b.Bitmap, s, "ButtonImage");
    if (b.FrameCount == 0) {
      b.FrameCount = 6;
      if (!b.Bitmap.Empty())
        b.FrameCount = double(b.Bitmap.Width()) / double(b.Bitmap.Height()) <= 3.8 ? 3 : 6;
      if (b.Action < 0) b.FrameCount = 6;
    }
    if (b.Action == 3 || b.Action == 11) b.Bitmap.Clear();
  }
  // The controls of a maximized MDI child.
  for (int i = 0; i < 3; ++i) {
    TDataSkinSysButton& b = CaptionButtons[size_t(c + i)];
    b.Name = "MDICONTROLS";
    b.Action = 7 + i;
    b.Align = b.Visibility = b.Visibility1 = 100;
    b.FrameCount = 4;
  }
  ReadMdiControls(c);
}

void SkinElements::ReadMdiControls(int first) {
  Image strip;
  LoadElementBitmap(strip, "MDICONTROLS", "Image");
  if (strip.Empty()) return;
  const int w = strip.Width() / kMdiControlFrames, h = strip.Height();
  if (w <= 0) {
    Problems.push_back("[MDICONTROLS] Image: narrower than its " +
                       std::to_string(kMdiControlFrames) + " frames");
    return;
  }
  for (int i = 0; i < 3; ++i) {
    TDataSkinSysButton& b = CaptionButtons[size_t(first + i)];
    b.Bitmap = strip.Crop({4 * w * i, 0, 4 * w * (i + 1), h});
    b.Xcoord = (w + 4) * (3 - i);
  }
}

void SkinElements::ReadButtons() {
  const char* s = "Buttons";
  TDataSkinButton& b = Buttons;
  b.LeftWidth = ini_->ReadInteger(s, "LeftWidth", 0);
  b.RightWidth = ini_->ReadInteger(s, "RightWidth", 0);
  b.TopHeight = ini_->ReadInteger(s, "TopHeight", 0);
  b.BottomHeight = ini_->ReadInteger(s, "BottomHeight", 0);
  b.Trans = ini_->ReadInteger(s, "Trans", 0);
  LoadElementBitmap(b.Bitmap, s, "Bitmap");
  b.Tile = ini_->ReadInteger(s, "Tile", 0);
  LoadElementBitmap(b.CheckBitmap, s, "CheckButton");
  LoadElementBitmap(b.RadioBitmap, s, "RadioButton");
  b.NormalColour = ini_->ReadInteger(s, "NormalColour", -1);
  b.MouseOverColour = ini_->ReadInteger(s, "MouseOverColour", -1);
  b.PressedColour = ini_->ReadInteger(s, "PressedColour", -1);
  b.RadioButtonFrame = ini_->ReadInteger(s, "RadioButtonFrame", 0);
  b.CheckButtonFrame = ini_->ReadInteger(s, "CheckButtonFrame", 0);
  if (b.Tile > 1) b.Tile = 0;
  const std::string normal = ini_->ReadString(s, "NormalColour2", "");
  const std::string over = ini_->ReadString(s, "MouseOverColour2", "");
  const std::string pressed = ini_->ReadString(s, "PressedColour2", "");
  b.HasNormalColour2 = !normal.empty();
  b.HasMouseOverColour2 = !over.empty();
  b.HasPressedColour2 = !pressed.empty();
  b.NormalColour2 = ReadColour(normal, Colours.ButtonText);
  b.MouseOverColour2 = ReadColour(over, Colours.ButtonText);
  b.PressedColour2 = ReadColour(pressed, Colours.ButtonText);
}

void SkinElements::ReadTitle(std::string_view s) {
  TDataSkinTitle& t = Title;
  LoadElementBitmap(t.Bitmap, s, "TextBack");
  t.LeftWidth = ini_->ReadInteger(s, "TextShift", 0);
  t.TopHeight = ini_->ReadInteger(s, "TextShiftVert", 0);
  t.RightWidth = ini_->ReadInteger(s, "TextRightClip", 0);
  t.BottomHeight = 0;
  t.TextAlignment = ini_->ReadInteger(s, "TextAlignment", 0);
  t.Textbackground = ini_->ReadInteger(s, "Textbackground", 0);
  t.FontHeight = ini_->ReadInteger("Fonts", "FontHeight", 14);
  t.TXTBackleft = ini_->ReadInteger(s, "TXTBackleft", 0);
  t.TXTBackRight = ini_->ReadInteger(s, "TXTBackRight", 0);
  t.ActiveTextColour = t.InActiveTextColour = kUnsetTextColour;
  ReadRgbKeys(s, "ActiveText", t.ActiveTextColour);
  ReadRgbKeys(s, "InActiveText", t.InActiveTextColour);
}

void SkinElements::ReadRgbKeys(std::string_view section, std::string_view name, uint32_t& colour) {
  const std::string n(name);
  const int r = ini_->ReadInteger(section, n + "R", -1);
  const int g = ini_->ReadInteger(section, n + "G", -1);
  const int b = ini_->ReadInteger(section, n + "B", -1);
  if (r >= 0 && g >= 0 && b >= 0) colour = Rgb(r, g, b);
}

void SkinElements::ReadCommon(TDataSkinObject& e, std::string_view s, bool withStyle) {
  LoadElementBitmap(e.Bitmap, s, "Image");
  if (withStyle) e.Style = ini_->ReadInteger(s, "Style", 0);
  e.LeftWidth = ini_->ReadInteger(s, "LeftWidth", 0);
  e.RightWidth = ini_->ReadInteger(s, "RightWidth", 0);
  e.TopHeight = ini_->ReadInteger(s, "TopHeight", 0);
  e.BottomHeight = ini_->ReadInteger(s, "BottomHeight", 0);
  e.Trans = ini_->ReadInteger(s, "Trans", 0);
  e.Tile = ini_->ReadInteger(s, "Tile", 0);
  e.NormalColour = ini_->ReadInteger(s, "NormalColour", -1);
  e.MouseOverColour = ini_->ReadInteger(s, "MouseOverColour", -1);
  e.PressedColour = ini_->ReadInteger(s, "PressedColour", -1);
  e.NormalColour2 = ReadColour(ini_->ReadString(s, "NormalColour2", ""), Colours.ButtonText);
  e.MouseOverColour2 = ReadColour(ini_->ReadString(s, "MouseOverColour2", ""), Colours.ButtonText);
  e.PressedColour2 = ReadColour(ini_->ReadString(s, "PressedColour2", ""), Colours.ButtonText);
  if (e.Tile > 1) e.Tile = 0;
}

void SkinElements::ReadElement(std::string_view s) {
  auto& slot = Slot(s);
  slot.reset();
  if (ini_->ReadString(s, "Image", "").empty()) return;
  auto e = std::make_unique<TDataSkinObject>();
  e->Name = std::string(s);
  ReadCommon(*e, s, true);
  slot = std::move(e);
}

void SkinElements::ReadBorderElement(std::string_view s, std::string_view secondKey) {
  auto& slot = Slot(s);
  slot.reset();
  if (ini_->ReadString(s, "Image", "").empty()) return;
  auto e = std::make_unique<TDataSkinBorder>();
  e->Name = std::string(s);
  ReadCommon(*e, s, false);
  if (!ini_->ReadString(s, secondKey, "").empty()) LoadElementBitmap(e->Bitmap2, s, secondKey);
  slot = std::move(e);
}

void SkinElements::ReadBoxLabel(std::string_view s) {
  auto& slot = Slot(s);
  slot.reset();
  if (ini_->ReadString(s, "Image", "").empty()) return;
  auto e = std::make_unique<TDataSkinBoxLabel>();
  e->Name = std::string(s);
  ReadCommon(*e, s, true);
  e->BackgroundAlignment = ini_->ReadInteger(s, "BackgroundAlignment", 0);
  e->BackgroundLeftShift = ini_->ReadInteger(s, "BackgroundLeftShift", 0);
  e->BackgroundRightShift = ini_->ReadInteger(s, "BackgroundRightShift", 0);
  slot = std::move(e);
}

void SkinElements::ReadProgress() {
  const char* s = "Progress";
  auto& slot = Slot(s);
  slot.reset();
  if (ini_->ReadString(s, "Bitmap", "").empty()) return;
  auto e = std::make_unique<TDataSkinBorder>();
  e->Name = s;
  LoadElementBitmap(e->Bitmap, s, "Bitmap");
  if (!ini_->ReadString(s, "Chunk", "").empty()) LoadElementBitmap(e->Bitmap2, s, "Chunk");
  e->Style = ini_->ReadInteger(s, "Style", 0);
  e->LeftWidth = ini_->ReadInteger(s, "LeftWidth", 0);
  e->RightWidth = ini_->ReadInteger(s, "RightWidth", 0);
  e->TopHeight = ini_->ReadInteger(s, "TopHeight", 0);
  e->BottomHeight = ini_->ReadInteger(s, "BottomHeight", 0);
  e->Trans = ini_->ReadInteger(s, "Trans", 0);
  e->Tile = ini_->ReadInteger(s, "Tile", 0);
  if (e->Tile > 1) e->Tile = 1;
  slot = std::move(e);
}

void SkinElements::ReadMenuBar(std::string_view s) {
  MenuBar.reset();
  if (ini_->ReadString(s, "menuBar", "").empty()) return;
  auto e = std::make_unique<TDataSkinObject>();
  e->Name = kPersonality;
  LoadElementBitmap(e->Bitmap, s, "menuBar");
  e->TopHeight = e->BottomHeight = 0;
  e->Tile = std::min(ini_->ReadInteger(s, "TileMenu", 1), 1);
  // Here the side fields hold tiling switches for the ends.
  e->LeftWidth = ini_->ReadInteger(s, "TileLeftMenu", 1);
  e->RightWidth = ini_->ReadInteger(s, "TileRightMenu", 1);
  MenuBar = std::move(e);
}

void SkinElements::LoadResourceElement(std::string_view name) {
  auto& slot = Slot(name);
  slot.reset();
  Image picture;
  bool found;
  if (env_->LoadResource) {
    found = env_->LoadResource(name, picture);
  } else {
    picture = name == "TRACK" ? MakeTrackBitmap() : MakeTrackVertBitmap();
    found = true;
  }
  if (!found || picture.Empty()) {
    Problems.push_back("resource " + std::string(name) + " is missing");
    return;
  }
  auto e = std::make_unique<TDataSkinObject>();
  e->Name = std::string(name);
  e->Bitmap = std::move(picture);
  e->LeftWidth = e->TopHeight = e->RightWidth = e->BottomHeight = 3;
  e->Tile = 0;
  e->FrameCount = 1;
  slot = std::move(e);
}

std::span<const FixedFrameCount> FixedFrameCounts() {
  static constexpr FixedFrameCount kFixed[] = {{"Progress", 2},
                                               {"GroupBoxEdge", 2},
                                               {"GroupBox", 1},
                                               {"Tabs", 5},
                                               {"StatusBarEdges", 3},
                                               {"ToolBars", 5},
                                               {"ComboButton", 4},
                                               {"SunkEdge", 4},
                                               {"ExtraImages", 5},
                                               {"Headerbar", 5},
                                               {"MenuItem", 5},
                                               {"MenuBackground", 1},
                                               {"Scrollbar", 23},
                                               {"HorzScroll", 4},
                                               {"VertScroll", 4},
                                               {"UpDown.Horz", 8},
                                               {"UpDown.Vert", 8},
                                               {"Trackbar.ThumbHorz", 5},
                                               {"Trackbar.ThumbVert", 5},
                                               {"Trackbar.ThumbLeft", 5},
                                               {"Trackbar.ThumbRight", 5},
                                               {"Trackbar.ThumbUp", 5},
                                               {"Trackbar.ThumbDown", 5},
                                               {"MDICONTROLS", kMdiControlFrames}};
  return kFixed;
}

void SkinElements::SetFrameCounts() {
  Buttons.FrameCount = 5;
  auto glyphFrames = [](const Image& strip) {
    return std::max(strip.Width() / (strip.Height() < 16 ? 13 : 16), 4);
  };
  if (Buttons.RadioButtonFrame == 0) Buttons.RadioButtonFrame = glyphFrames(Buttons.RadioBitmap);
  if (Buttons.CheckButtonFrame == 0) Buttons.CheckButtonFrame = glyphFrames(Buttons.CheckBitmap);
  Title.FrameCount = 2;
  if (MenuBar) MenuBar->FrameCount = 2;
  // The MDI controls have no element of their own: their strip is cut on reading.
  for (const FixedFrameCount& f : FixedFrameCounts())
    if (TDataSkinObject* e = Mutable(f.Section)) e->FrameCount = f.Frames;
  for (const char* name : {"HorzScrollThumb", "VertScrollThumb"})
    if (TDataSkinObject* e = Mutable(name))
      e->FrameCount = ini_->ReadInteger(name, "FrameCount", 3);
}

void SkinElements::CheckFrames() {
  // A picture must hold at least one pixel per frame along its frames; otherwise the element
  // would divide by zero or read outside its picture, so it is dropped (only that one).
  auto fits = [&](const std::string& what, const Image& picture, int count, bool stacked) {
    if (picture.Empty()) return true;
    const int extent = stacked ? picture.Height() : picture.Width();
    if (count < 1 || extent < count) {
      Problems.push_back(what + ": " + std::to_string(count) + " frames do not fit a picture " +
                         std::to_string(extent) + " pixels " + (stacked ? "high" : "wide") +
                         "; left out");
      return false;
    }
    if (extent % count != 0)
      Problems.push_back(what + ": " + std::to_string(count) + " frames do not divide " +
                         std::to_string(extent) + " pixels");
    return true;
  };
  for (TDataSkinBorder* b : {&BorderLeft, &BorderRight, &BorderTop, &BorderBottom}) {
    if (!fits("[Personality] " + b->Name, b->Bitmap, b->FrameCount, IsStacked(b->Name))) {
      b->Bitmap.Clear();
    }
    if (b->FrameCount < 1) b->FrameCount = 1;
  }
  if (!fits("[Personality] TextBack", Title.Bitmap, Title.FrameCount, true)) Title.Bitmap.Clear();
  if (!fits("[Buttons] Bitmap", Buttons.Bitmap, Buttons.FrameCount, false)) Buttons.Bitmap.Clear();
  if (!fits("[Buttons] CheckButton", Buttons.CheckBitmap, Buttons.CheckButtonFrame, false)) {
    Buttons.CheckBitmap.Clear();
    Buttons.CheckButtonFrame = 4;
  }
  if (!fits("[Buttons] RadioButton", Buttons.RadioBitmap, Buttons.RadioButtonFrame, false)) {
    Buttons.RadioBitmap.Clear();
    Buttons.RadioButtonFrame = 4;
  }
  for (TDataSkinSysButton& b : CaptionButtons) {
    if (!fits("[" + b.Name + "] ButtonImage", b.Bitmap, b.FrameCount, false)) b.Bitmap.Clear();
    if (b.FrameCount < 1) b.FrameCount = 1;
  }
  if (MenuBar && !fits("[Personality] menuBar", MenuBar->Bitmap, MenuBar->FrameCount, true))
    MenuBar.reset();
  for (size_t i = 0; i < elements_.size(); ++i) {
    auto& e = elements_[i];
    if (!e) continue;
    if (!fits(std::string("[") + kElementNames[i] + "]", e->Bitmap, e->FrameCount, false)) {
      e.reset();
      continue;
    }
    if (auto* updown = dynamic_cast<TDataSkinBorder*>(e.get());
        updown && (e->Name == "UpDown.Horz" || e->Name == "UpDown.Vert") &&
        !fits(std::string("[") + kElementNames[i] + "] GlyphImage", updown->Bitmap2, 8, false))
      updown->Bitmap2.Clear();
  }
}

void SkinElements::BuildComboImages() {
  TDataSkinObject* sunk = Mutable("SunkEdge");
  auto* button = dynamic_cast<TDataSkinBorder*>(Mutable("ComboButton"));
  if (!sunk || !button) return;
  const TDataSkinObject* extra = Element("ExtraImages");
  const int s = env_->HScrollButtonSize + 2;
  const int frames = sunk->FrameCount;
  Image result(50 * frames, 21, kMagenta);
  Image work(50, 21);
  const Rect buttonRect{50 - s, 0, 50, 21};
  for (int f = 1; f <= frames; ++f) {
    work.Fill(kMagenta);
    DrawNinePart(work, {0, 0, 50, 21}, sunk->Bitmap, false, false, sunk->Trans == 1, frames, f,
                 sunk->GetMargins());
    DrawNinePart(work, buttonRect, button->Bitmap, false, false, true, button->FrameCount, f,
                 button->GetMargins());
    if (extra) DrawFrameCentred(work, buttonRect, extra->Bitmap, true, extra->FrameCount, f);
    work.FillRect({2, 2, 49 - s, 18}, kMagenta);
    Blit(result, 50 * (f - 1), 0, work);
  }
  button->Style = 2;
  button->LeftWidth = 2;
  button->TopHeight = sunk->TopHeight;
  button->RightWidth = s + 2;
  button->BottomHeight = sunk->BottomHeight;
  button->Bitmap = result;
  MirrorBitmap(result);
  sunk->Bitmap = std::move(result);
  sunk->LeftWidth = s + 2;
  sunk->RightWidth = 2;
}

uint32_t SkinElements::TitleColour() const {
  const Image& top = BorderTop.Bitmap;
  if (top.Empty()) return Colours.ButtonFace;
  const int frameHeight = top.Height() / std::max(BorderTop.FrameCount, 1);
  return top.Pixel(top.Width() / 2, frameHeight * 2 / 3);
}

void SkinElements::ApplySkinIni(const TQuickIni& ini, const TSkinReader& reader,
                                const SkinEnvironment& env) {
  ini_ = &ini;
  reader_ = &reader;
  env_ = &env;
  SkinName = ini.ReadString("TitlebarSkin", "SkinName", "");
  ReadBorders();
  ReadColours();
  ReadCaptionButtons();
  ReadButtons();
  ReadTitle(kPersonality);
  ReadProgress();
  ReadMenuBar(kPersonality);
  ReadElement("GroupBoxEdge");
  ReadBoxLabel("GroupBox");
  ReadBorderElement("Tabs", "Border");
  ReadElement("StatusBarEdges");
  ReadElement("ToolBars");
  // No description has the key "****": the second picture is the mirrored button.
  ReadBorderElement("ComboButton", "****");
  if (auto* combo = dynamic_cast<TDataSkinBorder*>(Mutable("ComboButton"));
      combo && !combo->Bitmap.Empty()) {
    combo->Bitmap2 = combo->Bitmap;
    combo->Bitmap2.SetBitCount(24);
    MirrorBitmap(combo->Bitmap2);
  }
  for (const char* name :
       {"SunkEdge", "ExtraImages", "Headerbar", "MenuItem", "MenuBackground", "Scrollbar",
        "HorzScroll", "VertScroll", "HorzScrollThumb", "VertScrollThumb", "Trackbar.ThumbHorz",
        "Trackbar.ThumbVert", "Trackbar.ThumbLeft", "Trackbar.ThumbRight", "Trackbar.ThumbUp",
        "Trackbar.ThumbDown"})
    ReadElement(name);
  ReadBorderElement("UpDown.Horz", "GlyphImage");
  ReadBorderElement("UpDown.Vert", "GlyphImage");
  LoadResourceElement("TRACK");
  LoadResourceElement("TRACKVERT");
  SetFrameCounts();
  CheckFrames();
  BuildComboImages();
  decoded_.clear();
  decodedPixels_ = 0;
  ini_ = nullptr;
  reader_ = nullptr;
  env_ = nullptr;
}

SkinLoadResult LoadSkin(std::span<const uint8_t> container, const SkinEnvironment& env) {
  SkinLoadResult result;
  TSkinReader reader;
  const SkinReadResult read = reader.ReadSkin(container);
  if (!read) {
    result.Status = read.Status;
    result.Message = read.Message;
    return result;
  }
  TQuickIni ini;
  std::vector<uint8_t> description;
  std::string entryName;
  const bool hasDescription = reader.FindFile(".ini", description, entryName);
  if (hasDescription) ini.LoadFromStream(description);
  auto skin = std::make_shared<SkinElements>();
  skin->HasDescription = hasDescription;
  try {
    skin->ApplySkinIni(ini, reader, env);
  } catch (const std::exception& e) {
    // Only memory exhaustion gets here; the window stays unskinned.
    result.Status = SkinReadStatus::Corrupt;
    result.Message = std::string("skin could not be loaded: ") + e.what();
    return result;
  }
  if (std::string refusal = SkinRefusal(*skin); !refusal.empty()) {
    result.Status = SkinReadStatus::TooLarge;
    result.Message = std::move(refusal);
    return result;
  }
  result.Skin = std::move(skin);
  return result;
}

std::string SkinRefusal(const SkinElements& skin) {
  if (skin.CaptionButtonSections > SkinElements::kMaxCaptionButtons)
    return "the skin describes " + std::to_string(skin.CaptionButtonSections) +
           " caption buttons, more than " + std::to_string(SkinElements::kMaxCaptionButtons);
  return {};
}

double ContrastRatio(uint32_t a, uint32_t b) {
  auto luminance = [](uint32_t c) {
    auto channel = [](int v) {
      const double s = v / 255.0;
      return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(RedOf(c)) + 0.7152 * channel(GreenOf(c)) + 0.0722 * channel(BlueOf(c));
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string SkinTextProblem(const TSkinColours& colours) {
  if (IsSysColour(colours.ButtonFace)) return {};
  auto rgb = [](uint32_t c) {
    return std::to_string(RedOf(c)) + " " + std::to_string(GreenOf(c)) + " " +
           std::to_string(BlueOf(c));
  };
  std::string out;
  const struct {
    const char* name;
    uint32_t colour;
  } texts[] = {{"ButtonText", colours.ButtonText}, {"WindowText", colours.WindowText}};
  for (const auto& t : texts) {
    if (IsSysColour(t.colour)) continue;
    const double ratio = ContrastRatio(t.colour, colours.ButtonFace);
    if (ratio >= kMinTextContrast) continue;
    char figure[16];
    std::snprintf(figure, sizeof figure, "%.2f", ratio);
    out += (out.empty() ? "" : "; ") + std::string("its text colour ") + t.name + " (" +
           rgb(t.colour) + ") cannot be read on its ButtonFace (" + rgb(colours.ButtonFace) +
           "): contrast " + figure + ":1, below 2:1";
  }
  return out;
}

}  // namespace skin
