#include <gtest/gtest.h>

#include <map>

#include "core/error.h"
#include "obslog/core/client_table.h"

namespace obslog {
namespace {

ClientTable TableWith(std::initializer_list<const char*> names) {
  ClientTable t = ClientTable::MakeReportTable();
  for (const char* n : names) {
    t.Append();
    t.FieldByName("nom").SetAsString(n);
    t.Post();
  }
  return t;
}

std::vector<std::string> Names(ClientTable& t) {
  std::vector<std::string> names;
  for (t.First(); !t.Eof(); t.Next()) names.push_back(t.FieldByName("nom").AsString());
  return names;
}

// Versions kept in a new order, in place: values from the base text and from the store's own
// buffer follow their version; the others go.
TEST(VersionStore, KeepVersionsInAnyOrder) {
  const std::vector<std::vector<uint32_t>> orders = {
      {1, 2, 3, 4, 5, 6}, {},           {2, 4, 6}, {1, 6, 3, 4},   {6, 5, 4, 3, 2, 1},
      {2, 3, 1},          {5, 1, 2, 6}, {4},       {3, 1, 2, 5, 6}};
  for (const std::vector<uint32_t>& order : orders) {
    SCOPED_TRACE(::testing::PrintToString(order));
    VersionStore store(2);
    store.SetBase(ByteBuffer("abcdef"));
    for (size_t v = 0; v < 6; ++v) {
      store.Begin();
      store.SetFromBase(0, v, 1);
      store.Set(1, std::string(v + 1, static_cast<char>('1' + v)));
      store.Commit();
    }
    store.KeepVersions(order);
    ASSERT_EQ(store.Count(), order.size());
    for (size_t k = 0; k < order.size(); ++k) {
      const size_t old = order[k] - 1;
      EXPECT_EQ(store.Value(static_cast<uint32_t>(k + 1), 0), std::string(1, 'a' + old));
      EXPECT_EQ(store.Value(static_cast<uint32_t>(k + 1), 1),
                std::string(old + 1, static_cast<char>('1' + old)));
    }
  }
  VersionStore store(1);
  store.Begin();
  store.Commit();
  EXPECT_THROW(store.KeepVersions({1, 1}), core::Error);
  EXPECT_THROW(store.KeepVersions({2}), core::Error);
}

// Values of every length up to past the short copies come back byte for byte, beside others.
TEST(VersionStore, ValuesOfEveryShortLength) {
  VersionStore store(2);
  std::vector<std::string> values;
  for (size_t n = 0; n <= 40; ++n) {
    std::string value;
    for (size_t i = 0; i < n; ++i) value.push_back(static_cast<char>('A' + (n * 7 + i) % 50));
    store.Begin();
    store.Set(0, value);
    store.Set(1, "|");
    store.Commit();
    values.push_back(value);
  }
  for (uint32_t v = 1; v <= store.Count(); ++v) {
    EXPECT_EQ(store.Value(v, 0), values[v - 1]);
    EXPECT_EQ(store.Value(v, 1), "|");
  }
}

// A readier asked for the store's next megabytes as versions come never touches a buffer the
// store has moved (its buffers grow as versions come, from a small reservation or none) or freed
// (a store dropped with asks pending): a touch would be a use after free, which the address
// sanitizer reports natively and which is an access fault under Windows.
TEST(VersionStore, ReadierNeverTouchesABufferMovedOrFreed) {
  PageReadier readier(PageReadier::Way::kAtomicWrite);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    VersionStore store(3);
    constexpr uint32_t kVersions = 150000;
    // Reserved small, so that every buffer outgrows it; or room for the versions and their
    // slots, so that only the values' buffer moves (with large values).
    if (round == 1) store.Reserve(1000, 100000, 3000);
    if (round == 3) store.Reserve(kVersions, 4096, 3 * kVersions);
    for (uint32_t v = 0; v < kVersions; ++v) {
      store.Begin();
      store.Set(0, std::to_string(v));
      if (v % 3 == 0) store.Set(2, std::string(100 + v % 400, static_cast<char>('a' + v % 26)));
      if (round == 3 && v % 3 == 1) store.Set(1, std::string(2000, 'x'));
      store.Commit();
      // Asked after every version, as a file is read, or now and then, so that a buffer moves
      // some versions before the store next asks.
      if (round < 2 || v % 64 == 0) store.ReadyAhead(readier);
    }
    ASSERT_EQ(store.Count(), kVersions);
    for (uint32_t v = 0; v < kVersions; v += 997) {
      EXPECT_EQ(store.Value(v + 1, 0), std::to_string(v));
      if (v % 3 == 0) {
        EXPECT_EQ(store.Value(v + 1, 2),
                  std::string(100 + v % 400, static_cast<char>('a' + v % 26)));
      }
    }
    if (round == 2) {
      VersionStore other(1);
      store = std::move(other);  // the buffers freed by the assignment
    }
  }
  // The values' buffer moving at once after an ask, while the readier works in it.
  const std::string large(size_t{40} << 20, 'L');
  for (int round = 0; round < 16; ++round) {
    VersionStore store(2);
    store.Reserve(1, size_t{32} << 20, 2);
    store.Begin();
    store.Set(0, "first");
    store.Commit();
    store.ReadyAhead(readier);
    store.Begin();
    store.Set(1, large);
    store.Commit();
    EXPECT_EQ(store.Value(2, 1)->size(), large.size());
  }
}

// Versions hold what was set, whatever the number of columns (up to the mask's and past it),
// the order of the sets, nulls and cuts made afterwards, or versions given up while built; a
// version keeps a slot for each value it has, not for each column.
TEST(VersionStore, ValuesOfSparseAndWideTables) {
  for (const size_t columns : {size_t{1}, size_t{71}, size_t{96}, size_t{97}, size_t{300}}) {
    SCOPED_TRACE(columns);
    VersionStore store(columns);
    store.SetBase(ByteBuffer("0123456789"));
    std::vector<std::map<size_t, std::string>> expected;
    size_t values = 0;
    // From version 40 on, values of the store's own buffer alone (slots of one word), some of
    // them 64 KiB long or more, or after as many bytes (slots of two words).
    std::vector<uint32_t> ownOnly;
    for (size_t v = 0; v < 70; ++v) {
      store.Begin();
      std::map<size_t, std::string> row;
      if (v >= 40 && v % 6 == 3) store.Set(0, std::string(66000, 'f'));  // set again below
      // Columns from the last down, every (v % 7 + 1)th, one of them set twice.
      for (size_t c = columns; c-- > 0;)
        if (c % (v % 7 + 1) == 0) {
          const std::string value = std::to_string(v) + "/" + std::to_string(c);
          store.Set(c, value);
          row[c] = value;
        }
      store.Set(0, "again");
      row[0] = "again";
      if (v >= 40 && v % 6 == 0) {
        const std::string longValue(65536 + v, static_cast<char>('a' + v % 26));
        store.Set(v % columns, longValue);
        row[v % columns] = longValue;
      }
      if (columns > 1 && v < 40) {
        store.SetFromBase(columns - 1, v % 10, 1);
        row[columns - 1] = std::string(1, static_cast<char>('0' + v % 10));
      }
      if (v % 5 == 4) {
        store.Abort();
        continue;
      }
      const uint32_t number = store.Commit();
      if (v >= 40) ownOnly.push_back(number);
      values += row.size();
      expected.push_back(std::move(row));
    }
    store.SetNull(3, 0);
    expected[2].erase(0);
    store.Shorten(5, 0, 2);
    expected[4][0] = "ag";
    store.SetNull(6, columns - 1);  // a column it has, or not
    expected[5].erase(columns - 1);
    // The same on versions of each kind of slot: short values, one long value, values far in.
    for (const uint32_t v : {ownOnly[1], ownOnly[2], ownOnly[3]}) {
      std::map<size_t, std::string>& row = expected[v - 1];
      store.Shorten(v, 0, 2);
      row[0].resize(2);
      const size_t last = row.rbegin()->first;
      store.Shorten(v, last, 70000);  // longer than the value: nothing changes
      store.SetNull(v, last);
      row.erase(last);
      store.SetNull(v, last);  // null already
    }
    ASSERT_EQ(store.Count(), expected.size());
    for (uint32_t v = 1; v <= store.Count(); ++v)
      for (size_t c = 0; c < columns; ++c) {
        const auto it = expected[v - 1].find(c);
        const auto value = store.Value(v, c);
        ASSERT_EQ(value.has_value(), it != expected[v - 1].end()) << v << " " << c;
        EXPECT_EQ(store.IsNull(v, c), !value.has_value());
        if (value) {
          EXPECT_EQ(*value, it->second) << v << " " << c;
        }
      }
    if (columns <= 96) {
      EXPECT_EQ(store.ValueCount(), values);
    }
  }
}

// A row of one short value (a file of many tiny rows) costs the store a few bytes beyond its
// value, whatever the table's number of columns: the set of columns is not kept per version.
TEST(VersionStore, TinyRowsCostAFewBytesEach) {
  for (const size_t columns : {size_t{1}, size_t{71}, size_t{96}}) {
    SCOPED_TRACE(columns);
    constexpr size_t kRows = 100000;
    VersionStore store(columns);
    store.Reserve(kRows, kRows, kRows);
    for (size_t v = 0; v < kRows; ++v) {
      store.Begin();
      store.Set(0, "e");
      store.Commit();
    }
    EXPECT_LE(store.HeldBytes(), kRows * 18);
    EXPECT_EQ(store.Value(kRows, 0), "e");
  }
}

// A table of many tiny rows (a file of rows of one short value, taken whole) costs at most 32
// bytes a row: its versions, their states, its change log and its browse order.
TEST(ClientTable, TinyRowsTakenWholeCostAtMost32BytesEach) {
  constexpr uint32_t kRows = 100000;
  ClientTable t = ClientTable::MakeReportTable();
  VersionStore store(t.Columns().size());
  store.Reserve(kRows, kRows, kRows);
  for (uint32_t v = 0; v < kRows; ++v) {
    store.Begin();
    store.Set(0, "e");
    store.Commit();
  }
  t.AppendVersions(std::move(store));
  ASSERT_EQ(t.RecordCount(), static_cast<int>(kRows));
  const size_t bytes = t.Versions().HeldBytes() + t.States().capacity() +
                       t.ChangeLog().capacity() * sizeof(ChangeLogEntry) +
                       t.BrowseOrder().capacity() * sizeof(uint32_t);
  EXPECT_LE(bytes, size_t{kRows} * 32);
  EXPECT_EQ(t.ChangeLog().back(), (ChangeLogEntry{kRows, 0, kRowAppended}));
}

// Versions of many different sets of columns (more than the table of sets first has room for,
// columns either side of 64 and up to the last a mask holds), interleaved with versions of one
// same set, keep their values through nulls, cuts, trims, reordering and a store cleared and
// filled again; and so do those of a table of more columns than a mask holds.
TEST(VersionStore, VersionsOfManyDifferentSetsOfColumns) {
  for (const size_t columns : {size_t{71}, size_t{96}, size_t{97}}) {
    SCOPED_TRACE(columns);
    VersionStore store(columns);
    for (int fill = 0; fill < 2; ++fill) {
      std::vector<std::map<size_t, std::string>> expected;
      for (uint32_t v = 0; v < 6000; ++v) {
        std::map<size_t, std::string> row;
        if (v % 3 == 0) {
          row[0] = "same";
          row[columns - 1] = "last";
        } else {
          // Columns chosen by the bits of a mixed number, so that the sets differ.
          uint64_t bits = (v + 1) * 0x9E3779B97F4A7C15u;
          for (size_t c = 0; c < columns; ++c) {
            if (c % 64 == 0) bits = bits * 0xD1B54A32D192ED03u + c;
            if (bits >> (c % 64) & 1) row[c] = std::to_string(v) + ":" + std::to_string(c);
          }
          if (v % 7 == 1) row[63] = "63", row[64] = "64";
        }
        store.Begin();
        for (const auto& [c, value] : row) store.Set(c, value);
        ASSERT_EQ(store.Commit(), expected.size() + 1);
        expected.push_back(std::move(row));
      }
      // Changes in place on a version of each kind, then every third kept, last first.
      for (uint32_t v = 1; v <= store.Count(); v += 5) {
        std::map<size_t, std::string>& row = expected[v - 1];
        if (row.empty()) continue;
        const size_t first = row.begin()->first, last = row.rbegin()->first;
        store.SetNull(v, first);
        row.erase(first);
        if (last != first) {
          store.Shorten(v, last, 1);
          row[last].resize(1);
        }
      }
      for (uint32_t v = 2; v <= store.Count(); v += 5)
        store.TrimValues(v, [&](size_t c, std::string_view value) {
          if (c % 2) {
            expected[v - 1].erase(c);
            return VersionStore::kDropValue;
          }
          expected[v - 1][c] = std::string(value.substr(0, 2));
          return std::min<size_t>(value.size(), 2);
        });
      std::vector<uint32_t> order;
      for (size_t v = store.Count(); v >= 1; v -= std::min<size_t>(v, 3))
        order.push_back(static_cast<uint32_t>(v));
      store.KeepVersions(order);
      ASSERT_EQ(store.Count(), order.size());
      for (uint32_t k = 1; k <= store.Count(); ++k) {
        const std::map<size_t, std::string>& row = expected[order[k - 1] - 1];
        std::map<size_t, std::string> seen;
        store.ForEachValue(k, [&](size_t c, std::string_view value) { seen[c] = value; });
        ASSERT_EQ(seen, row) << k;
        for (size_t c = 0; c < columns; ++c)
          EXPECT_EQ(store.IsNull(k, c), !row.contains(c)) << k << " " << c;
      }
      store.Clear();
    }
  }
}

TEST(ReportColumns, OrderWidthsAndFieldPositions) {
  const auto& columns = ReportColumns();
  ASSERT_EQ(columns.size(), 71u);
  ASSERT_EQ(ReportFields().size(), 70u);
  struct Case {
    int column;
    const char* name;
    int width;
    int position;  // -1: no field object
  };
  const Case cases[] = {
      {0, "nom", 64, 0},
      {9, "diametre", 24, 9},
      {32, "apn_iso", 20, 32},
      {40, "web_nb/s", 24, 40},
      {48, "commentaires", 0, 48},
      {49, "pJ", 0, -1},
      {50, "ccd_temp", 24, 49},
      {62, "ccd_filter_lum", 20, 61},
      {65, "ccd_filter_3", 20, 64},
      {66, "magnitude", 64, 66},
      {67, "dimensions", 64, 67},
      {68, "monture", 64, 65},
      {69, "logiciel_pre", 64, 68},
      {70, "lien", 128, 69},
  };
  ClientTable t = ClientTable::MakeReportTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(columns[c.column].name, c.name);
    EXPECT_EQ(columns[c.column].width, c.width);
    EXPECT_EQ(columns[c.column].required, c.column == 0);
    if (c.position >= 0) {
      EXPECT_EQ(t.Fields(c.position).FieldName(), c.name);
      EXPECT_EQ(t.FieldByName(c.name).Index(), c.position);
    } else {
      EXPECT_EQ(t.FindField(c.name), nullptr);
    }
  }
  EXPECT_EQ(t.FieldByName("ccd_filter_2").Size(), 24);
  EXPECT_EQ(columns[48].subtype, "Text");
  EXPECT_EQ(columns[49].subtype, "Graphics");
  EXPECT_THROW(t.FieldByName("Nom"), core::Error);  // names are case-sensitive
  EXPECT_THROW(t.Fields(70), core::Error);
}

