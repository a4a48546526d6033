#include "stock/common/stock_changes.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "stock/common/indicators.h"
#include "tests/stock/stock_test_util.h"
#include "tests/support/temp_dir.h"

namespace stock {
namespace {

using fixtures::Add;
using fixtures::DieDuring;
using fixtures::AsString;
using fixtures::MakeEmptyDatabase;
using fixtures::Stock;

class StockChangesTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeEmptyDatabase(db, list); }

  PriceWindow Window(int firstRecord) {
    PriceWindow w;
    EXPECT_TRUE(db.ReadWindow(firstRecord, w, error)) << error;
    return w;
  }
  StockHeader Header(int record) {
    StockHeader h;
    EXPECT_TRUE(db.ReadHeader(record, h, error)) << error;
    return h;
  }
  std::string Files() { return dir.Read("stock.hdr") + "|" + dir.Read("stock.idx") + "|" + dir.Read("stock.dat"); }

  testsupport::TempDir dir;
  StockDatabase db;
  StockList list;
  std::string error;
};

TEST_F(StockChangesTest, AddFillsTheFirstFreeWindow) {
  Add(db, list, Stock("ACME", 10));
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(dir.Read("stock.idx"), " 1 \r\n");
  StockHeader h = Header(1);
  EXPECT_EQ(h.name, "ACME      ");
  EXPECT_EQ(h.longLength, 12);
  EXPECT_EQ(h.shortLength, 5);
  EXPECT_EQ(h.chordLength, 3);
  EXPECT_EQ(h.lastClose, 10);
  EXPECT_EQ(h.startSignal, 1);
  EXPECT_EQ(h.entryMode, EntryFullPrice);
  EXPECT_EQ(h.firstRecord, 1);
  PriceWindow w = Window(1);
  EXPECT_EQ(w[0].signal, SignalBuy);
  EXPECT_EQ(w[50].date, "        ");
  EXPECT_EQ(w[50].high, 10);
  EXPECT_EQ(w[99].date, "03/15/92");
  EXPECT_EQ(w[99].high, 11);
  EXPECT_EQ(w[99].low, 9);
  EXPECT_EQ(w[99].volume, 5000);
  EXPECT_EQ(w[99].longIndex, 10);

  // Close only: high = low = close and no volume, whatever was typed; the
  // date is cut to eight characters.
  Add(db, list, Stock("BETA", 4, EntryCloseOnly), "03/15/1992");
  ASSERT_EQ(list.count, 2);
  PriceWindow b = Window(Header(2).firstRecord);
  EXPECT_EQ(Header(2).firstRecord, 101);
  EXPECT_EQ(b[99].high, 4);
  EXPECT_EQ(b[99].low, 4);
  EXPECT_EQ(b[99].volume, 0);
  EXPECT_EQ(b[99].date, "03/15/19");
}

TEST_F(StockChangesTest, FortyFourStocksAndNoMore) {
  for (int i = 0; i < MaxStocks; ++i) Add(db, list, Stock("S" + std::to_string(100 - i), 10));
  EXPECT_EQ(list.count, 44);
  EXPECT_EQ(list.slots[1].name, "S100");  // "S100" < "S57"
  EXPECT_EQ(list.slots[1].headerRecord, 1);
  EXPECT_EQ(list.slots[44].name, "S99");
  std::string before = Files();
  EXPECT_EQ(AddStockRecords(db, list, Stock("MORE", 1), "03/15/92", error), AddOutcome::NoRoom);
  EXPECT_EQ(Files(), before);
  // Six windows are still free.
  int free = 0;
  for (int k = 0; k < BlockCount; ++k) {
    PriceRecord first;
    ASSERT_TRUE(db.ReadPrice(100 * k + 1, first, error));
    free += MarksFreeWindow(first);
  }
  EXPECT_EQ(free, 6);
}

TEST_F(StockChangesTest, AddWithoutFreeWindowChangesNothing) {
  dir.Write("stock.dat", "");
  ASSERT_TRUE(db.LoadStockList(list, error));
  EXPECT_EQ(AddStockRecords(db, list, Stock("ACME", 10), "03/15/92", error), AddOutcome::NoFreeWindow);
  EXPECT_EQ(Files(), "||");
}

