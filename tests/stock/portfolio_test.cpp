/*
 * Checks the text form of holdings, the parser that reads it back and the operations that keep
 * folio.dat in step with the list in memory. Bought supplies one standard purchase, which the
 * tests change a field at a time, and HoldingFromNew turns it into the stored kind. Text tests
 * hand strings straight to ParsePortfolio. File tests first make a TempDir and then call the read,
 * save, insert and delete functions, which take no path, so the directory must exist before those
 * calls and outlive them.
 */
#include "stock/common/portfolio.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace stock {
namespace {

// The figures give a whole price per share, (900 - 20) / 40 = 22. Dividends are not set and show
// as the last 0 of the written line.
NewHolding Bought(const std::string& name, const std::string& date = "01/15/92") {
  NewHolding n;
  n.stockName = name;
  n.purchaseDate = date;
  n.shares = 40;
  n.commission = 20;
  n.grossPrice = 900;
  n.lastPrice = FixedAmount::FromDouble(27.125);
  return n;
}

// Joins name and date so that two purchases of one stock stay apart when an order is compared.
std::vector<std::string> Names(const std::vector<Holding>& holdings) {
  std::vector<std::string> names;
  for (const Holding& h : holdings) names.push_back(h.stockName + "@" + h.purchaseDate);
  return names;
}

TEST(PortfolioTest, LineForms) {
  EXPECT_EQ(NewHoldingLine(Bought("ACME")), "\"ACME\",\"01/15/92\",40,20,900,27.125,0");
  EXPECT_EQ(HoldingLine(HoldingFromNew(Bought("ACME"))), "\"ACME\",\"01/15/92\",40,20,900,27.125,0");

  // The digits depend on the type the writer holds.
  NewHolding odd = Bought("ODD");
  odd.shares = 1.0 / 3;
  odd.commission = 0.1;
  odd.grossPrice = 1234.56789;
  odd.lastPrice = FixedAmount::FromDouble(0.5);
  // NewHolding keeps the shares with double precision, so a third shows sixteen digits and the
  // gross price all its five decimals. No zero goes before the point.
  EXPECT_EQ(NewHoldingLine(odd), "\"ODD\",\"01/15/92\",.3333333333333333,.1,1234.56789,.5,0");
  // Conversion to a Holding costs digits: the shares keep seven, and the gross price is rounded to
  // four decimals, 1234.56789 to 1234.5679.
  EXPECT_EQ(HoldingLine(HoldingFromNew(odd)), "\"ODD\",\"01/15/92\",.3333333,.1,1234.5679,.5,0");

  Holding negative = HoldingFromNew(Bought("NEG"));
  negative.dividends = FixedAmount::FromDouble(-0.25);
  EXPECT_EQ(HoldingLine(negative), "\"NEG\",\"01/15/92\",40,20,900,27.125,-.25");

  // A double quote inside the name would end the quoted field early, so the writer puts an
  // apostrophe in its place.
  Holding quoted = HoldingFromNew(Bought("A\"B"));
  EXPECT_EQ(HoldingLine(quoted).substr(0, 6), "\"A'B\",");
}

TEST(PortfolioTest, HoldingsMatchTheirStockAsTheFileKeepsTheName) {
  // Blanks at either end do not count, so a padded name still finds its stock.
  EXPECT_TRUE(SameStockName("ACME", "ACME      "));
  EXPECT_TRUE(SameStockName(" ACME ", "ACME"));
  EXPECT_TRUE(SameStockName("A'B", "A\"B"));
  // Takes the name out of a written line, past its opening quote, to show that a holding read back
  // from the file still matches the stock whose name has the double quote.
  EXPECT_TRUE(SameStockName(HoldingLine(HoldingFromNew(Bought("A\"B"))).substr(1, 3), "A\"B"));
  EXPECT_FALSE(SameStockName("ACME", "ACM"));
  EXPECT_FALSE(SameStockName("acme", "ACME"));
}

TEST(PortfolioTest, PurchasePricePerShare) {
  Holding h = HoldingFromNew(Bought("ACME"));
  EXPECT_EQ(PurchasePricePerShare(h), FixedAmount::FromWhole(22));
  // With no gross price the result is zero, not the (0 - 20) / 40 = -0.5 that the formula would
  // give.
  h.grossPrice = FixedAmount();
  EXPECT_EQ(PurchasePricePerShare(h), FixedAmount());
  h = HoldingFromNew(Bought("ACME"));
  // Zero shares must not reach the division; the price is zero here too.
  h.shares = 0;
  EXPECT_EQ(PurchasePricePerShare(h), FixedAmount());
  h = HoldingFromNew(Bought("ACME"));
  h.shares = 3;
  // Units are ten-thousandths, so 293.3333 is held as 2933333.
  EXPECT_EQ(PurchasePricePerShare(h).Units(), 2933333);  // 880 / 3
}

TEST(PortfolioTest, ReadsWhatItWrites) {
  std::vector<Holding> holdings = {HoldingFromNew(Bought("AB")), HoldingFromNew(Bought("ABD", "2-3-91"))};
  // Uses all four decimals an amount can hold, so any loss in writing or reading would show in the
  // comparison.
  holdings[1].dividends = FixedAmount::FromDouble(12.3456);
  holdings[1].shares = 1234567;
  std::string text = PortfolioText(holdings);
  // The first line is the number of holdings, which the parser relies on to know how many records
  // follow.
  EXPECT_EQ(text.substr(0, 3), "2\r\n");
  std::vector<Holding> back;
  std::string error;
  ASSERT_TRUE(ParsePortfolio(text, back, error)) << error;
  EXPECT_EQ(back, holdings);

  // Blanks before fields, bare line feeds and fields spread over lines.
  ASSERT_TRUE(ParsePortfolio(" 1\n \"X Y\" , \"1/1/92\",\n 10 ,1.5,\n100,2,0\n", back, error)) << error;
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].stockName, "X Y");
  EXPECT_EQ(back[0].shares, 10);
  EXPECT_EQ(back[0].commission, FixedAmount::FromDouble(1.5));
  EXPECT_EQ(back[0].lastPrice, FixedAmount::FromWhole(2));

  // A count of zero ends the reading, so the text after it is not looked at. The list still held a
  // holding from the parse before and must come back empty.
  ASSERT_TRUE(ParsePortfolio("0\r\nanything at all", back, error)) << error;
  EXPECT_TRUE(back.empty());
}

