/*
 * Turns numbers into the texts of screens and files, and reads typed text back into numbers.
 * SignificantText builds its digits from a scientific print and SingleText adds the sign position;
 * ShowMoney cuts an amount with FloorUnits before formatting it, and FittedNumber reads a text
 * back through ValueOfText when it must be rewritten shorter. The functions keep no state between
 * calls.
 */
#include "stock/common/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kits/text/trim.h"

namespace stock {

std::string SignificantText(double value, int digits) {
  if (digits < 1) digits = 1;
  if (digits > 17) digits = 17;
  if (!std::isfinite(value)) return "0";  // only a damaged file holds these
  if (value == 0) return "0";
  char buffer[64];
  // The print does the rounding, carry included: 9.99 at two digits arrives as 1.0e+01, and the
  // code below only has to place the point.
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
  // buffer: [-]d.ddddde[+-]xx
  std::string text(buffer);
  bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  std::size_t ePos = text.find('e');
  int exponent = std::atoi(text.c_str() + ePos + 1);
  std::string mantissa;
  for (std::size_t i = 0; i < ePos; ++i) {
    if (text[i] != '.') mantissa += text[i];
  }
  std::string whole, frac;
  if (exponent < 0) {
    // 0.05 at two digits prints as 5.0e-02: one zero goes before the mantissa "50", and the
    // trailing zero is dropped below, leaving ".05".
    frac = std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
  } else if (static_cast<std::size_t>(exponent) + 1 >= mantissa.size()) {
    // 1234567 at three digits has mantissa "123" and exponent 6, so 6 + 1 - 3 = 4 zeros make it
    // "1230000".
    whole = mantissa + std::string(exponent + 1 - mantissa.size(), '0');
  } else {
    whole = mantissa.substr(0, exponent + 1);
    frac = mantissa.substr(exponent + 1);
  }
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  std::string out = negative ? "-" : "";
  out += whole;
  if (!frac.empty()) out += "." + frac;
  if (whole.empty() && frac.empty()) out += "0";
  return out;
}

std::string SingleText(float value) {
  // Seven digits hide the noise of widening a single to double: 0.1f gives ".1".
  std::string bare = SignificantText(static_cast<double>(value), 7);
  return bare[0] == '-' ? bare : " " + bare;
}

std::string NumericPrintText(long value) { return SignedIntText(value) + " "; }

std::string SignedIntText(long value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

double ValueOfText(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (c != ' ') kept += c;
  }
  std::size_t i = 0;
  std::string number;
  if (i < kept.size() && (kept[i] == '-' || kept[i] == '+')) number += kept[i++];
  bool point = false;
  bool anyDigit = false;
  for (; i < kept.size(); ++i) {
    char c = kept[i];
    if (c >= '0' && c <= '9') {
      number += c;
      anyDigit = true;
    } else if (c == '.' && !point) {
      number += c;
      point = true;
    } else {
      // An exponent letter or a second point ends the number, so "12e5" reads 12 and "1.2.3" reads
      // 1.2.
      break;
    }
  }
  if (!anyDigit) return 0.0;
  return std::strtod(number.c_str(), nullptr);
}

std::string TrimRight(std::string_view text) { return std::string(text::SpacesTrimmedRight(text)); }

std::string PadTo(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

int CentredColumn(std::string_view text) {
  int length = static_cast<int>(TrimRight(text).size());
  int twice = 28 - length;  // the column is twice / 2
  if (twice <= 0) return 0;
  int column = twice / 2;
  // Length 13 leaves 15, whose half 7.5 was cut to 7 and goes up to 8; length 15 leaves 13, and 6
  // stays.
  if (twice % 2 != 0 && column % 2 != 0) ++column;  // x.5 goes to the even neighbour
  return column;
}

std::int64_t FloorUnits(FixedAmount amount, int decimals) {
  std::int64_t divisor = 1;
  for (int i = decimals; i < 4; ++i) divisor *= 10;
  std::int64_t units = amount.Units();
  std::int64_t q = units / divisor;
  // Integer division cuts towards zero, so a negative remainder needs one more step down: -34560
  // units at two decimals give -345, then -346.
  if (units % divisor != 0 && units < 0) --q;
  return q;
}

std::string ShowMoney(FixedAmount amount, int decimals) {
  double scale = decimals == 3 ? 1000.0 : 100.0;
  double cut = static_cast<double>(FloorUnits(amount, decimals == 3 ? 3 : 2)) / scale;
  std::string text = FixedAmount::FromDouble(cut).Text();
  // Money shows at least two decimals.
  std::size_t point = text.find('.');
  if (point == std::string::npos) {
    text += ".00";
  } else if (text.size() - point == 2) {
    text += "0";
  }
  return text;
}

std::string FittedNumber(std::string_view numberText, std::size_t width) {
  // The subtraction is unsigned, so a text longer than `width` would wrap to a huge count; both
  // uses test the size first.
  auto rightAligned = [width](std::string_view text) { return std::string(width - text.size(), ' ') + std::string(text); };
  if (numberText.size() <= width) return rightAligned(numberText);
  const double value = ValueOfText(numberText);
  const std::string sign = value < 0 ? "-" : " ";
  for (int digits = 6; digits >= 0; --digits) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*E", digits, std::fabs(value));
    // "1.000000E+08" -> "1.000000E+8": the exponent without its leading zero.
    std::string text(buffer);
    const std::size_t e = text.find('E');
    std::size_t zeros = e + 2;
    while (zeros + 1 < text.size() && text[zeros] == '0') text.erase(zeros, 1);
    text = sign + text;
    if (text.size() <= width) return rightAligned(text);
  }
  return std::string(width, '*');  // not even one digit fits
}

}  // namespace stock
