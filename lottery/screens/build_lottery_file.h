#pragma once
// The lottery file building mode: the dialog that asks for a new lottery's
// name and shape, with the help of each question and its checks, and writes
// the new, empty data file into the working directory. The file builder
// runs it for FILES > ADD; the file converter before an import into a new
// lottery.
#include <string>
#include <string_view>

#include "lottery/common/new_lottery_rules.h"
#include "lottery/screens/lottery_screen.h"

namespace lottery {

// The most lottery files the file lists show; the builder makes no more.
inline constexpr int MaxLotteryFiles = 50;

// Runs the dialog. Returns the name of the file it wrote ("PICK6.LOT"), or
// "" when the user left with Esc, there was no room, or the file could not
// be written (the user was told).
std::string BuildLotteryFile(LotteryScreen& app);

}  // namespace lottery
