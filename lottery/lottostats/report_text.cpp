// The tables for the terminal, 80 columns at most.
#include <algorithm>
#include <string>

#include "kits/dos/count_text.h"
#include "kits/text/table_text.h"

#include "lottery/common/lottery_data.h"
#include "lottery/lottostats/report.h"
#include "lottery/lottostats/text_figures.h"

namespace lottostats {

namespace {

// Adds no newline of its own; FormatTables ends the line.
std::string ShapeLine(const Report& report) {
  const LotteryShape& shape = report.figures.shape;
  // The name has what the 80 columns leave beside the longest shape.
  std::string line = lottery::FittedLotteryName(report.fileName, 20) + ": " + std::to_string(shape.regularDrawn) + " numbers of 1-" +
                     std::to_string(shape.highestNumber);
  if (shape.powerBall) line += " and a power ball of 1-" + std::to_string(shape.powerBallRange);
  return line + ", tickets of " + std::to_string(shape.ticketSize);
}

// Words the origin of the position hit counts according to the plan's source. Each text ends in
// its own newline, so the caller adds only the blank line after it.
std::string HitsLines(const Report& report) {
  const PositionHitsPlan& hits = report.backtest.hits;
  const std::string onFile = std::to_string(hits.countsOnFile);
  switch (hits.source) {
    case HitsSource::Replayed:
      return std::string("Position hit counts: exact. Posting the ") + std::to_string(report.backtest.heldDrawings) +
             " held drawings " + (hits.postingBias ? "with" : "without") +
             " the bias gives\nthe file's counts; each day has those of the drawings before it.\n";
    case HitsSource::Undone:
      return "Position hit counts: the file's (summing to " + onFile +
             ") also count drawings it no\nlonger keeps. Each day has them with the newer postings taken back, "
             "each\nranked from the held drawings before it (the dropped ones are gone).\n";
    // Goes on to the return below the switch, the one text that sets the file's sum beside the
    // replayed one.
    case HitsSource::Rebuilt:
      break;
  }
  return "Position hit counts: the file's (summing to " + onFile + ") are not what posting its\ndrawings gives (" +
         std::to_string(hits.countsReplayed) + "); each day has those of posting the held drawings before it.\n";
}

// A row's cells must keep the heading's widths: 14 for row and wheel together, 7 for each count
// from 3 to the ticket size, then 8, 15 and 9. Tickets of 6 make 74 columns.
std::string BacktestTable(const Report& report) {
  const Figures& f = report.figures;
  const int ticketSize = f.shape.ticketSize;
  std::string out =
      "1. WINNING TICKETS, 200 A DRAWING, SUMMED OVER " + dos::CountText(f.drawingsTested, "DRAWING", "DRAWINGS") + "\n";
  std::string heading = Pad("row", 8) + Pad("wheel", 6);
  for (int h = 3; h <= ticketSize; ++h) heading += Right(std::to_string(h) + " won", 7);
  heading += Right("3+ won", 8) + Right("by chance", 15) + Right("p", 9);
  out += heading + "\n";
  for (const PairFigures& pair : f.pairs) {
    std::string line = Pad(RowLabel(pair.row), 8) + Right(std::to_string(kWheelSizes[pair.wheel]), 5) + " ";
    // The counts are indexed by the winning numbers themselves, so index ticketSize must exist;
    // entries below 3 are not shown.
    for (int h = 3; h <= ticketSize; ++h) line += Right(std::to_string(pair.won[static_cast<std::size_t>(h)]), 7);
    line += Right(std::to_string(pair.winners), 8);
    line += Right(Amount(pair.byChance.mean) + " +- " + Amount(pair.byChance.sd), 15);
    line += Right(Probability(pair.p), 9);
    out += line + "\n";
  }
  out += "by chance: what the wheel wins on drawings that come out at random, on average\n"
         "+- one spread. p: the chance that luck alone gives it the 3+ won or more.\n";
  const PairFigures& best = f.Smallest();
  const int tried = f.PairsTried();
  const std::string count = std::to_string(tried);
  // The chance that at least one of several tries gives so small a p is at most the sum of their
  // chances, even when the tries depend on each other, as wheels tested on the same drawings do.
  // With 20 tries and a smallest p of 0.004 the bound is 0.08, while a single p must be below 0.05
  // / 20 = 0.0025 to count.
  const double anywhere = tried * best.p;
  out += count + " pairs of strategy and wheel size tried. Smallest p: " + Probability(best.p) + ", " +
         RowLabel(best.row) + " " + std::to_string(kWheelSizes[best.wheel]) + ".\n";
  out += "With " + count + " tries, luck alone gives a p that small somewhere " +
         (anywhere >= 1.0 ? std::string("almost surely.\n")
                          : "with a chance\nof up to " + count + " x p = " + Probability(anywhere) + ". ") +
         "Only p below 0.05 / " + count + " = " + Probability(0.05 / tried) + " beats luck at 95%.\n";
  return out;
}

std::string ChanceTable(const Report& report) {
  const Figures& f = report.figures;
  const int ticketSize = f.shape.ticketSize;
  std::string out = "2. WHAT CHANCE GIVES: 200 RANDOM TICKETS A DRAWING, " + Thousands(f.randomTickets) +
                    " IN ALL\n";
  std::string heading = Pad("winning numbers", 16);
  for (int h = 3; h <= ticketSize; ++h) heading += Right(std::to_string(h), 10);
  heading += Right("3 or more", 11);
  out += heading + "\n";
  std::string odds = Pad("a ticket: 1 in", 16), mean = Pad("mean", 16), sd = Pad("spread (sd)", 16);
  // Runs one step past the ticket size: for tickets of 6, h goes from 3 to 7, and 7 stands for the
  // "3 or more" column. That step takes the totals instead of indexing the per-count figures, and
  // is 11 wide like its heading.
  for (int h = 3; h <= ticketSize + 1; ++h) {
    const bool all = h > ticketSize;
    const double chance = all ? f.ticketWinChance : f.ticketChances[static_cast<std::size_t>(h)];
    const Spread spread = all ? f.randomWinners : f.randomByWinning[static_cast<std::size_t>(h)];
    const int width = all ? 11 : 10;
    odds += Right(Odds(chance), width);
    mean += Right(Amount(spread.mean), width);
    sd += Right(Amount(spread.sd), width);
  }
  out += odds + "\n" + mean + "\n" + sd + "\n";
  return out;
}

// Sets the cells of all wheels on one common range of k, so that their columns line up, with a
// regular and a power ball line for each wheel.
std::string GuaranteeTable(const Report& report) {
  const Figures& f = report.figures;
  std::string out = "3. WHAT THE WHEEL GUARANTEES (200 TICKETS FROM RANDOMNO.DAT'S INDEX SEQUENCE)\n";
  out += "With k of the drawn numbers among the wheeled ones, some ticket is sure to hold\n"
         "at least g of them; \"all k\" is the share of the ways the k can fall in the\n"
         "wheel in which some ticket holds all of them.\n";
  if (f.shape.powerBall)
    out += "In the \"+ power ball\" rows the k include the drawn power ball, which is one of\n"
           "the wheel's power-ball numbers; a ticket holding it counts it as a winning one.\n";
  // The first cell's k replaces both starting values. With no cells at all, lowest stays above
  // highest, the loops over k do nothing and no wheel line is printed.
  int lowest = 99, highest = 0;
  for (int w = 1; w <= lottery::WheelIndexes; ++w)
    for (const GuaranteeCell& cell : f.guarantee[static_cast<std::size_t>(w)]) {
      lowest = std::min(lowest, cell.k);
      highest = std::max(highest, cell.k);
    }
  std::string ks = Pad("", 20), columns = Pad("wheel", 20);
  for (int k = lowest; k <= highest; ++k) {
    ks += Right("k = " + std::to_string(k), 10) + " ";
    columns += Right("g  all k", 10) + " ";
  }
  out += ks + "\n" + columns + "\n";
  for (int w = 1; w <= lottery::WheelIndexes; ++w) {
    for (const bool ball : {false, true}) {
      std::string line = Pad(std::to_string(kWheelSizes[w]) + (ball ? "  + power ball" : "  regular"), 20);
      bool any = false;
      for (int k = lowest; k <= highest; ++k) {
        // The dash stays where the wheel has no cell for this k. With five regular slots and five
        // regular numbers drawn, WheelGuarantee gives regular cells for k = 3 to 5 but power ball
        // cells for 3 to 6, so the regular line has a dash at 6.
        std::string text = "-";
        for (const GuaranteeCell& cell : f.guarantee[static_cast<std::size_t>(w)])
          if (cell.k == k && cell.powerBall == ball) {
            text = std::to_string(cell.guaranteed) + Right(Percent(cell.Share()), 8);
            any = true;
          }
        line += Right(text, 10) + " ";
      }
      // Without a power ball no cell matches the second line, which would be dashes alone and is
      // left out.
      if (any) out += line + "\n";
    }
  }
  // The wheel can make a ticket twice; the counts above and the backtest
  // count all 200, as the scan does, but a buyer needs each ticket once.
  std::string counts, sizes;
  // Both lists grow in the same loop, so each count stands at the same place as its wheel size.
  for (int w = 1; w <= lottery::WheelIndexes; ++w) {
    counts += (w == 1 ? "" : ", ") + std::to_string(f.distinctTickets[static_cast<std::size_t>(w)]);
    sizes += (w == 1 ? "" : ", ") + std::to_string(kWheelSizes[w]);
  }
  out += "Different tickets among the 200: " + counts + " (wheels of " + sizes + ");\n"
         "the figures above count all 200, as the scan does.\n";
  out += "PRINT TICKETS shows a repeat as \"same as #n\" and prints it once.\n";
  return out;
}

}  // namespace

std::string FormatTables(const Report& report) {
  const Figures& f = report.figures;
  std::string out = ShapeLine(report) + "\n";
  // Taking the first and last day needs at least one; with none, this line is dropped and the
  // tables still follow.
  if (!report.backtest.days.empty())
    out += dos::CountText(f.drawingsTested, "drawing", "drawings") + " tested (" +
           dos::RangeText(report.backtest.days.front().date, report.backtest.days.back().date) +
           (f.drawingsTested == 1 ? "), ranked as on its own day.\n" : "), each ranked as on its own day.\n");
  out += HitsLines(report) + "\n";
  out += BacktestTable(report) + "\n" + ChanceTable(report) + "\n" + GuaranteeTable(report);
  // Each guarantee column ends in a blank, so the trimming comes last, over the whole text.
  return text::WithoutTrailingBlanks(out);
}

}  // namespace lottostats
