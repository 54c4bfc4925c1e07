// The reader of the data packet file (see data_packet.h).
#include "obslog/core/data_packet.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/error.h"
#include "core/files.h"
#include "core/simd_copy.h"
#include "core/text.h"
#include "obslog/core/page_readier.h"

namespace obslog {

namespace {

// --- Reader ----------------------------------------------------------------------------------

struct ParseFailure {
  size_t offset;  // in the file
  std::string reason;
};

// A file read a piece at a time into one buffer that is reused: the bytes from a point the
// reader still needs are moved to the front and more are read after them, so that reading a
// large file touches a megabyte of fresh memory instead of the file's size. As after a store's
// values, VersionStore::kReadPast bytes after the buffer's end may be read.
class ChunkedFile {
 public:
  static constexpr size_t kPiece = size_t{1} << 20;
  ~ChunkedFile() {
    if (f_) std::fclose(f_);
  }
  bool Open(const std::string& path, std::string& error) {
    f_ = core::OpenFile(path, "rb");
    if (!f_) {
      error = "Cannot open file " + path + ": " + std::strerror(errno);
      return false;
    }
    path_ = path;
    // The size, for sizing the store ahead (0 when it cannot be told).
    if (std::fseek(f_, 0, SEEK_END) == 0) {
      const long size = std::ftell(f_);
      sizeAtOpen_ = size > 0 ? static_cast<size_t>(size) : 0;
    }
    if (std::fseek(f_, 0, SEEK_SET) != 0) {
      error = "Cannot read file " + path;
      return false;
    }
    return true;
  }
  size_t SizeAtOpen() const { return sizeAtOpen_; }
  // Of a file of more than eight pieces, eight slices spread over it (a piece in all), each
  // passed to `take` in turn, for an estimate of what it holds; the position is left where it
  // was. The slices go through one slice's room: fresh memory costs a fault for each page.
  template <class Take>
  void ForEachSlice(Take take) {
    constexpr size_t kSlices = 8;
    if (sizeAtOpen_ <= 8 * kPiece) return;
    const long at = std::ftell(f_);
    const std::unique_ptr<char[]> slice = std::make_unique_for_overwrite<char[]>(kPiece / kSlices);
    for (size_t k = 1; k <= kSlices && at >= 0; ++k) {
      const size_t from = sizeAtOpen_ / (kSlices + 1) * k;
      if (std::fseek(f_, static_cast<long>(from), SEEK_SET) != 0) break;
      take(std::string_view(slice.get(), std::fread(slice.get(), 1, kPiece / kSlices, f_)));
    }
    if (at < 0 || std::fseek(f_, at, SEEK_SET) != 0) {
      readError_ = "Cannot read file " + path_;
      atEnd_ = true;
    }
  }
  std::string_view View() const { return {buffer_.get(), size_}; }
  bool AtEnd() const { return atEnd_; }
  size_t BytesRead() const { return read_; }
  const std::string& ReadError() const { return readError_; }
  // Drops the bytes before `keep` and reads on; false when no byte came (the end, or an error
  // that ReadError() tells). The buffer doubles when the bytes kept fill it.
  bool More(size_t keep) {
    if (keep) std::memmove(buffer_.get(), buffer_.get() + keep, size_ - keep);
    size_ -= keep;
    if (atEnd_) return false;
    if (capacity_ - size_ < kPiece / 2) {
      const size_t capacity = std::max(kPiece, capacity_ * 2);
      // Bytes after the end that may be read, as after a store's values (see VersionStore).
      std::unique_ptr<char[]> larger =
          std::make_unique_for_overwrite<char[]>(capacity + VersionStore::kReadPast);
      std::copy_n(buffer_.get(), size_, larger.get());
      buffer_ = std::move(larger);
      capacity_ = capacity;
    }
    const size_t got = std::fread(buffer_.get() + size_, 1, capacity_ - size_, f_);
    size_ += got;
    read_ += got;
    if (std::ferror(f_)) readError_ = "Cannot read file " + path_;
    if (got == 0 || !readError_.empty()) atEnd_ = true;
    return got != 0;
  }

 private:
  std::FILE* f_ = nullptr;
  std::string path_, readError_;
  std::unique_ptr<char[]> buffer_;
  size_t size_ = 0, capacity_ = 0, read_ = 0, sizeAtOpen_ = 0;
  bool atEnd_ = false;
};

enum class TagKind { Start, End, Empty };

struct Tag {
  TagKind kind;
  std::string_view name;
  size_t offset;
};

struct Attribute {
  std::string_view name;
  std::string_view raw;  // between the quotes, entities not decoded
  size_t nameOffset;
  size_t valueOffset;
  bool plain;     // ASCII without entities: the value reads as itself
  bool expected;  // the name is the one the tag's reader expected (see ReadTag)
};

inline bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether two names are the same bytes, eight at a time (the last eight, or four, overlapping
// what came before): the C library's comparison costs a call for each of the many short names
// of every record.
inline bool SameName(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  auto same = [&](size_t at, auto word) {
    decltype(word) x, y;
    std::memcpy(&x, a.data() + at, sizeof x);
    std::memcpy(&y, b.data() + at, sizeof y);
    return x == y;
  };
  if (n >= 8) {
    for (size_t i = 0; i + 8 < n; i += 8)
      if (!same(i, uint64_t{})) return false;
    return same(n - 8, uint64_t{});
  }
  if (n >= 4) return same(0, uint32_t{}) && same(n - 4, uint32_t{});
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// What ends an attribute's name: a blank, "=", ">", a quote, "<", "&" (2), or "/" (1), which
// ends it only before ">".
constexpr auto kNameEnds = [] {
  std::array<uint8_t, 256> t{};
  for (unsigned char c : {' ', '\t', '\r', '\n', '=', '>', '"', '\'', '<', '&'}) t[c] = 2;
  t['/'] = 1;
  return t;
}();

// Where the attribute name starting at `p` ends (`size`: at the end of the text).
inline size_t NameEnd(const char* s, size_t p, size_t size) {
  for (;; ++p) {
#if defined(__SSE2__)
    // Sixteen bytes at a time up to the first that may end it: one below "0" (blanks, quotes,
    // "&", "/", and bytes of 8 bits, read as negative), "<", "=" or ">".
    const __m128i below = _mm_set1_epi8('0'), lt = _mm_set1_epi8('<'), eq = _mm_set1_epi8('='),
                  gt = _mm_set1_epi8('>');
    for (; p + 16 <= size; p += 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p));
      const __m128i may =
          _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(chunk, below), _mm_cmpeq_epi8(chunk, lt)),
                       _mm_or_si128(_mm_cmpeq_epi8(chunk, eq), _mm_cmpeq_epi8(chunk, gt)));
      if (const auto hits = static_cast<unsigned>(_mm_movemask_epi8(may))) {
        p += static_cast<size_t>(__builtin_ctz(hits));
        break;
      }
    }
#endif
    if (p >= size) return size;
    const uint8_t ends = kNameEnds[static_cast<unsigned char>(s[p])];
    if (ends == 2 || (ends == 1 && p + 1 < size && s[p + 1] == '>')) return p;
  }
}

