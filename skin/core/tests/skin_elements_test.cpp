#include "skin/core/skin_elements.h"

#include <gtest/gtest.h>

#include "skin/core/bmp.h"
#include "skin/core/resources.h"

namespace skin {
namespace {

struct Picture {
  std::string name;
  Image image;
};

// Frames of flat colours: frame f of picture `id` is Rgb(id * 16, f * 20, 99).
Image Flat(int id, int frames, int fw, int fh, bool stacked = false) {
  Image img(stacked ? fw : frames * fw, stacked ? frames * fh : fh);
  for (int f = 1; f <= frames; ++f)
    img.FillRect(
        stacked ? RectOfSize(0, (f - 1) * fh, fw, fh) : RectOfSize((f - 1) * fw, 0, fw, fh),
        Rgb(id * 16, f * 20, 99));
  return img;
}

std::vector<uint8_t> Container(const std::string& ini, const std::vector<Picture>& pictures,
                               const std::vector<SkinEntry>& extra = {}) {
  std::vector<SkinEntry> entries;
  for (const Picture& p : pictures) entries.push_back({p.name, WriteBmp24(p.image)});
  for (const SkinEntry& e : extra) entries.push_back(e);
  if (!ini.empty()) entries.push_back({"skin.ini", {ini.begin(), ini.end()}});
  return PackSkin(BuildUnpackedSkin(entries));
}

std::shared_ptr<const SkinElements> Load(const std::string& ini,
                                         const std::vector<Picture>& pictures = {},
                                         const SkinEnvironment& env = {}) {
  const SkinLoadResult r = LoadSkin(Container(ini, pictures), env);
  EXPECT_TRUE(r) << r.Message;
  return r.Skin;
}

TEST(ParseColourTest, Table) {
  struct Case {
    const char* text;
    uint32_t expected;
  } cases[] = {
      {"255 128 0", Rgb(255, 128, 0)},
      {"  10,20,30  ", Rgb(10, 20, 30)},
      {"10", Rgb(0, 0, 0)},  // a lone number is black
      {"10,20,", Rgb(10, 20, 0)},
      {"10 20", Rgb(10, 0, 0)},   // digits at the end count only as blue, after two numbers
      {"1 2 3 4", Rgb(1, 2, 3)},  // at most three
      {"r=1;g=2;b=3", Rgb(1, 2, 3)},
      {"256 257 511", Rgb(0, 1, 255)},               // each taken as a byte
      {"99999999999999999999 1 2", Rgb(255, 1, 2)},  // 10^20 - 1 is 255 modulo 256
  };
  for (const Case& c : cases) EXPECT_EQ(ParseColour(c.text), c.expected) << c.text;
  EXPECT_EQ(ReadColour("", SysColour(15)), SysColour(15));
  EXPECT_EQ(ReadColour("5", SysColour(15)), Rgb(0, 0, 0));
}

TEST(SkinElementsTest, ColoursDefaultsAndTables) {
  const auto s = Load(
      "[Colours]\nButtonFace=1 2 3\nMenuText=7\n"
      "[Colour1]\ncolor=9 8 7\n[COLOURS2]\n[colourx]\ncolor=\n"
      "[Customcolors]\nColor3=4 5 6\n");
  EXPECT_EQ(s->Colours.ButtonFace, Rgb(1, 2, 3));
  EXPECT_EQ(s->Colours.Menubar, Rgb(1, 2, 3));  // defaults to the face just read
  EXPECT_EQ(s->Colours.MenuText, Rgb(0, 0, 0));
  EXPECT_EQ(s->Colours.WindowText, SysColour(8));
  EXPECT_EQ(s->Colours.TitleTextNoActive, SysColour(19));
  EXPECT_EQ(s->ColourTable, (std::vector<uint32_t>{Rgb(9, 8, 7), SysColour(8), SysColour(8)}));
  EXPECT_EQ(s->CustomColors[3], Rgb(4, 5, 6));
  EXPECT_EQ(s->CustomColors[0], 0xFFFFFFu);
  // The generic elements' text colours default to the ButtonText colour.
  const auto t = Load("[Colours]\nButtonText=11 12 13\n[MenuItem]\nImage=m.bmp\n",
                      {{"m.bmp", Flat(1, 5, 4, 4)}});
  EXPECT_EQ(t->Element("menuitem")->NormalColour2, Rgb(11, 12, 13));
  EXPECT_EQ(t->Element("MenuItem")->NormalColour, -1);
}

TEST(SkinElementsTest, CaptionButtonsFilterFramesAndMdiControls) {
  const auto s = Load(
      "[Buttons]\n[BUTTON]\n[Button.Radio]\n[button.checkbox]\n"
      "[ButtonA]\nButtonImage=wide.bmp\n"                             // 80 x 20: 6 frames
      "[ButtonB]\nButtonImage=narrow.bmp\n"                           // 60 x 20: 3 frames
      "[ButtonC]\nAction=-1\n"                                        // dropped
      "[ButtonD]\nAction=-1\nVisibility=0\nButtonImage=narrow.bmp\n"  // kept, 6 frames
      "[ButtonE]\nAction=3\nButtonImage=narrow.bmp\n"                 // picture cleared
      "[ButtonF]\nframe=2\nButtonImage=narrow.bmp\n"
      "[MDICONTROLS]\nImage=mdi.bmp\n",
      {{"wide.bmp", Flat(1, 1, 80, 20)},
       {"narrow.bmp", Flat(2, 1, 60, 20)},
       {"mdi.bmp", Flat(3, 12, 10, 8)}});
  ASSERT_EQ(s->CaptionButtons.size(), 5u + 3u);
  const auto& b = s->CaptionButtons;
  EXPECT_EQ(b[0].Name, "BUTTONA");
  EXPECT_EQ(b[0].FrameCount, 6);
  EXPECT_EQ(b[1].FrameCount, 3);
  EXPECT_EQ(b[2].Name, "BUTTOND");
  EXPECT_EQ(b[2].FrameCount, 6);
  EXPECT_EQ(b[2].Visibility1, -1);
  EXPECT_EQ(b[2].CombineOp, -1);
  EXPECT_TRUE(b[3].Bitmap.Empty());
  EXPECT_EQ(b[3].FrameCount, 3);
  EXPECT_EQ(b[4].FrameCount, 2);
  for (int i = 0; i < 3; ++i) {
    const TDataSkinSysButton& m = b[5 + size_t(i)];
    EXPECT_EQ(m.Action, 7 + i);
    EXPECT_EQ(m.Align, 100);
    EXPECT_EQ(m.Visibility, 100);
    EXPECT_EQ(m.Visibility1, 100);
    EXPECT_EQ(m.FrameCount, 4);
    ASSERT_EQ(m.Bitmap.Width(), 40);
    EXPECT_EQ(m.Bitmap.Pixel(0, 0), Rgb(48, 20 * (4 * i + 1), 99));
    EXPECT_EQ(m.Xcoord, 14 * (3 - i));
  }
  // Without [MDICONTROLS] the three buttons are there without pictures.
  const auto plain = Load("[Button1]\nAction=0\n");
  ASSERT_EQ(plain->CaptionButtons.size(), 4u);
  EXPECT_TRUE(plain->CaptionButtons[3].Bitmap.Empty());
}

// Each skinned window keeps a picture of every caption button: a skin describing more than a
// real skin ever has is refused whole, naming the count, and its sections are not read.
TEST(SkinElementsTest, SkinWithThousandsOfCaptionButtonsIsRefusedNamingTheCount) {
  auto buttons = [](int n) {
    std::string ini;
    for (int i = 1; i <= n; ++i)
      ini += "[Button" + std::to_string(i) + "]\nAction=" + std::to_string(i % 3) +
             "\nframe=1\nButtonImage=b.bmp\n";
    return ini;
  };
  const std::vector<Picture> picture = {{"b.bmp", Flat(1, 1, 16, 16)}};
  const int limit = SkinElements::kMaxCaptionButtons;
  const auto most = Load(buttons(limit), picture);
  ASSERT_TRUE(most);
  EXPECT_EQ(most->CaptionButtons.size(), size_t(limit) + 3);
  EXPECT_EQ(most->CaptionButtonSections, limit);
  for (int n : {limit + 1, 3000}) {
    const SkinLoadResult r = LoadSkin(Container(buttons(n), picture));
    EXPECT_FALSE(r) << n;
    EXPECT_EQ(r.Status, SkinReadStatus::TooLarge) << n;
    EXPECT_NE(r.Message.find(std::to_string(n) + " caption buttons"), std::string::npos)
        << r.Message;
  }
}

TEST(SkinElementsTest, PictureValues) {
  const auto s = Load(
      "[Personality]\nTop=c:\\skins\\dark\\Top.bmp\nBottom=Bottom.BMP\nLeft=missing.bmp\n"
      "Right=notes.txt\n",
      {{"top.bmp", Flat(1, 1, 10, 10)}, {"bottom.bmp", Flat(2, 1, 10, 10)}});
  EXPECT_FALSE(s->BorderTop.Bitmap.Empty());    // the file-name part, any letter case
  EXPECT_TRUE(s->BorderBottom.Bitmap.Empty());  // the extension must be ".bmp"
  EXPECT_TRUE(s->BorderLeft.Bitmap.Empty());
  EXPECT_TRUE(s->BorderRight.Bitmap.Empty());
  EXPECT_EQ(s->Problems.size(), 3u);
  EXPECT_TRUE(s->UsedPictures.count("top.bmp"));
}

TEST(SkinElementsTest, BordersMenuBarTitleAndProgress) {
  const auto s = Load(
      "[Personality]\nTop=top.bmp\nTopFrame=2\nTopTopHeight=16\nTopBotHeight=119\nTopStretch=5\n"
      "Left=left.bmp\nLeftTopHeight=29\nLeftBotHeight=5\nLeftTrans=0\n"
      "menuBar=bar.bmp\nTileMenu=7\nTileLeftMenu=3\n"
      "TextBack=tb.bmp\nTextShift=20\nTextShiftVert=2\nTextRightClip=70\nActiveTextR=1\n"
      "ActiveTextG=2\nActiveTextB=3\nInActiveTextR=4\nInActiveTextG=5\n"
      "[Fonts]\nFontHeight=11\n"
      "[Progress]\nBitmap=prog.bmp\nChunk=chunk.bmp\nTile=2\nStyle=1\nLeftWidth=3\n"
      "[GroupBox]\nImage=gb.bmp\nTile=3\nBackgroundLeftShift=4\n",
      {{"top.bmp", Flat(1, 2, 300, 29, true)},
       {"left.bmp", Flat(2, 1, 5, 40)},
       {"bar.bmp", Flat(3, 2, 20, 18, true)},
       {"tb.bmp", Flat(4, 2, 20, 26, true)},
       {"prog.bmp", Flat(5, 2, 20, 10)},
       {"chunk.bmp", Flat(6, 1, 6, 8)},
       {"gb.bmp", Flat(7, 1, 10, 10)}});
  EXPECT_EQ(s->BorderTop.LeftWidth, 16);
  EXPECT_EQ(s->BorderTop.RightWidth, 119);
  EXPECT_EQ(s->BorderTop.TopHeight, 0);
  EXPECT_EQ(s->BorderTop.Tile, 1);  // capped
  EXPECT_EQ(s->BorderTop.Trans, 1);
  EXPECT_EQ(s->BorderLeft.TopHeight, 29);
  EXPECT_EQ(s->BorderLeft.BottomHeight, 5);
  EXPECT_EQ(s->BorderLeft.FrameCount, 1);
  EXPECT_EQ(s->BorderLeft.Trans, 0);
  ASSERT_TRUE(s->MenuBar);
  EXPECT_EQ(s->MenuBar->Name, "Personality");
  EXPECT_EQ(s->MenuBar->Tile, 1);
  EXPECT_EQ(s->MenuBar->LeftWidth, 3);
  EXPECT_EQ(s->MenuBar->RightWidth, 1);
  EXPECT_EQ(s->MenuBar->FrameCount, 2);
  EXPECT_EQ(s->Title.LeftWidth, 20);
  EXPECT_EQ(s->Title.TopHeight, 2);
  EXPECT_EQ(s->Title.RightWidth, 70);
  EXPECT_EQ(s->Title.FontHeight, 11);
  EXPECT_EQ(s->Title.ActiveTextColour, Rgb(1, 2, 3));
  EXPECT_EQ(s->Title.InActiveTextColour, kUnsetTextColour);  // blue missing: unchanged
  const TDataSkinBorder* p = s->BorderElement("Progress");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Tile, 1);
  EXPECT_EQ(p->Style, 1);
  EXPECT_EQ(p->LeftWidth, 3);
  EXPECT_EQ(p->Bitmap2.Width(), 6);
  EXPECT_EQ(p->NormalColour, -1);
  const TDataSkinBoxLabel* gb = s->GroupBoxLabel();
  ASSERT_TRUE(gb);
  EXPECT_EQ(gb->Tile, 0);
  EXPECT_EQ(gb->BackgroundLeftShift, 4);
  // Two thirds down the first frame of the top border, in the middle.
  EXPECT_EQ(s->TitleColour(), Rgb(16, 20, 99));
  const auto none = Load("[Colours]\nButtonFace=1 1 1\n");
  EXPECT_EQ(none->TitleColour(), Rgb(1, 1, 1));
}

TEST(SkinElementsTest, FrameCountsFixedAndFromKeys) {
  const auto s = Load(
      "[Buttons]\nCheckButton=check.bmp\nRadioButton=radio.bmp\n"
      "[ToolBars]\nImage=tb.bmp\nFrameCount=3\n"
      "[HorzScrollThumb]\nImage=th.bmp\nFrameCount=2\n"
      "[VertScrollThumb]\nImage=tv.bmp\n"
      "[Scrollbar]\nImage=sb.bmp\n",
      {{"check.bmp", Flat(1, 1, 65, 13)},  // 65 div 13: 5
       {"radio.bmp", Flat(2, 1, 48, 16)},  // 48 div 16: 3, raised to 4
       {"tb.bmp", Flat(3, 5, 4, 4)},
       {"th.bmp", Flat(4, 2, 10, 17)},
       {"tv.bmp", Flat(5, 3, 17, 10)},
       {"sb.bmp", Flat(6, 23, 17, 17)}});
  EXPECT_EQ(s->Buttons.FrameCount, 5);
  EXPECT_EQ(s->Buttons.CheckButtonFrame, 5);
  EXPECT_EQ(s->Buttons.RadioButtonFrame, 4);
  EXPECT_EQ(s->Element("ToolBars")->FrameCount, 5);
  EXPECT_EQ(s->Element("HorzScrollThumb")->FrameCount, 2);
  EXPECT_EQ(s->Element("VertScrollThumb")->FrameCount, 3);
  EXPECT_EQ(s->Element("Scrollbar")->FrameCount, 23);
  EXPECT_EQ(s->Element("TRACK")->FrameCount, 1);
  EXPECT_EQ(s->Element("TRACK")->LeftWidth, 3);
  EXPECT_EQ(s->Element("TRACKVERT")->Bitmap, MakeTrackVertBitmap());
}

TEST(SkinElementsTest, UnusableFrameCountsLeaveOnlyThatElementOut) {
  const auto s = Load(
      "[Personality]\nTop=top.bmp\nTopFrame=0\nLeft=left.bmp\nLeftFrame=-2\n"
      "[Button1]\nframe=-1\nButtonImage=b.bmp\n"
      "[Buttons]\nBitmap=tiny.bmp\nCheckButton=check.bmp\nCheckButtonFrame=-3\n"
      "[HorzScrollThumb]\nImage=th.bmp\nFrameCount=0\n"
      "[Scrollbar]\nImage=sb.bmp\n"  // 20 pixels for 23 frames
      "[MenuItem]\nImage=good.bmp\n"
      "[SunkEdge]\nImage=broken.bmp\n",
      {{"top.bmp", Flat(1, 2, 30, 20, true)},
       {"left.bmp", Flat(2, 2, 5, 30)},
       {"b.bmp", Flat(3, 3, 10, 10)},
       {"tiny.bmp", Flat(4, 1, 3, 10)},
       {"check.bmp", Flat(5, 4, 13, 13)},
       {"th.bmp", Flat(6, 3, 10, 17)},
       {"sb.bmp", Flat(7, 1, 20, 17)},
       {"good.bmp", Flat(8, 5, 10, 10)}});
  EXPECT_TRUE(s->BorderTop.Bitmap.Empty());
  EXPECT_EQ(s->BorderTop.FrameCount, 1);  // safe to divide by
  EXPECT_TRUE(s->BorderLeft.Bitmap.Empty());
  EXPECT_GE(s->BorderLeft.FrameCount, 1);
  EXPECT_TRUE(s->CaptionButtons[0].Bitmap.Empty());
  EXPECT_GE(s->CaptionButtons[0].FrameCount, 1);
  EXPECT_TRUE(s->Buttons.Bitmap.Empty());
  EXPECT_TRUE(s->Buttons.CheckBitmap.Empty());
  EXPECT_EQ(s->Element("HorzScrollThumb"), nullptr);
  EXPECT_EQ(s->Element("Scrollbar"), nullptr);
  ASSERT_NE(s->Element("SunkEdge"), nullptr);  // named but not in the container: no picture
  EXPECT_TRUE(s->Element("SunkEdge")->Bitmap.Empty());
  ASSERT_NE(s->Element("MenuItem"), nullptr);  // the rest loads
  EXPECT_EQ(s->TitleColour(), s->Colours.ButtonFace);
}

TEST(SkinElementsTest, BadPictureEntryDisablesOnlyItsElement) {
  std::vector<SkinEntry> extra = {{"bad.bmp", {'B', 'M', 1, 2, 3}}};
  const std::string ini = "[MenuItem]\nImage=bad.bmp\n[MenuBackground]\nImage=ok.bmp\n";
  const SkinLoadResult r = LoadSkin(Container(ini, {{"ok.bmp", Flat(1, 1, 9, 9)}}, extra));
  ASSERT_TRUE(r);
  EXPECT_FALSE(r.Skin->Element("MenuItem") && !r.Skin->Element("MenuItem")->Bitmap.Empty());
  EXPECT_NE(r.Skin->Element("MenuBackground"), nullptr);
  ASSERT_EQ(r.Skin->Problems.size(), 1u);
  EXPECT_NE(r.Skin->Problems[0].find("bad.bmp"), std::string::npos);
}

TEST(SkinElementsTest, APictureNamedManyTimesIsDecodedOnce) {
  // Four frames of 5 x 2: fits every element below. The combo button's second picture is a
  // mirrored copy, which must leave the shared picture as it was.
  const Image p = Flat(1, 4, 5, 2);
  const std::string ini =
      "[MenuItem]\nImage=p.bmp\n[MenuBackground]\nImage=P.bmp\n[Button1]\nAction=1\nframe=4\n"
      "ButtonImage=p.bmp\n[Button2]\nAction=2\nframe=4\nButtonImage=p.bmp\n"
      "[ComboButton]\nImage=p.bmp\n";
  const auto s = Load(ini, {{"p.bmp", p}});
  ASSERT_TRUE(s->Problems.empty()) << s->Problems.front();
  const Image& first = s->Element("MenuItem")->Bitmap;
  EXPECT_EQ(first, p);
  for (const Image* other :
       {&s->Element("MenuBackground")->Bitmap, &s->CaptionButtons[0].Bitmap,
        &s->CaptionButtons[1].Bitmap, &s->BorderElement("ComboButton")->Bitmap})
    EXPECT_TRUE(other->SharesPixelsWith(first));
  const Image& mirrored = s->BorderElement("ComboButton")->Bitmap2;
  EXPECT_FALSE(mirrored.SharesPixelsWith(first));
  EXPECT_EQ(mirrored.Pixel(0, 0), p.Pixel(19, 0));
  EXPECT_EQ(first.Pixel(0, 0), p.Pixel(0, 0));
}

TEST(SkinElementsTest, PicturesBeyondTheSkinsBudgetAreLeftOut) {
  // Three pictures of the largest size a picture may have: two fit the budget, the third is
  // left out with a message; a picture named again costs nothing more.
  const Colour palette[2] = {Rgb(0, 0, 0), Rgb(255, 255, 255)};
  const std::vector<uint8_t> big =
      WriteBmpIndexed(4096, 4096, 1, palette, std::vector<uint8_t>(size_t(4096) * 4096, 1));
  std::string ini;
  int section = 0;
  for (const char* name : {"p1", "p2", "p1", "p3"})
    ini += "[Button" + std::to_string(++section) + "]\nAction=1\nframe=1\nButtonImage=" + name +
           ".bmp\n";
  TSkinReader reader;
  ASSERT_TRUE(reader.ReadUnpacked(BuildUnpackedSkin(
      {{"p1.bmp", big}, {"p2.bmp", big}, {"p3.bmp", big}, {"s.ini", {ini.begin(), ini.end()}}})));
  TQuickIni description;
  description.LoadFromText(ini);
  SkinElements s;
  s.ApplySkinIni(description, reader, {});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.CaptionButtons[size_t(i)].Bitmap.Width(), 4096) << i;
  EXPECT_TRUE(s.CaptionButtons[3].Bitmap.Empty());
  ASSERT_EQ(s.Problems.size(), 1u);
  EXPECT_NE(s.Problems[0].find("\"p3.bmp\": the skin's pictures would have more than"),
            std::string::npos)
      << s.Problems[0];
}

