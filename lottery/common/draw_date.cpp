#include "lottery/common/draw_date.h"

#include <cstdio>

#include "kits/text/calendar_date.h"

namespace lottery {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads 1 to `most` digits at `at`; the count read, 0 when there is none.
int ReadDigits(std::string_view text, std::size_t& at, int most, int& value) {
  value = 0;
  int count = 0;
  while (at < text.size() && IsDigit(text[at]) && count < most) {
    value = value * 10 + (text[at] - '0');
    ++at;
    ++count;
  }
  if (at < text.size() && IsDigit(text[at])) return 0;  // more digits than the form has
  return count;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// What may follow a date: nothing, or a time of day after "T" or a blank.
bool TimeOrNothing(std::string_view rest) {
  if (rest.empty()) return true;
  if (rest[0] != 'T' && rest[0] != ' ') return false;
  rest.remove_prefix(1);
  rest = Trimmed(rest);
  return !rest.empty() && IsDigit(rest[0]);
}

struct SlashParts {
  int first = 0, second = 0, year = 0;
  int yearDigits = 0;
  std::string_view rest;
};

std::optional<SlashParts> SplitSlashDate(std::string_view text) {
  SlashParts p;
  std::size_t at = 0;
  if (ReadDigits(text, at, 2, p.first) == 0 || at >= text.size() || text[at++] != '/') return std::nullopt;
  if (ReadDigits(text, at, 2, p.second) == 0 || at >= text.size() || text[at++] != '/') return std::nullopt;
  p.yearDigits = ReadDigits(text, at, 4, p.year);
  if (p.yearDigits != 2 && p.yearDigits != 4) return std::nullopt;
  p.rest = text.substr(at);
  return p;
}

}  // namespace

int FullYear(int twoDigitYear) { return text::FullYear(twoDigitYear); }

bool RealDay(int year, int month, int day) { return text::IsRealDate({year, month, day}); }

std::optional<DrawDate> ParseResultsDate(std::string_view text) {
  text = Trimmed(text);
  DrawDate date;
  if (auto p = SplitSlashDate(text)) {
    if (!TimeOrNothing(p->rest)) return std::nullopt;
    date = {p->yearDigits == 2 ? FullYear(p->year) : p->year, p->first, p->second};
  } else {
    std::size_t at = 0;
    if (ReadDigits(text, at, 4, date.year) != 4 || at >= text.size() || text[at++] != '-') return std::nullopt;
    if (ReadDigits(text, at, 2, date.month) == 0 || at >= text.size() || text[at++] != '-') return std::nullopt;
    if (ReadDigits(text, at, 2, date.day) == 0 || !TimeOrNothing(text.substr(at))) return std::nullopt;
  }
  if (!RealDay(date.year, date.month, date.day)) return std::nullopt;
  return date;
}

bool LooksDayFirst(std::string_view text) {
  const auto p = SplitSlashDate(Trimmed(text));
  if (!p || p->first <= 12) return false;
  return RealDay(p->yearDigits == 2 ? FullYear(p->year) : p->year, p->second, p->first);
}

std::optional<DrawDate> ParseStoredDate(std::string_view text) {
  // Parts typed with one digit keep the blank after it: "1 /5 /99".
  std::string compact;
  for (const char c : text)
    if (c != ' ') compact += c;
  const auto p = SplitSlashDate(compact);
  if (!p || p->yearDigits != 2 || !p->rest.empty()) return std::nullopt;
  // The entry form lets any February have a 29th: only the ranges count.
  if (p->first < 1 || p->first > 12 || p->second < 1 || p->second > 31) return std::nullopt;
  return DrawDate{FullYear(p->year), p->first, p->second};
}

std::string StoredDateText(const DrawDate& date) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%02d", date.month % 100, date.day % 100, date.year % 100);
  return buffer;
}

std::string FullDateText(const DrawDate& date) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", date.month % 100, date.day % 100, date.year % 10000);
  return buffer;
}

}  // namespace lottery
