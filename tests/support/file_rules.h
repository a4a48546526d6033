#pragma once
// One check for every writer of a data file: it keeps the mode of the file
// it replaces and writes through a symlink to its target.
#include <functional>
#include <string>

#include "tests/support/temp_dir.h"

namespace testsupport {

// In a fresh folder laid out by `setUp`, twice: with `file` made 0600, and
// with `file` moved to real/ (0600) and a symlink left in its place. Each
// time `write` must change the file itself, leave the link a link and the
// mode 0600.
void ExpectWriterKeepsModeAndLinks(const std::string& file, const std::function<void(TempDir&)>& setUp,
                                   const std::function<void()>& write);

}  // namespace testsupport
