/*
 * Checks the block of data that carries the stock list, palette and trading date as bytes. Filled
 * builds a block with known content, which the tests serialize, read back, damage or overwrite.
 * Reading back always sets the target: to the sent content when the bytes are good, and to a
 * default block when they are empty or wrong.
 */
#include "stock/common/stock_handover.h"

#include <gtest/gtest.h>

namespace stock {
namespace {

StockHandover Filled() {
  StockHandover h;
  // Gives 1, 4, 7 up to 94, all different and none zero, so an entry that is lost or swapped shows
  // up.
  for (int i = 0; i < 32; ++i) h.palette[i] = static_cast<std::int16_t>(i * 3 + 1);
  StockList list;
  list.count = 2;
  list.slots[1] = StockSlot{4, "ACME", 12, 5, 3, 1, 2, 301, FixedAmount::FromDouble(27.125)};
  list.slots[2] = StockSlot{1, "BETA CO", 20, 4, 0, 2, 3, 1, FixedAmount::FromDouble(-0.5)};
  h.SetStocks(list);
  h.spareA[7] = -3;
  h.inDataDirectory = 1;
  h.tradingDate = "03/15/92";
  return h;
}

TEST(StockHandoverTest, RoundTripsThroughBytes) {
  StockHandover h = Filled();
  StockHandover back;
  ASSERT_TRUE(DeserializeHandover(SerializeHandover(h), back));
  EXPECT_EQ(back, h);
  EXPECT_EQ(back.count, 2);
  EXPECT_EQ(back.names[2], "BETA CO");
  EXPECT_EQ(back.headerRecordsCopy[1], 4);
  EXPECT_EQ(back.lastCloses[2], FixedAmount::FromDouble(-0.5));
  StockList list = back.Stocks();
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(list.slots[1].firstRecord, 301);
  EXPECT_EQ(list.slots[2].lastClose, FixedAmount::FromDouble(-0.5));
}

TEST(StockHandoverTest, EmptyOrForeignBlocks) {
  StockHandover h = Filled();
  // An empty block counts as success, unlike a wrong one, but both clear what h held before.
  EXPECT_TRUE(DeserializeHandover({}, h));
  EXPECT_EQ(h, StockHandover{});
  EXPECT_TRUE(h.tradingDate.empty());

  std::vector<std::uint8_t> bytes = SerializeHandover(Filled());
  // Three bytes only, the last byte missing, one byte too many, and a changed first byte.
  std::vector<std::vector<std::uint8_t>> bad = {
      {1, 2, 3},
      std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1),
      [&] {
        auto b = bytes;
        b.push_back(0);
        return b;
      }(),
      [&] {
        auto b = bytes;
        b[0] = 'X';
        return b;
      }(),
  };
  for (const auto& block : bad) {
    // Filled again each time, otherwise h would already be blank and the check for clearing would
    // prove nothing.
    h = Filled();
    EXPECT_FALSE(DeserializeHandover(block, h));
    EXPECT_EQ(h, StockHandover{});
  }
}

TEST(StockHandoverTest, PaletteFallsBackWhenAllZero) {
  StockHandover h;
  // With every entry zero, colour n stands for itself as foreground and for n * 16 as background:
  // 3 gives 48, and 14 on 1 gives 14 + 16 = 30.
  EXPECT_EQ(h.Foreground(4), 4);
  EXPECT_EQ(h.Background(3), 48);
  EXPECT_EQ(h.Colour(14, 1), 30);
  // One entry that is not zero ends the fallback for the whole palette, so the entries still at
  // zero now give 0.
  h.palette[4] = 9;
  EXPECT_EQ(h.Foreground(4), 9);
  EXPECT_EQ(h.Foreground(5), 0);  // a filled palette is taken as it is
  EXPECT_EQ(h.Background(3), 0);
  // Backgrounds start at entry 16. Colour adds the two parts: 9 + 112 = 121.
  h.palette[16 + 3] = 112;
  EXPECT_EQ(h.Colour(4, 3), 121);
}

TEST(StockHandoverTest, SetStocksClearsOldSlots) {
  StockHandover h = Filled();
  StockList one;
  one.count = 1;
  one.slots[1].name = "ONLY";
  h.SetStocks(one);
  EXPECT_EQ(h.count, 1);
  // The shorter list must also empty the slots it does not use, or BETA CO would still be in the
  // block.
  EXPECT_EQ(h.names[2], "");
  EXPECT_EQ(h.lastCloses[2], FixedAmount());
  EXPECT_EQ(h.tradingDate, "03/15/92");  // untouched
}

}  // namespace
}  // namespace stock