// The first `quote` in the `n` bytes from `p` (null: none), and whether the bytes before it are
// all ASCII without "&" (`plain`): one pass over a value finds its end and tells whether it
// needs decoding.
inline const char* FindQuote(const char* p, size_t n, char quote, bool& plain) {
  bool odd = false;
#if defined(__SSE2__)
  const __m128i quotes = _mm_set1_epi8(quote), amps = _mm_set1_epi8('&');
  for (; n >= 16; p += 16, n -= 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, quotes)));
    // The high bit of a byte of 8 bits, or "&".
    const auto others = static_cast<unsigned>(_mm_movemask_epi8(chunk) |
                                              _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, amps)));
    if (hits) {
      const unsigned at = static_cast<unsigned>(__builtin_ctz(hits));
      plain = !odd && !(others & ((1u << at) - 1));
      return p + at;
    }
    odd = odd || others;
  }
#endif
  for (; n > 0; ++p, --n) {
    if (*p == quote) {
      plain = !odd;
      return p;
    }
    odd = odd || static_cast<unsigned char>(*p) >= 0x80 || *p == '&';
  }
  plain = !odd;
  return nullptr;
}

// The first ";" at most `most` bytes after `from` (npos: none there).
inline size_t FindSemicolon(std::string_view raw, size_t from, size_t most) {
  const size_t last = std::min(raw.size(), from + most + 1);
  for (size_t k = from; k < last; ++k)
    if (raw[k] == ';') return k;
  return std::string_view::npos;
}

#if defined(__SSE2__)
// The bytes of a chunk of 8 bits or "&": what decoding does not copy as it is.
inline unsigned EightBitOrAmpersand(__m128i chunk) {
  return static_cast<unsigned>(_mm_movemask_epi8(chunk) |
                               _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('&'))));
}
#endif

class Parser {
 public:
  Parser(std::string_view s, DataPacket& packet, const std::vector<std::string>* onlyColumns,
         const std::vector<ColumnDef>* layout)
      : s_(s), packet_(packet), only_(onlyColumns), layout_(layout) {}
  // Reading a file a piece at a time: each value is copied into the store, which keeps no base.
  Parser(ChunkedFile& file, DataPacket& packet, const std::vector<std::string>* onlyColumns,
         const std::vector<ColumnDef>* layout)
      : file_(&file), packet_(packet), only_(onlyColumns), layout_(layout) {}

  void Run();
  size_t Row() const { return row_; }
  // Numbers the change log's versions as the store does, without the records passed over.
  void RenumberChangeLog();
  // What a sample of the file holds: its rows and the quotes around its values.
  struct Sample {
    size_t rows = 0, quotes = 0, bytes = 0;
    void Add(std::string_view text) {
      const char* const end = text.data() + text.size();
      for (const char* lt = core::FindByte(text.data(), text.size(), '<'); lt;
           lt = core::FindByte(lt + 1, static_cast<size_t>(end - lt - 1), '<'))
        if (std::string_view(lt, static_cast<size_t>(end - lt)).starts_with("<ROW ")) ++rows;
      quotes += static_cast<size_t>(std::count(text.begin(), text.end(), '"'));
      bytes += text.size();
    }
  };
  // Sizes the version store from the file once, so that reading grows no buffer row by row:
  // from the whole file, or from a part of it times `scale`.
  void ReserveFor(const Sample& sample, double scale = 1) {
    // Each value stands between two quotes: at most that many values, however short the rows.
    const size_t values = sample.quotes / 2;
    // An estimate from a part is given room (untouched room costs no memory in use).
    const double margin = scale > 1 ? 1.05 : 1;
    reserveRows_ = static_cast<size_t>(static_cast<double>(sample.rows) * scale * margin);
    reserveValues_ = static_cast<size_t>(static_cast<double>(values) * scale * margin);
    const size_t total = static_cast<size_t>(static_cast<double>(sample.bytes) * scale);
    reserveBytes_ = total + total / 8;
  }

 private:
  [[noreturn]] void Fail(size_t at, std::string reason) {
    throw ParseFailure{origin_ + at, std::move(reason)};
  }

  // Reading a file in pieces: more of it in the buffer, keeping what the reader still needs
  // (the record being read, from its first "<", or else from the position on).
  bool More() {
    if (!file_) return false;
    size_t keep = p_;
    if (recordStart_ != std::string_view::npos && recordStart_ < p_) {
      if (inRows_)
        keep = recordStart_;
      else
        recordStart_ = std::string_view::npos;
    }
    keep = std::min(keep, s_.size());
    const bool more = file_->More(keep);
    s_ = file_->View();
    origin_ += keep;
    p_ -= keep;
    if (recordStart_ != std::string_view::npos) recordStart_ -= keep;
    nextLt_ = 0;
    if (!file_->ReadError().empty()) Fail(s_.size(), file_->ReadError());
    if (origin_ + s_.size() > kMaxPacketBytes) Fail(s_.size(), "Fichier trop grand");
    return more;
  }
  // A whole tag in the buffer: its "<" and the next "<" after it (no tag goes past one), or
  // the end of the file.
  void HoldNextTag() {
    if (!file_) return;
    for (;;) {
      const char* lt = core::FindByte(s_.data() + p_, s_.size() - p_, '<');
      const char* next =
          lt ? core::FindByte(lt + 1, static_cast<size_t>(s_.data() + s_.size() - lt - 1), '<')
             : nullptr;
      if (next) {
        // The values of the tag end before it: NextTag looks no further.
        nextLt_ = static_cast<size_t>(next - s_.data());
        return;
      }
      if (!More()) return;
    }
  }
  // At least `n` bytes from the position on in the buffer, or the end of the file.
  void Hold(size_t n) {
    while (s_.size() - p_ < n && More()) {
    }
  }

