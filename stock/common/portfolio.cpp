/*
 * Turns a list of holdings into the text of the portfolio file and back, and keeps the stored file
 * and the caller's list in step. Reading goes from a probe for the file through a size-limited
 * read into one item reader, which takes the leading count and then seven items for each holding.
 * Writing builds the complete text first and hands it to an atomic replace. Adding and deleting
 * write the file before they touch the list, so a failed write leaves the list as it was. Failures
 * come back as a false or -1 result with a finished message in `error`.
 */
#include "stock/common/portfolio.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "kits/dos/dos_services.h"
#include "kits/dos/file_io.h"
#include "kits/text/calendar_date.h"
#include "stock/common/number_text.h"
#include "stock/common/stock_files.h"

namespace stock {

namespace {

// Texts are written between double quotes, which a text cannot hold; an
// embedded quote would end the field early on reading, so it is written as
// an apostrophe.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  // The swap keeps the length: A"B is written as "A'B". SameStockName makes the same swap before
  // it compares, so the two must change together.
  for (char c : text) out += c == '"' ? '\'' : c;
  return out + "\"";
}

// The sequential item reader: blanks and line ends before an item are
// skipped; a quoted item runs to the next quote; an unquoted text runs to the
// next comma or line end; a number ends at a blank, comma or line end; then
// blanks and one comma or line end are consumed.
class ItemReader {
 public:
  explicit ItemReader(const std::string& text) : text_(text) {}

  // The line of the current position, from 1. Once the last item of a line is read its line end is
  // consumed too and this already gives the next line, so a caller takes it before reading the
  // item it wants to name.
  int line() const { return line_; }

  // Not a pure query: it moves past blanks and line ends first, so trailing blank lines count as
  // the end of the text.
  bool AtEnd() {
    SkipLeading();
    return pos_ >= text_.size();
  }

  // False only at the end of the text. A comma standing where the item should begin gives an empty
  // text and true.
  bool Text(std::string& out) {
    if (AtEnd()) return false;
    out.clear();
    if (text_[pos_] == '"') {
      std::size_t close = text_.find('"', pos_ + 1);
      // A quote without a partner takes the rest of the text. ParsePortfolio notices this by the
      // line ends that are then inside the item.
      if (close == std::string::npos) close = text_.size();
      out = text_.substr(pos_ + 1, close - pos_ - 1);
      // After an unclosed quote `close` is the text's size, and one past that would put the
      // position beyond the end.
      pos_ = std::min(close + 1, text_.size());
      // Anything between the closing quote and the separator is dropped.
      while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
    } else {
      // Blanks do not end a bare text as they end a number, so ACME CORP is one item.
      while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') {
        out += text_[pos_++];
      }
      out = TrimRight(out);
    }
    Separator();
    return true;
  }

  // Only collects characters; whether they form a number is decided by the caller, so 12abc is
  // handed over whole and can be quoted in the message.
  bool Number(std::string& out) {
    if (AtEnd()) return false;
    out.clear();
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != ' ' && text_[pos_] != '\r' &&
           text_[pos_] != '\n') {
      out += text_[pos_++];
    }
    // A blank alone separates numbers too: for "40 20" the first call stops at the blank, this
    // passes over it, and the next call starts at 20.
    Separator();
    return true;
  }

 private:
  void SkipLeading() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      // Only the line feed is counted, so CR LF makes one line and not two.
      if (c == '\n') ++line_;
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
      ++pos_;
    }
  }

  // Takes at most one comma or line end. In "20,,900" the second comma is therefore left standing
  // and the next item is empty, instead of the fields after it moving up by one.
  void Separator() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    if (pos_ >= text_.size()) return;
    if (text_[pos_] == ',') {
      ++pos_;
    } else if (text_[pos_] == '\r') {
      ++pos_;
      // CR LF is taken as a single line end. A CR without LF also ends the item but is not counted
      // as a line, as in SkipLeading.
      if (pos_ < text_.size() && text_[pos_] == '\n') {
        ++pos_;
        ++line_;
      }
    } else if (text_[pos_] == '\n') {
      ++pos_;
      ++line_;
    }
  }

  // Held by reference, so the text must outlive the reader.
  const std::string& text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

bool ParseDouble(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  // The end pointer must reach the last character, which refuses 12abc. strtod would also take
  // 0x10, inf and nan; the letter list refuses those spellings but leaves e alone, so 1e3 is 1000.
  // isfinite refuses a value such as 1e999 that overflows to infinity.
  return end == text.c_str() + text.size() && std::isfinite(value) &&
         text.find_first_of("xXnNiIpP") == std::string::npos;
}