TEST(PortfolioTest, BadFilesGiveErrorsAndKeepTheList) {
  const std::string line = "\"A\",\"1/1/92\",4,1,2,3,0\r\n";
  struct Case {
    std::string text;
    const char* what;
  } cases[] = {
      {"3\r\n" + line + line, "ends after 2 of 3"},
      {"1\r\n\"A\",\"1/1/92\",4x,1,2,3,0\r\n", "shares"},
      {"1\r\n\"A\",\"1/1/92\",1e63,1,2,3,0\r\n", "shares"},  // beyond a single's range
      {"1\r\n\"A\",\"1/1/92\",4,1,two,3,0\r\n", "gross price"},
      {"1\r\n\"A\",\"1/1/92\",4,1,2,3,\r\n", "ends after 0 of 1"},
      {"x\r\n", "line 1"},
      {"", "empty"},
      {"101\r\n", "at most 100"},
      {"1\r\n\"A\",\"1/1/92\",-4,1,2,3,0\r\n", "line 2: the shares of holding 1 (A) cannot be negative"},
      {"2\r\n" + line + "\"B\",\"1/1/92\",4,-1,2,3,0\r\n", "line 3: the commission of holding 2 (B) cannot be negative"},
      {"1\r\n\"A\",\"1/1/92\",4,1,-2,3,0\r\n", "gross price of holding 1 (A) cannot be negative"},
      {"1\r\n\"A\",\"1/1/92\",4,1,2,-3,0\r\n", "last price of holding 1 (A) cannot be negative"},
      // Names and dates are checked for form and length.
      {"1\r\n\"1\",\"1\",4,1,2,3,0\r\n", "line 2: the purchase date of holding 1 is not a date as MM/DD/YY: \"1\""},
      {"1\r\n\"A\",\"99/99/99\",4,1,2,3,0\r\n", "the purchase date of holding 1 is no day of the calendar"},
      {"1\r\n\"A\",\"02/29/93\",4,1,2,3,0\r\n", "the purchase date of holding 1 is no day of the calendar"},
      {"1\r\n\"A\",\"1/1/1992\",4,1,2,3,0\r\n", "is not a date as MM/DD/YY"},
      {"1\r\n\"A\",\"01/15/92x\",4,1,2,3,0\r\n", "is not a date as MM/DD/YY"},
      {"1\r\n\"\",\"1/1/92\",4,1,2,3,0\r\n", "the stock name of holding 1 is empty"},
      {"1\r\n\"ELEVENCHARS\",\"1/1/92\",4,1,2,3,0\r\n", "stock name of holding 1 is longer than a stock name"},
      {"1\r\n\"A\x1b[2J\",\"1/1/92\",4,1,2,3,0\r\n", "holds a control character: \"A?[2J\""},
      {"1\r\n\"" + std::string(2 << 20, 'N') + "\r\n\",\"1/1/92\",4,1,2,3,0\r\n", "stock name of holding 1 does not end on its line"},
      {"1\r\n\"A\",\"1/1/92\r\n\",4,1,2,3,0\r\n", "purchase date of holding 1 does not end on its line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts with a holding of its own, since a failed parse must leave the caller's list alone
    // even when good records came before the fault, as in the first case.
    std::vector<Holding> holdings = {HoldingFromNew(Bought("KEEP"))};
    std::string error;
    EXPECT_FALSE(ParsePortfolio(c.text, holdings, error));
    EXPECT_NE(error.find(c.what), std::string::npos) << error;
    EXPECT_NE(error.find("folio.dat"), std::string::npos) << error;
    ASSERT_EQ(holdings.size(), 1u);
    EXPECT_EQ(holdings[0].stockName, "KEEP");
  }
}

// What the screens write is taken back: a blank date, one-digit month and
// day, dashes, a name of ten characters and the last years of the rule.
TEST(PortfolioTest, DatesAndNamesTheScreensWriteAreTaken) {
  // The date may be blank although the name may not. 02/29/96 passes because 1996 is a leap year,
  // while the bad files above have 02/29/93 refused.
  for (const char* date : {"", "1/1/92", "01-15-92", "12/31/68", "01/01/69", "02/29/96"}) {
    std::vector<Holding> holdings;
    std::string error;
    EXPECT_TRUE(ParsePortfolio("1\r\n\"TENCHARSXY\",\"" + std::string(date) + "\",4,1,2,3,0\r\n", holdings, error))
        << date << ": " << error;
  }
}

// folio.dat has one size limit for every reader: a file past it is refused
// without being read.
TEST(PortfolioTest, AFileLargerThanAnyPortfolioIsRefused) {
  testsupport::TempDir dir;
  // The record in front is valid and the blanks alone equal the limit, so the file is over it by
  // the length of the record.
  dir.Write("folio.dat", "1\r\n\"A\",\"1/1/92\",4,1,2,3,0\r\n" + std::string(MaxPortfolioBytes, ' '));
  std::vector<Holding> holdings;
  std::string error;
  EXPECT_FALSE(ReadPortfolio(holdings, error));
  EXPECT_NE(error.find("folio.dat is larger than 256 KB"), std::string::npos) << error;
}

// Dividends may fall below zero, unlike the shares, commission, gross price and last price, where
// a minus sign is refused.
TEST(PortfolioTest, ANegativeDividendIsTaken) {
  std::vector<Holding> holdings;
  std::string error;
  ASSERT_TRUE(ParsePortfolio("1\r\n\"A\",\"1/1/92\",4,1,2,3,-.25\r\n", holdings, error)) << error;
  EXPECT_EQ(holdings[0].dividends, FixedAmount::FromDouble(-0.25));
}

TEST(PortfolioTest, AFileSpelledInOtherCaseIsFound) {
  // Looked for as it is read: FOLIO.DAT is the portfolio, not a missing one.
  testsupport::TempDir dir;
  dir.Write("FOLIO.DAT", PortfolioText({HoldingFromNew(Bought("AB"))}));
  std::vector<Holding> holdings;
  std::string error;
  ASSERT_TRUE(ReadPortfolio(holdings, error)) << error;
  ASSERT_EQ(holdings.size(), 1u);
  EXPECT_EQ(holdings[0].stockName, "AB");
}

TEST(PortfolioTest, FileOperationsKeepNameOrder) {
  testsupport::TempDir dir;
  std::vector<Holding> holdings;
  std::string error;
  // A missing file is an error and not an empty portfolio; an empty one is a file that says 0.
  EXPECT_FALSE(ReadPortfolio(holdings, error));
  EXPECT_NE(error.find("folio.dat"), std::string::npos);

  holdings = {HoldingFromNew(Bought("AB")), HoldingFromNew(Bought("ABD"))};
  ASSERT_TRUE(SavePortfolio(holdings, error)) << error;
  EXPECT_EQ(dir.Read("folio.dat"), PortfolioText(holdings));

  // Returns the index where the holding went, here between AB and ABD. The list and the file
  // change together, with no call to SavePortfolio.
  EXPECT_EQ(InsertHolding(holdings, Bought("ABC", "01/16/92"), error), 1);
  // A second purchase of the same stock is kept as its own entry, after the first.
  EXPECT_EQ(InsertHolding(holdings, Bought("ABC", "01/17/92"), error), 2);
  EXPECT_EQ(InsertHolding(holdings, Bought("abc"), error), 4);  // lower case after upper case
  EXPECT_EQ(InsertHolding(holdings, Bought("A"), error), 0);
  std::vector<std::string> expected = {"A@01/15/92", "AB@01/15/92", "ABC@01/16/92", "ABC@01/17/92", "ABD@01/15/92",
                                       "abc@01/15/92"};
  EXPECT_EQ(Names(holdings), expected);
  std::vector<Holding> onDisk;
  ASSERT_TRUE(ReadPortfolio(onDisk, error)) << error;
  EXPECT_EQ(onDisk, holdings);
  EXPECT_EQ(dir.Read("folio.dat").substr(0, 3), "6\r\n");

  // Index 2 is ABC@01/16/92, the same entry that is erased from the expected names below.
  ASSERT_TRUE(DeleteHolding(holdings, 2, error)) << error;
  ASSERT_TRUE(ReadPortfolio(onDisk, error)) << error;
  expected.erase(expected.begin() + 2);
  EXPECT_EQ(Names(onDisk), expected);
  // Five holdings are left, at 0 to 4, so 5 is just past the end and is refused.
  EXPECT_FALSE(DeleteHolding(holdings, 5, error));

  while (!holdings.empty()) ASSERT_TRUE(DeleteHolding(holdings, 0, error));
  EXPECT_EQ(dir.Read("folio.dat"), "0\r\n");

  // Equal names are no hindrance, so one name is enough to fill the portfolio to its limit.
  for (int i = 0; i < MaxHoldings; ++i) ASSERT_GE(InsertHolding(holdings, Bought("S"), error), 0);
  std::string full = dir.Read("folio.dat");
  // One more than the limit gives -1, and the file must stay exactly as it was.
  EXPECT_EQ(InsertHolding(holdings, Bought("S"), error), -1);
  EXPECT_EQ(dir.Read("folio.dat"), full);
  ASSERT_TRUE(ReadPortfolio(onDisk, error)) << error;
  EXPECT_EQ(onDisk.size(), 100u);
}

}  // namespace
}  // namespace stock
