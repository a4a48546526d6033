#pragma once
// The words the first line of an exported table uses for its columns, in
// English, German, French, Spanish, Italian and Dutch, as the common broker,
// exchange, price-site and lottery exports write them. The readers keep
// their own rules of which columns they need; the words are here, once.
//
// A header cell is compared by its key: lower case, letters and digits
// only, umlauts written out (ö and oe are the same), other accents dropped
// (é is e), in UTF-8 or in the single-byte Western code page alike.
#include <span>
#include <string>
#include <string_view>

namespace text {

enum class ColumnRole {
  None,
  Date,
  Open,
  High,
  Low,
  Close,
  AdjClose,
  Volume,
  DrawnNumber,  // a number drawn from the main machine ("Ball 3", "Zahl 3")
  ExtraNumber,  // a number from a machine of its own ("Powerball", "Superzahl")
  NotDrawn,     // a figure that is never a drawn number (prizes, multipliers)
};

struct HeaderWord {
  std::string_view key;  // as HeaderKey gives it
  ColumnRole role;
  std::string_view language;  // "en", "de", "fr", "es", "it", "nl"
  // The word names the role also inside a longer key ("ziehungsdatum"
  // holds "datum"); otherwise only the whole key.
  bool part = false;
};

std::span<const HeaderWord> HeaderWords();

// The key of a header cell.
std::string HeaderKey(std::string_view cell);

// The role a key names as a whole word, None when it names none.
ColumnRole RoleNamed(std::string_view key);

// True when the key is a word of `role`, or holds one of its part words.
bool KeyNames(std::string_view key, ColumnRole role);

}  // namespace text
