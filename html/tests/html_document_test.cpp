#include "html/html_document.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text.h"

namespace html {
namespace {

// Every character 6 pixels wide (7 in bold); a line as high as the font.
class TFixedMetrics : public TTextMetrics {
 public:
  int TextWidth(std::string_view s, const TTextStyle& st) override {
    Measured += s.size();
    int chars = 0;
    for (char c : s)
      if (!core::IsUtf8Continuation(c)) ++chars;
    return chars * (st.Bold ? 7 : 6);
  }
  int LineHeight(const TTextStyle& st) override { return st.SizePx; }
  size_t Measured = 0;  // bytes of text measured so far
};

// The tree in one line: elements as tag(children), text in quotes.
std::string Dump(const TNode& n) {
  if (n.Tag.empty()) return "\"" + n.Text + "\"";
  std::string s = n.Tag;
  for (const auto& [k, v] : n.Attributes) s += "[" + k + "=" + v + "]";
  s += "(";
  for (const auto& c : n.Children) s += Dump(*c);
  return s + ")";
}

std::string DumpBody(std::string_view html) {
  const auto doc = Parse(html);
  std::string s;
  for (const auto& c : doc->Children) s += Dump(*c);
  return s;
}

TEST(HtmlParse, TreesOfWellAndBadlyFormedMarkup) {
  const struct {
    const char* Html;
    const char* Tree;
  } kCases[] = {
      {"<b>x</b>y", "b(\"x\")\"y\""},
      {"<B CLASS=a Id='q r'>x</B>", "b[class=a][id=q r](\"x\")"},
      {"<b>x", "b(\"x\")"},                        // never closed
      {"a < b <3 </ c", "\"a < b <3 </ c\""},      // stray '<' stay text
      {"x</i>y", "\"xy\""},                        // end tag with nothing open
      {"<p>a<p>b", "p(\"a\")p(\"b\")"},            // a paragraph ends another
      {"<p>a<table></table>", "p(\"a\")table()"},  // a block ends a paragraph
      {"<tr><td>a<td>b<tr><td>c", "tr(td(\"a\")td(\"b\"))tr(td(\"c\"))"},
      {"<table><tr><td><table><tr><td>x</table>y</td></table>",
       "table(tr(td(table(tr(td(\"x\")))\"y\")))"},
      {"<td>x</td></td></tr>z", "td(\"x\")\"z\""},
      {"<blink>on</blink>", "blink(\"on\")"},  // unknown tag keeps its content
      {"a<!-- <b> -->b<!DOCTYPE html>c", "\"abc\""},
      {"<style>td { x: \"<b>\" }</style>t", "style(\"td { x: \"<b>\" }\")\"t\""},
      {"a<br>b<br/>c<img src=\"p.png\"/>", "\"a\"br()\"b\"br()\"c\"img[src=p.png]()"},
      {"<a href=\"x?a=1&amp;b=2\">l</a>", "a[href=x?a=1&b=2](\"l\")"},
      {"x<b", "\"x<b\""},  // a tag cut off by the end stays text
      {"<i x=\"never closed>t", "\"<i x=\"never closed>t\""},
      {"caf\xE9", "\"caf\xC3\xA9\""},                    // Windows-1252 bytes read as such
      {"n\x9Cud \x80", "\"n\xC5\x93ud \xE2\x82\xAC\""},  // its letters beyond Latin-1 too
  };
  for (const auto& c : kCases) EXPECT_EQ(DumpBody(c.Html), c.Tree) << c.Html;
}

TEST(HtmlParse, DeepNestingAndHugeValuesStayBounded) {
  std::string deep;
  for (int i = 0; i < 5000; ++i) deep += "<div><font><table><tr><td>";
  deep += "x";
  const auto doc = Parse(deep);
  int depth = 0;
  for (const TNode* n = doc.get(); !n->Children.empty(); n = n->Children.back().get()) ++depth;
  EXPECT_LE(depth, kMaxDepth + 2);
  TFixedMetrics m;
  const TLayout layout = Layout(*doc, 300, m);
  EXPECT_GT(layout.Height, 0);

  const std::string huge = "<img src=\"" + std::string(1 << 20, 'a') + "\" width=99999999999>t";
  const auto doc2 = Parse(huge);
  ASSERT_EQ(doc2->Children.size(), 2u);
  EXPECT_EQ(doc2->Children[0]->Attribute("src").size(), size_t{1} << 20);
  EXPECT_NO_THROW(Layout(*doc2, 300, m));

  // Thousands of very wide cells: the table is squeezed, its boxes keep their order.
  std::string wide = "<table cellspacing=1000 width=999999%><tr>";
  for (int i = 0; i < 25000; ++i) wide += "<td width=9999999><img width=99999999 height=1>";
  const TLayout l = Layout(*Parse(wide), 300, m);
  int lastX = -1;
  for (const TBox& b : l.Boxes)
    if (b.Kind == TBox::kImage) {
      EXPECT_GT(b.X, lastX);
      lastX = b.X;
    }
  EXPECT_GT(lastX, 0);
}

TEST(HtmlParse, CharacterReferences) {
  const struct {
    const char* In;
    const char* Out;
  } kCases[] = {
      {"&lt;b&gt; &amp; &quot;", "<b> & \""},
      {"Dur&eacute;e, Diam&egrave;tre",
       "Dur\xC3\xA9"
       "e, Diam\xC3\xA8tre"},
      {"&#201;vian &#x41;&#X42;", "\xC3\x89vian AB"},
      {"a&nbsp;b",
       "a\xC2\xA0"
       "b"},
      {"&unknown; &amp &#; &#xZZ; & alone", "&unknown; &amp &#; &#xZZ; & alone"},
      {"&#0; &#99999999999;", "\xEF\xBF\xBD \xEF\xBF\xBD"},  // no NUL, no out-of-range code
  };
  for (const auto& c : kCases) EXPECT_EQ(DecodeReferences(c.In), c.Out) << c.In;
}

TEST(HtmlParse, Colours) {
  const struct {
    const char* In;
    int32_t Out;
  } kCases[] = {{"#FF8000", 0xFF8000}, {"00ff00", 0x00FF00}, {"Red", 0xFF0000}, {"#abc", 0xAABBCC},
                {"#12345", kNoColor},  {"bleu", kNoColor},   {"", kNoColor}};
  for (const auto& c : kCases) EXPECT_EQ(ParseColor(c.In), c.Out) << c.In;
}

struct TWord {
  std::string Text;
  int X, Y;
  bool operator==(const TWord&) const = default;
};
std::ostream& operator<<(std::ostream& o, const TWord& w) {
  return o << "{" << w.Text << " " << w.X << "," << w.Y << "}";
}

std::vector<TWord> Words(const TLayout& l) {
  std::vector<TWord> w;
  for (const TBox& b : l.Boxes)
    if (b.Kind == TBox::kText) w.push_back({b.Text, b.X, b.Y});
  return w;
}

TLayout LayoutOf(std::string_view html, int width, const TImageSizer& sizer = nullptr) {
  TFixedMetrics m;
  return Layout(*Parse(html), width, m, sizer);
}

// The page has an 8-pixel margin; the default font is 16 pixels high.
TEST(HtmlLayout, WordsFlowIntoLines) {
  const struct {
    const char* Html;
    int Width;
    std::vector<TWord> Words;
  } kCases[] = {
      // 4 + space + 4 fits 60 (54 px), the third word wraps.
      {"aaaa   bbbb\ncccc", 76, {{"aaaa", 8, 8}, {"bbbb", 38, 8}, {"cccc", 8, 24}}},
      {"a<br>b<br><br>c", 600, {{"a", 8, 8}, {"b", 8, 24}, {"c", 8, 56}}},
      // a bold word is wider and pushes the next one
      {"<b>ab</b> cd", 600, {{"ab", 8, 8}, {"cd", 28, 8}}},
      {"x<blink>in</blink>y <zz a=1>z</zz>",
       600,
       {{"x", 8, 8}, {"in", 14, 8}, {"y", 26, 8}, {"z", 38, 8}}},
      // centred: a 12-pixel line in 84 pixels of room
      {"<center>ab</center>", 100, {{"ab", 44, 8}}},
      {"<p align=right>ab</p>", 100, {{"ab", 80, 8}}},  // no margin at the top
      // a larger font on the line: the words sit on the line's bottom
      {"a<font size=6>B</font>", 600, {{"a", 8, 24}, {"B", 14, 8}}},
      {"<h1>T</h1>x", 600, {{"T", 8, 8}, {"x", 8, 61}}},
  };
  for (const auto& c : kCases) EXPECT_EQ(Words(LayoutOf(c.Html, c.Width)), c.Words) << c.Html;
}

TEST(HtmlLayout, StylesOfRuns) {
  const TLayout l = LayoutOf(
      "<style>body,td { font-family: Arial, sans-serif; font-size: 12px; }</style>"
      "<b>b</b><i>i</i><u>u</u><font color=#102030 face='Courier New' size=+1>f</font>"
      "<a href=\"x.html\">l</a><strong><em>se</em></strong>",
      600);
  std::vector<TTextStyle> styles;
  for (const TBox& b : l.Boxes) styles.push_back(b.Style);
  ASSERT_EQ(styles.size(), 6u);
  const TTextStyle base{.SizePx = 12, .Face = "Arial"};
  TTextStyle bold = base, italic = base, under = base, font = base, link = base, both = base;
  bold.Bold = true;
  italic.Italic = true;
  under.Underline = true;
  font.Color = 0x102030;
  font.Face = "Courier New";
  font.SizePx = 18;
  link.Color = 0x0000EE;
  link.Underline = true;
  both.Bold = both.Italic = true;
  EXPECT_EQ(styles, (std::vector<TTextStyle>{bold, italic, under, font, link, both}));
  EXPECT_EQ(l.Boxes[4].Href, "x.html");
}

std::vector<std::pair<int, int>> Frames(const TLayout& l) {
  std::vector<std::pair<int, int>> f;  // x and width of each cell frame, then the table's
  for (const TBox& b : l.Boxes)
    if (b.Kind == TBox::kFrame) f.push_back({b.X, b.Width});
  return f;
}

TEST(HtmlLayout, TableColumnWidths) {
  // border=1 (1-pixel cell frames), cellspacing 0, cellpadding 0: a cell is its content + 2.
  const struct {
    const char* Html;
    int Width;
    std::vector<std::pair<int, int>> Frames;
  } kCases[] = {
      // content widths: 2 and 4 characters
      {"<table border=1 cellspacing=0 cellpadding=0><tr><td>ab<td>abcd</table>",
       600,
       {{9, 14}, {23, 26}, {8, 42}}},
      // a fixed width and a share of a table's given width
      {"<table border=1 cellspacing=0 cellpadding=0 width=100><tr><td width=20>ab<td>c</table>",
       600,
       {{9, 22}, {31, 76}, {8, 100}}},
      // percentages of the room
      {"<table border=1 cellspacing=0 cellpadding=0 width=202><tr><td width=25%>a<td>b</table>",
       600,
       {{9, 50}, {59, 150}, {8, 202}}},
      // too narrow: words wrap, each column keeps its widest word
      {"<table border=1 cellspacing=0 cellpadding=0><tr><td>aa bb cc<td>dddd</table>",
       56,
       {{9, 14}, {23, 26}, {8, 42}}},
      // spacing and padding around each cell; centred in the page
      {"<table border=2 cellspacing=3 cellpadding=4 align=center><tr><td>a</table>",
       100,
       {{42, 16}, {37, 26}}},
  };
  for (const auto& c : kCases) EXPECT_EQ(Frames(LayoutOf(c.Html, c.Width)), c.Frames) << c.Html;
}

TEST(HtmlLayout, CellsRowsAndFills) {
  const TLayout l = LayoutOf(
      "<table cellspacing=0 cellpadding=0 bgcolor=#00ff00><tr bgcolor=red><td>a<td bgcolor=blue>"
      "b<br>c</table>after",
      600);
  std::vector<std::tuple<int32_t, int, int>> fills;  // colour, top, height
  for (const TBox& b : l.Boxes)
    if (b.Kind == TBox::kFill) fills.push_back({b.Color, b.Y, b.Height});
  EXPECT_EQ(fills, (std::vector<std::tuple<int32_t, int, int>>{
                       {0x00FF00, 8, 32}, {0xFF0000, 8, 32}, {0x0000FF, 8, 32}}));
  // "a" is centred in its row's height; the text after the table starts under it.
  EXPECT_EQ(Words(l),
            (std::vector<TWord>{{"a", 8, 16}, {"b", 14, 8}, {"c", 14, 24}, {"after", 8, 40}}));
}

TEST(HtmlLayout, ParagraphMarginsStayOutOfCells) {
  // As the report writes its first cell: a paragraph inside, with spaces around.
  const TLayout l = LayoutOf(
      "<table border=1 cellspacing=0 cellpadding=0><tr><td> <p>a </p> </td></tr></table>"
      "<p>b</p>",
      600);
  std::vector<int> heights;
  for (const TBox& b : l.Boxes)
    if (b.Kind == TBox::kFrame) heights.push_back(b.Height);
  EXPECT_EQ(heights, (std::vector<int>{18, 20}));
  EXPECT_EQ(Words(l), (std::vector<TWord>{{"a", 10, 10}, {"b", 8, 44}}));
}

TEST(HtmlLayout, PicturesTakeTheirSize) {
  const auto sizer = [](const std::string& src) {
    return src == "a.png" ? std::pair<int, int>{40, 20} : std::pair<int, int>{0, 0};
  };
  const struct {
    const char* Html;
    int W, H;
  } kCases[] = {{"<img src=a.png>", 40, 20},
                {"<img src=a.png width=80>", 80, 40},
                {"<img src=a.png height=10>", 20, 10},
                {"<img src=missing.png>", 0, 0},
                {"<img src=missing.png width=5 height=6>", 5, 6}};
  for (const auto& c : kCases) {
    const TLayout l = LayoutOf(c.Html, 600, sizer);
    ASSERT_EQ(l.Boxes.size(), 1u) << c.Html;
    EXPECT_EQ(l.Boxes[0].Kind, TBox::kImage);
    EXPECT_EQ(std::make_pair(l.Boxes[0].Width, l.Boxes[0].Height), std::make_pair(c.W, c.H))
        << c.Html;
  }
}

TEST(HtmlLayout, SelectionTextAndLinks) {
  TFixedMetrics m;
  const TLayout l = Layout(*Parse("ab cd<br>ef <a href=\"h.html\">gh</a>"), 600, m);
  // Words: ab(8..20) cd(26..38) at y 8; ef(8..20) gh(26..38) at y 24.
  const struct {
    int X0, Y0, X1, Y1;
    const char* Text;
  } kCases[] = {
      {8, 10, 38, 10, "ab cd"},           {14, 10, 32, 30, "b cd\r\nef g"},
      {32, 30, 14, 10, "b cd\r\nef g"},  // dragged backwards
      {0, 0, 500, 500, "ab cd\r\nef gh"}, {20, 10, 20, 10, ""},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(TextBetween(l, HitTest(l, c.X0, c.Y0, m), HitTest(l, c.X1, c.Y1, m)), c.Text)
        << c.X0 << "," << c.Y0;
  EXPECT_EQ(LinkAt(l, 30, 30), "h.html");
  EXPECT_EQ(LinkAt(l, 10, 30), "");
}

// A report's link of 64 KB is one word: laying it out and hitting it measure it a few times,
// not once per prefix (which held the window for a minute per click).
TEST(HtmlLayout, AWordOf64KBIsMeasuredAFewTimes) {
  TFixedMetrics m;
  const std::string word = "http://example.org/\xC3\xA9" + std::string(64 * 1024, 'a');
  const TLayout l = Layout(
      *Parse("<table><tr><td><a href=" + word + ">" + word + "</a></td></tr></table>"), 600, m);
  EXPECT_LT(m.Measured, 8 * word.size());
  const TBox* b = nullptr;
  for (const TBox& box : l.Boxes)
    if (box.Text == word) b = &box;
  ASSERT_NE(b, nullptr);
  m.Measured = 0;
  const struct {
    int X;
    int Offset;
  } kCases[] = {
      {b->X - 50, 0},
      {b->X + 6 * 19 + 2, 19},  // before the two-byte letter
      {b->X + 6 * 20 + 2, 21},  // after it
      {b->X + 6 * 120 - 2, 121},
      {b->X + b->Width + 50, static_cast<int>(word.size())},
  };
  for (const auto& c : kCases) {
    const TTextPos p = HitTest(l, c.X, b->Y + 2, m);
    EXPECT_EQ(l.Boxes[static_cast<size_t>(p.Box)].Text, word);
    EXPECT_EQ(p.Offset, c.Offset) << c.X;
  }
  EXPECT_LE(m.Measured, std::size(kCases) * 2 * word.size());
  EXPECT_EQ(LinkAt(l, b->X + 30, b->Y + 2), word);
}

TEST(HtmlLayout, ReportMarkup) {
  const TLayout l = LayoutOf(
      "<style type=\"text/css\"> \n<!--\nbody,td,th {\n\tfont-family: Arial; \n\tfont-size: "
      "12px;\n}\n-->\n</style>\n<table border=\"2\" align=\"center\">\n<tr>\n    <td><p><b>Nom du "
      "CROA : </b>M31 </p></td>\n</tr>\n<tr><td>\n  <b>Lieu : </b>&#201;vian<br>\n      "
      "<b>Dur&eacute;e de l'observation : </b>2h\n  </td></tr>\n</table>",
      600);
  std::vector<std::string> words;
  for (const TWord& w : Words(l)) words.push_back(w.Text);
  EXPECT_EQ(words,
            (std::vector<std::string>{"Nom", "du", "CROA", ":", "M31", "Lieu", ":", "\xC3\x89vian",
                                      "Dur\xC3\xA9"
                                      "e",
                                      "de", "l'observation", ":", "2h"}));
  const auto frames = Frames(l);
  ASSERT_EQ(frames.size(), 3u);
  // the table is centred in the 584 pixels of room
  EXPECT_EQ(frames[2].first - 8, 592 - frames[2].first - frames[2].second);
}

}  // namespace
}  // namespace html
