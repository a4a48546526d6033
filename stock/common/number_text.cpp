#include "stock/common/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace stock {

std::string SignificantText(double value, int digits) {
  if (digits < 1) digits = 1;
  if (digits > 17) digits = 17;
  if (!std::isfinite(value)) return "0";  // only a damaged file holds these
  if (value == 0) return "0";
  char buffer[64];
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
    frac = std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
  } else if (static_cast<std::size_t>(exponent) + 1 >= mantissa.size()) {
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
      break;
    }
  }
  if (!anyDigit) return 0.0;
  return std::strtod(number.c_str(), nullptr);
}

std::string TrimRight(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end));
}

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
  if (twice % 2 != 0 && column % 2 != 0) ++column;  // x.5 goes to the even neighbour
  return column;
}

}  // namespace stock
