// The writer of the data packet file (see data_packet.h).
#include "obslog/core/data_packet.h"

#include <algorithm>
#include <charconv>

#include "core/text.h"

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

void AppendNumber(std::string& out, uint64_t v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// --- Writer helpers ---------------------------------------------------------------------------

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

void AppendBase64(std::string_view bytes, std::string& out) {
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out.push_back(kBase64[v >> 18]);
    out.push_back(kBase64[(v >> 12) & 63]);
    out.push_back(kBase64[(v >> 6) & 63]);
    out.push_back(kBase64[v & 63]);
  }
  const size_t rest = bytes.size() - i;
  if (rest) {
    uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out.push_back(kBase64[v >> 18]);
    out.push_back(kBase64[(v >> 12) & 63]);
    out.push_back(rest == 2 ? kBase64[(v >> 6) & 63] : '=');
    out.push_back('=');
  }
}

void AppendAttribute(std::string& out, std::string_view name, std::string_view utf8Value) {
  out.push_back(' ');
  out.append(name);
  out.append("=\"");
  AppendEscapedText(utf8Value, out);
  out.push_back('"');
}

}  // namespace

// --- Public ----------------------------------------------------------------------------------

void AppendEscapedText(std::string_view s, std::string& out) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    size_t j = i;
    while (j < n) {
      const unsigned char c = static_cast<unsigned char>(s[j]);
      if (c >= 0x80 || kEscape.v[c]) break;
      ++j;
    }
    out.append(s.data() + i, j - i);
    i = j;
    if (i >= n) break;
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      switch (c) {
        case '<':
          out.append("&lt;");
          break;
        case '>':
          out.append("&gt;");
          break;
        case '&':
          out.append("&amp;");
          break;
        case '\'':
          out.append("&apos;");
          break;
        case '"':
          out.append("&quot;");
          break;
        case '\r':
          out.append("&#013;");
          break;
        case '\n':
          out.append("&#010;");
          break;
        case '\t':
          out.append("&#009;");
          break;
        default:
          out.append("&#092;");
          break;  // backslash
      }
      ++i;
      continue;
    }
    const char32_t cp = core::NextCodePoint(s, i);
    const int b = core::CodePointToCp1252(cp);
    if (b >= 0) {
      out.push_back(static_cast<char>(b));
    } else {
      out.append("&#");
      AppendNumber(out, cp);
      out.push_back(';');
    }
  }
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
bool WritePacket(const PacketSource& src, std::string& out, std::size_t reserve, Flush flush) {
  const VersionStore& store = *src.versions;
  const size_t columnCount = src.columns.size();
  const std::vector<std::string> attrNames = AttributeNamesOf(src.columns);
  size_t namesBytes = 0;
  for (const std::string& a : attrNames) namesBytes += a.size() + 4;
  out.reserve(out.size() +
              (reserve ? reserve
                       : 4096 + columnCount * 80 + store.PoolBytes() + store.PoolBytes() / 8 +
                             store.Count() * (namesBytes / 2 + 32)));

  out.append(
      "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
  for (size_t i = 0; i < columnCount; ++i) {
    const ColumnDef& c = src.columns[i];
    out.append("<FIELD");
    if (attrNames[i] != c.name) AppendAttribute(out, "fieldname", c.name);
    AppendAttribute(out, "attrname", attrNames[i]);
    AppendAttribute(out, "fieldtype", c.fieldType);
    if (c.required) AppendAttribute(out, "required", "true");
    if (c.fieldType != "bin.hex" && c.width > 0) {
      out.append(" WIDTH=\"");
      AppendNumber(out, static_cast<uint64_t>(c.width));
      out.push_back('"');
    }
    if (!c.subtype.empty()) AppendAttribute(out, "SUBTYPE", c.subtype);
    out.append("/>");
  }
  out.append("</FIELDS>");
  if (src.changeLog.empty()) {
    out.append("<PARAMS/>");
  } else {
    out.append("<PARAMS CHANGE_LOG=\"");
    bool first = true;
    for (const ChangeLogEntry& e : src.changeLog) {
      for (uint32_t v : {e.version, e.replaced, e.kind}) {
        if (!first) out.push_back(' ');
        first = false;
        AppendNumber(out, v);
      }
    }
    out.append("\"/>");
  }
  out.append("</METADATA><ROWDATA>");

  auto writeRow = [&](uint32_t v) {
    out.append("<ROW");
    const uint8_t state = v - 1 < src.states.size() ? src.states[v - 1] : 0;
    if (state) {
      out.append(" RowState=\"");
      AppendNumber(out, state);
      out.push_back('"');
    }
    for (size_t c = 0; c < columnCount; ++c) {
      const auto value = store.Value(v, c);
      if (!value) continue;
      out.push_back(' ');
      out.append(attrNames[c]);
      out.append("=\"");
      if (src.columns[c].IsBinary())
        AppendBase64(*value, out);
      else
        AppendEscapedText(*value, out);
      out.push_back('"');
    }
    out.append("/>");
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
  out.append("</ROWDATA></DATAPACKET>");
  return flush(true);
}

}  // namespace

void WriteDataPacket(const PacketSource& src, std::string& out) {
  WritePacket(src, out, 0, [](bool) { return true; });
}

bool WriteDataPacketInPieces(const PacketSource& src,
                             const std::function<bool(std::string_view)>& write) {
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  std::string piece;
  return WritePacket(src, piece, kPiece + 64 * 1024, [&](bool last) {
    if (piece.size() < kPiece && !last) return true;
    const bool ok = write(piece);
    piece.clear();
    return ok;
  });
}

std::string WriteDataPacket(const PacketSource& source) {
  std::string out;
  WriteDataPacket(source, out);
  return out;
}

}  // namespace obslog
