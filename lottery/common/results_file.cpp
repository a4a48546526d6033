#include "lottery/common/results_file.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "lottery/common/csv_records.h"

namespace lottery {
namespace {

// A column name in lower case with only its letters and digits.
std::string Normalized(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
  }
  return out;
}

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

bool ContainsAny(const std::string& text, std::initializer_list<std::string_view> parts) {
  return std::any_of(parts.begin(), parts.end(), [&](std::string_view p) { return Contains(text, p); });
}

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Columns whose values are never drawn numbers, whatever they hold.
bool NeverNumbers(const std::string& name) {
  return ContainsAny(name, {"multiplier", "plier", "play", "jackpot", "prize", "winner", "payout", "sales",
                            "estimated", "rollover"});
}

bool ExtraBallName(const std::string& name) {
  if (name == "pb" || name == "mb" || name == "mega" || name == "power") return true;
  return ContainsAny(name, {"bonus", "extra", "megaball", "powerball", "supp", "special", "lucky", "star"});
}

// The name without its trailing digits ("ball3" -> "ball").
std::string Base(const std::string& name, bool& numbered) {
  std::size_t end = name.size();
  while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
  numbered = end < name.size();
  return name.substr(0, end);
}

// One regular number per column: "Ball 1", "N2", "Number 3", "White Ball 4", "5".
bool NumberedBallName(const std::string& base) {
  static constexpr std::string_view kWords[] = {"", "ball", "number", "num", "no", "n", "nr", "b", "wb", "main", "regular", "drawn"};
  return std::find(std::begin(kWords), std::end(kWords), base) != std::end(kWords) || EndsWith(base, "ball") ||
         EndsWith(base, "number");
}

// A singular "... ball" that is not a main-machine ball: "Ball", "red_ball", "Mega Ball".
bool SeparateBallName(const std::string& base) {
  return EndsWith(base, "ball") &&
         !(base.rfind("white", 0) == 0 || base.rfind("main", 0) == 0 || base.rfind("regular", 0) == 0);
}

// The numbers in a field: digits separated by blanks, line ends, bars,
// dashes, commas or semicolons. A dash that starts a field or follows a
// blank, right before a digit, is a minus sign: "-5" is refused as below 1,
// never read as 5. A token that is not a number stops the reading.
struct FieldNumbers {
  std::vector<int> values;     // capped at 100000: far above any lottery
  std::vector<std::string> texts;  // each value as written, for a refusal
  std::string badToken;  // the first token that is not a number
};

FieldNumbers NumbersIn(std::string_view field) {
  FieldNumbers out;
  std::size_t at = 0;
  auto separator = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '|' || c == '-' || c == ',' || c == ';';
  };
  while (at < field.size()) {
    while (at < field.size() && separator(field[at])) ++at;
    if (at >= field.size()) break;
    const bool minus =
        at >= 1 && field[at - 1] == '-' && (at == 1 || std::isspace(static_cast<unsigned char>(field[at - 2])));
    std::size_t end = at;
    while (end < field.size() && !separator(field[end])) ++end;
    const std::string_view token = field.substr(at, end - at);
    int value = 0;
    for (const char c : token) {
      if (c < '0' || c > '9') {
        out.badToken = std::string(minus ? "-" : "") + std::string(token);
        return out;
      }
      value = std::min(value * 10 + (c - '0'), 100000);
    }
    out.values.push_back(minus ? -value : value);
    out.texts.push_back(std::string(minus ? "-" : "") + std::string(token));
    at = end;
  }
  return out;
}

enum class Content { Empty, One, Several, Other };

Content ContentOf(const std::string& field) {
  if (field.empty()) return Content::Empty;
  const FieldNumbers n = NumbersIn(field);
  if (!n.badToken.empty() || n.values.empty()) return Content::Other;
  return n.values.size() == 1 ? Content::One : Content::Several;
}

// What most non-empty values of column c hold.
Content ColumnContent(const std::vector<CsvRecord>& records, std::size_t c) {
  std::map<Content, int> counts;
  for (std::size_t r = 1; r < records.size(); ++r)
    if (c < records[r].fields.size()) ++counts[ContentOf(records[r].fields[c])];
  Content best = Content::Empty;
  int bestCount = 0;
  for (const Content k : {Content::Several, Content::One, Content::Other})
    if (counts[k] > bestCount) {
      best = k;
      bestCount = counts[k];
    }
  return best;
}

