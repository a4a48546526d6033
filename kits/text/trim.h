#pragma once
// Blanks and tabs around a piece of text, as fields typed or read from a
// file carry them.
#include <string_view>

namespace text {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

inline std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

inline std::string_view TrimmedRight(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Spaces only, a tab kept: the fixed-width fields of the stock files and
// the entry forms are padded with spaces, and a tab in them is text.
inline std::string_view SpacesTrimmedRight(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

inline std::string_view SpacesTrimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return SpacesTrimmedRight(text);
}

}  // namespace text
