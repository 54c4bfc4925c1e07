#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#ifndef _WIN32
#include <sys/resource.h>
#include <csignal>
#endif

#include "core/error.h"
#include "core/files.h"
#include "obslog/core/data_packet.h"
#include "obslog/core/report_database.h"
#include "obslog/tests/test_support.h"
#include "obslog/tools/sample_reports.h"
#include "test_support/source_path.h"
#include "test_support/test_folder.h"

namespace obslog {
namespace {

namespace fs = std::filesystem;

struct Dir {
  nltest::TestFolder folder;
  std::string root = folder.Path();
  std::string Db() const { return root + "/DATABASE/pellary.xml"; }
  void Put(const std::string& bytes) const {
    fs::create_directories(root + "/DATABASE");
    std::string error;
    ASSERT_TRUE(core::ReplaceFileAtomically(Db(), bytes, &error)) << error;
  }
  std::vector<std::string> KeptCopies() const {
    std::vector<std::string> kept;
    for (const auto& e : fs::directory_iterator(root + "/DATABASE"))
      if (e.path().filename().string().rfind("pellary.xml.bad-", 0) == 0)
        kept.push_back(e.path().string());
    return kept;
  }
};

std::vector<std::string> Column(ClientTable& t, const char* name) {
  std::vector<std::string> values;
  for (t.First(); !t.Eof(); t.Next()) values.push_back(t.FieldByName(name).AsString());
  return values;
}

std::string AllText(const std::vector<DatabaseMessage>& messages) {
  std::string s;
  for (const auto& m : messages) s += m.text + "\n";
  return s;
}

TEST(ReportDatabase, MissingFileAndFolder) {
  Dir d;
  {
    ReportDatabase db(d.root);
    const OpenResult r = db.OpenReportDatabase();
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text,
              "--> La base de donnée DATABASE\\pellary.xml est introuvable\n\r"
              "Cliquez sur OK pour la créer maintenant.");
    EXPECT_TRUE(r.fileMissing);
    EXPECT_EQ(db.cds1.RecordCount(), 0);
    EXPECT_FALSE(core::FileExists(d.Db()));  // nothing written before the close
    db.cds1.Append();
    db.cds1.FieldByName("nom").SetAsString("M42");
    db.cds1.Post();
    // The folder went away while the program ran: the save makes it again. (On Windows the
    // open lock file pins the folder, and it stays.)
    std::error_code ec;
    fs::remove_all(d.root + "/DATABASE", ec);
    const SaveResult s = db.SaveReportDatabase();
    EXPECT_TRUE(s.written) << AllText(s.messages);
  }
  ReportDatabase again(d.root);
  const OpenResult r = again.OpenReportDatabase();
  EXPECT_TRUE(r.messages.empty()) << AllText(r.messages);
  EXPECT_EQ(Column(again.cds1, "nom"), (std::vector<std::string>{"M42"}));
}

// The fixture holds an edited report (versions 1 and 4), a deleted one and two appended ones.
TEST(ReportDatabase, OpenMergesRecordsInTheirPlaceAndCycleKeepsThem) {
  Dir d;
  const std::string original = test::ReadBytes(test::DataPath("sample_dir/DATABASE/pellary.xml"));
  d.Put(original);
  std::vector<std::string> firstRead;
  {
    ReportDatabase db(d.root);
    const OpenResult r = db.OpenReportDatabase();
    EXPECT_TRUE(r.messages.empty()) << AllText(r.messages);
    EXPECT_EQ(r.recordsRead, 3u);
    EXPECT_EQ(Column(db.cds1, "nom"), (std::vector<std::string>{"M42", "Messier 13", "Lune"}));
    EXPECT_EQ(Column(db.cds1, "objet_obs"),
              (std::vector<std::string>{"M42 & M43", "M13", "Copernic"}));
    EXPECT_EQ(Column(db.cds1, "lieu"), (std::vector<std::string>{"L'Isle", "Saint-Véran", "Київ"}));
    db.cds1.First();
    EXPECT_EQ(db.cds1.FieldByName("commentaires").AsString(), "Belle nuit\r\nSeeing 3/5");
    EXPECT_EQ(db.cds1.FieldByName("web_nb/s").AsString(), "10");
    // Every record read is an appended row of this run.
    EXPECT_EQ(db.cds1.States(), (std::vector<uint8_t>{4, 4, 4}));
    EXPECT_TRUE(db.SaveReportDatabase().written);
    firstRead = Column(db.cds1, "commentaires");
  }
  const std::string once = test::ReadBytes(d.Db());
  EXPECT_NE(once.find("<PARAMS CHANGE_LOG=\"1 0 4 2 0 4 3 0 4\"/>"), std::string::npos);
  {
    ReportDatabase db(d.root);
    db.OpenReportDatabase();
    EXPECT_EQ(Column(db.cds1, "commentaires"), firstRead);
    db.SaveReportDatabase();
  }
  EXPECT_EQ(test::ReadBytes(d.Db()), once);  // a second cycle changes nothing
  EXPECT_TRUE(d.KeptCopies().empty());
}

TEST(ReportDatabase, SaveWithTheFilterOnWritesEveryRow) {
  Dir d;
  ReportDatabase db(d.root);
  db.OpenReportDatabase();
  for (const char* n : {"M31", "Saturne", "Messier 13"}) {
    db.cds1.Append();
    db.cds1.FieldByName("nom").SetAsString(n);
    db.cds1.Post();
  }
  db.cds1.SetFilter(MakeContainsFilter("nom", "m"));
  db.cds1.SetFiltered(true);
  ASSERT_EQ(db.cds1.RecordCount(), 2);
  ASSERT_TRUE(db.SaveReportDatabase().written);
  DataPacket p;
  ASSERT_TRUE(ReadDataPacket(test::ReadBytes(d.Db()), p, nullptr));
  EXPECT_EQ(p.RecordOrder().size(), 3u);
}

TEST(ReportDatabase, PendingRowAtClose) {
  Dir d;
  d.Put(MakeSampleDatabase(2));
  const std::string before = test::ReadBytes(d.Db());
  ReportDatabase db(d.root);
  db.OpenReportDatabase();
  // A new report without nom: nothing is written, the old file stays.
  db.cds1.Append();
  db.cds1.FieldByName("lieu").SetAsString("Lyon");
  SaveResult s = db.SaveReportDatabase();
  EXPECT_FALSE(s.written);
  EXPECT_TRUE(s.pendingRowRefused);
  ASSERT_EQ(s.messages.size(), 1u);
  EXPECT_EQ(s.messages[0].text, "Le champ 'nom' doit avoir une valeur");
  EXPECT_EQ(test::ReadBytes(d.Db()), before);
  // Once named it is posted by the save.
  db.cds1.FieldByName("nom").SetAsString("Nouveau");
  s = db.SaveReportDatabase();
  EXPECT_TRUE(s.written);
  EXPECT_EQ(db.cds1.RecordCount(), 3);
  // An untouched new row is dropped.
  db.cds1.Append();
  EXPECT_TRUE(db.SaveReportDatabase().written);
  EXPECT_EQ(db.cds1.RecordCount(), 3);
}

// A damaged file: what can be read is read, the original is kept aside before anything is
// written, and the save at close never destroys it.
TEST(ReportDatabase, DamagedFilesAreKeptAside) {
  const std::string good = MakeSampleDatabase(4);
  const std::string noName = [&] {
    std::string s = good;
    const size_t row2 = s.find("<ROW ", s.find("<ROW ") + 1);
    const size_t nom = s.find(" nom=\"", row2);
    return s.erase(nom, s.find('"', nom + 6) - nom + 1);
  }();
  const std::string damaged = [&] {
    std::string s = good;
    return s.insert(s.find("nom=\"") + 5, "&zz;");
  }();
  const std::string tooLong = [&] {
    std::string s = good;
    const size_t at = s.find("nom=\"") + 5;
    return s.insert(at, std::string(70, 'x'));
  }();
  struct Case {
    const char* name;
    std::string bytes;
    size_t recordsRead;
    const char* says;
  };
  std::vector<Case> cases = {
      {"record without nom", noName, 3, "n° 2 du fichier n'a pas de valeur pour le champ 'nom'"},
      {"text too long", tooLong, 4, "1 valeur(s) trop longue(s)"},
      {"damaged record", damaged, 3, "Enregistrement endommagé ignoré (octet "},
      {"empty file", "", 0, "octet 0"},
  };
  // Cuts spread over the file, each inside another part of it.
  for (size_t cut = 1; cut < good.size(); cut += good.size() / 23)
    cases.push_back({"truncated", good.substr(0, cut), 0, "n'a pu être lu qu'en partie"});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.bytes.size()));
    Dir d;
    d.Put(c.bytes);
    ReportDatabase db(d.root);
    const OpenResult r = db.OpenReportDatabase();
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_NE(r.messages[0].text.find(c.says), std::string::npos) << r.messages[0].text;
    if (std::string(c.name) != "truncated") {
      EXPECT_EQ(r.recordsRead, c.recordsRead);
    }
    if (r.recordsRead == 0 && !c.bytes.empty()) {
      // Nothing read from a file that holds something: it is never saved over.
      EXPECT_TRUE(r.readOnly);
      EXPECT_FALSE(db.SaveReportDatabase().written);
      EXPECT_EQ(test::ReadBytes(d.Db()), c.bytes);
      continue;
    }
    EXPECT_FALSE(r.readOnly);
    ASSERT_FALSE(r.keptCopy.empty());
    EXPECT_NE(r.messages[0].text.find(r.keptCopy), std::string::npos);
    EXPECT_EQ(test::ReadBytes(r.keptCopy), c.bytes);
    EXPECT_EQ(test::ReadBytes(d.Db()), c.bytes);  // untouched until the close
    EXPECT_EQ(static_cast<size_t>(db.cds1.RecordCount()), r.recordsRead);
    EXPECT_TRUE(db.SaveReportDatabase().written);
    EXPECT_EQ(test::ReadBytes(r.keptCopy), c.bytes);
    EXPECT_EQ(d.KeptCopies().size(), 1u);
  }
}

