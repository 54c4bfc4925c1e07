#pragma once
// A small HTML reader and page layout, independent of any window system: the markup is parsed
// into a tree of elements (forgiving: unknown tags keep their content, unclosed ones are closed
// where the next block or the end comes), then laid out into positioned boxes — runs of text,
// fills, frames, rules and pictures — which a view draws as they are. Text measures come from
// the caller, so the layout is the same with a device's fonts or with a fixed test metric.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace html {

// One element (Tag in lower case) or one run of text (Tag empty, Text in UTF-8, references
// already replaced).
struct TNode {
  std::string Tag;
  std::string Text;
  std::vector<std::pair<std::string, std::string>> Attributes;  // names in lower case
  std::vector<std::unique_ptr<TNode>> Children;
  TNode* Parent = nullptr;
  // The attribute's value, or empty.
  std::string Attribute(std::string_view name) const;
  bool HasAttribute(std::string_view name) const;
};

// Elements deeper than this are attached at this depth (deep nesting costs no stack).
constexpr int kMaxDepth = 200;

// Parses a page (UTF-8; bytes that are not UTF-8 are read as Windows-1252). Never fails: whatever
// cannot be read as markup is shown as text. The root is a "#document" element.
std::unique_ptr<TNode> Parse(std::string_view html);

// Replaces character references (named common ones, &#N; and &#xN;) in a text; references it
// does not know stay as written. The result is UTF-8.
std::string DecodeReferences(std::string_view text);

// Colours are 0xRRGGBB; kNoColor where none is given.
constexpr int32_t kNoColor = -1;
// "#rrggbb", "rrggbb" or a common colour name; kNoColor when not understood.
int32_t ParseColor(std::string_view text);

struct TTextStyle {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  int32_t Color = 0x000000;
  int SizePx = 16;  // the font's height in pixels
  std::string Face;
  bool operator==(const TTextStyle&) const = default;
};

// What the layout asks of the device that will draw the page.
class TTextMetrics {
 public:
  virtual ~TTextMetrics() = default;
  virtual int TextWidth(std::string_view utf8, const TTextStyle& style) = 0;
  virtual int LineHeight(const TTextStyle& style) = 0;
  // The width of the text up to the end of each of its characters (one value per UTF-8
  // character), in one pass over the text: a hit test in a word of 64 KB must not measure each
  // of its prefixes. By default the characters' own widths added up; a device that kerns or
  // rounds measures the whole text at once.
  virtual std::vector<int> CharEnds(std::string_view utf8, const TTextStyle& style);
};

// A picture's size in pixels, {0, 0} when it cannot be read.
using TImageSizer = std::function<std::pair<int, int>(const std::string& src)>;

struct TBox {
  enum TKind { kText, kFill, kFrame, kRule, kImage };
  TKind Kind = kText;
  int X = 0, Y = 0, Width = 0, Height = 0;
  std::string Text;          // kText: one word, without spaces
  bool SpaceBefore = false;  // kText: a space separates it from the previous word on its line
  int Line = 0;              // kText and kImage: the line it belongs to (numbered in the page)
  TTextStyle Style;          // kText
  int32_t Color = kNoColor;  // kFill, kFrame, kRule
  int Thickness = 1;         // kFrame, kRule
  std::string Src;           // kImage
  std::string Href;          // kText and kImage inside a link
};

struct TLayout {
  std::vector<TBox> Boxes;
  int Width = 0;                  // the widest extent of the content
  int Height = 0;                 // the height of the page
  int32_t Background = kNoColor;  // the body's bgcolor
};

// Lays out a parsed page for a given width.
TLayout Layout(const TNode& document, int width, TTextMetrics& metrics,
               const TImageSizer& imageSize = nullptr);

// A place in the text: box index and the byte offset in its Text (0..size).
struct TTextPos {
  int Box = -1;
  int Offset = 0;
  bool operator==(const TTextPos&) const = default;
  bool operator<(const TTextPos& o) const {
    return Box < o.Box || (Box == o.Box && Offset < o.Offset);
  }
};

// The text place nearest to a page point (the line under it, then the character), or Box -1
// when the page has no text.
TTextPos HitTest(const TLayout& layout, int x, int y, TTextMetrics& metrics);

// The text between two places, words of one line joined by spaces and lines by CRLF.
std::string TextBetween(const TLayout& layout, TTextPos from, TTextPos to);

// The link (href) of the box at a page point, or empty.
std::string LinkAt(const TLayout& layout, int x, int y);

}  // namespace html
