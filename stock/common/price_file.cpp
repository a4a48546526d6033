// Reading a price file: its separator, header or classic line, date form,
// decimal mark, and each line's values or the reason it is refused.
#include "stock/common/price_file.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "kits/text/csv_records.h"
#include "kits/text/date_text.h"
#include "kits/text/header_words.h"
#include "kits/text/row_faults.h"

namespace stock {

namespace {

// Sizes the name table and the classic layout below, both indexed by the value of PriceColumn, so
// a new column needs an entry in each.
constexpr int kColumnCount = 7;
constexpr std::size_t kPreviewLines = 5;
// Counted in bytes; a longer text is cut here and gets three dots.
constexpr std::size_t kShownText = 40;

// The column a header field names, or nothing.
std::optional<PriceColumn> ColumnNamed(std::string_view field) {
  // A field whose role has no price column gives nothing and is simply left unused, so extra
  // columns do not make a file unreadable.
  switch (text::RoleNamed(text::HeaderKey(field))) {
    case text::ColumnRole::Date: return PriceColumn::Date;
    case text::ColumnRole::Open: return PriceColumn::Open;
    case text::ColumnRole::High: return PriceColumn::High;
    case text::ColumnRole::Low: return PriceColumn::Low;
    case text::ColumnRole::Close: return PriceColumn::Close;
    case text::ColumnRole::AdjClose: return PriceColumn::AdjClose;
    case text::ColumnRole::Volume: return PriceColumn::Volume;
    default: return std::nullopt;
  }
}

// Only the slashed shape depends on `order`; for the other shapes it makes no difference what is
// passed.
DateForm FormOf(const text::DateParts& parts, text::SlashOrder order) {
  switch (parts.shape) {
    case text::DateShape::YearFirst: return DateForm::IsoDashes;
    case text::DateShape::Compact: return DateForm::Compact;
    case text::DateShape::Dotted: return DateForm::DayMonthDots;
    case text::DateShape::Slashed:
      return order == text::SlashOrder::DayFirst ? DateForm::DayMonthSlash : DateForm::MonthDaySlash;
    case text::DateShape::MonthName: return DateForm::MonthName;
    case text::DateShape::Timestamp: return DateForm::Timestamp;
    case text::DateShape::None: break;
  }
  return DateForm::Unknown;
}

text::SlashOrder OrderOf(DateForm form) {
  // The reverse of FormOf for slashed dates. Month first is also the answer for forms without
  // slashes, where FormOf ignores it.
  return form == DateForm::DayMonthSlash ? text::SlashOrder::DayFirst : text::SlashOrder::MonthFirst;
}

// The date of parts already taken apart, when they have the file's form.
std::optional<CalendarDate> DateInForm(const text::DateParts& parts, DateForm form) {
  // The date's own form is worked out in the file's slash order and must be the same one. A dotted
  // date in a file of MM/DD/YYYY dates is thus refused, even if it could be read by itself.
  if (form == DateForm::Unknown || FormOf(parts, OrderOf(form)) != form) return std::nullopt;
  return text::DateOf(parts, OrderOf(form));
}

std::string Shown(std::string_view text) {
  std::string out;
  // A tab becomes a blank, since tab-separated lines are shown this way, and other control
  // characters become question marks so that they cannot break up a message.
  for (char c : text.substr(0, kShownText)) out += (c == '\t') ? ' ' : (static_cast<unsigned char>(c) < 0x20 ? '?' : c);
  if (text.size() > kShownText) out += "...";
  return out;
}

// The volume: a number, maybe with K, M or B after it (thousands, millions,
// billions), never below 0.
std::optional<double> ReadVolume(std::string_view text, char decimalMark) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // A blank volume counts as 0 and is no fault. Past this point the text has a last character to
  // look at.
  if (text.find_first_not_of(' ') == std::string_view::npos) return 0.0;
  double factor = 1;
  const char last = text.back();
  if (last == 'K' || last == 'k' || last == 'M' || last == 'm' || last == 'B' || last == 'b') {
    // 1.5M becomes 1.5 * 1000000 = 1500000. A letter standing alone leaves no digits, and
    // ReadFileNumber refuses it.
    factor = last == 'K' || last == 'k' ? 1e3 : last == 'M' || last == 'm' ? 1e6 : 1e9;
    text.remove_suffix(1);
  }
  std::optional<double> value = ReadFileNumber(text, decimalMark);
  if (!value || *value < 0) return std::nullopt;
  return *value * factor;
}

// The slash order the rows show, or the fault that none fits.
bool SettleSlashOrder(const text::SlashOrderCheck& check, DateForm dateOrder, PriceFile& file, std::string& error) {
  // An order chosen by the caller is taken without asking the rows. Rows that do not fit it are
  // then refused one by one in the second pass.
  if (dateOrder == DateForm::MonthDaySlash || dateOrder == DateForm::DayMonthSlash) {
    file.dateForm = dateOrder;
    return true;
  }
  switch (check.Result()) {
    case text::SlashOrderCheck::Verdict::NeitherOrder:
      error = "the dates fit neither month/day/year nor day/month/year (line " + std::to_string(check.DayFirstLine()) +
              " has a first part above 12, line " + std::to_string(check.MonthFirstLine()) + " a second part above 12)";
      return false;
    case text::SlashOrderCheck::Verdict::DayFirst: file.dateForm = DateForm::DayMonthSlash; break;
    // When each date fits both ways, as 05/06/2024 does, the month-first form set by the first
    // pass stays and the flag tells the caller that it is a guess.
    case text::SlashOrderCheck::Verdict::EitherOrder: file.datesAmbiguous = true; break;
    default: break;
  }
  return true;
}

}  // namespace

