// The backtest: a day scanned as the analyser scans it, and the position hit
// counts each day is ranked with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "lottery/common/post_drawing.h"
#include "lottery/common/settings_file.h"
#include "lottery/lottostats/backtest.h"
#include "tests/support/temp_dir.h"

namespace {

// RANDOMNO.DAT whose sequence repeats 1 2 3 4 5: every ticket of every
// wheel holds ranking positions 1 to 5.
void WriteOneTicketShape(const testsupport::TempDir& dir) {
  std::string bytes;
  for (int record = 1; record <= lottery::SettingsRecordCount; ++record) {
    const int v = record <= lottery::IndexSequenceLength ? (record - 1) % 5 + 1 : 0;
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>(v >> 8);
  }
  dir.Write("RANDOMNO.DAT", bytes);
}

lottery::LotteryData Lottery(int highest, int drawSize, int ticketSize) {
  lottery::LotteryData data;
  data.fileName = lottery::PadName("TEST.LOT");
  data.highestNumber = static_cast<std::int16_t>(highest);
  data.drawSize = static_cast<std::int16_t>(drawSize);
  data.ticketSize = static_cast<std::int16_t>(ticketSize);
  return data;
}

TEST(LottostatsBacktest, OneDayScansAsCheckedByHand) {
  testsupport::TempDir dir;
  WriteOneTicketShape(dir);
  // Numbers 1..30, six drawn, tickets of five. The twenty older drawings
  // are all 1 2 3 4 5 6; the newest is 1 2 3 7 8 9.
  lottery::LotteryData data = Lottery(30, 6, 5);
  for (int k = 2; k <= 21; ++k) data.drawings[static_cast<std::size_t>(k)] = {0, 1, 2, 3, 4, 5, 6};
  data.drawings[1] = {0, 1, 2, 3, 7, 8, 9};
  data.drawDates[1] = "03/04/26";

  const lottostats::Backtest backtest = lottostats::RunBacktest(data, "RANDOMNO.DAT");
  ASSERT_EQ(backtest.error, "");
  EXPECT_EQ(backtest.heldDrawings, 21);
  ASSERT_EQ(backtest.days.size(), 1u) << "only the newest has twenty drawings before it";
  const lottostats::BacktestDay& day = backtest.days[0];
  EXPECT_EQ(day.slot, 1);
  EXPECT_EQ(day.date, "03/04/26");
  // Highest Hit, Hot Numbers and High Scatter put 1..5 in positions 1..5,
  // so all 200 tickets hold 1 2 3 4 5 and win three (1 2 3). Lowest Hit
  // puts the never-drawn 7..11 there, and its tickets win three too (7 8 9);
  // had the newest drawing been counted in its own ranking, 7 8 9 would
  // have hit once and Lowest Hit would have wheeled 10..14, winning nothing.
  for (int s = 1; s <= lottery::ScanRows; ++s)
    for (int w = 1; w <= lottery::WheelIndexes; ++w)
      for (int h = 0; h <= 5; ++h)
        EXPECT_EQ(day.counts.at(s, w, h), h == 3 ? 200 : 0) << s << " " << w << " " << h;
  // Each of the 20 older drawings found 1..6 in the six leading positions
  // of its day's Highest Hit ranking.
  for (int r = 1; r <= 30; ++r) EXPECT_EQ(day.positionHits[static_cast<std::size_t>(r)], r <= 6 ? 20 : 0) << r;
}

// A lottery file built the way the analyser builds one: each drawing posted
// in turn, oldest first. Keeps the counts as they stood before each posting,
// by the slot the drawing ends in.
struct PostedFile {
  lottery::LotteryData data = Lottery(40, 6, 6);
  std::vector<std::array<std::int16_t, lottery::MaxNumbers + 1>> countsBefore;  // [slot]
};

PostedFile PostRandomDrawings(int count, int biasOn) {
  PostedFile file;
  file.data.hasPowerBall = 1;
  std::mt19937 random(7);
  lottery::NumberRanking ranking;
  const lottery::BiasWeights weights = lottery::BuildBiasWeights();
  std::vector<std::array<std::int16_t, lottery::MaxNumbers + 1>> before;
  for (int i = 0; i < count; ++i) {
    std::vector<int> numbers(40);
    for (int n = 0; n < 40; ++n) numbers[static_cast<std::size_t>(n)] = n + 1;
    std::shuffle(numbers.begin(), numbers.end(), random);
    for (int j = 1; j <= 5; ++j) file.data.drawings[0][static_cast<std::size_t>(j)] = static_cast<std::int16_t>(numbers[static_cast<std::size_t>(j)]);
    file.data.drawings[0][6] = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, 12)(random));
    file.data.drawDates[0] = "01/01/26";
    before.push_back(file.data.positionHits);
    lottery::PostDrawingInMemory(file.data, ranking, biasOn, weights);
  }
  // The drawing posted i-th from the end stands in slot i + 1.
  file.countsBefore.resize(lottery::HistorySlots + 1);
  for (int slot = 1; slot <= std::min(count, lottery::HistorySlots); ++slot)
    file.countsBefore[static_cast<std::size_t>(slot)] = before[static_cast<std::size_t>(count - slot)];
  return file;
}