TEST_F(StockChangesTest, DeleteCompactsHeadersAndFreesTheWindow) {
  Add(db, list, Stock("CCC", 30));  // record 1, window at 1
  Add(db, list, Stock("AAA", 10));  // record 2, window at 101
  Add(db, list, Stock("BBB", 20));  // record 3, window at 201
  EXPECT_EQ(dir.Read("stock.idx"), " 2 \r\n 3 \r\n 1 \r\n");
  PriceWindow aaa = Window(101);

  ASSERT_EQ(list.slots[1].name, "AAA");
  ASSERT_TRUE(DeleteStockRecords(db, list, 1, error)) << error;
  EXPECT_EQ(dir.Read("stock.idx"), " 2 \r\n 1 \r\n");  // BBB moved from record 3 to 2
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.slots[1].name, "BBB");
  EXPECT_EQ(list.slots[1].headerRecord, 2);
  EXPECT_EQ(Header(1).name, "CCC       ");
  EXPECT_EQ(Header(2).name, "BBB       ");
  EXPECT_EQ(Header(2).firstRecord, 201);
  EXPECT_EQ(db.HeaderRecordCount(), 44);
  for (int k = 3; k <= 44; ++k) EXPECT_EQ(Header(k), StockHeader::Blank()) << k;

  // Only the date of the window's first record changes.
  PriceWindow freed = Window(101);
  EXPECT_EQ(freed[0].date, "EMPTY   ");
  EXPECT_EQ(freed[0].close, aaa[0].close);
  EXPECT_EQ(freed[99], aaa[99]);

  // The lowest free window is reused, even with higher ones free.
  Add(db, list, Stock("DDD", 40));
  EXPECT_EQ(Header(3).firstRecord, 101);
  EXPECT_EQ(dir.Read("stock.idx"), " 2 \r\n 1 \r\n 3 \r\n");
  ASSERT_TRUE(db.LoadStockList(list, error)) << error;
  EXPECT_EQ(list.count, 3);
}

TEST_F(StockChangesTest, DeletingTheOnlyStockOrRecord44) {
  Add(db, list, Stock("ONLY", 10));
  ASSERT_TRUE(DeleteStockRecords(db, list, 1, error)) << error;
  EXPECT_EQ(dir.Read("stock.idx"), "");
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(db.HeaderRecordCount(), 44);
  EXPECT_EQ(Header(44), StockHeader::Blank());
  EXPECT_EQ(db.FindFreeWindow(), 1);

  EXPECT_FALSE(DeleteStockRecords(db, list, 1, error));  // no such slot

  for (int i = 0; i < MaxStocks; ++i) Add(db, list, Stock("S" + std::to_string(10 + i), 10));
  int slotOf44 = 0;
  for (int i = 1; i <= list.count; ++i) {
    if (list.slots[i].headerRecord == 44) slotOf44 = i;
  }
  StockHeader h43 = Header(43);
  ASSERT_TRUE(DeleteStockRecords(db, list, slotOf44, error)) << error;
  EXPECT_EQ(Header(43), h43);
  EXPECT_EQ(Header(44), StockHeader::Blank());
  EXPECT_EQ(list.count, 43);
}

TEST_F(StockChangesTest, RenameReordersTheList) {
  Add(db, list, Stock("BBB", 10));
  Add(db, list, Stock("CCC", 10));
  ASSERT_TRUE(RenameStockRecords(db, list, 2, "AAA", error)) << error;
  EXPECT_EQ(Header(2).name, "AAA       ");
  EXPECT_EQ(dir.Read("stock.idx"), " 2 \r\n 1 \r\n");
  ASSERT_TRUE(RenameStockRecords(db, list, 2, "", error)) << error;  // BBB renamed blank: still listed, first
  EXPECT_EQ(dir.Read("stock.idx"), " 1 \r\n 2 \r\n");
  ASSERT_TRUE(db.LoadStockList(list, error));
  EXPECT_EQ(list.slots[1].name, "");
}

