#pragma once
// The item stream of the lottery programs' text files: items separated by
// commas or line ends, text items quoted or bare, numbers as decimal text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lottery {

class ItemReader {
 public:
  explicit ItemReader(std::string_view text) : text_(text) {}

  // A text item: quoted (to the next quote) or bare (to the next comma or
  // line end, trailing blanks dropped). Empty optional at the end of the
  // file or on an unclosed quote.
  std::optional<std::string> Text();

  // A decimal integer in the 16-bit range, ended by a blank, comma or line
  // end. Empty optional when the file ends or the item is not such a number.
  std::optional<std::int16_t> Number();

  // Looks ahead without reading: only blanks and line ends are left.
  bool AtEnd();
  // Looks ahead without reading: the next item is a number Number() takes.
  bool NextIsNumber();
  // The next item as it stands (up to its separator), for messages.
  std::string NextItemText();
  // The line (from 1) the next item starts on.
  int Line();

 private:
  static bool IsSeparator(char c) { return c == ',' || c == '\r' || c == '\n'; }
  void SkipLeading();
  // One comma or one line end (CR LF, CR or LF), after any blanks.
  void ConsumeSeparator();

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t counted_ = 0;  // Line() has counted the line ends before this
  int line_ = 1;             // the line at counted_
};

// The leading numeric value of a header item: " 49" -> 49, "6P" -> 6.
long LeadingValue(const std::string& item);

}  // namespace lottery