// Append, edit, edit again, delete: states and log as the file keeps them.
TEST(ClientTable, VersionStatesAndChangeLog) {
  ClientTable t = TableWith({"A", "B"});
  t.First();
  t.Edit();
  t.FieldByName("lieu").SetAsString("Lyon");
  t.Post();  // v3 replaces v1
  t.Edit();
  t.FieldByName("lieu").SetAsString("Nice");
  t.Post();  // v4 replaces v3
  t.Next();
  t.Delete();  // v2
  t.Append();
  t.FieldByName("nom").SetAsString("C");
  t.Post();  // v5

  EXPECT_EQ(t.States(), (std::vector<uint8_t>{5, 6, 13, 12, 4}));
  const std::vector<ChangeLogEntry> log = {{1, 0, 4}, {2, 0, 4}, {3, 1, 8},
                                           {4, 3, 8}, {2, 0, 2}, {5, 0, 4}};
  EXPECT_EQ(t.ChangeLog(), log);
  EXPECT_EQ(t.BrowseOrder(), (std::vector<uint32_t>{4, 5}));
  EXPECT_EQ(Names(t), (std::vector<std::string>{"A", "C"}));
  t.First();
  EXPECT_EQ(t.FieldByName("lieu").AsString(), "Nice");
  // A deleted edited row gets 14.
  t.Delete();
  EXPECT_EQ(t.States()[3], 14);
}

