// The page layout: blocks stacked down the page, words flowed into lines, tables sized from
// their cells' narrowest and widest content.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>

#include "core/text.h"
#include "html/html_document.h"

namespace html {

namespace {

constexpr int kUnbounded = 1 << 20;
// Widths and heights given in the markup are taken up to this; pages stay far from int limits.
constexpr int kMaxLength = 1 << 14;
// A table wider than this is squeezed (its columns keep their proportions).
constexpr int64_t kMaxTableWidth = 1 << 26;
constexpr int32_t kLinkColor = 0x0000EE;
constexpr int32_t kBorderColor = 0x808080;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

int ToInt(const std::string& s, int fallback) {
  size_t i = 0;
  while (i < s.size() && IsSpace(s[i])) ++i;
  if (i >= s.size() ||
      !(std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '-' || s[i] == '+'))
    return fallback;
  const long v = std::strtol(s.c_str() + i, nullptr, 10);
  return static_cast<int>(std::clamp(v, -100000L, 100000L));
}

// A length attribute: pixels, or a percentage of `whole`; -1 when absent or not understood.
int Length(const TNode& n, const char* name, int whole) {
  const std::string v = n.Attribute(name);
  const int k = ToInt(v, -1);
  if (k < 0) return -1;
  if (v.find('%') != std::string::npos)
    return static_cast<int>(std::min<int64_t>(int64_t{whole} * k / 100, kMaxLength));
  return std::min(k, kMaxLength);
}

// Font size attribute 1..7 (or relative, +1 / -2) to pixels.
int FontSizePx(const std::string& v, int current) {
  static const int kSizes[] = {10, 13, 16, 18, 24, 32, 48};
  int k = ToInt(v, 0);
  if (!v.empty() && (v.find_first_not_of(" ") != std::string::npos) &&
      (v[v.find_first_not_of(" ")] == '+' || v[v.find_first_not_of(" ")] == '-'))
    k = 3 + k;
  else if (k == 0)
    return current;
  return kSizes[std::clamp(k, 1, 7) - 1];
}

int AlignOf(const TNode& n, int inherited) {
  const std::string a = core::LowerAscii(n.Attribute("align"));
  if (a == "center" || a == "middle") return 1;
  if (a == "right") return 2;
  if (a == "left") return 0;
  return inherited;
}

struct TFlow {
  int X = 0, Width = 0, Y = 0;
  int Align = 0;             // 0 left, 1 centre, 2 right
  std::vector<size_t> Line;  // boxes of the open line
  int LineX = 0, LineHeight = 0;
  bool PendingSpace = false;
  int LastSpace = INT_MAX;  // vertical space already left above (no margin at a flow's top)
  int Right = 0;            // the rightmost extent laid out
};

class TLayouter {
 public:
  TLayouter(TTextMetrics& metrics, const TImageSizer& sizer, TLayout& out)
      : metrics_(metrics), sizer_(sizer), out_(out) {}

  void Run(const TNode& doc, int width, TTextStyle base) {
    TFlow f;
    f.X = 8;
    f.Width = std::max(1, width - 16);
    f.Y = 8;
    f.Right = f.X;
    Walk(doc, f, base, {}, 0);
    EndLine(f, false);
    out_.Height = f.Y + 8;
    out_.Width = f.Right + 8;
  }

 private:
  int SpaceWidth(const TTextStyle& s) { return metrics_.TextWidth(" ", s); }

  void Space(TFlow& f, int amount) {
    EndLine(f, false);
    if (f.LastSpace < amount) {
      f.Y += amount - f.LastSpace;
      f.LastSpace = amount;
    }
  }

  void EndLine(TFlow& f, bool forced) {
    if (f.Line.empty()) {
      if (forced) {
        f.Y += forcedHeight_;
        f.LastSpace = 0;
      }
      f.PendingSpace = false;
      return;
    }
    const int shift = f.Align == 0 ? 0 : std::max(0, f.Width - f.LineX) / (f.Align == 1 ? 2 : 1);
    for (size_t i : f.Line) {
      TBox& b = out_.Boxes[i];
      b.Y = f.Y + f.LineHeight - b.Height;
      b.X += shift;
      f.Right = std::max(f.Right, b.X + b.Width);
    }
    f.Y += f.LineHeight;
    f.Line.clear();
    f.LineX = 0;
    f.LineHeight = 0;
    f.PendingSpace = false;
    f.LastSpace = 0;
    ++line_;
  }