TEST_F(StockChangesTest, PostingShiftsTheWindowAndWritesDay99) {
  Add(db, list, Stock("ACME", 10));
  PriceWindow before = Window(1);
  ASSERT_TRUE(PostDay(db, 1, DayEntry{10.5f, 9.75f, 10.25f, 1200}, "03/16/92", error)) << error;
  PriceWindow after = Window(1);
  for (int d = 0; d < 98; ++d) EXPECT_EQ(after[d], before[d + 1]) << d;
  EXPECT_EQ(after[98].date, "03/15/92");
  EXPECT_EQ(after[99].date, "03/16/92");
  EXPECT_EQ(after[99].high, 10.5f);
  EXPECT_EQ(after[99].low, 9.75f);
  EXPECT_EQ(after[99].close, 10.25f);
  EXPECT_EQ(after[99].volume, 1200);
  // Day 99's indexes come from day 98's: 10 + (0.25 * 2 / 6) and 10 + (0.25 * 2 / 13), to the cent.
  EXPECT_EQ(after[99].shortIndex, 10.08f);
  EXPECT_EQ(after[99].longIndex, 10.04f);
  StockHeader h = Header(1);
  EXPECT_EQ(h.lastClose, 10.25f);
  EXPECT_EQ(h.startSignal, SignalBuy);  // day 0's buy dropped out into the header
  EXPECT_FALSE(dir.Exists("stock.jnl"));

  // After 99 postings the filler days are gone and the day entered when the
  // stock was added is day 0.
  for (int i = 0; i < 98; ++i) ASSERT_TRUE(PostDay(db, 1, DayEntry{11, 9, 10, 1}, "04/01/92", error)) << error;
  EXPECT_EQ(Window(1)[0].date, "03/15/92");
}

TEST_F(StockChangesTest, EntryModesShapeThePostedDay) {
  for (int mode : {EntryVolumeClose, EntryCloseOnly}) {
    PriceRecord day = EnteredDay(DayEntry{20, 1, 10, 300}, mode, "1/2/93");
    EXPECT_EQ(day.high, 10) << mode;
    EXPECT_EQ(day.low, 10) << mode;
    EXPECT_EQ(day.volume, mode == EntryCloseOnly ? 0 : 300);
    EXPECT_EQ(day.date, "1/2/93  ");
  }
  Add(db, list, Stock("CLOSE", 10, EntryCloseOnly));
  ASSERT_TRUE(PostDay(db, 1, DayEntry{99, 1, 10.25f, 500}, "03/16/92", error)) << error;
  PriceRecord posted = Window(1)[99];
  EXPECT_EQ(posted.high, 10.25f);
  EXPECT_EQ(posted.low, 10.25f);
  EXPECT_EQ(posted.close, 10.25f);
  EXPECT_EQ(posted.volume, 0);
}

TEST_F(StockChangesTest, SignalIsNeverCarriedToTheNextStock) {
  // Both stocks fall by 10%. ACME carries a sell from its window, so it only
  // looks for a buy; BETA has no signal in its window and starts from its
  // header's buy, so the fall below every recent close is a sell.
  Add(db, list, Stock("ACME", 10));
  Add(db, list, Stock("BETA", 10));
  PriceRecord sell;
  ASSERT_TRUE(db.ReadPrice(1 + 60, sell, error));
  sell.signal = SignalSell;
  ASSERT_TRUE(db.WritePrice(1 + 60, sell, error));
  PriceRecord day0;
  ASSERT_TRUE(db.ReadPrice(101, day0, error));
  day0.signal = SignalNone;
  ASSERT_TRUE(db.WritePrice(101, day0, error));

  ASSERT_TRUE(PostDay(db, 1, DayEntry{9, 9, 9, 0}, "03/16/92", error)) << error;
  ASSERT_TRUE(PostDay(db, 2, DayEntry{9, 9, 9, 0}, "03/16/92", error)) << error;
  EXPECT_EQ(Window(1)[99].signal, SignalNone);
  EXPECT_EQ(Window(101)[99].signal, SignalSell);
  EXPECT_EQ(Header(2).startSignal, SignalBuy);
}

TEST_F(StockChangesTest, DamagedStockIsRefusedWithoutWriting) {
  Add(db, list, Stock("ACME", 10));
  StockHeader h = Header(1);
  h.firstRecord = 4950;  // its window would run past the end of stock.dat
  ASSERT_TRUE(db.WriteHeader(1, h, error));
  std::string before = Files();
  EXPECT_FALSE(PostDay(db, 1, DayEntry{10, 10, 10, 0}, "03/16/92", error));
  EXPECT_NE(error.find("stock.dat"), std::string::npos) << error;
  EXPECT_FALSE(PostDay(db, 7, DayEntry{10, 10, 10, 0}, "03/16/92", error));
  EXPECT_NE(error.find("stock.hdr"), std::string::npos) << error;
  EXPECT_EQ(Files(), before);
}

