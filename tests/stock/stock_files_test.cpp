/*
 * Checks the stock file formats and the database layer that reads and writes them. The format
 * tests encode and decode headers, prices and index text in memory against fixed bytes, then check
 * how names sort, how a new stock's window is filled and how a window shifts by a day. The
 * database tests lay raw files in a temporary folder, run one database call and read back the
 * list, the error text or the file bytes. Index lines hold header record numbers, and a header's
 * firstRecord points at its 100-day window in stock.dat; both count from 1.
 */
#include "stock/common/stock_files.h"

#include <gtest/gtest.h>

#include "stock/common/number_text.h"
#include "tests/stock/stock_test_util.h"
#include "tests/support/temp_dir.h"

namespace stock {
namespace {

using fixtures::AsString;
using fixtures::Bytes;

StockHeader SampleHeader() {
  StockHeader h;
  h.name = "ACME      ";
  h.longLength = 12;
  // A negative length shows that the field is a signed 16-bit number: -1 is stored as FF FF.
  h.shortLength = -1;
  // 258 is 0x0102, so its two bytes differ and a swapped byte order would show: the file holds 02
  // 01, low byte first.
  h.chordLength = 258;
  h.lastClose = 27.125f;
  h.startSignal = 1;
  h.entryMode = 2;
  h.firstRecord = 101;
  return h;
}

// Ten bytes of name, three 16-bit lengths, a 4-byte float (27.125 is 0x41D90000, stored 00 00 D9
// 41), then three 16-bit numbers; 101 ends it as 65 00. That makes 10 + 6 + 4 + 6 = 26 bytes.
const std::string kSampleHeaderBytes = "ACME      " + Bytes({0x0C, 0x00, 0xFF, 0xFF, 0x02, 0x01, 0x00, 0x00, 0xD9,
                                                         0x41, 0x01, 0x00, 0x02, 0x00, 0x65, 0x00});

// The prices are exact in single precision, so the round trip can be compared with plain equality.
PriceRecord SamplePrice() {
  PriceRecord r;
  r.date = "03/15/92";
  r.high = 10.5f;
  r.low = -1.0f;
  r.close = 1.0f;
  r.volume = 0;
  r.longIndex = 2.0f;
  r.shortIndex = 0.5f;
  r.signal = SignalNone;
  return r;
}

// Eight bytes of date, six 4-byte floats in the order high, low, close, volume, long index, short
// index, then the 16-bit signal, where SignalNone is stored as 3: 8 + 24 + 2 = 34 bytes.
const std::string kSamplePriceBytes =
    "03/15/92" + Bytes({0x00, 0x00, 0x28, 0x41, 0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00,
                        0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x3F, 0x03, 0x00});

TEST(StockFormatTest, RecordsAreByteExact) {
  ASSERT_EQ(kSampleHeaderBytes.size(), 26u);
  ASSERT_EQ(kSamplePriceBytes.size(), 34u);
  EXPECT_EQ(AsString(EncodeHeader(SampleHeader())), kSampleHeaderBytes);
  EXPECT_EQ(DecodeHeader(reinterpret_cast<const std::uint8_t*>(kSampleHeaderBytes.data())), SampleHeader());
  EXPECT_EQ(AsString(EncodePrice(SamplePrice())), kSamplePriceBytes);
  EXPECT_EQ(DecodePrice(reinterpret_cast<const std::uint8_t*>(kSamplePriceBytes.data())), SamplePrice());

  // Texts are cut or blank-padded to their field.
  StockHeader longName = SampleHeader();
  longName.name = "ABCDEFGHIJKLMN";
  EXPECT_EQ(AsString(EncodeHeader(longName)).substr(0, 10), "ABCDEFGHIJ");
  PriceRecord shortDate = SamplePrice();
  shortDate.date = "3/5/92";
  EXPECT_EQ(AsString(EncodePrice(shortDate)).substr(0, 8), "3/5/92  ");
  EXPECT_EQ(AsString(EncodeHeader(StockHeader::Blank())), std::string(10, ' ') + std::string(16, '\0'));
}

TEST(StockFormatTest, IndexFileLines) {
  EXPECT_EQ(IndexFileText({3, 12}), " 3 \r\n 12 \r\n");
  EXPECT_EQ(IndexFileText({}), "");

  std::vector<int> records;
  std::string error;
  // The parser is looser than the writer: it takes CRLF or a bare LF, skips the empty line, and
  // needs neither the blanks around a number nor a line end after the last one.
  ASSERT_TRUE(ParseIndexFile("  3\r\n12  \n\r\n 7 ", records, error)) << error;
  EXPECT_EQ(records, (std::vector<int>{3, 12, 7}));

  std::string many;
  for (int i = 1; i <= 50; ++i) many += IndexFileText({i});
  ASSERT_TRUE(ParseIndexFile(many, records, error));
  EXPECT_EQ(records.size(), 44u);  // only the first 44 lines count
  EXPECT_EQ(records.back(), 44);

  for (const char* bad : {" 3 \r\n x \r\n", "-2\r\n", "3.5\r\n"}) {
    // The 99 stands in for an earlier result; a failed parse must not replace it, even when a good
    // line came before the bad one.
    records = {99};
    EXPECT_FALSE(ParseIndexFile(bad, records, error)) << bad;
    EXPECT_NE(error.find("stock.idx"), std::string::npos);
    EXPECT_EQ(records, std::vector<int>{99});
  }
}

TEST(StockFormatTest, NameOrderIsByteOrderAndStable) {
  std::vector<std::pair<std::string, int>> names = {
      {"ABC D", 1}, {"abc", 2}, {"XYZ", 3}, {"ABC", 4}, {"ABC", 5}, {"", 6}, {"Abc", 7}};
  // The second number of each pair is its place in the input, so the two ABC entries, 4 and 5, can
  // be told apart and show that the sort is stable.
  SortByName(names);
  std::vector<int> order;
  for (const auto& n : names) order.push_back(n.second);
  // Blank first, ABC before ABC D, equal names in their order, upper case before lower case.
  EXPECT_EQ(order, (std::vector<int>{6, 4, 5, 1, 7, 3, 2}));
}

TEST(StockFormatTest, NewStockWindow) {
  PriceRecord entered;
  entered.date = "03/15/92";
  entered.high = 11;
  entered.low = 9;
  entered.close = 10;
  entered.volume = 500;
  // The entry's indexes are left unset: the window takes them from the close of 10, on the entered
  // day as well as on the 99 filler days before it.
  PriceWindow w = PrepareNewWindow(entered);
  for (int d = 0; d < 99; ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(w[d].date, "        ");
    EXPECT_EQ(w[d].high, 10);
    EXPECT_EQ(w[d].low, 10);
    EXPECT_EQ(w[d].close, 10);
    EXPECT_EQ(w[d].longIndex, 10);
    EXPECT_EQ(w[d].shortIndex, 10);
    EXPECT_EQ(w[d].volume, 0);
    // The oldest day carries a buy signal, so a new window starts with a signal in it.
    EXPECT_EQ(w[d].signal, d == 0 ? SignalBuy : SignalNone);
  }
  EXPECT_EQ(w[99].date, "03/15/92");
  EXPECT_EQ(w[99].high, 11);
  EXPECT_EQ(w[99].low, 9);
  EXPECT_EQ(w[99].volume, 500);
  EXPECT_EQ(w[99].longIndex, 10);
  EXPECT_EQ(w[99].shortIndex, 10);
  EXPECT_EQ(w[99].signal, SignalNone);
}

TEST(StockFormatTest, WindowShiftMovesSignalsOut) {
  PriceWindow w;
  for (int d = 0; d < 100; ++d) {
    w[d].close = static_cast<float>(d);
    w[d].signal = SignalNone;
  }
  StockHeader h;
  h.startSignal = 1;

  // ShiftWindow works in place, so the quiet case runs on a copy and w stays unshifted for the
  // second case.
  PriceWindow quiet = w;
  // Day 0 has no signal here, so the shift returns 0 and leaves the header's startSignal alone.
  EXPECT_EQ(ShiftWindow(quiet, h), 0);
  EXPECT_EQ(h.startSignal, 1);
  EXPECT_EQ(quiet[0].close, 1);
  EXPECT_EQ(quiet[98].close, 99);
  EXPECT_EQ(quiet[99].close, 99);  // day 99 keeps its old content until the new day is written

  w[0].signal = SignalSell;
  w[40].signal = SignalBuy;
  w[70].signal = SignalSell;
  EXPECT_EQ(ShiftWindow(w, h), SignalSell);
  EXPECT_EQ(h.startSignal, SignalSell);  // the dropped day's signal
  EXPECT_EQ(w[39].signal, SignalBuy);
}

// A header a listed stock may hold, its window at `firstRecord`.
StockHeader ValidHeader(const std::string& name, int firstRecord) {
  StockHeader h = SampleHeader();
  h.name = PadTo(name, NameWidth);
  // Replaces the sample's -1, which is there for the byte test and not as a usable length.
  h.shortLength = 5;
  h.firstRecord = static_cast<std::int16_t>(firstRecord);
  return h;
}

// stock.dat bytes of `records` days a stock may hold (none marks a window free).
std::string ValidPrices(int records) {
  PriceRecord day;
  day.close = day.high = day.low = 1;
  day.signal = SignalNone;
  std::string out;
  for (int i = 0; i < records; ++i) out += AsString(EncodePrice(day));
  return out;
}

// The members are built in this order, so the temporary folder exists before the database object
// and outlives it. The default database works on files directly in that folder.
class StockDatabaseTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  StockDatabase db;
  StockList list;
  std::string error;
};

TEST_F(StockDatabaseTest, EmptyDatabaseLayout) {
  ASSERT_TRUE(CreateEmptyStockDatabase("data", error)) << error;
  EXPECT_EQ(dir.Read("data/stock.idx"), "");
  EXPECT_TRUE(dir.Exists("data/stock.hdr"));
  EXPECT_EQ(dir.Read("data/stock.hdr"), "");
  EXPECT_EQ(dir.Read("data/folio.dat"), "0\r\n");
  std::string prices = dir.Read("data/stock.dat");
  ASSERT_EQ(prices.size(), 5000u * 34);
  // The 5000 records form 50 windows of 100 days, and a free window is marked by the date EMPTY in
  // its first record, at byte k * 3400.
  for (int k = 0; k < 50; ++k) {
    std::string first = prices.substr(static_cast<std::size_t>(k) * 100 * 34, 34);
    EXPECT_EQ(first, "EMPTY   " + std::string(26, '\0')) << k;
  }
  StockDatabase inFolder("data");
  ASSERT_TRUE(inFolder.LoadStockList(list, error)) << error;
  EXPECT_EQ(list.count, 0);
  EXPECT_TRUE(list.PickItems().empty());
  // The result is a record number counted from 1, so the first window is 1 and 0 is left to mean
  // that none is free.
  EXPECT_EQ(inFolder.FindFreeWindow(), 1);
}

TEST_F(StockDatabaseTest, EmptyDatabaseNeverOverwrites) {
  dir.Write("data/folio.dat", "1\r\n\"A\",\"1\",1,1,1,1,0\r\n");
  dir.Write("data/stock.idx", " 1 \r\n");
  // With two of the files already there, the call still succeeds: it keeps their content and adds
  // the price file.
  ASSERT_TRUE(CreateEmptyStockDatabase("data", error)) << error;
  EXPECT_EQ(dir.Read("data/folio.dat"), "1\r\n\"A\",\"1\",1,1,1,1,0\r\n");
  EXPECT_EQ(dir.Read("data/stock.idx"), " 1 \r\n");
  EXPECT_EQ(dir.Read("data/stock.dat").size(), 5000u * 34);
}

TEST_F(StockDatabaseTest, LoadsTheListInIndexOrder) {
  StockHeader a = ValidHeader("ACME", 101);
  StockHeader b = ValidHeader("BETA", 1);
  b.lastClose = 0.1f;
  // BETA is header record 1 and ACME record 2, while the index lists 2 first, so slot 1 must hold
  // ACME.
  dir.Write("stock.hdr", AsString(EncodeHeader(b)) + AsString(EncodeHeader(a)));
  dir.Write("stock.idx", " 2 \r\n 1 \r\n");
  dir.Write("stock.dat", ValidPrices(200));
  ASSERT_TRUE(db.LoadStockList(list, error)) << error;
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.slots[1].name, "ACME");
  EXPECT_EQ(list.slots[1].headerRecord, 2);
  EXPECT_EQ(list.slots[1].lastClose, FixedAmount::FromDouble(27.125));
  EXPECT_EQ(list.slots[1].shortLength, 5);
  EXPECT_EQ(list.slots[1].firstRecord, 101);
  EXPECT_EQ(list.slots[2].name, "BETA");
  EXPECT_EQ(list.slots[2].lastClose.Units(), 1000);  // the single 0.1f rounded to four decimals
  EXPECT_EQ(list.PickItems(), (std::vector<std::string>{"  ACME", "  BETA"}));
}