  // Places an inline item of that size, on a new line when it does not fit.
  void Place(TFlow& f, TBox box, int spaceWidth) {
    int gap = f.Line.empty() ? 0 : spaceWidth;
    if (!f.Line.empty() && f.LineX + gap + box.Width > f.Width) {
      EndLine(f, false);
      gap = 0;
    }
    box.SpaceBefore = gap > 0;
    box.X = f.X + f.LineX + gap;
    box.Line = line_;
    f.LineX += gap + box.Width;
    f.LineHeight = std::max(f.LineHeight, box.Height);
    f.Line.push_back(out_.Boxes.size());
    out_.Boxes.push_back(std::move(box));
    f.PendingSpace = false;
  }

  void Text(TFlow& f, const std::string& text, const TTextStyle& s, const std::string& href) {
    size_t i = 0;
    while (i < text.size()) {
      if (IsSpace(text[i])) {
        f.PendingSpace = true;
        ++i;
        continue;
      }
      size_t e = i;
      while (e < text.size() && !IsSpace(text[e])) ++e;
      TBox b;
      b.Kind = TBox::kText;
      b.Text = text.substr(i, e - i);
      b.Width = metrics_.TextWidth(b.Text, s);
      b.Height = metrics_.LineHeight(s);
      b.Style = s;
      b.Href = href;
      Place(f, std::move(b), f.PendingSpace ? SpaceWidth(s) : 0);
      i = e;
    }
  }

  void Block(const TNode& n, TFlow& f, const TTextStyle& s, const std::string& href, int depth,
             int margin, int align) {
    Space(f, margin);
    const int saved = f.Align;
    f.Align = align;
    Children(n, f, s, href, depth);
    EndLine(f, false);
    f.Align = saved;
    Space(f, margin);
  }

  void Children(const TNode& n, TFlow& f, const TTextStyle& s, const std::string& href, int depth) {
    for (const auto& c : n.Children) Walk(*c, f, s, href, depth + 1);
  }

  void Walk(const TNode& n, TFlow& f, TTextStyle s, std::string href, int depth) {
    if (n.Tag.empty()) {
      Text(f, n.Text, s, href);
      return;
    }
    if (depth > kMaxDepth + 2) return;
    const std::string& t = n.Tag;
    if (t == "style" || t == "script" || t == "title" || t == "head" || t == "meta") return;
    if (t == "b" || t == "strong") s.Bold = true;
    if (t == "i" || t == "em") s.Italic = true;
    if (t == "u") s.Underline = true;
    if (t == "font") {
      if (const int32_t c = ParseColor(n.Attribute("color")); c != kNoColor) s.Color = c;
      if (n.HasAttribute("size")) s.SizePx = FontSizePx(n.Attribute("size"), s.SizePx);
      if (n.HasAttribute("face")) {
        std::string face = n.Attribute("face");
        face = face.substr(0, face.find(','));
        if (!face.empty()) s.Face = face;
      }
    }
    if (t == "a" && n.HasAttribute("href")) {
      href = n.Attribute("href");
      s.Color = kLinkColor;
      s.Underline = true;
    }
    if (t == "body") {
      if (const int32_t c = ParseColor(n.Attribute("bgcolor")); c != kNoColor) out_.Background = c;
      if (const int32_t c = ParseColor(n.Attribute("text")); c != kNoColor) s.Color = c;
    }
    forcedHeight_ = metrics_.LineHeight(s);
    if (t == "br") {
      EndLine(f, true);
      return;
    }
    if (t == "hr") {
      Space(f, 6);
      TBox b;
      b.Kind = TBox::kRule;
      b.X = f.X;
      b.Y = f.Y;
      b.Width = f.Width;
      b.Height = 2;
      b.Color = kBorderColor;
      out_.Boxes.push_back(b);
      f.Y += 2;
      f.LastSpace = 0;
      f.Right = std::max(f.Right, f.X + f.Width);
      Space(f, 6);
      return;
    }
    if (t == "img") {
      Image(n, f, href);
      return;
    }
    if (t == "table") {
      EndLine(f, false);
      Table(n, f, s, depth);
      return;
    }
    if (t == "h1" || t == "h2" || t == "h3" || t == "h4" || t == "h5" || t == "h6") {
      static const int kSizes[] = {32, 24, 19, 16, 13, 11};
      s.Bold = true;
      s.SizePx = kSizes[t[1] - '1'];
      Block(n, f, s, href, depth, s.SizePx * 2 / 3, AlignOf(n, f.Align));
      return;
    }
    if (t == "p") {
      Block(n, f, s, href, depth, s.SizePx, AlignOf(n, f.Align));
      return;
    }
    if (t == "center") {
      Block(n, f, s, href, depth, 0, 1);
      return;
    }
    if (t == "div" || t == "li" || t == "ul" || t == "ol" || t == "blockquote" || t == "pre" ||
        t == "tr" || t == "td" || t == "th" || t == "body" || t == "html" || t == "caption") {
      Block(n, f, s, href, depth, (t == "ul" || t == "ol") ? s.SizePx : 0, AlignOf(n, f.Align));
      return;
    }
    Children(n, f, s, href, depth);
  }

