/*
 * Deals the index sequence out into 200 tickets and counts how many of them differ. MakeTickets
 * checks the wheel against the lottery, reads the sequence and hands it to MakeTicketsFrom, which
 * walks it once from the front, so each ticket goes on where the one before it stopped. Tickets
 * and their slots are both counted from 1.
 */
#include "lottery/analysis/tickets.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "lottery/common/settings_file.h"

namespace lottery {

std::string MakeTicketsFrom(std::span<const std::int16_t> sequence, int wheelSize, int ticketSize,
                            TicketTable& table) {
  table = TicketTable{};
  if (ticketSize < 1 || ticketSize > MaxTicketSize) return "The lottery's ticket size cannot be wheeled.";
  const std::size_t length = std::min<std::size_t>(sequence.size(), IndexSequenceLength);
  // Not reset between tickets: a record passed over as a repeat is used up, and no later ticket
  // gets it.
  std::size_t r = 0;
  // Built aside and copied over only when full, so every early return leaves the table emptied
  // above.
  TicketTable built;
  // The positions a ticket already takes, one bit each, when they fit in a
  // word (every wheel does); otherwise the ticket's earlier slots are read.
  const bool marked = wheelSize >= 1 && wheelSize <= 63;
  for (int t = 1; t <= TicketCount; ++t) {
    std::uint64_t taken = 0;
    for (int j = 1; j <= ticketSize; ++j) {
      for (;;) {
        // Take the next record that is a usable position for this wheel.
        int entry = 0;
        while (r < length) {
          const int value = sequence[r++];
          if (value >= 1 && value <= wheelSize) {
            entry = value;
            break;
          }
        }
        // No usable position is 0, so 0 means the records ran out. A ticket larger than the wheel
        // ends here too: with a wheel of 5, a sixth slot meets only repeats.
        if (entry == 0) {
          const bool anyUsable = std::any_of(sequence.begin(), sequence.begin() + static_cast<std::ptrdiff_t>(length),
                                             [&](std::int16_t v) { return v >= 1 && v <= wheelSize; });
          return anyUsable ? "The index sequence in RANDOMNO.DAT ran out before 200 tickets were made."
                           : "RANDOMNO.DAT holds no usable index sequence - no tickets were made.";
        }
        bool repeated = false;
        if (marked) {
          repeated = (taken >> entry & 1u) != 0;
        } else {
          for (int earlier = 1; earlier < j; ++earlier) repeated = repeated || built.at(t, earlier) == entry;
        }
        if (!repeated) {
          built.at(t, j) = static_cast<std::int16_t>(entry);
          // The mask keeps the shift below 64 for wheels too large to mark, where the word is
          // never read.
          taken |= std::uint64_t{1} << (entry & 63);
          break;
        }
      }
    }
  }
  table = built;
  return "";
}

bool WheelFits(int wheelSize, int highestNumber) { return wheelSize >= 1 && wheelSize <= highestNumber; }

std::string MakeTickets(AnalysisContext& state) {
  if (!WheelFits(state.analysis.wheelSize, state.lottery.highestNumber))
    return "This lottery has " + std::to_string(state.lottery.highestNumber) + " numbers, fewer than the wheel of " +
           std::to_string(state.analysis.wheelSize) + ".";
  std::string problem;
  const auto sequence = ReadCheckedIndexSequence(state.settingsPath, problem);
  if (!problem.empty()) {
    // MakeTicketsFrom, which empties the table itself, is not reached on this path.
    state.tickets = TicketTable{};
    return problem + " - no tickets were made.";
  }
  return MakeTicketsFrom(sequence, state.analysis.wheelSize, state.lottery.ticketSize, state.tickets);
}

int DistinctTickets(const TicketTable& table, int ticketSize, bool powerBall) {
  const int size = std::clamp(ticketSize, 0, MaxTicketSize);
  const int regular = powerBall && size > 0 ? size - 1 : size;
  std::set<std::vector<int>> tickets;
  for (int t = 1; t <= TicketCount; ++t) {
    std::vector<int> ticket;
    for (int j = 1; j <= regular; ++j) ticket.push_back(table.at(t, j));
    // Sorted slots 9, 2, 5 with power ball 4 give 2, 5, 9, -4, the same key as 5, 9, 2 with 4.
    std::sort(ticket.begin(), ticket.end());
    // The power ball comes from its own ranking: it is not one of the others.
    if (regular < size) ticket.push_back(-table.at(t, size));
    tickets.insert(ticket);
  }
  return static_cast<int>(tickets.size());
}

}  // namespace lottery
