// The portfolio screen's arithmetic and texts: money text, valuation, rows
// and the totals line.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "stock/folio/folio_app.h"

namespace stock {
namespace {

// Turns decimal text into a FixedAmount. A text that does not parse fails the test with that text
// in the message, but the test goes on, so a later mismatch may only follow from it.
FixedAmount Amount(const char* text) {
  FixedAmount a;
  EXPECT_TRUE(FixedAmount::FromText(text, a)) << text;
  return a;
}

// Builds a holding with a fixed purchase date. The order is shares, gross price, last price,
// dividends, commission, which is not the order of a row's columns, where commission stands before
// the price.
Holding Held(const char* name, float shares, const char* gross, const char* last, const char* dividends = "0",
             const char* commission = "0") {
  Holding h;
  h.stockName = name;
  h.purchaseDate = "01/15/92";
  h.shares = shares;
  h.grossPrice = Amount(gross);
  h.lastPrice = Amount(last);
  h.dividends = Amount(dividends);
  h.commission = Amount(commission);
  return h;
}

// Cutting goes down, not towards zero: 12.349 shows 12.34, but -3.456 shows -3.46 and -0.001 shows
// -.01. A number that is not negative keeps a blank where the minus would stand. With three
// decimals the third is shown only when it is not zero, so 27.1 gives 27.10 and 27.125 stays
// whole. The zero before the point is dropped except for 0 itself.
TEST(FolioMoneyText, CutsTowardsMinusInfinityAndShowsCents) {
  struct Case {
    const char* amount;
    int decimals;
    const char* shown;
  } cases[] = {
      {"12.5", 2, " 12.50"},    {"0.5", 2, " .50"},      {"25", 2, " 25.00"},     {"0", 2, " 0.00"},
      {"-3.456", 2, "-3.46"},   {"12.349", 2, " 12.34"}, {"-0.001", 2, "-.01"},   {"27.125", 3, " 27.125"},
      {"27.1259", 3, " 27.125"}, {"27.1", 3, " 27.10"},   {"1234.5678", 2, " 1234.56"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShowMoney(Amount(c.amount), c.decimals), c.shown) << c.amount;
}

TEST(FolioValuation, OneHoldingWithDividends) {
  // 10 shares for 100 including commission, last price 12, dividends 5.
  Holding h = Held("ACME", 10, "100", "12", "5", "7");
  // The value is 10 * 12 + 5 = 125, and the gain (125 - 100) / 100 = 25 percent. The commission of
  // 7 is already part of the 100 and must not be taken off again.
  HoldingValuation v = ValueHolding(h);
  ASSERT_TRUE(v.counted);
  EXPECT_EQ(v.value, FixedAmount::FromWhole(125));
  EXPECT_EQ(v.percentage, FixedAmount::FromWhole(25));

  std::string row = HoldingRow(h, v);
  ASSERT_EQ(row.size(), 71u);
  // The columns are name 12, date 8, shares 8, commission 9, price 9, dividends 8, last price 8
  // and percentage 9, which makes 71 characters. The offsets used by the tests below follow from
  // these widths.
  EXPECT_EQ(row, "ACME        01/15/92      10     7.00   100.00    5.00   12.00    25.00");

  PortfolioTotals totals;
  PortfolioRows({h}, totals);
  // Starts with the opposite of the expected answer, so the check proves that TotalsLine sets the
  // flag itself.
  bool loss = true;
  EXPECT_EQ(TotalsLine(totals, loss), "$25.00    25.00%");
  EXPECT_FALSE(loss);
}

TEST(FolioValuation, LossIsCutAwayFromZero) {
  // Value 87.655 against a cost of 100: a loss of 12.345.
  PortfolioTotals totals;
  PortfolioRows({Held("ACME", 1, "100", "87.655")}, totals);
  bool loss = false;
  // 87.655 - 100 = -12.345, and cutting downwards gives -12.35 for the money and, with a cost of
  // 100, for the percentage too. The minus stands before the dollar sign.
  EXPECT_EQ(TotalsLine(totals, loss), "-$12.35   -12.35%");
  EXPECT_TRUE(loss);
}

TEST(FolioValuation, HoldingsWithoutSharesOrPriceStayOutOfTheTotals) {
  // Only A counts. B has no shares, C cost nothing and D has a negative cost, so no percentage can
  // be worked out for them. B's dividends of 9 stay out of the total as well.
  std::vector<Holding> holdings = {Held("A", 10, "100", "12"), Held("B", 0, "50", "3", "9"),
                                   Held("C", 5, "0", "3"), Held("D", 5, "-2", "3")};
  PortfolioTotals totals;
  std::vector<std::string> rows = PortfolioRows(holdings, totals);
  EXPECT_EQ(totals.totalValue, FixedAmount::FromWhole(120));
  EXPECT_EQ(totals.totalCost, FixedAmount::FromWhole(100));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].substr(62), "    20.00");
  // Holdings that are not counted still get a row, with the nine characters of the percentage left
  // blank instead of a zero.
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i].substr(62), std::string(9, ' ')) << rows[i];

  // Nothing counted: no totals line at all.
  PortfolioTotals none;
  PortfolioRows({holdings[1], holdings[2]}, none);
  bool loss = true;
  // The flag goes in as true and must come back false even though there is no line to show.
  EXPECT_EQ(TotalsLine(none, loss), "");
  EXPECT_FALSE(loss);
}

