// skinsheet: draws every element of a skin container on one PNG sheet: a window, a dialog and
// a drop-down menu composed from the elements as the engine draws them, and below them each
// picture as stored (frames side by side or one above the other, magenta shown as such).
//   skinsheet <container> <sheet.png>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_easy_font.h>
#include <stb_image_write.h>

#include "skin/core/bmp.h"
#include "skin/core/image_ops.h"
#include "skin/core/primitives.h"
#include "skin/core/resources.h"
#include "skin/core/skin_elements.h"

using namespace skin;

namespace {

constexpr Colour kSheet = Rgb(58, 62, 74);
constexpr Colour kLabel = Rgb(236, 238, 244);

// Colours of a classic desktop for the system colour indexes a skin may leave unset.
Colour Resolve(uint32_t c) {
  if (!IsSysColour(c)) return c;
  switch (c & 0xFF) {
    case 4:
      return Rgb(255, 255, 255);
    case 5:
      return Rgb(255, 255, 255);
    case 13:
      return Rgb(10, 36, 106);
    case 14:
      return Rgb(255, 255, 255);
    case 15:
      return Rgb(212, 208, 200);
    case 16:
      return Rgb(128, 128, 128);
    case 20:
      return Rgb(255, 255, 255);
    default:
      return Rgb(0, 0, 0);
  }
}

void Text(Image& img, int x, int y, const std::string& text, Colour c, int scale = 1) {
  static char buffer[60000];
  unsigned char colour[4] = {255, 255, 255, 255};
  const int quads =
      stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), colour, buffer, sizeof buffer);
  const float* v = reinterpret_cast<const float*>(buffer);
  for (int q = 0; q < quads; ++q) {
    const float* p = v + q * 16;  // four vertices of x, y, z, colour
    const int x0 = int(p[0]), y0 = int(p[1]), x1 = int(p[8]), y1 = int(p[9]);
    img.FillRect({x + x0 * scale, y + y0 * scale, x + x1 * scale, y + y1 * scale}, c);
  }
}

int TextWidth(const std::string& text, int scale = 1) {
  return stb_easy_font_width(const_cast<char*>(text.c_str())) * scale;
}

void DrawElement(Image& img, Rect r, const TDataSkinObject* e, int frame, bool vertical = false) {
  if (!e || e->Bitmap.Empty()) return;
  DrawNinePart(img, r, e->Bitmap, vertical, e->Tile == 1, e->Trans == 1, e->FrameCount, frame,
               e->GetMargins());
}

void MaskedFrame(Image& img, Rect r, const Image& strip, int frames, int frame) {
  DrawFrame(img, r, strip, true, frames, frame);
}