TEST_F(StockDatabaseTest, DamagedFilesGiveErrors) {
  const std::string header = AsString(EncodeHeader(SampleHeader()));
  struct Case {
    const char* what;
    std::string idx;
    std::string hdr;
    bool writeIdx;
  } cases[] = {
      {"stock.idx", "", header, false},                            // missing index
      {"record 2", " 1 \r\n 2 \r\n", header, true},                 // index names a record beyond the file
      {"record 2", " 2 \r\n", header + header.substr(0, 20), true},  // the record is cut short
      {"stock.idx line 1", "abc\r\n", header, true},
      {"record 0", " 0 \r\n", header, true},
  };
  dir.Write("stock.dat", "");  // opening makes no file: each is laid here
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("stock.idx");
    if (c.writeIdx) dir.Write("stock.idx", c.idx);
    dir.Write("stock.hdr", c.hdr);
    // A marker count that a failed load must leave alone.
    list.count = 7;
    error.clear();
    EXPECT_FALSE(db.LoadStockList(list, error));
    EXPECT_NE(error.find(c.what), std::string::npos) << error;
    EXPECT_EQ(list.count, 7);  // left as it was
    EXPECT_EQ(dir.Read("stock.hdr"), c.hdr);  // nothing written back
  }
}

TEST_F(StockDatabaseTest, ShortPriceFileGivesErrors) {
  dir.Write("stock.idx", "");
  dir.Write("stock.hdr", "");
  // 150 whole records and 10 bytes of another: record 151 is begun but cut short, so it must count
  // as unreadable.
  dir.Write("stock.dat", ValidPrices(150) + std::string(10, '\0'));
  ASSERT_TRUE(db.LoadStockList(list, error)) << error;
  PriceRecord r;
  EXPECT_TRUE(db.ReadPrice(150, r, error));
  EXPECT_FALSE(db.ReadPrice(151, r, error));
  EXPECT_NE(error.find("stock.dat"), std::string::npos);
  PriceWindow w;
  EXPECT_TRUE(db.ReadWindow(1, w, error));
  // This window needs records 101 to 200, and the file ends after 150.
  EXPECT_FALSE(db.ReadWindow(101, w, error));
  EXPECT_FALSE(db.ReadWindow(0, w, error));
  // Days 0 to 99 from record 4950 would reach record 5049.
  EXPECT_FALSE(db.WriteWindowDays(4950, w, 0, 99, error));  // would run past record 5000
  EXPECT_EQ(db.FindFreeWindow(), 0);  // nothing marked free
}

