#pragma once
// Breaking a message into lines of a box at whole words.
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The text in lines of at most `width` characters, broken at blanks; runs of
// blanks between words shrink to one. A word longer than a line (a long
// path) is broken after its last '/' or '\' that fits, or else cut at the
// width, so no character is ever lost. An empty text gives no lines.
std::vector<std::string> WrapWords(std::string_view text, int width);

// At most `maxLines` of `lines` (maxLines from 3): when there are more, the
// first and the last are kept with a "..." line between, so the end of a
// message (often a path or what to do) always shows.
std::vector<std::string> KeepFirstAndLast(std::vector<std::string> lines, int maxLines);

}  // namespace kit
