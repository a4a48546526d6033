/*
 * Turns the tickets of the analysis state into display text. A ticket holds positions in the
 * ranked lists, not lottery numbers, so each line is built by looking those positions up. The list
 * then sorts the finished lines as text, which brings equal tickets together so that repeats can
 * be marked. Nothing is kept between calls: a changed ranking or wheel size shows up only in texts
 * made afterwards.
 */
#include "lottery/numbix/ticket_texts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace lottery {

namespace {

// Rank 1 is at index 1, so index 0 is skipped. The sort works on a copy, as the tickets depend on
// the rank order. Cells are three wide: 7 gives " 7 " and 12 gives " 12".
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

// The clamp keeps SelectedText from reading past the end of the ranked array.
int WheelCount(const AnalysisContext& state) { return std::clamp<int>(state.analysis.wheelSize, 0, MaxNumbers); }

}  // namespace

std::string TicketLine(const AnalysisContext& state, int ticket) {
  const int ticketSize = std::clamp<int>(state.lottery.ticketSize, 0, MaxTicketSize);
  // Without the size test, a ticket size of 0 would make regular -1 and look up a power ball in
  // column 0.
  const bool powerBall = state.lottery.hasPowerBall != 0 && ticketSize > 0;
  const int regular = powerBall ? ticketSize - 1 : ticketSize;
  std::vector<int> numbers;
  for (int j = 1; j <= regular; ++j) numbers.push_back(state.analysis.rankedNumbers[state.tickets.at(ticket, j)]);
  std::sort(numbers.begin(), numbers.end());
  // Added after the sort so it stays last: with size 6, columns 1 to 5 are regular numbers and
  // column 6 is the power ball.
  if (powerBall) numbers.push_back(state.analysis.rankedPowerBalls[state.tickets.at(ticket, ticketSize)]);
  std::string line;
  char cell[16];
  for (const int number : numbers) {
    // The leading zero lets MakeTicketList sort as text: " 05 " comes before " 12 ".
    std::snprintf(cell, sizeof cell, " %02d ", number);
    line += cell;
  }
  return line;
}

int TicketList::Distinct() const {
  return static_cast<int>(std::count(sameAs.begin(), sameAs.end(), 0));
}

std::string TicketEntryLabel(std::size_t entry) {
  std::string label = "  TICKET #" + std::to_string(entry);
  label.resize(14, ' ');
  return label + " ";
}

TicketList MakeTicketList(const AnalysisContext& state) {
  TicketList list;
  for (int t = 1; t <= TicketCount; ++t) list.lines.push_back(TicketLine(state, t));
  std::sort(list.lines.begin(), list.lines.end());
  int first = 0;
  for (std::size_t i = 0; i < list.lines.size(); ++i) {
    // Sorted, a ticket's repeats follow it.
    const bool repeat = i > 0 && list.lines[i] == list.lines[i - 1];
    // first stays on the start of a run: for sorted lines A, A, A, B, sameAs becomes 0, 1, 1, 0.
    if (!repeat) first = static_cast<int>(i) + 1;
    list.sameAs.push_back(repeat ? first : 0);
    list.entries.push_back(TicketEntryLabel(i + 1) + (repeat ? " same as #" + std::to_string(first) : list.lines[i]));
  }
  return list;
}

std::vector<std::string> TicketListEntries(const AnalysisContext& state) { return MakeTicketList(state).entries; }

std::string NumbersSelectedText(const AnalysisContext& state) {
  return SelectedText("No's Selected:", state.analysis.rankedNumbers, WheelCount(state));
}

std::string PowerBallsSelectedText(const AnalysisContext& state) {
  return SelectedText("Power Ball   :", state.analysis.rankedPowerBalls, WheelCount(state));
}

}  // namespace lottery