  void Image(const TNode& n, TFlow& f, const std::string& href) {
    const std::string src = n.Attribute("src");
    int w = Length(n, "width", f.Width), h = Length(n, "height", f.Width);
    if (w < 0 || h < 0) {
      auto [iw, ih] = sizer_ && !src.empty() ? sizer_(src) : std::pair<int, int>{0, 0};
      if (w < 0 && h < 0) {
        w = iw;
        h = ih;
      } else if (w < 0) {
        w = ih > 0 ? static_cast<int>(int64_t{iw} * h / ih) : iw;
      } else {
        h = iw > 0 ? static_cast<int>(int64_t{ih} * w / iw) : ih;
      }
    }
    TBox b;
    b.Kind = TBox::kImage;
    b.Width = std::clamp(w, 0, kMaxLength);
    b.Height = std::clamp(h, 0, kMaxLength);
    b.Src = src;
    b.Href = href;
    Place(f, std::move(b), f.PendingSpace ? SpaceWidth(TTextStyle{}) : 0);
  }

  struct TCell {
    const TNode* Node;
    const TNode* Row;
  };

  static void CollectRows(const TNode& table, std::vector<std::vector<TCell>>& rows, int depth) {
    for (const auto& c : table.Children) {
      if (c->Tag == "tr") {
        rows.emplace_back();
        for (const auto& d : c->Children)
          if (d->Tag == "td" || d->Tag == "th") rows.back().push_back({d.get(), c.get()});
      } else if ((c->Tag == "tbody" || c->Tag == "thead" || c->Tag == "tfoot") && depth < 4) {
        CollectRows(*c, rows, depth + 1);
      } else if (c->Tag == "td" || c->Tag == "th") {
        // A cell outside a row starts one.
        rows.push_back({{c.get(), &table}});
      }
    }
  }

  // Lays a cell's content out in its own flow; returns the flow after it.
  TFlow Cell(const TNode& cell, int x, int y, int width, TTextStyle s, int depth) {
    if (cell.Tag == "th") s.Bold = true;
    TFlow f;
    f.X = x;
    f.Y = y;
    f.Width = std::max(1, width);
    f.Right = x;
    f.Align = AlignOf(cell, cell.Tag == "th" ? 1 : 0);
    Children(cell, f, s, {}, depth);
    EndLine(f, false);
    // A paragraph's bottom margin does not widen the cell.
    if (f.LastSpace != INT_MAX) f.Y -= f.LastSpace;
    return f;
  }

  // The narrowest and widest width of a cell's content.
  std::pair<int, int> Measure(const TNode& cell, const TTextStyle& s, int depth) {
    if (auto it = measures_.find(&cell); it != measures_.end()) return it->second;
    const size_t mark = out_.Boxes.size();
    const int line = line_;
    const TFlow narrow = Cell(cell, 0, 0, 1, s, depth);
    const TFlow wide = Cell(cell, 0, 0, kUnbounded, s, depth);
    out_.Boxes.resize(mark);
    line_ = line;
    const std::pair<int, int> m{narrow.Right, std::max(narrow.Right, wide.Right)};
    measures_[&cell] = m;
    return m;
  }