// A window frame as the window skin paints it: borders, caption with text background, text
// and buttons, and the menu bar.
void DrawWindow(Image& img, const SkinElements& s, Rect w, bool active, const std::string& title,
                bool withMenu, Rect& client) {
  const int frame = active ? 1 : 2;
  const int fl = s.BorderLeft.Bitmap.Width() / s.BorderLeft.FrameCount;
  const int fr = s.BorderRight.Bitmap.Width() / s.BorderRight.FrameCount;
  const int ft = s.BorderTop.Bitmap.Height() / s.BorderTop.FrameCount;
  const int fb = s.BorderBottom.Bitmap.Height() / s.BorderBottom.FrameCount;
  const int W = w.Width(), H = w.Height();
  Image win(W, H, kMagenta);
  auto side = [&](const TDataSkinBorder& b, Rect r, bool vertical) {
    const Image piece = BuildNinePart(r, b.Bitmap, b.GetMargins(), vertical, b.Tile != 1,
                                      b.FrameCount, b.FrameCount == 1 ? 1 : frame);
    Blit(win, r.Left, r.Top, piece);
  };
  side(s.BorderLeft, {0, 0, fl, H}, false);
  side(s.BorderRight, {W - fr, 0, W, H}, false);
  side(s.BorderBottom, {fl, H - fb, W - fr, H}, true);
  side(s.BorderTop, {fl, 0, W - fr, ft}, true);
  // Caption text over its background capsule.
  const TDataSkinTitle& t = s.Title;
  const std::string text = "  " + title + " ";
  const int textWidth = TextWidth(text) + t.TXTBackleft + t.TXTBackRight;
  const int tx = fl + t.LeftWidth;
  if (!t.Bitmap.Empty())
    DrawThreePart(win, {tx, 0, tx + textWidth, ft}, t.Bitmap, true, true, 2, frame,
                  {t.TXTBackleft, 0, t.TXTBackRight, 0});
  const uint32_t textColour = active ? t.ActiveTextColour : t.InActiveTextColour;
  Text(win, tx + t.TXTBackleft, (ft - 7) / 2 + t.TopHeight / 2, text,
       textColour == kUnsetTextColour
           ? Resolve(active ? s.Colours.TitleTextActive : s.Colours.TitleTextNoActive)
           : textColour);
  // Caption buttons: the closed state of a normal window.
  for (const TDataSkinSysButton& b : s.CaptionButtons) {
    if (b.Visibility == 100) continue;
    const bool maximized = false;
    if ((b.Visibility1 == 1 && !maximized) == true) continue;
    if (b.Action == 3 || b.Action == 11) {
      // The window icon: a small crescent on magenta stands in for the program's icon.
      Image icon(16, 16, kMagenta);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          const double a = (x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5);
          const double b2 = (x - 10.5) * (x - 10.5) + (y - 5.5) * (y - 5.5);
          if (a <= 49 && b2 > 36) icon.SetPixel(x, y, Rgb(240, 206, 110));
        }
      TransparentBlit(win, RectOfSize(b.Xcoord, b.Ycoord, 16, 16), icon);
      continue;
    }
    if (b.Bitmap.Empty()) continue;
    const int bw = b.Bitmap.Width() / b.FrameCount, bh = b.Bitmap.Height();
    const int x = b.Align == 1 ? W - b.Xcoord : b.Xcoord;
    MaskedFrame(win, RectOfSize(x, b.Ycoord, bw, bh), b.Bitmap, b.FrameCount,
                active || b.FrameCount < 4 ? 1 : 4);
  }
  int mh = 0;
  if (withMenu && s.MenuBar) {
    mh = 20;
    const TDataSkinObject& m = *s.MenuBar;
    DrawNinePart(win, {fl, ft, W - fr, ft + mh}, m.Bitmap, true, false, false, 2, frame,
                 m.GetMargins());
    int x = fl + m.LeftWidth + 4;
    int i = 0;
    for (const char* item : {"Fichier", "Calculs", "Affichage", "Outils", "Aide"}) {
      const int iw = TextWidth(item) + 10;
      if (i++ == 1 && active) {
        const Rect cell{x, ft + 1, x + iw, ft + mh - 2};
        const Colour hi = Resolve(s.Colours.ButtonHilight);
        for (int k = cell.Left; k < cell.Right; ++k) {
          win.SetPixel(k, cell.Top, hi);
          win.SetPixel(k, cell.Bottom - 1, hi);
        }
        for (int k = cell.Top; k < cell.Bottom; ++k) {
          win.SetPixel(cell.Left, k, hi);
          win.SetPixel(cell.Right - 1, k, hi);
        }
      }
      Text(win, x + 5, ft + 6, item, Resolve(s.Colours.MenuBarText));
      x += iw;
    }
  }
  client = {fl, ft + mh, W - fr, H - fb};
  win.FillRect(client, Resolve(s.Colours.ButtonFace));
  TransparentBlit(img, w, win);
  client = {w.Left + client.Left, w.Top + client.Top, w.Left + client.Right, w.Top + client.Bottom};
}