  bool SkipSpace() {
    const size_t start = p_;
    while (p_ < s_.size() && IsSpace(s_[p_])) ++p_;
    return p_ != start;
  }

  std::string_view ReadElementName() {
    const size_t start = p_;
    while (p_ < s_.size() && !IsSpace(s_[p_]) && s_[p_] != '>' && s_[p_] != '/' && s_[p_] != '<' &&
           s_[p_] != '=' && s_[p_] != '"' && s_[p_] != '\'')
      ++p_;
    if (p_ == start)
      Fail(p_, p_ < s_.size() ? "nom d'élément attendu" : "fin du fichier inattendue");
    return s_.substr(start, p_ - start);
  }

  template <class Sink>
  Tag ReadTag(Sink& sink);
  Tag NextTag();
  Tag ExpectTag(TagKind kind, std::string_view name);
  const Attribute* FindAttribute(std::string_view name) const {
    for (const Attribute& a : attrs_)
      if (a.name == name) return &a;
    return nullptr;
  }

  char32_t DecodeReference(std::string_view raw, size_t& i, size_t rawOffset);
  // The value's text in UTF-8: the attribute's own bytes when it is plain, else decoded into a
  // buffer that the next call reuses.
  std::string_view Decode(const Attribute& a);
  void DecodeText(const Attribute& a, std::string& out);
  void DecodeBase64(const Attribute& a, std::string& out);
  uint64_t ParseUnsigned(std::string_view text, size_t offset, uint64_t max, const char* what);

  void ReadField(const Tag& tag);
  void ReadParams(const Tag& tag);
  struct RowSink;
  void TakeRowValue(RowSink& row, const Attribute& a);
  void ReadRows();
  size_t NextRecordStart(size_t from);
  void CheckChangeLog();

  ChunkedFile* file_ = nullptr;  // null: `s_` is the whole text
  std::string_view s_;
  size_t origin_ = 0;  // the file offset of s_[0]
  bool inRows_ = false;
  size_t p_ = 0;
  size_t row_ = 0;
  DataPacket& packet_;
  const std::vector<std::string>* only_;
  const std::vector<ColumnDef>* layout_;
  std::vector<Attribute> attrs_;
  // Per column of the file: its name in ROW attributes, where the packet keeps it (-1: not
  // kept), whether it holds pictures, and the last row that set it.
  std::vector<std::string> rowAttrNames_;
  std::vector<int> keptAs_;
  std::vector<uint8_t> binary_;
  std::vector<uint32_t> seen_;
  std::vector<uint8_t> predictable_;  // the name reads whole where it is expected (see ReadTag)
  std::unordered_set<std::string> names_, rowNames_;
  std::unordered_map<std::string_view, size_t> byRowName_;  // filled once the columns are read
  uint32_t fileRows_ = 0;                        // ROW elements passed, damaged ones included
  std::vector<uint32_t> damagedRows_;            // their numbers among those, in order
  size_t recordStart_ = std::string_view::npos;  // first "<" of the record being read
  size_t nextLt_ = 0;                            // the first "<" at or after it (s_.size(): none)
  std::string scratch_;
  std::unique_ptr<char[]> decoded_;
  size_t decodedRoom_ = 0;
  size_t paramsOffset_ = 0;  // in the file
  size_t reserveRows_ = 0, reserveBytes_ = 0, reserveValues_ = 0;
  // For a large file read in pieces: the store's memory made ready on another thread.
  std::unique_ptr<PageReadier> readier_;
};

