#pragma once
// The lottery file building mode: the dialog that asks for a new lottery's
// name and shape, with the help of each question and its checks, and writes
// the new, empty data file into the working directory. The file builder
// runs it for FILES > ADD; the file converter before an import into a new
// lottery.
#include <string>
#include <string_view>

#include "lottery/screens/lottery_screen.h"

namespace lottery {

// The most lottery files the file lists show; the builder makes no more.
inline constexpr int MaxLotteryFiles = 50;

// Runs the dialog. Returns the name of the file it wrote ("PICK6.LOT"), or
// "" when the user left with Esc, there was no room, or the file could not
// be written (the user was told).
std::string BuildLotteryFile(LotteryScreen& app);

// True when `name` (a new lottery's name, without ".LOT") can become a file
// name in the working directory: not empty, no path separator, no control
// character and none of  . : * ? " < > |  (a dot would make a second
// extension that lists and history names could not tell apart).
bool UsableLotteryName(std::string_view name);

}  // namespace lottery
