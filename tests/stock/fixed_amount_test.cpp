/*
 * Checks the decimal arithmetic and number texts that the stock programs use for prices and
 * shares. Amounts are whole counts of ten-thousandths, so 27.125 is 271250 units, and most checks
 * compare units to keep binary rounding out of the result. Conversions from floating values and
 * from text come first, then arithmetic, then the way back to text. The last tests cover the plain
 * number helpers, which work on floating values and strings without the fixed type. Nearly all
 * tests run a table of cases and print the input of a case that fails.
 */
#include "stock/common/fixed_amount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "stock/common/number_text.h"

namespace stock {
namespace {

TEST(FixedAmountTest, ConvertsFloatingValuesToTheNearestTenThousandth) {
  struct Case {
    double value;
    std::int64_t units;
  } cases[] = {
      {0.5, 5000},          {12.0, 120000},         {-0.25, -2500},           {0.123456, 1235},
      {-0.123456, -1235},   {0.12344, 1234},        {27.125, 271250},         {0.00004, 0},
      {static_cast<double>(10.1f), 101000},  // the single 10.1f is 10.099999904...
      {static_cast<double>(0.3f), 3000},
      // Near a half unit the decision follows the value itself, not its
      // rounded double product with 10000.
      {0.00025, 3},         // 2.50000000000000005 units
      {0.00035, 3},         // 3.49999999999999996 units, product 3.5 in double
      {-0.00035, -3},       {2.00015, 20002},
  };
  for (const Case& c : cases) EXPECT_EQ(FixedAmount::FromDouble(c.value).Units(), c.units) << c.value;
}

TEST(FixedAmountTest, OddFloatingValuesNeverOverflow) {
  // NaN has no nearest unit and becomes zero, while values too large for the range are clamped and
  // keep their sign.
  EXPECT_EQ(FixedAmount::FromDouble(std::nan("")).Units(), 0);
  FixedAmount big = FixedAmount::FromDouble(1e300);
  FixedAmount small = FixedAmount::FromDouble(-std::numeric_limits<double>::infinity());
  EXPECT_GT(big.Units(), 0);
  EXPECT_LT(small.Units(), 0);
  EXPECT_GT((big + big).Units(), 0);  // the clamp leaves room for a sum
}

TEST(FixedAmountTest, ReadsDecimalTextExactly) {
  // Text is rounded once, from all its digits: 1.23456 is 12345.6 units and gives 12346, while
  // 1.23454999 is 12345.4999 units and gives 12345. Rounding digit by digit would wrongly lift the
  // second to 12346.
  struct Case {
    const char* text;
    bool ok;
    std::int64_t units;
  } cases[] = {
      {"27.125", true, 271250}, {".5", true, 5000},        {"-.5", true, -5000},     {" 12 ", true, 120000},
      {"1.23456", true, 12346}, {"0.00005", true, 1},      {"-0.00005", true, -1},   {"1.23454999", true, 12345},
      {"900", true, 9000000},   {"1e2", true, 1000000},    {"", false, 0},           {"abc", false, 0},
      {"12x", false, 0},        {".", false, 0},           {"1.2.3", false, 0},
  };
  for (const Case& c : cases) {
    // No case expects -7 units, so a call that reports success without setting the amount is
    // caught. After a refusal the amount is not examined.
    FixedAmount a = FixedAmount::FromUnits(-7);
    EXPECT_EQ(FixedAmount::FromText(c.text, a), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(a.Units(), c.units) << c.text;
    }
  }
}

TEST(FixedAmountTest, ArithmeticIsExactAndProductsRound) {
  FixedAmount a = FixedAmount::FromDouble(0.1);
  FixedAmount sum;
  for (int i = 0; i < 10; ++i) sum += a;
  EXPECT_EQ(sum, FixedAmount::FromWhole(1));  // no drift as with binary floats
  EXPECT_EQ(FixedAmount::FromDouble(5.5) - FixedAmount::FromDouble(7.25), FixedAmount::FromDouble(-1.75));
  EXPECT_LT(FixedAmount::FromUnits(-1), FixedAmount());

  // The product of two unit counts is divided by 10000 and rounded: 0.0001 times 0.5 is 1 * 5000 /
  // 10000, half a unit, which becomes 1, while 0.4 gives 0.4 of a unit and becomes 0.
  struct Product {
    double a, b;
    std::int64_t units;
  } products[] = {
      {1.5, 1.5, 22500},   {27.125, 40, 10850000}, {0.0001, 0.5, 1},  // a half unit rounds away from zero
      {-0.0001, 0.5, -1},  {0.0001, 0.4, 0},      {-3, 2.5, -75000},
  };
  for (const Product& p : products) {
    EXPECT_EQ((FixedAmount::FromDouble(p.a) * FixedAmount::FromDouble(p.b)).Units(), p.units) << p.a << "*" << p.b;
  }
  EXPECT_EQ((FixedAmount::FromWhole(10) / FixedAmount::FromWhole(3)).Units(), 33333);
  // Two thirds are 6666.67 units and round up to 6667, so quotients are rounded and not cut off.
  EXPECT_EQ((FixedAmount::FromWhole(2) / FixedAmount::FromWhole(3)).Units(), 6667);
  // Dividing by zero gives zero, so a caller need not test the divisor first but cannot tell this
  // result from a true zero.
  EXPECT_EQ((FixedAmount::FromWhole(2) / FixedAmount()).Units(), 0);
}

TEST(FixedAmountTest, NumberText) {
  // Text keeps a leading blank where a minus sign would stand, and BareText drops it. Neither
  // writes a zero before the decimal point.
  struct Case {
    double value;
    const char* text;
    const char* bare;
  } cases[] = {
      {0.5, " .5", ".5"},       {12, " 12", "12"},          {-0.25, "-.25", "-.25"},
      {0, " 0", "0"},           {12.5, " 12.5", "12.5"},    {1234.0001, " 1234.0001", "1234.0001"},
      {-3, "-3", "-3"},         {0.0001, " .0001", ".0001"}, {-12.34, "-12.34", "-12.34"},
      {27.125, " 27.125", "27.125"},
  };
  for (const Case& c : cases) {
    FixedAmount a = FixedAmount::FromDouble(c.value);
    EXPECT_EQ(a.Text(), c.text) << c.value;
    EXPECT_EQ(a.BareText(), c.bare) << c.value;
  }
}

TEST(NumberTextTest, SignificantDigits) {
  // The digit count covers the whole number, not the decimals: 12345678 with 7 digits becomes
  // 12345680, a zero filling the lost place. The single 0.1f shows as .1 with 7 digits, but its
  // binary error appears with 16.
  struct Case {
    double value;
    int digits;
    const char* text;
  } cases[] = {
      {0.5, 7, ".5"},
      {40, 7, "40"},
      {27.125, 7, "27.125"},
      {static_cast<double>(0.1f), 7, ".1"},
      {static_cast<double>(0.1f), 16, ".1000000014901161"},
      {900.1, 16, "900.1"},
      {-0.25, 7, "-.25"},
      {1234567.8, 7, "1234568"},
      {12345678, 7, "12345680"},
      {0.000012345, 7, ".000012345"},
      {9.9999999, 7, "10"},
      {0, 7, "0"},
      {static_cast<double>(33.33f), 7, "33.33"},
  };
  for (const Case& c : cases) EXPECT_EQ(SignificantText(c.value, c.digits), c.text) << c.value;
  EXPECT_EQ(SingleText(10.5f), " 10.5");
  EXPECT_EQ(SingleText(-2.5f), "-2.5");
  EXPECT_EQ(SingleText(0.f), " 0");
  // This form adds a trailing blank as well as the sign place.
  EXPECT_EQ(NumericPrintText(3), " 3 ");
  EXPECT_EQ(NumericPrintText(44), " 44 ");
  EXPECT_EQ(SignedIntText(57), " 57");
}

TEST(NumberTextTest, FieldValues) {
  // Blanks are skipped even between digits, so "1 2" reads as 12, and reading stops at a second
  // decimal point. FixedAmount::FromText refuses "1.2.3" outright.
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"  12.5   ", 12.5}, {"", 0}, {"         ", 0}, {"1 2", 12}, {"1.2.3", 1.2}, {".", 0}, {".25", 0.25},
      {"0010", 10},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ValueOfText(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberTextTest, CentredColumnRoundsHalvesToEven) {
  // The expected columns are half of 28 less the text length: 13 characters give 7.5 and so 8,
  // while 15 give 6.5 and so 6. Text of 30 characters would come to -1 and is held at 0.
  struct Case {
    std::string text;
    int column;
  } cases[] = {
      {"", 14},
      {"Previous High", 8},       // 7.5 -> 8
      {"Current Entry", 8},       // 7.5 -> 8
      {std::string(15, 'x'), 6},  // 6.5 -> 6
      {"Current High Entry", 5},
      {"NO ZERO VALUES", 7},
      {" 10.5", 12},              // 11.5 -> 12
      {"ab   ", 13},              // trailing blanks do not count
      {std::string(30, 'x'), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CentredColumn(c.text), c.column) << '"' << c.text << '"';
}

}  // namespace
}  // namespace stock
