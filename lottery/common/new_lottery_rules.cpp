/*
 * Tests a proposed name and the three sizes of a lottery against fixed limits, without touching
 * the disk. The shape check reports only the first size that fails; the name has its own separate
 * test.
 */
#include "lottery/common/new_lottery_rules.h"

#include <algorithm>

#include "lottery/common/lottery_data.h"

namespace lottery {

bool UsableLotteryName(std::string_view name) {
  if (name.empty()) return false;
  for (char ch : name) {
    // Where char is signed, bytes from 0x80 up would be negative and be refused as control
    // characters; as unsigned they pass.
    auto code = static_cast<unsigned char>(ch);
    if (code < 0x20 || code == 0x7F) return false;
    if (std::string_view("./\\:*?\"<>|").find(ch) != std::string_view::npos) return false;
  }
  return true;
}

bool UsableDrawSize(int drawSize) { return drawSize >= SmallestDrawSize && drawSize <= MaxDrawSize; }

bool UsableTicketSize(int ticketSize, int drawSize) {
  // With 6 numbers drawn a ticket may hold 5 or 6; with 11 drawn the limit is 7.
  return ticketSize >= SmallestTicketSize && ticketSize <= std::min(drawSize, MaxTicketSize);
}

bool UsableHighestNumber(int highestNumber) { return highestNumber >= SmallestWheel && highestNumber <= MaxNumbers; }

std::string NewLotteryShapeFault(int ticketSize, int drawSize, int highestNumber) {
  if (!UsableDrawSize(drawSize))
    return "a lottery draws " + std::to_string(SmallestDrawSize) + " to " + std::to_string(MaxDrawSize) +
           " numbers, not " + std::to_string(drawSize);
  // The draw size has passed by now, so the upper limit quoted is at least 5 and the range never
  // runs backwards.
  if (!UsableTicketSize(ticketSize, drawSize))
    return "a ticket holds " + std::to_string(SmallestTicketSize) + " to " +
           std::to_string(std::min(drawSize, MaxTicketSize)) + " numbers when " + std::to_string(drawSize) +
           " are drawn, not " + std::to_string(ticketSize);
  if (!UsableHighestNumber(highestNumber))
    return "the highest number is " + std::to_string(SmallestWheel) + " to " + std::to_string(MaxNumbers) +
           " (the smallest wheel holds " + std::to_string(SmallestWheel) + " numbers), not " +
           std::to_string(highestNumber);
  return "";
}

}  // namespace lottery