  // A table's spacing as its attributes give it, and the width its columns may share.
  struct TTableBox {
    int Border = 0, Spacing = 0, Padding = 0;
    int CellBorder = 0;   // 1 around each cell of a table with a border
    int Inner = 0;        // a cell's padding and border on both sides
    int Extra = 0;        // the table's own width besides its columns
    int GivenWidth = -1;  // the width attribute, -1 when absent
    int Avail = 0;        // what the columns may take together
  };

  static TTableBox TableBox(const TNode& table, size_t columns, int flowWidth) {
    TTableBox b;
    b.Border =
        table.HasAttribute("border") ? std::clamp(ToInt(table.Attribute("border"), 1), 0, 100) : 0;
    b.Spacing = std::clamp(ToInt(table.Attribute("cellspacing"), 2), 0, 1000);
    b.Padding = std::clamp(ToInt(table.Attribute("cellpadding"), 1), 0, 1000);
    b.CellBorder = b.Border > 0 ? 1 : 0;
    b.Inner = 2 * b.Padding + 2 * b.CellBorder;
    b.Extra = static_cast<int>(std::min<int64_t>(
        int64_t{b.Spacing} * static_cast<int64_t>(columns + 1) + 2 * b.Border, kMaxTableWidth));
    b.GivenWidth = Length(table, "width", flowWidth);
    b.Avail = std::max(0, (b.GivenWidth >= 0 ? b.GivenWidth : flowWidth) - b.Extra);
    return b;
  }

  // Each column's narrowest and widest width (a cell's padding and border included) and the
  // width its cells give (-1: none).
  struct TColumnNeeds {
    std::vector<int> Min, Max, Fixed;
  };

  TColumnNeeds MeasureColumns(const std::vector<std::vector<TCell>>& rows, size_t columns,
                              const TTableBox& box, const TTextStyle& s, int depth) {
    TColumnNeeds needs{std::vector<int>(columns, 0), std::vector<int>(columns, 0),
                       std::vector<int>(columns, -1)};
    for (const auto& r : rows)
      for (size_t c = 0; c < r.size(); ++c) {
        const auto [mn, mx] = Measure(*r[c].Node, s, depth);
        needs.Min[c] = std::max(needs.Min[c], mn + box.Inner);
        needs.Max[c] = std::max(needs.Max[c], mx + box.Inner);
        const int w = Length(*r[c].Node, "width", box.Avail);
        if (w >= 0)
          needs.Fixed[c] = std::max(
              needs.Fixed[c],
              w + (r[c].Node->Attribute("width").find('%') == std::string::npos ? box.Inner : 0));
      }
    // A column given a width is that wide, unless its content needs more.
    for (size_t c = 0; c < columns; ++c)
      if (needs.Fixed[c] >= 0) needs.Max[c] = needs.Min[c] = std::max(needs.Min[c], needs.Fixed[c]);
    return needs;
  }

  // A table wider than its content: the columns without a width share the rest.
  static void ShareRest(std::vector<int>& widths, const TColumnNeeds& needs, int64_t rest) {
    const size_t columns = widths.size();
    std::vector<size_t> free;
    for (size_t c = 0; c < columns; ++c)
      if (needs.Fixed[c] < 0) free.push_back(c);
    if (free.empty())
      for (size_t c = 0; c < columns; ++c) free.push_back(c);
    int64_t freeMax = 0;
    for (size_t c : free) freeMax += needs.Max[c];
    int64_t given = 0;
    for (size_t k = 0; k < free.size(); ++k) {
      const int64_t add = k + 1 == free.size() ? rest - given
                          : freeMax > 0        ? rest * needs.Max[free[k]] / freeMax
                                               : rest / static_cast<int64_t>(free.size());
      widths[free[k]] += static_cast<int>(add);
      given += add;
    }
  }

  // The columns' widths: their widest when that fits, their narrowest when even that does not,
  // in between in proportion otherwise; a table too wide for the page is squeezed.
  static std::vector<int> ColumnWidths(const TColumnNeeds& needs, const TTableBox& box) {
    const size_t columns = needs.Min.size();
    std::vector<int> widths(columns);
    int64_t sumMin = 0, sumMax = 0;
    for (size_t c = 0; c < columns; ++c) {
      sumMin += needs.Min[c];
      sumMax += needs.Max[c];
    }
    if (sumMax <= box.Avail) {
      widths = needs.Max;
      if (box.GivenWidth >= 0 && sumMax < box.Avail) ShareRest(widths, needs, box.Avail - sumMax);
    } else if (sumMin >= box.Avail) {
      widths = needs.Min;
    } else {
      for (size_t c = 0; c < columns; ++c)
        widths[c] =
            needs.Min[c] + static_cast<int>((box.Avail - sumMin) * (needs.Max[c] - needs.Min[c]) /
                                            std::max<int64_t>(1, sumMax - sumMin));
    }
    int64_t total = box.Extra;
    for (int w : widths) total += w;
    if (total > kMaxTableWidth)
      for (int& w : widths) w = static_cast<int>(int64_t{w} * kMaxTableWidth / total);
    return widths;
  }

