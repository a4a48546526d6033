#pragma once
// The wheel: 200 tickets of ranking positions drawn from the index sequence
// of RANDOMNO.DAT, and the texts the ticket list and printout show.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kits/dos/date_time.h"
#include "lottery/analysis/analysis_types.h"

namespace lottery {

// Fills `table` for wheelSize and ticketSize from `sequence` (the records
// from record 1 on): values above the wheel size, and values below 1, are
// skipped; a value already on the ticket is replaced by the next usable
// one. Returns "" when all 200 tickets are full; otherwise the message for
// the screen, and the table is left empty.
std::string MakeTicketsFrom(std::span<const std::int16_t> sequence, int wheelSize, int ticketSize,
                            TicketTable& table);

// Whether a wheel of `wheelSize` numbers can be made from the numbers
// 1..highestNumber: a larger wheel would hold numbers the lottery does not
// have.
bool WheelFits(int wheelSize, int highestNumber);

// Reads the index sequence from state.settingsPath and builds
// state.tickets for the current wheel size and ticket size. A wheel larger
// than the lottery's numbers, and a settings file SettingsFileFault refuses
// (a missing one too), are refused with a message.
std::string MakeTickets(AnalysisContext& state);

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

// How many of the 200 tickets of `table` are different tickets: the
// regular numbers of a ticket in any order count as one; with a power ball
// (the last position, from its own ranking) that must be the same too.
int DistinctTickets(const TicketTable& table, int ticketSize, bool powerBall);

// "No's Selected:" and, with a power ball, "Power Ball   :" followed by the
// first wheelSize ranked numbers in ascending order.
std::string NumbersSelectedText(const AnalysisContext& state);
std::string PowerBallsSelectedText(const AnalysisContext& state);

// The printout of the marked list entries (from 1, in list order): each
// ticket's numbers once; a marked repeat of a ticket printed above is
// printed as "same as #n", one whose first was not marked with its numbers.
std::string TicketsPrintout(const TicketList& list, const std::vector<int>& marked, const dos::DateTime& now);

}  // namespace lottery
