/*
 * Replays a lottery's stored drawings from the oldest slot to the newest in a context that starts
 * without them. RunBacktest first picks the slots to test and plans their position hit counts,
 * then walks the slots again: it puts each drawing in slot 0, scans it if it is a tested one, and
 * posts it.
 */
#include "lottery/lottostats/backtest.h"

#include "lottery/analysis/scan_engine.h"
#include "lottery/common/post_drawing.h"

namespace lottostats {

bool HoldsDrawing(const lottery::LotteryData& file, int slot) {
  return file.drawings[static_cast<std::size_t>(slot)][1] != 0;
}

Backtest RunBacktest(const lottery::LotteryData& file, const std::string& settingsPath) {
  Backtest result;
  std::vector<int> tested;  // slots, oldest first
  for (int slot = lottery::HistorySlots; slot >= 1; --slot) {
    if (!HoldsDrawing(file, slot)) continue;
    // Compared before the increment, so the count is that of the older drawings: with 25 held, the
    // oldest 20 are passed over and 5 tested.
    if (result.heldDrawings >= kOlderDrawingsNeeded) tested.push_back(slot);
    ++result.heldDrawings;
  }
  result.hits = PlanPositionHits(file, tested.empty() ? 0 : tested.front());

  lottery::AnalysisContext context;
  context.lottery = EmptyLike(file);
  context.settingsPath = settingsPath;
  // Every day's scan wheels the same tickets: they are made once.
  const lottery::ScanWheels wheels = lottery::MakeScanWheels(context);
  std::size_t next = 0;
  for (int slot = lottery::HistorySlots; slot >= 1; --slot) {
    context.lottery.drawDates[0] = file.drawDates[static_cast<std::size_t>(slot)];
    context.lottery.drawings[0] = file.drawings[static_cast<std::size_t>(slot)];
    // `tested` runs in the same falling slot order as this loop, so one index is enough to match
    // them.
    if (next < tested.size() && tested[next] == slot) {
      ++next;
      if (result.hits.source == HitsSource::Undone)
        context.lottery.positionHits = result.hits.undoneBefore[static_cast<std::size_t>(slot)];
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
      const lottery::ScanResult scan = lottery::RunScan(context, wheels, false, callbacks);
      if (!scan.error.empty()) {
        // The days scanned before the failure stay in the result.
        result.error = scan.error;
        return result;
      }
      day.counts = context.scanTable;
      result.days.push_back(day);
    }
    // Must follow the scan, which would otherwise see the drawing it is tested on. Untested
    // drawings are posted too, as history for later days.
    lottery::PostDrawingInMemory(context.lottery, context.analysis, result.hits.postingBias, context.biasWeights);
  }
  return result;
}

}  // namespace lottostats