  void Table(const TNode& table, TFlow& f, const TTextStyle& s, int depth) {
    std::vector<std::vector<TCell>> rows;
    CollectRows(table, rows, 0);
    size_t columns = 0;
    for (const auto& r : rows) columns = std::max(columns, r.size());
    const TTableBox box = TableBox(table, columns, f.Width);
    const std::vector<int> widths = ColumnWidths(MeasureColumns(rows, columns, box, s, depth), box);
    PlaceTable(table, rows, widths, box, f, s, depth);
  }

  // The table's left edge: its own alignment, else the flow's.
  static int TableLeft(const TNode& table, const TFlow& f, int tableWidth) {
    int x0 = f.X;
    const int align = AlignOf(table, 0);
    if (align == 0 && f.Align != 0 && f.Width > tableWidth)
      x0 += (f.Width - tableWidth) / (f.Align == 1 ? 2 : 1);
    else if (align != 0 && f.Width > tableWidth)
      x0 += (f.Width - tableWidth) / (align == 1 ? 2 : 1);
    return x0;
  }

  // Lays the rows out down the flow, inside the table's fill and frame.
  void PlaceTable(const TNode& table, const std::vector<std::vector<TCell>>& rows,
                  const std::vector<int>& widths, const TTableBox& box, TFlow& f,
                  const TTextStyle& s, int depth) {
    int tableWidth = box.Extra;
    for (int w : widths) tableWidth += w;
    const int x0 = TableLeft(table, f, tableWidth);
    const int top = f.Y;
    const size_t tableFill = out_.Boxes.size();
    out_.Boxes.push_back(Fill(ParseColor(table.Attribute("bgcolor"))));
    int y = top + box.Border + box.Spacing;
    for (const auto& r : rows) y += PlaceRow(r, x0, y, widths, box, f, s, depth) + box.Spacing;
    const int bottom = y + box.Border;
    TBox& fill = out_.Boxes[tableFill];
    fill.X = x0;
    fill.Y = top;
    fill.Width = tableWidth;
    fill.Height = bottom - top;
    if (box.Border > 0) out_.Boxes.push_back(Frame(x0, top, tableWidth, bottom - top, box.Border));
    f.Y = bottom;
    f.LastSpace = 0;
    f.Right = std::max(f.Right, x0 + tableWidth);
  }

  // A cell laid out in its row: its fill, its boxes [First, Last), and the height it needs.
  struct TPlaced {
    size_t Fill, First, Last;
    int X, Width, Height;
    const TNode* Node;
  };

  // Lays a row's cells out side by side, then gives each the row's height and its vertical
  // alignment in it; returns the row's height.
  int PlaceRow(const std::vector<TCell>& r, int x0, int y, const std::vector<int>& widths,
               const TTableBox& box, TFlow& f, const TTextStyle& s, int depth) {
    int x = x0 + box.Border + box.Spacing;
    int rowHeight = 0;
    std::vector<TPlaced> placed;
    for (size_t c = 0; c < r.size(); ++c) {
      TPlaced p;
      p.Fill = out_.Boxes.size();
      int32_t color = ParseColor(r[c].Node->Attribute("bgcolor"));
      if (color == kNoColor) color = ParseColor(r[c].Row->Attribute("bgcolor"));
      out_.Boxes.push_back(Fill(color));
      p.First = out_.Boxes.size();
      const int contentTop = y + box.Padding + box.CellBorder;
      const TFlow cf = Cell(*r[c].Node, x + box.Padding + box.CellBorder, contentTop,
                            widths[c] - box.Inner, s, depth);
      p.Last = out_.Boxes.size();
      p.X = x;
      p.Width = widths[c];
      p.Height = cf.Y - contentTop + box.Inner;
      p.Node = r[c].Node;
      const int h = Length(*r[c].Node, "height", 0);
      p.Height = std::max(p.Height, h);
      rowHeight = std::max(rowHeight, p.Height);
      placed.push_back(p);
      f.Right = std::max(f.Right, cf.Right);
      x += widths[c] + box.Spacing;
    }
    for (const TPlaced& p : placed) FitToRow(p, y, rowHeight, box.CellBorder);
    return rowHeight;
  }

