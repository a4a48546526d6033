#include "lottery/common/results_file.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <ostream>
#include <map>
#include <optional>
#include <span>

#include "kits/text/csv_records.h"
#include "kits/text/date_text.h"
#include "kits/text/header_words.h"
#include "kits/text/row_faults.h"

namespace lottery {
namespace {

using text::ColumnRole;
using text::CsvReader;
using Fields = std::span<const std::string_view>;

std::string_view FieldOf(Fields fields, std::size_t c) { return c < fields.size() ? fields[c] : std::string_view(); }

// Calls `each` with every record of `content` from the `from`th on: the
// file is read again for each pass, never held record by record.
template <typename Each>
void EachRecord(text::TextSource& content, std::size_t from, Each&& each) {
  CsvReader reader(content);
  for (std::size_t r = 0; reader.Next(); ++r)
    if (r >= from) each(reader);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The name without its trailing digits ("ball3" -> "ball").
std::string_view Base(std::string_view key, bool& numbered) {
  std::size_t end = key.size();
  while (end > 0 && IsDigit(key[end - 1])) --end;
  numbered = end < key.size();
  return key.substr(0, end);
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A singular "... ball" that is not a main-machine ball: "Ball", "red_ball", "Mega Ball".
bool SeparateBallName(std::string_view base) {
  return EndsWith(base, "ball") &&
         !(base.starts_with("white") || base.starts_with("main") || base.starts_with("regular"));
}

// Looked up in a table: every character of every numbers field passes here.
constexpr std::array<bool, 256> kNumberSeparators = [] {
  std::array<bool, 256> table{};
  for (const unsigned char c : std::string_view(" \t\r\n|-,;")) table[c] = true;
  return table;
}();

inline bool NumberSeparator(char c) { return kNumberSeparators[static_cast<unsigned char>(c)]; }

// The numbers in a field: digits separated by blanks, line ends, bars,
// dashes, commas or semicolons. A dash that starts a field or follows a
// blank, right before a digit, is a minus sign: "-5" is refused as below 1,
// never read as 5. A token that is not a number stops the reading. `each`
// gets every value (capped at 100000: far above any lottery) with its text;
// the first token that is not a number is returned, empty when none.
template <typename Each>
std::string_view EachNumberIn(std::string_view field, Each&& each) {
  std::size_t at = 0;
  while (at < field.size()) {
    while (at < field.size() && NumberSeparator(field[at])) ++at;
    if (at >= field.size()) break;
    const bool minus = at >= 1 && field[at - 1] == '-' && (at == 1 || field[at - 2] == ' ' || field[at - 2] == '\t');
    std::size_t end = at;
    while (end < field.size() && !NumberSeparator(field[end])) ++end;
    const std::string_view written = field.substr(minus ? at - 1 : at, end - at + (minus ? 1 : 0));
    int value = 0;
    for (std::size_t k = at; k < end; ++k) {
      if (!IsDigit(field[k])) return written;
      value = std::min(value * 10 + (field[k] - '0'), 100000);
    }
    each(minus ? -value : value, written);
    at = end;
  }
  return {};
}

enum class Content { Empty, One, Several, Other };

Content ContentOf(std::string_view field) {
  if (field.empty()) return Content::Empty;
  int count = 0;
  if (!EachNumberIn(field, [&](int, std::string_view) { ++count; }).empty() || count == 0) return Content::Other;
  return count == 1 ? Content::One : Content::Several;
}

// What most non-empty values of a column hold, from the count of each kind.
Content ColumnContent(const std::array<int, 4>& counts) {
  Content best = Content::Empty;
  int bestCount = 0;
  for (const Content k : {Content::Several, Content::One, Content::Other})
    if (counts[static_cast<int>(k)] > bestCount) {
      best = k;
      bestCount = counts[static_cast<int>(k)];
    }
  return best;
}

ColumnUse UseOf(std::string_view key, Content content) {
  if (text::KeyNames(key, ColumnRole::NotDrawn) || (content != Content::One && content != Content::Several))
    return ColumnUse::Ignored;
  bool numbered = false;
  const std::string_view base = Base(key, numbered);
  if (text::KeyNames(key, ColumnRole::ExtraNumber)) return ColumnUse::ExtraBall;
  if (content == Content::Several) return ColumnUse::Numbers;
  // One regular number per column: "Ball 1", "N2", "Zahl 3", "White Ball 4", "5".
  if (numbered && (base.empty() || text::KeyNames(base, ColumnRole::DrawnNumber))) return ColumnUse::Numbers;
  if (!numbered && SeparateBallName(base)) return ColumnUse::ExtraBall;
  return ColumnUse::Ignored;
}

// The date column: the first whose name holds a date word ("Draw Date",
// "Ziehungsdatum", "Fecha"), else the first that is a date word whole
// ("Day", "Tag"); -1 when none is.
int DateColumn(const std::vector<std::string>& keys) {
  for (std::size_t c = 0; c < keys.size(); ++c)
    if (text::KeyNames(keys[c], ColumnRole::Date) && text::RoleNamed(keys[c]) != ColumnRole::Date) return static_cast<int>(c);
  for (std::size_t c = 0; c < keys.size(); ++c)
    if (text::RoleNamed(keys[c]) == ColumnRole::Date) return static_cast<int>(c);
  return -1;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text.substr(0, 30)) + "\""; }

std::string CountText(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The regular numbers of a row from every numbers column, in column order.
struct RowNumbers {
  std::vector<int> regular;
  std::vector<std::string_view> regularTexts;
  std::optional<int> extra;
  std::string_view extraText;
  std::string fault;
  std::string_view faultKind;

  void Clear() {
    regular.clear();
    regularTexts.clear();
    extra.reset();
    extraText = {};
    fault.clear();
    faultKind = {};
  }
};

void ReadRowNumbers(Fields fields, const std::vector<ResultsColumn>& columns, RowNumbers& out) {
  out.Clear();
  for (std::size_t c = 0; c < columns.size() && out.fault.empty(); ++c) {
    if (columns[c].use != ColumnUse::Numbers && columns[c].use != ColumnUse::ExtraBall) continue;
    const std::string_view field = FieldOf(fields, c);
    int values = 0;
    const std::string_view bad = EachNumberIn(field, [&](int value, std::string_view written) {
      ++values;
      if (columns[c].use == ColumnUse::Numbers) {
        out.regular.push_back(value);
        out.regularTexts.push_back(written);
      } else {
        out.extra = value;
        out.extraText = written;
      }
    });
    if (!bad.empty()) {
      out.faultKind = "token";
      out.fault = Quoted(bad) + " in " + Quoted(columns[c].name) + " is not a number";
    } else if (columns[c].use == ColumnUse::ExtraBall && values > 1) {
      out.faultKind = "extras";
      out.fault = CountText(values, "number", "numbers") + " in " + Quoted(columns[c].name) + " where one extra ball is drawn";
    }
  }
}

// Fills row.numbers from what the row holds, or refuses it.
void ShapeRow(ResultsRow& row, const RowNumbers& read, const LotteryShape& shape, const ResultsFile& file) {
  if (!read.fault.empty()) {
    row.Refuse(read.faultKind, read.fault);
    return;
  }
  const bool extraWanted = (shape.hasPowerBall && !file.ballFromNumbers) || file.extraAsLastNumber;
  const int regularWanted = extraWanted ? shape.drawSize - 1 : shape.drawSize;
  const int regular = static_cast<int>(read.regular.size());
  if (regular != regularWanted) {
    row.Refuse("count", CountText(regular, "number", "numbers") + " where the lottery draws " +
                            (extraWanted && !shape.hasPowerBall ? CountText(regularWanted, "number", "numbers") + " and the extra ball"
                                                                : DrawnText(shape)));
    return;
  }
  if (extraWanted && !read.extra) {
    row.Refuse("ball", shape.hasPowerBall ? "no power ball" : "no extra ball");
    return;
  }
  const int total = regular + (extraWanted ? 1 : 0);
  auto valueAt = [&](int p) { return p < regular ? read.regular[static_cast<std::size_t>(p)] : *read.extra; };
  for (int p = 0; p < total; ++p) {
    const bool ball = shape.hasPowerBall && p == shape.drawSize - 1;
    if (valueAt(p) < 1 || valueAt(p) > shape.highestNumber) {
      // Shown as the file has it: a number too large to keep is not 100000.
      const std::string_view written = p < regular ? read.regularTexts[static_cast<std::size_t>(p)] : read.extraText;
      row.Refuse(ball ? "ball-range" : "range", std::string(ball ? "the power ball " : "the number ") + std::string(written) +
                              " is outside 1 to " + std::to_string(shape.highestNumber));
      return;
    }
  }
  // The power ball comes from a machine of its own and may repeat a number.
  const int checked = shape.RegularCount();
  for (int p = 0; p < checked; ++p)
    for (int q = 0; q < p; ++q)
      if (valueAt(p) == valueAt(q)) {
        row.Refuse("twice", std::to_string(valueAt(p)) + " is drawn twice");
        return;
      }
  for (int p = 0; p < total; ++p) row.numbers[static_cast<std::size_t>(p) + 1] = static_cast<std::int16_t>(valueAt(p));
}

// How many regular numbers most rows hold.
int TypicalRegularCount(text::TextSource& content, std::size_t from, const std::vector<ResultsColumn>& columns) {
  std::map<int, int> counts;
  RowNumbers n;
  EachRecord(content, from, [&](const CsvReader& record) {
    ReadRowNumbers(record.Fields(), columns, n);
    if (n.fault.empty()) ++counts[static_cast<int>(n.regular.size())];
  });
  int best = 0, bestCount = 0;
  for (const auto& [count, rows] : counts)
    if (rows > bestCount) {
      best = count;
      bestCount = rows;
    }
  return best;
}

// A game of two extra balls from a machine of its own: rows of `typical`
// numbers and `extras` extra balls, which no lottery file keeps whole.
std::string TwoMachinesFault(text::TextSource& content, std::size_t from, const std::vector<ResultsColumn>& columns,
                             int typical, int extras) {
  int highest = 0, highestExtra = 0;
  EachRecord(content, from, [&](const CsvReader& record) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (columns[c].use != ColumnUse::Numbers && columns[c].use != ColumnUse::ExtraBall) continue;
      int& top = columns[c].use == ColumnUse::Numbers ? highest : highestExtra;
      EachNumberIn(record.Field(c), [&](int value, std::string_view) { top = std::max(top, value); });
    }
  });
  return "it holds " + CountText(typical, "number", "numbers") + " (1 to " + std::to_string(highest) + ") and " +
         std::to_string(extras) + " extra balls (1 to " + std::to_string(highestExtra) +
         ") a drawing, drawn from two ranges, which a lottery file cannot keep; a lottery of " + std::to_string(typical) +
         " of " + std::to_string(highest) + " takes its main numbers";
}

// Whether a field is 1 to `most` digits with a value in [low, high].
bool NumberField(std::string_view field, std::size_t fewest, std::size_t most, int low, int high) {
  if (field.size() < fewest || field.size() > most) return false;
  int value = 0;
  for (const char c : field) {
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  return value >= low && value <= high;
}

// Rows without column names of the shape GAME,MONTH,DAY,YEAR,N1,...: every
// row of the same length (at least six fields), a name first, then a month,
// a day and a four-digit year, then numbers (the last field may be a
// multiplier such as "3X" or empty). Whether one record is of that shape,
// `count` being the field count of the first.
bool HeaderlessRecord(const CsvReader& record, std::size_t count) {
  if (count < 6 || record.FieldCount() != count) return false;
  const std::string_view game = record.Field(0);
  if (game.empty() || IsDigit(game[0])) return false;
  if (!NumberField(record.Field(1), 1, 2, 1, 12) || !NumberField(record.Field(2), 1, 2, 1, 31) ||
      !NumberField(record.Field(3), 4, 4, 0, 9999))
    return false;
  for (std::size_t c = 4; c + 1 < count; ++c)
    if (!NumberField(record.Field(c), 1, 3, 0, 999)) return false;
  return true;
}

}  // namespace

std::string DrawnText(const LotteryShape& shape) {
  return shape.hasPowerBall ? CountText(shape.RegularCount(), "number", "numbers") + " and a power ball"
                            : CountText(shape.drawSize, "number", "numbers");
}

LotteryShape LotteryShape::Of(const LotteryData& data) {
  return {data.drawSize, data.hasPowerBall != 0, data.highestNumber};
}

std::string LotteryShape::Text() const {
  return std::to_string(RegularCount()) + " of " + std::to_string(highestNumber) + (hasPowerBall ? " and a power ball" : "");
}

std::vector<std::string> ResultsFile::Mapping(const LotteryShape& shape) const {
  std::string date, numbers, extra, ignored;
  auto add = [](std::string& list, const std::string& text) { list += (list.empty() ? "" : ", ") + text; };
  std::vector<std::size_t> dateParts;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const std::string label = "column " + std::to_string(c + 1) + " " + Quoted(columns[c].name);
    switch (columns[c].use) {
      case ColumnUse::Date: date = label; break;
      case ColumnUse::DatePart: dateParts.push_back(c); break;
      case ColumnUse::Numbers: add(numbers, label); break;
      case ColumnUse::ExtraBall:
        if (shape.hasPowerBall && !ballFromNumbers) extra = "Power ball: " + label;
        else if (extraAsLastNumber) extra = "Number " + std::to_string(shape.drawSize) + ": " + label;
        else add(ignored, Quoted(columns[c].name));
        break;
      case ColumnUse::Ignored:
        if (!columns[c].name.empty()) add(ignored, Quoted(columns[c].name));
        break;
    }
  }
  if (!dateParts.empty())
    date = "columns " + std::to_string(dateParts.front() + 1) + " to " + std::to_string(dateParts.back() + 1) +
           " (month, day, year)";
  else if (dayFirst && !date.empty())
    date += " (day/month/year)";
  // A run of one column per number reads as its first and last.
  std::vector<std::size_t> numberColumns;
  for (std::size_t c = 0; c < columns.size(); ++c)
    if (columns[c].use == ColumnUse::Numbers) numberColumns.push_back(c);
  if (numberColumns.size() >= 3 && numberColumns.back() - numberColumns.front() + 1 == numberColumns.size())
    numbers = "columns " + std::to_string(numberColumns.front() + 1) + " to " + std::to_string(numberColumns.back() + 1) +
              " (" + Quoted(columns[numberColumns.front()].name) + " to " + Quoted(columns[numberColumns.back()].name) + ")";
  std::vector<std::string> lines;
  if (!date.empty()) lines.push_back("Date: " + date);
  if (!numbers.empty())
    lines.push_back("Numbers: " + numbers + (ballFromNumbers ? " (the last one is the power ball)" : ""));
  if (!extra.empty()) lines.push_back(extra);
  if (!ignored.empty()) lines.push_back("Not used: " + ignored);
  return lines;
}

ResultsFile ReadResultsFile(std::string_view text, const LotteryShape& shape, const DrawDate& today) {
  text::TextInMemory content(text);
  return ReadResultsFile(content, shape, today);
}

ResultsFile ReadResultsFile(text::TextSource& content, const LotteryShape& shape, const DrawDate& today) {
  ResultsFile file;
  // One pass over the whole text first: the names on the first record; what
  // each column of the others holds and how their dates are written, or,
  // when no column names the date, whether every record is of the shape
  // read without names; and whether a quote is left open.
  std::size_t recordCount = 0;
  std::vector<std::string> names, keys;
  int namedDate = -1;
  std::size_t firstCount = 0;
  bool headerlessShape = true;
  std::vector<std::array<int, 4>> contents;
  text::SlashOrderCheck order;
  int unclosedQuoteLine = 0;
  {
    CsvReader record(content);
    for (; record.Next(); ++recordCount) {
      if (recordCount == 0) {
        for (const std::string_view name : record.Fields()) {
          names.emplace_back(name);
          keys.push_back(text::HeaderKey(name));
        }
        namedDate = DateColumn(keys);
        firstCount = record.FieldCount();
        contents.resize(names.size());
      }
      if (namedDate < 0) {
        headerlessShape = headerlessShape && HeaderlessRecord(record, firstCount);
        continue;
      }
      if (recordCount == 0) continue;
      for (std::size_t c = 0; c < names.size() && c < record.FieldCount(); ++c)
        if (c != static_cast<std::size_t>(namedDate)) ++contents[c][static_cast<int>(ContentOf(record.Field(c)))];
      order.Note(text::SplitDateText(record.Field(static_cast<std::size_t>(namedDate))), record.Line());
    }
    unclosedQuoteLine = record.UnclosedQuoteLine();
  }
  if (recordCount == 0) {
    file.fault = "it is empty";
    return file;
  }
  // The rest of the text would be one field: the rows in it would be lost unsaid.
  if (const int line = unclosedQuoteLine; line != 0) {
    file.fault = "a quote opened on line " + std::to_string(line) + " is never closed";
    return file;
  }
  std::size_t from = 1;  // the first record of drawings
  int extraColumns = 0, numberColumns = 0;
  std::size_t dateColumn = 0;

  if (const int after = namedDate < 0 && headerlessShape && firstCount >= 6 ? static_cast<int>(firstCount) - 4 : 0;
      after > 0) {
    // GAME,MONTH,DAY,YEAR,N1,...,BALL[,MULTIPLIER]: read only where the
    // lottery's shape settles which field is the ball.
    const bool multiplier = after == shape.drawSize + 1;
    if (!shape.hasPowerBall || (after != shape.drawSize && !multiplier)) {
      file.fault = "its rows name no columns and read as GAME,MONTH,DAY,YEAR and " + std::to_string(after) +
                   " fields more, where the lottery draws " + DrawnText(shape) +
                   " (N1,...,BALL and an optional MULTIPLIER); a first line naming the columns, such as "
                   "\"Draw Date\", would say which field is which";
      return file;
    }
    from = 0;
    file.headerless = true;
    file.columns = {{"GAME", ColumnUse::Ignored}, {"MONTH", ColumnUse::DatePart}, {"DAY", ColumnUse::DatePart},
                    {"YEAR", ColumnUse::DatePart}};
    for (int k = 1; k <= shape.RegularCount(); ++k) file.columns.push_back({"N" + std::to_string(k), ColumnUse::Numbers});
    file.columns.push_back({"BALL", ColumnUse::ExtraBall});
    if (multiplier) file.columns.push_back({"MULTIPLIER", ColumnUse::Ignored});
    numberColumns = shape.RegularCount();
    extraColumns = 1;
  } else {
    if (!names.empty() && ParseResultsDate(names[0])) {
      file.fault = "its first line holds a drawing, not the names of the columns";
      return file;
    }
    if (namedDate < 0) {
      file.fault = "no column on its first line names the draw date (such as \"Draw Date\"), and its rows are not "
                   "of the form GAME,MONTH,DAY,YEAR,N1,...,BALL read without names";
      return file;
    }
    if (recordCount == 1) {
      file.fault = "it names its columns but holds no drawings";
      return file;
    }
    dateColumn = static_cast<std::size_t>(namedDate);
    for (std::size_t c = 0; c < names.size(); ++c) {
      const ColumnUse use = c == dateColumn ? ColumnUse::Date
                            : text::RoleNamed(keys[c]) == ColumnRole::Date || text::KeyNames(keys[c], ColumnRole::Date)
                                ? ColumnUse::Ignored
                                : UseOf(keys[c], ColumnContent(contents[c]));
      file.columns.push_back({names[c], use});
      extraColumns += use == ColumnUse::ExtraBall;
      numberColumns += use == ColumnUse::Numbers;
    }
    if (numberColumns == 0) {
      file.fault = "no column holds the drawn numbers";
      return file;
    }
  }

  // Day first only where no row reads month first: a day above the 12th
  // read month first settles the order, and a first part above 12
  // elsewhere is then one row that cannot be read, not a day-first file.
  file.dayFirst = order.Result() == text::SlashOrderCheck::Verdict::DayFirst;
  const text::SlashOrder slashOrder = file.dayFirst ? text::SlashOrder::DayFirst : text::SlashOrder::MonthFirst;

  // The extra ball is wanted for a power ball, and as the last number when
  // the numbers columns hold one number fewer than the lottery draws.
  const int typical = TypicalRegularCount(content, from, file.columns);
  if (extraColumns >= 2 && (shape.hasPowerBall || typical != shape.drawSize)) {
    file.fault = TwoMachinesFault(content, from, file.columns, typical, extraColumns);
    return file;
  }
  if (shape.hasPowerBall) file.ballFromNumbers = extraColumns == 0;
  else file.extraAsLastNumber = extraColumns == 1 && typical == shape.drawSize - 1;
  // Rows of the regular numbers only, and no column to take the ball from:
  // one fault for the file, not the same refusal on every row.
  if (file.ballFromNumbers && typical == shape.RegularCount()) {
    file.fault = "no column holds the power ball (" + std::to_string(typical) +
                 " numbers a row); one named like \"Powerball\", \"Mega Ball\", \"Bonus\" or \"Extra\" is taken for it";
    return file;
  }
  // Extra ball columns the lottery has no use for are passed over.
  if (!shape.hasPowerBall && !file.extraAsLastNumber)
    for (ResultsColumn& column : file.columns)
      if (column.use == ColumnUse::ExtraBall) column.use = ColumnUse::Ignored;

  file.rows.reserve(recordCount - from);
  RowNumbers numbers;
  EachRecord(content, from, [&](const CsvReader& record) {
    ResultsRow row;
    row.line = record.Line();
    std::optional<DrawDate> date;
    std::string_view dateField;
    if (file.headerless) {
      // The shape check saw digits only in these fields.
      const auto value = [&](std::size_t c) {
        int v = 0;
        for (const char ch : record.Field(c)) v = v * 10 + (ch - '0');
        return v;
      };
      date = DrawDate{value(3), value(1), value(2)};
      if (!text::IsRealDate(*date)) {
        row.Refuse("date", "the date " + std::string(record.Field(1)) + "/" + std::string(record.Field(2)) + "/" +
                               std::string(record.Field(3)) + " is no day");
        date.reset();
      }
    } else {
      dateField = record.Field(dateColumn);
      // Taken apart again: the first pass kept only what the order needs.
      date = text::DateOf(text::SplitDateText(dateField), slashOrder);
      if (dateField.empty()) row.Refuse("nodate", "no date");
      else if (!date) row.Refuse("date", "the date " + Quoted(dateField) + " cannot be read");
    }
    if (date && *date > today) row.Refuse("future", "the date " + FullDateText(*date) + " is after today");
    else if (date && !text::TwoDigitYearHolds(date->year))
      row.Refuse("century", "the date " + FullDateText(*date) + " is before " + std::to_string(text::FirstTwoDigitYear) +
                                ", which a lottery file cannot keep");
    if (date) row.date = *date;
    if (row.refusal.empty()) {
      ReadRowNumbers(record.Fields(), file.columns, numbers);
      ShapeRow(row, numbers, shape, file);
    }
    file.rows.push_back(std::move(row));
  });
  return file;
}

// A row of a large file is the most of the memory an import takes: its
// refusal is one pointer, the kind of it kept with the text.
static_assert(sizeof(ResultsRow) <= 48);

struct RowRefusal::Kept {
  std::uint32_t holders;
  std::uint32_t size;
  std::string_view kind;
  // The text follows, in the same allocation.
  const char* Text() const { return reinterpret_cast<const char*>(this + 1); }
};

void RowRefusal::Hold() noexcept {
  if (text_) ++text_->holders;
}

void RowRefusal::Release() noexcept {
  if (text_ && --text_->holders == 0) {
    text_->~Kept();
    ::operator delete(static_cast<void*>(text_));
  }
  text_ = nullptr;
}

RowRefusal& RowRefusal::Set(std::string_view kind, std::string_view text) {
  Release();
  if (text.empty()) return *this;
  const auto size = static_cast<std::uint32_t>(std::min<std::size_t>(text.size(), UINT32_MAX - sizeof(Kept)));
  void* place = ::operator new(sizeof(Kept) + size);
  Kept* kept = new (place) Kept{1, size, kind};
  std::memcpy(static_cast<char*>(place) + sizeof(Kept), text.data(), size);
  text_ = kept;
  return *this;
}

std::string_view RowRefusal::View() const {
  if (!text_) return {};
  return {text_->Text(), text_->size};
}

std::string_view RowRefusal::Kind() const { return text_ ? text_->kind : std::string_view(); }

std::ostream& operator<<(std::ostream& out, const RowRefusal& r) { return out << r.View(); }

std::string RefusalText(const ResultsRow& row) {
  return "line " + std::to_string(row.line) + ": " + std::string(row.refusal.View());
}

std::vector<std::string> RefusalLines(const std::vector<ResultsRow>& rows) {
  text::RowFaults faults;
  for (const ResultsRow& row : rows)
    if (!row.Usable()) faults.Add(row.line, row.RefusalKind(), row.refusal);
  return faults.Lines();
}

}  // namespace lottery
