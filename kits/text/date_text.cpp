/*
 * Reads a written date in two steps: the text is split into a shape and its numbers, and these
 * become a calendar day only once the order of a slashed date is given. The leading digits choose
 * the path: a run standing alone is a compact date or Unix time, one followed by a mark and a
 * digit is a numeric date, and the rest is tried as a date with a month name. Splitting judges
 * digit counts, not ranges, so month 13 can still come out of it; the test for a real day comes
 * last. The order check gathers evidence from split parts, so its verdict covers only the dates
 * noted so far.
 */
#include "kits/text/date_text.h"

#include <cstdint>
#include <utility>

#include "kits/text/trim.h"

namespace text {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A run of digits at `at`: its value (capped, never overflowing) and length.
struct Digits {
  std::int64_t value = 0;
  std::size_t count = 0;
};

// Moves `at` past the run. Where no digit stands, `at` stays put and the count is 0.
Digits ReadDigits(std::string_view text, std::size_t& at) {
  Digits d;
  while (at < text.size() && IsDigit(text[at])) {
    // Eighteen digits fit in 64 bits. Later ones are counted but not added, so the count must be
    // checked before the value is used.
    if (d.count < 18) d.value = d.value * 10 + (text[at] - '0');
    ++d.count;
    ++at;
  }
  return d;
}

// What may follow a date: nothing, or a time of day after "T" or blanks.
bool TimeOrNothing(std::string_view rest) {
  if (rest.empty()) return true;
  if (rest[0] != 'T' && !IsBlank(rest[0])) return false;
  rest = Trimmed(rest.substr(1));
  // Only the first character after the gap is looked at. It tells the time in "20241228 12:00"
  // from the rest of "28 Dec 2024", which must not pass for one.
  return rest.empty() || IsDigit(rest[0]);
}

// The callers let at most four digits through, so the casts lose nothing.
int YearOf(const Digits& d) { return d.count <= 2 ? FullYear(static_cast<int>(d.value)) : static_cast<int>(d.value); }

// Only `word` is folded; `lower` must be in lower case already.
bool WordIs(std::string_view word, std::string_view lower) {
  if (word.size() != lower.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (Lower(word[i]) != lower[i]) return false;
  return true;
}

bool WeekdayNamed(std::string_view word) {
  static constexpr std::string_view kDays[] = {"mon", "monday", "tue", "tues", "tuesday", "wed", "wednesday",
                                               "thu", "thur", "thurs", "thursday", "fri", "friday",
                                               "sat", "saturday", "sun", "sunday"};
  for (const std::string_view d : kDays)
    if (WordIs(word, d)) return true;
  return false;
}

bool MonthMark(char c) { return IsBlank(c) || c == '-' || c == '/' || c == '.' || c == ','; }

// A date with the month as a word: day month year, month day year or year
// month day, the parts apart by blanks, dashes, slashes, dots or commas.
DateParts SplitMonthNameDate(std::string_view text) {
  struct Token {
    std::string_view text;
    Digits digits;
  };
  Token tokens[3];
  std::size_t at = 0;
  // k grows only when a token is stored, so a skipped weekday leaves all three places free for the
  // date.
  for (int k = 0; k < 3;) {
    // With k still 0, at > 0 means a weekday was skipped; marks must follow it too.
    if (k > 0 || at > 0) {
      const std::size_t marks = at;
      while (at < text.size() && MonthMark(text[at])) ++at;
      // At least one mark must part the tokens, so "Dec28 2024" is refused.
      if (at == marks) return {};
    }
    const std::size_t start = at;
    Token token;
    if (at < text.size() && IsDigit(text[at])) {
      token.digits = ReadDigits(text, at);
    } else {
      while (at < text.size() && IsLetter(text[at])) ++at;
    }
    // Neither a digit nor a letter stands here, or the text ended before its third token.
    if (at == start) return {};
    token.text = text.substr(start, at - start);
    // A weekday may stand before the date: "Sat, Dec 28, 2024".
    if (k == 0 && start == 0 && token.digits.count == 0 && WeekdayNamed(token.text)) continue;
    tokens[k++] = token;
  }
  // A dot right after a short month name ("Dec. 28") has been passed over
  // as a mark; what follows the year must be a time or nothing.
  if (!TimeOrNothing(text.substr(at))) return {};
  DateParts p;
  p.shape = DateShape::MonthName;
  const Token* day = nullptr;
  const Token* year = nullptr;
  // The first token alone picks the layout. If a number stands in the month's place, as in
  // "2024,12,28", MonthNamed gives 0 and the check below refuses the text.
  if (tokens[0].digits.count == 0) {  // Dec 28, 2024
    p.first = MonthNamed(tokens[0].text);
    day = &tokens[1];
    year = &tokens[2];
  } else if (tokens[0].digits.count == 4) {  // 2024-Dec-28
    p.first = MonthNamed(tokens[1].text);
    year = &tokens[0];
    day = &tokens[2];
  } else {  // 28-Dec-2024
    p.first = MonthNamed(tokens[1].text);
    day = &tokens[0];
    year = &tokens[2];
  }
  if (p.first == 0 || day->digits.count == 0 || day->digits.count > 2 ||
      (year->digits.count != 2 && year->digits.count != 4))
    return {};
  p.second = static_cast<int>(day->digits.value);
  p.year = YearOf(year->digits);
  return p;
}

// The day of a count of days since 1970-01-01 (the civil calendar).
CalendarDate DayFromEpochDays(std::int64_t days) {
  // After the shift, years begin on 1 March, so a leap day is the last day of its year. Day 0
  // becomes 719468: era 4, day 135080 in it, year 369, day 306 of that year, mp 10, and so 1
  // January 1970.
  days += 719468;
  // Division rounds towards zero, so a negative count is lowered first to land in the era before.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February end the year that began the March before, hence the added 1.
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

}  // namespace

int MonthNamed(std::string_view word) {
  static constexpr std::string_view kShort[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                                "jul", "aug", "sep", "oct", "nov", "dec"};
  static constexpr std::string_view kFull[] = {"january", "february", "march",     "april",   "may",      "june",
                                               "july",    "august",   "september", "october", "november", "december"};
  for (int m = 0; m < 12; ++m)
    if (WordIs(word, kShort[m]) || WordIs(word, kFull[m])) return m + 1;
  if (WordIs(word, "sept")) return 9;
  return 0;
}

DateParts SplitDateText(std::string_view text) {
  text = Trimmed(text);
  if (text.empty()) return {};
  if (!IsDigit(text[0])) return SplitMonthNameDate(text);
  std::size_t at = 0;
  const Digits a = ReadDigits(text, at);
  if (at == text.size() || TimeOrNothing(text.substr(at))) {
    DateParts p;
    if (a.count == 8) {  // 20241228
      p.shape = DateShape::Compact;
      p.year = static_cast<int>(a.value / 10000);
      p.first = static_cast<int>(a.value / 100 % 100);
      p.second = static_cast<int>(a.value % 100);
      return p;
    }
    // Unlike the compact form, a Unix time takes nothing after it. 1735344000 / 86400 is day
    // 20085, which is 28 December 2024; an 11-digit run is refused.
    if (at == text.size() && (a.count == 9 || a.count == 10 || a.count == 12 || a.count == 13)) {
      const std::int64_t seconds = a.count >= 12 ? a.value / 1000 : a.value;
      const CalendarDate d = DayFromEpochDays(seconds / 86400);
      p.shape = DateShape::Timestamp;
      p.year = d.year;
      p.first = d.month;
      p.second = d.day;
      return p;
    }
    return {};
  }
  const char mark = text[at];
  // "28-Dec-2024" has a letter after its mark, so the whole text is read again from its start.
  if ((mark != '-' && mark != '/' && mark != '.') || at + 1 >= text.size() || !IsDigit(text[at + 1]))
    return SplitMonthNameDate(text);
  ++at;
  const Digits b = ReadDigits(text, at);
  // Both marks must be the same: "12/28-2024" is no date.
  if (at >= text.size() || text[at] != mark) return {};
  ++at;
  const Digits c = ReadDigits(text, at);
  if (c.count == 0 || !TimeOrNothing(text.substr(at))) return {};
  if (b.count > 2) return {};
  DateParts p;
  if (a.count == 4) {  // 2024-12-28
    if (c.count > 2) return {};
    p = {DateShape::YearFirst, static_cast<int>(b.value), static_cast<int>(c.value), static_cast<int>(a.value), 0};
    return p;
  }
  if (a.count > 2) return {};
  if (mark == '.') {  // 28.12.2024
    if (c.count != 2 && c.count != 4) return {};
    // The day is written first, so b goes to the month and a to the day.
    return {DateShape::Dotted, static_cast<int>(b.value), static_cast<int>(a.value), YearOf(c), 0};
  }
  // One digit is enough for the year here, as in 1/5/7, but not after dots.
  if (c.count == 3 || c.count > 4) return {};
  return {DateShape::Slashed, static_cast<int>(a.value), static_cast<int>(b.value), YearOf(c), mark};
}

std::optional<CalendarDate> DateOf(const DateParts& parts, SlashOrder order) {
  if (parts.shape == DateShape::None) return std::nullopt;
  CalendarDate date{parts.year, parts.first, parts.second};
  // 28/12/2024 arrives as month 28, day 12 and leaves as month 12, day 28. The other shapes
  // already hold month and day in place.
  if (parts.shape == DateShape::Slashed && order == SlashOrder::DayFirst) std::swap(date.month, date.day);
  if (!IsRealDate(date)) return std::nullopt;
  return date;
}

std::optional<CalendarDate> ReadDateText(std::string_view text, SlashOrder order) {
  return DateOf(SplitDateText(text), order);
}

const char* DateShapeText(DateShape shape, SlashOrder order) {
  switch (shape) {
    case DateShape::YearFirst: return "YYYY-MM-DD";
    case DateShape::Compact: return "YYYYMMDD";
    case DateShape::Dotted: return "DD.MM.YYYY";
    case DateShape::Slashed: return order == SlashOrder::DayFirst ? "DD/MM/YYYY" : "MM/DD/YYYY";
    case DateShape::MonthName: return "DD-Mon-YYYY";
    case DateShape::Timestamp: return "Unix time";
    case DateShape::None: break;
  }
  return "unknown";
}

// `line` must count from 1, since 0 stands for "none found". 28/12 speaks for day first and 12/28
// for month first; 5/6 and 13/14 say nothing about the order.
void SlashOrderCheck::Note(const DateParts& parts, int line) {
  if (parts.shape != DateShape::Slashed) return;
  slashed_ = true;
  const bool firstFits = parts.first >= 1 && parts.first <= 12;
  const bool secondFits = parts.second >= 1 && parts.second <= 12;
  // A part that could be a day (13 to 31) where the other could be a month.
  if (parts.first >= 13 && parts.first <= 31 && secondFits && dayFirstLine_ == 0) dayFirstLine_ = line;
  if (parts.second >= 13 && parts.second <= 31 && firstFits && monthFirstLine_ == 0) monthFirstLine_ = line;
}

SlashOrderCheck::Verdict SlashOrderCheck::Result() const {
  if (!slashed_) return Verdict::NoSlashedDates;
  // Contradicting lines must be tested before the single ones, or a mixed file would pass as day
  // first.
  if (dayFirstLine_ != 0 && monthFirstLine_ != 0) return Verdict::NeitherOrder;
  if (dayFirstLine_ != 0) return Verdict::DayFirst;
  if (monthFirstLine_ != 0) return Verdict::MonthFirst;
  return Verdict::EitherOrder;
}

}  // namespace text