  // Moves a placed cell's content down by its vertical alignment and sizes its fill (and frame)
  // to the row.
  void FitToRow(const TPlaced& p, int y, int rowHeight, int cellBorder) {
    std::string v = p.Node->Attribute("valign");
    if (v.empty()) v = p.Node->Parent ? p.Node->Parent->Attribute("valign") : "";
    const int free = rowHeight - p.Height;
    const int shift = v == "top" ? 0 : v == "bottom" ? free : free / 2;
    for (size_t i = p.First; i < p.Last; ++i) out_.Boxes[i].Y += shift;
    TBox& fill = out_.Boxes[p.Fill];
    fill.X = p.X;
    fill.Y = y;
    fill.Width = p.Width;
    fill.Height = rowHeight;
    if (cellBorder) out_.Boxes.push_back(Frame(p.X, y, p.Width, rowHeight, 1));
  }

  static TBox Fill(int32_t color) {
    TBox b;
    b.Kind = TBox::kFill;
    b.Color = color;
    return b;
  }
  static TBox Frame(int x, int y, int w, int h, int thickness) {
    TBox b;
    b.Kind = TBox::kFrame;
    b.X = x;
    b.Y = y;
    b.Width = w;
    b.Height = h;
    b.Thickness = thickness;
    b.Color = kBorderColor;
    return b;
  }

