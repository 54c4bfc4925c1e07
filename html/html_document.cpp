#include "html/html_document.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "core/text.h"

namespace html {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Length of a valid UTF-8 sequence at s[i], or 0.
size_t Utf8Length(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if (!core::IsUtf8Continuation(s[i + k])) return 0;
  if (n == 2 && c < 0xC2) return 0;
  return n;
}

// Valid UTF-8 of a page whose bytes may be Windows-1252 (the help pages are written so).
std::string ToUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const size_t n = Utf8Length(s, i);
    if (n) {
      out.append(s.substr(i, n));
      i += n;
    } else {
      core::AppendUtf8(out, core::Cp1252ToCodePoint(static_cast<unsigned char>(s[i])));
      ++i;
    }
  }
  return out;
}

struct TNamedRef {
  const char* Name;
  uint32_t Code;
};
constexpr TNamedRef kNamedRefs[] = {
    {"amp", '&'},       {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", 0xA0},     {"copy", 0xA9},    {"reg", 0xAE},     {"deg", 0xB0},     {"plusmn", 0xB1},
    {"micro", 0xB5},    {"middot", 0xB7},  {"laquo", 0xAB},   {"raquo", 0xBB},   {"sup2", 0xB2},
    {"frac12", 0xBD},   {"Agrave", 0xC0},  {"Acirc", 0xC2},   {"Ccedil", 0xC7},  {"Egrave", 0xC8},
    {"Eacute", 0xC9},   {"Ecirc", 0xCA},   {"Icirc", 0xCE},   {"Ocirc", 0xD4},   {"Ugrave", 0xD9},
    {"agrave", 0xE0},   {"aacute", 0xE1},  {"acirc", 0xE2},   {"auml", 0xE4},    {"ccedil", 0xE7},
    {"egrave", 0xE8},   {"eacute", 0xE9},  {"ecirc", 0xEA},   {"euml", 0xEB},    {"icirc", 0xEE},
    {"iuml", 0xEF},     {"ocirc", 0xF4},   {"ouml", 0xF6},    {"ugrave", 0xF9},  {"ucirc", 0xFB},
    {"uuml", 0xFC},     {"szlig", 0xDF},   {"times", 0xD7},   {"divide", 0xF7},  {"euro", 0x20AC},
    {"hellip", 0x2026}, {"ndash", 0x2013}, {"mdash", 0x2014}, {"lsquo", 0x2018}, {"rsquo", 0x2019},
    {"ldquo", 0x201C},  {"rdquo", 0x201D}, {"oelig", 0x153},  {"OElig", 0x152},  {"prime", 0x2032},
    {"Prime", 0x2033},
};

bool IsVoid(const std::string& tag) {
  static const char* const kVoid[] = {"br",  "hr",   "img",  "meta", "link",  "input",
                                      "col", "area", "base", "wbr",  "param", "source"};
  for (const char* v : kVoid)
    if (tag == v) return true;
  return false;
}

bool IsBlockStart(const std::string& tag) {
  static const char* const kBlocks[] = {"p",  "div", "table",  "h1",  "h2",
                                        "h3", "h4",  "h5",     "h6",  "ul",
                                        "ol", "hr",  "center", "pre", "blockquote"};
  for (const char* b : kBlocks)
    if (tag == b) return true;
  return false;
}

class TParser {
 public:
  explicit TParser(std::string_view html) : src_(html) {
    root_ = std::make_unique<TNode>();
    root_->Tag = "#document";
    stack_.push_back(root_.get());
  }

  std::unique_ptr<TNode> Run() {
    while (pos_ < src_.size()) {
      if (src_[pos_] == '<' && TryMarkup()) continue;
      const size_t next = src_.find('<', pos_ + 1);
      const size_t end = next == std::string_view::npos ? src_.size() : next;
      AddText(src_.substr(pos_, end - pos_));
      pos_ = end;
    }
    return std::move(root_);
  }

 private:
  TNode* Top() { return stack_.back(); }

  void AddText(std::string_view raw) {
    if (raw.empty()) return;
    TNode* top = Top();
    if (!top->Children.empty() && top->Children.back()->Tag.empty()) {
      top->Children.back()->Text += DecodeReferences(raw);
      return;
    }
    auto n = std::make_unique<TNode>();
    n->Text = DecodeReferences(raw);
    n->Parent = top;
    top->Children.push_back(std::move(n));
  }

  // At a '<': a tag, an end tag, a comment or a declaration. False when it is a plain '<'.
  bool TryMarkup() {
    const std::string_view rest = src_.substr(pos_);
    if (rest.starts_with("<!--")) {
      const size_t e = src_.find("-->", pos_ + 4);
      pos_ = e == std::string_view::npos ? src_.size() : e + 3;
      return true;
    }
    if (rest.size() >= 2 && (rest[1] == '!' || rest[1] == '?')) {
      const size_t e = src_.find('>', pos_);
      pos_ = e == std::string_view::npos ? src_.size() : e + 1;
      return true;
    }
    const bool closing = rest.size() >= 2 && rest[1] == '/';
    size_t i = pos_ + (closing ? 2 : 1);
    if (i >= src_.size() || !std::isalpha(static_cast<unsigned char>(src_[i]))) return false;
    const size_t nameStart = i;
    while (i < src_.size() && !IsSpace(src_[i]) && src_[i] != '>' && src_[i] != '/') ++i;
    const std::string tag = core::LowerAscii(src_.substr(nameStart, i - nameStart));
    std::vector<std::pair<std::string, std::string>> attributes;
    bool selfClosing = false;
    while (i < src_.size() && src_[i] != '>') {
      if (IsSpace(src_[i])) {
        ++i;
        continue;
      }
      if (src_[i] == '/') {
        selfClosing = true;
        ++i;
        continue;
      }
      const size_t a = i;
      while (i < src_.size() && !IsSpace(src_[i]) && src_[i] != '>' && src_[i] != '=' &&
             !(src_[i] == '/' && i + 1 < src_.size() && src_[i + 1] == '>'))
        ++i;
      std::string name = core::LowerAscii(src_.substr(a, i - a));
      if (name.empty()) name = std::string(1, src_[i++]);  // a stray '=': skipped as a name
      while (i < src_.size() && IsSpace(src_[i])) ++i;
      std::string value;
      if (i < src_.size() && src_[i] == '=') {
        ++i;
        while (i < src_.size() && IsSpace(src_[i])) ++i;
        if (i < src_.size() && (src_[i] == '"' || src_[i] == '\'')) {
          const char q = src_[i++];
          const size_t e = src_.find(q, i);
          const size_t end = e == std::string_view::npos ? src_.size() : e;
          value = DecodeReferences(src_.substr(i, end - i));
          i = end == src_.size() ? end : end + 1;
        } else {
          const size_t v = i;
          while (i < src_.size() && !IsSpace(src_[i]) && src_[i] != '>') ++i;
          value = DecodeReferences(src_.substr(v, i - v));
        }
      }
      selfClosing = false;
      attributes.emplace_back(std::move(name), std::move(value));
    }
    if (i >= src_.size()) return false;  // cut off by the end of the page: shown as text
    pos_ = i + 1;
    if (closing)
      Close(tag);
    else
      Open(tag, std::move(attributes), selfClosing);
    return true;
  }

  // Closes the innermost open element of that name and those opened inside it; an end tag
  // with nothing open to match is ignored. Tables bound the search so that a stray </td>
  // does not close an outer table's cell.
  void Close(const std::string& tag) {
    for (size_t k = stack_.size(); k-- > 1;) {
      if (stack_[k]->Tag == tag) {
        stack_.resize(k);
        return;
      }
      if (stack_[k]->Tag == "table" && tag != "table") return;
    }
  }

  // Ends the open elements an opening tag implies (a new cell ends the previous one, a block
  // ends an open paragraph).
  void CloseImplied(const std::string& tag) {
    auto closeUpTo = [this](std::initializer_list<const char*> names,
                            std::initializer_list<const char*> stops) {
      for (size_t k = stack_.size(); k-- > 1;) {
        const std::string& t = stack_[k]->Tag;
        for (const char* s : stops)
          if (t == s) return;
        for (const char* n : names)
          if (t == n) {
            stack_.resize(k);
            return;
          }
      }
    };
    if (tag == "td" || tag == "th") closeUpTo({"td", "th"}, {"tr", "table"});
    if (tag == "tr") closeUpTo({"tr"}, {"table"});
    if (tag == "li") closeUpTo({"li"}, {"ul", "ol", "table"});
    if (IsBlockStart(tag)) closeUpTo({"p"}, {"td", "th", "table", "div", "li"});
  }

  void Open(const std::string& tag, std::vector<std::pair<std::string, std::string>> attributes,
            bool selfClosing) {
    CloseImplied(tag);
    auto n = std::make_unique<TNode>();
    n->Tag = tag;
    n->Attributes = std::move(attributes);
    TNode* top = Top();
    n->Parent = top;
    TNode* node = n.get();
    top->Children.push_back(std::move(n));
    if (tag == "style" || tag == "script" || tag == "title" || tag == "textarea") {
      // Raw text up to the end tag.
      std::string end = "</" + tag;
      size_t e = pos_;
      while (true) {
        e = src_.find('<', e);
        if (e == std::string_view::npos || core::LowerAscii(src_.substr(e, end.size())) == end)
          break;
        ++e;
      }
      const size_t stop = e == std::string_view::npos ? src_.size() : e;
      auto text = std::make_unique<TNode>();
      text->Text = std::string(src_.substr(pos_, stop - pos_));
      text->Parent = node;
      node->Children.push_back(std::move(text));
      pos_ = stop;
      if (stop < src_.size()) {
        const size_t gt = src_.find('>', stop);
        pos_ = gt == std::string_view::npos ? src_.size() : gt + 1;
      }
      return;
    }
    if (IsVoid(tag) || selfClosing) return;
    if (static_cast<int>(stack_.size()) <= kMaxDepth) stack_.push_back(node);
  }

  std::string_view src_;
  size_t pos_ = 0;
  std::unique_ptr<TNode> root_;
  std::vector<TNode*> stack_;
};

}  // namespace