// Reads the next tag. `sink` sees the tag once its name is read (`Begin(tag)`), then each of its
// attributes in turn (`Take(attribute)`), and may name the attribute it expects next
// (`Expected()`, empty: none) so that a name found where it was expected is not scanned for its
// end: only names that scanning would read whole are expected (see `predictable_`).
template <class Sink>
Tag Parser::ReadTag(Sink& sink) {
  HoldNextTag();
  SkipSpace();
  if (p_ >= s_.size()) Fail(p_, "fin du fichier inattendue");
  if (s_[p_] != '<') Fail(p_, "texte inattendu entre deux balises");
  if (recordStart_ == std::string_view::npos) recordStart_ = p_;
  Tag tag{TagKind::Start, {}, p_};
  ++p_;
  if (p_ < s_.size() && s_[p_] == '/') {
    ++p_;
    tag.kind = TagKind::End;
    tag.name = ReadElementName();
    SkipSpace();
    if (p_ >= s_.size() || s_[p_] != '>') Fail(p_, "'>' attendu");
    ++p_;
    return tag;
  }
  if (p_ < s_.size() && (s_[p_] == '?' || s_[p_] == '!'))
    Fail(tag.offset, "balise non prise en charge");
  tag.name = ReadElementName();
  sink.Begin(tag);
  for (;;) {
    const bool hadSpace = SkipSpace();
    if (p_ >= s_.size()) Fail(p_, "balise non terminée");
    const char c = s_[p_];
    if (c == '>') {
      ++p_;
      return tag;
    }
    if (c == '/' && p_ + 1 < s_.size() && s_[p_ + 1] == '>') {
      p_ += 2;
      tag.kind = TagKind::Empty;
      return tag;
    }
    if (!hadSpace) Fail(p_, "blanc attendu avant un attribut");
    // A "/" belongs to the name unless it closes the tag ("web_nb/s").
    const size_t nameStart = p_;
    const std::string_view expected = sink.Expected();
    const bool asExpected = !expected.empty() && s_.size() - p_ > expected.size() &&
                            s_[p_ + expected.size()] == '=' &&
                            SameName(s_.substr(p_, expected.size()), expected);
    if (asExpected)
      p_ += expected.size();
    else
      p_ = NameEnd(s_.data(), p_, s_.size());
    if (p_ == nameStart) Fail(p_, "nom d'attribut attendu");
    const std::string_view name = s_.substr(nameStart, p_ - nameStart);
    SkipSpace();
    if (p_ >= s_.size() || s_[p_] != '=')
      Fail(p_, "'=' attendu après l'attribut " + std::string(name));
    ++p_;
    SkipSpace();
    if (p_ >= s_.size() || (s_[p_] != '"' && s_[p_] != '\''))
      Fail(p_, "valeur entre guillemets attendue");
    const char quote = s_[p_++];
    const size_t valueStart = p_;
    // A value ends before the next "<" (which it may not hold), so no search for its closing
    // quote goes past the next tag, however damaged the file.
    if (nextLt_ < valueStart) {
      const char* lt = core::FindByte(s_.data() + valueStart, s_.size() - valueStart, '<');
      nextLt_ = lt ? static_cast<size_t>(lt - s_.data()) : s_.size();
    }
    bool plain;
    const char* end = FindQuote(s_.data() + p_, nextLt_ - p_, quote, plain);
    if (!end) {
      if (nextLt_ < s_.size()) Fail(nextLt_, "'<' dans une valeur d'attribut");
      Fail(valueStart, "valeur d'attribut non terminée");
    }
    const size_t valueEnd = static_cast<size_t>(end - s_.data());
    sink.Take(Attribute{name, s_.substr(valueStart, valueEnd - valueStart), nameStart, valueStart,
                        plain, asExpected});
    p_ = valueEnd + 1;
  }
}

// The attributes of a tag, kept for a look once it is read whole.
struct AttributeList {
  std::vector<Attribute>& list;
  void Begin(const Tag&) { list.clear(); }
  std::string_view Expected() const { return {}; }
  void Take(const Attribute& a) { list.push_back(a); }
};

Tag Parser::NextTag() {
  AttributeList sink{attrs_};
  return ReadTag(sink);
}

Tag Parser::ExpectTag(TagKind kind, std::string_view name) {
  const Tag tag = NextTag();
  if (tag.kind != kind || tag.name != name) {
    const char* form = kind == TagKind::End ? "</" : "<";
    Fail(tag.offset, std::string(form) + std::string(name) + "> attendu");
  }
  return tag;
}

char32_t Parser::DecodeReference(std::string_view raw, size_t& i, size_t rawOffset) {
  const size_t at = rawOffset + i;
  if (i + 1 < raw.size() && raw[i + 1] == '#') {
    const bool hex = i + 2 < raw.size() && raw[i + 2] == 'x';
    // Leading zeros are allowed in any number ("&#00000000000000065;" is "A"): they are passed
    // over before the bounded search for ";", which sees only the digits that count.
    size_t from = i + (hex ? 3 : 2);
    const size_t zerosFrom = from;
    while (from < raw.size() && raw[from] == '0') ++from;
    const size_t semi = FindSemicolon(raw, from, 16);
    if (semi == std::string_view::npos) Fail(at, "entité non terminée");
    const std::string_view digits = raw.substr(from, semi - from);
    i = semi + 1;
    if (digits.empty() && from == zerosFrom) Fail(at, "référence de caractère invalide");
    uint64_t v = 0;
    for (char c : digits) {
      int d;
      if (c >= '0' && c <= '9')
        d = c - '0';
      else if (hex && c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
      else
        Fail(at, "référence de caractère invalide");
      v = v * (hex ? 16 : 10) + static_cast<uint64_t>(d);
    }
    if (v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
      Fail(at, "référence de caractère invalide");
    return static_cast<char32_t>(v);
  }
  const size_t semi = FindSemicolon(raw, i, 16);
  if (semi == std::string_view::npos) Fail(at, "entité non terminée");
  const std::string_view ent = raw.substr(i + 1, semi - i - 1);
  i = semi + 1;
  // Compared a few bytes at once: the C library's comparison costs a call per entity.
  const char* e = ent.data();
  switch (ent.size()) {
    case 2:
      if (e[1] == 't' && e[0] == 'l') return '<';
      if (e[1] == 't' && e[0] == 'g') return '>';
      break;
    case 3:
      if (e[0] == 'a' && e[1] == 'm' && e[2] == 'p') return '&';
      break;
    case 4:
      if (std::memcmp(e, "apos", 4) == 0) return '\'';
      if (std::memcmp(e, "quot", 4) == 0) return '"';
      break;
    default:
      break;
  }
  Fail(at, "entité inconnue &" + std::string(ent) + ";");
}

std::string_view Parser::Decode(const Attribute& a) {
  const std::string_view raw = a.raw;
  if (a.plain) return raw;
  // A byte gives at most three of UTF-8 (a Windows-1252 sign above U+07FF, such as the euro),
  // a reference fewer than it takes; sixteen more for the copies of sixteen bytes.
  const size_t room = raw.size() * 3 + 16;
  if (decodedRoom_ < room) {
    decodedRoom_ = std::max(room, decodedRoom_ * 2);
    decoded_ = std::make_unique_for_overwrite<char[]>(decodedRoom_);
  }
  char* const begin = decoded_.get();
  char* to = begin;
  const char* p = raw.data();
  const char* const end = p + raw.size();
  while (p < end) {
#if defined(__SSE2__)
    // Sixteen bytes at a time up to the first of 8 bits or "&". The text read is followed by
    // bytes that may be read (see ChunkedFile and VersionStore), so that the last few bytes of
    // a value are looked at as one chunk too.
    if (core::CopyUnmarked<true>(p, end, to, EightBitOrAmpersand)) break;
#endif
    while (p < end && static_cast<unsigned char>(*p) < 0x80 && *p != '&') *to++ = *p++;
    if (p >= end) break;
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == '&') {
      size_t i = static_cast<size_t>(p - raw.data());
      to = core::WriteUtf8(to, DecodeReference(raw, i, a.valueOffset));
      p = raw.data() + i;
    } else {
      // Windows-1252 is Latin-1 from 0xA0 on: most 8-bit letters need no table.
      to = core::WriteUtf8(to, c >= 0xA0 ? char32_t{c} : core::Cp1252ToCodePoint(c));
      ++p;
    }
  }
  return {begin, static_cast<size_t>(to - begin)};
}

void Parser::DecodeText(const Attribute& a, std::string& out) { out.assign(Decode(a)); }

void Parser::DecodeBase64(const Attribute& a, std::string& out) {
  const std::string_view t = Decode(a);
  out.clear();
  if (t.size() % 4 != 0) Fail(a.valueOffset, "valeur Base64 de longueur incorrecte");
  for (size_t i = 0; i < t.size(); i += 4) {
    uint32_t acc = 0;
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = t[i + k];
      int v;
      if (c >= 'A' && c <= 'Z')
        v = c - 'A';
      else if (c >= 'a' && c <= 'z')
        v = c - 'a' + 26;
      else if (c >= '0' && c <= '9')
        v = c - '0' + 52;
      else if (c == '+')
        v = 62;
      else if (c == '/')
        v = 63;
      else if (c == '=' && i + 4 == t.size() && k >= 2) {
        v = 0;
        ++pad;
      } else {
        Fail(a.valueOffset, "valeur Base64 incorrecte");
      }
      if (pad && c != '=') Fail(a.valueOffset, "valeur Base64 incorrecte");
      acc = (acc << 6) | static_cast<uint32_t>(v);
    }
    out.push_back(static_cast<char>(acc >> 16));
    if (pad < 2) out.push_back(static_cast<char>((acc >> 8) & 0xFF));
    if (pad < 1) out.push_back(static_cast<char>(acc & 0xFF));
  }
}