TEST(SkinElementsTest, ComboPictures) {
  SkinEnvironment env;
  env.HScrollButtonSize = 16;  // s = 18
  const std::string ini =
      "[ComboButton]\nImage=cb.bmp\nLeftWidth=1\nRightWidth=1\nTopHeight=1\nBottomHeight=1\n"
      "[SunkEdge]\nImage=se.bmp\nLeftWidth=2\nTopHeight=3\nRightWidth=2\nBottomHeight=4\n"
      "[ExtraImages]\nImage=ex.bmp\n";
  Image arrow(5 * 6, 4, kMagenta);  // frame f: a 2 x 2 dot in the middle
  for (int f = 0; f < 5; ++f) arrow.FillRect(RectOfSize(f * 6 + 2, 1, 2, 2), Rgb(0, 0, 200 + f));
  const auto s = Load(
      ini, {{"cb.bmp", Flat(1, 4, 8, 21)}, {"se.bmp", Flat(2, 4, 10, 21)}, {"ex.bmp", arrow}}, env);
  const TDataSkinBorder* cb = s->BorderElement("ComboButton");
  const TDataSkinObject* se = s->Element("SunkEdge");
  ASSERT_TRUE(cb && se);
  EXPECT_EQ(cb->Style, 2);
  EXPECT_EQ(cb->Bitmap.Width(), 200);
  EXPECT_EQ(cb->Bitmap.Height(), 21);
  EXPECT_EQ(cb->GetMargins(), (Margins{2, 3, 20, 4}));
  EXPECT_EQ(se->GetMargins(), (Margins{20, 3, 2, 4}));
  for (int f = 1; f <= 4; ++f) {
    const int ox = 50 * (f - 1);
    EXPECT_EQ(cb->Bitmap.Pixel(ox + 0, 0), Rgb(32, 20 * f, 99));  // sunk edge
    EXPECT_EQ(cb->Bitmap.Pixel(ox + 10, 10), kMagenta);           // the hole
    EXPECT_EQ(cb->Bitmap.Pixel(ox + 30, 17), kMagenta);
    EXPECT_EQ(cb->Bitmap.Pixel(ox + 31, 10), Rgb(32, 20 * f, 99));
    EXPECT_EQ(cb->Bitmap.Pixel(ox + 33, 0), Rgb(16, 20 * f, 99));  // drop button
    EXPECT_EQ(cb->Bitmap.Pixel(ox + 41, 10), Rgb(0, 0, 199 + f));  // its arrow, centred
  }
  // The sunk-edge picture is the same, mirrored: the button on the left.
  for (int x = 0; x < 200; x += 7)
    for (int y = 0; y < 21; y += 4) EXPECT_EQ(se->Bitmap.Pixel(199 - x, y), cb->Bitmap.Pixel(x, y));
  // The mirrored copy of the original drop button stays as the second picture.
  EXPECT_EQ(cb->Bitmap2.Width(), 32);
  EXPECT_EQ(cb->Bitmap2.Pixel(0, 0), Rgb(16, 80, 99));

  // Without [SunkEdge] the drop button stays as read, with its mirrored copy.
  const auto only = Load("[ComboButton]\nImage=cb.bmp\n", {{"cb.bmp", Flat(1, 4, 8, 21)}});
  const TDataSkinBorder* b = only->BorderElement("ComboButton");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->Style, 0);
  EXPECT_EQ(b->Bitmap.Width(), 32);
  EXPECT_EQ(b->Bitmap2.Pixel(31, 0), Rgb(16, 20, 99));
}

