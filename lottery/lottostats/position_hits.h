#pragma once
// The position hit counts a backtest day ranks High Scatter with: the counts
// as they stood before that day's drawing was posted. Posting only ever adds
// one count per drawn number, at the position the number held in the Highest
// Hit ranking of its day, so the counts of an earlier day can be had two ways:
//  - posting the held drawings again from an empty file, oldest first. Exact
//    when that gives the file's counts (the file never dropped a drawing);
//  - taking the newer postings back off the file's counts. What a file whose
//    counts also hold drawings it no longer keeps needs: their part of the
//    counts is only on file. Each posting taken back is ranked from the held
//    drawings older than it; the ones it had beyond those are gone, so the
//    positions taken back are the best that can be had, not certain.
#include <array>
#include <cstdint>
#include <vector>

#include "lottery/common/lottery_data.h"

namespace lottostats {

using PositionHits = std::array<std::int16_t, lottery::MaxNumbers + 1>;

enum class HitsSource {
  Replayed,  // posting the held drawings gives the file's counts: every day's are exact
  Undone,    // the file holds counts of drawings it dropped: newer postings are taken back off them
  Rebuilt,   // the file's counts cannot be had from its drawings: the held drawings are posted again
};

struct PositionHitsPlan {
  HitsSource source = HitsSource::Rebuilt;
  int postingBias = 0;           // the bias the postings rank with
  long long countsOnFile = 0;    // the sum of the file's counts
  long long countsReplayed = 0;  // the sum of posting the held drawings again
  // With Undone: entry k holds the counts before the drawing of slot k was
  // posted, for slots 1 up to the oldest one asked for.
  std::vector<PositionHits> undoneBefore;
};

// The lottery's shape with an empty history and no position hits.
lottery::LotteryData EmptyLike(const lottery::LotteryData& file);

// The counts posting the held drawings from an empty file gives, oldest
// first, each ranked with `biasOn`.
PositionHits ReplayedPositionHits(const lottery::LotteryData& file, int biasOn);

// What posting the drawing of `slot` onto the held drawings older than it added.
PositionHits PostingOf(const lottery::LotteryData& file, int slot, int biasOn);

// Works out where each day's counts come from, with the counts taken back
// down to `oldestSlot` when they are undone. The posting bias is off (as the
// scan's save posts) unless only posting with it reproduces the file.
PositionHitsPlan PlanPositionHits(const lottery::LotteryData& file, int oldestSlot);

}  // namespace lottostats
