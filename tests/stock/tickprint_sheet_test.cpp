// The trading sheet's text: its rows worked out by hand for a small fixture,
// the change, the date mark and the last signal from tables of cases, the
// holdings matched by name, and the page breaks of a full database.
#include <gtest/gtest.h>

#include "kits/codepage/cp437.h"
#include "stock/tickprint/trading_sheet.h"

namespace stock {
namespace {

// Builds one day's record. Both indices start out equal to the close, so a stock that sets nothing
// else shows its close in both index columns, as ZETA does with 7.50.
PriceRecord Day(const char* date, float high, float low, float close, float volume, int signal = SignalNone) {
  PriceRecord r;
  r.date = date;
  // The date is held at a fixed width: a shorter text is filled with spaces, a longer one would be
  // cut.
  r.date.resize(DateWidth, ' ');
  r.high = high, r.low = low, r.close = close, r.volume = volume;
  r.longIndex = r.shortIndex = close;
  r.signal = static_cast<std::int16_t>(signal);
  return r;
}

// Builds a stock as it stands right after being added: the newest day is last in the window and
// the days before it are fillers. Tests that need a real earlier day overwrite a filler.
SheetStock Stock(const char* name, const PriceRecord& newest) {
  SheetStock s;
  s.header.name = name;
  s.header.name.resize(NameWidth, ' ');
  s.header.longLength = 12, s.header.shortLength = 5, s.header.chordLength = 3;
  s.header.startSignal = SignalBuy;
  s.days = PrepareNewWindow(newest);
  // Set again after the window is prepared, so the newest day carries exactly the signal the
  // caller asked for, including none.
  s.days[WindowDays - 1].signal = newest.signal;
  return s;
}

Holding Bought(const char* name, float shares, int commission, int gross, const char* last) {
  Holding h;
  h.stockName = name;
  h.purchaseDate = "01/15/92";
  h.shares = shares;
  h.commission = FixedAmount::FromWhole(commission);
  h.grossPrice = FixedAmount::FromWhole(gross);
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value. A price text that does not parse still fails the test.
  EXPECT_TRUE(FixedAmount::FromText(last, h.lastPrice));
  return h;
}

// ACME posted for the trading date with a buy, a day before it; ZETA added
// on an earlier day and never posted since.
TradingSheet Sheet() {
  TradingSheet sheet;
  sheet.tradingDate = "03/16/92";
  sheet.printed = {1992, 3, 16, 18, 30, 5};
  SheetStock acme = Stock("ACME", Day("03/16/92", 12.2f, 11.4f, 11.83f, 7001, SignalBuy));
  // Replaces the filler before the newest day with a real one. Its close of 11.0 is what the
  // change of +.83 is measured from, and its sell must lose to the newer buy as the last signal.
  acme.days[98] = Day("03/13/92", 11.5f, 10.9f, 11.0f, 5200, SignalSell);
  // Two different values, so that swapped index columns would show.
  acme.days[99].longIndex = 11.5f;
  acme.days[99].shortIndex = 11.71f;
  sheet.stocks.push_back(acme);
  sheet.stocks.push_back(Stock("ZETA", Day("3 /9 /92", 7.5f, 7.5f, 7.5f, 0)));
  sheet.portfolio.state = SheetPortfolio::State::Read;
  // One holding for each way of finding a price: ACME is matched to a stock, OLD has no stock and
  // falls back on its own last price, and ZETA has a stock but no gross price.
  sheet.portfolio.holdings = {Bought("ACME", 40, 20, 900, "11.5"), Bought("OLD", 10, 5, 120, "11.5"),
                              Bought("ZETA", 7, 0, 0, "7.5")};
  sheet.portfolio.holdings[0].dividends = FixedAmount::FromWhole(3);
  return sheet;
}

// Splits at CR LF. A closing line end adds no empty line, and a tail without one still counts as a
// line: "a\r\nb" gives "a" and "b". In that last case the position moves past the end of the text,
// which stops the loop.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The lines of the printer's text, as UTF-8.
std::vector<std::string> Lines(const std::string& cp437) { return LinesOf(codepage::Cp437TextToUtf8(cp437)); }

// Characters of a UTF-8 line.
std::size_t Width(const std::string& line) {
  std::size_t n = 0;
  // Counts the bytes that do not continue a UTF-8 character, those not of the form 10xxxxxx. A box
  // line such as │ takes three bytes and counts once.
  for (char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(TradingSheet, TheRowsOfASmallSheet) {
  const std::string text = TradingSheetText(Sheet());
  const std::vector<std::string> lines = Lines(text);
  const std::string all = codepage::Cp437TextToUtf8(text);
  const char* const expected[] = {
      "THE MARKETEER TRADING SHEET FOR 03/16/92             printed 03-16-1992 18:30:05",
      "│STOCK     │LAST DAY │     HIGH│      LOW│    CLOSE│   CHANGE│    VOLUME│SIGNAL│",
      // 11.83 - 11 = .83 up; a buy on the day.
      "│ACME      │03/16/92 │    12.20│    11.40│    11.83│     +.83│      7001│ BUY  │",
      // The day before is a filler day of the new stock: no change to show.
      "│ZETA      │  3/9/92*│     7.50│     7.50│     7.50│         │         0│      │",
      "* the stock's newest day is not the trading date 03/16/92",
      "│STOCK     │ LONG INDEX│SHORT INDEX│LONG/SHORT/CHORD│LAST SIGNAL        │",
      "│ACME      │      11.50│      11.71│ 12 / 5 / 3     │ BUY  03/16/92     │",
      // The filler days' buy has no date.
      "│ZETA      │       7.50│       7.50│ 12 / 5 / 3     │ BUY               │",
      "│STOCK     │BOUGHT  │    SHARES│PAID/SHARE│    CLOSE│      VALUE│  GAIN/LOSS│",
      // (900 - 20) / 40 = 22 paid; 40 * 11.83 + 3 = 476.20; 476.20 - 900.
      "│ACME      │01/15/92│        40│     22.00│    11.83│     476.20│    -423.80│",
      // No stock OLD: its own last price, 10 * 11.5 = 115.
      "│OLD       │01/15/92│        10│     11.50│   11.50*│     115.00│      -5.00│",
      // No gross price: not valued, not in the totals.
      "│ZETA      │01/15/92│         7│      0.00│     7.50│           │           │",
      "│TOTAL     │        │          │          │         │     591.20│    -428.80│",
      "* the tracker holds no stock of that name: the portfolio's last price is used",
      // 591.20 / 1020 - 1 = -42.039%, cut down to the cent.
      "The holdings cost 1020.00 and are worth 591.20: a loss of 428.80 (-42.04%).",
  };
  // Each line is looked for anywhere in the sheet, so this checks the exact text of the rows but
  // not their order.
  for (const char* line : expected) EXPECT_TRUE(HasLine(lines, line)) << line << "\n" << all;
  for (const std::string& line : lines) EXPECT_LE(Width(line), 80u) << line;
  // The sheet ends with a form feed and a line end, three bytes. As the first form feed found is
  // also that last one, there is no page break inside the sheet.
  EXPECT_EQ(text.substr(text.size() - 3), "\f\r\n");
  EXPECT_EQ(text.find('\f'), text.size() - 3) << "one page";
}

TEST(TradingSheet, WhatStandsInPlaceOfTheHoldings) {
  struct Case {
    SheetPortfolio::State state;
    std::vector<Holding> holdings;
    const char* says;
  } cases[] = {
      {SheetPortfolio::State::Absent, {}, "There is no portfolio: the stock folder holds no folio.dat."},
      {SheetPortfolio::State::Unreadable, {}, "The holdings are left out: folio.dat, line 2: no such field."},
      {SheetPortfolio::State::Read, {}, "The portfolio holds no purchases."},
  };
  for (const Case& c : cases) {
    TradingSheet sheet = Sheet();
    sheet.portfolio.state = c.state;
    sheet.portfolio.holdings = c.holdings;
    // The error is set in every case, but only the Unreadable one may show it. The sheet adds the
    // full stop itself.
    sheet.portfolio.error = "folio.dat, line 2: no such field";
    const std::vector<std::string> lines = Lines(TradingSheetText(sheet));
    EXPECT_TRUE(HasLine(lines, c.says)) << c.says;
    EXPECT_FALSE(HasLine(lines, "│STOCK     │BOUGHT  │    SHARES│PAID/SHARE│    CLOSE│      VALUE│  GAIN/LOSS│"));
  }
  TradingSheet empty = Sheet();
  empty.stocks.clear();
  EXPECT_TRUE(HasLine(Lines(TradingSheetText(empty)), "The tracker holds no stocks."));
}

TEST(TradingSheet, TheChangeTheDateMarkAndTheLastSignal) {
  // Only the newest day is real at this point. The loop below then puts a real day before it, and
  // from there on a change is shown.
  SheetStock s = Stock("ACME", Day("03/16/92", 12, 11, 11.5f, 100));
  EXPECT_FALSE(ChangeText(s.days).has_value()) << "the day before is a filler day";
  struct ChangeCase {
    float before, now;
    const char* shown;
  } changes[] = {{11, 11.5f, "+.50"}, {12.25f, 11.5f, "-.75"}, {11.5f, 11.5f, " 0.00"}, {5, 15.1234f, "+10.1234"}};
  // A change below one has no leading zero, no change has a blank in place of the sign, and
  // decimals beyond the cent are kept: 15.1234 - 5 shows as +10.1234.
  for (const ChangeCase& c : changes) {
    s.days[98] = Day("03/13/92", 13, 10, c.before, 1);
    s.days[99].close = c.now;
    EXPECT_EQ(ChangeText(s.days).value_or("none"), c.shown) << c.before << " to " << c.now;
  }

  struct DateCase {
    const char* day;
    const char* trading;
    bool posted;
  } dates[] = {{"03/16/92", "03/16/92", true}, {"3 /6 /92", "03/06/92", true}, {"03/16/92", "03/17/92", false},
               {"        ", "03/16/92", false}, {"--/--/--", "--/--/--", true}};
  // Dates match by the day they stand for, so "3 /6 /92" equals 03/06/92. A blank date never
  // matches a real one, while two identical texts match even when they are no date.
  for (const DateCase& c : dates)
    EXPECT_EQ(PostedForTradingDate(Day(c.day, 1, 1, 1, 1), c.trading, 1992), c.posted) << c.day << " " << c.trading;

  SheetStock t = Stock("ACME", Day("03/16/92", 12, 11, 11.5f, 100));
  // Overwrites the whole window, fillers included, so that no day carries a signal and only the
  // header's startSignal is left to report.
  for (PriceRecord& d : t.days) d = Day("03/01/92", 1, 1, 1, 1);
  t.days[0].date = "02/01/92";
  t.header.startSignal = SignalSell;
  EXPECT_EQ(LastSignalText(t), "SELL before 02/01/92") << "no signal in the window: the one in force before it";
  // Signals are now added from older to newer days. The one nearest the end of the window must
  // win: day 70 over day 40, then day 71 over day 70. The blank inside "2 /20/92" is dropped when
  // shown.
  t.days[40].signal = SignalBuy;
  t.days[40].date = "02/10/92";
  t.days[70].signal = SignalSell;
  t.days[70].date = "2 /20/92";
  EXPECT_EQ(LastSignalText(t), "SELL 2/20/92");
  t.days[71].signal = SignalBuy;
  t.days[71].date = "02/21/92";
  EXPECT_EQ(LastSignalText(t), "BUY  02/21/92");
}

TEST(TradingSheet, AFullDatabaseRunsOverPagesWithItsTablesClosedAndOpenedAgain) {
  TradingSheet sheet = Sheet();
  sheet.stocks.clear();
  sheet.portfolio.holdings.clear();
  for (int i = 0; i < MaxStocks; ++i) {
    const std::string name = "S" + std::to_string(i);
    sheet.stocks.push_back(Stock(name.c_str(), Day("03/16/92", 12, 11, 11.5f, 100)));
  }
  // All the holdings name S1, a stock that exists, so each takes one row and the number of rows
  // can be foretold.
  for (int i = 0; i < MaxHoldings; ++i) sheet.portfolio.holdings.push_back(Bought("S1", 10, 1, 100, "9"));
  const std::string text = codepage::Cp437TextToUtf8(TradingSheetText(sheet));
  std::vector<std::string> pages;
  // Steps over the three bytes of each page end. Text after the last page end would find no
  // further one and fail the assertion, so the sheet must finish with a complete page.
  for (std::size_t at = 0, end; at < text.size(); at = end + 3) {
    end = text.find("\f\r\n", at);
    ASSERT_NE(end, std::string::npos);
    pages.push_back(text.substr(at, end - at));
  }
  ASSERT_GE(pages.size(), 4u);
  int rows = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const std::vector<std::string> lines = LinesOf(pages[p]);
    // Strictly fewer lines than SheetPageLines, so a page that fills the limit exactly already
    // fails.
    EXPECT_LT(static_cast<int>(lines.size()), SheetPageLines) << "page " << p + 1;
    if (p > 0) {
      EXPECT_EQ(lines[0], "TRADING SHEET FOR 03/16/92, continued (page " + std::to_string(p + 1) + ")");
    }
    // Counts table tops against table bottoms. The value may only move between 0 and 1, so tables
    // are never nested or closed twice, and it must be back at 0 when the page ends.
    int open = 0;
    for (const std::string& line : lines) {
      if (line.rfind("┌", 0) == 0) ++open;
      if (line.rfind("└", 0) == 0) --open;
      EXPECT_GE(open, 0);
      EXPECT_LE(open, 1);
      // Headings are repeated when a table goes on over a page, and the total is no holding, so
      // neither counts as a row. The stock names S0, S1 and so on cannot be mistaken for them.
      if (line.rfind("│STOCK", 0) == 0 || line.rfind("│TOTAL", 0) == 0) continue;
      if (line.rfind("│", 0) == 0) ++rows;
    }
    EXPECT_EQ(open, 0) << "every table on page " << p + 1 << " is closed on it";
  }
  // Each stock has a row in the price table and another in the index table, and each holding has
  // one. A row lost or doubled at a page break changes the sum.
  EXPECT_EQ(rows, MaxStocks + MaxStocks + MaxHoldings);
}

}  // namespace
}  // namespace stock
