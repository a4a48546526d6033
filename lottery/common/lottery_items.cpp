/*
 * Cuts a text into items from left to right, keeping its place in pos_. Text and Number skip
 * blanks and line ends, take one item and use up one separator, so the next call starts at the
 * next item. The caller must know the file's order of items and ask for each by its kind.
 */
#include "lottery/common/lottery_items.h"

#include <algorithm>

namespace lottery {

std::optional<std::string> ItemReader::Text() {
  SkipLeading();
  if (pos_ >= text_.size()) return std::nullopt;
  std::string value;
  if (text_[pos_] == '"') {
    const std::size_t close = text_.find('"', pos_ + 1);
    if (close == std::string_view::npos) return std::nullopt;
    value.assign(text_.substr(pos_ + 1, close - pos_ - 1));
    pos_ = close + 1;
  } else {
    // A comma met at once gives an empty item, so a,,b reads as "a", "" and "b"; an empty line
    // gives none, as SkipLeading passes line ends.
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !IsSeparator(text_[pos_])) ++pos_;
    value.assign(text_.substr(start, pos_ - start));
    while (!value.empty() && value.back() == ' ') value.pop_back();
  }
  ConsumeSeparator();
  return value;
}

// A failure may leave pos_ inside the item, after its sign or some digits; NextIsNumber tries the
// same read and puts pos_ back.
std::optional<std::int16_t> ItemReader::Number() {
  SkipLeading();
  if (pos_ >= text_.size()) return std::nullopt;
  bool negative = false;
  if (text_[pos_] == '-' || text_[pos_] == '+') {
    negative = text_[pos_] == '-';
    ++pos_;
  }
  long value = 0;
  std::size_t digits = 0;
  while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
    value = value * 10 + (text_[pos_] - '0');
    // The bound is one above the largest value so that -32768 gets through; a positive 32768 is
    // refused below. Testing at each digit also keeps value from overflowing.
    if (value > 32768) return std::nullopt;
    ++pos_;
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (pos_ < text_.size() && text_[pos_] != ' ' && !IsSeparator(text_[pos_])) return std::nullopt;
  if (negative) value = -value;
  if (value > 32767) return std::nullopt;
  ConsumeSeparator();
  return static_cast<std::int16_t>(value);
}

bool ItemReader::AtEnd() {
  SkipLeading();
  return pos_ >= text_.size();
}

bool ItemReader::NextIsNumber() {
  const std::size_t at = pos_;
  const bool number = Number().has_value();
  pos_ = at;
  return number;
}

std::string ItemReader::NextItemText() {
  SkipLeading();
  std::size_t end = pos_;
  while (end < text_.size() && !IsSeparator(text_[end]) && end - pos_ < 30) ++end;
  std::string item(text_.substr(pos_, end - pos_));
  while (!item.empty() && item.back() == ' ') item.pop_back();
  return item;
}

int ItemReader::Line() {
  SkipLeading();
  // The reader only goes forward: the line ends are counted on from where
  // the last call stopped, so asking at every item costs no more than one
  // pass over the text.
  const std::size_t end = std::min(pos_, text_.size());
  if (end < counted_) {  // gone back (a look ahead undone): count afresh
    counted_ = 0;
    line_ = 1;
  }
  for (; counted_ < end; ++counted_) {
    const std::size_t i = counted_;
    // CR LF counts once, at its LF; a CR counts only when no LF follows.
    if (text_[i] == '\n' || (text_[i] == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n'))) ++line_;
  }
  return line_;
}

void ItemReader::SkipLeading() {
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\r' || text_[pos_] == '\n')) ++pos_;
}

// Blanks alone also part two numbers: "7 12" gives 7 and then 12 with no comma between.
void ItemReader::ConsumeSeparator() {
  while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  if (pos_ >= text_.size()) return;
  if (text_[pos_] == ',') {
    ++pos_;
  } else if (text_[pos_] == '\r') {
    ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  } else if (text_[pos_] == '\n') {
    ++pos_;
  }
}

long LeadingValue(const std::string& item) {
  std::size_t i = 0;
  while (i < item.size() && item[i] == ' ') ++i;
  bool negative = false;
  if (i < item.size() && (item[i] == '-' || item[i] == '+')) negative = item[i++] == '-';
  // Digits stop being taken at a million, so a long run cannot overflow: "123456789" gives
  // 1234567, still beyond the header limits. No digits give 0.
  long value = 0;
  while (i < item.size() && item[i] >= '0' && item[i] <= '9' && value < 1000000) value = value * 10 + (item[i++] - '0');
  return negative ? -value : value;
}

}  // namespace lottery