void PushButton(Image& img, const SkinElements& s, Rect r, int frame, const std::string& caption) {
  const TDataSkinButton& b = s.Buttons;
  if (!b.Bitmap.Empty())
    DrawNinePart(img, r, b.Bitmap, false, b.Tile == 1, b.Trans == 1, 5, frame, b.GetMargins());
  const uint32_t colour = frame == 3   ? Rgb(128, 128, 128)
                          : frame == 2 ? b.PressedColour2
                          : frame == 4 ? b.MouseOverColour2
                                       : b.NormalColour2;
  Text(img, r.Left + (r.Width() - TextWidth(caption)) / 2, r.Top + (r.Height() - 7) / 2, caption,
       Resolve(colour));
}

void Glyph(Image& img, int x, int y, const Image& strip, int frames, int frame,
           const std::string& caption, Colour ink) {
  if (strip.Empty()) return;
  const int bw = strip.Width() / frames;
  MaskedFrame(img, RectOfSize(x, y, bw, strip.Height()), strip, frames, frame);
  Text(img, x + bw + 4, y + (strip.Height() - 7) / 2, caption, ink);
}

void ScrollBar(Image& img, const SkinElements& s, Rect r, bool vertical, int thumbStart,
               int thumbLength, int hotPart) {
  const TDataSkinObject* bar = s.Element("Scrollbar");
  const TDataSkinObject* track = s.Element(vertical ? "VertScroll" : "HorzScroll");
  const TDataSkinObject* thumb = s.Element(vertical ? "VertScrollThumb" : "HorzScrollThumb");
  if (!bar) return;
  const int b = bar->Bitmap.Height();
  const int len = vertical ? r.Height() : r.Width();
  img.FillRect(r, Resolve(s.Colours.ButtonFace));
  auto at = [&](int from, int to) {
    return vertical ? Rect{r.Left, r.Top + from, r.Left + b, r.Top + to}
                    : Rect{r.Left + from, r.Top, r.Left + to, r.Top + b};
  };
  DrawElement(img, at(b, len - b), track, 1);
  const int first = vertical ? 9 : 1, second = vertical ? 13 : 5;
  MaskedFrame(img, at(0, b), bar->Bitmap, 23, first + (hotPart == 0 ? 3 : 0));
  MaskedFrame(img, at(len - b, len), bar->Bitmap, 23, second);
  DrawNinePart(img, at(thumbStart, thumbStart + thumbLength), thumb->Bitmap, false, false,
               thumb->Trans == 1, thumb->FrameCount, hotPart == 5 ? 3 : 1, thumb->GetMargins());
  if (b < thumbLength + 2) {
    const int g = thumbStart + (thumbLength - b) / 2;
    MaskedFrame(img, at(g, g + b), bar->Bitmap, 23, (vertical ? 20 : 17) + (hotPart == 5 ? 2 : 0));
  }
}

