#pragma once
// The 200 tickets of each wheel size as the index sequence lays them out:
// which ranking positions a ticket takes, as bit sets, so that counting what
// a ticket shares with a set of drawn positions is one AND and a popcount.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "lottery/analysis/analysis_types.h"

namespace lottostats {

inline constexpr int kWheelSizes[lottery::WheelIndexes + 1] = {0, 12, 14, 16, 18};

struct WheelPattern {
  int wheelSize = 0;
  // Bit p - 1 stands for ranking position p of the regular numbers.
  std::array<std::uint32_t, lottery::TicketCount> regular{};
  // The position of each ticket's power ball among the power-ball
  // candidates; 0 for a lottery without one.
  std::array<std::uint8_t, lottery::TicketCount> powerBall{};
  // How many of the 200 are different tickets, as the analyser's ticket
  // list tells them: the wheel can make one twice, and the scan counts it
  // twice as it counts every ticket.
  int distinct = 0;
};

// The four wheels (index 1..4 for sizes 12..18), built by the analyser's own
// ticket maker. Returns "" or its message when the sequence cannot fill them.
std::string BuildWheelPatterns(std::span<const std::int16_t> sequence, int ticketSize, bool hasPowerBall,
                               std::array<WheelPattern, lottery::WheelIndexes + 1>& wheels);

// The number of positions in a set of up to 24 positions. A table, as the
// processor's own bit count cannot be assumed and the library's fallback
// is a call per count, in loops that count millions of times.
inline int PositionCount(std::uint32_t mask) {
  static constexpr auto kBits = [] {
    std::array<std::uint8_t, 256> bits{};
    for (std::size_t i = 1; i < bits.size(); ++i) bits[i] = static_cast<std::uint8_t>(bits[i / 2] + (i & 1));
    return bits;
  }();
  return kBits[mask & 0xFF] + kBits[mask >> 8 & 0xFF] + kBits[mask >> 16 & 0xFF];
}

// Calls visit(mask) for every set of `size` positions out of 1..`count`
// (count at most 31), in increasing order of the mask.
template <typename Visit>
void ForEachSubset(int count, int size, Visit&& visit) {
  if (size < 0 || size > count) return;
  if (size == 0) {
    visit(std::uint32_t{0});
    return;
  }
  const std::uint32_t limit = std::uint32_t{1} << count;
  std::uint32_t mask = (std::uint32_t{1} << size) - 1;
  while (mask < limit) {
    visit(mask);
    // The next larger mask with the same number of bits.
    const std::uint32_t lowest = mask & (~mask + 1);
    const std::uint32_t ripple = mask + lowest;
    mask = (((ripple ^ mask) >> 2) / lowest) | ripple;
  }
}

}  // namespace lottostats