TEST(SkinElementsTest, ResourcesFromTheEnvironment) {
  SkinEnvironment env;
  env.LoadResource = [](std::string_view name, Image& picture) {
    if (name != "TRACK") return false;
    picture = Image(4, 4, Rgb(1, 1, 1));
    return true;
  };
  const auto s = Load("[X]\n", {}, env);
  ASSERT_NE(s->Element("TRACK"), nullptr);
  EXPECT_EQ(s->Element("TRACK")->Bitmap.Pixel(0, 0), Rgb(1, 1, 1));
  EXPECT_EQ(s->Element("TRACKVERT"), nullptr);  // a missing resource: only that element
  EXPECT_EQ(s->Problems.size(), 1u);
}

TEST(SkinElementsTest, ContainerWithoutDescriptionStillLoads) {
  const SkinLoadResult r = LoadSkin(Container("", {{"a.bmp", Flat(1, 1, 4, 4)}}));
  ASSERT_TRUE(r);
  EXPECT_EQ(r.Skin->Colours.ButtonFace, SysColour(15));
  EXPECT_EQ(r.Skin->Element("MenuItem"), nullptr);
  EXPECT_EQ(r.Skin->CaptionButtons.size(), 3u);
  // A container that does not read gives its status and no skin.
  const SkinLoadResult bad = LoadSkin(std::vector<uint8_t>{1, 2});
  EXPECT_FALSE(bad);
  EXPECT_EQ(bad.Status, SkinReadStatus::Truncated);
}

}  // namespace
}  // namespace skin