void DrawDialogContent(Image& img, const SkinElements& s, Rect c) {
  const Colour ink = Resolve(s.Colours.ButtonText);
  int x = c.Left + 12, y = c.Top + 12;
  // Push buttons in their four states.
  const char* captions[4] = {"&Calculer", "Pressed", "Disabled", "Hot"};
  const int frames[4] = {1, 2, 3, 4};
  for (int i = 0; i < 4; ++i)
    PushButton(img, s, RectOfSize(x + i * 96, y, 88, 25), frames[i], captions[i]);
  y += 36;
  // Check boxes and radio buttons.
  const TDataSkinButton& b = s.Buttons;
  const int cf = b.CheckButtonFrame, rf = b.RadioButtonFrame;
  Glyph(img, x, y, b.CheckBitmap, cf, 1, "Satellites", ink);
  Glyph(img, x + 100, y, b.CheckBitmap, cf, cf == 12 ? 5 : 2, "Ombres", ink);
  Glyph(img, x + 190, y, b.CheckBitmap, cf, cf == 12 ? 9 : 4, "Anneaux", ink);
  Glyph(img, x + 280, y, b.CheckBitmap, cf, cf == 12 ? 8 : 4, "Libration", Rgb(128, 128, 128));
  y += 22;
  Glyph(img, x, y, b.RadioBitmap, rf, 1, "Nord en haut", ink);
  Glyph(img, x + 100, y, b.RadioBitmap, rf, rf == 8 ? 5 : 2, "Sud en haut", ink);
  Glyph(img, x + 190, y, b.RadioBitmap, rf, rf == 8 ? 2 : 1, "(hot)", ink);
  Glyph(img, x + 280, y, b.RadioBitmap, rf, rf == 8 ? 8 : 4, "(disabled)", Rgb(128, 128, 128));
  y += 28;
  // Progress at 60 %.
  if (const TDataSkinObject* p = s.Element("Progress")) {
    const Rect r = RectOfSize(x, y, 220, 16);
    DrawNinePart(img, r, p->Bitmap, false, p->Tile == 1, true, 2, 1, p->GetMargins());
    DrawNinePart(img, {r.Left, r.Top, r.Left + r.Width() * 6 / 10, r.Bottom}, p->Bitmap, false,
                 p->Tile == 1, true, 2, 2, p->GetMargins());
  }
  // Combo box from the composed pictures, normal and hot.
  if (const TDataSkinObject* cb = s.Element("ComboButton")) {
    for (int k = 0; k < 2; ++k) {
      const Rect r = RectOfSize(x + 236 + k * 160, y - 3, 150, 21);
      DrawNinePart(img, r, cb->Bitmap, false, false, true, cb->FrameCount, k == 0 ? 1 : 4,
                   cb->GetMargins());
      img.FillRect({r.Left + 2, r.Top + 2, r.Right - cb->RightWidth, r.Bottom - 3},
                   Rgb(255, 255, 255));
      Text(img, r.Left + 5, r.Top + 7, k == 0 ? "Paris" : "Lyon", ink);
    }
  }
  y += 30;
  // An edit with up-down buttons.
  if (const TDataSkinBorder* ud = s.BorderElement("UpDown.Vert")) {
    const Rect edit = RectOfSize(x, y, 80, 22);
    img.FillRect(edit, Rgb(255, 255, 255));
    const Colour shadow = Resolve(s.Colours.ButtonShadow);
    for (int k = edit.Left; k < edit.Right; ++k) {
      img.SetPixel(k, edit.Top, shadow);
      img.SetPixel(k, edit.Bottom - 1, shadow);
    }
    for (int k = edit.Top; k < edit.Bottom; ++k) {
      img.SetPixel(edit.Left, k, shadow);
      img.SetPixel(edit.Right - 1, k, shadow);
    }
    Text(img, edit.Left + 5, edit.Top + 8, "2024", ink);
    const Rect up = {edit.Right - 18, edit.Top + 2, edit.Right - 2, edit.Top + 11};
    const Rect down = {edit.Right - 18, edit.Top + 11, edit.Right - 2, edit.Bottom - 2};
    DrawFrame(img, up, ud->Bitmap, false, 8, 4);  // hot
    DrawFrame(img, down, ud->Bitmap, false, 8, 5);
    if (!ud->Bitmap2.Empty()) {
      DrawFrameCentred(img, up, ud->Bitmap2, true, 8, 4);
      DrawFrameCentred(img, down, ud->Bitmap2, true, 8, 5);
    }
  }
  if (const TDataSkinBorder* ud = s.BorderElement("UpDown.Horz")) {
    const Rect box = RectOfSize(x + 96, y, 32, 20);
    const Rect left{box.Left, box.Top, box.Left + 16, box.Bottom};
    const Rect right{box.Left + 16, box.Top, box.Right, box.Bottom};
    DrawFrame(img, left, ud->Bitmap, false, 8, 1);
    DrawFrame(img, right, ud->Bitmap, false, 8, 6);  // pressed
    if (!ud->Bitmap2.Empty()) {
      DrawFrameCentred(img, left, ud->Bitmap2, true, 8, 1);
      DrawFrameCentred(img, right, ud->Bitmap2, true, 8, 6);
    }
  }
  // A track bar: the channel from TRACK and the thumb's frame 2.
  if (const TDataSkinObject* t = s.Element("TRACK")) {
    const Rect channel = RectOfSize(x + 236, y + 8, 200, 4);
    StretchHorizontal(img, channel, t->Bitmap, false, 1, 1, t->GetMargins());
    if (const TDataSkinObject* th = s.Element("Trackbar.ThumbHorz")) {
      const int tw = th->Bitmap.Width() / th->FrameCount;
      MaskedFrame(img, RectOfSize(channel.Left + 120, y, tw, th->Bitmap.Height()), th->Bitmap,
                  th->FrameCount, 2);
    }
  }
  y += 34;
  // A tab control: three tabs, the second current, and the page border.
  if (const TDataSkinBorder* tabs = s.BorderElement("Tabs")) {
    const char* names[3] = {"Soleil", "Lune", "Planetes"};
    int tx = x + 2;
    const int th = 22;
    for (int i = 0; i < 3; ++i) {
      const int tw = TextWidth(names[i]) + 24;
      const int f = i == 1 ? 2 : i == 2 ? 3 : 1;
      DrawNinePart(img, RectOfSize(tx, y + (f == 2 ? 0 : 2), tw, th - (f == 2 ? 0 : 2) + 1),
                   tabs->Bitmap, false, tabs->Tile == 1, tabs->Trans == 1, 5, f,
                   tabs->GetMargins());
      Text(img, tx + 12, y + 9, names[i],
           Resolve(f == 2 ? tabs->MouseOverColour2 : tabs->NormalColour2));
      tx += tw;
    }
    const Rect page = RectOfSize(x - 2, y + th - 1, 300, 84);
    if (!tabs->Bitmap2.Empty())
      DrawNinePartDirect(img, page, tabs->Bitmap2, false, 1, 1, {4, 5, 4, 4});
    // A memo with both scroll bars on the page.
    const Rect memo = RectOfSize(page.Left + 10, page.Top + 12, 200, 62);
    img.FillRect(memo, Rgb(255, 255, 255));
    Text(img, memo.Left + 4, memo.Top + 4, "Jupiter  SIII 123.4", ink);
    Text(img, memo.Left + 4, memo.Top + 14, "Saturne  B -12.3", ink);
    const TDataSkinObject* bar = s.Element("Scrollbar");
    const int t = bar ? bar->Bitmap.Height() : 17;
    ScrollBar(img, s, {memo.Right - t, memo.Top, memo.Right, memo.Bottom - t}, true, t + 4, 22, 5);
    ScrollBar(img, s, {memo.Left, memo.Bottom - t, memo.Right - t, memo.Bottom}, false, t + 30, 60,
              0);
    img.FillRect({memo.Right - t, memo.Bottom - t, memo.Right, memo.Bottom},
                 Resolve(s.Colours.ButtonFace));
  }
  // Status bar along the bottom, with a size grip.
  if (const TDataSkinObject* sb = s.Element("StatusBarEdges")) {
    const int sy = c.Bottom - 20;
    img.FillRect({c.Left, sy, c.Right, c.Bottom}, Resolve(s.Colours.ButtonFace));
    const int widths[3] = {160, 120, 0};
    int px = c.Left;
    const char* texts[3] = {"JJ 2460310.5", "TU 21:14:05", "Paris"};
    for (int i = 0; i < 3; ++i) {
      const int right = widths[i] ? px + widths[i] : c.Right;
      DrawNinePart(img, {px, sy + 2, right, c.Bottom}, sb->Bitmap, false, sb->Tile == 1, false, 3,
                   1, sb->GetMargins());
      Text(img, px + 4, sy + 8, texts[i], Resolve(sb->NormalColour2));
      px = right + 2;
    }
    if (const TDataSkinObject* ex = s.Element("ExtraImages")) {
      const int gw = ex->Bitmap.Width() / ex->FrameCount, gh = ex->Bitmap.Height();
      MaskedFrame(img, {c.Right - 1 - gw, c.Bottom - 1 - gh, c.Right - 1, c.Bottom - 1}, ex->Bitmap,
                  ex->FrameCount, 5);
    }
  }
}