TEST_F(StockChangesTest, TemporariesOfAnInterruptedWholeFileWriteGoOnOpen) {
  Add(db, list, Stock("ACME", 10));
  const std::string index = dir.Read("stock.idx");
  db.Close();
  dir.Write("stock.idx.tmp-a1B2c3", " 7 \r\n");  // left by a write killed before its rename
  dir.Write("stock.jnl.tmp-Zz9Yy8", "STKJ");
  ASSERT_TRUE(db.LoadStockList(list, error)) << error;
  EXPECT_FALSE(dir.Exists("stock.idx.tmp-a1B2c3"));
  EXPECT_FALSE(dir.Exists("stock.jnl.tmp-Zz9Yy8"));
  EXPECT_EQ(dir.Read("stock.idx"), index);
  EXPECT_EQ(list.count, 1);
}

TEST_F(StockChangesTest, InterruptedPostingIsRolledBackOnOpen) {
  Add(db, list, Stock("ACME", 10));
  Add(db, list, Stock("BETA", 20));
  std::string before = Files();
  db.Close();
  // Killed after the journal and half of the shifted window were written.
  fixtures::DieDuringPosting(49);
  EXPECT_TRUE(dir.Exists("stock.jnl"));
  EXPECT_NE(Files(), before);
  ASSERT_TRUE(db.LoadStockList(list, error)) << error;
  EXPECT_EQ(Files(), before);
  EXPECT_FALSE(dir.Exists("stock.jnl"));
  // The posting can simply be made again.
  ASSERT_TRUE(PostDay(db, 1, DayEntry{12, 8, 11, 5}, "03/16/92", error)) << error;
  EXPECT_EQ(Window(1)[99].close, 11);
}

TEST_F(StockChangesTest, InterruptedDeleteAndAddAreRolledBack) {
  Add(db, list, Stock("CCC", 30));
  Add(db, list, Stock("AAA", 10));
  Add(db, list, Stock("BBB", 20));
  std::string before = Files();
  db.Close();
  // Killed after stock.idx and part of the header compaction were written.
  DieDuring([](StockDatabase& child) {
    std::string e;
    StockList l;
    child.LoadStockList(l, e);
    child.BeginChange({{StockFile::Header, HeaderRecordSize, 43 * HeaderRecordSize}, {StockFile::Index, 0, 0},
                       {StockFile::Prices, 100 * PriceRecordSize, PriceRecordSize}},
                      e);
    child.WritePrice(101, FreeWindowRecord(), e);
    l.count = 1;
    child.WriteNameOrder(l, e);
    StockHeader moved;
    child.ReadHeader(3, moved, e);
    child.WriteHeader(2, moved, e);
  });
  ASSERT_TRUE(db.LoadStockList(list, error)) << error;
  EXPECT_EQ(Files(), before);

  // An add into a window past the end of a short stock.dat: the rollback
  // also cuts the file back to its old length.
  dir.Write("stock.dat", AsString(EncodePrice(FreeWindowRecord())));
  dir.Write("stock.idx", "");
  dir.Write("stock.hdr", "");
  before = Files();
  db.Close();
  DieDuring([](StockDatabase& child) {
    std::string e;
    StockList l;
    child.LoadStockList(l, e);
    child.BeginChange({{StockFile::Header, 0, HeaderRecordSize}, {StockFile::Prices, 0, 100 * PriceRecordSize},
                       {StockFile::Index, 0, 0}},
                      e);
    child.WriteHeader(1, StockHeader::Blank(), e);
    child.WriteNameOrder(l, e);
    PriceWindow w = PrepareNewWindow(PriceRecord{});
    child.WriteWindowDays(1, w, 0, 99, e);
  });
  ASSERT_TRUE(db.LoadStockList(list, error)) << error;
  EXPECT_EQ(Files(), before);
}

TEST_F(StockChangesTest, IncompleteJournalIsDropped) {
  Add(db, list, Stock("ACME", 10));
  std::string before = Files();
  std::string journal;
  db.Close();
  DieDuring([](StockDatabase& child) {
    std::string e;
    child.BeginChange({{StockFile::Prices, 0, 100 * PriceRecordSize}}, e);
  });
  journal = dir.Read("stock.jnl");
  ASSERT_GT(journal.size(), 100u);
  // A journal cut short was never complete, so nothing was changed after it.
  dir.Write("stock.jnl", journal.substr(0, journal.size() - 20));
  ASSERT_TRUE(db.LoadStockList(list, error)) << error;
  EXPECT_FALSE(dir.Exists("stock.jnl"));
  EXPECT_EQ(Files(), before);
}

