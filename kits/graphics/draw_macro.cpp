/*
 * Runs a string of one-letter drawing commands against a framebuffer. RunDrawMacro pulls a letter
 * at a time from MacroReader and then the numbers that letter takes. Colour and fill commands act
 * at once, while moves are reduced to an offset that the code after the switch checks, draws and
 * applies. The pen belongs to the caller, so its position and colour carry over between calls, and
 * a failed command leaves them as the earlier commands set them.
 */
#include "kits/graphics/draw_macro.h"

#include <cctype>
#include <optional>

namespace gfx {
namespace {

// Moves larger than this are refused rather than drawn for ever.
constexpr long kLargestNumber = 100000;

// Holds a view, not a copy, so the command text must outlive the reader.
class MacroReader {
 public:
  explicit MacroReader(std::string_view text) : text_(text) {}

  // Moves the cursor past separators as well as testing, so Position called right after it gives
  // the index of the next letter, and NextLetter, which checks no bounds, has a character to read.
  bool AtEnd() {
    SkipSeparators();
    return pos_ >= text_.size();
  }
  std::size_t Position() const { return pos_; }
  char NextLetter() { return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++]))); }

  // A signed decimal number, if one follows. `signed_` tells whether it
  // carried an explicit + or -. Sets `fault` when the digits are too many.
  std::optional<long> Number(bool* signed_ = nullptr) {
    SkipBlanks();
    // Works on a copy of the cursor, so a sign without digits stays unread: in U+ the move goes by
    // 1 and the + is then refused as an unknown command.
    std::size_t at = pos_;
    bool negative = false;
    bool hasSign = false;
    if (at < text_.size() && (text_[at] == '+' || text_[at] == '-')) {
      negative = text_[at] == '-';
      hasSign = true;
      ++at;
      while (at < text_.size() && text_[at] == ' ') ++at;
    }
    if (at >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[at]))) return std::nullopt;
    long value = 0;
    while (at < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at]))) {
      value = value * 10 + (text_[at] - '0');
      // Capping at each digit keeps value from overflowing however long the number is, and the
      // remaining digits are still consumed.
      if (value > kLargestNumber) {
        fault = true;
        value = kLargestNumber;
      }
      ++at;
    }
    pos_ = at;
    if (signed_) *signed_ = hasSign;
    return negative ? -value : value;
  }

  bool Comma() {
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == ',') {
      ++pos_;
      return true;
    }
    return false;
  }

  // Stays set once raised, so one test after several Number calls covers them all.
  bool fault = false;

 private:
  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  void SkipSeparators() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == ';')) ++pos_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

bool Fail(std::string& error, const std::string& what, std::size_t position) {
  error = what + " at position " + std::to_string(position + 1);
  return false;
}

}  // namespace

bool RunDrawMacro(Framebuffer& frame, Pen& pen, std::string_view commands, std::string& error) {
  error.clear();
  MacroReader reader(commands);
  bool blind = false;     // B: the next move does not draw
  bool returning = false;  // N: the pen comes back after the next move
  while (!reader.AtEnd()) {
    const std::size_t at = reader.Position();
    const char command = reader.NextLetter();
    int dx = 0;
    int dy = 0;
    switch (command) {
      // B and N skip the drawing code below with continue, so they last across C and P until the
      // next move: B C4 R10 still moves without drawing.
      case 'B':
        blind = true;
        continue;
      case 'N':
        returning = true;
        continue;
      case 'C': {
        const long colour = reader.Number().value_or(1);
        if (reader.fault || colour < 0 || colour > 15) return Fail(error, "colour out of range", at);
        pen.colour = static_cast<std::uint8_t>(colour);
        continue;
      }
      case 'P': {
        const std::optional<long> fill = reader.Number();
        if (!fill) return Fail(error, "fill colour missing", at);
        long boundary = *fill;
        if (reader.Comma()) {
          const std::optional<long> given = reader.Number();
          if (!given) return Fail(error, "boundary colour missing", at);
          boundary = *given;
        }
        if (reader.fault || *fill < 0 || *fill > 15 || boundary < 0 || boundary > 15) {
          return Fail(error, "colour out of range", at);
        }
        frame.FloodFill(pen.x, pen.y, static_cast<std::uint8_t>(*fill), static_cast<std::uint8_t>(boundary));
        continue;
      }
      case 'M': {
        bool relative = false;
        const std::optional<long> x = reader.Number(&relative);
        if (!x || !reader.Comma()) return Fail(error, "M needs x,y", at);
        const std::optional<long> y = reader.Number();
        if (!y) return Fail(error, "M needs x,y", at);
        if (reader.fault) return Fail(error, "number too large", at);
        // Only the sign before x decides. From (100, 100), M+10,5 goes to (110, 105), while M10,-5
        // is absolute and gives dx = -90 and dy = -105.
        dx = static_cast<int>(relative ? *x : *x - pen.x);
        dy = static_cast<int>(relative ? *y : *y - pen.y);
        break;
      }
      case 'U': case 'D': case 'L': case 'R': case 'E': case 'F': case 'G': case 'H': {
        const long n = reader.Number().value_or(1);
        if (reader.fault) return Fail(error, "number too large", at);
        const int step = static_cast<int>(n);
        switch (command) {
          case 'U': dy = -step; break;
          case 'D': dy = step; break;
          case 'L': dx = -step; break;
          case 'R': dx = step; break;
          case 'E': dx = step; dy = -step; break;
          case 'F': dx = step; dy = step; break;
          case 'G': dx = -step; dy = step; break;
          default: dx = -step; dy = -step; break;  // H
        }
        break;
      }
      default:
        // Shows the character as typed, before NextLetter made it upper case.
        return Fail(error, std::string("unknown command '") + commands[at] + "'", at);
    }
    // The pen stays within the largest number of the screen: many long
    // moves one way would otherwise run its position past the int range,
    // and each line from so far off would take longer to draw.
    const long toX = static_cast<long>(pen.x) + dx;
    const long toY = static_cast<long>(pen.y) + dy;
    if (toX < -kLargestNumber || toX > kLargestNumber || toY < -kLargestNumber || toY > kLargestNumber)
      return Fail(error, "move leaves the drawing range", at);
    if (!blind) frame.Line(pen.x, pen.y, static_cast<int>(toX), static_cast<int>(toY), pen.colour);
    // A move under both B and N passes the range check but neither draws nor shifts the pen.
    if (!returning) {
      pen.x = static_cast<int>(toX);
      pen.y = static_cast<int>(toY);
    }
    blind = false;
    returning = false;
  }
  return true;
}

}  // namespace gfx
