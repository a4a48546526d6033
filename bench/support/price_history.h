#pragma once
// The price file both price benches import: 10 years of daily prices as a
// price site gives them.
#include <cstdint>
#include <cstdio>
#include <string>

#include "kits/text/calendar_date.h"

namespace bench {

constexpr int kTenYearsOfDays = 2520;

// 2520 weekdays from 01/02/2014, the close wandering within 1.5% a day.
inline std::string TenYearsOfPrices() {
  std::string text = "Date,Open,High,Low,Close,Adj Close,Volume\n";
  text::CalendarDate date{2014, 1, 2};
  int weekday = 4;  // a Thursday
  double close = 50;
  std::uint32_t seed = 7;
  for (int written = 0; written < kTenYearsOfDays;) {
    if (weekday < 5) {
      seed = seed * 1103515245u + 12345u;
      close *= 1.0 + (static_cast<double>(static_cast<int>((seed >> 16) % 301) - 150) / 10000.0);
      char row[160];
      std::snprintf(row, sizeof row, "%04d-%02d-%02d,%.2f,%.2f,%.2f,%.2f,%.4f,%d\n", date.year, date.month, date.day,
                    close, close * 1.01, close * 0.99, close, close * 0.97, 100000 + written * 13);
      text += row;
      ++written;
    }
    weekday = (weekday + 1) % 7;
    ++date.day;
    if (!text::IsRealDate(date))
      date = date.month == 12 ? text::CalendarDate{date.year + 1, 1, 1} : text::CalendarDate{date.year, date.month + 1, 1};
  }
  return text;
}

}  // namespace bench