// The recalculation rewrites 99 days of a window: a write that fails half
// way (here the file size limit stops it in the middle of BETA's window, as
// a full or failing disk would) leaves every day as it was, never the first
// half recomputed and the rest not.
TEST_F(StockChangesTest, ARecalculationThatFailsHalfWayLeavesTheStockAsItWas) {
  Add(db, list, Stock("ACME", 10));
  Add(db, list, Stock("BETA", 20));
  const StockHeader beta = Header(2);
  ASSERT_EQ(beta.firstRecord, 101);
  PriceWindow w = Window(beta.firstRecord);
  for (int d = 0; d < WindowDays; ++d) w[static_cast<size_t>(d)].close = static_cast<float>(20 + d % 7);
  ASSERT_TRUE(db.WriteWindowDays(beta.firstRecord, w, 0, WindowDays - 1, error)) << error;
  const std::string before = Files();
  auto changedDays = [&] {
    const PriceWindow now = Window(beta.firstRecord);
    int changed = 0;
    for (int d = 0; d < WindowDays; ++d) changed += now[static_cast<size_t>(d)] == w[static_cast<size_t>(d)] ? 0 : 1;
    return changed;
  };

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit halfWay = saved;
  halfWay.rlim_cur = static_cast<rlim_t>(beta.firstRecord - 1 + 50) * PriceRecordSize;  // day 50 of BETA
  auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &halfWay), 0);
  const bool done = RecalculateStock(db, 2, true, error);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(done);
  // The undo failed too (the same limit); until the files are opened again
  // no other change may begin, as its journal would take the place of the
  // one that can still undo this.
  EXPECT_FALSE(PostDay(db, 2, DayEntry{21, 19, 20, 5}, "03/16/92", error));
  EXPECT_NE(error.find("waiting to be undone"), std::string::npos) << error;

  // What the failed write could not put back itself, the next opening does.
  ASSERT_TRUE(db.LoadStockList(list, error)) << error;
  EXPECT_EQ(changedDays(), 0);
  EXPECT_TRUE(Files() == before);
  EXPECT_FALSE(dir.Exists("stock.jnl"));
  // And the recalculation can simply be run again.
  ASSERT_TRUE(RecalculateStock(db, 2, true, error)) << error;
  EXPECT_GT(changedDays(), 90);
}

// The start-up undoes only a change the size of one of ours, so a bigger
// one is never begun.
TEST_F(StockChangesTest, AChangeOfMoreThanOneWindowIsRefusedBeforeAnythingIsWritten) {
  Add(db, list, Stock("ACME", 10));
  const std::string before = Files();
  EXPECT_FALSE(db.BeginChange(
      {{StockFile::Prices, 0, 100 * PriceRecordSize}, {StockFile::Prices, 100 * PriceRecordSize, PriceRecordSize}},
      error));
  EXPECT_NE(error.find("more than one change writes"), std::string::npos) << error;
  EXPECT_FALSE(dir.Exists("stock.jnl"));
  EXPECT_TRUE(Files() == before);
}

TEST_F(StockChangesTest, FailedWriteIsUndoneInProcess) {
  Add(db, list, Stock("ACME", 10));
  std::string before = Files();
  ASSERT_TRUE(db.BeginChange({{StockFile::Prices, 0, 100 * PriceRecordSize}, {StockFile::Index, 0, 0}}, error));
  PriceWindow w = PrepareNewWindow(PriceRecord{});
  ASSERT_TRUE(db.WriteWindowDays(1, w, 0, 99, error));
  list.count = 0;
  ASSERT_TRUE(db.WriteNameOrder(list, error));
  db.RollBackChange();
  EXPECT_EQ(Files(), before);
  EXPECT_FALSE(dir.Exists("stock.jnl"));
}