uint64_t Parser::ParseUnsigned(std::string_view text, size_t offset, uint64_t max,
                               const char* what) {
  if (text.empty() || text.size() > 19) Fail(offset, std::string(what) + " incorrect");
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') Fail(offset, std::string(what) + " incorrect");
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  if (v > max) Fail(offset, std::string(what) + " hors limites");
  return v;
}

void Parser::ReadField(const Tag& tag) {
  const Attribute* attrName = FindAttribute("attrname");
  const Attribute* fieldName = FindAttribute("fieldname");
  const Attribute* fieldType = FindAttribute("fieldtype");
  if (!attrName) Fail(tag.offset, "FIELD sans attrname");
  if (!fieldType) Fail(tag.offset, "FIELD sans fieldtype");
  ColumnDef c;
  DecodeText(*attrName, scratch_);
  std::string rowName = scratch_;
  if (fieldName)
    DecodeText(*fieldName, c.name);
  else
    c.name = rowName;
  if (c.name.empty()) Fail(attrName->valueOffset, "nom de colonne vide");
  DecodeText(*fieldType, c.fieldType);
  if (const Attribute* subtype = FindAttribute("SUBTYPE")) DecodeText(*subtype, c.subtype);
  if (const Attribute* width = FindAttribute("WIDTH")) {
    DecodeText(*width, scratch_);
    c.width = static_cast<int>(ParseUnsigned(scratch_, width->valueOffset, 1000000000, "WIDTH"));
  }
  if (const Attribute* required = FindAttribute("required")) {
    DecodeText(*required, scratch_);
    c.required = scratch_ == "true";
  }
  if (names_.count(c.name) || rowNames_.count(rowName))
    Fail(tag.offset, "colonne en double : " + c.name);
  names_.insert(c.name);
  rowNames_.insert(rowName);
  bool keep = !only_ || std::find(only_->begin(), only_->end(), c.name) != only_->end();
  int keptAs = keep ? static_cast<int>(packet_.columns.size()) : -1;
  if (layout_) {
    keptAs = -1;
    for (size_t i = 0; keep && i < layout_->size(); ++i)
      if ((*layout_)[i].name == c.name) keptAs = static_cast<int>(i);
    keep = false;
  }
  keptAs_.push_back(keptAs);
  binary_.push_back(c.IsBinary());
  if (keep) packet_.columns.push_back(std::move(c));
  rowAttrNames_.push_back(std::move(rowName));
}

void Parser::ReadParams(const Tag& tag) {
  paramsOffset_ = origin_ + tag.offset;
  const Attribute* log = FindAttribute("CHANGE_LOG");
  if (!log) return;
  DecodeText(*log, scratch_);
  std::vector<uint32_t> numbers;
  size_t i = 0;
  const std::string_view t = scratch_;
  while (i < t.size()) {
    while (i < t.size() && IsSpace(t[i])) ++i;
    if (i >= t.size()) break;
    size_t j = i;
    while (j < t.size() && !IsSpace(t[j])) ++j;
    numbers.push_back(static_cast<uint32_t>(
        ParseUnsigned(t.substr(i, j - i), log->valueOffset, 0xFFFFFFFFu, "CHANGE_LOG")));
    i = j;
  }
  if (numbers.size() % 3 != 0) Fail(log->valueOffset, "CHANGE_LOG incomplet");
  for (size_t k = 0; k < numbers.size(); k += 3) {
    // Checked before they are put in an entry's narrower fields.
    const uint32_t kind = numbers[k + 2];
    if (kind != kRowAppended && kind != kRowChanged && kind != kRowDeleted)
      Fail(log->valueOffset, "CHANGE_LOG : type de modification inconnu");
    if (numbers[k + 1] > ChangeLogEntry::kMaxReplaced)
      Fail(log->valueOffset,
           "CHANGE_LOG : version " + std::to_string(numbers[k + 1]) + " hors limites");
    const ChangeLogEntry e{numbers[k], numbers[k + 1], kind};
    if (e.version == 0 || (e.kind == kRowChanged && (e.replaced == 0 || e.replaced >= e.version)))
      Fail(log->valueOffset, "CHANGE_LOG incohérent");
    packet_.changeLog.push_back(e);
  }
}