// Damage before the first record (one flipped bit in a tag or the name of the required field,
// a document type, another encoding) loses every record: the file is left as it is and the
// database opens read-only, so that the close never writes an empty table over it.
TEST(ReportDatabase, FileYieldingNoRecordIsNeverSavedOver) {
  const std::string good = MakeSampleDatabase(200);
  auto flipped = [&](const std::string& part, size_t offsetInPart, unsigned char bit) {
    std::string s = good;
    const size_t at = s.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    s[at + offsetInPart] = static_cast<char>(s[at + offsetInPart] ^ bit);
    return s;
  };
  const std::string utf16 = [&] {
    std::string s = "\xFF\xFE";
    for (char c : good) {
      s.push_back(c);
      s.push_back('\0');
    }
    return s;
  }();
  const std::string noNames = [&] {
    std::string s = good;
    for (size_t at = s.find(" nom=\""); at != std::string::npos; at = s.find(" nom=\"", at))
      s.erase(at, s.find('"', at + 6) - at + 1);
    return s;
  }();
  const std::string declaration = "standalone=\"yes\"?>";
  const std::pair<const char*, std::string> cases[] = {
      {"<DATAPACKET", flipped("<DATAPACKET", 1, 0x01)},
      {"<ROWDATA>", flipped("<ROWDATA>", 4, 0x20)},
      {"nom field name", flipped("attrname=\"nom\"", 11, 0x20)},
      {"document type", std::string(good).insert(good.find(declaration) + declaration.size(),
                                                 "<!DOCTYPE DATAPACKET>")},
      {"UTF-16", utf16},
      {"no record has nom", noNames},
      {"not a packet", "garbage"},
      {"cut in the field list", good.substr(0, good.find("<FIELD ") + 40)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    Dir d;
    d.Put(bytes);
    {
      ReportDatabase db(d.root);
      const OpenResult r = db.OpenReportDatabase();
      EXPECT_EQ(r.recordsRead, 0u);
      EXPECT_TRUE(r.readOnly);
      EXPECT_TRUE(db.cds1.ReadOnly());
      ASSERT_EQ(r.messages.size(), 1u);
      EXPECT_EQ(r.messages[0].kind, MessageKind::Error);
      EXPECT_NE(r.messages[0].text.find("lecture seule"), std::string::npos) << r.messages[0].text;
      EXPECT_TRUE(r.keptCopy.empty());
      EXPECT_THROW(db.cds1.Append(), core::Error);
      const SaveResult saved = db.SaveReportDatabase();
      EXPECT_FALSE(saved.written);
    }
    EXPECT_EQ(test::ReadBytes(d.Db()), bytes);
    EXPECT_TRUE(d.KeptCopies().empty());
  }
  // An empty packet yields no record and is no damage: it opens as it is.
  Dir d;
  d.Put(MakeSampleDatabase(0));
  ReportDatabase db(d.root);
  const OpenResult r = db.OpenReportDatabase();
  EXPECT_TRUE(r.messages.empty()) << AllText(r.messages);
  EXPECT_FALSE(r.readOnly);
  EXPECT_TRUE(db.SaveReportDatabase().written);
}

// An early damaged record costs that record alone: the others are read, saved and read again,
// and the message names where the damage is.
TEST(ReportDatabase, DamagedRecordsCostThemselvesOnly) {
  const std::string good = MakeSampleDatabase(4);
  std::vector<size_t> rowAt;
  for (size_t at = good.find("<ROW "); at != std::string::npos; at = good.find("<ROW ", at + 1))
    rowAt.push_back(at);
  ASSERT_EQ(rowAt.size(), 4u);
  Dir source;
  source.Put(good);
  std::vector<std::string> names;
  {
    ReportDatabase db(source.root);
    db.OpenReportDatabase();
    names = Column(db.cds1, "nom");
  }
  ASSERT_EQ(names.size(), 4u);
  for (const std::vector<size_t>& damagedRows :
       {std::vector<size_t>{1}, std::vector<size_t>{3, 1}}) {
    SCOPED_TRACE(damagedRows.size());
    std::string bytes = good;
    std::vector<std::string> expected = names;
    for (size_t row : damagedRows) {  // the later row first, so that offsets hold
      bytes.insert(bytes.find("nom=\"", rowAt[row - 1]) + 5, "&zz;");
      expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(row - 1));
    }
    Dir d;
    d.Put(bytes);
    {
      ReportDatabase db(d.root);
      const OpenResult r = db.OpenReportDatabase();
      ASSERT_EQ(r.messages.size(), 1u);
      const std::string& text = r.messages[0].text;
      EXPECT_NE(
          text.find("n'a pu être lu qu'en partie (" + std::to_string(damagedRows.size()) +
                    " enregistrement(s) endommagé(s)) : " + std::to_string(4 - damagedRows.size())),
          std::string::npos)
          << text;
      for (size_t row : damagedRows) {
        const size_t offset = bytes.find("&zz;", rowAt[row - 1]);
        EXPECT_NE(text.find("(octet " + std::to_string(offset) + ", enregistrement " +
                            std::to_string(row) + " : "),
                  std::string::npos)
            << text;
      }
      EXPECT_FALSE(r.readOnly);
      EXPECT_EQ(test::ReadBytes(r.keptCopy), bytes);
      EXPECT_EQ(Column(db.cds1, "nom"), expected);
      EXPECT_TRUE(db.SaveReportDatabase().written);
    }
    ReportDatabase again(d.root);
    const OpenResult r = again.OpenReportDatabase();
    EXPECT_TRUE(r.messages.empty()) << AllText(r.messages);
    EXPECT_EQ(Column(again.cds1, "nom"), expected);
  }
  // The same message in the interface's language: every sentence of it Russian, the reader's
  // own account of the damage as it stands.
  const TLanguageTexts russian = LanguageTexts(
      "russe",
      core::LanguageFile::Open(nltest::SourcePath("data/LANG/language_cr_ru.ini").string()));
  std::string bytes = good;
  bytes.insert(bytes.find("nom=\"", rowAt[1]) + 5, "&zz;");
  Dir d;
  d.Put(bytes);
  ReportDatabase db(d.root);
  const OpenResult r = db.OpenReportDatabase(russian);
  ASSERT_EQ(r.messages.size(), 1u);
  const std::string& text = r.messages[0].text;
  EXPECT_TRUE(text.starts_with("Файл \"" + db.DatabasePath() +
                               "\" удалось прочитать лишь частично (повреждённых записей: 1): "
                               "прочитано записей: 3.\nПовреждённая запись пропущена ("))
      << text;
  EXPECT_NE(text.find("Исходный файл сохранён под именем \"" + r.keptCopy + "\"."),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("enregistrement(s)"), std::string::npos) << text;
}

