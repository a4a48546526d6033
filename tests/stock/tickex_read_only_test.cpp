// The tracker on stock files it may only read, and telling the user once
// what the undo journal put back.
#include <gtest/gtest.h>

#include <functional>

#include "tests/stock/tickex_fixture.h"

namespace stock::fixtures {
namespace {
namespace keys = kit::keys;

constexpr const char* kReason = "the data folder /srv/stock cannot be written (Read-only file system)";

// Read-only use opens nothing for writing and refuses every change with the
// reason, leaving the files as they were.
TEST(StockReadOnly, TheFilesAreReadAndEveryChangeIsRefused) {
  TickexFixture f;
  f.Put("ACME", DayEntry{11, 9, 10, 500});
  f.Put("BETA", DayEntry{21, 19, 20, 500});
  const std::string before = f.Files();
  StockDatabase db;
  db.SetReadOnly(kReason);
  StockList list;
  std::string error;
  ASSERT_TRUE(db.LoadStockList(list, error)) << error;
  EXPECT_EQ(list.count, 2);
  struct Case {
    const char* what;
    std::function<bool(std::string&)> change;
  } cases[] = {
      {"post", [&](std::string& e) { return PostDay(db, 1, DayEntry{12, 8, 11, 5}, "03/16/92", e); }},
      {"add", [&](std::string& e) { return AddStockRecords(db, list, Stock("CAPE", 5), "03/16/92", e) == AddOutcome::Added; }},
      {"delete", [&](std::string& e) { return DeleteStockRecords(db, list, 1, e); }},
      {"rename", [&](std::string& e) { return RenameStockRecords(db, list, 2, "BRAVO", e); }},
      {"one record", [&](std::string& e) { return db.WriteHeader(1, StockHeader::Blank(), e); }},
      {"stock.idx", [&](std::string& e) { return db.WriteNameOrder(list, e); }},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(c.change(why)) << c.what;
    EXPECT_EQ(why, std::string("the stock files cannot be changed: ") + kReason) << c.what;
  }
  EXPECT_EQ(f.Files(), before);
  EXPECT_FALSE(f.dir.Exists("stock.jnl"));
}

// Only a writer may undo an interrupted change: a reader says why it
// cannot go on and leaves the journal for the writer.
TEST(StockReadOnly, AJournalWaitingToBeUndoneStopsAReader) {
  TickexFixture f;
  f.Put("ACME", DayEntry{11, 9, 10, 500});
  f.dir.Write("stock.jnl", "anything");
  StockDatabase db;
  db.SetReadOnly(kReason);
  StockList list;
  std::string error;
  EXPECT_FALSE(db.LoadStockList(list, error));
  EXPECT_EQ(error, std::string("an interrupted change of the stock files is waiting to be undone, and ") + kReason);
  EXPECT_EQ(f.dir.Read("stock.jnl"), "anything");
}

// On a read-only folder the tracker starts and shows the stocks; the
// commands that change the files say so before asking anything.
TEST(TickexReadOnly, ShowsTheStocksAndRefusesChanges) {
  for (int letter : {'a', 'd', 'i', 'r', 'u', 'n'}) {
    SCOPED_TRACE(static_cast<char>(letter));
    TickexFixture f;
    f.Put("ACME", DayEntry{11, 9, 10, 500});
    const std::string before = f.Files();
    f.app.db.SetReadOnly(kReason);
    f.input().Key(letter);
    ASSERT_TRUE(f.RunsDry([&] { TrackerMenu(f.app); }));
    EXPECT_TRUE(f.Shows("ACME      10")) << f.Dump();
    EXPECT_TRUE(f.Shows(" READ-ONLY ")) << f.Dump();
    EXPECT_TRUE(f.Shows("The stock files cannot be changed:")) << f.Dump();
    EXPECT_TRUE(f.Shows("the data folder /srv/stock cannot be written (Read-only file")) << f.Dump();
    EXPECT_EQ(f.Files(), before);
  }
}

// A change a kill interrupted is undone when the tracker starts, and a box
// says so once, naming the stock and the change.
TEST(TickexRecovery, ABoxNamesTheChangeTheJournalUndid) {
  TickexFixture f;
  f.Put("ACME", DayEntry{11, 9, 10, 500});
  f.app.db.Close();
  const std::string before = f.Files();
  DieDuringPosting(40);  // dies mid-change, the journal left behind
  ASSERT_TRUE(f.RunsDry([&] { TrackerMenu(f.app); }));  // at the box's key
  EXPECT_EQ(f.Files(), before);
  EXPECT_TRUE(f.Shows(" INTERRUPTED CHANGE ")) << f.Dump();
  EXPECT_TRUE(f.Shows("The posting of 03/16/92 to ACME was interrupted and has been")) << f.Dump();
  EXPECT_TRUE(f.Shows("undone.")) << f.Dump();
  // The next start of the main screen: the journal is gone, no box.
  ASSERT_TRUE(f.RunsDry([&] { TrackerMenu(f.app); }));
  EXPECT_FALSE(f.Shows(" INTERRUPTED CHANGE ")) << "told once\n" << f.Dump();
  EXPECT_TRUE(f.Shows("ACME      10")) << f.Dump();

  // A journal set aside is told the same way.
  TickexFixture g;
  g.Put("ACME", DayEntry{11, 9, 10, 500});
  g.app.db.Close();
  g.dir.Write("stock.jnl", "damaged");
  ASSERT_TRUE(g.RunsDry([&] { TrackerMenu(g.app); }));
  EXPECT_TRUE(g.Shows("The undo journal stock.jnl was not played back (it is not")) << g.Dump();
  EXPECT_TRUE(g.Shows("set aside as stock.jnl.bad")) << g.Dump();
}

}  // namespace
}  // namespace stock::fixtures
