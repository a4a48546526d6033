#pragma once
// What a program started by another of the suite learns at its start: the
// hand-over block it was given, and the folder it runs from (where its
// siblings are).
#include <cstdint>
#include <string>
#include <vector>

namespace dos {

// The hand-over block this process was started with, or an empty vector when
// it was started on its own. Taken once: later calls give an empty vector.
std::vector<std::uint8_t> TakeHandoverBlock();

// The folder holding the running program.
std::string ProgramDirectory();

}  // namespace dos