// Editors on Windows put a byte-order mark before the text: the file reads as it is.
TEST(ReportDatabase, ByteOrderMarkIsNoDamage) {
  Dir d;
  d.Put("\xEF\xBB\xBF" + MakeSampleDatabase(3));
  ReportDatabase db(d.root);
  const OpenResult r = db.OpenReportDatabase();
  EXPECT_TRUE(r.messages.empty()) << AllText(r.messages);
  EXPECT_EQ(r.recordsRead, 3u);
  EXPECT_TRUE(db.SaveReportDatabase().written);
  EXPECT_TRUE(d.KeptCopies().empty());
}

// A file past what the reader takes is neither copied (a copy would be partial) nor saved over.
// The file is sparse: it takes no room on disk and is never read.
TEST(ReportDatabase, FileTooLargeToReadIsLeftAlone) {
  Dir d;
  d.Put("x");
  const uintmax_t size = uintmax_t{kMaxPacketBytes} + 1;
  fs::resize_file(d.Db(), size);
  ReportDatabase db(d.root);
  const OpenResult r = db.OpenReportDatabase();
  EXPECT_TRUE(r.readOnly);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].kind, MessageKind::Error);
  EXPECT_NE(
      r.messages[0].text.find("est trop grand pour être lu (" + std::to_string(size) + " octets"),
      std::string::npos)
      << r.messages[0].text;
  EXPECT_TRUE(r.keptCopy.empty());
  EXPECT_TRUE(d.KeptCopies().empty());
  const SaveResult s = db.SaveReportDatabase();
  EXPECT_FALSE(s.written);
  EXPECT_EQ(fs::file_size(d.Db()), size);
}