void DrawPopup(Image& img, const SkinElements& s, Rect r) {
  const TDataSkinObject* bg = s.Element("MenuBackground");
  const TDataSkinObject* item = s.Element("MenuItem");
  if (!bg) return;
  DrawNinePart(img, r, bg->Bitmap, false, bg->Tile == 1, false, 1, 1, bg->GetMargins());
  const char* items[5] = {"Lancer Pellary", "Copier", "-", "Enregistrer l'image", "Quitter"};
  int y = r.Top + 3;
  for (int i = 0; i < 5; ++i) {
    const bool separator = items[i][0] == '-';
    const int h = separator ? 9 : 20;
    const Rect ir{r.Left + 3, y, r.Right - 3, y + h};
    if (item && separator) {
      // Frame 2, its bottom rows, ends kept and middle stretched.
      const Rect f = StripFrame(item->Bitmap, false, 5, 2);
      const Rect src{f.Left, f.Bottom - h, f.Right, f.Bottom};
      Image sep(ir.Width(), h, kMagenta);
      const Image part = item->Bitmap.Crop(src);
      DrawThreePart(sep, {0, 0, ir.Width(), h}, part, false, true, 1, 1,
                    {item->LeftWidth, 0, item->RightWidth, 0});
      TransparentBlit(img, ir, sep);
    } else if (item) {
      DrawNinePart(img, ir, item->Bitmap, false, item->Tile == 1, item->Trans == 1, 5,
                   i == 1 ? 4 : 1, item->GetMargins());
    }
    if (!separator)
      Text(img, ir.Left + 1 + item->LeftWidth + 16 + 3, ir.Top + 7, items[i],
           Resolve(i == 1 ? s.Colours.HilightText : s.Colours.MenuText));
    y += h;
  }
}

