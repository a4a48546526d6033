#include "lottery/common/draw_date.h"

#include <cstdio>

#include "kits/text/date_text.h"

namespace lottery {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One or two digits, a value; -1 for anything else.
int TwoDigitPart(std::string_view text) {
  if (text.empty() || text.size() > 2) return -1;
  int value = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<DrawDate> ParseResultsDate(std::string_view text) { return text::ReadDateText(text); }

std::optional<DrawDate> ParseStoredDate(std::string_view text) {
  // Parts typed with one digit keep the blank after it: "1 /5 /99".
  char compact[9];
  std::size_t length = 0;
  for (const char c : text) {
    if (c == ' ') continue;
    if (length == sizeof compact - 1) return std::nullopt;
    compact[length++] = c;
  }
  const std::string_view date(compact, length);
  const std::size_t a = date.find('/');
  const std::size_t b = a == std::string_view::npos ? a : date.find('/', a + 1);
  if (b == std::string_view::npos) return std::nullopt;
  const int month = TwoDigitPart(date.substr(0, a));
  const int day = TwoDigitPart(date.substr(a + 1, b - a - 1));
  const std::string_view year = date.substr(b + 1);
  // The entry form lets any February have a 29th: only the ranges count.
  if (year.size() != 2 || TwoDigitPart(year) < 0 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  return DrawDate{text::FullYear(TwoDigitPart(year)), month, day};
}

std::string StoredDateText(const DrawDate& date) {
  char buffer[16];
  // The remainders bound each part to two digits. The century is lost, and FullYear restores it
  // just for years 1988 to 2087.
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%02d", date.month % 100, date.day % 100, date.year % 100);
  return buffer;
}

std::string FullDateText(const DrawDate& date) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", date.month % 100, date.day % 100, date.year % 10000);
  return buffer;
}

}  // namespace lottery