// A kill while the original was copied aside leaves the copy's temporary file; the next open
// that holds the lock removes it, and only it.
TEST(ReportDatabase, LeftoversOfACopyAsideGoAtTheNextOpen) {
  Dir d;
  d.Put(MakeSampleDatabase(1));
  const std::string folder = d.root + "/DATABASE/";
  const std::vector<std::string> leftovers = {"pellary.xml.bad-20260101-101010.0a1b2c3d4e.tmp",
                                              "pellary.xml.bad-20260101-101010-2.00000000ff.tmp"};
  const std::vector<std::string> kept = {
      "pellary.xml.bad-20260101-101010", "pellary.xml.bad-notes.tmp",
      "pellary.xml.bad-20260101-101010.tmp", "other.bad-20260101-101010.0a.tmp"};
  for (const auto& names : {leftovers, kept})
    for (const std::string& n : names) {
      std::string error;
      ASSERT_TRUE(core::ReplaceFileAtomically(folder + n, "partial", &error)) << error;
    }
  {
    ReportDatabase first(d.root);
    first.OpenReportDatabase();
    for (const std::string& n : leftovers) EXPECT_FALSE(fs::exists(folder + n)) << n;
    for (const std::string& n : kept) EXPECT_TRUE(fs::exists(folder + n)) << n;
    // A second instance, read-only, leaves a newer leftover alone: the first may be writing it.
    std::string error;
    ASSERT_TRUE(core::ReplaceFileAtomically(folder + leftovers[0], "partial", &error)) << error;
    ReportDatabase second(d.root);
    EXPECT_TRUE(second.OpenReportDatabase().readOnly);
    EXPECT_TRUE(fs::exists(folder + leftovers[0]));
  }
}

