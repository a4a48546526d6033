// The stock files checked against each other when they are opened, and the
// values a header or a day may hold: a database that fails is refused with
// a message naming the file and the fault, and nothing is written.
#include "stock/common/stock_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/stock/stock_test_util.h"
#include "tests/support/temp_dir.h"

namespace stock {
namespace {

using fixtures::AsString;

// Two stocks added as the tracker adds them: ACME (header 1, window at 1)
// and BETA (header 2, window at 101).
struct TwoStocks {
  // Each TwoStocks has its own directory, so what one case damages does not reach the next.
  testsupport::TempDir dir;
  // The database and list that build the files are local and end with the constructor, so a test
  // that opens its own StockDatabase has only the files to go by.
  TwoStocks() {
    StockDatabase db;
    StockList list;
    fixtures::MakeEmptyDatabase(db, list);
    fixtures::Add(db, list, fixtures::Stock("ACME", 10));
    fixtures::Add(db, list, fixtures::Stock("BETA", 20));
  }
  // Decodes record `record` of `file`, changes it, and writes it back.
  template <typename Record, std::size_t Size>
  void Patch(const char* file, int record, Record (*decode)(const std::uint8_t*),
             std::array<std::uint8_t, Size> (*encode)(const Record&), const std::function<void(Record&)>& change) const {
    // Record and Size are deduced from the decode and encode pair, so the step between records is
    // the length of the array that encode returns.
    std::string bytes = dir.Read(file);
    // Records count from 1: record 1 is at byte 0 and record 101 at byte 100 * Size. The caller
    // must name a record that the file holds, as the position is not checked before decode reads
    // from it.
    const std::size_t at = static_cast<std::size_t>(record - 1) * Size;
    Record r = decode(reinterpret_cast<const std::uint8_t*>(bytes.data() + at));
    change(r);
    // The encoded record goes over the same Size bytes it was decoded from; the records after it
    // keep their places only because the length does not change.
    bytes.replace(at, Size, AsString(encode(r)));
    dir.Write(file, bytes);
  }
  // The change is taken as a std::function because Patch deduces Record from it as well; a bare
  // lambda handed to Patch would not compile.
  void SetHeader(int record, const std::function<void(StockHeader&)>& change) const {
    Patch("stock.hdr", record, DecodeHeader, EncodeHeader, change);
  }
  void SetPrice(int record, const std::function<void(PriceRecord&)>& change) const {
    Patch("stock.dat", record, DecodePrice, EncodePrice, change);
  }
  // All three files in one string, so one comparison before and after a load covers them together.
  std::string Files() const { return dir.Read("stock.idx") + dir.Read("stock.hdr") + dir.Read("stock.dat"); }
};

TEST(StockFilesCheck, ADatabaseThatDisagreesWithItselfIsRefusedAndLeftAsItIs) {
  const float inf = std::numeric_limits<float>::infinity();
  // Windows are 100 records long and start at 1, 101, 201 and so on. So 150 is off the grid, -99
  // is in step with it (1 - 100) but lies before the file, and 5001 is on it but would end at
  // 5100, past the 5000 records there are.
  struct Case {
    const char* what;
    std::function<void(const TwoStocks&)> damage;
    const char* message;  // a part of the message
  } cases[] = {
      {"window off the grid", [](const TwoStocks& t) { t.SetHeader(2, [](StockHeader& h) { h.firstRecord = 150; }); },
       "stock.hdr record 2 (BETA): its prices start at stock.dat record 150, not at the start of a 100-day window"},
      {"negative window start", [](const TwoStocks& t) { t.SetHeader(2, [](StockHeader& h) { h.firstRecord = -99; }); },
       "stock.dat record -99, not at the start"},
      {"window beyond stock.dat",
       [](const TwoStocks& t) { t.SetHeader(2, [](StockHeader& h) { h.firstRecord = 5001; }); },
       "records 5001 to 5100 lies beyond the file's 5000 records"},
      {"two stocks in one window", [](const TwoStocks& t) { t.SetHeader(2, [](StockHeader& h) { h.firstRecord = 1; }); },
       "stock.hdr record 2 (BETA) and stock.hdr record 1 (ACME) share the window at stock.dat record 1"},
      {"index lists fewer stocks than stock.hdr holds", [](const TwoStocks& t) { t.dir.Write("stock.idx", " 1 \r\n"); },
       "stock.hdr record 2 (BETA) holds a stock that stock.idx does not list"},
      {"index lists a stock twice", [](const TwoStocks& t) { t.dir.Write("stock.idx", " 1 \r\n 1 \r\n"); },
       "stock.idx lists header record 1 twice"},
      {"index skips a record", [](const TwoStocks& t) { t.dir.Write("stock.idx", " 2 \r\n"); },
       "stock.idx does not list stock.hdr record 1 (ACME), but lists 1 stocks"},
      {"a listed stock's window marked free",
       [](const TwoStocks& t) { t.SetPrice(101, [](PriceRecord& r) { r.date = FreeWindowMark; }); },
       "stock.hdr record 2 (BETA): its window at stock.dat record 101 is marked free"},
      {"entry mode", [](const TwoStocks& t) { t.SetHeader(1, [](StockHeader& h) { h.entryMode = 7; }); },
       "stock.hdr record 1 (ACME) holds an impossible entry mode 7"},
      {"negative index length", [](const TwoStocks& t) { t.SetHeader(1, [](StockHeader& h) { h.longLength = -1; }); },
       "impossible index lengths -1, 5, 3"},
      {"infinite last close", [inf](const TwoStocks& t) { t.SetHeader(2, [inf](StockHeader& h) { h.lastClose = inf; }); },
       "stock.hdr record 2 (BETA) holds an impossible last close infinite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TwoStocks t;
    c.damage(t);
    // Taken after the damage and before the load, so a difference later can only come from the
    // load itself.
    const std::string before = t.Files();
    StockDatabase db;
    StockList list;
    // A mark that is neither 0 nor the 2 of a good load, so a list that was cleared or partly
    // filled before the refusal shows up.
    list.count = 7;
    std::string error;
    EXPECT_FALSE(db.LoadStockList(list, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(list.count, 7) << "the list is left as it was";
    EXPECT_EQ(t.Files(), before) << "nothing is written";
  }

  // Undamaged, the same database loads.
  TwoStocks t;
  StockDatabase db;
  StockList list;
  std::string error;
  // Without this load the refusals above could come from the way the files are built and not from
  // the damage.
  ASSERT_TRUE(db.LoadStockList(list, error)) << error;
  EXPECT_EQ(list.count, 2);
}

TEST(StockFilesCheck, ADayWithAnImpossibleValueIsRefusedNamingItsRecord) {
  const float inf = std::numeric_limits<float>::infinity();
  // The first message also checks the place: record 150 is day 49 because the window's record 101
  // counts as day 0. Not a number needs its own case, since it compares false with everything and
  // a plain test for "below zero" would let it pass.
  struct Case {
    std::function<void(PriceRecord&)> damage;
    const char* message;
  } cases[] = {
      {[](PriceRecord& r) { r.volume = -5; }, "stock.dat record 150 (day 49 of the window at record 101) holds an impossible volume -5"},
      {[inf](PriceRecord& r) { r.close = inf; }, "impossible close infinite"},
      {[](PriceRecord& r) { r.high = std::nanf(""); }, "impossible high not a number"},
      {[](PriceRecord& r) { r.low = -1; }, "impossible low -1"},
      {[inf](PriceRecord& r) { r.longIndex = -inf; }, "impossible long index minus infinite"},
      {[](PriceRecord& r) { r.signal = 9; }, "impossible signal 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TwoStocks t;
    t.SetPrice(150, c.damage);
    StockDatabase db;
    StockList list;
    std::string error;
    // The list must load in spite of the bad day: the fault is reported when the window that holds
    // it is read.
    ASSERT_TRUE(db.LoadStockList(list, error)) << error;
    PriceWindow window;
    // A mark in the caller's window, to show that a refused read does not copy part of the days
    // into it.
    window[0].close = 77;
    EXPECT_FALSE(db.ReadWindow(101, window, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(window[0].close, 77) << "the window is left as it was";
    // The same database still reads ACME's window after the refusal, so a bad day costs only the
    // window it is in.
    EXPECT_TRUE(db.ReadWindow(1, window, error)) << error;
  }
}

}  // namespace
}  // namespace stock