std::string TNode::Attribute(std::string_view name) const {
  for (const auto& [n, v] : Attributes)
    if (n == name) return v;
  return {};
}

bool TNode::HasAttribute(std::string_view name) const {
  for (const auto& a : Attributes)
    if (a.first == name) return true;
  return false;
}

std::string DecodeReferences(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '&') {
      const size_t n = Utf8Length(text, i);
      if (n) {
        out.append(text.substr(i, n));
        i += n;
      } else {
        core::AppendUtf8(out, static_cast<unsigned char>(text[i++]));
      }
      continue;
    }
    const size_t semi = text.find(';', i + 1);
    if (semi != std::string_view::npos && semi - i <= 32) {
      const std::string_view name = text.substr(i + 1, semi - i - 1);
      bool done = false;
      if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string digits(name.substr(hex ? 2 : 1));
        const bool valid =
            !digits.empty() && std::all_of(digits.begin(), digits.end(), [hex](char c) {
              return hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                         : std::isdigit(static_cast<unsigned char>(c)) != 0;
            });
        if (valid) {
          // NUL, like a surrogate or a value past U+10FFFF, is shown as U+FFFD.
          const unsigned long cp =
              std::min(std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10), 0x110000ul);
          core::AppendUtf8(out, cp == 0 ? U'\uFFFD' : static_cast<char32_t>(cp));
          done = true;
        }
      } else {
        for (const TNamedRef& r : kNamedRefs)
          if (name == r.Name) {
            core::AppendUtf8(out, r.Code);
            done = true;
            break;
          }
      }
      if (done) {
        i = semi + 1;
        continue;
      }
    }
    out += '&';
    ++i;
  }
  return out;
}