TEST(FolioValuation, LongNamesKeepTheirFirstCharactersLongDatesAndNumbersAFormThatFits) {
  // The name has 14 characters for a column of 12. The price text 1234567.50 is too long for its
  // 9, while 1234567 shares just fit their 8 with the leading blank.
  Holding h = Held("AVERYLONGNAME1", 1234567, "1234567.5", "1.5");
  h.purchaseDate = "12/31/1992";
  std::string row = HoldingRow(h, ValueHolding(h));
  ASSERT_EQ(row.size(), 71u);
  EXPECT_EQ(row.substr(0, 12), "AVERYLONGNAM");
  EXPECT_EQ(row.substr(12, 8), "12/31/92") << "not 12/31/19, another date";
  EXPECT_EQ(row.substr(20, 8), " 1234567");
  EXPECT_EQ(row.substr(37, 9), " 1.235E+6") << "never the first digits of another number";

  // Nine digits of shares and dividends of 123456.78 both overflow their 8 characters, so each
  // takes the power of ten form with as many digits as the column leaves room for.
  Holding big = Held("BIG", 100000000, "100", "1.5", "123456.78");
  row = HoldingRow(big, ValueHolding(big));
  ASSERT_EQ(row.size(), 71u);
  EXPECT_EQ(row.substr(20, 8), " 1.00E+8");
  EXPECT_EQ(row.substr(46, 8), " 1.23E+5");

  // Dates that fit as they are, and text that is no date, are shown as stored.
  for (const auto& [stored, shown] : std::vector<std::pair<std::string, std::string>>{
           {"1/5/2026", "1/5/2026"}, {"5/3/26", "  5/3/26"}, {"1-15-1992", " 1-15-92"}, {"SOMETIME 92", "SOMETIME"}})
    EXPECT_EQ(FittedDate(stored, 8), shown) << stored;
}

TEST(FolioValuation, ANegativeNumberFillingItsColumnKeepsABlankBeforeIt) {
  // Each number column of a row begins with a blank: the first characters of
  // shares, commission, price, dividends, last price and percentage.
  const std::size_t starts[] = {20, 28, 37, 46, 54, 62};
  // These numbers fill their columns exactly: -1234567 has 8 characters, -12345.67 has 9. Without
  // the rule for the blank they would run into the column on their left. The last price is
  // replaced by -123.456, which reaches 8 characters through its third decimal.
  Holding h = Held("NEG", -1234567, "-12345.67", "-1234.56", "-1234.56");
  h.lastPrice = Amount("-123.456");
  const std::string row = HoldingRow(h, ValueHolding(h));
  ASSERT_EQ(row.size(), 71u);
  for (std::size_t at : starts) EXPECT_EQ(row[at], ' ') << "column at " << at << " in \"" << row << "\"";
  EXPECT_EQ(row.substr(20, 8), " -1.2E+6");
  EXPECT_EQ(row.substr(37, 9), " -1.23E+4");
  EXPECT_EQ(row.substr(46, 8), " -1.2E+3");
  EXPECT_EQ(row.substr(54, 8), " -1.2E+2");
  // The same numbers one character shorter stand as they are.
  Holding fits = Held("NEG", -123456, "-1234.56", "-123.45", "-123.45");
  const std::string shorter = HoldingRow(fits, ValueHolding(fits));
  EXPECT_EQ(shorter.substr(20, 8), " -123456");
  EXPECT_EQ(shorter.substr(37, 9), " -1234.56");
  EXPECT_EQ(shorter.substr(46, 8), " -123.45");
}

TEST(FolioValuation, NumbersThatDoNotFitTakeTheirPowerOfTenForm) {
  struct Case {
    const char* text;
    std::size_t width;
    const char* shown;
  } cases[] = {
      {" 12.50", 8, "   12.50"},      {" 100000000", 8, " 1.00E+8"}, {" 100000000", 9, " 1.000E+8"},
      {"-123456789.00", 9, "-1.235E+8"}, {" 99999999.99", 9, " 1.000E+8"}, {" 12345678", 8, " 1.23E+7"},
      {" .000001", 5, " 1E-6"},         {" 5", 1, "*"},
  };
  // The mantissa is rounded, so 99999999.99 carries over to 1.000E+8. FittedNumber by itself lets
  // a minus take the first place, as in -1.235E+8 for width 9, and where no form fits it answers
  // with an asterisk.
  for (const Case& c : cases) EXPECT_EQ(FittedNumber(c.text, c.width), c.shown) << c.text << " in " << c.width;

  // The totals window holds 21 characters: the gain takes the form that fits.
  PortfolioTotals totals;
  // A million shares at 123.45 bought for 1 gain 123449999, which is written as 1.2345E+8 after
  // rounding.
  PortfolioRows({Held("ACME", 1000000, "1", "123.45")}, totals);
  bool loss = true;
  const std::string line = TotalsLine(totals, loss);
  EXPECT_LE(line.size(), 21u) << line;
  EXPECT_EQ(line.substr(0, 10), "$1.2345E+8") << line;
}

}  // namespace
}  // namespace stock
