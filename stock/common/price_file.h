#pragma once
// Reading a price file as brokers and price sites give it:
//
//   - a header naming Date, Open, High, Low, Close, Adj Close and Volume in
//     any order and case, in English, German, French, Spanish, Italian or
//     Dutch (kits/text/header_words.h: "Datum;Eroeffnung;Hoch;Tief;Schluss;
//     Volumen"; Open and Adj Close are recognised, not used), or no header
//     and the classic line date,high,low,close,volume;
//   - the records of kits/text/csv_records.h: fields separated by commas,
//     semicolons or tabs, maybe quoted (also over line ends);
//   - prices with a decimal point, or a decimal comma in files separated by
//     semicolons or tabs; thousands marks in groups of three (in volumes
//     above all);
//   - dates in every form of kits/text/date_text.h: YYYY-MM-DD, YYYYMMDD,
//     DD.MM.YYYY, month names ("Dec 28, 2024", "28 Dec 2024", "28-Dec-2024"),
//     Unix time, MM/DD/YYYY or MM/DD/YY, and DD/MM/YYYY or DD/MM/YY: a file
//     whose dates fit both slash orders is ambiguous and the caller says
//     which it is.
//
// A line that cannot be read is refused with its number and the reason;
// nothing in it is guessed. A day outside 1969 to 2068, which the stock
// files' two-digit years would give back in the other century, is refused.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kits/text/csv_records.h"
#include "stock/common/trading_dates.h"

namespace stock {

enum class PriceColumn { Date, Open, High, Low, Close, AdjClose, Volume };

// "Date", "Open", ..., "Adj Close", "Volume".
const char* ColumnName(PriceColumn column);

enum class DateForm {
  Unknown,
  IsoDashes,       // YYYY-MM-DD (also YYYY/MM/DD)
  Compact,         // YYYYMMDD
  DayMonthDots,    // DD.MM.YYYY
  MonthDaySlash,   // MM/DD/YYYY or MM/DD/YY
  DayMonthSlash,   // DD/MM/YYYY or DD/MM/YY
  MonthName,       // Dec 28, 2024 / 28 Dec 2024 / 28-Dec-2024
  Timestamp,       // Unix time, seconds or milliseconds
};

// "YYYY-MM-DD", "YYYYMMDD", "DD.MM.YYYY", "MM/DD/YYYY", "DD/MM/YYYY",
// "DD-Mon-YYYY", "Unix time".
const char* DateFormText(DateForm form);

// A date of a price file in the given form (a time of day after it, as in
// "2024-01-05 00:00:00" or "2024-01-05T00:00", is passed over); nothing
// when it is not one or not a real day. Two-digit years are placed by the
// suite's one rule (text::FullYear); `currentYear` is not needed for it.
std::optional<CalendarDate> ReadFileDate(std::string_view text, DateForm form, int currentYear);

// A number of a price file: blanks and a leading "$" are passed over, then
// an optional sign, digits with thousands marks (the mark that is not the
// decimal one, in groups of three; also apostrophes), and an optional
// decimal part. Nothing when it is not such a number.
std::optional<double> ReadFileNumber(std::string_view text, char decimalMark);

// The fields of one line: separated by `separator`, a field in double quotes
// may hold the separator (a doubled quote inside stands for one); blanks
// around fields are dropped (the CSV records of kits/text).
std::vector<std::string> SplitFields(std::string_view line, char separator);

struct PriceRow {
  int line = 0;  // from 1
  CalendarDate date;
  std::optional<double> high, low;  // only when the file has the column
  double close = 0;
  double volume = 0;  // 0 when the file has no volume or the field is empty
};

struct RefusedLine {
  int line = 0;
  std::string text;    // the line as it stands (cut short for showing)
  std::string reason;  // "the date ... is no date", ...
  std::string kind;    // "date", "close", ...: the same fault on many lines is said once
};

struct PriceFile {
  bool headed = false;  // a header named the columns; otherwise the classic line
  char separator = ',';
  char decimalMark = '.';
  // The field number (from 0) of each recognised column, -1 when absent.
  int columns[7] = {-1, -1, -1, -1, -1, -1, -1};
  int fieldCount = 0;  // fields of the header (or of the classic line)
  DateForm dateForm = DateForm::Unknown;
  // The slash dates fit both orders: the rows were read month first until
  // the caller reads the file again with the order it was told.
  bool datesAmbiguous = false;
  std::vector<PriceRow> rows;  // as they stand in the file
  std::vector<RefusedLine> refused;
  // The first non-blank lines, for a preview (a record whose quoted field
  // goes on over a line end is shown to that line end).
  std::vector<std::pair<int, std::string>> firstLines;

  bool Has(PriceColumn column) const { return columns[static_cast<int>(column)] >= 0; }
  int Column(PriceColumn column) const { return columns[static_cast<int>(column)]; }
};

// Reads the text of a price file. False with the reason (and nothing else
// to trust) when it is no price file at all: no line, a header without a
// Date or a Close column, no header and lines that are not the classic
// form, or dates of no form above. `dateOrder` settles the slash order of
// an ambiguous file (MonthDaySlash or DayMonthSlash; Unknown reads it
// month first and sets datesAmbiguous).
bool ReadPriceFile(std::string_view text, int currentYear, DateForm dateOrder, PriceFile& file, std::string& error);
// The same over a text read in pieces (a file read a chunk at a time, see
// price_file_text.h): it is passed over twice, never held whole.
bool ReadPriceFile(text::TextSource& text, int currentYear, DateForm dateOrder, PriceFile& file, std::string& error);

// The refused lines as a sentence: "2 lines cannot be read: line 1 (the
// date "x" is no date), line 9 (...)", the first `shown` kinds of fault
// named; a fault repeated on many lines is named once with its count and
// first line: "150 lines cannot be read: 150 lines (the date "x" is no date
// of the form YYYY-MM-DD; first at line 2)".
std::string RefusedSummary(const std::vector<RefusedLine>& refused, std::size_t shown = 3);

}  // namespace stock
