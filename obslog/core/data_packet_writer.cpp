// The writer of the data packet file (see data_packet.h).
#include "obslog/core/data_packet.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/simd_copy.h"
#include "core/text.h"
#include "obslog/core/page_readier.h"

namespace obslog {

namespace {

// --- Names and numbers -----------------------------------------------------------------------

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters that make a column name unusable as an attribute name; they are written as "_"
// with the real name in a "fieldname" attribute.
bool IsNameSpecial(char c) {
  return c == ' ' || c == '!' || c == '#' || c == '$' || c == '%' || c == '(' || c == ')' ||
         c == '*' || c == '?';
}

// Besides those, a name from another file could hold what no attribute name can (quotes, "=",
// "<", blanks, 8-bit characters); those become "_" as well, and clashing names get a number.
bool IsUnsafeInName(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u <= ' ' || u >= 0x7F || c == '=' || c == '<' || c == '>' || c == '"' || c == '\'' ||
         c == '&';
}

std::vector<std::string> AttributeNamesOf(std::span<const ColumnDef> columns) {
  std::vector<std::string> names;
  names.reserve(columns.size());
  for (const ColumnDef& column : columns) {
    std::string a;
    for (size_t i = 0; i < column.name.size(); ++i) {
      const char c = column.name[i];
      const bool closesTag = c == '/' && i + 1 == column.name.size();
      a.push_back(IsNameSpecial(c) || IsUnsafeInName(c) || closesTag ? '_' : c);
    }
    if (a == "RowState") a += "_";
    const std::string base = a;
    for (int n = 2; std::find(names.begin(), names.end(), a) != names.end(); ++n)
      a = base + "_" + std::to_string(n);
    names.push_back(std::move(a));
  }
  return names;
}

// --- Writer helpers ---------------------------------------------------------------------------

// The bytes being written, in one buffer: room for a piece of text is made before it is put
// with plain stores, so that no character pays a check of its own.
class PacketOut {
 public:
  explicit PacketOut(size_t capacity)
      : bytes_(std::make_unique_for_overwrite<char[]>(capacity)), capacity_(capacity) {}
  // Room for `n` more bytes from the end on.
  char* Room(size_t n) {
    if (capacity_ - used_ < n) Grow(n);
    return bytes_.get() + used_;
  }
  void Done(char* end) { used_ = static_cast<size_t>(end - bytes_.get()); }
  void Put(std::string_view text) {
    char* to = Room(text.size());
    std::memcpy(to, text.data(), text.size());
    Done(to + text.size());
  }
  void Put(char c) {
    char* to = Room(1);
    *to = c;
    Done(to + 1);
  }
  void PutNumber(uint64_t v) {
    char* to = Room(24);
    Done(std::to_chars(to, to + 24, v).ptr);
  }
  std::string_view View() const { return {bytes_.get(), used_}; }
  size_t Size() const { return used_; }
  void Clear() { used_ = 0; }

 private:
  void Grow(size_t n) {
    const size_t capacity = std::max(used_ + n, capacity_ * 2);
    std::unique_ptr<char[]> larger = std::make_unique_for_overwrite<char[]>(capacity);
    std::memcpy(larger.get(), bytes_.get(), used_);
    bytes_ = std::move(larger);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> bytes_;
  size_t capacity_, used_ = 0;
};

constexpr bool NeedsEscape(unsigned char c) {
  return c == '<' || c == '>' || c == '&' || c == '\'' || c == '"' || c == '\r' || c == '\n' ||
         c == '\t' || c == '\\';
}

struct EscapeTable {
  bool v[128] = {};
  constexpr EscapeTable() {
    for (int c = 0; c < 128; ++c) v[c] = NeedsEscape(static_cast<unsigned char>(c));
  }
};
constexpr EscapeTable kEscape;

// At most this many bytes out per byte in: "&quot;", or "&#65533;" for a byte that is no
// UTF-8. Writing may run this many bytes past the end of the text written.
constexpr size_t kEscapedPerByte = 8;
constexpr size_t kEscapeSlack = 16;

template <size_t N>
char* PutLiteral(char* to, const char (&text)[N]) {
  std::memcpy(to, text, N - 1);
  return to + N - 1;
}

#if defined(__SSE2__)
// The bytes of a chunk that are not themselves in the file: of 8 bits or below a blank (read as
// negative or below 32), or one of the escaped characters.
inline unsigned SpecialBytes(__m128i chunk) {
  const __m128i special =
      _mm_or_si128(_mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(chunk, _mm_set1_epi8(' ')),
                                             _mm_cmpeq_epi8(chunk, _mm_set1_epi8('"'))),
                                _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('&')),
                                             _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\'')))),
                   _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('<')),
                                             _mm_cmpeq_epi8(chunk, _mm_set1_epi8('>'))),
                                _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\\'))));
  return static_cast<unsigned>(_mm_movemask_epi8(special));
}

#endif