// Each picture as stored, enlarged, with its name and frame count.
struct Shelf {
  Image& img;
  int x, y, rowHeight = 0, right;
  void Put(const std::string& label, const Image& picture, int scale) {
    if (picture.Empty()) return;
    const int w = std::max(picture.Width() * scale, TextWidth(label)),
              h = picture.Height() * scale + 14;
    if (x + w > right) {
      x = 16;
      y += rowHeight + 12;
      rowHeight = 0;
    }
    Text(img, x, y, label, kLabel);
    for (int py = 0; py < picture.Height(); ++py)
      for (int px = 0; px < picture.Width(); ++px)
        img.FillRect(RectOfSize(x + px * scale, y + 12 + py * scale, scale, scale),
                     picture.Pixel(px, py));
    x += w + 16;
    rowHeight = std::max(rowHeight, h);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: skinsheet <container> <sheet.png>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<uint8_t> container((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
  const SkinLoadResult loaded = LoadSkin(container);
  if (!loaded) {
    std::fprintf(stderr, "skinsheet: %s: %s\n", argv[1], loaded.Message.c_str());
    return 1;
  }
  const SkinElements& s = *loaded.Skin;
  for (const std::string& p : s.Problems) std::fprintf(stderr, "skinsheet: %s\n", p.c_str());

  const int W = 1200;
  Image sheet(W, 1500, kSheet);
  Text(sheet, 16, 10, "Skin: " + s.SkinName + "  (" + argv[1] + ")", kLabel, 2);

  Rect client;
  DrawWindow(sheet, s, RectOfSize(16, 44, 640, 430), true, "Noctilane - ephemerides", true, client);
  DrawDialogContent(sheet, s, client);
  Rect inactiveClient;
  DrawWindow(sheet, s, RectOfSize(680, 44, 300, 150), false, "Reglages (inactive)", false,
             inactiveClient);
  PushButton(sheet, s, RectOfSize(inactiveClient.Left + 20, inactiveClient.Top + 20, 90, 25), 1,
             "OK");
  PushButton(sheet, s, RectOfSize(inactiveClient.Left + 120, inactiveClient.Top + 20, 90, 25), 1,
             "Annuler");
  Text(sheet, 680, 210, "Drop-down menu (second item selected):", kLabel);
  DrawPopup(sheet, s, RectOfSize(680, 226, 190, 84));
  Text(sheet, 900, 210, "Combo pictures (composed):", kLabel);
  if (const TDataSkinObject* cb = s.Element("ComboButton")) Blit(sheet, 900, 226, cb->Bitmap);
  if (const TDataSkinObject* se = s.Element("SunkEdge")) Blit(sheet, 900, 256, se->Bitmap);
  Text(sheet, 680, 330, "Title colour sample:", kLabel);
  sheet.FillRect(RectOfSize(820, 326, 40, 14), Resolve(s.TitleColour()));

  Shelf shelf{sheet, 16, 500, 0, W - 16};
  auto side = [&](const char* name, const Image& p, int frames, bool stacked) {
    shelf.Put(std::string(name) + " " + std::to_string(frames) + (stacked ? " stacked" : ""), p, 2);
  };
  side("Top", s.BorderTop.Bitmap, s.BorderTop.FrameCount, true);
  side("Left", s.BorderLeft.Bitmap, s.BorderLeft.FrameCount, false);
  side("Right", s.BorderRight.Bitmap, s.BorderRight.FrameCount, false);
  side("Bottom", s.BorderBottom.Bitmap, s.BorderBottom.FrameCount, true);
  side("TextBack", s.Title.Bitmap, 2, true);
  if (s.MenuBar) side("menuBar", s.MenuBar->Bitmap, 2, true);
  for (const TDataSkinSysButton& b : s.CaptionButtons)
    if (!b.Bitmap.Empty())
      side((b.Name + " a" + std::to_string(b.Action)).c_str(), b.Bitmap, b.FrameCount, false);
  side("Buttons", s.Buttons.Bitmap, 5, false);
  side("CheckButton", s.Buttons.CheckBitmap, s.Buttons.CheckButtonFrame, false);
  side("RadioButton", s.Buttons.RadioBitmap, s.Buttons.RadioButtonFrame, false);
  for (const char* name : kElementNames) {
    const TDataSkinObject* e = s.Element(name);
    if (!e) continue;
    side(name, e->Bitmap, e->FrameCount, false);
    if (auto* b = dynamic_cast<const TDataSkinBorder*>(e); b && !b->Bitmap2.Empty())
      shelf.Put(std::string(name) + " second", b->Bitmap2, 2);
  }
  shelf.Put("GLOAMERMENU (resource)", MakeMenuGlyphs(), 3);
  shelf.Put("TRACK (resource)", MakeTrackBitmap(), 4);
  shelf.Put("TRACKVERT (resource)", MakeTrackVertBitmap(), 4);

  const int height = std::min(sheet.Height(), shelf.y + shelf.rowHeight + 16);
  std::vector<uint8_t> rgb;
  rgb.reserve(size_t(W) * size_t(height) * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < W; ++x) {
      const Colour c = sheet.Pixel(x, y);
      rgb.push_back(uint8_t(RedOf(c)));
      rgb.push_back(uint8_t(GreenOf(c)));
      rgb.push_back(uint8_t(BlueOf(c)));
    }
  if (!stbi_write_png(argv[2], W, height, 3, rgb.data(), W * 3)) {
    std::fprintf(stderr, "skinsheet: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("%s: %d x %d\n", argv[2], W, height);
  return 0;
}
