#pragma once
// The 200 tickets of each wheel size as the index sequence lays them out:
// which ranking positions a ticket takes, as bit sets, so that counting what
// a ticket shares with a set of drawn positions is one AND and a popcount.
#include <algorithm>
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

// The 200 tickets of a wheel as a set of bits, ticket t at bit t - 1.
inline constexpr std::size_t kTicketWords = (lottery::TicketCount + 63) / 64;
using TicketSet = std::array<std::uint64_t, kTicketWords>;

inline bool AnyTicket(const TicketSet& set) {
  std::uint64_t any = 0;
  for (const std::uint64_t word : set) any |= word;
  return any != 0;
}

inline TicketSet Both(const TicketSet& a, const TicketSet& b) {
  TicketSet both;
  for (std::size_t i = 0; i < kTicketWords; ++i) both[i] = a[i] & b[i];
  return both;
}

// How many tickets a set holds (the bit count done by hand, for the reason
// PositionCount gives).
inline int TicketsIn(std::uint64_t word) {
  word -= (word >> 1) & 0x5555555555555555u;
  word = (word & 0x3333333333333333u) + ((word >> 2) & 0x3333333333333333u);
  word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<int>((word * 0x0101010101010101u) >> 56);
}

inline int TicketsIn(const TicketSet& set) {
  int count = 0;
  for (const std::uint64_t word : set) count += TicketsIn(word);
  return count;
}

// A wheel's tickets sorted by position: holding[p - 1] the tickets that take
// ranking position p, ballAt[q] those whose power ball stands at position q.
// The tickets stand in the bits in the order of their ball's position, so
// the tickets of one ball position are a run of bits in one or two words.
struct TicketsByPosition {
  std::array<TicketSet, 32> holding{};
  std::array<TicketSet, 33> ballAt{};
};
TicketsByPosition SortTicketsByPosition(const WheelPattern& wheel);

// Calls visit(size, reached) once for every set of at most `most` of the
// positions 1..count, where reached[j] is the set of tickets that hold at
// least j + 1 of its positions (j < Levels). A set is reached from the one
// without its largest position by one step per level, so the tickets are
// never counted one by one.
template <std::size_t Levels, typename Visit>
void ForEachHeldSet(const TicketsByPosition& tickets, int count, int most, Visit&& visit) {
  using Reached = std::array<TicketSet, Levels>;
  struct Walk {
    const TicketsByPosition& tickets;
    int count, most;
    Visit& visit;
    void From(int next, int size, const Reached& reached) {
      visit(size, reached);
      if (size == most) return;
      for (int p = next; p < count; ++p) {
        const TicketSet& holds = tickets.holding[static_cast<std::size_t>(p)];
        Reached more;
        #pragma GCC unroll 4
        for (std::size_t i = 0; i < kTicketWords; ++i) {
          std::uint64_t below = holds[i];  // the tickets that gain a position here
          #pragma GCC unroll 8
          for (std::size_t j = 0; j < Levels; ++j) {
            const std::uint64_t was = reached[j][i];
            more[j][i] = was | below;
            below &= was;
          }
        }
        From(p + 1, size + 1, more);
      }
    }
  };
  if (most < 0) return;
  Walk walk{tickets, count, std::min(most, count), visit};
  walk.From(0, 0, Reached{});
}

}  // namespace lottostats