TEST_F(StockDatabaseTest, RebuildNameOrderRewritesTheIndex) {
  std::string hdr;
  int first = 1;
  for (const char* name : {"ABC D", "abc", "XYZ", "ABC", "ABC"}) {
    hdr += AsString(EncodeHeader(ValidHeader(name, first)));
    first += WindowDays;
  }
  dir.Write("stock.hdr", hdr);
  dir.Write("stock.dat", ValidPrices(500));
  dir.Write("stock.idx", " 1 \r\n");
  ASSERT_TRUE(db.Open(error)) << error;
  // The index still lists one stock, so the count is set by hand; the names to sort come from the
  // five headers in the file.
  list.count = 5;
  ASSERT_TRUE(db.RebuildNameOrder(list, error)) << error;
  // Sorted by bytes, the two ABC headers (4, 5) come first in file order, then ABC D (1), XYZ (3)
  // and abc (2).
  EXPECT_EQ(dir.Read("stock.idx"), " 4 \r\n 5 \r\n 1 \r\n 3 \r\n 2 \r\n");
  EXPECT_EQ(list.slots[3].name, "ABC D");
  ASSERT_TRUE(db.LoadStockList(list, error)) << error;
  EXPECT_EQ(list.count, 5);
  EXPECT_EQ(list.slots[5].name, "abc");
}

}  // namespace
}  // namespace stock
