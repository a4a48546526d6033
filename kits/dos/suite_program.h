#pragma once
// Telling the suite's own programs from any other program of the same name.
// Every program that runs on the suite's terminal face carries a mark, a
// section of its own in the executable (the face's library puts it there);
// a program started by name gets the screen handed over as it stands when
// it carries the mark, and a restored terminal when it does not.
#include <string>

// The name of the marking section, for the one definition that places it.
#define DOS_SUITE_PROGRAM_SECTION ".textsuite_face"

namespace dos {

// True when `path` is an executable of this machine's kind (64-bit ELF)
// with the suite's mark; false for anything else (a script, another
// program, a file that cannot be read).
bool IsSuiteProgram(const std::string& path);

}  // namespace dos
