/*
 * Finds the position hit counts for earlier days, either by posting the held drawings again or by
 * subtracting newer postings from the file's counts. PlanPositionHits tries the replay with the
 * bias off, then on, and turns to subtraction only when neither matches and the file holds more
 * counts than the replay. Slot 1 is the newest drawing and slot 0 is where a drawing is placed for
 * posting. Each posting runs on a scratch copy from EmptyLike, so the given file is not changed.
 */
#include "lottery/lottostats/position_hits.h"

#include "lottery/common/post_drawing.h"

namespace lottostats {

namespace {

long long Sum(const lottery::LotteryData& file, const PositionHits& hits) {
  long long sum = 0;
  for (int r = 1; r <= lottery::RankedCount(file); ++r) sum += hits[static_cast<std::size_t>(r)];
  return sum;
}

// Only the ranked positions, from 1 up, decide; entries outside them may differ.
bool Same(const lottery::LotteryData& file, const PositionHits& a, const PositionHits& b) {
  for (int r = 1; r <= lottery::RankedCount(file); ++r)
    if (a[static_cast<std::size_t>(r)] != b[static_cast<std::size_t>(r)]) return false;
  return true;
}

}  // namespace

// A field that posting comes to depend on must be copied here as well, or replays will run with
// its default.
lottery::LotteryData EmptyLike(const lottery::LotteryData& file) {
  lottery::LotteryData empty;
  empty.fileName = file.fileName;
  empty.ticketSize = file.ticketSize;
  empty.drawSize = file.drawSize;
  empty.hasPowerBall = file.hasPowerBall;
  empty.highestNumber = file.highestNumber;
  return empty;
}

PositionHits ReplayedPositionHits(const lottery::LotteryData& file, int biasOn) {
  lottery::LotteryData replay = EmptyLike(file);
  lottery::NumberRanking ranking;
  const lottery::BiasWeights weights = lottery::BuildBiasWeights();
  // Oldest first, because each posting must rank from the drawings posted before it.
  for (int slot = lottery::HistorySlots; slot >= 1; --slot) {
    replay.drawings[0] = file.drawings[static_cast<std::size_t>(slot)];
    lottery::PostDrawingInMemory(replay, ranking, biasOn, weights);
  }
  return replay.positionHits;
}

PositionHits PostingOf(const lottery::LotteryData& file, int slot, int biasOn) {
  lottery::LotteryData day = EmptyLike(file);
  day.drawings[0] = file.drawings[static_cast<std::size_t>(slot)];
  // Older drawings move up so that the one just before the posted drawing becomes the newest: for
  // slot 5, slots 6 and 7 become 1 and 2. Counts start from none, so the result is this posting's
  // part alone.
  for (int k = slot + 1; k <= lottery::HistorySlots; ++k)
    day.drawings[static_cast<std::size_t>(k - slot)] = file.drawings[static_cast<std::size_t>(k)];
  lottery::NumberRanking ranking;
  lottery::PostDrawingInMemory(day, ranking, biasOn, lottery::BuildBiasWeights());
  return day.positionHits;
}

PositionHitsPlan PlanPositionHits(const lottery::LotteryData& file, int oldestSlot) {
  PositionHitsPlan plan;
  plan.countsOnFile = Sum(file, file.positionHits);
  for (const int bias : {0, 1}) {
    const PositionHits replayed = ReplayedPositionHits(file, bias);
    // Each posted number adds one wherever it stands: the sum is the same for either bias.
    plan.countsReplayed = Sum(file, replayed);
    if (Same(file, replayed, file.positionHits)) {
      plan.source = HitsSource::Replayed;
      plan.postingBias = bias;
      return plan;
    }
  }
  // Undoing needs a surplus on file. With 500 on file against 480 replayed it goes on; with equal
  // sums at different positions it stops here.
  if (plan.countsOnFile <= plan.countsReplayed) return plan;  // Rebuilt, bias off

  // Take the postings back, newest first, down to the oldest slot asked for.
  plan.undoneBefore.assign(static_cast<std::size_t>(oldestSlot) + 1, PositionHits{});
  PositionHits counts = file.positionHits;
  for (int slot = 1; slot <= oldestSlot; ++slot) {
    const PositionHits added = PostingOf(file, slot, plan.postingBias);
    for (int r = 1; r <= lottery::RankedCount(file); ++r) {
      auto& count = counts[static_cast<std::size_t>(r)];
      count = static_cast<std::int16_t>(count - added[static_cast<std::size_t>(r)]);
      // A count taken below nothing: the file's counts do not fit its drawings.
      if (count < 0) {
        // One negative count, such as 2 less 3, discards the whole plan, and source is still
        // Rebuilt because Undone is set only after the loop.
        plan.undoneBefore.clear();
        return plan;
      }
    }
    // Stored after the subtraction: entry 1 is the file's counts without slot 1's posting. Entry 0
    // stays zero.
    plan.undoneBefore[static_cast<std::size_t>(slot)] = counts;
  }
  plan.source = HitsSource::Undone;
  return plan;
}

}  // namespace lottostats