TEST(ClientTable, PostRequiresNomAndKeepsTheMode) {
  ClientTable t = ClientTable::MakeReportTable();
  t.Append();
  t.FieldByName("lieu").SetAsString("Lyon");
  try {
    t.Post();
    FAIL() << "post without nom";
  } catch (const core::Error& e) {
    EXPECT_STREQ(e.what(), "Le champ 'nom' doit avoir une valeur");
  }
  EXPECT_EQ(t.Mode(), TableMode::Insert);
  EXPECT_EQ(t.FieldByName("lieu").AsString(), "Lyon");
  // Clearing nom of an existing row fails the same way.
  t.FieldByName("nom").SetAsString("M1");
  t.Post();
  t.Edit();
  t.FieldByName("nom").SetAsString("");
  EXPECT_TRUE(t.FieldByName("nom").IsNull());
  EXPECT_THROW(t.Post(), core::Error);
  EXPECT_EQ(t.Mode(), TableMode::Edit);
  t.Cancel();
  EXPECT_EQ(t.FieldByName("nom").AsString(), "M1");
  EXPECT_EQ(t.ChangeLog().size(), 1u);
}

TEST(ClientTable, CancelEditWithoutChangeAndWritesOutsideEditMode) {
  ClientTable t = TableWith({"A"});
  t.First();
  EXPECT_THROW(t.FieldByName("lieu").SetAsString("x"), core::Error);
  t.Edit();
  t.Post();  // nothing changed: no new version
  EXPECT_EQ(t.Versions().Count(), 1u);
  t.Append();
  t.Cancel();
  EXPECT_EQ(t.RecordCount(), 1);
  // Moving away posts a changed row and drops an unchanged one.
  t.Append();
  t.FieldByName("nom").SetAsString("B");
  t.First();
  EXPECT_EQ(t.RecordCount(), 2);
  t.Append();
  t.First();
  EXPECT_EQ(t.RecordCount(), 2);
  EXPECT_THROW(t.CreateDataSet(), core::Error);
}

