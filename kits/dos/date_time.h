#pragma once
// A calendar date and time of day as the system clock gives it, and the two
// ways the printouts write it.
#include <string>

namespace dos {

struct DateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

// "hh:mm:ss" and "mm-dd-yyyy".
std::string TimeText(const DateTime& t);
std::string DateText(const DateTime& t);

}  // namespace dos