// The escaped form of `s` at `to`, which has room for kEscapedPerByte bytes per byte of `s` and
// kEscapeSlack more; returns its end. With `ReadPast`, the 15 bytes after `s` may be read (not
// used): most values are short, and their last bytes are then looked at as one chunk.
template <bool ReadPast>
char* EscapeInto(std::string_view s, char* to) {
  const char* p = s.data();
  const char* const end = p + s.size();
  while (p < end) {
#if defined(__SSE2__)
    // Sixteen bytes at a time up to the first that is not itself.
    if (core::CopyUnmarked<ReadPast>(p, end, to, SpecialBytes)) break;
#endif
    while (p < end) {
      const unsigned char c = static_cast<unsigned char>(*p);
      if (c >= 0x80 || kEscape.v[c]) break;
      *to++ = static_cast<char>(c);
      ++p;
    }
    if (p >= end) break;
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c < 0x80) {
      switch (c) {
        case '<':
          to = PutLiteral(to, "&lt;");
          break;
        case '>':
          to = PutLiteral(to, "&gt;");
          break;
        case '&':
          to = PutLiteral(to, "&amp;");
          break;
        case '\'':
          to = PutLiteral(to, "&apos;");
          break;
        case '"':
          to = PutLiteral(to, "&quot;");
          break;
        case '\r':
          to = PutLiteral(to, "&#013;");
          break;
        case '\n':
          to = PutLiteral(to, "&#010;");
          break;
        case '\t':
          to = PutLiteral(to, "&#009;");
          break;
        case '\\':
          to = PutLiteral(to, "&#092;");
          break;
        default:
          *to++ = static_cast<char>(c);  // another control character: itself
          break;
      }
      ++p;
      continue;
    }
    // Latin-1 letters and signs (U+00A0 to U+00FF) are the same byte in Windows-1252.
    if (end - p >= 2 && core::IsUtf8Continuation(p[1]) &&
        (c == 0xC3 || (c == 0xC2 && static_cast<unsigned char>(p[1]) >= 0xA0))) {
      *to++ = static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(p[1]) & 0x3F));
      p += 2;
      continue;
    }
    size_t i = static_cast<size_t>(p - s.data());
    const char32_t cp = core::NextCodePoint(s, i);
    p = s.data() + i;
    const int b = core::CodePointToCp1252(cp);
    if (b >= 0) {
      *to++ = static_cast<char>(b);
    } else {
      to = PutLiteral(to, "&#");
      to = std::to_chars(to, to + 8, static_cast<uint32_t>(cp)).ptr;
      *to++ = ';';
    }
  }
  return to;
}

// At most this many bytes out per three bytes in, and the padding of the last group.
constexpr size_t Base64Bytes(size_t n) { return (n + 2) / 3 * 4; }

char* Base64Into(std::string_view bytes, char* to) {
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    *to++ = kBase64[v >> 18];
    *to++ = kBase64[(v >> 12) & 63];
    *to++ = kBase64[(v >> 6) & 63];
    *to++ = kBase64[v & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest) {
    uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    *to++ = kBase64[v >> 18];
    *to++ = kBase64[(v >> 12) & 63];
    *to++ = rest == 2 ? kBase64[(v >> 6) & 63] : '=';
    *to++ = '=';
  }
  return to;
}

void PutEscaped(PacketOut& out, std::string_view utf8Value) {
  char* to = out.Room(utf8Value.size() * kEscapedPerByte + kEscapeSlack);
  out.Done(EscapeInto<false>(utf8Value, to));
}

void PutAttribute(PacketOut& out, std::string_view name, std::string_view utf8Value) {
  out.Put(' ');
  out.Put(name);
  out.Put("=\"");
  PutEscaped(out, utf8Value);
  out.Put('"');
}

// What a row's value of each column starts with (` name="`), kept in a fixed room of kLead
// bytes copied whole, and whether the column holds pictures.
struct ColumnLead {
  static constexpr size_t kLead = 48;
  char text[kLead];
  size_t size;
  bool binary;
};

}  // namespace

// --- Public ----------------------------------------------------------------------------------

void AppendEscapedText(std::string_view s, std::string& out) {
  const size_t from = out.size();
  out.resize(from + s.size() * kEscapedPerByte + kEscapeSlack);
  char* const begin = out.data();
  out.resize(static_cast<size_t>(EscapeInto<false>(s, begin + from) - begin));
}

PacketSource SourceOf(const ClientTable& table) {
  PacketSource s;
  s.columns = table.Columns();
  s.versions = &table.Versions();
  s.states = table.States();
  s.changeLog = table.ChangeLog();
  s.browseOrder = table.BrowseOrder();
  return s;
}

PacketSource SourceOf(const DataPacket& packet, const std::vector<uint32_t>& order) {
  PacketSource s;
  s.columns = packet.columns;
  s.versions = &packet.versions;
  s.states = packet.states;
  s.changeLog = packet.changeLog;
  s.browseOrder = order;
  return s;
}

