/*
 * Turns daily signals into round trips and works out what the money makes of them. TradeSignals or
 * HoldThroughout gives the trips, whose days FinalMultiple and Evaluate use directly as indexes
 * into the closes, so both must count the same days. Evaluate also relies on trips in date order
 * that do not overlap, which is how TradeSignals builds them.
 */
#include "stock/stockstats/trading.h"

#include <algorithm>
#include <cmath>

#include "stock/common/stock_files.h"

namespace stockstats {

std::vector<Trip> TradeSignals(const std::vector<std::int16_t>& signals) {
  std::vector<Trip> trips;
  const int days = static_cast<int>(signals.size());
  bool holding = false;  // from the signal on: a SELL on the purchase day itself sells the day after
  for (int d = 0; d < days; ++d) {
    const int signal = signals[static_cast<std::size_t>(d)];
    // Of 5 days, a BUY on day 2 enters on day 3 and can leave on day 4; one on day 3 is passed
    // over.
    if (!holding && signal == stock::SignalBuy && d + 1 < days - 1) {
      trips.push_back({d + 1, days - 1});  // sold on the last day unless a SELL comes first
      holding = true;
    } else if (holding && signal == stock::SignalSell) {
      // A SELL on the last day has no day after it, so the exit is held at days - 1.
      trips.back().exit = std::min(d + 1, days - 1);
      holding = false;
    }
  }
  return trips;
}

std::vector<Trip> HoldThroughout(int days) {
  if (days < 2) return {};
  return {Trip{0, days - 1}};
}

double FinalMultiple(const std::vector<double>& closes, const std::vector<Trip>& trips, double cost) {
  const double keep = 1.0 - cost;
  double multiple = 1.0;
  for (const Trip& trip : trips)
    multiple *= TripFactor(closes[static_cast<std::size_t>(trip.entry)], closes[static_cast<std::size_t>(trip.exit)],
                           keep);
  return multiple;
}

double AnnualReturn(double multiple, long calendarDays) {
  // 1.4641 over 1461 days is raised to 365.25 / 1461 = 0.25, which gives 1.1, a return of 0.1.
  if (calendarDays <= 0 || multiple <= 0.0) return 0.0;
  return std::pow(multiple, 365.25 / static_cast<double>(calendarDays)) - 1.0;
}

RunFigures Evaluate(const std::vector<double>& closes, const std::vector<Trip>& trips, double cost,
                    long calendarDays) {
  RunFigures f;
  const double keep = 1.0 - cost;
  const std::size_t days = closes.size();
  f.money.assign(days, 1.0);
  double cash = 1.0;
  std::size_t next = 0;  // the next trip to enter
  for (std::size_t d = 0; d < days; ++d) {
    f.money[d] = cash;
    // next moves on at the exit alone, so one trip at most is worked on each day.
    if (next < trips.size() && static_cast<std::size_t>(trips[next].entry) <= d) {
      const Trip& trip = trips[next];
      const double entry = closes[static_cast<std::size_t>(trip.entry)];
      if (d == static_cast<std::size_t>(trip.exit)) {
        cash *= TripFactor(entry, closes[d], keep);
        f.money[d] = cash;
        f.tripReturns.push_back(TripFactor(entry, closes[d], keep) - 1.0);
        ++next;
      } else {
        // The sale's cost waits for the exit: with cost 0.01 the entry day shows 0.99, and a sale
        // 10% higher gives 0.99 * 1.1 * 0.99 = 1.07811.
        f.money[d] = cash * keep * (closes[d] / entry);
      }
    }
  }
  f.multiple = FinalMultiple(closes, trips, cost);
  f.roundTrips = static_cast<int>(trips.size());
  for (const Trip& trip : trips) f.daysInMarket += trip.exit - trip.entry;
  for (const double r : f.tripReturns) f.winningTrips += r > 0.0 ? 1 : 0;
  f.marketShare = days > 1 ? static_cast<double>(f.daysInMarket) / static_cast<double>(days - 1) : 0.0;
  f.annualReturn = AnnualReturn(f.multiple, calendarDays);
  double peak = 1.0;
  for (const double value : f.money) {
    peak = std::max(peak, value);
    f.largestFall = std::max(f.largestFall, 1.0 - value / peak);
  }
  return f;
}

}  // namespace stockstats
