#pragma once
// What a new lottery may be: the checks of the builder's questions, in one
// place, so that every maker of a new lottery file (the builder, the tools)
// refuses the same names and shapes.
#include <string>
#include <string_view>

namespace lottery {

inline constexpr int SmallestDrawSize = 5;
inline constexpr int SmallestTicketSize = 5;

// True when `name` (a new lottery's name, without ".LOT") can become a file
// name in the working directory: not empty, no path separator, no control
// character and none of  . : * ? " < > |  (a dot would make a second
// extension that lists and history names could not tell apart).
bool UsableLotteryName(std::string_view name);
// 5 to 11 numbers drawn.
bool UsableDrawSize(int drawSize);
// At least 5 numbers on a ticket, and no more than are drawn.
bool UsableTicketSize(int ticketSize, int drawSize);
// From the smallest wheel's 12 numbers up to the 104 a file holds: with
// fewer the analyser cannot wheel, and tickets would hold numbers the
// lottery does not have.
bool UsableHighestNumber(int highestNumber);

// "" when a new lottery of this shape can be made, otherwise why not, as
// one clause ("a lottery draws 5 to 11 numbers, not 12").
std::string NewLotteryShapeFault(int ticketSize, int drawSize, int highestNumber);

}  // namespace lottery
