#pragma once
// Where the suite's programs find each other, in the build tree and once
// installed anywhere: the commands a user types live in PREFIX/bin, the
// programs only other programs start in PREFIX/lib/textsuite. Every folder
// is found from the running program's own, never from a path fixed at build
// time, so an installed tree can be moved as a whole.
#include <string>
#include <vector>

namespace dos {

// The name of the suite's own folders under lib/ and share/, and of the
// user's data folder under $XDG_DATA_HOME.
inline constexpr const char* kSuiteFolderName = "textsuite";

// The folders looked in for a sibling program, first match wins: the
// running program's folder `own`; PREFIX/lib/textsuite beside a bin folder;
// PREFIX/bin beside lib/textsuite.
std::vector<std::string> ProgramFolders(const std::string& own);

// The path of the sibling program `name` (an executable file in one of
// ProgramFolders(ProgramDirectory())), or "" when there is none; `lookedIn`
// gets the folders, for a message.
std::string FindSuiteProgram(const std::string& name, std::string* lookedIn = nullptr);

}  // namespace dos
