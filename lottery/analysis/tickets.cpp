/*
 * Tickets are built as positions in a ranking, not as lottery numbers, and turned into numbers
 * only when text is made. MakeTickets checks the wheel, reads the index sequence and lets
 * MakeTicketsFrom fill the table; TicketLine then looks each position up in the current ranking.
 * The same table therefore shows different numbers once the ranking changes, so ranking and
 * tickets have to belong together when lines are produced. Ranks and positions count from 1, with
 * 0 marking an unfilled position.
 */
#include "lottery/analysis/tickets.h"

#include <algorithm>
#include <cstdio>

#include "lottery/common/settings_file.h"

namespace lottery {

namespace {

// Slot 0 is skipped because ranks start at 1. Sorting works on a copy, so the ranking order is
// kept. Each cell is three characters for one or two digits: " 5 " or " 12".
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

// The clamp keeps SelectedText inside the ranking arrays, whose last slot is MaxNumbers.
int WheelCount(const AnalysisContext& state) { return std::clamp<int>(state.analysis.wheelSize, 0, MaxNumbers); }

}  // namespace

// With wheel size 12 and ticket size 3, the sequence 5, 14, 5, 9, 0, 2 gives the ticket 5, 9, 2:
// 14 and 0 are out of range and the second 5 is a repeat. The work is done in `built`, so a
// sequence that runs out never leaves some tickets filled in `table`.
std::string MakeTicketsFrom(std::span<const std::int16_t> sequence, int wheelSize, int ticketSize,
                            TicketTable& table) {
  table = TicketTable{};
  if (ticketSize < 1 || ticketSize > MaxTicketSize) return "The lottery's ticket size cannot be wheeled.";
  const std::size_t length = std::min<std::size_t>(sequence.size(), IndexSequenceLength);
  // The read position is never reset: each ticket goes on where the one before stopped, and
  // rejected values are used up too.
  std::size_t r = 0;
  TicketTable built;
  for (int t = 1; t <= TicketCount; ++t) {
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
        // Usable values start at 1, so 0 can only mean the sequence is exhausted. A wheel smaller
        // than the ticket size also ends here, since no further distinct position exists.
        if (entry == 0) {
          const bool anyUsable = std::any_of(sequence.begin(), sequence.begin() + static_cast<std::ptrdiff_t>(length),
                                             [&](std::int16_t v) { return v >= 1 && v <= wheelSize; });
          return anyUsable ? "The index sequence in RANDOMNO.DAT ran out before 200 tickets were made."
                           : "RANDOMNO.DAT holds no usable index sequence - no tickets were made.";
        }
        bool repeated = false;
        // Only this ticket's earlier positions are compared, so two tickets may be alike.
        for (int earlier = 1; earlier < j; ++earlier) repeated = repeated || built.at(t, earlier) == entry;
        if (!repeated) {
          built.at(t, j) = static_cast<std::int16_t>(entry);
          break;
        }
      }
    }
  }
  table = built;
  return "";
}

bool WheelFits(int wheelSize, int highestNumber) { return wheelSize >= 1 && wheelSize <= highestNumber; }

// A refused wheel returns before anything is read and keeps the previous tickets, whereas a
// failure inside MakeTicketsFrom clears them.
std::string MakeTickets(AnalysisContext& state) {
  if (!WheelFits(state.analysis.wheelSize, state.lottery.highestNumber))
    return "This lottery has " + std::to_string(state.lottery.highestNumber) + " numbers, fewer than the wheel of " +
           std::to_string(state.analysis.wheelSize) + ".";
  const auto sequence = ReadIndexSequence(state.settingsPath);
  return MakeTicketsFrom(sequence, state.analysis.wheelSize, state.lottery.ticketSize, state.tickets);
}

std::string TicketLine(const AnalysisContext& state, int ticket) {
  const int ticketSize = std::clamp<int>(state.lottery.ticketSize, 0, MaxTicketSize);
  const bool powerBall = state.lottery.hasPowerBall != 0 && ticketSize > 0;
  const int regular = powerBall ? ticketSize - 1 : ticketSize;
  std::vector<int> numbers;
  for (int j = 1; j <= regular; ++j) numbers.push_back(state.analysis.rankedNumbers[state.tickets.at(ticket, j)]);
  std::sort(numbers.begin(), numbers.end());
  // The last position indexes the power ball ranking instead, and is added after the sort so it
  // stays at the end: regular numbers 23 and 5 with power ball 9 give " 05  23  09 ".
  if (powerBall) numbers.push_back(state.analysis.rankedPowerBalls[state.tickets.at(ticket, ticketSize)]);
  std::string line;
  char cell[16];
  for (const int number : numbers) {
    std::snprintf(cell, sizeof cell, " %02d ", number);
    line += cell;
  }
  return line;
}

std::vector<std::string> TicketListEntries(const AnalysisContext& state) {
  std::vector<std::string> lines;
  for (int t = 1; t <= TicketCount; ++t) lines.push_back(TicketLine(state, t));
  // Two-digit cells with leading zeros make the text order agree with the numeric order.
  std::sort(lines.begin(), lines.end());
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The label counts places in the sorted list, so "#1" is the lowest line and not necessarily
    // ticket 1 of the table.
    std::string label = "  TICKET #" + std::to_string(i + 1);
    label.resize(14, ' ');
    entries.push_back(label + " " + lines[i]);
  }
  return entries;
}

std::string NumbersSelectedText(const AnalysisContext& state) {
  return SelectedText("No's Selected:", state.analysis.rankedNumbers, WheelCount(state));
}

std::string PowerBallsSelectedText(const AnalysisContext& state) {
  return SelectedText("Power Ball   :", state.analysis.rankedPowerBalls, WheelCount(state));
}

std::string TicketsPrintout(const std::vector<std::string>& markedEntries, const dos::DateTime& now) {
  if (markedEntries.empty()) return "";
  char date[32];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", now.month, now.day, now.year);
  std::string out = std::string("TICKETS SELECTED ON ") + date + "\r\n\r\n";
  for (const auto& entry : markedEntries) out += entry + "\r\n";
  out += "\r\n\f\r\n";
  return out;
}

}  // namespace lottery
