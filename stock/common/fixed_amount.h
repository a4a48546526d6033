#pragma once
// FixedAmount: the money type of the stock programs, a signed 64-bit count of
// ten-thousandths (exactly four decimal places). Floating values converted to
// it are rounded to the nearest ten-thousandth, halves away from zero; sums,
// differences and comparisons are exact; a product of two amounts is rounded
// to the nearest ten-thousandth; divisions go through floating point.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace stock {

class FixedAmount {
 public:
  static constexpr std::int64_t kScale = 10000;

  constexpr FixedAmount() = default;
  // The amount holding exactly `units` ten-thousandths.
  static constexpr FixedAmount FromUnits(std::int64_t units) {
    FixedAmount a;
    a.units_ = units;
    return a;
  }
  // Rounded to the nearest ten-thousandth. NaN gives 0; magnitudes beyond
  // 2^62 - 1 ten-thousandths are clamped to that.
  static FixedAmount FromDouble(double value);
  static FixedAmount FromFloat(float value) { return FromDouble(static_cast<double>(value)); }
  static constexpr FixedAmount FromWhole(std::int64_t whole) { return FromUnits(whole * kScale); }
  // Decimal text such as "27.125", "-.5", " 12 ": digits are rounded to four
  // decimals exactly as written (no detour through binary floating point).
  // False when the text is not a number.
  static bool FromText(std::string_view text, FixedAmount& out);

  constexpr std::int64_t Units() const { return units_; }
  double ToDouble() const { return static_cast<double>(units_) / static_cast<double>(kScale); }
  float ToFloat() const { return static_cast<float>(ToDouble()); }

  constexpr FixedAmount operator+(FixedAmount o) const { return FromUnits(units_ + o.units_); }
  constexpr FixedAmount operator-(FixedAmount o) const { return FromUnits(units_ - o.units_); }
  constexpr FixedAmount operator-() const { return FromUnits(-units_); }
  FixedAmount& operator+=(FixedAmount o) { units_ += o.units_; return *this; }
  FixedAmount& operator-=(FixedAmount o) { units_ -= o.units_; return *this; }
  // Product rounded to the nearest ten-thousandth (halves away from zero).
  FixedAmount operator*(FixedAmount o) const;
  // Quotient computed in double and converted back; a zero divisor gives 0.
  FixedAmount operator/(FixedAmount o) const;

  constexpr auto operator<=>(const FixedAmount&) const = default;

  // The number text of the screens: a blank before a value of 0 or more, a
  // minus before a negative one, up to four decimals without trailing zeros,
  // no point for whole numbers, no zero before the point below 1
  // (0.5 -> " .5", 12 -> " 12", -0.25 -> "-.25", 0 -> " 0").
  std::string Text() const;
  // The same without the blank in the sign position (the file form).
  std::string BareText() const;

 private:
  std::int64_t units_ = 0;
};

}  // namespace stock
