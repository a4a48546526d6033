/*
 * Turns a gathered TradingSheet into the finished text of the printout, working only from the
 * values in the sheet, without reading files or the clock. TradingSheetText passes one SheetPages
 * through the heading, the two stock tables and the holdings; it carries the page position and the
 * text so far, so the order of the calls is the order on paper. The newest day is the last entry
 * of a stock's window and the day before is the entry ahead of it. The holdings are joined to the
 * stocks by name, to be valued at the newest close.
 */
#include "stock/tickprint/trading_sheet.h"

#include <cstdio>

#include "kits/dos/date_text.h"
#include "kits/text/trim.h"
#include "stock/common/indicators.h"
#include "stock/common/number_text.h"
#include "stock/common/trading_dates.h"
#include "stock/tickprint/sheet_pages.h"

namespace stock {

namespace {

// The prices table fills this width: its eight columns add up to 71, which leaves nine places for
// the rules around and between them. Widening a column there means narrowing another.
constexpr int kSheetWidth = 80;

std::string Trimmed(const std::string& text) { return std::string(text::SpacesTrimmed(text)); }

// The number text of an amount with at least two decimals (" 29.10",
// "-.65", " 5.005"): prices in a column read best with their cents.
std::string PriceText(FixedAmount amount) {
  // " 29" becomes " 29.00". In " 29.1" the point and what follows are 2 characters, so one "0" is
  // added. Texts with more decimals, such as " 5.005", stay as they are.
  std::string text = amount.Text();
  const std::size_t point = text.find('.');
  if (point == std::string::npos) text += ".00";
  else if (text.size() - point == 2) text += "0";
  return text;
}

std::string Price(float value, int width) {
  return FittedNumber(PriceText(FixedAmount::FromFloat(value)), static_cast<std::size_t>(width));
}

std::string Volume(float volume, int width) {
  // Room enough for any float: the largest has 39 digits before the point.
  char text[64];
  std::snprintf(text, sizeof text, " %.0f", static_cast<double>(volume));
  return FittedNumber(text, static_cast<std::size_t>(width));
}

// "+12.50" for a gain, "-3.46" for a loss, " 0.00" for neither.
std::string SignedMoney(FixedAmount amount) {
  std::string text = ShowMoney(amount);
  // The sign replaces the leading blank instead of being put before it, so gains and losses keep
  // the same length.
  if (amount.Units() > 0 && !text.empty() && text[0] == ' ') text[0] = '+';
  return text;
}

void Heading(SheetPages& pages, const TradingSheet& sheet) {
  std::string left = "THE MARKETEER TRADING SHEET FOR " + dos::DateAsTyped(sheet.tradingDate);
  const std::string right = "printed " + dos::DateText(sheet.printed) + " " + dos::TimeText(sheet.printed);
  // Cutting or padding the left part to what the right part leaves makes the line exactly 80 wide,
  // with the print time ending at the right edge.
  left.resize(kSheetWidth - right.size(), ' ');
  pages.Line(left + right);
  pages.Line("");
}

void PricesTable(SheetPages& pages, const TradingSheet& sheet) {
  // The year of printing, not that of the trading date, is what both dates are read with in
  // PostedForTradingDate.
  const int currentYear = sheet.printed.year;
  pages.BeginTable("PRICES OF THE NEWEST DAY", {{"STOCK", 10, false},
                    {"LAST DAY", 9, false},
                    {"HIGH", 9, true},
                    {"LOW", 9, true},
                    {"CLOSE", 9, true},
                    {"CHANGE", 9, true},
                    {"VOLUME", 10, true},
                    {"SIGNAL", 6, false}});
  bool anyLate = false;
  for (const SheetStock& s : sheet.stocks) {
    const PriceRecord& newest = s.days[WindowDays - 1];
    const bool posted = PostedForTradingDate(newest, sheet.tradingDate, currentYear);
    anyLate = anyLate || !posted;
    // The star fits because the column is 9 wide and a date such as "03/15/92" takes 8. A new
    // stock with no day before gets an empty change cell.
    pages.Row({TrimRight(s.header.name), dos::DateAsTyped(newest.date) + (posted ? "" : "*"), Price(newest.high, 9),
               Price(newest.low, 9), Price(newest.close, 9), ChangeText(s.days).value_or(""), Volume(newest.volume, 10),
               " " + TrimRight(SignalWord(newest.signal))});
  }
  pages.EndTable();
  // The footnote is printed only when at least one row carries the star.
  if (anyLate) pages.Line("* the stock's newest day is not the trading date " + dos::DateAsTyped(sheet.tradingDate));
  pages.Line("");
}

void IndexesTable(SheetPages& pages, const TradingSheet& sheet) {
  pages.BeginTable("INDEXES OF THE NEWEST DAY", {{"STOCK", 10, false},
                    {"LONG INDEX", 11, true},
                    {"SHORT INDEX", 11, true},
                    {"LONG/SHORT/CHORD", 16, false},
                    {"LAST SIGNAL", 19, false}});
  for (const SheetStock& s : sheet.stocks) {
    const PriceRecord& newest = s.days[WindowDays - 1];
    const std::string lengths = " " + std::to_string(s.header.longLength) + " / " +
                                std::to_string(s.header.shortLength) + " / " + std::to_string(s.header.chordLength);
    pages.Row({TrimRight(s.header.name), Price(newest.longIndex, 11), Price(newest.shortIndex, 11), lengths,
               " " + LastSignalText(s)});
  }
  pages.EndTable();
  pages.Line("");
}

// The stock a holding is of: the first of that name as the portfolio keeps it.
const SheetStock* StockOf(const TradingSheet& sheet, const Holding& holding) {
  // The pointer returned leads into the sheet's own list, so it holds only as long as that list is
  // left alone. It is null when no stock has the name.
  for (const SheetStock& s : sheet.stocks)
    if (SameStockName(holding.stockName, TrimRight(s.header.name))) return &s;
  return nullptr;
}

void HoldingsTable(SheetPages& pages, const TradingSheet& sheet) {
  const char* const title = "HOLDINGS IN THE PORTFOLIO";
  const SheetPortfolio& portfolio = sheet.portfolio;
  std::string instead;
  if (portfolio.state == SheetPortfolio::State::Absent)
    instead = "There is no portfolio: the stock folder holds no " + std::string(PortfolioFileName) + ".";
  else if (portfolio.state == SheetPortfolio::State::Unreadable)
    instead = "The holdings are left out: " + portfolio.error + ".";
  else if (portfolio.holdings.empty())
    instead = "The portfolio holds no purchases.";
  // With no rows to show, the title and the reason go out as plain lines and no table is opened,
  // so there is none to close.
  if (!instead.empty()) {
    pages.Line(title);
    pages.Line(instead);
    return;
  }
  pages.BeginTable(title, {{"STOCK", 10, false},
                    {"BOUGHT", 8, false},
                    {"SHARES", 10, true},
                    {"PAID/SHARE", 10, true},
                    {"CLOSE", 9, true},
                    {"VALUE", 11, true},
                    {"GAIN/LOSS", 11, true}});
  FixedAmount totalValue, totalCost;
  bool anyUntracked = false;
  for (const Holding& h : portfolio.holdings) {
    // The valuation works on a copy: the newest close replaces the last price there, while the
    // portfolio's own price stays untouched. A holding without a tracked stock keeps that own
    // price.
    Holding valued = h;
    const SheetStock* stock = StockOf(sheet, h);
    if (stock) valued.lastPrice = FixedAmount::FromFloat(stock->days[WindowDays - 1].close);
    anyUntracked = anyUntracked || stock == nullptr;
    const HoldingValuation v = ValueHolding(valued);
    std::string value, gain;
    // A holding that is not counted shows blank value and gain cells. It is left out of the cost
    // as well as the value, so the two totals cover the same purchases.
    if (v.counted) {
      totalValue += v.value;
      totalCost += h.grossPrice;
      value = FittedNumber(ShowMoney(v.value), 11);
      gain = FittedNumber(SignedMoney(v.value - h.grossPrice), 11);
    }
    // With a star the price is fitted to 8 places instead of 9, so the cell still fills its column
    // exactly.
    pages.Row({Trimmed(h.stockName), h.purchaseDate, FittedNumber(SingleText(h.shares), 10),
               FittedNumber(ShowMoney(PurchasePricePerShare(h)), 10),
               FittedNumber(PriceText(valued.lastPrice), stock ? 9 : 8) + (stock ? "" : "*"), value, gain});
  }
  pages.Rule();
  pages.Row({"TOTAL", "", "", "", "", FittedNumber(ShowMoney(totalValue), 11),
             FittedNumber(SignedMoney(totalValue - totalCost), 11)});
  pages.EndTable();
  if (anyUntracked) pages.Line("* the tracker holds no stock of that name: the portfolio's last price is used");
  // Without a cost above zero the percentage would divide by zero or mean nothing, so the closing
  // sentence is dropped.
  if (totalCost.Units() > 0) {
    // A cost of 200 now worth 250 gives 250 / 200 - 1 = 0.25, shown as "+25.00%".
    const FixedAmount percentage =
        FixedAmount::FromDouble((totalValue.ToDouble() / totalCost.ToDouble() - 1.0) * 100.0);
    const FixedAmount gain = totalValue - totalCost;
    // A loss is negated because the words already say it is one. The amounts bring their own
    // leading blank, which is why the words before them end without a space.
    pages.Line("The holdings cost" + ShowMoney(totalCost) + " and are worth" + ShowMoney(totalValue) + ": " +
               (gain.Units() < 0 ? "a loss of" + ShowMoney(-gain) : "a gain of" + ShowMoney(gain)) + " (" +
               Trimmed(SignedMoney(percentage)) + "%).");
  }
}

}  // namespace

std::optional<std::string> ChangeText(const PriceWindow& days) {
  const PriceRecord& before = days[WindowDays - 2];
  if (Trimmed(before.date).empty()) return std::nullopt;
  // Each close is turned into a fixed amount before subtracting, so the small remainders of float
  // arithmetic do not reach the printed change.
  const FixedAmount change = FixedAmount::FromFloat(days[WindowDays - 1].close) - FixedAmount::FromFloat(before.close);
  std::string text = PriceText(change);
  // A positive amount starts with a blank, which the plus sign takes over: " .13" becomes "+.13".
  if (change.Units() > 0) text[0] = '+';
  return text;
}

bool PostedForTradingDate(const PriceRecord& newest, const std::string& tradingDate, int currentYear) {
  const auto day = ReadTradingDate(newest.date, currentYear);
  const auto trading = ReadTradingDate(tradingDate, currentYear);
  // Both texts must read as dates for the calendar comparison. If either does not, the texts are
  // compared with only trailing blanks ignored.
  if (day && trading) return *day == *trading;
  return TrimRight(newest.date) == TrimRight(tradingDate);
}

std::string LastSignalText(const SheetStock& stock) {
  // Walks back from the newest day and stops at the first buy or sell, so later signals win over
  // earlier ones.
  for (int d = WindowDays - 1; d >= 0; --d) {
    const PriceRecord& day = stock.days[static_cast<std::size_t>(d)];
    if (day.signal != SignalBuy && day.signal != SignalSell) continue;
    // A signal on a day without a date gives the word alone.
    if (Trimmed(day.date).empty()) return TrimRight(SignalWord(day.signal));
    return SignalWord(day.signal) + " " + Trimmed(dos::DateAsTyped(day.date));
  }
  // Reached only when no day in the window has a signal. The header's starting signal then lies
  // before the oldest day, whose date is named if it has one.
  const int start = stock.header.startSignal;
  if (start != SignalBuy && start != SignalSell) return "none";
  const std::string oldest = Trimmed(dos::DateAsTyped(stock.days[0].date));
  return TrimRight(SignalWord(start)) + (oldest.empty() ? "" : " before " + oldest);
}

std::string TradingSheetText(const TradingSheet& sheet) {
  SheetPages pages(SheetPageLines, "TRADING SHEET FOR " + dos::DateAsTyped(sheet.tradingDate) + ", continued");
  Heading(pages, sheet);
  if (sheet.stocks.empty()) {
    pages.Line("The tracker holds no stocks.");
    pages.Line("");
  } else {
    PricesTable(pages, sheet);
    IndexesTable(pages, sheet);
  }
  // The holdings are printed even when there are no stocks; each is then valued at the portfolio's
  // last price and starred.
  HoldingsTable(pages, sheet);
  return pages.Text();
}

}  // namespace stock