namespace skin {
namespace {

TEST(SkinTextContrastTest, TextThatCannotBeReadOnTheFaceIsNamed) {
  EXPECT_NEAR(ContrastRatio(Rgb(0, 0, 0), Rgb(255, 255, 255)), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(Rgb(255, 255, 255), Rgb(0, 0, 0)), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(Rgb(90, 90, 90), Rgb(90, 90, 90)), 1.0, 1e-9);
  struct Case {
    const char* what;
    uint32_t face, buttonText, windowText;
    bool readable;
  } cases[] = {
      {"our own skin", Rgb(230, 233, 241), Rgb(18, 22, 38), Rgb(0, 0, 0), true},
      {"black on black", Rgb(0, 0, 0), Rgb(0, 0, 0), Rgb(0, 0, 0), false},
      {"labels only", Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(30, 30, 30), false},
      {"light on dark", Rgb(30, 30, 40), Rgb(220, 220, 220), Rgb(200, 200, 200), true},
      {"the face left to the system", SysColour(15), Rgb(0, 0, 0), Rgb(0, 0, 0), true},
      {"the texts left to the system", Rgb(0, 0, 0), SysColour(18), SysColour(8), true},
  };
  for (const Case& c : cases) {
    TSkinColours colours;
    colours.ButtonFace = c.face;
    colours.ButtonText = c.buttonText;
    colours.WindowText = c.windowText;
    EXPECT_EQ(SkinTextProblem(colours).empty(), c.readable)
        << c.what << ": " << SkinTextProblem(colours);
  }
}

}  // namespace
}  // namespace skin