// The writer's result is 0 for success and otherwise an errno value, which strerror turns into
// words.
bool WriteWhole(const std::string& path, const std::string& text, std::string& error) {
  int rc = dos::WriteFileAtomically(path, text);
  if (rc != 0) {
    error = path + " cannot be written: " + std::strerror(rc);
    return false;
  }
  return true;
}

}  // namespace

FixedAmount PurchasePricePerShare(const Holding& h) {
  if (h.grossPrice.Units() == 0 || h.shares == 0) return FixedAmount();
  // With a gross price of 900, a commission of 20 and 40 shares this is 880 / 40 = 22. The test
  // above keeps the division away from 0 shares.
  return FixedAmount::FromDouble((h.grossPrice - h.commission).ToDouble() / static_cast<double>(h.shares));
}

// Narrows shares to a float and the money to FixedAmount, while the line NewHoldingLine writes
// keeps up to 16 digits. The longer digits last until the next rewrite, which builds the line from
// this narrower form. Dividends keep their starting value, matching the 0 in that line.
Holding HoldingFromNew(const NewHolding& n) {
  Holding h;
  h.stockName = n.stockName;
  h.purchaseDate = n.purchaseDate;
  h.shares = static_cast<float>(n.shares);
  h.commission = FixedAmount::FromDouble(n.commission);
  h.grossPrice = FixedAmount::FromDouble(n.grossPrice);
  h.lastPrice = n.lastPrice;
  return h;
}

// The order of the fields must stay that of kFields in ParsePortfolio, which knows them only by
// position.
std::string HoldingLine(const Holding& h) {
  return Quoted(h.stockName) + "," + Quoted(h.purchaseDate) + "," +
         SignificantText(static_cast<double>(h.shares), 7) + "," + h.commission.BareText() + "," +
         h.grossPrice.BareText() + "," + h.lastPrice.BareText() + "," + h.dividends.BareText();
}

std::string NewHoldingLine(const NewHolding& n) {
  return Quoted(n.stockName) + "," + Quoted(n.purchaseDate) + "," + SignificantText(n.shares, 16) + "," +
         SignificantText(n.commission, 16) + "," + SignificantText(n.grossPrice, 16) + "," + n.lastPrice.BareText() +
         ",0";
}

