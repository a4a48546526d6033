#pragma once
// Number texts and readings shared by the stock screens and files.
#include <cstdint>
#include <string>
#include <string_view>

#include "stock/common/fixed_amount.h"

namespace stock {

// A value with at most `digits` significant digits, without exponent, without
// trailing zeros after the point, without a point for whole numbers and without
// a zero before the point below 1; a minus for negative values, nothing before
// others (0.5 -> ".5", -27.125 -> "-27.125", 40 -> "40").
std::string SignificantText(double value, int digits);

// The single-precision number text of the screens: a blank in the sign
// position (or a minus) and up to 7 significant digits (10.5f -> " 10.5").
std::string SingleText(float value);

// An integer in the form of a numeric print: sign position (blank or minus),
// the digits, a trailing blank (3 -> " 3 ").
std::string NumericPrintText(long value);

// An integer with a blank in the sign position, no trailing blank (57 -> " 57").
std::string SignedIntText(long value);

// The value an entry field spells: blanks are ignored, then an optional sign,
// digits with at most one point; reading stops at the first other character.
// An all-blank text (or one that spells no number) reads 0.
double ValueOfText(std::string_view text);

// `text` with its trailing blanks removed.
std::string TrimRight(std::string_view text);
// `text` cut or blank-padded to exactly `width` characters.
std::string PadTo(std::string_view text, std::size_t width);

// The column of a centred line in the 28-column message box: (28 - length) / 2
// of the text with trailing blanks removed, halves rounded to the even
// integer (length 13 -> 8, length 15 -> 6); never below 0.
int CentredColumn(std::string_view text);

// floor(amount * 10^decimals) in whole units of that place (decimals 0 to 4).
std::int64_t FloorUnits(FixedAmount amount, int decimals);

// The money text of the portfolio: the amount cut down (towards minus
// infinity) to `decimals` places, as a number text with a blank or minus in
// front, and always at least two decimals ("12.5" -> " 12.50",
// ".5" -> " .50", 25 -> " 25.00", -3.456 -> "-3.46", 27.125 with three
// decimals -> " 27.125").
std::string ShowMoney(FixedAmount amount, int decimals = 2);

// A number text right-aligned in `width`. One too long for it is never cut
// (that would show another number): it is written in powers of ten with as
// many digits as fit (" 100000000" in 8 becomes " 1.00E+8").
std::string FittedNumber(std::string_view numberText, std::size_t width);

}  // namespace stock
