#pragma once
// Trading the signals, long only and with the whole of the money, without
// look-ahead: in at the close of the day after a BUY, out at the close of
// the day after the next SELL. The run starts with no position (the add's
// start signal is no trade); a position still open on the last day is
// valued at the last close and sold there. A BUY on the day before the last
// buys nothing: the only close to sell at would be the purchase's own, and
// the round trip would be its costs alone.
//
// Costs: every purchase and every sale costs `cost` (a fraction) of the
// money that changes hands, so a round trip from close a to close b turns
// the money M into M (1 - cost) (b / a) (1 - cost).
#include <cstdint>
#include <vector>

namespace stockstats {

// Days are indexes into the traded days, 0 the first.
struct Trip {
  int entry = 0;
  int exit = 0;  // after entry
  bool operator==(const Trip&) const = default;
};

// The round trips the signals give over `signals.size()` days.
std::vector<Trip> TradeSignals(const std::vector<std::int16_t>& signals);

// Buy-and-hold's one round trip, first day to last.
std::vector<Trip> HoldThroughout(int days);

// What the money becomes over one round trip; every final multiple is the
// product of these in the order of the trips, so that the same trips give
// the same figure to the last bit wherever it is worked out.
inline double TripFactor(double entryClose, double exitClose, double keep) {
  return keep * (exitClose / entryClose) * keep;
}

// The final multiple of the money over `trips` (1 for none).
double FinalMultiple(const std::vector<double>& closes, const std::vector<Trip>& trips, double cost);

struct RunFigures {
  double multiple = 1.0;
  double annualReturn = 0.0;  // over calendar days, 365.25 a year
  double largestFall = 0.0;   // from a peak of the money at the daily closes, a fraction
  int roundTrips = 0;
  int winningTrips = 0;       // a gain after costs
  int daysInMarket = 0;       // day-to-day steps held
  double marketShare = 0.0;   // of all the steps
  std::vector<double> tripReturns;  // each trip's return after costs, a fraction
  std::vector<double> money;        // the money at each day's close, after that day's purchase or sale
};

// The figures of trading `trips` over the closes, `calendarDays` from the
// first day to the last. Money starts at 1 before the first day; the
// largest fall is measured from that start or any higher close since.
RunFigures Evaluate(const std::vector<double>& closes, const std::vector<Trip>& trips, double cost,
                    long calendarDays);

// The annual return of a multiple over calendar days.
double AnnualReturn(double multiple, long calendarDays);

}  // namespace stockstats