const char* ColumnName(PriceColumn column) {
  // Must follow the order of PriceColumn's values, since the cast below is the index.
  static constexpr const char* kNames[kColumnCount] = {"Date", "Open", "High", "Low", "Close", "Adj Close", "Volume"};
  return kNames[static_cast<int>(column)];
}

const char* DateFormText(DateForm form) {
  switch (form) {
    case DateForm::IsoDashes: return "YYYY-MM-DD";
    case DateForm::Compact: return "YYYYMMDD";
    case DateForm::DayMonthDots: return "DD.MM.YYYY";
    case DateForm::MonthDaySlash: return "MM/DD/YYYY";
    case DateForm::DayMonthSlash: return "DD/MM/YYYY";
    case DateForm::MonthName: return "DD-Mon-YYYY";
    case DateForm::Timestamp: return "Unix time";
    case DateForm::Unknown: break;
  }
  return "unknown";
}

std::optional<CalendarDate> ReadFileDate(std::string_view field, DateForm form, int /*currentYear*/) {
  return DateInForm(text::SplitDateText(field), form);
}

std::optional<double> ReadFileNumber(std::string_view text, char decimalMark) {
  // Whichever of the two marks is not the decimal mark may group thousands: 1,234.5 with a point,
  // 1.234,5 with a comma.
  const char thousands = decimalMark == '.' ? ',' : '.';
  // The number as strtod reads it, built without a string of its own.
  char clean[72];
  std::size_t length = 0;
  auto put = [&](char c) {
    // Keeps one byte back for the closing zero, so at most 71 characters fit. A longer number is
    // refused, not cut.
    if (length + 1 >= sizeof clean) return false;
    clean[length++] = c;
    return true;
  };
  std::size_t i = 0;
  // Blanks and apostrophes may stand between digits, so 1 234 and 1'234 both read as 1234. They
  // take no part in the count of three that the thousands mark must obey.
  auto skip = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\'')) ++i;
  };
  skip();
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) put(text[i++]);
  skip();
  // The dollar sign comes after the sign: -$5 is read, while $-5 meets the minus where a digit is
  // needed and is refused.
  if (i < text.size() && text[i] == '$') ++i;
  // The whole part: plain digits, or groups of three after the first.
  std::size_t wholeDigits = 0;
  std::size_t group = 0;
  bool grouped = false;
  // In 1,234.50 the comma comes after a first group of one digit, which is allowed, and starts the
  // count again; 234 brings it to three and the point ends the loop. In 1234,567 the first group
  // already has four digits, so the comma is refused.
  for (skip(); i < text.size() && text[i] != decimalMark; ++i, skip()) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (!put(c)) return std::nullopt;
      ++wholeDigits;
      ++group;
    } else if (c == thousands && wholeDigits > 0 && (grouped ? group == 3 : group <= 3)) {
      grouped = true;
      group = 0;
    } else {
      return std::nullopt;
    }
  }
  // The last group is not followed by a thousands mark and has to be checked here: 12,34 ends with
  // two digits and is refused.
  if (i >= text.size() && grouped && group != 3) return std::nullopt;
  if (i < text.size() && grouped && group != 3) return std::nullopt;
  // A text such as .5 gets a leading 0. The point put next is written whatever the file's decimal
  // mark is, because the conversion below expects a point.
  if (wholeDigits == 0 && !put('0')) return std::nullopt;
  if (!put('.')) return std::nullopt;
  std::size_t fractionDigits = 0;
  if (i < text.size()) {  // the decimal mark
    // After the decimal mark only digits count, apart from what `skip` passes over; a thousands
    // mark there is refused.
    for (++i, skip(); i < text.size(); ++i, skip()) {
      if (text[i] < '0' || text[i] > '9' || !put(text[i])) return std::nullopt;
      ++fractionDigits;
    }
  }
  // Refuses what holds no digit at all: an empty text, a lone sign, a lone dollar sign or a lone
  // decimal mark.
  if (wholeDigits == 0 && fractionDigits == 0) return std::nullopt;
  clean[length] = '\0';
  // Read as a typed field is read (number_text's ValueOfText, strtod), so the
  // same text gives the same single: from_chars rounds a plain decimal as
  // strtod does in the C locale, without its cost; a value out of range
  // goes to strtod itself.
  const char* from = clean[0] == '+' ? clean + 1 : clean;
  double value = 0;
  if (std::from_chars(from, clean + length, value).ec == std::errc()) return value;
  return std::strtod(clean, nullptr);
}