// A row's values, taken as its tag is read. Faults are found in the order of a tag read whole
// and then looked at: the tag's form first, then its attributes in turn. A value found wrong
// is kept aside (later ones are only read) until the tag's form is known to be sound.
struct Parser::RowSink {
  RowSink(Parser& p, uint32_t number) : parser(p), rowNumber(number) {}
  Parser& parser;
  uint32_t rowNumber;
  bool isRow = false;
  bool hasState = false;
  uint8_t state = 0;
  size_t hint = 0;  // the column whose attribute is expected next
  std::optional<ParseFailure> failure;

  void Begin(const Tag& tag) {
    isRow = tag.name == "ROW";
    if (isRow) parser.packet_.versions.Begin();
  }
  std::string_view Expected() const {
    if (!isRow) return {};
    if (!hasState && hint == 0) return "RowState";
    if (hint < parser.predictable_.size() && parser.predictable_[hint])
      return parser.rowAttrNames_[hint];
    return {};
  }
  void Take(const Attribute& a) {
    if (!isRow || failure) return;
    try {
      parser.TakeRowValue(*this, a);
    } catch (ParseFailure& f) {
      failure = std::move(f);
    }
  }
};

void Parser::TakeRowValue(RowSink& row, const Attribute& a) {
  VersionStore& store = packet_.versions;
  // A name found where it was expected is known: "RowState" first, else the next column's.
  const bool state = a.expected ? !row.hasState && row.hint == 0 : SameName(a.name, "RowState");
  if (state) {
    if (row.hasState) Fail(a.nameOffset, "attribut RowState en double");
    row.hasState = true;
    row.state = static_cast<uint8_t>(ParseUnsigned(Decode(a), a.valueOffset, 15, "RowState"));
    return;
  }
  // Attributes come in column order; look there first.
  size_t col = row.hint;
  if (!a.expected && (col >= rowAttrNames_.size() || !SameName(rowAttrNames_[col], a.name))) {
    const auto found = byRowName_.find(a.name);
    if (found == byRowName_.end()) Fail(a.nameOffset, "attribut inconnu : " + std::string(a.name));
    col = found->second;
  }
  if (seen_[col] == row.rowNumber)
    Fail(a.nameOffset, "attribut en double : " + std::string(a.name));
  seen_[col] = row.rowNumber;
  row.hint = col + 1;
  // A value that is not kept is still checked, so that what counts as damaged does not depend
  // on the columns asked for.
  const int kept = keptAs_[col];
  if (binary_[col]) {
    DecodeBase64(a, scratch_);
    if (kept >= 0) store.Set(static_cast<size_t>(kept), scratch_);
  } else if (a.plain) {
    // ASCII without entities reads as itself: the value stays where it is in the file.
    if (kept < 0) return;
    if (file_)
      store.Set(static_cast<size_t>(kept), a.raw);
    else
      store.SetFromBase(static_cast<size_t>(kept), a.valueOffset, a.raw.size());
  } else {
    const std::string_view text = Decode(a);
    if (kept < 0) return;
    if (file_) {
      store.Set(static_cast<size_t>(kept), text);
      return;
    }
    // The attribute's own bytes (name, quotes, raw value) are read and done with: a decoded
    // value that fits there is stored there. Never a "<", so that looking for the next record
    // after damage still finds only the file's own tags.
    const size_t room = a.valueOffset + a.raw.size() + 1 - a.nameOffset;
    if (text.size() <= room && text.find('<') == std::string_view::npos)
      store.PutInBase(static_cast<size_t>(kept), a.nameOffset, text);
    else
      store.Set(static_cast<size_t>(kept), text);
  }
}

void Parser::ReadRows() {
  inRows_ = true;
  for (;;) {
    row_ = fileRows_ + 1;
    recordStart_ = std::string_view::npos;
    try {
      RowSink row(*this, fileRows_ + 1);
      const Tag tag = ReadTag(row);
      if (tag.kind == TagKind::End && tag.name == "ROWDATA") break;
      if (tag.name != "ROW" || tag.kind == TagKind::End) Fail(tag.offset, "<ROW> attendu");
      if (row.failure) throw std::move(*row.failure);
      if (tag.kind == TagKind::Start) ExpectTag(TagKind::End, "ROW");
      packet_.versions.Commit();
      packet_.states.push_back(row.state);
      ++fileRows_;
      if (readier_) packet_.versions.ReadyAhead(*readier_);
    } catch (ParseFailure& f) {
      if (packet_.versions.Building()) packet_.versions.Abort();
      // Go on at the next record, if there is one; what lies between is lost to this reading.
      // (The buffer has not moved since the failure: its offset is in the buffer's terms.)
      const size_t failedAt = f.offset - origin_;
      const size_t start = recordStart_ != std::string_view::npos ? recordStart_ : failedAt;
      // Text between records takes no row number; a damaged tag does, so that the change log
      // still names the right versions.
      const bool damagedTag =
          recordStart_ != std::string_view::npos && s_.substr(recordStart_, 2) != "</";
      const size_t resume = NextRecordStart(std::max(failedAt, start + 1));
      if (resume == std::string_view::npos) throw;
      packet_.skipped.push_back(PacketReadError{f.offset, row_, std::move(f.reason)});
      if (damagedTag) {
        ++fileRows_;
        damagedRows_.push_back(fileRows_);
      }
      p_ = resume;
    }
  }
  row_ = 0;
  inRows_ = false;
}

size_t Parser::NextRecordStart(size_t from) {
  auto endsName = [&](size_t at) {
    return at < s_.size() && (IsSpace(s_[at]) || s_[at] == '/' || s_[at] == '>');
  };
  // Reading in pieces, the search moves the buffer on: nothing before it is needed any more.
  recordStart_ = std::string_view::npos;
  p_ = std::min(from, s_.size());
  for (;;) {
    size_t at = s_.find('<', p_);
    for (; at != std::string_view::npos; at = s_.find('<', at + 1)) {
      // "</ROWDATA" and the byte after it must be there to tell.
      if (file_ && !file_->AtEnd() && s_.size() - at < 10) break;
      const std::string_view rest = s_.substr(at + 1);
      if (rest.starts_with("ROW") && endsName(at + 4)) return at;
      if (rest.starts_with("/ROWDATA") && endsName(at + 9) && s_[at + 9] != '/') return at;
    }
    p_ = at == std::string_view::npos ? s_.size() : at;
    if (!More() && at == std::string_view::npos) return std::string_view::npos;
  }
}

