/*
 * Checks how the long and short index and the buy and sell signals are worked out over the 100
 * days of a price window, mostly with exact results. The tests build a window and a header in
 * memory and call ComputeIndexes for a range of days, where the day before the range is the seed.
 * The state passed by reference holds the last signal and is carried through the range and out to
 * the caller. Later tests run the same calculation on a stock on disk and compare it with the
 * result in memory, then check the lengths a user may set and their storage.
 */
#include "stock/common/indicators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/stock/stock_test_util.h"
#include "tests/support/temp_dir.h"

namespace stock {
namespace {

// A window whose days carry the given closes (the last one repeated to day
// 99), both indexes equal to the close and no signal.
PriceWindow WindowOf(const std::vector<float>& closes) {
  PriceWindow w;
  for (int d = 0; d < WindowDays; ++d) {
    // Days past the end of the list take its last close: with two closes, day 5 reads index 1. The
    // list must not be empty, because size() - 1 would then wrap round and no longer limit the
    // index.
    float c = closes[std::min<std::size_t>(static_cast<std::size_t>(d), closes.size() - 1)];
    w[d].close = w[d].high = w[d].low = w[d].longIndex = w[d].shortIndex = c;
    w[d].signal = SignalNone;
  }
  return w;
}

// The header fields that the calculation reads, in the order long, short, chord. The start signal
// is buy unless a test says otherwise, which matters wherever the state goes in as 0.
StockHeader Lengths(int longLength, int shortLength, int chordLength, int startSignal = SignalBuy) {
  StockHeader h;
  h.longLength = static_cast<std::int16_t>(longLength);
  h.shortLength = static_cast<std::int16_t>(shortLength);
  h.chordLength = static_cast<std::int16_t>(chordLength);
  h.startSignal = static_cast<std::int16_t>(startSignal);
  h.firstRecord = 1;
  return h;
}

// With Adjust both indexes start from the seed day's close, without it from the indexes stored on
// that day. The stored 3 and 4 are far from the close of 10, so the two ways cannot give the same
// result.
TEST(IndicatorsTest, AdjustStartsBothIndexesFromTheSeedClose) {
  PriceWindow w = WindowOf({10, 11});
  w[0].longIndex = 3;  // stored indexes of the seed day are ignored with Adjust
  w[0].shortIndex = 4;
  int state = 0;
  ASSERT_TRUE(ComputeIndexes(w, Lengths(7, 3, 2), 1, 1, true, state));
  EXPECT_EQ(w[1].shortIndex, 10.5f);   // 10 + (11 - 10) * 2 / (3 + 1)
  EXPECT_EQ(w[1].longIndex, 10.25f);   // 10 + (11 - 10) * 2 / (7 + 1)
  EXPECT_EQ(w[0].longIndex, 3);  // the seed day is never changed

  PriceWindow plain = WindowOf({10, 11});
  plain[0].longIndex = 3;
  plain[0].shortIndex = 4;
  state = 0;
  ASSERT_TRUE(ComputeIndexes(plain, Lengths(7, 3, 2), 1, 1, false, state));
  EXPECT_EQ(plain[1].shortIndex, 7.5f);  // 4 + (11 - 4) * 2 / 4
  EXPECT_EQ(plain[1].longIndex, 5.0f);   // 3 + (11 - 3) * 2 / 8
}

TEST(IndicatorsTest, CentRoundingUsesTheStoredSingleInDouble) {
  // 1 + (1.01 - 1) / 2 = 1.005, stored as the single 1.00499999523...:
  // rounded on its double value it is 1.00 (a single-precision product
  // 1.005f * 100 would give 100.5 and round up to 1.01).
  PriceWindow w = WindowOf({1.0f, 1.01f});
  int state = 0;
  // Length 3 makes the step 2 / (3 + 1), half of the difference, and length 7 makes it a quarter.
  ASSERT_TRUE(ComputeIndexes(w, Lengths(7, 3, 1), 1, 1, true, state));
  EXPECT_EQ(w[1].shortIndex, 1.0f);
  // 10.07 is stored as 10.0699996...: the short index 10 + 0.0699996 / 2 =
  // 10.0349998 rounds down to 10.03 (10.035 on paper would give 10.04), the
  // long one 10 + 0.0699996 / 4 = 10.0174999 up to 10.02.
  PriceWindow tenth = WindowOf({10.0f, 10.07f});
  state = 0;
  ASSERT_TRUE(ComputeIndexes(tenth, Lengths(7, 3, 1), 1, 1, true, state));
  EXPECT_EQ(tenth[1].shortIndex, 10.03f);
  EXPECT_EQ(tenth[1].longIndex, 10.02f);
}

TEST(IndicatorsTest, LengthZeroOvershoots) {
  PriceWindow w = WindowOf({10, 12});
  int state = 0;
  // The factor 2 / (0 + 1) is 2, so the index goes past the close of 12: 10 + (12 - 10) * 2 = 14.
  ASSERT_TRUE(ComputeIndexes(w, Lengths(0, 0, 1), 1, 1, false, state));
  EXPECT_EQ(w[1].shortIndex, 14);  // factor 2
  EXPECT_EQ(w[1].longIndex, 14);
  PriceWindow odd = WindowOf({10, 12});
  // Length -1 would make the divisor length + 1 zero. The index has to stay at the seed's 10
  // instead of becoming infinite.
  ASSERT_TRUE(ComputeIndexes(odd, Lengths(-1, -1, 1), 1, 1, false, state));  // a damaged header: no step
  EXPECT_EQ(odd[1].shortIndex, 10);
}

// A buy needs a close strictly above the closes of the chord days before it and a state of sell. A
// sell is the mirror image. The state changes only along with a signal, so the same signal cannot
// come twice in a row. A chord of 0 counts as 1, and one that is too long stops at day 0.
TEST(IndicatorsTest, BreakoutSignals) {
  struct Case {
    const char* what;
    std::vector<float> closes;  // days 0.. ; day `day` is computed
    int day;
    int chord;
    int stateIn;
    int signal;
    int stateOut;
  } cases[] = {
      {"rise above the chord days buys", {10, 10, 10, 11}, 3, 3, SignalSell, SignalBuy, SignalBuy},
      {"equal to the highest close: no buy", {10, 11, 10, 11}, 3, 3, SignalSell, SignalNone, SignalSell},
      {"fall below the chord days sells", {10, 10, 10, 9}, 3, 3, SignalBuy, SignalSell, SignalSell},
      {"equal to the lowest close: no sell", {10, 9, 10, 9}, 3, 3, SignalBuy, SignalNone, SignalBuy},
      {"a fall in the sell state: nothing", {10, 10, 10, 9}, 3, 3, SignalSell, SignalNone, SignalSell},
      {"chord 0 looks back one day", {20, 10, 10, 10, 15}, 4, 0, SignalSell, SignalBuy, SignalBuy},
      {"chord 2 sees only days 3 and 2", {20, 10, 10, 10, 15}, 4, 2, SignalSell, SignalBuy, SignalBuy},
      {"chord above 99 looks back over every day", {20, 10, 10, 10, 15}, 4, 500, SignalSell, SignalNone,
       SignalSell},
      {"chord 4 reaches day 0", {20, 10, 10, 10, 15}, 4, 4, SignalSell, SignalNone, SignalSell},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both indexes equal the close on each day, so the gap between them is 0 on the seed day. A
    // rise from 10 to 11 then gives a short index of 10 + 2 / 5 = 10.40 and a long one of 10 + 2 /
    // 11 = 10.18, and the gap opens in the direction of the buy.
    PriceWindow w = WindowOf(c.closes);
    int state = c.stateIn;
    ASSERT_TRUE(ComputeIndexes(w, Lengths(10, 4, c.chord), c.day, c.day, false, state));
    EXPECT_EQ(w[c.day].signal, c.signal);
    EXPECT_EQ(state, c.stateOut);
  }
}

TEST(IndicatorsTest, UnchangedGapAllowsEitherSignal) {
  // Lengths equal: both indexes move alike, so the gap stays 0 and both
  // inclusive gap tests pass.
  PriceWindow up = WindowOf({10, 10, 12});
  int state = SignalSell;
  // With length 5 both indexes go to 10 + 2 * 2 / 6 = 10.67. If the gap had to grow, stocks with
  // equal lengths would never get a signal.
  ASSERT_TRUE(ComputeIndexes(up, Lengths(5, 5, 2), 2, 2, false, state));
  EXPECT_EQ(up[2].longIndex, up[2].shortIndex);
  EXPECT_EQ(up[2].signal, SignalBuy);

  PriceWindow down = WindowOf({10, 10, 8});
  state = SignalBuy;
  ASSERT_TRUE(ComputeIndexes(down, Lengths(5, 5, 2), 2, 2, false, state));
  EXPECT_EQ(down[2].signal, SignalSell);
}

// The state before the first day is chosen in this order: startSignal with Adjust, otherwise the
// seed day's signal, otherwise the carried state, and startSignal again if that is 0. The fall on
// day 1 makes the choice visible, since it gives a sell only when the state is buy.
TEST(IndicatorsTest, StartingState) {
  // Day 1 falls below day 0: a sell in the buy state, nothing in the sell state.
  StockHeader h = Lengths(10, 4, 3, SignalSell);
  struct Case {
    const char* what;
    int stateIn;
    int day0Signal;
    bool adjust;
    int signal;
  } cases[] = {
      {"0 takes the header's startSignal", 0, SignalNone, false, SignalNone},
      {"the seed day's signal wins over the carried state", SignalSell, SignalBuy, false, SignalSell},
      {"Adjust starts from startSignal", SignalSell, SignalBuy, true, SignalNone},
      {"the carried state without a seed signal", SignalBuy, SignalNone, false, SignalSell},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PriceWindow w = WindowOf({10, 9});
    w[0].signal = static_cast<std::int16_t>(c.day0Signal);
    int state = c.stateIn;
    ASSERT_TRUE(ComputeIndexes(w, h, 1, 1, c.adjust, state));
    EXPECT_EQ(w[1].signal, c.signal);
  }
}

// A random walk of closes that is the same on each run, because the generator and its seed are
// fixed here. Only the closes vary; the indexes stay at 10 and the signals at none until they are
// computed.
PriceWindow Wandering() {
  PriceWindow w = WindowOf({10});
  std::uint32_t seed = 12345;
  float close = 20;
  for (int d = 0; d < WindowDays; ++d) {
    // The multiplication is meant to overflow, which for an unsigned type wraps round in a defined
    // way. Changing the type to a signed one would make it undefined.
    seed = seed * 1103515245u + 12345u;
    // The remainder 0 to 200 becomes a step of -1.00 to +1.00. The upper bits are used because the
    // low bits of such a generator repeat after a short time.
    close += static_cast<float>(static_cast<int>((seed >> 16) % 201) - 100) / 100.0f;
    // Only the stored close is kept at 1 or more. The walk itself may go lower and come back.
    w[d].close = std::max(close, 1.0f);
  }
  return w;
}

TEST(IndicatorsTest, RunsAreRepeatableAndKeepOtherFields) {
  PriceWindow w = Wandering();
  PriceWindow original = w;
  int state = 0;
  ASSERT_TRUE(ComputeIndexes(w, Lengths(12, 5, 3), 1, 99, true, state));
  int signals = 0;
  for (int d = 1; d < WindowDays; ++d) signals += w[d].signal != SignalNone;
  EXPECT_GT(signals, 0);  // the walk produces some signals at all
  // Runs the calculation again over its own output. Adjust takes the seed from the close, which is
  // never rewritten, so the second run must give the same window and the same final state.
  PriceWindow second = w;
  int state2 = 0;
  ASSERT_TRUE(ComputeIndexes(second, Lengths(12, 5, 3), 1, 99, true, state2));
  EXPECT_EQ(second, w);
  EXPECT_EQ(state2, state);
  for (int d = 0; d < WindowDays; ++d) {
    EXPECT_EQ(w[d].close, original[d].close);
    EXPECT_EQ(w[d].date, original[d].date);
  }

  // The daily form touches day 99 only.
  PriceWindow daily = original;
  int carried = SignalBuy;
  // The range 99 to 99 takes day 98 as its seed, with the indexes stored there. This is the form
  // for a newly posted day, which must not disturb the days before it.
  ASSERT_TRUE(ComputeIndexes(daily, Lengths(12, 5, 3), 99, 99, false, carried));
  for (int d = 0; d < 99; ++d) EXPECT_EQ(daily[d], original[d]) << d;
}

TEST(IndicatorsTest, RefusesDayRangesOutsideTheWindow) {
  PriceWindow w = Wandering();
  PriceWindow original = w;
  // Day 0 cannot be computed because it has no day before it to start from, 100 is past the last
  // day, and 7 to 6 is an empty range. Each is refused before anything in the window changes.
  for (auto [first, last] : {std::pair{0, 5}, {5, 100}, {7, 6}}) {
    int state = 1;
    EXPECT_FALSE(ComputeIndexes(w, Lengths(12, 5, 3), first, last, false, state));
    EXPECT_EQ(w, original);
  }
}

TEST(IndicatorsTest, RecalculatesAStockOnDisk) {
  testsupport::TempDir dir;
  StockDatabase db;
  StockList list;
  fixtures::MakeEmptyDatabase(db, list);
  fixtures::Add(db, list, fixtures::Stock("ACME", 20));
  std::string error;
  PriceWindow w = Wandering();
  // Puts the walk into the stock's 100 days on disk, so that the recalculation has something to
  // work on besides the days added with the stock.
  ASSERT_TRUE(db.WriteWindowDays(1, w, 0, 99, error));

  std::vector<int> entries;
  // The callback is called once for each computed day with its number counted from 1. Day 1 is
  // therefore entry 2 and day 99 is entry 100, while the seed day is not reported.
  ASSERT_TRUE(RecalculateStock(db, 1, true, error, [&](int n) { entries.push_back(n); })) << error;
  ASSERT_EQ(entries.size(), 99u);
  EXPECT_EQ(entries.front(), 2);
  EXPECT_EQ(entries.back(), 100);
  EXPECT_EQ(EntryNumberText(57), " 57");

  // Works out the expected window in memory from the same closes and the header as stored, so this
  // test checks the reading and writing and leaves the arithmetic to the tests above.
  PriceWindow expected = w;
  int state = 0;
  StockHeader h;
  ASSERT_TRUE(db.ReadHeader(1, h, error));
  ComputeIndexes(expected, h, 1, 99, true, state);
  PriceWindow stored;
  ASSERT_TRUE(db.ReadWindow(1, stored, error));
  EXPECT_EQ(stored, expected);
  EXPECT_EQ(stored[0], w[0]);  // the seed day is not written
}

TEST(IndexSettingsTest, LengthsAndSettingsText) {
  struct Case {
    const char* longField;
    const char* shortField;
    bool ok;
  } cases[] = {{" 10", " 10", false}, {"12 ", "9  ", true}, {"   ", "5  ", false}, {"999", "   ", true}};
  // The long length must be greater than the short one, and equal is not enough. A blank field
  // acts as 0, so a blank long length is refused and a blank short one passes.
  for (const Case& c : cases) EXPECT_EQ(LengthsAcceptable(c.longField, c.shortField), c.ok) << c.longField;

  EXPECT_EQ(CurrentSettingsText(Lengths(20, 5, 3)),
            "LONG INDEX  20           SHORT INDEX  5           CHORD LENGTH  3  ");
  // The numbers are padded so that the labels after them keep their columns. A chord length of
  // 1000 is wider than the three characters the 3 was padded to, and is written in full instead of
  // being cut.
  EXPECT_EQ(CurrentSettingsText(Lengths(120, 12, 1000)),
            "LONG INDEX  120          SHORT INDEX  12          CHORD LENGTH  1000");

  testsupport::TempDir dir;
  StockDatabase db;
  StockList list;
  fixtures::MakeEmptyDatabase(db, list);
  fixtures::Add(db, list, fixtures::Stock("ACME", 20));
  std::string error;
  StockHeader before;
  ASSERT_TRUE(db.ReadHeader(1, before, error));
  // A chord length of 0 may be stored; the calculation treats it as a look back of one day.
  ASSERT_TRUE(StoreIndicatorLengths(db, 1, 30, 7, 0, error)) << error;
  StockHeader after;
  ASSERT_TRUE(db.ReadHeader(1, after, error));
  // Starting from the old header and changing three fields shows that the rest of the record, such
  // as the last close, is written back as it was.
  StockHeader expected = before;
  expected.longLength = 30;
  expected.shortLength = 7;
  expected.chordLength = 0;
  EXPECT_EQ(after, expected);
  // The database holds one stock, so record 2 does not exist and the call must report failure.
  EXPECT_FALSE(StoreIndicatorLengths(db, 2, 30, 7, 0, error));
}

}  // namespace
}  // namespace stock