  TTextMetrics& metrics_;
  const TImageSizer& sizer_;
  TLayout& out_;
  int line_ = 0;
  int forcedHeight_ = 16;
  std::map<const TNode*, std::pair<int, int>> measures_;
};

// The font of body and cells from a style block ("font-family: Arial, ...; font-size: 12px").
void ApplyStyleBlocks(const TNode& n, TTextStyle& s, int depth) {
  if (depth > kMaxDepth + 2) return;
  if (n.Tag == "style") {
    std::string css;
    for (const auto& c : n.Children) css += c->Text;
    size_t rule = 0;
    while ((rule = css.find('{', rule)) != std::string::npos) {
      const size_t selStart = css.rfind('}', rule);
      const std::string selector =
          css.substr(selStart == std::string::npos ? 0 : selStart + 1,
                     rule - (selStart == std::string::npos ? 0 : selStart + 1));
      const size_t end = std::min(css.find('}', rule), css.size());
      const std::string body = css.substr(rule + 1, end - rule - 1);
      if (selector.find("body") != std::string::npos || selector.find("td") != std::string::npos) {
        auto value = [&body](const char* name) -> std::string {
          const size_t p = body.find(name);
          if (p == std::string::npos) return {};
          const size_t colon = body.find(':', p);
          if (colon == std::string::npos) return {};
          const size_t stop = body.find(';', colon);
          std::string v =
              body.substr(colon + 1, (stop == std::string::npos ? body.size() : stop) - colon - 1);
          v = v.substr(0, v.find(','));
          v.erase(std::remove(v.begin(), v.end(), '"'), v.end());
          v.erase(std::remove(v.begin(), v.end(), '\''), v.end());
          while (!v.empty() && IsSpace(v.back())) v.pop_back();
          while (!v.empty() && IsSpace(v.front())) v.erase(v.begin());
          return v;
        };
        if (std::string family = value("font-family"); !family.empty()) s.Face = family;
        if (std::string size = value("font-size"); !size.empty()) {
          const int k = ToInt(size, 0);
          if (k > 0) s.SizePx = std::min(size.find("pt") != std::string::npos ? k * 4 / 3 : k, 400);
        }
      }
      rule = end == css.size() ? end : end + 1;
    }
    return;
  }
  for (const auto& c : n.Children) ApplyStyleBlocks(*c, s, depth + 1);
}

}  // namespace

std::vector<int> TTextMetrics::CharEnds(std::string_view utf8, const TTextStyle& style) {
  std::vector<int> ends;
  int x = 0;
  for (size_t i = 0; i < utf8.size();) {
    size_t e = i + 1;
    while (e < utf8.size() && core::IsUtf8Continuation(utf8[e])) ++e;
    x += TextWidth(utf8.substr(i, e - i), style);
    ends.push_back(x);
    i = e;
  }
  return ends;
}

TLayout Layout(const TNode& document, int width, TTextMetrics& metrics,
               const TImageSizer& imageSize) {
  TLayout out;
  TTextStyle base;
  ApplyStyleBlocks(document, base, 0);
  TLayouter(metrics, imageSize, out).Run(document, width, base);
  // Cells and tables without a colour keep no fill.
  std::erase_if(out.Boxes,
                [](const TBox& b) { return b.Kind == TBox::kFill && b.Color == kNoColor; });
  return out;
}

TTextPos HitTest(const TLayout& layout, int x, int y, TTextMetrics& metrics) {
  int best = -1, bestDy = INT_MAX;
  for (size_t i = 0; i < layout.Boxes.size(); ++i) {
    const TBox& b = layout.Boxes[i];
    if (b.Kind != TBox::kText) continue;
    const int dy = y < b.Y ? b.Y - y : y >= b.Y + b.Height ? y - (b.Y + b.Height) + 1 : 0;
    const bool sameColumn = x >= b.X - 4;
    if (dy < bestDy || (dy == bestDy && best >= 0 && sameColumn &&
                        (layout.Boxes[static_cast<size_t>(best)].X > x - 4 &&
                         layout.Boxes[static_cast<size_t>(best)].X > b.X))) {
      bestDy = dy;
      best = static_cast<int>(i);
    }
  }
  if (best < 0) return {};
  // On that line: the word under x, or the nearest one.
  const int line = layout.Boxes[static_cast<size_t>(best)].Line;
  int bestDx = INT_MAX;
  for (size_t i = 0; i < layout.Boxes.size(); ++i) {
    const TBox& b = layout.Boxes[i];
    if (b.Kind != TBox::kText || b.Line != line) continue;
    const int dx = x < b.X ? b.X - x : x >= b.X + b.Width ? x - (b.X + b.Width) + 1 : 0;
    if (dx < bestDx) {
      bestDx = dx;
      best = static_cast<int>(i);
    }
  }
  const TBox& b = layout.Boxes[static_cast<size_t>(best)];
  // The character boundary nearest to x, the word measured once.
  const std::vector<int> ends = metrics.CharEnds(b.Text, b.Style);
  int offset = 0, bestD = std::abs(x - b.X);
  size_t character = 0;
  for (size_t k = 1; k <= b.Text.size() && character < ends.size(); ++k) {
    if (k < b.Text.size() && core::IsUtf8Continuation(b.Text[k])) continue;
    const int d = std::abs(x - (b.X + ends[character++]));
    if (d < bestD) {
      bestD = d;
      offset = static_cast<int>(k);
    }
  }
  return {best, offset};
}

std::string TextBetween(const TLayout& layout, TTextPos from, TTextPos to) {
  if (to < from) std::swap(from, to);
  std::string out;
  if (from.Box < 0) return out;
  int prev = -1;
  const int last = std::min(to.Box, static_cast<int>(layout.Boxes.size()) - 1);
  for (int i = from.Box; i <= last; ++i) {
    const TBox& b = layout.Boxes[static_cast<size_t>(i)];
    if (b.Kind != TBox::kText) continue;
    const size_t start = i == from.Box ? std::min<size_t>(from.Offset, b.Text.size()) : 0;
    const size_t end = i == to.Box ? std::min<size_t>(to.Offset, b.Text.size()) : b.Text.size();
    if (prev >= 0) {
      if (layout.Boxes[static_cast<size_t>(prev)].Line != b.Line)
        out += "\r\n";
      else if (b.SpaceBefore)
        out += ' ';
    }
    if (end > start) out += b.Text.substr(start, end - start);
    prev = i;
  }
  return out;
}

std::string LinkAt(const TLayout& layout, int x, int y) {
  for (const TBox& b : layout.Boxes)
    if (!b.Href.empty() && x >= b.X && x < b.X + b.Width && y >= b.Y && y < b.Y + b.Height)
      return b.Href;
  return {};
}

}  // namespace html