// Undone, a change rewrites only what it changed: stock.idx, which it kept
// but never wrote, stays the very file it was, so an undo that puts back
// bytes in place needs no new room (on a full disk, the likely cause of the
// failure, a fresh copy of stock.idx could not be written). Both the undo
// of a failed change and the one at the next start.
TEST_F(StockChangesTest, AnUndoLeavesAFileTheChangeDidNotWriteAsItIs) {
  Add(db, list, Stock("ACME", 10));
  const std::string before = Files();
  auto inode = [&] {
    struct stat st {};
    EXPECT_EQ(::stat((dir.Path() / "stock.idx").c_str(), &st), 0);
    return st.st_ino;
  };
  const ino_t index = inode();
  const std::vector<ChangeRegion> regions{{StockFile::Prices, 0, 100 * PriceRecordSize}, {StockFile::Index, 0, 0}};
  const PriceWindow changed = PrepareNewWindow(PriceRecord{});

  ASSERT_TRUE(db.BeginChange(regions, error)) << error;
  ASSERT_TRUE(db.WriteWindowDays(1, changed, 0, 99, error)) << error;
  db.RollBackChange();
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(inode(), index) << "failed change: stock.idx written again";

  db.Close();
  DieDuring([&](StockDatabase& child) {
    std::string e;
    child.BeginChange(regions, e);
    child.WriteWindowDays(1, changed, 0, 99, e);
    _exit(0);
  });
  ASSERT_TRUE(db.LoadStockList(list, error)) << error;
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(inode(), index) << "undone at the start: stock.idx written again";
  EXPECT_FALSE(dir.Exists("stock.jnl"));
}

// folio.dat written inside a change of the stock files (HALVER's split of a
// stock and its purchases): both new once it is done; killed at the last
// instant, folio.dat replaced and the journal not yet removed, the next
// start puts both back and says so; a folio.dat that could not be put back
// is never kept, so nothing is begun.
TEST_F(StockChangesTest, APortfolioWrittenInsideTheChangeIsPutBackWithTheStock) {
  Add(db, list, Stock("ACME", 10));
  Holding bought;
  bought.stockName = "ACME";
  bought.purchaseDate = "01/15/92";
  bought.shares = 40;
  bought.grossPrice = FixedAmount::FromDouble(420);
  dir.Write("folio.dat", PortfolioText({bought}));
  StockHeader header = Header(1);
  PriceWindow window = Window(1);
  window[99].close = 5;
  header.lastClose = 5;
  Holding split = bought;
  split.shares = 80;
  const std::vector<Holding> splitPortfolio{split};

  ASSERT_TRUE(ReplaceStockWindow(db, 1, header, window, error, "the 2:1 split of ACME", &splitPortfolio)) << error;
  EXPECT_EQ(Window(1)[99].close, 5);
  EXPECT_EQ(dir.Read("folio.dat"), PortfolioText(splitPortfolio));
  EXPECT_FALSE(dir.Exists("stock.jnl"));

  const std::string before = Files() + dir.Read("folio.dat");
  window[99].close = 2.5f;
  split.shares = 160;
  db.Close();
  DieDuring([&](StockDatabase& child) {
    std::string e;
    child.BeginChange({{StockFile::Prices, 0, 100 * PriceRecordSize},
                       {StockFile::Header, 0, HeaderRecordSize},
                       {StockFile::Portfolio, 0, 0}},
                      e, "the 2:1 split of ACME and of its purchases in the portfolio");
    child.WriteWindowDays(1, window, 0, 99, e);
    SavePortfolio({split}, e);
    _exit(0);  // the journal is still there
  });
  ASSERT_NE(dir.Read("folio.dat"), PortfolioText(splitPortfolio));
  ASSERT_TRUE(db.LoadStockList(list, error)) << error;
  EXPECT_EQ(Files() + dir.Read("folio.dat"), before);
  EXPECT_FALSE(dir.Exists("stock.jnl"));
  EXPECT_EQ(db.TakeRecoveryReport(),
            "the 2:1 split of ACME and of its purchases in the portfolio was interrupted and has been undone: the "
            "stock files and the portfolio are both as they were before it");

  dir.Write("folio.dat", "2\r\n\"ACME\",\"01/15/92\",40,0,420,0,0\r\n");  // announces a holding it lacks
  const std::string damaged = Files() + dir.Read("folio.dat");
  EXPECT_FALSE(ReplaceStockWindow(db, 1, header, window, error, "the 2:1 split of ACME", &splitPortfolio));
  EXPECT_NE(error.find("folio.dat cannot be kept for an undo"), std::string::npos) << error;
  EXPECT_NE(error.find("nothing was changed"), std::string::npos) << error;
  EXPECT_EQ(Files() + dir.Read("folio.dat"), damaged);
  EXPECT_FALSE(dir.Exists("stock.jnl"));
}

}  // namespace
}  // namespace stock
