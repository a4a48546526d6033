#pragma once
// The wheel: 200 tickets of ranking positions drawn from the index sequence
// of RANDOMNO.DAT.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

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

// How many of the 200 tickets of `table` are different tickets: the
// regular numbers of a ticket in any order count as one; with a power ball
// (the last position, from its own ranking) that must be the same too.
int DistinctTickets(const TicketTable& table, int ticketSize, bool powerBall);

}  // namespace lottery
