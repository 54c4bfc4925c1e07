#include <gtest/gtest.h>

#include "core/error.h"
#include "core/text.h"
#include "obslog/core/data_packet.h"
#include "obslog/tools/sample_reports.h"
#include "test_support.h"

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
  for (int b = 0x20; b < 0x100; ++b) all += core::Cp1252ToUtf8(std::string(1, static_cast<char>(b)));
  all += " Київ 𝄞";
  ClientTable t = ClientTable::MakeReportTable();
  t.Append();
  t.FieldByName("nom").SetAsString("x");
  t.FieldByName("commentaires").SetAsString(all);
  t.Post();
  const std::string file = Save(t);
  EXPECT_NE(file.find("commentaires=\"&lt;&gt;&amp;&apos;&quot;&#013;&#010;&#009;&#092; et le reste"),
            std::string::npos);
  EXPECT_NE(file.find("\xE9\xEA\xEB"), std::string::npos);  // é ê ë as single bytes
  EXPECT_NE(file.find("&#1050;&#1080;&#1111;&#1074; &#119070;"), std::string::npos);
  EXPECT_EQ(file.find('\n'), std::string::npos);
  EXPECT_EQ(file.find('\r'), std::string::npos);
  const DataPacket p = Read(file);
  EXPECT_EQ(Value(p, 1, "commentaires"), all);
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
      {"ROW pair, no PARAMS", "</METADATA><ROWDATA><ROW nom=\"a\"></ROW></ROWDATA></DATAPACKET>", 1},
      {"blanks between tags", "<PARAMS />\r\n</METADATA>\n <ROWDATA>\n<ROW nom = 'a' />\n</ROWDATA>\n</DATAPACKET>\r\n", 1},
      {"slash name last", "<PARAMS/></METADATA><ROWDATA><ROW nom=\"a\" web_nb/s=\"10\"/></ROWDATA></DATAPACKET>", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DataPacket p = Read(h + c.tail);
    EXPECT_EQ(p.versions.Count(), c.rows);
    EXPECT_EQ(p.columns.size(), 71u);
  }
  const DataPacket p =
      Read(h + "<PARAMS/></METADATA><ROWDATA><ROW nom=\"a\" web_nb/s=\"10\" lien=\"&#x41;&#65;\"/></ROWDATA></DATAPACKET>");
  EXPECT_EQ(Value(p, 1, "web_nb/s"), "10");
  EXPECT_EQ(Value(p, 1, "lien"), "AA");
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
      {rows + "<ROW nom=\"&#xD800;\"/></ROWDATA></DATAPACKET>", "référence de caractère invalide", 2},
      {rows + "<ROW nom=\"a<b\"/></ROWDATA></DATAPACKET>", "'<' dans une valeur", 2},
      {rows + "<ROW nom=\"b\" Nom=\"c\"/></ROWDATA></DATAPACKET>", "attribut inconnu : Nom", 2},
      {rows + "<ROW nom=\"b\" nom=\"c\"/></ROWDATA></DATAPACKET>", "attribut en double : nom", 2},
      {rows + "<ROW RowState=\"16\" nom=\"b\"/></ROWDATA></DATAPACKET>", "RowState hors limites", 2},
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
  EXPECT_FALSE(ReadDataPacket(h + "<PARAMS CHANGE_LOG=\"1 0 4 2 0 4\"/></METADATA><ROWDATA><ROW nom=\"a\"/></ROWDATA></DATAPACKET>", p, &e));
  EXPECT_NE(e.reason.find("CHANGE_LOG"), std::string::npos);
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

}  // namespace
}  // namespace obslog