std::unique_ptr<TNode> Parse(std::string_view html) {
  // Text runs are decoded as they are read; raw style text is converted here.
  const std::string utf8 = ToUtf8(html);
  return TParser(utf8).Run();
}

int32_t ParseColor(std::string_view text) {
  std::string t = core::LowerAscii(text);
  while (!t.empty() && IsSpace(t.back())) t.pop_back();
  while (!t.empty() && IsSpace(t.front())) t.erase(t.begin());
  static const std::pair<const char*, int32_t> kNames[] = {
      {"black", 0x000000},   {"white", 0xFFFFFF},  {"red", 0xFF0000},    {"green", 0x008000},
      {"blue", 0x0000FF},    {"yellow", 0xFFFF00}, {"gray", 0x808080},   {"grey", 0x808080},
      {"silver", 0xC0C0C0},  {"navy", 0x000080},   {"maroon", 0x800000}, {"purple", 0x800080},
      {"teal", 0x008080},    {"olive", 0x808000},  {"lime", 0x00FF00},   {"aqua", 0x00FFFF},
      {"fuchsia", 0xFF00FF}, {"orange", 0xFFA500}};
  for (const auto& [n, c] : kNames)
    if (t == n) return c;
  if (!t.empty() && t[0] == '#') t.erase(t.begin());
  if (t.size() == 3) t = {t[0], t[0], t[1], t[1], t[2], t[2]};
  if (t.size() != 6 || !std::all_of(t.begin(), t.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
      }))
    return kNoColor;
  return static_cast<int32_t>(std::strtol(t.c_str(), nullptr, 16));
}

}  // namespace html
