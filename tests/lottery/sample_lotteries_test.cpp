/*
 * Parses each of the two built-in sample lotteries, checks that it is a six-number power ball game
 * with a filled drawing history, and formats the parsed data again. The result has to equal the
 * original bytes, so a sample must keep exactly the layout the formatter writes.
 */
#include <gtest/gtest.h>

#include "lottery/common/lottery_data.h"
#include "lottery/common/sample_lotteries.h"

namespace {

TEST(SampleLotteries, LoadWithAFullHistoryOfRealDrawings) {
  auto samples = lottery::SampleLotteries();
  ASSERT_EQ(samples.size(), 2u);
  for (const auto& [name, bytes] : samples) {
    lottery::LotteryData data;
    // The later checks read the parsed data, so a failed parse ends the test here.
    ASSERT_EQ(lottery::ParseLotteryFile(bytes, data), lottery::NoticeCode::None) << name;
    EXPECT_EQ(data.drawSize, 6) << name;
    EXPECT_EQ(data.hasPowerBall, 1) << name;
    EXPECT_EQ(data.ticketSize, 6) << name;
    EXPECT_GE(data.highestNumber, 69) << name;
    int hits = 0;
    for (int r = 1; r <= data.highestNumber; ++r) hits += data.positionHits[r];
    EXPECT_GT(hits, 104 * 6) << "posted over many more drawings than are kept";
    for (int k = 1; k <= lottery::HistorySlots; ++k) {
      EXPECT_NE(data.drawings[k][1], 0) << name << " slot " << k;
      EXPECT_EQ(data.drawDates[k][2], '/') << name << " slot " << k;
    }
    EXPECT_EQ(lottery::FormatLotteryFile(data), bytes) << "the analyser's own layout";
  }
}

}  // namespace