void Parser::RenumberChangeLog() {
  if (damagedRows_.empty()) return;
  std::vector<ChangeLogEntry>& log = packet_.changeLog;
  auto damagedIndex = [&](uint32_t row) -> size_t {
    const auto it = std::lower_bound(damagedRows_.begin(), damagedRows_.end(), row);
    return it != damagedRows_.end() && *it == row ? static_cast<size_t>(it - damagedRows_.begin())
                                                  : std::string_view::npos;
  };
  auto versionOf = [&](uint32_t row) {
    return row -
           static_cast<uint32_t>(std::lower_bound(damagedRows_.begin(), damagedRows_.end(), row) -
                                 damagedRows_.begin());
  };
  // A damaged version stands for the one it replaced, so that a later edit of the same record
  // still takes that record's place.
  std::vector<uint32_t> standsFor(damagedRows_.size(), 0);
  auto mapped = [&](uint32_t row) {
    const size_t d = damagedIndex(row);
    return d == std::string_view::npos ? versionOf(row) : standsFor[d];
  };
  std::vector<size_t> byVersion(log.size());
  for (size_t i = 0; i < log.size(); ++i) byVersion[i] = i;
  std::stable_sort(byVersion.begin(), byVersion.end(),
                   [&](size_t a, size_t b) { return log[a].version < log[b].version; });
  for (size_t i : byVersion) {
    const ChangeLogEntry& e = log[i];
    const size_t d = damagedIndex(e.version);
    if (d != std::string_view::npos && e.kind == kRowChanged) standsFor[d] = mapped(e.replaced);
  }
  std::vector<ChangeLogEntry> renumbered;
  renumbered.reserve(log.size());
  for (const ChangeLogEntry& e : log) {
    if (damagedIndex(e.version) != std::string_view::npos) continue;
    ChangeLogEntry n{versionOf(e.version), e.replaced ? mapped(e.replaced) : 0, e.kind};
    if (n.kind == kRowChanged && n.replaced == 0) n.kind = kRowAppended;
    renumbered.push_back(n);
  }
  log = std::move(renumbered);
}

void Parser::CheckChangeLog() {
  const size_t n = fileRows_;
  for (const ChangeLogEntry& e : packet_.changeLog)
    if (e.version > n || e.replaced > n)
      throw ParseFailure{paramsOffset_, "CHANGE_LOG : version " +
                                            std::to_string(e.version > n ? e.version : e.replaced) +
                                            " absente des données"};
}

void Parser::Run() {
  // Windows editors put a byte-order mark before UTF-8 text.
  Hold(3);
  if (s_.starts_with("\xEF\xBB\xBF")) p_ = 3;
  do SkipSpace();
  while (p_ == s_.size() && More());
  Hold(5);
  if (s_.substr(p_, 5) == "<?xml") {
    size_t end;
    while ((end = s_.find("?>", p_)) == std::string_view::npos && More()) {
    }
    if (end == std::string_view::npos) Fail(p_, "déclaration XML non terminée");
    p_ = end + 2;
  }
  ExpectTag(TagKind::Start, "DATAPACKET");
  ExpectTag(TagKind::Start, "METADATA");
  Tag tag = NextTag();
  if (tag.name != "FIELDS" || tag.kind == TagKind::End) Fail(tag.offset, "<FIELDS> attendu");
  if (tag.kind == TagKind::Start) {
    for (;;) {
      tag = NextTag();
      if (tag.kind == TagKind::End && tag.name == "FIELDS") break;
      if (tag.name != "FIELD") Fail(tag.offset, "<FIELD> attendu");
      if (tag.kind != TagKind::Empty) Fail(tag.offset, "champ imbriqué non pris en charge");
      ReadField(tag);
    }
  }
  if (layout_) packet_.columns = *layout_;
  if (file_) {
    // Slices from all over a large file stand for its rows (the first ones may be unlike the
    // rest), or else the rows in the buffer.
    Sample sample;
    file_->ForEachSlice([&](std::string_view slice) { sample.Add(slice); });
    if (sample.bytes == 0) sample.Add(s_.substr(p_));
    const size_t size = file_->SizeAtOpen();
    const size_t rest = size > origin_ + p_ ? size - origin_ - p_ : 0;
    if (sample.bytes)
      ReserveFor(sample,
                 std::max(1.0, static_cast<double>(rest) / static_cast<double>(sample.bytes)));
  }
  packet_.versions.SetColumnCount(packet_.columns.size());
  for (size_t i = 0; i < rowAttrNames_.size(); ++i) byRowName_.emplace(rowAttrNames_[i], i);
  // A name is expected only where scanning for its end would read it whole: none of the bytes
  // that end a name, and not "RowState", which is no column's.
  for (const std::string& name : rowAttrNames_)
    predictable_.push_back(!name.empty() && name != "RowState" &&
                           std::none_of(name.begin(), name.end(), [](char c) {
                             return kNameEnds[static_cast<unsigned char>(c)] == 2;
                           }));
  try {
    size_t kept = 0;
    for (int k : keptAs_) kept += k >= 0;
    packet_.versions.Reserve(reserveRows_, reserveBytes_,
                             std::min(reserveValues_, reserveRows_ * kept));
    packet_.states.reserve(reserveRows_);
    // Below a few megabytes a thread costs more than the faults it saves.
    if (file_ && file_->SizeAtOpen() >= (size_t{4} << 20))
      readier_ = std::make_unique<PageReadier>();
  } catch (const std::bad_alloc&) {
    // Only a guess from the file's bytes; the rows still fit one by one if they are real.
  }
  seen_.assign(rowAttrNames_.size(), 0);
  tag = NextTag();
  if (tag.name == "PARAMS" && tag.kind != TagKind::End) {
    ReadParams(tag);
    if (tag.kind == TagKind::Start) ExpectTag(TagKind::End, "PARAMS");
    tag = NextTag();
  }
  if (tag.kind != TagKind::End || tag.name != "METADATA") Fail(tag.offset, "</METADATA> attendu");
  tag = NextTag();
  if (tag.name == "ROWDATA" && tag.kind == TagKind::Start) {
    ReadRows();
    tag = NextTag();
  } else if (tag.name == "ROWDATA" && tag.kind == TagKind::Empty) {
    tag = NextTag();
  }
  if (tag.kind != TagKind::End || tag.name != "DATAPACKET")
    Fail(tag.offset, "</DATAPACKET> attendu");
  do SkipSpace();
  while (p_ == s_.size() && More());
  if (p_ != s_.size()) Fail(p_, "données après la fin du paquet");
  CheckChangeLog();
}

}  // namespace

