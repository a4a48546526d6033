#pragma once
// The wheel: 200 tickets of ranking positions drawn from the index sequence
// of RANDOMNO.DAT, and the texts the ticket list and printout show.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kits/dos/dos.h"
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
// than the lottery's numbers is refused with a message.
std::string MakeTickets(AnalysisContext& state);

// One ticket as the list shows it: a 4-character cell per number (blank,
// two digits, blank), the regular numbers ascending, then the power ball.
std::string TicketLine(const AnalysisContext& state, int ticket);

// The 200 ticket lines sorted as text, each behind its label
// "  TICKET #n" (padded to 14) and one blank.
std::vector<std::string> TicketListEntries(const AnalysisContext& state);

// "No's Selected:" and, with a power ball, "Power Ball   :" followed by the
// first wheelSize ranked numbers in ascending order.
std::string NumbersSelectedText(const AnalysisContext& state);
std::string PowerBallsSelectedText(const AnalysisContext& state);

// The printout of the marked list entries (in list order).
std::string TicketsPrintout(const std::vector<std::string>& markedEntries, const dos::DateTime& now);

}  // namespace lottery
