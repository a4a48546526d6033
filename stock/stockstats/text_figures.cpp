/*
 * Turns numbers into the short texts of the report, choosing the format by size so that large and
 * tiny values stay narrow. Printed does the formatting, while StoredPrice searches for the
 * shortest text that reads back as the same float.
 */
#include "stock/stockstats/text_figures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace stockstats {

namespace {

std::string Printed(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

std::string Multiple(double value) {
  const double size = std::fabs(value);
  if (size >= 1000.0) return Printed("%.3g", value);
  if (size >= 100.0) return Printed("%.1f", value);
  if (size >= 10.0) return Printed("%.2f", value);
  return Printed("%.3f", value);
}

std::string SignedPercent(double share) {
  const double percent = 100.0 * share;
  if (std::fabs(percent) >= 1000.0) return Printed("%+.3g", percent) + "%";
  if (std::fabs(percent) >= 10.0) return Printed("%+.1f", percent) + "%";
  return Printed("%+.2f", percent) + "%";
}

// Rounding may not turn a near miss into a whole: 0.9996 gives ">99.9%", and "100%" is kept for a
// share of 1 or more.
std::string Percent(double share) {
  const double percent = 100.0 * share;
  if (percent == 0.0) return "0%";
  if (share >= 1.0) return "100%";
  if (percent >= 99.95) return ">99.9%";
  if (percent >= 0.1) return Printed("%.1f", percent) + "%";
  return "<0.1%";
}

std::string Points(double shareDifference) {
  const double points = 100.0 * shareDifference;
  return Printed(std::fabs(points) >= 1e4 ? "%+.3g" : "%+.2f", points) + " pts";
}

std::string Probability(double p) {
  if (p >= 0.01 || p == 0.0) return Printed("%.3f", p);
  if (p >= 0.001) return Printed("%.4f", p);
  return Printed("%.1e", p);
}

// A sample without a hit shows only that p is below one try's share: 0 of 10,000 gives "<1.0e-04".
std::string PValue(long long count, long long tries, bool exact) {
  if (tries <= 0) return "-";
  if (count == 0) return exact ? "0" : "<" + Probability(1.0 / static_cast<double>(tries));
  return Probability(static_cast<double>(count) / static_cast<double>(tries));
}

std::string StoredPrice(float price) {
  // Nine significant digits identify any float, so the search ends there; NaN equals nothing and
  // falls through to the last line.
  for (int digits = 1; digits <= 9; ++digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(price));
    if (std::strtof(buffer, nullptr) == price) {
      // Written out without an exponent where that is still short.
      const double value = std::strtod(buffer, nullptr);
      if (std::fabs(value) >= 1e-4 && std::fabs(value) < 1e9) {
        char plain[64];
        // 1200 is first found as "1.2e+03"; this loop then turns it into "1200".
        for (int decimals = 0; decimals <= 12; ++decimals) {
          std::snprintf(plain, sizeof plain, "%.*f", decimals, value);
          if (std::strtof(plain, nullptr) == price) return plain;
        }
      }
      return buffer;
    }
  }
  return Printed("%.9g", static_cast<double>(price));
}

}  // namespace stockstats