namespace {

// Writes the packet into `out`; after each row, `flush` may take what `out` holds (and clear it).
// Returns false as soon as `flush` does.
template <typename Flush>
bool WritePacket(const PacketSource& src, PacketOut& out, Flush flush) {
  const VersionStore& store = *src.versions;
  const size_t columnCount = src.columns.size();
  const std::vector<std::string> attrNames = AttributeNamesOf(src.columns);

  out.Put(
      "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
  for (size_t i = 0; i < columnCount; ++i) {
    const ColumnDef& c = src.columns[i];
    out.Put("<FIELD");
    if (attrNames[i] != c.name) PutAttribute(out, "fieldname", c.name);
    PutAttribute(out, "attrname", attrNames[i]);
    PutAttribute(out, "fieldtype", c.fieldType);
    if (c.required) PutAttribute(out, "required", "true");
    if (c.fieldType != "bin.hex" && c.width > 0) {
      out.Put(" WIDTH=\"");
      out.PutNumber(static_cast<uint64_t>(c.width));
      out.Put('"');
    }
    if (!c.subtype.empty()) PutAttribute(out, "SUBTYPE", c.subtype);
    out.Put("/>");
  }
  out.Put("</FIELDS>");
  if (src.changeLog.empty()) {
    out.Put("<PARAMS/>");
  } else {
    out.Put("<PARAMS CHANGE_LOG=\"");
    bool first = true;
    // A log of millions of entries (a file of many small rows) is given in pieces as the rows
    // are, so that the buffer never holds it whole.
    for (const ChangeLogEntry& e : src.changeLog) {
      for (const uint32_t v : {e.version, uint32_t{e.replaced}, uint32_t{e.kind}}) {
        if (!first) out.Put(' ');
        first = false;
        out.PutNumber(v);
      }
      if (!flush(false)) return false;
    }
    out.Put("\"/>");
  }
  out.Put("</METADATA><ROWDATA>");

  // Names too long for the fixed room are written as any text is.
  std::vector<ColumnLead> leads(columnCount);
  for (size_t c = 0; c < columnCount; ++c) {
    const std::string lead = " " + attrNames[c] + "=\"";
    leads[c].size = lead.size();
    leads[c].binary = src.columns[c].IsBinary();
    if (lead.size() <= ColumnLead::kLead) std::memcpy(leads[c].text, lead.data(), lead.size());
  }
  auto writeRow = [&](uint32_t v) {
    out.Put("<ROW");
    const uint8_t state = v - 1 < src.states.size() ? src.states[v - 1] : 0;
    if (state) {
      out.Put(" RowState=\"");
      out.PutNumber(state);
      out.Put('"');
    }
    store.ForEachValue(v, [&](size_t c, std::string_view value) {
      const ColumnLead& lead = leads[c];
      const size_t valueRoom =
          lead.binary ? Base64Bytes(value.size()) : value.size() * kEscapedPerByte + kEscapeSlack;
      char* to = out.Room(ColumnLead::kLead + lead.size + valueRoom + 1);
      if (lead.size <= ColumnLead::kLead) {
        std::memcpy(to, lead.text, ColumnLead::kLead);
      } else {
        const std::string_view name = attrNames[c];
        *to = ' ';
        std::memcpy(to + 1, name.data(), name.size());
        std::memcpy(to + 1 + name.size(), "=\"", 2);
      }
      to += lead.size;
      // The store keeps readable bytes after every value.
      static_assert(VersionStore::kReadPast >= 15);
      to = lead.binary ? Base64Into(value, to) : EscapeInto<true>(value, to);
      *to++ = '"';
      out.Done(to);
    });
    out.Put("/>");
  };
  if (!src.changeLog.empty()) {
    for (uint32_t v = 1; v <= store.Count(); ++v) {
      writeRow(v);
      if (!flush(false)) return false;
    }
  } else {
    for (uint32_t v : src.browseOrder) {
      writeRow(v);
      if (!flush(false)) return false;
    }
  }
  out.Put("</ROWDATA></DATAPACKET>");
  return flush(true);
}

// Pieces of about a megabyte: large enough that writing them costs few calls, small enough
// that the packet is never in memory whole.
constexpr size_t kPiece = size_t{1} << 20;

}  // namespace

void WriteDataPacket(const PacketSource& src, std::string& out) {
  WriteDataPacketInPieces(src, [&](std::string_view piece) {
    out.append(piece);
    return true;
  });
}

bool WriteDataPacketInPieces(const PacketSource& src,
                             const std::function<bool(std::string_view)>& write) {
  PacketOut out(kPiece + 64 * 1024);
  return WritePacket(src, out, [&](bool last) {
    if (out.Size() < kPiece && !last) return true;
    const bool ok = write(out.View());
    out.Clear();
    return ok;
  });
}

std::string WriteDataPacket(const PacketSource& source) {
  std::string out;
  WriteDataPacket(source, out);
  return out;
}

}  // namespace obslog
