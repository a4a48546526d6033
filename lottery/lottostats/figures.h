#pragma once
// The figures the tool reports, worked out from a backtest: the sums per
// strategy row and wheel size, what chance gives beside them, the p-values,
// and the wheels' guarantees.
#include <array>
#include <string>
#include <vector>

#include "lottery/lottostats/backtest.h"
#include "lottery/lottostats/chance.h"
#include "lottery/lottostats/wheel_guarantee.h"
#include "lottery/lottostats/wheel_patterns.h"

namespace lottostats {

struct PairFigures {
  int row = 0;    // strategy row 1..7
  int wheel = 0;  // wheel index 1..4
  std::array<long long, lottery::MaxTicketSize + 1> won{};  // tickets by winning numbers, over the run
  long long winners = 0;   // tickets with three or more
  Spread byChance;         // this wheel's winners on drawings drawn at random
  double p = 1.0;          // chance of at least `winners` that way
  // Winners per tested drawing, oldest first, and what this wheel wins by
  // chance on each (its ball candidates, and so its chance, vary by day).
  std::vector<int> perDrawing;
  std::vector<Spread> chancePerDrawing;
};

struct Figures {
  LotteryShape shape;
  int drawingsTested = 0;
  long long randomTickets = 0;           // 200 a drawing over the run
  std::vector<double> ticketChances;     // one random ticket, by winning numbers h
  std::vector<Spread> randomByWinning;   // the random tickets over the run, by h
  double ticketWinChance = 0.0;          // one random ticket with three or more
  Spread randomWinners;                  // the random tickets with three or more
  std::vector<PairFigures> pairs;        // 28, rows first
  std::array<std::vector<GuaranteeCell>, lottery::WheelIndexes + 1> guarantee;
  std::array<int, lottery::WheelIndexes + 1> distinctTickets{};  // of each wheel's 200
  int PairsTried() const { return static_cast<int>(pairs.size()); }
  const PairFigures& Smallest() const;   // the pair with the smallest p
};

Figures WorkOutFigures(const Backtest& backtest, const std::array<WheelPattern, lottery::WheelIndexes + 1>& wheels,
                       const LotteryShape& shape);

// The scan's row label without its padding: "LOW +B", "SCAT -B".
std::string RowLabel(int row);

}  // namespace lottostats