TEST(LottostatsBacktest, EachDayRanksWithTheCountsAsTheyStoodThen) {
  testsupport::TempDir dir;
  lottery::WriteDefaultSettingsFile("RANDOMNO.DAT");
  for (const int bias : {0, 1}) {
    const PostedFile file = PostRandomDrawings(40, bias);
    const lottostats::Backtest backtest = lottostats::RunBacktest(file.data, "RANDOMNO.DAT");
    ASSERT_EQ(backtest.error, "");
    EXPECT_EQ(backtest.hits.source, lottostats::HitsSource::Replayed) << bias;
    EXPECT_EQ(backtest.hits.postingBias, bias);
    // Slots 20 down to 1 have twenty older drawings or more.
    ASSERT_EQ(backtest.days.size(), 20u);
    for (const lottostats::BacktestDay& day : backtest.days)
      EXPECT_EQ(day.positionHits, file.countsBefore[static_cast<std::size_t>(day.slot)])
          << "bias " << bias << " slot " << day.slot;
  }
  // The two biases leave different counts here, so the choice is a real one.
  EXPECT_NE(lottostats::ReplayedPositionHits(PostRandomDrawings(40, 0).data, 0),
            lottostats::ReplayedPositionHits(PostRandomDrawings(40, 1).data, 1));
}

long long Distance(const lottostats::PositionHits& a, const lottostats::PositionHits& b) {
  long long distance = 0;
  for (std::size_t r = 1; r < a.size(); ++r) distance += std::abs(a[r] - b[r]);
  return distance;
}

TEST(LottostatsBacktest, CountsOfDroppedDrawingsAreKeptAndTheNewerPostingsTakenBack) {
  // 230 postings: the counts of the 126 oldest are only on file.
  const PostedFile file = PostRandomDrawings(230, 0);
  const lottostats::PositionHitsPlan plan = lottostats::PlanPositionHits(file.data, 84);
  ASSERT_EQ(plan.source, lottostats::HitsSource::Undone);
  EXPECT_EQ(plan.countsOnFile, 230 * 6);
  EXPECT_EQ(plan.countsReplayed, 104 * 6) << "only the held drawings can be posted again";
  ASSERT_EQ(plan.undoneBefore.size(), 85u);
  // Taking a posting back removes its six counts exactly; where they stood
  // is rebuilt from the held drawings, so it can differ a little from the
  // truth, far less than the counts of the held drawings alone do.
  long long undone = 0, replayed = 0;
  lottery::LotteryData older = file.data;
  for (int slot = 1; slot <= 84; ++slot) {
    const lottostats::PositionHits& truth = file.countsBefore[static_cast<std::size_t>(slot)];
    const lottostats::PositionHits& taken = plan.undoneBefore[static_cast<std::size_t>(slot)];
    long long sum = 0, truthSum = 0;
    for (std::size_t r = 1; r <= 40; ++r) sum += taken[r], truthSum += truth[r];
    EXPECT_EQ(sum, truthSum) << slot;
    undone += Distance(taken, truth);
    // The held drawings older than this slot, posted from nothing.
    lottery::LotteryData held = lottostats::EmptyLike(file.data);
    for (int k = slot + 1; k <= lottery::HistorySlots; ++k)
      held.drawings[static_cast<std::size_t>(k)] = file.data.drawings[static_cast<std::size_t>(k)];
    replayed += Distance(lottostats::ReplayedPositionHits(held, 0), truth);
  }
  EXPECT_LT(undone * 5, replayed) << undone << " against " << replayed;
}

TEST(LottostatsBacktest, CountsThatDoNotFitTheDrawingsArePostedAgain) {
  PostedFile file = PostRandomDrawings(30, 0);
  file.data.positionHits = {};
  file.data.positionHits[40] = 1000;  // more than the drawings give, all in one place
  const lottostats::PositionHitsPlan plan = lottostats::PlanPositionHits(file.data, 10);
  EXPECT_EQ(plan.source, lottostats::HitsSource::Rebuilt);
  EXPECT_TRUE(plan.undoneBefore.empty());
}

}  // namespace
