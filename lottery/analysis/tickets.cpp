#include "lottery/analysis/tickets.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>

#include "lottery/common/settings_file.h"

namespace lottery {

namespace {

std::string SelectedText(const char* label, const std::array<std::int16_t, MaxNumbers + 1>& ranked, int count) {
  std::vector<int> numbers(ranked.begin() + 1, ranked.begin() + 1 + count);
  std::sort(numbers.begin(), numbers.end());
  std::string text = label;
  for (const int number : numbers) {
    std::string cell = " " + std::to_string(number);
    if (cell.size() < 3) cell += ' ';
    text += cell;
  }
  return text;
}

int WheelCount(const AnalysisContext& state) { return std::clamp<int>(state.analysis.wheelSize, 0, MaxNumbers); }

}  // namespace

std::string MakeTicketsFrom(std::span<const std::int16_t> sequence, int wheelSize, int ticketSize,
                            TicketTable& table) {
  table = TicketTable{};
  if (ticketSize < 1 || ticketSize > MaxTicketSize) return "The lottery's ticket size cannot be wheeled.";
  const std::size_t length = std::min<std::size_t>(sequence.size(), IndexSequenceLength);
  std::size_t r = 0;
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
    state.tickets = TicketTable{};
    return problem + " - no tickets were made.";
  }
  return MakeTicketsFrom(sequence, state.analysis.wheelSize, state.lottery.ticketSize, state.tickets);
}

std::string TicketLine(const AnalysisContext& state, int ticket) {
  const int ticketSize = std::clamp<int>(state.lottery.ticketSize, 0, MaxTicketSize);
  const bool powerBall = state.lottery.hasPowerBall != 0 && ticketSize > 0;
  const int regular = powerBall ? ticketSize - 1 : ticketSize;
  std::vector<int> numbers;
  for (int j = 1; j <= regular; ++j) numbers.push_back(state.analysis.rankedNumbers[state.tickets.at(ticket, j)]);
  std::sort(numbers.begin(), numbers.end());
  if (powerBall) numbers.push_back(state.analysis.rankedPowerBalls[state.tickets.at(ticket, ticketSize)]);
  std::string line;
  char cell[16];
  for (const int number : numbers) {
    std::snprintf(cell, sizeof cell, " %02d ", number);
    line += cell;
  }
  return line;
}

int TicketList::Distinct() const {
  return static_cast<int>(std::count(sameAs.begin(), sameAs.end(), 0));
}

namespace {

std::string EntryLabel(std::size_t entry) {
  std::string label = "  TICKET #" + std::to_string(entry);
  label.resize(14, ' ');
  return label + " ";
}

}  // namespace

TicketList MakeTicketList(const AnalysisContext& state) {
  TicketList list;
  for (int t = 1; t <= TicketCount; ++t) list.lines.push_back(TicketLine(state, t));
  std::sort(list.lines.begin(), list.lines.end());
  int first = 0;
  for (std::size_t i = 0; i < list.lines.size(); ++i) {
    // Sorted, a ticket's repeats follow it.
    const bool repeat = i > 0 && list.lines[i] == list.lines[i - 1];
    if (!repeat) first = static_cast<int>(i) + 1;
    list.sameAs.push_back(repeat ? first : 0);
    list.entries.push_back(EntryLabel(i + 1) + (repeat ? " same as #" + std::to_string(first) : list.lines[i]));
  }
  return list;
}

std::vector<std::string> TicketListEntries(const AnalysisContext& state) { return MakeTicketList(state).entries; }

int DistinctTickets(const TicketTable& table, int ticketSize, bool powerBall) {
  const int size = std::clamp(ticketSize, 0, MaxTicketSize);
  const int regular = powerBall && size > 0 ? size - 1 : size;
  std::set<std::vector<int>> tickets;
  for (int t = 1; t <= TicketCount; ++t) {
    std::vector<int> ticket;
    for (int j = 1; j <= regular; ++j) ticket.push_back(table.at(t, j));
    std::sort(ticket.begin(), ticket.end());
    // The power ball comes from its own ranking: it is not one of the others.
    if (regular < size) ticket.push_back(-table.at(t, size));
    tickets.insert(ticket);
  }
  return static_cast<int>(tickets.size());
}

std::string NumbersSelectedText(const AnalysisContext& state) {
  return SelectedText("No's Selected:", state.analysis.rankedNumbers, WheelCount(state));
}

std::string PowerBallsSelectedText(const AnalysisContext& state) {
  return SelectedText("Power Ball   :", state.analysis.rankedPowerBalls, WheelCount(state));
}

std::string TicketsPrintout(const TicketList& list, const std::vector<int>& marked, const dos::DateTime& now) {
  if (marked.empty()) return "";
  char date[32];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", now.month, now.day, now.year);
  std::string out = std::string("TICKETS SELECTED ON ") + date + "\r\n\r\n";
  // The entry each ticket line was printed with numbers under.
  std::map<std::string, int> printed;
  for (const int entry : marked) {
    if (entry < 1 || entry > static_cast<int>(list.entries.size())) continue;
    const std::size_t i = static_cast<std::size_t>(entry - 1);
    auto [at, isNew] = printed.emplace(list.lines[i], entry);
    out += EntryLabel(i + 1) + (isNew ? list.lines[i] : " same as #" + std::to_string(at->second)) + "\r\n";
  }
  out += "\r\n\f\r\n";
  return out;
}

}  // namespace lottery