std::vector<std::string> SplitFields(std::string_view line, char separator) {
  const text::CsvRecords records = text::ReadCsvRecords(line, separator);
  std::vector<std::string> fields;
  if (records.empty()) {
    // A line of empty cells: as many empty fields as it has.
    fields.assign(static_cast<std::size_t>(std::count(line.begin(), line.end(), separator)) + 1, std::string());
    return fields;
  }
  // Copies only the first record, so the result does not depend on `records`, which ends with this
  // function.
  for (const std::string_view f : records.Fields(0)) fields.emplace_back(f);
  return fields;
}

// Opens with the number of refused lines, not of groups. A group of one names its line and reason;
// a larger one gives its size, its text and the first line. With three groups and `shown` 1, the
// first is written and ", ..." stands for the rest.
std::string RefusedSummary(const std::vector<RefusedLine>& refused, std::size_t shown) {
  if (refused.empty()) return "";
  text::RowFaults faults;
  for (const RefusedLine& r : refused) faults.Add(r.line, r.kind, r.reason);
  std::string text = std::to_string(refused.size()) + (refused.size() == 1 ? " line cannot" : " lines cannot") +
                     " be read: ";
  const auto& groups = faults.Groups();
  for (std::size_t i = 0; i < groups.size() && i < shown; ++i) {
    if (i > 0) text += ", ";
    const text::RowFaults::Group& g = groups[i];
    if (g.count == 1)
      text += "line " + std::to_string(g.firstLine) + " (" + g.text + ")";
    else
      text += std::to_string(g.count) + " lines (" + g.text + "; first at line " + std::to_string(g.firstLine) + ")";
  }
  if (groups.size() > shown) text += ", ...";
  return text;
}

bool ReadPriceFile(std::string_view content, int currentYear, DateForm dateOrder, PriceFile& file,
                   std::string& error) {
  text::TextInMemory source(content);
  return ReadPriceFile(source, currentYear, dateOrder, file, error);
}