// The user made the file read-only: the save refuses to replace it and says why; the file, its
// bytes and its mode stay as they were.
TEST(ReportDatabase, ReadOnlyFileIsNotReplaced) {
  Dir d;
  d.Put(MakeSampleDatabase(2));
  const std::string before = test::ReadBytes(d.Db());
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  ReportDatabase db(d.root);
  db.OpenReportDatabase();
  db.cds1.First();
  db.cds1.Edit();
  db.cds1.FieldByName("lieu").SetAsString("Ailleurs");
  fs::permissions(d.Db(), readOnly);
  const fs::perms mode = fs::status(d.Db()).permissions();
  SaveResult s = db.SaveReportDatabase();
  EXPECT_FALSE(s.written);
  ASSERT_EQ(s.messages.size(), 1u);
  EXPECT_NE(s.messages[0].text.find("est en lecture seule"), std::string::npos)
      << s.messages[0].text;
  // In the interface's language.
  const TLanguageTexts russian = LanguageTexts(
      "russe",
      core::LanguageFile::Open(nltest::SourcePath("data/LANG/language_cr_ru.ini").string()));
  s = db.SaveReportDatabase(russian);
  ASSERT_EQ(s.messages.size(), 1u);
  EXPECT_TRUE(s.messages[0].text.starts_with("Файл \"" + db.DatabasePath() +
                                             "\" доступен только для чтения"))
      << s.messages[0].text;
  EXPECT_EQ(test::ReadBytes(d.Db()), before);
  EXPECT_EQ(fs::status(d.Db()).permissions(), mode);
  // Once the user allows it, the same save goes through.
  fs::permissions(d.Db(), fs::perms::owner_write, fs::perm_options::add);
  s = db.SaveReportDatabase();
  EXPECT_TRUE(s.written) << AllText(s.messages);
  EXPECT_NE(test::ReadBytes(d.Db()).find("Ailleurs"), std::string::npos);
}

