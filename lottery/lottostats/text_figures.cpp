/*
 * Turns figures into short text for the tables, choosing the number of digits by the size of the
 * value before it is rounded.
 */
#include "lottery/lottostats/text_figures.h"

#include <cmath>
#include <cstdio>

namespace lottostats {

namespace {

// The format must take exactly one double. Text beyond 63 characters is cut off, not written past
// the buffer.
std::string Printed(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

std::string Amount(double value) {
  const double size = std::fabs(value);
  if (size == 0.0) return "0";
  if (size >= 100.0) return Printed("%.0f", value);
  if (size >= 10.0) return Printed("%.1f", value);
  if (size >= 0.1) return Printed("%.2f", value);
  if (size >= 0.001) return Printed("%.4f", value);
  return Printed("%.1e", value);
}

std::string Probability(double p) {
  if (p >= 0.01) return Printed("%.3f", p);
  if (p >= 0.001) return Printed("%.4f", p);
  return Printed("%.1e", p);
}

// The first test also keeps a chance of 0 out of the division.
std::string Odds(double chance) {
  if (chance <= 0.0) return "-";
  const double odds = 1.0 / chance;
  if (odds < 10.0) return Printed("%.1f", odds);
  if (odds < 1e7) return Thousands(std::llround(odds));
  return Printed("%.2g", odds);
}

std::string Percent(double share) {
  const double percent = 100.0 * share;
  if (percent == 0.0) return "0%";
  if (share >= 1.0) return "100%";
  // One decimal would turn 99.97 into "100.0%", though some ways still fail.
  if (percent >= 99.95 && percent < 100.0) return ">99.9%";
  if (percent >= 0.1) return Printed("%.1f", percent) + "%";
  if (percent >= 0.01) return Printed("%.2f", percent) + "%";
  return "<0.01%";
}

}  // namespace lottostats