// --- Public ----------------------------------------------------------------------------------

std::string PacketReadError::Text() const {
  std::string t = "octet " + std::to_string(offset);
  if (row) t += ", enregistrement " + std::to_string(row);
  return t + " : " + reason;
}

int DataPacket::ColumnIndex(std::string_view name) const {
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].name == name) return static_cast<int>(i);
  return -1;
}

std::vector<uint32_t> DataPacket::RecordOrder() const {
  const size_t n = versions.Count();
  // In a file without edits every record is in its place: no order to work out (and none of
  // the bookkeeping below, a few bytes per row, for files of many small rows).
  const bool edited = std::any_of(changeLog.begin(), changeLog.end(), [&](const ChangeLogEntry& e) {
    return e.kind == kRowChanged && e.version <= n && e.replaced >= 1 && e.replaced < e.version;
  });
  if (!edited) {
    std::vector<uint32_t> order;
    order.reserve(n);
    for (uint32_t v = 1; v <= n; ++v)
      if (!(states[v - 1] & kRowDeleted) && !((states[v - 1] & kRowReplaced) && complete))
        order.push_back(v);
    return order;
  }
  std::vector<uint32_t> replaces(n + 1, 0);
  std::vector<uint8_t> replacementRead(n + 1, 0);
  for (const ChangeLogEntry& e : changeLog)
    if (e.kind == kRowChanged && e.version <= n && e.replaced >= 1 && e.replaced < e.version) {
      replaces[e.version] = e.replaced;
      replacementRead[e.replaced] = 1;
    }
  constexpr uint32_t kNone = 0xFFFFFFFFu;
  std::vector<uint32_t> slotOf(n + 1, kNone);
  std::vector<uint32_t> slots;
  slots.reserve(n);
  for (uint32_t v = 1; v <= n; ++v) {
    const uint32_t old = replaces[v];
    if (old && slotOf[old] != kNone) {
      slotOf[v] = slotOf[old];
      slotOf[old] = kNone;
      slots[slotOf[v]] = v;
    } else {
      slotOf[v] = static_cast<uint32_t>(slots.size());
      slots.push_back(v);
    }
  }
  std::vector<uint32_t> order;
  order.reserve(slots.size());
  for (uint32_t v : slots) {
    const uint8_t s = states[v - 1];
    if (s & kRowDeleted) continue;
    // In a file read only in part, a replaced version whose replacement was not reached is the
    // last state of that record that can be recovered.
    if ((s & kRowReplaced) && (complete || replacementRead[v])) continue;
    order.push_back(v);
  }
  return order;
}

namespace {

// Reads the whole packet; where reading stopped goes to `error`. True when it was read whole.
bool RunParser(Parser& parser, DataPacket& packet, PacketReadError* error) {
  try {
    parser.Run();
    packet.readToEnd = true;
  } catch (const ParseFailure& f) {
    if (packet.versions.Building()) packet.versions.Abort();
    if (error) *error = PacketReadError{f.offset, parser.Row(), f.reason};
  }
  parser.RenumberChangeLog();
  packet.complete = packet.readToEnd && packet.skipped.empty();
  if (packet.readToEnd && !packet.complete && error) *error = packet.skipped.front();
  return packet.complete;
}

}  // namespace

bool ReadDataPacket(std::string_view bytes, DataPacket& packet, PacketReadError* error,
                    const std::vector<std::string>* onlyColumns) {
  return ReadOwnedDataPacket(ByteBuffer(bytes), packet, error, onlyColumns);
}

bool ReadOwnedDataPacket(ByteBuffer bytes, DataPacket& packet, PacketReadError* error,
                         const std::vector<std::string>* onlyColumns,
                         const std::vector<ColumnDef>* layout) {
  packet = DataPacket{};
  try {
    packet.versions.SetBase(std::move(bytes));
  } catch (const core::Error& e) {
    if (error) *error = PacketReadError{0, 0, e.what()};
    return false;
  }
  const std::string_view text = packet.versions.Base();
  Parser parser(text, packet, onlyColumns, layout);
  Parser::Sample sample;
  sample.Add(text);
  parser.ReserveFor(sample);
  return RunParser(parser, packet, error);
}

PacketFileRead ReadDataPacketFile(const std::string& path, DataPacket& packet,
                                  PacketReadError* error,
                                  const std::vector<std::string>* onlyColumns,
                                  const std::vector<ColumnDef>* layout) {
  packet = DataPacket{};
  PacketFileRead r;
  ChunkedFile file;
  if (!file.Open(path, r.fileError)) return r;
  Parser parser(file, packet, onlyColumns, layout);
  r.complete = RunParser(parser, packet, error);
  packet.versions.StopReadying();
  // Reading that stopped early reads on, so that the size is the whole file's.
  while (file.More(file.View().size())) {
  }
  if (!file.ReadError().empty()) {
    r = PacketFileRead{false, file.ReadError(), 0};
    packet = DataPacket{};
    return r;
  }
  r.bytesRead = file.BytesRead();
  return r;
}

}  // namespace obslog