TEST(ClientTable, InsertGoesBeforeTheCurrentRowAndEditOfEmptyTableInserts) {
  ClientTable t = TableWith({"A", "C"});
  t.Last();
  t.Insert();
  t.FieldByName("nom").SetAsString("B");
  t.Post();
  EXPECT_EQ(Names(t), (std::vector<std::string>{"A", "B", "C"}));

  ClientTable empty = ClientTable::MakeReportTable();
  empty.Edit();
  EXPECT_EQ(empty.Mode(), TableMode::Insert);
}

TEST(ClientTable, NavigationAndDeletePositions) {
  ClientTable t = TableWith({"A", "B", "C"});
  t.First();
  EXPECT_TRUE(t.Bof());
  t.Prior();
  EXPECT_TRUE(t.Bof());
  t.Next();
  EXPECT_EQ(t.RecNo(), 2);
  t.Delete();  // B: the next row becomes current
  EXPECT_EQ(t.FieldByName("nom").AsString(), "C");
  t.Delete();  // C was last: the previous row becomes current
  EXPECT_EQ(t.FieldByName("nom").AsString(), "A");
  t.Delete();
  EXPECT_TRUE(t.Eof() && t.Bof());
  EXPECT_EQ(t.RecordCount(), 0);
  EXPECT_THROW(t.Delete(), core::Error);
}

