#include "kits/window_kit/field_editor.h"

#include <algorithm>
#include <cctype>

#include "kits/window_kit/keys.h"
#include "kits/window_kit/field_flags.h"

namespace kit {

bool FieldTakes(int key, int flags, std::string_view allowed, char& out) {
  if (key < 0x20 || key > 0x7E) return false;
  char ch = static_cast<char>(key);
  if (flags & kFieldUpperCase) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (!allowed.empty() && allowed.find(ch) == std::string_view::npos) return false;
  out = ch;
  return true;
}

FieldEditor::Outcome FieldEditor::Apply(std::string& value, int key, int flags, std::string_view allowed) {
  const int width = static_cast<int>(value.size());
  char ch;
  if (FieldTakes(key, flags, allowed, ch)) {
    if (fresh && cursor == 0) value.assign(value.size(), ' ');
    fresh = false;
    // A full field takes no more: the character is refused (a beep), never
    // dropped without a word, so "2027" typed into two places is noticed.
    if (cursor >= width) return Outcome::Refused;
    value[static_cast<size_t>(cursor++)] = ch;
    return (flags & kFieldExitWhenFull) && cursor >= width ? Outcome::Full : Outcome::Edited;
  }
  if (key >= 0x20 && key <= 0x7E) return Outcome::Refused;
  switch (key) {
    case keys::Backspace:
      // At the start there is nothing to take back: the field stays as it
      // was, and the next character typed still replaces the old text.
      if (cursor > 0) {
        fresh = false;
        value.erase(static_cast<size_t>(--cursor), 1);
        value.push_back(' ');
      }
      return Outcome::Edited;
    case keys::Delete:
      fresh = false;
      if (cursor < width) {
        value.erase(static_cast<size_t>(cursor), 1);
        value.push_back(' ');
      }
      return Outcome::Edited;
    case keys::Left:
      if (cursor > 0) fresh = false;
      cursor = std::max(0, cursor - 1);
      return Outcome::Edited;
    case keys::Right:
      fresh = false;
      cursor = std::min(width, cursor + 1);
      return Outcome::Edited;
    case keys::Home:
      cursor = 0;
      return Outcome::Edited;
    case keys::End: {
      size_t last = value.find_last_not_of(' ');
      cursor = last == std::string::npos ? 0 : std::min(width, static_cast<int>(last) + 1);
      return Outcome::Edited;
    }
    default: break;
  }
  return Outcome::NotMine;
}

// The cursor may stand one past the end; it is then shown on the last cell, so 5 in a width of 5
// gives 4.
int FieldEditor::ShownCursor(const std::string& value) const {
  return std::min(cursor, std::max(0, static_cast<int>(value.size()) - 1));
}

}  // namespace kit