bool ReadPriceFile(text::TextSource& content, int /*currentYear*/, DateForm dateOrder, PriceFile& file,
                   std::string& error) {
  // Whatever the caller had in `file` is lost even when reading fails. After a false result it may
  // still hold the preview lines, the separator and the columns found up to then.
  file = PriceFile{};
  // The first pass: the header (or the classic line), the date form and
  // slash order, the decimal mark and the first lines for the preview; the
  // faults are said after it, in their order, once the whole text is known
  // (a quote left open shows only at its end).
  std::size_t recordCount = 0;
  std::vector<std::string> first;
  std::vector<std::pair<int, std::string>> firstLines;
  bool shapeRead = false;  // the first record names the columns or is a classic line
  // The index of the first record with prices: 1 passes over a header, and the classic layout,
  // which has none, sets it to 0.
  std::size_t dataFrom = 1;
  std::size_t dateColumn = 0;
  text::SlashOrderCheck slashes;
  char separator = ',';
  int unclosedQuoteLine = 0;
  {
    text::CsvReader record(content);
    separator = record.separator();
    for (; record.Next(); ++recordCount) {
      if (recordCount < kPreviewLines)
        firstLines.emplace_back(record.Line(), std::string(record.Text().substr(0, record.Text().find_first_of("\r\n"))));
      if (recordCount == 0) {
        // Copied, because the loop moves on to other records while the field count is still needed
        // after it.
        for (const std::string_view f : record.Fields()) first.emplace_back(f);
        for (std::size_t f = 0; f < first.size(); ++f) {
          std::optional<PriceColumn> column = ColumnNamed(first[f]);
          // A negative entry means the column is not there yet. If two fields name the same
          // column, the first one keeps it.
          if (column && file.columns[static_cast<int>(*column)] < 0) {
            file.columns[static_cast<int>(*column)] = static_cast<int>(f);
            file.headed = true;
          }
        }
        if (file.headed) {
          // One known name is enough to make the line a header, but without both a date and a
          // close no row is examined. The loop still runs on to count the records and find an open
          // quote.
          shapeRead = file.Has(PriceColumn::Date) && file.Has(PriceColumn::Close);
        } else if (first.size() == 5 && text::SplitDateText(first[0]).shape != text::DateShape::None) {
          // In the order of PriceColumn: date in field 0, no open, high in 1, low in 2, close in
          // 3, no adjusted close, volume in 4.
          const int classic[kColumnCount] = {0, -1, 1, 2, 3, -1, 4};
          std::copy(std::begin(classic), std::end(classic), file.columns);
          dataFrom = 0;
          shapeRead = true;
        }
        if (shapeRead) dateColumn = static_cast<std::size_t>(file.Column(PriceColumn::Date));
      }
      if (!shapeRead || recordCount < dataFrom) continue;
      // Each date's form: that of the first date that has one; the slash
      // order from the parts above 12.
      if (dateColumn < record.FieldCount()) {
        const text::DateParts parts = text::SplitDateText(record.Field(dateColumn));
        // Month first is only provisional for slashed dates. From here on each date goes into
        // `slashes`, and SettleSlashOrder gives the final answer after the pass.
        if (file.dateForm == DateForm::Unknown) file.dateForm = FormOf(parts, text::SlashOrder::MonthFirst);
        if (file.dateForm == DateForm::MonthDaySlash) slashes.Note(parts, record.Line());
      }
      // The decimal mark: a comma only in files not separated by commas
      // whose prices put a comma last.
      if (separator != ',' && file.decimalMark == '.') {
        // One price is enough, and the answer then stays for the whole file. In 1.234,50 the last
        // comma comes after the last point, so the comma is the decimal mark; in 1,234.50 it comes
        // before and the point stays. A comma with no point at all counts as decimal.
        for (PriceColumn c : {PriceColumn::High, PriceColumn::Low, PriceColumn::Close}) {
          const int f = file.Column(c);
          if (f < 0) continue;
          const std::string_view v = record.Field(static_cast<std::size_t>(f));
          const std::size_t comma = v.rfind(',');
          if (comma != std::string_view::npos && (v.rfind('.') == std::string_view::npos || v.rfind('.') < comma))
            file.decimalMark = ',';
        }
      }
    }
    unclosedQuoteLine = record.UnclosedQuoteLine();
  }
  // Both findings are taken back out of `file` and returned only when the checks before them have
  // passed, so an earlier failure leaves the form unknown and the mark a point.
  const DateForm firstForm = file.dateForm;
  const char decimalMark = file.decimalMark;
  file.dateForm = DateForm::Unknown;
  file.decimalMark = '.';
  if (recordCount == 0) {
    error = "the file holds no lines";
    return false;
  }
  if (unclosedQuoteLine != 0) {
    error = "a quote opened on line " + std::to_string(unclosedQuoteLine) +
            " is never closed, so the lines after it would be lost";
    return false;
  }
  // Filled in before the header is judged, so a caller can still show the first lines of a file
  // whose columns are refused.
  file.firstLines = std::move(firstLines);
  file.separator = separator;
  if (file.headed) {
    file.fieldCount = static_cast<int>(first.size());
    // The date is looked at first, so a header lacking both is reported for its date.
    for (PriceColumn needed : {PriceColumn::Date, PriceColumn::Close}) {
      if (!file.Has(needed)) {
        error = std::string("the header names no ") + ColumnName(needed) + " column";
        return false;
      }
    }
    if (recordCount == 1) {
      error = "the file holds its header line and no days";
      return false;
    }
  } else if (shapeRead) {
    file.fieldCount = 5;
  } else {
    error = "the first line names no columns (Date, High, Low, Close, Volume, or their words in German, French, "
            "Spanish, Italian or Dutch) and is not a line of the form date,high,low,close,volume";
    return false;
  }
  file.dateForm = firstForm;
  if (file.dateForm == DateForm::Unknown) {
    error = "no line has a date in a known form (YYYY-MM-DD, YYYYMMDD, DD.MM.YYYY, MM/DD/YYYY, DD/MM/YYYY, "
            "a month name as in Dec 28, 2024, or Unix time)";
    return false;
  }
  if (file.dateForm == DateForm::MonthDaySlash && !SettleSlashOrder(slashes, dateOrder, file, error)) return false;
  file.decimalMark = decimalMark;

  // The second pass: each line's values, or why it is refused.
  file.rows.reserve(recordCount - dataFrom);
  // A second reader over the same source, starting again at the first record; `r` counts from 0 so
  // that it can be compared with `dataFrom`.
  text::CsvReader record(content);
  for (std::size_t r = 0; record.Next(); ++r) {
    if (r < dataFrom) continue;
    const int lineNumber = record.Line();
    // Only records the refusal; the caller has to leave the line itself. `kind` is what
    // RefusedSummary passes on beside the reason when it gathers the lines into groups.
    auto refuse = [&](const char* kind, std::string reason) {
      file.refused.push_back({lineNumber, Shown(record.Text()), std::move(reason), kind});
    };
    // Nothing when the file has no such column or this record is too short to reach it; an empty
    // cell is still a value.
    auto field = [&](PriceColumn c) -> std::optional<std::string_view> {
      const int f = file.Column(c);
      if (f < 0 || static_cast<std::size_t>(f) >= record.FieldCount()) return std::nullopt;
      return record.Field(static_cast<std::size_t>(f));
    };
    const std::optional<std::string_view> dateField = field(PriceColumn::Date);
    if (!dateField) {
      refuse("nodate", "it has no date");
      continue;
    }
    std::optional<CalendarDate> date = DateInForm(text::SplitDateText(*dateField), file.dateForm);
    if (!date) {
      refuse("date", "\"" + Shown(*dateField) + "\" is no date of the form " + DateFormText(file.dateForm));
      continue;
    }
    // The stock files keep two-digit years: a day outside 1969 to 2068
    // would be stored as a day of the other century.
    if (!text::TwoDigitYearHolds(date->year)) {
      // Month and day get a leading 0 below 10, so the message shows 1950-03-07.
      refuse("century", "the date " + std::to_string(date->year) + "-" + (date->month < 10 ? "0" : "") +
                            std::to_string(date->month) + "-" + (date->day < 10 ? "0" : "") + std::to_string(date->day) +
                            " is outside " + std::to_string(text::FirstTwoDigitYear) + " to " +
                            std::to_string(text::LastTwoDigitYear) + ", the years the stock files keep");
      continue;
    }
    PriceRow row;
    row.line = lineNumber;
    row.date = *date;
    bool readable = true;
    // After the first price that cannot be read the later calls do nothing, so a line is refused
    // once and not for each bad price. A column the file does not have leaves `out` empty without
    // a fault, but a record too short for a column it does have is refused.
    auto price = [&](PriceColumn c, const char* word, std::optional<double>& out) {
      if (!readable || !file.Has(c)) return;
      const std::optional<std::string_view> f = field(c);
      out = f ? ReadFileNumber(*f, file.decimalMark) : std::nullopt;
      if (!out) {
        refuse(word, std::string("the ") + word + " \"" + (f ? Shown(*f) : std::string()) + "\" is no number");
        readable = false;
      }
    };
    std::optional<double> close;
    price(PriceColumn::Close, "close", close);
    price(PriceColumn::High, "high", row.high);
    price(PriceColumn::Low, "low", row.low);
    if (!readable) continue;
    // Holds a value here: files without a close column were turned away above, and an unreadable
    // close has already ended this round.
    row.close = *close;
    if (file.Has(PriceColumn::Volume)) {
      const std::optional<std::string_view> f = field(PriceColumn::Volume);
      // A record too short to reach the volume counts as 0 shares, unlike a missing price. So
      // `volume` can only be empty when the cell was there, and the message may quote it.
      std::optional<double> volume = f ? ReadVolume(*f, file.decimalMark) : std::optional<double>(0.0);
      if (!volume) {
        refuse("volume", "the volume \"" + Shown(*f) + "\" is no number of shares");
        continue;
      }
      row.volume = *volume;
    }
    file.rows.push_back(row);
  }
  // True means that the layout was understood, not that a day was read: with each line refused
  // `rows` is empty, so a caller has to look at `rows` and `refused` as well.
  return true;
}

}  // namespace stock
