#include <gtest/gtest.h>

#include "core/error.h"
#include "core/text.h"
#include "obslog/core/data_packet.h"
#include "obslog/tests/test_support.h"
#include "obslog/tools/sample_reports.h"

namespace obslog {
namespace {

std::string Save(const ClientTable& t) { return WriteDataPacket(SourceOf(t)); }

DataPacket Read(std::string_view bytes) {
  DataPacket p;
  PacketReadError e;
  EXPECT_TRUE(ReadDataPacket(bytes, p, &e)) << e.Text();
  return p;
}

std::string Value(const DataPacket& p, uint32_t version, const char* column) {
  const auto v = p.versions.Value(version, p.ColumnIndex(column));
  return v ? std::string(*v) : "<null>";
}

// The fields section of the report table, as written for every file.
std::string Header() {
  const std::string example = test::ReadBytes(test::DataPath("example_one_report.xml"));
  return example.substr(0, example.find("<PARAMS"));
}

TEST(DataPacketWriter, OneReportInAnEmptyDatabase) {
  ClientTable t = ClientTable::MakeReportTable();
  t.Append();
  t.FieldByName("nom").SetAsString("M42");
  t.FieldByName("lieu").SetAsString("L'Isle");
  t.FieldByName("web_nb/s").SetAsString("10");
  t.FieldByName("commentaires").SetAsString("Belle nuit\r\nSeeing 3");
  t.FieldByName("lien").SetAsString("C:\\img\\m42.jpg");
  t.Post();
  EXPECT_EQ(Save(t), test::ReadBytes(test::DataPath("example_one_report.xml")));

  ClientTable empty = ClientTable::MakeReportTable();
  EXPECT_EQ(Save(empty), Header() + "<PARAMS/></METADATA><ROWDATA></ROWDATA></DATAPACKET>");
}

// File A, B; edit A; delete B; append C.
TEST(DataPacketWriter, VersionsOfARunAndTheirReading) {
  ClientTable t = ClientTable::MakeReportTable();
  for (const char* n : {"A", "B"}) {
    t.Append();
    t.FieldByName("nom").SetAsString(n);
    t.Post();
  }
  t.First();
  t.Edit();
  t.FieldByName("nom").SetAsString("A2");
  t.Post();
  t.Next();
  t.Delete();
  t.Append();
  t.FieldByName("nom").SetAsString("C");
  t.Post();
  const std::string file = Save(t);
  EXPECT_EQ(file, Header() +
                      "<PARAMS CHANGE_LOG=\"1 0 4 2 0 4 3 1 8 2 0 2 4 0 4\"/></METADATA><ROWDATA>"
                      "<ROW RowState=\"5\" nom=\"A\"/><ROW RowState=\"6\" nom=\"B\"/>"
                      "<ROW RowState=\"12\" nom=\"A2\"/><ROW RowState=\"4\" nom=\"C\"/>"
                      "</ROWDATA></DATAPACKET>");
  const DataPacket p = Read(file);
  EXPECT_EQ(p.states, (std::vector<uint8_t>{5, 6, 12, 4}));
  EXPECT_EQ(p.RecordOrder(), (std::vector<uint32_t>{3, 4}));
}

TEST(DataPacketReader, EditedRowsComeBackInTheirPlace) {
  ClientTable t = ClientTable::MakeReportTable();
  for (const char* n : {"A", "B", "C"}) {
    t.Append();
    t.FieldByName("nom").SetAsString(n);
    t.Post();
  }
  t.First();
  t.Edit();
  t.FieldByName("lieu").SetAsString("x");
  t.Post();
  t.Edit();
  t.FieldByName("lieu").SetAsString("y");
  t.Post();
  const DataPacket p = Read(Save(t));
  std::vector<std::string> names;
  for (uint32_t v : p.RecordOrder()) names.push_back(Value(p, v, "nom") + Value(p, v, "lieu"));
  EXPECT_EQ(names, (std::vector<std::string>{"Ay", "B<null>", "C<null>"}));
}

TEST(DataPacket, EscapesAndEightBitTextRoundTrip) {
  std::string all = "<>&'\"\r\n\t\\ et le reste";
  for (int b = 0x20; b < 0x100; ++b)
    all += core::Cp1252ToUtf8(std::string(1, static_cast<char>(b)));
  all += " Київ 𝄞";
  ClientTable t = ClientTable::MakeReportTable();
  t.Append();
  t.FieldByName("nom").SetAsString("x");
  t.FieldByName("commentaires").SetAsString(all);
  t.Post();
  const std::string file = Save(t);
  EXPECT_NE(
      file.find("commentaires=\"&lt;&gt;&amp;&apos;&quot;&#013;&#010;&#009;&#092; et le reste"),
      std::string::npos);
  EXPECT_NE(file.find("\xE9\xEA\xEB"), std::string::npos);  // é ê ë as single bytes
  EXPECT_NE(file.find("&#1050;&#1080;&#1111;&#1074; &#119070;"), std::string::npos);
  EXPECT_EQ(file.find('\n'), std::string::npos);
  EXPECT_EQ(file.find('\r'), std::string::npos);
  const DataPacket p = Read(file);
  EXPECT_EQ(Value(p, 1, "commentaires"), all);
}

// Values are escaped and decoded sixteen bytes at a time: a character that is not itself, at any
// place of a short or a long value, comes back whole, and a row holds it as the value alone is
// escaped.
TEST(DataPacket, SpecialCharactersAtEveryPlaceRoundTrip) {
  const char* const specials[] = {"<",
                                  "&",
                                  "\"",
                                  "\r\n",
                                  "\x01",
                                  "\xC3\xA9" /* é */,
                                  "\xE2\x82\xAC" /* € */,
                                  "\xD0\x9A" /* К */,
                                  "\xF0\x9D\x84\x9E" /* 𝄞 */};
  std::vector<std::string> values;
  for (const char* special : specials)
    for (size_t length = 0; length <= 34; ++length)
      for (size_t at = 0; at <= length; ++at)
        values.push_back(std::string(at, 'a') + special + std::string(length - at, 'b'));
  ClientTable t = ClientTable::MakeReportTable();
  for (const std::string& value : values) {
    t.Append();
    t.FieldByName("nom").SetAsString("x");
    t.FieldByName("commentaires").SetAsString(value);
    t.Post();
  }
  const std::string file = Save(t);
  size_t from = 0;
  for (const std::string& value : values) {
    std::string escaped = " commentaires=\"";
    AppendEscapedText(value, escaped);
    escaped += '"';
    const size_t at = file.find(escaped, from);
    ASSERT_NE(at, std::string::npos) << core::Cp1252ToUtf8(escaped);
    from = at + escaped.size();
  }
  const DataPacket p = Read(file);
  ASSERT_EQ(p.versions.Count(), values.size());
  for (uint32_t v = 1; v <= values.size(); ++v)
    ASSERT_EQ(Value(p, v, "commentaires"), values[v - 1]) << v;
}

TEST(DataPacketReader, AcceptedForms) {
  const std::string h = Header();
  struct Case {
    const char* name;
    std::string tail;
    size_t rows;
  };
  const Case cases[] = {
      {"empty ROWDATA tag", "<PARAMS/></METADATA><ROWDATA/></DATAPACKET>", 0},
      {"ROWDATA pair", "<PARAMS/></METADATA><ROWDATA></ROWDATA></DATAPACKET>", 0},
      {"ROW pair, no PARAMS", "</METADATA><ROWDATA><ROW nom=\"a\"></ROW></ROWDATA></DATAPACKET>",
       1},
      {"blanks between tags",
       "<PARAMS />\r\n</METADATA>\n <ROWDATA>\n<ROW nom = 'a' />\n</ROWDATA>\n</DATAPACKET>\r\n",
       1},
      {"slash name last",
       "<PARAMS/></METADATA><ROWDATA><ROW nom=\"a\" web_nb/s=\"10\"/></ROWDATA></DATAPACKET>", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DataPacket p = Read(h + c.tail);
    EXPECT_EQ(p.versions.Count(), c.rows);
    EXPECT_EQ(p.columns.size(), 71u);
  }
  const DataPacket p =
      Read(h +
           "<PARAMS/></METADATA><ROWDATA><ROW nom=\"a\" web_nb/s=\"10\" "
           "lien=\"&#x41;&#65;&#00000000000000065;&#x00000000000000000000041;\"/></ROWDATA>"
           "</DATAPACKET>");
  EXPECT_EQ(Value(p, 1, "web_nb/s"), "10");
  EXPECT_EQ(Value(p, 1, "lien"), "AAAA");    // leading zeros in any number
  EXPECT_EQ(Value(p, 1, "lieu"), "<null>");  // no attribute, no value
  EXPECT_EQ(p.RecordOrder(), (std::vector<uint32_t>{1}));
}

TEST(DataPacketReader, ErrorsSayWhereAndKeepWholeRowsBefore) {
  const std::string h = Header();
  const std::string rows = "</METADATA><ROWDATA><ROW nom=\"a\"/>";
  struct Case {
    std::string tail;
    const char* reason;  // part of the message
    size_t row;
  };
  const Case cases[] = {
      {rows + "<ROW nom=\"b&bad;\"/></ROWDATA></DATAPACKET>", "entité inconnue", 2},
      {rows + "<ROW nom=\"&#0;\"/></ROWDATA></DATAPACKET>", "référence de caractère invalide", 2},
      {rows + "<ROW nom=\"&#0000000000000000000000;\"/></ROWDATA></DATAPACKET>",
       "référence de caractère invalide", 2},
      {rows + "<ROW nom=\"&#x;\"/></ROWDATA></DATAPACKET>", "référence de caractère invalide", 2},
      {rows + "<ROW nom=\"&#00012345678901234567;\"/></ROWDATA></DATAPACKET>",
       "entité non terminée", 2},
      {rows + "<ROW nom=\"&#xD800;\"/></ROWDATA></DATAPACKET>", "référence de caractère invalide",
       2},
      {rows + "<ROW nom=\"a<b\"/></ROWDATA></DATAPACKET>", "'<' dans une valeur", 2},
      {rows + "<ROW nom=\"b\" Nom=\"c\"/></ROWDATA></DATAPACKET>", "attribut inconnu : Nom", 2},
      {rows + "<ROW nom=\"b\" nom=\"c\"/></ROWDATA></DATAPACKET>", "attribut en double : nom", 2},
      {rows + "<ROW RowState=\"16\" nom=\"b\"/></ROWDATA></DATAPACKET>", "RowState hors limites",
       2},
      {rows + "<ROW nom=\"b\"lieu=\"c\"/></ROWDATA></DATAPACKET>", "blanc attendu", 2},
      {rows + "<ROW pJ=\"QQ=\"/></ROWDATA></DATAPACKET>", "Base64", 2},
      {rows + "</ROWDATA></DATAPACKET>x", "données après la fin", 0},
      {rows + "texte</ROWDATA></DATAPACKET>", "texte inattendu", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    DataPacket p;
    PacketReadError e;
    ASSERT_FALSE(ReadDataPacket(h + c.tail, p, &e));
    EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.reason;
    if (c.row) {
      EXPECT_EQ(e.row, c.row);
    }
    EXPECT_GE(e.offset, h.size());
    EXPECT_LE(e.offset, (h + c.tail).size());
    EXPECT_EQ(p.versions.Count(), 1u);
    EXPECT_EQ(Value(p, 1, "nom"), "a");
  }
  DataPacket p;
  PacketReadError e;
  EXPECT_FALSE(ReadDataPacket("", p, &e));
  EXPECT_FALSE(ReadDataPacket("PK\x03\x04 not a packet", p, &e));
  EXPECT_EQ(e.offset, 0u);
  EXPECT_FALSE(ReadDataPacket(h + "<PARAMS CHANGE_LOG=\"1 0 4 2 0 4\"/></METADATA><ROWDATA><ROW "
                                  "nom=\"a\"/></ROWDATA></DATAPACKET>",
                              p, &e));
  EXPECT_NE(e.reason.find("CHANGE_LOG"), std::string::npos);
  // Numbers past what a log entry keeps are refused, not read as the smaller ones they would
  // become (2^28 + 1 as version 1, kind 20 as 4).
  for (const char* log : {"1 268435457 4", "1 0 20"}) {
    SCOPED_TRACE(log);
    EXPECT_FALSE(
        ReadDataPacket(h + "<PARAMS CHANGE_LOG=\"" + log +
                           "\"/></METADATA><ROWDATA><ROW nom=\"a\"/></ROWDATA></DATAPACKET>",
                       p, &e));
    EXPECT_NE(e.reason.find("CHANGE_LOG"), std::string::npos);
  }
}

// Every cut of a real file fails with a reason and an offset inside what is left, and never
// gives a record that the whole file does not hold.
TEST(DataPacketReader, EveryTruncationPointFailsCleanly) {
  ClientTable t = ClientTable::MakeReportTable();
  for (size_t i = 0; i < 2; ++i) {
    t.Append();
    FillSampleReport(t, i);
    t.Post();
  }
  t.First();
  t.Edit();
  t.FieldByName("lieu").SetAsString("Ailleurs");
  t.Post();
  const std::string file = Save(t);
  const DataPacket whole = Read(file);
  const std::vector<uint32_t> wholeOrder = whole.RecordOrder();
  for (size_t cut = 0; cut < file.size(); ++cut) {
    DataPacket p;
    PacketReadError e;
    const bool ok = ReadDataPacket(std::string_view(file).substr(0, cut), p, &e);
    ASSERT_FALSE(ok) << "cut at " << cut;
    ASSERT_FALSE(e.reason.empty());
    ASSERT_LE(e.offset, cut);
    ASSERT_LE(p.versions.Count(), whole.versions.Count());
    for (uint32_t v = 1; v <= p.versions.Count(); ++v)
      for (size_t c = 0; c < p.columns.size(); ++c)
        ASSERT_EQ(p.versions.Value(v, c), whole.versions.Value(v, c)) << "cut " << cut;
  }
}

// Cut inside the edited version of a record: its earlier version is what can be recovered.
TEST(DataPacketReader, CutFileRecoversTheLastVersionRead) {
  const std::string file = test::ReadBytes(test::DataPath("sample_dir/DATABASE/pellary.xml"));
  const size_t edited = file.find("<ROW RowState=\"12\"");
  DataPacket p;
  PacketReadError e;
  ASSERT_FALSE(ReadDataPacket(std::string_view(file).substr(0, edited + 30), p, &e));
  EXPECT_EQ(e.row, 4u);
  EXPECT_EQ(p.RecordOrder(), (std::vector<uint32_t>{1, 3}));  // the first M42, Messier 13
  EXPECT_EQ(Value(p, 1, "objet_obs"), "M42");
}

// Windows editors put a byte-order mark before the text; anything else there stays refused.
TEST(DataPacketReader, ByteOrderMarkBeforeThePacket) {
  const std::string file = test::ReadBytes(test::DataPath("sample_dir/DATABASE/pellary.xml"));
  const DataPacket plain = Read(file);
  for (const std::string& lead : {std::string("\xEF\xBB\xBF"), std::string("\xEF\xBB\xBF \r\n")}) {
    const DataPacket p = Read(lead + file);
    ASSERT_EQ(p.RecordOrder(), plain.RecordOrder());
    for (uint32_t v : p.RecordOrder())
      EXPECT_EQ(Value(p, v, "objet_obs"), Value(plain, v, "objet_obs"));
  }
  for (const std::string& lead : {std::string("\xEF\xBB"), std::string(" \xEF\xBB\xBF")}) {
    DataPacket p;
    PacketReadError e;
    EXPECT_FALSE(ReadDataPacket(lead + file, p, &e));
    EXPECT_EQ(p.versions.Count(), 0u);
  }
}

// The fixture holds five versions: M42 (1) edited as 4, Essai (2) deleted, Messier 13 (3) and
// Lune (5). A damaged version is passed over, the rest come back in their places, and the change
// log still pairs the right versions.
TEST(DataPacketReader, DamagedRecordsArePassedOver) {
  const std::string file = test::ReadBytes(test::DataPath("sample_dir/DATABASE/pellary.xml"));
  std::vector<size_t> rowAt;
  for (size_t at = file.find("<ROW "); at != std::string::npos; at = file.find("<ROW ", at + 1))
    rowAt.push_back(at);
  ASSERT_EQ(rowAt.size(), 5u);
  using Damage = std::string (*)(std::string, size_t);
  const Damage unknownEntity = [](std::string s, size_t at) {
    return s.insert(s.find(" nom=\"", at) + 6, "&zz;");
  };
  const Damage lostQuote = [](std::string s, size_t at) {  // the value runs into the next record
    return s.erase(s.find('/', s.find(" lieu=\"", at)) - 1, 1);
  };
  const Damage brokenName = [](std::string s, size_t at) { return s.replace(at, 4, "<RXW"); };
  struct Case {
    const char* name;
    Damage damage;
    std::vector<size_t> rows;  // 1-based, damaged in this order
    std::vector<std::string> objects;
  };
  const std::vector<Case> cases = {
      {"deleted row", unknownEntity, {2}, {"M42 & M43", "M13", "Copernic"}},
      {"deleted row, quote lost", lostQuote, {2}, {"M42 & M43", "M13", "Copernic"}},
      {"deleted row, name broken", brokenName, {2}, {"M42 & M43", "M13", "Copernic"}},
      {"first row, edited later", unknownEntity, {1}, {"M13", "M42 & M43", "Copernic"}},
      {"a plain record", unknownEntity, {3}, {"M42 & M43", "Copernic"}},
      {"the edit: the earlier version is what is left",
       unknownEntity,
       {4},
       {"M42", "M13", "Copernic"}},
      {"two", unknownEntity, {3, 2}, {"M42 & M43", "Copernic"}},
      {"the last", unknownEntity, {5}, {"M42 & M43", "M13"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = file;
    for (size_t row : c.rows) bytes = c.damage(bytes, rowAt[row - 1]);  // later rows first
    DataPacket p;
    PacketReadError e;
    ASSERT_FALSE(ReadDataPacket(bytes, p, &e));
    EXPECT_TRUE(p.readToEnd);
    ASSERT_EQ(p.skipped.size(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
      const PacketReadError& s = p.skipped[c.rows.size() - 1 - i];
      const size_t row = c.rows[i];
      EXPECT_EQ(s.row, row);
      EXPECT_GE(s.offset, rowAt[row - 1]);
      EXPECT_LE(s.offset, rowAt[row - 1] + (row < 5 ? rowAt[row] - rowAt[row - 1] : 400));
      EXPECT_FALSE(s.reason.empty());
    }
    EXPECT_EQ(e.offset, p.skipped.front().offset);
    EXPECT_EQ(p.versions.Count(), 5 - c.rows.size());
    std::vector<std::string> objects;
    for (uint32_t v : p.RecordOrder()) objects.push_back(Value(p, v, "objet_obs"));
    EXPECT_EQ(objects, c.objects);
  }
}

// Damage after the last record stops the reading; damage before it is passed over.
TEST(DataPacketReader, DamageAtTheEndStillStops) {
  const std::string h = Header() + "</METADATA><ROWDATA><ROW nom=\"a\"/>";
  DataPacket p;
  PacketReadError e;
  ASSERT_FALSE(ReadDataPacket(h + "<ROW nom=\"&zz;\"/><ROW nom=\"c\"/><ROW nom=\"d", p, &e));
  EXPECT_FALSE(p.readToEnd);
  EXPECT_EQ(e.row, 4u);
  EXPECT_NE(e.reason.find("non terminée"), std::string::npos);
  ASSERT_EQ(p.skipped.size(), 1u);
  EXPECT_EQ(p.skipped[0].row, 2u);
  EXPECT_EQ(p.RecordOrder(), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(Value(p, 2, "nom"), "c");
}

// Reading only some columns keeps those alone, with the same values, and finds the same damage
// in the others.
TEST(DataPacketReader, OnlyTheColumnsAskedFor) {
  const std::string h =
      "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
      "<FIELD attrname=\"x1\" fieldtype=\"string\" WIDTH=\"9\"/>"
      "<FIELD attrname=\"nom\" fieldtype=\"string\" WIDTH=\"9\"/>"
      "<FIELD attrname=\"pic\" fieldtype=\"bin.hex\"/>"
      "<FIELD attrname=\"x2\" fieldtype=\"string\" WIDTH=\"9\"/>"
      "</FIELDS><PARAMS/></METADATA><ROWDATA>";
  const std::string rows =
      "<ROW x1=\"u\" nom=\"a\" x2=\"&#233;\"/><ROW x2=\"&bad;\" nom=\"b\"/>"
      "<ROW nom=\"c&amp;d\" pic=\"QUJD\" x1=\"w\"/><ROW pic=\"Q\" nom=\"e\"/><ROW nom=\"f\"/>"
      "</ROWDATA></DATAPACKET>";
  DataPacket all, some;
  PacketReadError e1, e2;
  ASSERT_FALSE(ReadDataPacket(h + rows, all, &e1));
  const std::vector<std::string> only = {"pic", "nom", "absent"};
  ASSERT_FALSE(ReadDataPacket(h + rows, some, &e2, &only));
  ASSERT_EQ(some.columns.size(), 2u);
  EXPECT_EQ(some.columns[0].name, "nom");
  EXPECT_EQ(some.columns[1].name, "pic");
  EXPECT_EQ(some.versions.ColumnCount(), 2u);
  EXPECT_EQ(e1.Text(), e2.Text());
  ASSERT_EQ(some.skipped.size(), 2u);  // rows 2 and 4
  EXPECT_EQ(some.skipped[1].row, 4u);
  ASSERT_EQ(some.RecordOrder(), all.RecordOrder());
  for (uint32_t v : some.RecordOrder())
    for (const char* column : {"nom", "pic"})
      EXPECT_EQ(Value(some, v, column), Value(all, v, column));
  EXPECT_EQ(Value(some, 2, "nom"), "c&d");
  EXPECT_EQ(Value(some, 2, "pic"), "ABC");
}

TEST(DataPacket, OtherColumnsNamesAndPictures) {
  std::vector<ColumnDef> columns = {{"nom", "string", "", 10, true},
                                    {"mon champ", "string", "", 10, false},
                                    {"image", "bin.hex", "Graphics", 0, false}};
  ClientTable t(columns, {{"a", 0, 10}, {"b", 1, 10}, {"c", 2, 0}});
  t.Append();
  t.FieldByName("nom").SetAsString("x");
  t.FieldByName("mon champ").SetAsString("y");
  const std::string bytes("\x00\x01\xFF\x80pic", 7);
  t.FieldByName("image").SetAsString(bytes);
  t.Post();
  const std::string file = Save(t);
  EXPECT_NE(file.find("<FIELD fieldname=\"mon champ\" attrname=\"mon_champ\""), std::string::npos);
  EXPECT_NE(file.find("mon_champ=\"y\" image=\"AAH/gHBpYw==\""), std::string::npos);
  const DataPacket p = Read(file);
  EXPECT_EQ(p.columns[1].name, "mon champ");
  EXPECT_EQ(Value(p, 1, "image"), bytes);
  EXPECT_EQ(WriteDataPacket(SourceOf(p, p.RecordOrder())), file);
}

// A file of many small rows has a change log of megabytes, written before the rows: it goes out
// in pieces of about a megabyte like the rows, never held whole in the writer's buffer.
TEST(DataPacketWriter, LongChangeLogIsWrittenInPieces) {
  constexpr uint32_t kRows = 200000;
  std::string rows;
  for (uint32_t i = 0; i < kRows; ++i) rows += "<ROW nom=\"e\"/>";
  DataPacket p =
      Read(Header() + "<PARAMS/></METADATA><ROWDATA>" + rows + "</ROWDATA></DATAPACKET>");
  ASSERT_EQ(p.versions.Count(), kRows);
  for (uint32_t v = 1; v <= kRows; ++v) p.changeLog.push_back({v, 0, kRowAppended});
  std::string file;
  size_t largest = 0;
  ASSERT_TRUE(WriteDataPacketInPieces(SourceOf(p, p.RecordOrder()), [&](std::string_view piece) {
    largest = std::max(largest, piece.size());
    file += piece;
    return true;
  }));
  EXPECT_GT(file.size(), size_t{4} << 20);
  EXPECT_LE(largest, (size_t{1} << 20) + 65536);
  const DataPacket back = Read(file);
  EXPECT_EQ(back.versions.Count(), kRows);
  EXPECT_EQ(back.changeLog, p.changeLog);
  EXPECT_EQ(Value(back, kRows, "nom"), "e");
}
}  // namespace
}  // namespace obslog
