/*
 * Fits a message into a box in two independent steps: WrapWords fills lines greedily word by word,
 * and KeepFirstAndLast shortens a list of lines that is too tall.
 */
#include "kits/window_kit/text_wrap.h"

#include <algorithm>

namespace kit {
namespace {

// Where a word too long for a line is broken: after the last path separator
// that keeps the first piece within the width, else at the width.
size_t BreakOfLongWord(std::string_view word, size_t width) {
  // With width 6, "/usr/share" is searched as "/usr/s"; the separator at 4 gives a cut of 5,
  // "/usr/". A separator at 0 alone would leave a one-character piece, so the width is used.
  size_t at = word.substr(0, width).find_last_of("/\\");
  return at == std::string_view::npos || at == 0 ? width : at + 1;
}

}  // namespace

std::vector<std::string> WrapWords(std::string_view text, int width) {
  std::vector<std::string> lines;
  if (width < 1) width = 1;
  const size_t w = static_cast<size_t>(width);
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    size_t end = std::min(text.find(' ', i), text.size());
    std::string_view word = text.substr(i, end - i);
    i = end;
    while (!word.empty()) {
      // The blank before the next word is counted; the comparison keeps the unsigned subtraction
      // from wrapping on a full line.
      size_t room = line.empty() ? w : (line.size() + 1 < w ? w - line.size() - 1 : 0);
      if (word.size() <= room) {
        if (!line.empty()) line += ' ';
        line += word;
        word = {};
      } else if (!line.empty()) {
        lines.push_back(std::move(line));
        line.clear();
      } else {
        size_t cut = BreakOfLongWord(word, w);
        lines.emplace_back(word.substr(0, cut));
        word.remove_prefix(cut);
      }
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> KeepFirstAndLast(std::vector<std::string> lines, int maxLines) {
  if (static_cast<int>(lines.size()) <= maxLines || maxLines < 3) return lines;
  // For 6 lines the head gets 2 and the tail 3, the spare line going to the end.
  const auto head = static_cast<std::ptrdiff_t>((maxLines - 1) / 2);
  const auto tail = static_cast<std::ptrdiff_t>(maxLines - 1) - head;
  std::vector<std::string> kept(lines.begin(), lines.begin() + head);
  kept.emplace_back("...");
  kept.insert(kept.end(), lines.end() - tail, lines.end());
  return kept;
}

}  // namespace kit