ColumnUse UseOf(const std::string& rawName, Content content, bool& dateTaken) {
  const std::string name = Normalized(rawName);
  if (Contains(name, "date")) {
    if (dateTaken) return ColumnUse::Ignored;
    dateTaken = true;
    return ColumnUse::Date;
  }
  if (NeverNumbers(name) || (content != Content::One && content != Content::Several)) return ColumnUse::Ignored;
  bool numbered = false;
  const std::string base = Base(name, numbered);
  if (ExtraBallName(name)) return ColumnUse::ExtraBall;
  if (content == Content::Several) return ColumnUse::Numbers;
  if (numbered && NumberedBallName(base)) return ColumnUse::Numbers;
  if (!numbered && SeparateBallName(base)) return ColumnUse::ExtraBall;
  return ColumnUse::Ignored;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text.substr(0, 30)) + "\""; }

std::string Field(const CsvRecord& record, std::size_t c) { return c < record.fields.size() ? record.fields[c] : ""; }

std::string CountText(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The regular numbers of a row from every numbers column, in column order.
struct RowNumbers {
  std::vector<int> regular;
  std::vector<std::string> regularTexts;
  std::optional<int> extra;
  std::string extraText;
  std::string fault;
};

RowNumbers ReadRowNumbers(const CsvRecord& record, const std::vector<ResultsColumn>& columns) {
  RowNumbers out;
  for (std::size_t c = 0; c < columns.size() && out.fault.empty(); ++c) {
    if (columns[c].use != ColumnUse::Numbers && columns[c].use != ColumnUse::ExtraBall) continue;
    const std::string field = Field(record, c);
    const FieldNumbers n = NumbersIn(field);
    if (!n.badToken.empty()) {
      out.fault = Quoted(n.badToken) + " in " + Quoted(columns[c].name) + " is not a number";
    } else if (columns[c].use == ColumnUse::Numbers) {
      out.regular.insert(out.regular.end(), n.values.begin(), n.values.end());
      out.regularTexts.insert(out.regularTexts.end(), n.texts.begin(), n.texts.end());
    } else if (n.values.size() > 1) {
      out.fault = CountText(static_cast<int>(n.values.size()), "number", "numbers") + " in " +
                  Quoted(columns[c].name) + " where one extra ball is drawn";
    } else if (n.values.size() == 1) {
      out.extra = n.values[0];
      out.extraText = n.texts[0];
    }
  }
  return out;
}

// Fills row.numbers from what the row holds, or sets row.refusal.
void ShapeRow(ResultsRow& row, const RowNumbers& read, const LotteryShape& shape, const ResultsFile& file) {
  if (!read.fault.empty()) {
    row.refusal = read.fault;
    return;
  }
  std::vector<int> drawing = read.regular;
  std::vector<std::string> written = read.regularTexts;
  const bool extraWanted = (shape.hasPowerBall && !file.ballFromNumbers) || file.extraAsLastNumber;
  const int regularWanted = extraWanted ? shape.drawSize - 1 : shape.drawSize;
  if (static_cast<int>(drawing.size()) != regularWanted) {
    row.refusal = CountText(static_cast<int>(drawing.size()), "number", "numbers") + " where the lottery draws " +
                  (extraWanted && !shape.hasPowerBall ? CountText(regularWanted, "number", "numbers") + " and the extra ball"
                                                      : DrawnText(shape));
    return;
  }
  if (extraWanted) {
    if (!read.extra) {
      row.refusal = shape.hasPowerBall ? "no power ball" : "no extra ball";
      return;
    }
    drawing.push_back(*read.extra);
    written.push_back(read.extraText);
  }
  for (std::size_t p = 0; p < drawing.size(); ++p) {
    const bool ball = shape.hasPowerBall && static_cast<int>(p) == shape.drawSize - 1;
    if (drawing[p] < 1 || drawing[p] > shape.highestNumber) {
      // Shown as the file has it: a number too large to keep is not 100000.
      row.refusal = std::string(ball ? "the power ball " : "the number ") + written[p] + " is outside 1 to " +
                    std::to_string(shape.highestNumber);
      return;
    }
  }
  // The power ball comes from a machine of its own and may repeat a number.
  const int checked = shape.RegularCount();
  for (int p = 0; p < checked; ++p)
    for (int q = 0; q < p; ++q)
      if (drawing[static_cast<std::size_t>(p)] == drawing[static_cast<std::size_t>(q)]) {
        row.refusal = std::to_string(drawing[static_cast<std::size_t>(p)]) + " is drawn twice";
        return;
      }
  for (std::size_t p = 0; p < drawing.size(); ++p) row.numbers[p + 1] = static_cast<std::int16_t>(drawing[p]);
}

// How many regular numbers most rows hold.
int TypicalRegularCount(const std::vector<CsvRecord>& records, const std::vector<ResultsColumn>& columns) {
  std::map<int, int> counts;
  for (std::size_t r = 1; r < records.size(); ++r) {
    const RowNumbers n = ReadRowNumbers(records[r], columns);
    if (n.fault.empty()) ++counts[static_cast<int>(n.regular.size())];
  }
  int best = 0, bestCount = 0;
  for (const auto& [count, rows] : counts)
    if (rows > bestCount) {
      best = count;
      bestCount = rows;
    }
  return best;
}

// A file whose slash dates put the day first would be misread for every day
// up to the 12th: it is refused as a whole.
std::string DayFirstFault(const std::vector<CsvRecord>& records, std::size_t dateColumn) {
  int dayFirstLine = 0;
  for (std::size_t r = 1; r < records.size(); ++r) {
    const std::string field = Field(records[r], dateColumn);
    if (LooksDayFirst(field)) {
      if (dayFirstLine == 0) dayFirstLine = records[r].line;
    } else if (const auto d = ParseResultsDate(field); d && d->day > 12 && field.find('/') != std::string::npos) {
      return "";  // a month-first day above the 12th: the file is month first
    }
  }
  if (dayFirstLine == 0) return "";
  return "its dates put the day first (line " + std::to_string(dayFirstLine) +
         "); only month/day/year, month/day/two-digit year and year-month-day are read";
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
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const std::string label = "column " + std::to_string(c + 1) + " " + Quoted(columns[c].name);
    switch (columns[c].use) {
      case ColumnUse::Date: date = label; break;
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
  ResultsFile file;
  const std::vector<CsvRecord> records = SplitCsv(text);
  if (records.empty()) {
    file.fault = "it is empty";
    return file;
  }
  // The rest of the text would be one field: the rows in it would be lost unsaid.
  if (const int line = records.back().unclosedQuoteLine; line != 0) {
    file.fault = "a quote opened on line " + std::to_string(line) + " is never closed";
    return file;
  }
  const CsvRecord& header = records[0];
  if (!header.fields.empty() && ParseResultsDate(header.fields[0])) {
    file.fault = "its first line holds a drawing, not the names of the columns";
    return file;
  }
  const bool namesDate = std::any_of(header.fields.begin(), header.fields.end(),
                                     [](const std::string& name) { return Contains(Normalized(name), "date"); });
  if (!namesDate) {
    file.fault = "no column on its first line names the draw date (such as \"Draw Date\")";
    return file;
  }
  if (records.size() == 1) {
    file.fault = "it names its columns but holds no drawings";
    return file;
  }
  bool dateTaken = false;
  std::size_t dateColumn = 0;
  int extraColumns = 0, numberColumns = 0;
  for (std::size_t c = 0; c < header.fields.size(); ++c) {
    const ColumnUse use = UseOf(header.fields[c], ColumnContent(records, c), dateTaken);
    file.columns.push_back({header.fields[c], use});
    if (use == ColumnUse::Date) dateColumn = c;
    extraColumns += use == ColumnUse::ExtraBall;
    numberColumns += use == ColumnUse::Numbers;
  }
  if (numberColumns == 0) {
    file.fault = "no column holds the drawn numbers";
    return file;
  }
  if (std::string dayFirst = DayFirstFault(records, dateColumn); !dayFirst.empty()) {
    file.fault = dayFirst;
    return file;
  }

  // The extra ball is wanted for a power ball, and as the last number when
  // the numbers columns hold one number fewer than the lottery draws.
  const int typical = TypicalRegularCount(records, file.columns);
  const bool extraWanted = shape.hasPowerBall || typical == shape.drawSize - 1;
  if (extraWanted && extraColumns > 1) {
    file.fault = CountText(extraColumns, "column", "columns") + " could be the extra ball; a lottery draws one";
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

  for (std::size_t r = 1; r < records.size(); ++r) {
    ResultsRow row;
    row.line = records[r].line;
    const std::string dateField = Field(records[r], dateColumn);
    const auto date = ParseResultsDate(dateField);
    if (dateField.empty()) row.refusal = "no date";
    else if (!date) row.refusal = "the date " + Quoted(dateField) + " cannot be read";
    else if (*date > today) row.refusal = "the date " + FullDateText(*date) + " is after today";
    if (date) row.date = *date;
    if (row.refusal.empty()) ShapeRow(row, ReadRowNumbers(records[r], file.columns), shape, file);
    file.rows.push_back(row);
  }
  return file;
}

std::string RefusalText(const ResultsRow& row) { return "line " + std::to_string(row.line) + ": " + row.refusal; }

}  // namespace lottery