TEST(ClientTable, TextsAreCutToTheColumnWidthInCharacters) {
  ClientTable t = ClientTable::MakeReportTable();
  t.Append();
  std::string e70;
  for (int i = 0; i < 70; ++i) e70 += "é";
  t.FieldByName("nom").SetAsString(e70);
  std::string e64;
  for (int i = 0; i < 64; ++i) e64 += "é";
  EXPECT_EQ(t.FieldByName("nom").AsString(), e64);
  t.FieldByName("ccd_filter_1").SetAsString("123456789012345678901234");
  EXPECT_EQ(t.FieldByName("ccd_filter_1").AsString(), "12345678901234567890");
  const std::string longComment(5000, 'x');
  t.FieldByName("commentaires").SetAsString(longComment);
  EXPECT_EQ(t.FieldByName("commentaires").AsString(), longComment);
  t.FieldByName("lieu").SetAsString("");
  EXPECT_TRUE(t.FieldByName("lieu").IsNull());
}

TEST(ClientTable, FilterNavigatesOnlyMatchingRows) {
  ClientTable t = TableWith({"M31", "NGC 7000", "Messier 13", "Saturne"});
  t.SetFilter("nom LIKE '%m%'");
  t.SetFiltered(true);
  EXPECT_EQ(t.RecordCount(), 2);
  EXPECT_EQ(Names(t), (std::vector<std::string>{"M31", "Messier 13"}));
  t.Last();
  EXPECT_EQ(t.RecNo(), 2);
  // An edit that stops matching leaves the view.
  t.First();
  t.Edit();
  t.FieldByName("nom").SetAsString("Orion");
  t.Post();
  EXPECT_EQ(Names(t), (std::vector<std::string>{"Messier 13"}));
  // A new matching row joins it.
  t.Append();
  t.FieldByName("nom").SetAsString("m57");
  t.Post();
  EXPECT_EQ(t.RecordCount(), 2);
  // A null field never matches, not even "%".
  t.SetFilter("lieu LIKE '%%'");
  EXPECT_EQ(t.RecordCount(), 0);
  t.SetFiltered(false);
  EXPECT_EQ(t.RecordCount(), 5);
  EXPECT_THROW(t.SetFilter("nom = 'x'"), core::Error);
  EXPECT_THROW(t.SetFilter("inconnu LIKE '%x%'"), core::Error);
}

TEST(ClientTable, ReadOnlyRefusesChanges) {
  ClientTable t = TableWith({"A"});
  t.SetReadOnly(true);
  t.First();
  EXPECT_THROW(t.Edit(), core::Error);
  EXPECT_THROW(t.Append(), core::Error);
  EXPECT_THROW(t.Delete(), core::Error);
  EXPECT_EQ(t.Mode(), TableMode::Browse);
}

}  // namespace
}  // namespace obslog
