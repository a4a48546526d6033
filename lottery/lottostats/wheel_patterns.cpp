/*
 * Turns the ticket tables of the wheels into bit sets, first by ticket and then by position.
 * SortTicketsByPosition works on one wheel that BuildWheelPatterns has filled.
 */
#include "lottery/lottostats/wheel_patterns.h"

#include <algorithm>

#include "lottery/analysis/tickets.h"

namespace lottostats {

std::string BuildWheelPatterns(std::span<const std::int16_t> sequence, int ticketSize, bool hasPowerBall,
                               std::array<WheelPattern, lottery::WheelIndexes + 1>& wheels) {
  const int regularSlots = hasPowerBall ? ticketSize - 1 : ticketSize;
  for (int w = 1; w <= lottery::WheelIndexes; ++w) {
    lottery::TicketTable table;
    const std::string error = lottery::MakeTicketsFrom(sequence, kWheelSizes[w], ticketSize, table);
    // Wheels before the failing one have already been overwritten.
    if (!error.empty()) return error;
    WheelPattern& wheel = wheels[static_cast<std::size_t>(w)];
    // The position bits are only ever added below, so bits from an earlier call must be cleared
    // first.
    wheel = WheelPattern{};
    wheel.wheelSize = kWheelSizes[w];
    wheel.distinct = lottery::DistinctTickets(table, ticketSize, hasPowerBall);
    for (int t = 1; t <= lottery::TicketCount; ++t) {
      const auto index = static_cast<std::size_t>(t - 1);
      // Position 5 sets bit 4, so positions must lie in 1 to 32.
      for (int j = 1; j <= regularSlots; ++j) wheel.regular[index] |= std::uint32_t{1} << (table.at(t, j) - 1);
      if (hasPowerBall) wheel.powerBall[index] = static_cast<std::uint8_t>(table.at(t, ticketSize));
    }
  }
  return "";
}

TicketsByPosition SortTicketsByPosition(const WheelPattern& wheel) {
  TicketsByPosition sorted;
  std::array<std::size_t, lottery::TicketCount> order;
  for (std::size_t t = 0; t < order.size(); ++t) order[t] = t;
  // Puts tickets with the same ball position side by side, which WheelGuarantee needs to count
  // each ball once. Without a power ball all compare equal and keep their order.
  std::stable_sort(order.begin(), order.end(),
                   [&wheel](std::size_t a, std::size_t b) { return wheel.powerBall[a] < wheel.powerBall[b]; });
  for (std::size_t bit = 0; bit < order.size(); ++bit) {
    const std::size_t t = order[bit];
    const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    for (std::size_t p = 0; p < sorted.holding.size(); ++p)
      if (wheel.regular[t] >> p & 1u) sorted.holding[p][bit / 64] |= mask;
    // The limit keeps a position above 32 inside the array.
    sorted.ballAt[std::min<std::size_t>(wheel.powerBall[t], sorted.ballAt.size() - 1)][bit / 64] |= mask;
  }
  return sorted;
}

}  // namespace lottostats