namespace {

std::string FileText(const std::vector<std::string>& lines) {
  std::string text = std::to_string(lines.size()) + "\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace

namespace {

// Field f of a holding (2 shares .. 6 dividends) below 0 where nothing can
// be: nobody buys a negative number of shares or pays a negative price or
// commission. A dividend may be a correction and is taken as it is.
bool NegativeField(const Holding& h, int f) {
  // The numbers are positions in kFields. ParsePortfolio asks only after field f is stored in `h`.
  switch (f) {
    case 2: return h.shares < 0;
    case 3: return h.commission < FixedAmount();
    case 4: return h.grossPrice < FixedAmount();
    case 5: return h.lastPrice < FixedAmount();
    default: return false;
  }
}

}  // namespace

namespace {

// A number of one or two digits at `at`, moved past.
bool SmallNumber(const std::string& text, std::size_t& at, int& value) {
  const std::size_t start = at;
  value = 0;
  while (at < text.size() && at - start < 3 && text[at] >= '0' && text[at] <= '9') value = value * 10 + (text[at++] - '0');
  // The loop takes up to three digits so that a third one can be seen and refused: 12 passes, 123
  // does not. The cap also keeps `value` far from overflow.
  return at > start && at - start <= 2;
}

// Why a purchase date cannot be kept, or "" for a blank one or a real day
// written MM/DD/YY (one-digit month or day, and dashes, as typed).
std::string PurchaseDateFault(const std::string& date) {
  if (date.find_first_not_of(' ') == std::string::npos) return "";
  std::size_t at = 0;
  int month = 0, day = 0, year = 0;
  // One dash anywhere makes the dash the separator for both places, so the mixed 1/15-92 is
  // refused.
  const char separator = date.find('-') != std::string::npos ? '-' : '/';
  // Each step moves `at`, so the order of the chain matters. For 1/5/92 the year starts at 4 and 4
  // + 2 is the length of 6; 1/5/1992 has a length of 8 and fails there, which forces a two-digit
  // year.
  const bool form = SmallNumber(date, at, month) && at < date.size() && date[at++] == separator &&
                    SmallNumber(date, at, day) && at < date.size() && date[at++] == separator &&
                    at + 2 == date.size() && SmallNumber(date, at, year) && at == date.size();
  if (!form) return "is not a date as MM/DD/YY";
  // The full year is needed because the century can decide whether February 29 exists: 2000 has
  // one, 1900 has not.
  if (!text::IsRealDate({text::FullYear(year), month, day})) return "is no day of the calendar";
  return "";
}

// Why a stock name of a holding cannot be kept, or "".
std::string StockNameFault(const std::string& name) {
  if (name.find_first_not_of(' ') == std::string::npos) return "is empty";
  if (TrimRight(name).size() > static_cast<std::size_t>(NameWidth))
    return "is longer than a stock name (" + std::to_string(NameWidth) + " characters)";
  // The cast matters where char is signed: bytes from 0x80 up would be negative, compare below
  // 0x20 and be refused as control characters.
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "holds a control character";
  return "";
}

// A text as the screens would show it in a message: at most 20 characters,
// control characters as '?'.
std::string Shown(const std::string& text) {
  std::string shown = text.substr(0, 20);
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  // The length of the original decides, so a text of exactly 20 characters gets no dots and one of
  // 21 does.
  return shown + (text.size() > 20 ? "..." : "");
}

}  // namespace

bool SameStockName(std::string_view holdingName, std::string_view stockName) {
  // Brings a name to its comparable form. An all-blank name becomes empty, inner blanks stay, and
  // upper and lower case remain different.
  auto kept = [](std::string_view name) {
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::string();
    std::string text(name.substr(first, name.find_last_not_of(' ') - first + 1));
    for (char& c : text)
      if (c == '"') c = '\'';
    return text;
  };
  return kept(holdingName) == kept(stockName);
}

// Writes the holdings in the order given and does not sort them; the name order is the caller's to
// keep.
std::string PortfolioText(const std::vector<Holding>& holdings) {
  std::vector<std::string> lines;
  for (const Holding& h : holdings) lines.push_back(HoldingLine(h));
  return FileText(lines);
}

bool ParsePortfolio(const std::string& text, std::vector<Holding>& holdings, std::string& error) {
  ItemReader reader(text);
  std::string item;
  if (!reader.Number(item)) {
    error = std::string(PortfolioFileName) + " is empty";
    return false;
  }
  // Nine digits at most keep stoi inside an int, since 999999999 is below 2147483647. Signs are
  // refused as well, so -1 never becomes a count.
  bool digits = !item.empty() && item.size() <= 9 &&
                std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) {
    error = std::string(PortfolioFileName) + " line 1 is not a count of holdings: \"" + item + "\"";
    return false;
  }
  int count = std::stoi(item);
  if (count > MaxHoldings) {
    error = std::string(PortfolioFileName) + " announces " + std::to_string(count) + " holdings; at most " +
            std::to_string(MaxHoldings) + " can be kept";
    return false;
  }
  static const char* const kFields[] = {"stock name", "purchase date", "shares", "commission",
                                        "gross price", "last price",    "dividends"};
  // Collected apart from the caller's list, which is replaced only when the last holding has
  // passed its checks.
  std::vector<Holding> read;
  // The announced count ends the reading; items after the last counted holding are not looked at.
  for (int i = 0; i < count; ++i) {
    Holding h;
    std::string values[7];
    // Fields 0 and 1 are texts, 2 is the shares, 3 to 6 are amounts. A line end separates items
    // just as a comma does, so the seven may be spread over several lines.
    for (int f = 0; f < 7; ++f) {
      int line = reader.line();
      bool got = f < 2 ? reader.Text(values[f]) : reader.Number(values[f]);
      if (!got) {
        error = std::string(PortfolioFileName) + " ends after " + std::to_string(i) + " of " +
                std::to_string(count) + " holdings";
        return false;
      }
      if (f < 2) {
        // A text ends on its line: a quote left open would take the next
        // lines (and any length) into the name.
        std::string fault = values[f].find_first_of("\r\n") != std::string::npos ? "does not end on its line"
                            : f == 0 ? StockNameFault(values[f])
                                     : PurchaseDateFault(values[f]);
        if (!fault.empty()) {
          error = std::string(PortfolioFileName) + " line " + std::to_string(line) + ": the " + kFields[f] +
                  " of holding " + std::to_string(i + 1) + " " + fault + ": \"" + Shown(values[f]) + "\"";
          return false;
        }
        continue;
      }
      bool number = false;
      if (f == 2) {
        double shares = 0;
        // Shares are kept as a single: a value beyond its range would turn
        // into infinity and be written back as 0.
        number = ParseDouble(values[f], shares) && std::fabs(shares) <= std::numeric_limits<float>::max();
        // For example 1e39 is a finite double but above the float limit of about 3.4e38, so it is
        // reported as not a number. The 0 stored then is never returned.
        h.shares = number ? static_cast<float>(shares) : 0.0f;
      } else {
        FixedAmount amount;
        number = FixedAmount::FromText(values[f], amount);
        (f == 3 ? h.commission : f == 4 ? h.grossPrice : f == 5 ? h.lastPrice : h.dividends) = amount;
      }
      if (!number) {
        error = std::string(PortfolioFileName) + " line " + std::to_string(line) + ": the " + kFields[f] +
                " of holding " + std::to_string(i + 1) + " is not a number: \"" + values[f] + "\"";
        return false;
      }
      // Asked only after the number was read, so text that is no number gets its own message.
      if (NegativeField(h, f)) {
        error = std::string(PortfolioFileName) + " line " + std::to_string(line) + ": the " + kFields[f] +
                " of holding " + std::to_string(i + 1) + " (" + values[0] + ") cannot be negative: \"" + values[f] +
                "\"";
        return false;
      }
    }
    h.stockName = values[0];
    h.purchaseDate = values[1];
    read.push_back(std::move(h));
  }
  holdings = std::move(read);
  return true;
}

HoldingValuation ValueHolding(const Holding& holding) {
  HoldingValuation v;
  if (holding.grossPrice.Units() <= 0 || holding.shares == 0) return v;
  v.counted = true;
  v.value = FixedAmount::FromDouble(static_cast<double>(holding.shares) * holding.lastPrice.ToDouble()) +
            holding.dividends;
  // With 40 shares at 27.125, no dividends and a gross price of 900, the value is 1085 and the
  // percentage (1085 / 900 - 1) * 100, about 20.56. The gross price includes the commission, so
  // the gain is measured against all that was paid.
  v.percentage = FixedAmount::FromDouble((v.value.ToDouble() / holding.grossPrice.ToDouble() - 1.0) * 100.0);
  return v;
}

bool ReadPortfolio(std::vector<Holding>& holdings, std::string& error, const std::string& path) {
  std::string text;
  // Looked for as it is read: without regard to case.
  if (dos::DosServices().FileProbe(path) == 0) {
    error = path + " not found";
    return false;
  }
  int readError = 0;
  // The size limit shows up as EFBIG, which gets its own message; other errors are put into words
  // by FileErrorText.
  if (!dos::ReadWholeFile(path, text, readError, MaxPortfolioBytes)) {
    error = path + (readError == EFBIG ? " is larger than " + std::to_string(MaxPortfolioBytes / 1024) +
                                             " KB, more than a portfolio holds"
                                       : " cannot be read: " + dos::FileErrorText(readError));
    return false;
  }
  return ParsePortfolio(text, holdings, error);
}

bool SavePortfolio(const std::vector<Holding>& holdings, std::string& error, const std::string& path) {
  return WriteWhole(path, PortfolioText(holdings), error);
}

std::size_t InsertPosition(const std::vector<Holding>& holdings, const std::string& name) {
  // A binary search, so the list must already be in ascending name order; ParsePortfolio keeps the
  // order of the file. With names A, B, B, C a new B gets index 3, behind its equals.
  auto at = std::upper_bound(holdings.begin(), holdings.end(), name, [](const std::string& n, const Holding& h) {
    return n.compare(h.stockName) < 0;
  });
  return static_cast<std::size_t>(at - holdings.begin());
}

int InsertHolding(std::vector<Holding>& holdings, const NewHolding& added, std::string& error,
                  const std::string& path) {
  if (holdings.size() >= static_cast<std::size_t>(MaxHoldings)) {
    error = "the portfolio already holds " + std::to_string(MaxHoldings) + " holdings";
    return -1;
  }
  std::size_t at = InsertPosition(holdings, added.stockName);
  std::vector<std::string> lines;
  // Runs one step past the last holding so that a new name greater than the others still gets its
  // line. With two holdings and `at` 2, the third round writes only the new line.
  for (std::size_t i = 0; i <= holdings.size(); ++i) {
    if (i == at) lines.push_back(NewHoldingLine(added));
    if (i < holdings.size()) lines.push_back(HoldingLine(holdings[i]));
  }
  // Written before the list is changed, so a failure returns with both still agreeing.
  if (!WriteWhole(path, FileText(lines), error)) return -1;
  holdings.insert(holdings.begin() + static_cast<std::ptrdiff_t>(at), HoldingFromNew(added));
  return static_cast<int>(at);
}

bool DeleteHolding(std::vector<Holding>& holdings, std::size_t index, std::string& error, const std::string& path) {
  if (index >= holdings.size()) {
    error = "there is no holding " + std::to_string(index + 1);
    return false;
  }
  // The removal is tried on a copy, and the caller's list takes it over only once the file is
  // stored. `index` counts from 0, the message above from 1.
  std::vector<Holding> remaining = holdings;
  remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(index));
  if (!SavePortfolio(remaining, error, path)) return false;
  holdings = std::move(remaining);
  return true;
}

}  // namespace stock
