#include "lottery/lottostats/wheel_patterns.h"

#include "lottery/analysis/tickets.h"

namespace lottostats {

std::string BuildWheelPatterns(std::span<const std::int16_t> sequence, int ticketSize, bool hasPowerBall,
                               std::array<WheelPattern, lottery::WheelIndexes + 1>& wheels) {
  const int regularSlots = hasPowerBall ? ticketSize - 1 : ticketSize;
  for (int w = 1; w <= lottery::WheelIndexes; ++w) {
    lottery::TicketTable table;
    const std::string error = lottery::MakeTicketsFrom(sequence, kWheelSizes[w], ticketSize, table);
    if (!error.empty()) return error;
    WheelPattern& wheel = wheels[static_cast<std::size_t>(w)];
    wheel = WheelPattern{};
    wheel.wheelSize = kWheelSizes[w];
    wheel.distinct = lottery::DistinctTickets(table, ticketSize, hasPowerBall);
    for (int t = 1; t <= lottery::TicketCount; ++t) {
      const auto index = static_cast<std::size_t>(t - 1);
      for (int j = 1; j <= regularSlots; ++j) wheel.regular[index] |= std::uint32_t{1} << (table.at(t, j) - 1);
      if (hasPowerBall) wheel.powerBall[index] = static_cast<std::uint8_t>(table.at(t, ticketSize));
    }
  }
  return "";
}

}  // namespace lottostats