// A file marked read-only (as a copy from a disc or a backup leaves it) in a folder that can be
// written: the open says so and opens the base read-only, with its reports; the close writes
// nothing and says nothing, so that it can end the program; the file stays as it was.
TEST(ReportDatabase, FileMarkedReadOnlyOpensTheBaseReadOnly) {
  Dir d;
  d.Put(MakeSampleDatabase(3));
  const std::string before = test::ReadBytes(d.Db());
  fs::permissions(d.Db(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const fs::perms mode = fs::status(d.Db()).permissions();
  // The messages in the interface's language: French by default, Russian from its file.
  const TLanguageTexts russian = LanguageTexts(
      "russe",
      core::LanguageFile::Open(nltest::SourcePath("data/LANG/language_cr_ru.ini").string()));
  for (const bool begun : {false, true})
    for (const bool inRussian : {false, true}) {
      SCOPED_TRACE(std::string(begun ? "begun on a thread" : "at once") +
                   (inRussian ? ", in Russian" : ""));
      ReportDatabase db(d.root);
      if (begun) db.BeginOpen();
      const OpenResult r = inRussian ? db.OpenReportDatabase(russian) : db.OpenReportDatabase();
      EXPECT_TRUE(r.readOnly);
      ASSERT_EQ(r.messages.size(), 1u) << AllText(r.messages);
      EXPECT_EQ(r.messages[0].kind, MessageKind::Warning);
      EXPECT_NE(r.messages[0].text.find(inRussian ? "доступен только для чтения"
                                                  : "est en lecture seule"),
                std::string::npos)
          << r.messages[0].text;
      EXPECT_EQ(db.cds1.RecordCount(), 3);
      EXPECT_TRUE(db.cds1.ReadOnly());
      db.cds1.First();
      if (inRussian) db.cds1.ReadOnlyMessage = [&] { return russian.TableReadOnly; };
      try {
        db.cds1.Edit();
        ADD_FAILURE() << "a read-only table took an edit";
      } catch (const core::Error& e) {
        EXPECT_NE(std::string(e.what()).find(inRussian ? "только для чтения" : "lecture seule"),
                  std::string::npos)
            << e.what();
      }
      const SaveResult s = db.SaveReportDatabase();
      EXPECT_FALSE(s.written);
      EXPECT_TRUE(s.Ok()) << AllText(s.messages);
    }
  EXPECT_EQ(test::ReadBytes(d.Db()), before);
  EXPECT_EQ(fs::status(d.Db()).permissions(), mode);
}

// DATABASE is a file: the message says so (not that the database is missing and will be
// created), and nothing is written.
TEST(ReportDatabase, DatabaseFolderBeingAFile) {
  Dir d;
  {
    std::string error;
    ASSERT_TRUE(core::ReplaceFileAtomically(d.root + "/DATABASE", "notes", &error)) << error;
  }
  ReportDatabase db(d.root);
  const OpenResult r = db.OpenReportDatabase();
  EXPECT_TRUE(r.readOnly);
  EXPECT_FALSE(r.fileMissing);
  ASSERT_EQ(r.messages.size(), 1u) << AllText(r.messages);
  EXPECT_EQ(r.messages[0].kind, MessageKind::Error);
  EXPECT_NE(r.messages[0].text.find("est un fichier, pas un dossier"), std::string::npos)
      << r.messages[0].text;
  EXPECT_EQ(r.messages[0].text.find("introuvable"), std::string::npos);
  EXPECT_FALSE(db.SaveReportDatabase().written);
  EXPECT_EQ(test::ReadBytes(d.root + "/DATABASE"), "notes");
}

#ifndef _WIN32
// A write that fails says why, in the system's words (here: a file size limit).
TEST(ReportDatabase, WriteErrorsNameTheirReason) {
  Dir d;
  ReportDatabase db(d.root);
  db.OpenReportDatabase();
  db.cds1.Append();
  db.cds1.FieldByName("nom").SetAsString("M42");
  db.cds1.Post();
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 512;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const SaveResult s = db.SaveReportDatabase();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(s.written);
  ASSERT_EQ(s.messages.size(), 1u);
  EXPECT_NE(s.messages[0].text.find(std::strerror(EFBIG)), std::string::npos) << s.messages[0].text;
  EXPECT_FALSE(core::FileExists(d.Db()));
}
#endif

TEST(ReportDatabase, SecondInstanceIsReadOnly) {
  Dir d;
  d.Put(MakeSampleDatabase(3));
  const std::string before = test::ReadBytes(d.Db());
  {
    ReportDatabase first(d.root);
    EXPECT_FALSE(first.OpenReportDatabase().readOnly);
    {
      ReportDatabase second(d.root);
      const OpenResult r = second.OpenReportDatabase();
      EXPECT_TRUE(r.readOnly);
      ASSERT_EQ(r.messages.size(), 1u);
      EXPECT_NE(r.messages[0].text.find("déjà ouverte par un autre Pellary"), std::string::npos);
      EXPECT_EQ(second.cds1.RecordCount(), 3);  // it still shows the reports
      second.cds1.First();
      EXPECT_THROW(second.cds1.Edit(), core::Error);
      const SaveResult s = second.SaveReportDatabase();
      EXPECT_FALSE(s.written);
      EXPECT_TRUE(s.Ok());
      EXPECT_EQ(test::ReadBytes(d.Db()), before);
    }
    first.cds1.First();
    first.cds1.Edit();
    first.cds1.FieldByName("lieu").SetAsString("Ailleurs");
    EXPECT_TRUE(first.SaveReportDatabase().written);
  }
  ReportDatabase third(d.root);
  EXPECT_FALSE(third.OpenReportDatabase().readOnly);
  third.cds1.First();
  EXPECT_EQ(third.cds1.FieldByName("lieu").AsString(), "Ailleurs");
}

// A lock file that exists but cannot be opened for writing is no other Pellary: the message
// names the refusal, not an instance that does not run. A read-only folder or lock file left by
// an earlier run refuses the access (but to the superuser, who runs these tests, and whom Wine
// lets through too); a folder in the lock file's place is refused to everyone, and Windows gives
// the same "access denied" for it.
TEST(ReportDatabase, ALockFileThatCannotBeOpenedIsNoOtherInstance) {
  Dir d;
  d.Put(MakeSampleDatabase(2));
  fs::create_directories(d.Db() + ".lock");
  ReportDatabase db(d.root);
  const OpenResult r = db.OpenReportDatabase();
  EXPECT_TRUE(r.readOnly);
  ASSERT_EQ(r.messages.size(), 1u) << AllText(r.messages);
  EXPECT_EQ(r.messages[0].text.find("autre Pellary"), std::string::npos) << r.messages[0].text;
  EXPECT_NE(r.messages[0].text.find("Impossible de réserver"), std::string::npos)
      << r.messages[0].text;
  EXPECT_EQ(db.cds1.RecordCount(), 2);
}

// The open started on its own thread while the windows are made (BeginOpen) ends exactly as the
// open done at once: the same messages (paths and the copy's time aside), records, read-only
// state, copy aside and lock, whatever the file.
TEST(ReportDatabase, OpenBegunOnAThreadEndsAsTheOpenAtOnce) {
  const std::string good = MakeSampleDatabase(6);
  std::string damaged = good;
  damaged.insert(damaged.find("nom=\"", damaged.find("<ROW ") + 1) + 5, "&zz;");
  const std::pair<const char*, std::string> cases[] = {
      {"good", good},
      {"damaged record", damaged},
      {"cut in the rows", good.substr(0, good.find("<ROW ") + 300)},
      {"nothing read", "garbage"},
      {"missing", ""},
      {"DATABASE a file", ""},
      {"held by another instance", good},
  };
  auto normalized = [](std::string text, const std::string& root) {
    for (size_t at; (at = text.find(root)) != std::string::npos;)
      text.replace(at, root.size(), "~");
    for (size_t at = text.find(".bad-"); at != std::string::npos; at = text.find(".bad-", at + 1))
      text.replace(at + 5, 15, "stamp");
    return text;
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const std::string kind = name;
    struct Opened {
      std::string messages;
      std::vector<std::string> names;
      bool readOnly = false, fileMissing = false, kept = false, lockedOut = false;
      size_t records = 0;
      bool operator==(const Opened&) const = default;
    };
    auto open = [&](bool begun) {
      Dir d;
      if (kind == "DATABASE a file") {
        std::string error;
        EXPECT_TRUE(core::ReplaceFileAtomically(d.root + "/DATABASE", "notes", &error)) << error;
      } else if (kind != "missing") {
        d.Put(bytes);
      }
      std::optional<ReportDatabase> other;
      if (kind == "held by another instance") {
        other.emplace(d.root);
        other->OpenReportDatabase();
      }
      ReportDatabase db(d.root);
      if (begun) db.BeginOpen();
      const OpenResult r = db.OpenReportDatabase();
      Opened o;
      for (const DatabaseMessage& m : r.messages)
        o.messages += std::to_string(static_cast<int>(m.kind)) + normalized(m.text, d.root) + "\n";
      o.names = Column(db.cds1, "nom");
      o.readOnly = r.readOnly;
      o.fileMissing = r.fileMissing;
      o.records = r.recordsRead;
      o.kept = !r.keptCopy.empty();
      if (o.kept) {
        EXPECT_EQ(test::ReadBytes(r.keptCopy), bytes);
      }
      EXPECT_EQ(db.cds1.ReadOnly(), r.readOnly);
      // The lock is held as long as the database is open: another instance is refused.
      if (kind != "DATABASE a file")
        o.lockedOut = ReportDatabase(d.root).OpenReportDatabase().readOnly;
      return o;
    };
    const Opened atOnce = open(false), begun = open(true);
    EXPECT_TRUE(begun == atOnce) << "begun:\n"
                                 << begun.messages << begun.records << "\nat once:\n"
                                 << atOnce.messages << atOnce.records;
    EXPECT_EQ(atOnce.lockedOut, kind != "DATABASE a file");
    EXPECT_EQ(atOnce.messages.empty(), kind == "good") << atOnce.messages;
  }
  // Begun and never finished (the window's creation failed): the thread ends with the database
  // and the lock goes with it.
  Dir d;
  d.Put(good);
  { ReportDatabase(d.root).BeginOpen(); }
  ReportDatabase again(d.root);
  EXPECT_FALSE(again.OpenReportDatabase().readOnly);
  EXPECT_EQ(again.cds1.RecordCount(), 6);
}

// The open gives the table the versions read from the file (pointing into the file's bytes)
// instead of appending the records field by field; the table, the messages and the file saved
// must be what appending them gives.
TEST(ReportDatabase, OpenEqualsAppendingFieldByField) {
  const std::string edited = test::ReadBytes(test::DataPath("sample_dir/DATABASE/pellary.xml"));
  std::string header = test::ReadBytes(test::DataPath("example_one_report.xml"));
  header = header.substr(0, header.find("</FIELDS>")) +
           "<FIELD attrname=\"autre\" fieldtype=\"string\" WIDTH=\"9\"/></FIELDS>";
  std::string accents;
  for (int i = 0; i < 70; ++i) accents += "&#233;";
  const std::string mixed =
      header +
      "<PARAMS/></METADATA><ROWDATA>"
      "<ROW nom=\"A\" lieu=\"\" pJ=\"QUJD\" autre=\"x\"/><ROW lieu=\"sans nom\"/>"
      "<ROW nom=\"\" lieu=\"nom vide\"/>"
      "<ROW nom=\"B\" diametre=\"123456789012345678901234567\" objet_obs=\"" +
      accents + "\" commentaires=\"" + std::string(5000, 'c') +
      "\"/><ROW nom=\"C&amp;D\" lieu=\"\xE9t\xE9\"/></ROWDATA></DATAPACKET>";
  std::string damaged = edited;
  damaged.insert(damaged.find(" nom=\"", damaged.find("<ROW ")) + 6, "&zz;");
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"edited, deleted and appended records", edited},
      {"sample reports", MakeSampleDatabase(40)},
      {"empty values, no nom, too long, pictures, another column", mixed},
      {"a damaged record", damaged},
      {"a cut file", edited.substr(0, edited.size() - 60)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dir d;
    d.Put(c.bytes);
    ReportDatabase db(d.root);
    ClientTable appended = ClientTable::MakeReportTable();
    const MergeResult m = MergeDataPacketBytes(appended, c.bytes, db.DatabasePath());
    const OpenResult r = db.OpenReportDatabase();
    EXPECT_EQ(r.recordsRead, m.recordsRead);
    std::string warnings;
    for (const std::string& w : m.warnings) warnings += w + "\n";
    if (m.Lossless()) {
      EXPECT_TRUE(r.messages.empty()) << AllText(r.messages);
    } else {
      ASSERT_EQ(r.messages.size(), 1u);
      EXPECT_EQ(r.messages[0].text.substr(0, warnings.size()), warnings);
    }
    EXPECT_EQ(db.cds1.CurrentVersion(), appended.CurrentVersion());
    EXPECT_EQ(db.cds1.RecordCount(), appended.RecordCount());
    const std::string expected = WriteDataPacket(SourceOf(appended));
    EXPECT_EQ(WriteDataPacket(SourceOf(db.cds1)), expected);
    ASSERT_TRUE(db.SaveReportDatabase().written);
    EXPECT_EQ(test::ReadBytes(d.Db()), expected);
  }
}

TEST(ReportDatabase, MergeDatabaseFileAppendsToWhatIsThere) {
  Dir d;
  d.Put(MakeSampleDatabase(2));
  ClientTable t = ClientTable::MakeReportTable();
  t.Append();
  t.FieldByName("nom").SetAsString("Déjà là");
  t.Post();
  std::vector<TableEvent> events;
  t.OnEvent = [&](TableEvent e) { events.push_back(e); };
  const MergeResult m = MergeDatabaseFile(t, d.Db());
  EXPECT_EQ(events,
            std::vector<TableEvent>{TableEvent::DataChanged});  // one repaint, not one per field
  EXPECT_TRUE(m.Lossless());
  EXPECT_EQ(m.recordsRead, 2u);
  EXPECT_EQ(t.RecordCount(), 3);
  EXPECT_EQ(t.ChangeLog().size(), 3u);
  const MergeResult missing = MergeDatabaseFile(t, d.root + "/absent.xml");
  EXPECT_FALSE(missing.complete);
  EXPECT_EQ(t.RecordCount(), 3);
}

}  // namespace
}  // namespace obslog
