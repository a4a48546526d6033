#include "stock/common/fixed_amount.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace stock {

FixedAmount FixedAmount::FromDouble(double value) {
  if (std::isnan(value)) return FromUnits(0);
  // Fast path: the double product is off by at most half an ulp, which can
  // only change the result when it lies that close to a half unit.
  double product = value * static_cast<double>(kScale);
  if (std::fabs(product) < 1e15) {
    double fraction = std::fabs(product - std::trunc(product));
    if (std::fabs(fraction - 0.5) > std::fabs(product) * 4e-16 + 1e-300) {
      return FromUnits(static_cast<std::int64_t>(std::round(product)));
    }
  }
  // Long double keeps the product of a double and 10000 (nearly) exact, so the
  // rounding decides on the value itself rather than on a rounded product.
  long double scaled = static_cast<long double>(value) * static_cast<long double>(kScale);
  // Clamped well inside the 64-bit range so that a sum of two converted
  // values cannot overflow.
  constexpr std::int64_t kLimit = (std::int64_t{1} << 62) - 1;
  if (scaled >= static_cast<long double>(kLimit)) return FromUnits(kLimit);
  if (scaled <= -static_cast<long double>(kLimit)) return FromUnits(-kLimit);
  return FromUnits(static_cast<std::int64_t>(std::roundl(scaled)));
}

bool FixedAmount::FromText(std::string_view text, FixedAmount& out) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::size_t end = text.size();
  while (end > i && text[end - 1] == ' ') --end;
  if (i == end) return false;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  // Integer digits, then up to four decimals; the fifth decimal decides the
  // rounding.
  __int128 whole = 0;
  bool anyDigit = false;
  for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i) {
    whole = whole * 10 + (text[i] - '0');
    anyDigit = true;
    if (whole > static_cast<__int128>(std::numeric_limits<std::int64_t>::max())) return false;
  }
  std::int64_t frac = 0;
  int fracDigits = 0;
  int roundDigit = -1;
  if (i < end && text[i] == '.') {
    ++i;
    for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i) {
      anyDigit = true;
      int digit = text[i] - '0';
      if (fracDigits < 4) {
        frac = frac * 10 + digit;
        ++fracDigits;
      } else if (roundDigit < 0) {
        roundDigit = digit;
      }
    }
  }
  if (!anyDigit) return false;
  if (i < end) {
    // Exponent forms and anything else: go through double.
    if (text[i] != 'e' && text[i] != 'E' && text[i] != 'd' && text[i] != 'D') return false;
    std::string copy(text.substr(0, end));
    for (char& c : copy) {
      if (c == 'd' || c == 'D') c = 'e';
    }
    char* stop = nullptr;
    double value = std::strtod(copy.c_str(), &stop);
    while (*stop == ' ') ++stop;
    if (*stop != '\0') return false;
    out = FromDouble(value);
    return true;
  }
  while (fracDigits < 4) {
    frac *= 10;
    ++fracDigits;
  }
  __int128 units = whole * kScale + frac;
  if (roundDigit >= 5) ++units;  // halves away from zero, as FromDouble
  if (units > static_cast<__int128>(std::numeric_limits<std::int64_t>::max())) return false;
  out = FromUnits(static_cast<std::int64_t>(negative ? -units : units));
  return true;
}

FixedAmount FixedAmount::operator*(FixedAmount o) const {
  __int128 product = static_cast<__int128>(units_) * o.units_;
  bool negative = product < 0;
  if (negative) product = -product;
  __int128 q = (product + kScale / 2) / kScale;
  constexpr __int128 kMax = std::numeric_limits<std::int64_t>::max();
  if (q > kMax) q = kMax;
  return FromUnits(static_cast<std::int64_t>(negative ? -q : q));
}

FixedAmount FixedAmount::operator/(FixedAmount o) const {
  if (o.units_ == 0) return FromUnits(0);
  return FromDouble(static_cast<double>(units_) / static_cast<double>(o.units_));
}

std::string FixedAmount::BareText() const {
  std::uint64_t magnitude = units_ < 0 ? 0 - static_cast<std::uint64_t>(units_) : static_cast<std::uint64_t>(units_);
  std::uint64_t whole = magnitude / kScale;
  std::uint64_t frac = magnitude % kScale;
  std::string text = units_ < 0 ? "-" : "";
  if (whole != 0 || frac == 0) text += std::to_string(whole);
  if (frac != 0) {
    std::string digits = std::to_string(frac);
    digits.insert(0, 4 - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text;
}

std::string FixedAmount::Text() const { return units_ < 0 ? BareText() : " " + BareText(); }

}  // namespace stock
