// The tables for the terminal, 80 columns at most.
#include <algorithm>
#include <string>

#include "kits/dos/count_text.h"
#include "kits/text/table_text.h"
#include "stock/common/price_file_days.h"
#include "stock/stockstats/report.h"
#include "stock/stockstats/text_figures.h"

namespace stockstats {

namespace {

std::string LengthsText(const Lengths& l) {
  return "long " + std::to_string(l.longLength) + ", short " + std::to_string(l.shortLength) + ", chord " +
         std::to_string(l.chordLength);
}

// %g drops trailing zeros and keeps six significant digits, so 0.1 becomes "0.1%" and 2.50 becomes
// "2.5%".
std::string CostText(double percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%g%%", percent);
  return text;
}

// A long path keeps its end, where the file's own name is.
std::string Fitted(const std::string& name, std::size_t width) {
  // A name over the width becomes "..." and its last width - 3 characters, so the result is
  // exactly the width: at the heading's 80, the last 77 characters stay. The width must be at
  // least 3, because the subtraction is unsigned.
  return name.size() <= width ? name : "..." + name.substr(name.size() - (width - 3));
}

// Needs at least one day, since the first and last dates are read without a check. Run keeps to
// this by turning down a series shorter than DaysNeeded before a report is made.
std::string Heading(const Report& report) {
  const Analysis& a = report.analysis;
  const TradedDays& d = a.days;
  std::string out = Fitted(report.name, 80) + "\n" + Thousands(static_cast<long long>(d.dates.size())) +
                    (d.dates.size() == 1 ? " day, " : " days, ") +
                    dos::RangeText(stock::FullDateText(d.dates.front()), stock::FullDateText(d.dates.back())) + " (" +
                    Thousands(a.calendarDays) + " calendar days)\n";
  if (d.stored)
    out += "Signals: the tracker's, as the stock keeps them (" + LengthsText(d.lengths) + ").\n";
  else
    out += "Signals: the tracker's (" + LengthsText(d.lengths) +
           "), as it shows them when the\nstock is added on the first day and every later day is posted.\n";
  out += "Traded long only: in at the close of the day after a BUY, out at the close of\n"
         "the day after the next SELL; " +
         CostText(a.settings.costPercent) + " paid on every purchase and every sale.\n";
  // Run fills the refused lines only from a price file, so a report on stored days has no such
  // paragraph.
  if (!report.refused.empty())
    out += Wrap(stock::RefusedSummary(report.refused) + "; left out as the import leaves them.");
  return out;
}

std::string FiguresTable(const Analysis& a) {
  const RunFigures& s = a.strategy;
  const RunFigures& h = a.hold;
  // Held days are counted from close to close, so 100 closes make 99 steps. The size becomes an
  // int before 1 is taken off, which keeps the subtraction signed.
  const int steps = static_cast<int>(a.closes.size()) - 1;
  // One label of 25 columns and three figures of 15 make 70, inside the 80 of the terminal. The
  // longest label, "largest fall from a peak", has 24 characters, so a longer one would need a
  // wider first column.
  auto line = [](const std::string& what, const std::string& strategy, const std::string& hold,
                 const std::string& difference) {
    return Pad(what, 25) + Right(strategy, 15) + Right(hold, 15) + Right(difference, 15) + "\n";
  };
  // The share is left out when there was no round trip, as it would divide by zero. 3 winners of 4
  // trips give "3 (75.0%)".
  auto winning = [](const RunFigures& f) {
    return Thousands(f.winningTrips) + (f.roundTrips > 0 ? " (" + Percent(static_cast<double>(f.winningTrips) / f.roundTrips) + ")" : "");
  };
  std::string out = line("", "STRATEGY", "BUY AND HOLD", "DIFFERENCE");
  out += line("final multiple", Multiple(s.multiple), Multiple(h.multiple), Multiple(s.multiple - h.multiple));
  // Returns and falls are shares, so their difference is written in percentage points, not as a
  // percentage: 0.10 against 0.066 gives "+3.40 pts".
  out += line("annual return", SignedPercent(s.annualReturn), SignedPercent(h.annualReturn),
              Points(s.annualReturn - h.annualReturn));
  out += line("largest fall from a peak", Percent(s.largestFall), Percent(h.largestFall),
              Points(s.largestFall - h.largestFall));
  out += line("round trips", Thousands(s.roundTrips), Thousands(h.roundTrips), "");
  out += line("winning round trips", winning(s), winning(h), "");
  out += line("days in the market", Thousands(s.daysInMarket) + " (" + Percent(s.marketShare) + ")",
              Thousands(h.daysInMarket) + " (" + Percent(h.marketShare) + ")", "");
  out += "Days in the market count the steps from one close to the next held, of " + Thousands(steps) + ".\n";
  return out;
}

// Reads the counts in atLeast by position: 0 is measured against the strategy's final multiple, 1
// against buy-and-hold's. The text takes one of three forms: no round trips, every timing taken
// once, or a random sample.
std::string LuckTable(const Analysis& a) {
  const LuckAnswer& l = a.luck;
  std::string out = "AGAINST LUCK: " + Thousands(l.tries) + " random timings (seed " + std::to_string(a.settings.seed) +
                    ")";
  // Without a round trip there is no shape to describe and no spread to show, so only the count
  // against buy-and-hold is printed and the rest is skipped.
  if (a.strategy.roundTrips == 0) {
    out += ".\nThe signals made no round trip, so there is no timing to place at random: the\n"
           "strategy kept the money as it was, and so would every timing of no trades.\n";
    out += "  reaching buy-and-hold's " + Multiple(a.hold.multiple) + ": " + Thousands(l.atLeast[1]) + " of " +
           Thousands(l.tries) + "   p = " + PValue(l.atLeast[1], l.tries, l.exact) + "\n";
    return out;
  }
  const std::string shape = dos::CountText(a.strategy.roundTrips, "round trip", "round trips") + " with " +
                            Thousands(a.strategy.daysInMarket) + " days in the market";
  const std::string spread = " Their final multiples: 5% " + Multiple(l.low) + ", median " + Multiple(l.median) +
                             ", 95% " + Multiple(l.high) + ".";
  // The exact form starts the text afresh instead of adding to the opening above, because that one
  // speaks of random timings and a seed, and neither applies when every timing is taken once.
  if (l.exact)
    out = Wrap("AGAINST LUCK: every one of the " + Thousands(l.tries) + " timings that make " + shape +
               " over the same days, each taken once with the same costs, so each p is exact (no more than the " +
               Thousands(a.settings.tries) + " tries asked for)." + spread);
  else
    out = Wrap(out + ", each making " + shape + ", placed at random over the same days, with the same costs." + spread);
  // The fixed part is 40 + 22 + 7 = 69 columns, which leaves 11 for the p-value. Both rows share
  // the same number of tries, so their counts can be compared directly.
  auto row = [&](const std::string& what, std::size_t mark) {
    return Pad("  reaching " + what, 40) + Right(Thousands(l.atLeast[mark]) + " of " + Thousands(l.tries), 22) +
           "   p = " + PValue(l.atLeast[mark], l.tries, l.exact) + "\n";
  };
  out += row("the strategy's " + Multiple(a.strategy.multiple), 0);
  out += row("buy-and-hold's " + Multiple(a.hold.multiple), 1);
  out += "p: the share of random timings of the same trips and days in the market that\n"
         "end with at least that much money. A small p says the signals' timing beat\n"
         "luck on these days; a large one, that chance times trades as well.\n";
  return out;
}

// The caller must have checked that a sweep is there, as FormatTables does: it is dereferenced at
// once.
std::string SweepTable(const Analysis& a) {
  const Sweep& sweep = *a.sweep;
  const auto sets = static_cast<long long>(sweep.rows.size());
  auto list = [](const std::vector<int>& values) {
    std::string text;
    for (const int v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
    return text;
  };
  // One exact row is enough to add the remark on exact p-values, since sets can differ in how many
  // timings they allow.
  const bool anyExact = std::any_of(sweep.rows.begin(), sweep.rows.end(), [](const SweepRow& r) { return r.exact; });
  std::string out = "SWEEP: " + dos::CountText(sets, "set of lengths", "sets of lengths") + ", each with " +
                    Thousands(a.settings.tries) + " random timings of its own" +
                    (anyExact ? "\n(or every one of them, where there are no more: p exact)\n" : "\n");
  out += "grid: long " + list(sweep.longs) + "; short " + list(sweep.shorts) + "\n(each below the long); chord " +
         list(sweep.chords) + ".";
  if (sweep.tooLong > 0)
    out += " " + dos::CountText(sweep.tooLong, "set needs", "sets need") + " more days than there are.";
  out += "\n";
  if (a.days.stored) out += "Each set replays the stored days as a stock added on the first of them.\n";
  // Leaving here protects what follows: the smallest p needs a row to point at, and the threshold
  // divides by the number of sets.
  if (sweep.rows.empty()) return out + "No set of the grid fits the days.\n";
  // The widths, 72 columns in all, must match those in the row lambda below, or the headings no
  // longer stand over their figures.
  out += Right("long", 5) + Right("short", 6) + Right("chord", 6) + Right("multiple", 11) + Right("annual", 10) +
         Right("trips", 7) + Right("won", 6) + Right("in market", 11) + Right("p", 10) + "\n";
  auto row = [&](const SweepRow& r) {
    return Right(std::to_string(r.lengths.longLength), 5) + Right(std::to_string(r.lengths.shortLength), 6) +
           Right(std::to_string(r.lengths.chordLength), 6) + Right(Multiple(r.multiple), 11) +
           Right(SignedPercent(r.annualReturn), 10) + Right(Thousands(r.roundTrips), 7) +
           Right(Thousands(r.winningTrips), 6) + Right(Percent(r.marketShare), 11) +
           Right(PValue(r.atLeast, r.timings, r.exact), 10) + "\n";
  };
  // ByMultiple gives indexes into the rows, not rows, so the sweep's own order stays as it is.
  // Five rows at most are printed, while the note below speaks for all the sets.
  const std::vector<std::size_t> order = sweep.ByMultiple();
  const std::size_t shown = std::min<std::size_t>(order.size(), 5);
  for (std::size_t i = 0; i < shown; ++i) out += row(sweep.rows[order[i]]);
  const SweepRow& best = sweep.rows[sweep.Smallest()];
  // A sampled p cannot be finer than one timing's share. If 0 of 10,000 random timings reached the
  // result, p counts as 0.0001 here and not as 0, which would make the product below vanish. An
  // exact p is used as it stands, 0 included.
  const double p = best.exact ? best.p : std::max(best.p, 1.0 / static_cast<double>(best.timings));
  // The number of sets times p is an upper bound on the chance that at least one set shows so
  // small a p by luck. 60 sets and a p of 0.002 give 0.12. From 1 on the product is no probability
  // any more, so words take the figure's place.
  const double anywhere = static_cast<double>(sets) * p;
  const std::string count = Thousands(sets);
  std::string note = "The best " + std::to_string(shown) + " by final multiple. Smallest p of the " + count + ": " +
                     PValue(best.atLeast, best.timings, best.exact) + " (" + LengthsText(best.lengths) + "). With " + count +
                     " tries, luck alone gives a p that small somewhere " +
                     (anywhere >= 1.0 ? std::string("almost surely.")
                                      : "with a chance of up to " + count + " x p = " + Probability(anywhere) + ".") +
                     " Only p below 0.05 / " + count + " = " + Probability(0.05 / static_cast<double>(sets)) +
                     " beats luck at 95%.";
  // The finest p a sample can show is 1 / tries, and the threshold is 0.05 / sets. With 1,000
  // tries and 100 sets that is 0.001 against 0.0005, so the advice to raise --tries is added.
  if (1.0 / static_cast<double>(a.settings.tries) > 0.05 / static_cast<double>(sets))
    note += " With " + Thousands(a.settings.tries) + " timings a set no p below " +
            Probability(1.0 / static_cast<double>(a.settings.tries)) + " can show: give more --tries to see one.";
  return out + Wrap(note);
}

}  // namespace

// The sweep is optional and comes last. Trailing blanks are removed at the end because padded
// cells, such as an empty DIFFERENCE column, would otherwise leave spaces at the ends of lines.
std::string FormatTables(const Report& report) {
  const Analysis& a = report.analysis;
  std::string out = Heading(report) + "\n" + FiguresTable(a) + "\n" + LuckTable(a);
  if (a.sweep) out += "\n" + SweepTable(a);
  return text::WithoutTrailingBlanks(out);
}

}  // namespace stockstats
