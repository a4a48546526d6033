#pragma once
// The texts the ticket list shows: each ticket's numbers, the list entries
// with their "same as #n" repeats, and the numbers the wheel was made of.
#include <cstddef>
#include <string>
#include <vector>

#include "lottery/analysis/analysis_types.h"

namespace lottery {

// One ticket as the list shows it: a 4-character cell per number (blank,
// two digits, blank), the regular numbers ascending, then the power ball.
std::string TicketLine(const AnalysisContext& state, int ticket);

// The 200 tickets as the list shows them. The wheel can make one ticket
// twice (the index sequence is fixed); a buyer would pay twice for it, so
// a repeat shows "same as #n" (n the first entry of those numbers) in place
// of its numbers. The 200 stay as they are for the scan and its counting.
struct TicketList {
  // Each entry behind its label "  TICKET #n" (padded to 14) and one blank:
  // the ticket's line, or "same as #n" for a repeat.
  std::vector<std::string> entries;
  std::vector<std::string> lines;  // each entry's ticket line
  std::vector<int> sameAs;         // 0, or the entry (from 1) it repeats
  int Distinct() const;
};

// The 200 ticket lines sorted as text, labelled in list order.
TicketList MakeTicketList(const AnalysisContext& state);
std::vector<std::string> TicketListEntries(const AnalysisContext& state);

// The label of list entry `entry` (from 1): "  TICKET #n" padded to 14
// and one blank.
std::string TicketEntryLabel(std::size_t entry);

// "No's Selected:" and, with a power ball, "Power Ball   :" followed by the
// first wheelSize ranked numbers in ascending order.
std::string NumbersSelectedText(const AnalysisContext& state);
std::string PowerBallsSelectedText(const AnalysisContext& state);

}  // namespace lottery
