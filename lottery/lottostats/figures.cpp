/*
 * Works out what a backtest is worth against pure chance, in three stages. The figures that depend
 * on the lottery and the wheels alone come first, then one entry for each pairing of strategy row
 * and wheel, with its winners and the chance on each tested day. The p-values come last, because
 * pairs with the same run of distributions can share one calculation. The distributions sit in a
 * map and are passed on by address, so that map has to stay alive and unerased until the p-values
 * are done.
 */
#include "lottery/lottostats/figures.h"

#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "lottery/analysis/scan_engine.h"

namespace lottostats {

namespace {

// Which wheel positions hold a power-ball candidate the drawing can bring.
std::uint32_t DrawableBalls(const std::array<std::int16_t, 19>& candidates, int wheelSize, int range) {
  std::uint32_t mask = 0;
  for (int q = 1; q <= wheelSize; ++q) {
    const int ball = candidates[static_cast<std::size_t>(q)];
    // A candidate below 1 or above the range can never be drawn and sets no bit. With drawable
    // candidates at positions 1 and 3 only, the mask is 1 + 4 = 5.
    if (ball >= 1 && ball <= range) mask |= std::uint32_t{1} << (q - 1);
  }
  return mask;
}

}  // namespace

std::string RowLabel(int row) {
  std::string label = lottery::ScanRowLabel(row);
  while (!label.empty() && label.back() == ' ') label.pop_back();
  return label;
}

// Needs at least one pair. On equal p-values the earliest pair wins, since only a strictly smaller
// p replaces the best so far.
const PairFigures& Figures::Smallest() const {
  std::size_t best = 0;
  for (std::size_t i = 1; i < pairs.size(); ++i)
    if (pairs[i].p < pairs[best].p) best = i;
  return pairs[best];
}

Figures WorkOutFigures(const Backtest& backtest, const std::array<WheelPattern, lottery::WheelIndexes + 1>& wheels,
                       const LotteryShape& shape) {
  Figures figures;
  figures.shape = shape;
  figures.drawingsTested = static_cast<int>(backtest.days.size());
  // The cast comes before the multiplication, so the product is worked out in long long.
  figures.randomTickets = static_cast<long long>(lottery::TicketCount) * figures.drawingsTested;
  figures.ticketChances = RandomTicketChances(shape);
  for (std::size_t h = 0; h < figures.ticketChances.size(); ++h) {
    figures.randomByWinning.push_back(RandomTicketsSpread(figures.ticketChances[h], figures.randomTickets));
    if (h >= 3) figures.ticketWinChance += figures.ticketChances[h];
  }
  figures.randomWinners = RandomTicketsSpread(figures.ticketWinChance, figures.randomTickets);

  for (int w = 1; w <= lottery::WheelIndexes; ++w) {
    figures.guarantee[static_cast<std::size_t>(w)] =
        WheelGuarantee(wheels[static_cast<std::size_t>(w)], shape.regularSlots, shape.regularDrawn, shape.powerBall);
    figures.distinctTickets[static_cast<std::size_t>(w)] = wheels[static_cast<std::size_t>(w)].distinct;
  }

  std::array<std::unique_ptr<WheelChance>, lottery::WheelIndexes + 1> chances;
  // Drawings whose wheel offers the same drawable balls share one distribution.
  std::map<std::pair<int, std::uint32_t>, std::vector<double>> distributions;
  // Pairs whose drawings have the same distributions day by day (every row
  // of a wheel, without a power ball) share one run: its sum is worked out
  // once for all of them.
  using Run = std::vector<const std::vector<double>*>;
  // A run is compared by the addresses of its distributions, not by their contents. That works
  // because each wheel and mask has a single map entry, and std::map never moves its entries when
  // others are added.
  std::map<Run, std::vector<std::size_t>> runs;
  for (int s = 1; s <= lottery::ScanRows; ++s) {
    for (int w = 1; w <= lottery::WheelIndexes; ++w) {
      const auto wi = static_cast<std::size_t>(w);
      // Built during the first row and reused by the later ones, as it depends on the wheel and
      // shape only.
      if (!chances[wi]) chances[wi] = std::make_unique<WheelChance>(wheels[wi], shape);
      PairFigures pair;
      pair.row = s;
      pair.wheel = w;
      std::vector<const std::vector<double>*> run;
      for (const BacktestDay& day : backtest.days) {
        int winners = 0;
        for (int h = 3; h <= shape.ticketSize; ++h) {
          const int count = day.counts.at(s, w, h);
          pair.won[static_cast<std::size_t>(h)] += count;
          winners += count;
        }
        pair.winners += winners;
        pair.perDrawing.push_back(winners);
        const std::uint32_t balls =
            shape.powerBall ? DrawableBalls(day.ballCandidates[static_cast<std::size_t>(s)][wi], kWheelSizes[w],
                                            shape.powerBallRange)
                            : 0;
        // A new key starts with an empty vector, which the next line fills; a known key costs no
        // second calculation.
        auto [at, fresh] = distributions.try_emplace({w, balls});
        if (fresh) at->second = chances[wi]->DrawingDistribution(balls);
        run.push_back(&at->second);
        const Spread one = DistributionSpread(at->second);
        pair.chancePerDrawing.push_back(one);
        pair.byChance.mean += one.mean;
        pair.byChance.sd += one.sd * one.sd;  // the drawings are independent: variances add
      }
      // Until here sd holds a sum of variances. Two drawings with spreads 3 and 4 give 9 + 16 =
      // 25, so 5.
      pair.byChance.sd = std::sqrt(pair.byChance.sd);
      // The size before the push is the index this pair is about to get, so this line must stay
      // ahead of the push.
      runs[run].push_back(figures.pairs.size());
      figures.pairs.push_back(std::move(pair));
    }
  }
  for (const auto& [run, sharing] : runs) {
    std::vector<long long> observed;
    for (const std::size_t i : sharing) observed.push_back(figures.pairs[i].winners);
    const std::vector<double> p = ChancesOfAtLeast(run, observed);
    // Entry j of p belongs to sharing[j], because observed was filled in that same order.
    for (std::size_t j = 0; j < sharing.size(); ++j) figures.pairs[sharing[j]].p = p[j];
  }
  return figures;
}

}  // namespace lottostats
