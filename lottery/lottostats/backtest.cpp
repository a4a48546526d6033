#include "lottery/lottostats/backtest.h"

#include "lottery/analysis/scan_engine.h"
#include "lottery/common/post_drawing.h"

namespace lottostats {

namespace {

// The lottery's shape with an empty history and no position hits.
lottery::LotteryData EmptyLike(const lottery::LotteryData& file) {
  lottery::LotteryData empty;
  empty.fileName = file.fileName;
  empty.ticketSize = file.ticketSize;
  empty.drawSize = file.drawSize;
  empty.hasPowerBall = file.hasPowerBall;
  empty.highestNumber = file.highestNumber;
  return empty;
}

// Puts the file's drawing of `slot` into slot 0, where the next posting or
// scan takes it from.
void Enter(lottery::LotteryData& replay, const lottery::LotteryData& file, int slot) {
  replay.drawDates[0] = file.drawDates[static_cast<std::size_t>(slot)];
  replay.drawings[0] = file.drawings[static_cast<std::size_t>(slot)];
}

}  // namespace

bool HoldsDrawing(const lottery::LotteryData& file, int slot) {
  return file.drawings[static_cast<std::size_t>(slot)][1] != 0;
}

std::array<std::int16_t, lottery::MaxNumbers + 1> ReplayedPositionHits(const lottery::LotteryData& file, int biasOn) {
  lottery::LotteryData replay = EmptyLike(file);
  lottery::NumberRanking ranking;
  const lottery::BiasWeights weights = lottery::BuildBiasWeights();
  for (int slot = lottery::HistorySlots; slot >= 1; --slot) {
    Enter(replay, file, slot);
    lottery::PostDrawingInMemory(replay, ranking, biasOn, weights);
  }
  return replay.positionHits;
}

PositionHitsReplay ExaminePositionHits(const lottery::LotteryData& file) {
  PositionHitsReplay replay;
  for (int r = 1; r <= lottery::RankedCount(file); ++r) replay.countsOnFile += file.positionHits[static_cast<std::size_t>(r)];
  for (const int bias : {0, 1}) {
    const auto hits = ReplayedPositionHits(file, bias);
    // Each posted number adds one wherever it stands: the sum is the same
    // for either bias.
    replay.countsReplayed = 0;
    for (int r = 1; r <= lottery::RankedCount(file); ++r) replay.countsReplayed += hits[static_cast<std::size_t>(r)];
    bool same = true;
    for (int r = 1; r <= lottery::RankedCount(file); ++r)
      same = same && hits[static_cast<std::size_t>(r)] == file.positionHits[static_cast<std::size_t>(r)];
    if (same) {
      replay.postingBias = bias;
      replay.reproduced = true;
      return replay;
    }
  }
  return replay;
}

Backtest RunBacktest(const lottery::LotteryData& file, const std::string& settingsPath) {
  Backtest result;
  result.hits = ExaminePositionHits(file);
  lottery::AnalysisContext context;
  context.lottery = EmptyLike(file);
  context.settingsPath = settingsPath;
  int older = 0;
  for (int slot = lottery::HistorySlots; slot >= 1; --slot) {
    Enter(context.lottery, file, slot);
    const bool held = HoldsDrawing(file, slot);
    if (held && older >= kOlderDrawingsNeeded) {
      // The file is loaded afresh before a scan, which orders the positions
      // by the counts as they stand.
      lottery::DerivePositionOrder(context.lottery);
      BacktestDay day;
      day.slot = slot;
      day.date = file.drawDates[static_cast<std::size_t>(slot)];
      day.positionHits = context.lottery.positionHits;
      lottery::ScanCallbacks callbacks;
      callbacks.onCombination = [&](int s, int w, const std::string&) {
        auto& balls = day.ballCandidates[static_cast<std::size_t>(s)][static_cast<std::size_t>(w)];
        for (std::size_t q = 1; q < balls.size(); ++q) balls[q] = context.analysis.rankedPowerBalls[q];
      };
      const lottery::ScanResult scan = lottery::RunScan(context, false, callbacks);
      if (!scan.error.empty()) {
        result.error = scan.error;
        return result;
      }
      day.counts = context.scanTable;
      result.days.push_back(day);
    }
    lottery::PostDrawingInMemory(context.lottery, context.analysis, result.hits.postingBias, context.biasWeights);
    if (held) ++older;
  }
  result.heldDrawings = older;
  return result;
}

}  // namespace lottostats
