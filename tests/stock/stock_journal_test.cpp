// The undo journal trusted only as far as it fits the files, the change it
// undoes named for the user, and a database that may only be read.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "stock/common/stock_changes.h"
#include "stock/common/stock_journal_format.h"
#include "tests/stock/stock_test_util.h"
#include "tests/support/temp_dir.h"

namespace stock {
namespace {

using fixtures::Add;
using fixtures::MakeEmptyDatabase;
using fixtures::Stock;

// 100 days of 34 bytes, 3400 in all.
constexpr std::int64_t kWindowBytes = static_cast<std::int64_t>(WindowDays) * PriceRecordSize;

class StockJournalTest : public ::testing::Test {
 protected:
  // Closing at the end matters: the journal is looked at when the database is opened, so each
  // later load must be a fresh open to find the one a test has written.
  void SetUp() override {
    MakeEmptyDatabase(db, list);
    Add(db, list, Stock("ACME", 10));
    Add(db, list, Stock("BETA", 20));
    db.Close();
  }
  // Joined by a bar, so that bytes moving from the end of one file to the start of the next still
  // count as a difference. folio.dat is not included.
  std::string Files() { return dir.Read("stock.hdr") + "|" + dir.Read("stock.idx") + "|" + dir.Read("stock.dat"); }

  // What BeginChange would save before posting to ACME (window 1, header 1).
  StockJournal PostingJournal() {
    // Reads the files as they are now, so it must be called before a test changes them. The
    // regions in written say where the change may write, and saved holds the old bytes for them.
    // Window 1 and header 1 both start at offset 0.
    StockJournal j;
    j.headerSize = static_cast<std::int64_t>(dir.Read("stock.hdr").size());
    j.priceSize = static_cast<std::int64_t>(dir.Read("stock.dat").size());
    j.indexExisted = true;
    j.indexContent = dir.Read("stock.idx");
    j.description = "the posting of 03/16/92 to ACME";
    j.written = {{StockFile::Prices, 0, kWindowBytes}, {StockFile::Header, 0, HeaderRecordSize}};
    j.saved = {{StockFile::Prices, 0, dir.Read("stock.dat").substr(0, static_cast<std::size_t>(kWindowBytes))},
               {StockFile::Header, 0, dir.Read("stock.hdr").substr(0, HeaderRecordSize)}};
    return j;
  }

  testsupport::TempDir dir;
  StockDatabase db;
  StockList list;
  std::string error;
};

// A journal with a valid check sum that does not describe a change of these
// files is never played back: the files stay as they are (nothing wiped,
// nothing grown), the journal is set aside and the report says why.
TEST_F(StockJournalTest, AJournalThatDoesNotFitTheFilesIsSetAsideNeverPlayedBack) {
  struct Case {
    const char* what;
    // Bends a good journal in one respect, so that the reason in the report can be tied to it.
    std::function<void(StockJournal&)> craft;
    const char* why;
  } cases[] = {
      {"old sizes of nothing: would wipe the database", [](StockJournal& j) { j.headerSize = j.priceSize = 0; },
       "would cut stock.hdr"},
      {"a terabyte of stock.dat", [](StockJournal& j) { j.priceSize = std::int64_t{1} << 40; }, "impossible"},
      {"a negative size", [](StockJournal& j) { j.headerSize = -26; }, "impossible"},
      {"old size above the present one", [](StockJournal& j) { j.headerSize += 26; }, "longer"},
      {"saved bytes beyond the old end",
       [](StockJournal& j) {
         // The same region is added to written, so the saved bytes lie where the change was to
         // write and only the old end of the file speaks against them.
         j.written.push_back({StockFile::Header, j.headerSize, HeaderRecordSize});
         j.saved.push_back({StockFile::Header, j.headerSize, std::string(HeaderRecordSize, 'x')});
       },
       "beyond the old end"},
      {"saved bytes where nothing was to be written",
       [](StockJournal& j) { j.saved.push_back({StockFile::Prices, 100 * PriceRecordSize, std::string(34, 'x')}); },
       "where the change did not"},
      {"a region at an offset past the format",
       [](StockJournal& j) { j.written.push_back({StockFile::Header, std::int64_t{1} << 62, 26}); },
       "outside stock.hdr"},
      {"an old stock.idx naming a record stock.hdr did not hold",
       [](StockJournal& j) { j.indexContent = " 1 \r\n 9 \r\n"; }, "header record 9"},
      {"removes stock.idx of a database with stocks", [](StockJournal& j) { j.indexExisted = false; },
       "remove stock.idx"},
      {"an old folio.dat that is no portfolio",
       [](StockJournal& j) {
         j.portfolioKept = true;
         j.portfolioContent = "#!/bin/sh\r\n";
       },
       "its old folio.dat is damaged"},
      {"claims to have written the whole database: would wipe it",
       [](StockJournal& j) {
         // The regions must be set before the sizes become 0, since they are built from them.
         j.written = {{StockFile::Prices, 0, j.priceSize}, {StockFile::Header, 0, j.headerSize}};
         j.headerSize = j.priceSize = 0;
         j.saved.clear();
         // With an old stock.hdr of size 0, an index that names records would be refused for that
         // reason instead.
         j.indexContent = "";
       },
       "more than one change writes"},
      {"many windows, each the size of one",
       [](StockJournal& j) {
         // Each region is exactly one window of 3400 bytes, so a limit on single regions would let
         // them through; it is the total that is too large.
         for (int k = 1; k < BlockCount; ++k) j.written.push_back({StockFile::Prices, k * kWindowBytes, kWindowBytes});
         j.priceSize = 0;
         // Drops the saved window 1, which would otherwise lie beyond the old end, now 0, and be
         // refused for that.
         j.saved.erase(j.saved.begin());
       },
       "more than one change writes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StockJournal journal = PostingJournal();
    c.craft(journal);
    // Encoding adds a check sum that matches the bent content, so the refusal must come from
    // comparing the journal with the files.
    dir.Write("stock.jnl", EncodeStockJournal(journal));
    dir.Write("folio.dat", "0\r\n");
    const std::string before = Files() + dir.Read("folio.dat");
    // The load itself succeeds: a refused journal is reported separately and does not keep the
    // user from the stocks.
    ASSERT_TRUE(db.LoadStockList(list, error)) << error;
    EXPECT_EQ(Files() + dir.Read("folio.dat"), before);
    EXPECT_EQ(list.count, 2);
    EXPECT_FALSE(dir.Exists("stock.jnl"));
    EXPECT_TRUE(dir.Exists("stock.jnl.bad"));
    const std::string report = db.TakeRecoveryReport();
    EXPECT_NE(report.find(c.why), std::string::npos) << c.why << " in: " << report;
    EXPECT_NE(report.find("set aside as stock.jnl.bad"), std::string::npos) << report;
    // Taking the report also clears it.
    EXPECT_EQ(db.TakeRecoveryReport(), "") << "told once";
    ::unlink("stock.jnl.bad");
    // Without this the next load would find the database open and not look at the new journal.
    db.Close();
  }
}

TEST_F(StockJournalTest, ADamagedOrOlderJournalIsSetAsideToo) {
  const std::string good = EncodeStockJournal(PostingJournal());
  std::string flipped = good;
  // The index text starts at byte 8 + 16 + 1 + 8 = 33, so byte 40 is inside it. One changed bit
  // there leaves the layout intact and is caught by the check sum.
  flipped[40] = static_cast<char>(flipped[40] ^ 1);
  std::string older = good;
  // Only the mark in the first eight bytes changes and the check sum no longer matches. The report
  // must still speak of an older version, so the mark has to be judged first.
  older.replace(0, 8, "STKJNL01");
  struct Case {
    const char* what;
    std::string bytes;
    const char* why;
  } cases[] = {{"cut short", good.substr(0, good.size() - 20), "cut short"},
               {"a byte changed", flipped, "check sum"},
               {"an older version's", older, "older version"},
               {"something else", "hello", "not a stock journal"},
               {"too large to be one", good + std::string(2 * 1024 * 1024, '\0'), "larger than any journal"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("stock.jnl", c.bytes);
    const std::string before = Files();
    ASSERT_TRUE(db.LoadStockList(list, error)) << error;
    EXPECT_EQ(Files(), before);
    EXPECT_NE(db.TakeRecoveryReport().find(c.why), std::string::npos);
    EXPECT_TRUE(dir.Exists("stock.jnl.bad"));
    ::unlink("stock.jnl.bad");
    db.Close();
  }
}

TEST_F(StockJournalTest, TheJournalReadsBackAsWrittenWithItsDescription) {
  const StockJournal journal = PostingJournal();
  StockJournal back;
  std::string why;
  ASSERT_TRUE(DecodeStockJournal(EncodeStockJournal(journal), back, why)) << why;
  EXPECT_EQ(back.description, "the posting of 03/16/92 to ACME");
  EXPECT_EQ(back.indexContent, journal.indexContent);
  ASSERT_EQ(back.written.size(), 2u);
  EXPECT_EQ(back.written[0].length, kWindowBytes);
  ASSERT_EQ(back.saved.size(), 2u);
  EXPECT_EQ(back.saved[1].bytes, journal.saved[1].bytes);
  // The sizes passed in are the present ones of stock.hdr and stock.dat. Here they equal the old
  // sizes, as a posting makes neither file longer.
  EXPECT_TRUE(CheckJournalAgainstFiles(back, journal.headerSize, journal.priceSize, why)) << why;
  EXPECT_FALSE(back.portfolioKept);

  StockJournal withPortfolio = journal;
  withPortfolio.portfolioKept = true;
  withPortfolio.portfolioContent = "1\r\n\"ACME\",\"01/15/92\",40,0,420,0,0\r\n";
  // Decodes into the same object as before, so portfolioKept has to change from false to true.
  ASSERT_TRUE(DecodeStockJournal(EncodeStockJournal(withPortfolio), back, why)) << why;
  EXPECT_TRUE(back.portfolioKept);
  EXPECT_EQ(back.portfolioContent, withPortfolio.portfolioContent);
  EXPECT_TRUE(CheckJournalAgainstFiles(back, journal.headerSize, journal.priceSize, why)) << why;
}

// A journal of the form before folio.dat could be kept ("STKJNL02", no
// folio.dat part), left by a kill of the previous version, is still undone,
// and folio.dat is left as it is.
TEST_F(StockJournalTest, AJournalOfThePreviousFormIsStillUndone) {
  const std::string before = Files();
  // Taken before the posting dies below, so that it holds the old bytes.
  const StockJournal journal = PostingJournal();
  std::string body = EncodeStockJournal(journal);
  body.resize(body.size() - 16);  // its hash and end mark
  // The part for folio.dat follows the mark (8), the two sizes (16), the index flag (1), the index
  // length (8) and the index text. It is nine zero bytes here, as no folio.dat is kept, and they
  // are cut out to give the older form.
  const std::size_t portfolioPart = 8 + 16 + 1 + 8 + journal.indexContent.size();
  ASSERT_EQ(body.substr(portfolioPart, 9), std::string(9, '\0'));
  body.erase(portfolioPart, 9);
  body.replace(0, 8, "STKJNL02");
  fixtures::DieDuringPosting(99);
  // Replaces the stock.jnl in the folder with the older form. Sealing again is needed because the
  // hash covered the body before it was cut.
  dir.Write("stock.jnl", SealStockJournal(body));
  dir.Write("folio.dat", "0\r\n");
  // Makes sure the posting got far enough to change the files, otherwise finding them as before
  // would prove nothing.
  ASSERT_NE(Files(), before);
  ASSERT_TRUE(db.LoadStockList(list, error)) << error;
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(dir.Read("folio.dat"), "0\r\n");
  EXPECT_EQ(db.TakeRecoveryReport(), "the posting of 03/16/92 to ACME was interrupted and has been undone");
}

// A change interrupted by a kill is undone at the next open, and the report
// names the stock and the change, once.
TEST_F(StockJournalTest, AnInterruptedChangeIsUndoneAndNamedOnce) {
  const std::string before = Files();
  fixtures::DieDuringPosting(60);
  ASSERT_NE(Files(), before);
  ASSERT_TRUE(db.LoadStockList(list, error)) << error;
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(db.TakeRecoveryReport(), "the posting of 03/16/92 to ACME was interrupted and has been undone");
  db.Close();
  // A second open must find no journal left, so there is nothing to undo and nothing to report.
  ASSERT_TRUE(db.LoadStockList(list, error)) << error;
  EXPECT_EQ(db.TakeRecoveryReport(), "");
}

}  // namespace
}  // namespace stock
