// Reading price files: dates, numbers, fields, the shapes brokers and price
// sites give, and the lines refused with their numbers.
#include <gtest/gtest.h>

#include "stock/common/price_file.h"

namespace stock::fixtures {
namespace {

// The year the readers are given, fixed so that two-digit years come out the same whenever the
// tests run: 24 as 2024 and 95 as 1995.
constexpr int kYear = 2026;

TEST(PriceFileValues, DatesInEachForm) {
  struct Case {
    const char* text;
    // The form is a demand and not a hint: a text in another form gives no date, even when it
    // would be clear by itself. 01/05/2024 and 05/01/2024 are both 5 January, each under its own
    // form.
    DateForm form;
    // Empty when the text does not fit the form or names a day that does not exist. A time after
    // an ISO date is dropped.
    std::optional<CalendarDate> date;
  } cases[] = {
      {"2024-01-05", DateForm::IsoDashes, CalendarDate{2024, 1, 5}},
      {"2024/1/5", DateForm::IsoDashes, CalendarDate{2024, 1, 5}},
      {"2024-01-05 00:00:00", DateForm::IsoDashes, CalendarDate{2024, 1, 5}},
      {"2024-01-05T16:00:00Z", DateForm::IsoDashes, CalendarDate{2024, 1, 5}},
      {"20240105", DateForm::Compact, CalendarDate{2024, 1, 5}},
      {"05.01.2024", DateForm::DayMonthDots, CalendarDate{2024, 1, 5}},
      {"01/05/2024", DateForm::MonthDaySlash, CalendarDate{2024, 1, 5}},
      {"1/5/24", DateForm::MonthDaySlash, CalendarDate{2024, 1, 5}},
      {"01/05/95", DateForm::MonthDaySlash, CalendarDate{1995, 1, 5}},
      {"05/01/2024", DateForm::DayMonthSlash, CalendarDate{2024, 1, 5}},
      {"2023-02-29", DateForm::IsoDashes, std::nullopt},  // no such day
      {"2024-02-29", DateForm::IsoDashes, CalendarDate{2024, 2, 29}},
      {"13/05/2024", DateForm::MonthDaySlash, std::nullopt},
      {"2024-01-05", DateForm::MonthDaySlash, std::nullopt},  // another form than the file's
      {"Jan 5, 2024", DateForm::IsoDashes, std::nullopt},
      {"", DateForm::Compact, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadFileDate(c.text, c.form, kYear), c.date) << c.text;
}

TEST(PriceFileValues, NumbersWithTheirMarks) {
  struct Case {
    const char* text;
    // Decides what the other mark means: with a decimal comma, 1.234,56 is 1234.56 and its point
    // only groups digits.
    char decimal;
    // Grouping marks must stand before exactly three digits, so 1,234,567 is read but 1,23 and
    // 1,2345 are not. Without that rule 12,34 from a decimal comma file would pass as 1234.
    std::optional<double> value;
  } cases[] = {
      {"12.5", '.', 12.5},         {" 12.5 ", '.', 12.5},        {"$1,234.50", '.', 1234.5},
      {"1,234,567", '.', 1234567}, {"1 234 567", '.', 1234567},  {"1'234'567", '.', 1234567},
      {".5", '.', 0.5},            {"12.", '.', 12},             {"-3.25", '.', -3.25},
      {"12,34", ',', 12.34},       {"1.234,56", ',', 1234.56},   {"1.234.567", ',', 1234567},
      {"1,23", '.', std::nullopt}, {"1,2345", '.', std::nullopt}, {"12.5.1", '.', std::nullopt},
      {"null", '.', std::nullopt}, {"", '.', std::nullopt},       {"-", '.', std::nullopt},
      {"12,34", '.', std::nullopt}, {"1e5", '.', std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadFileNumber(c.text, c.decimal), c.value) << c.text;
}

TEST(PriceFileValues, FieldsSplitAroundQuotes) {
  struct Case {
    const char* line;
    char separator;
    // Blanks around a field are cut, a separator inside quotes belongs to the field, and a doubled
    // quote stands for one. A separator at the end adds an empty field, and an empty line gives
    // one empty field, not none.
    std::vector<std::string> fields;
  } cases[] = {
      {"a,b,c", ',', {"a", "b", "c"}},
      {" a , b ,", ',', {"a", "b", ""}},
      {"\"1,234\",x", ',', {"1,234", "x"}},
      {"\"say \"\"hi\"\"\",2", ',', {"say \"hi\"", "2"}},
      {"a;\"b;c\";d", ';', {"a", "b;c", "d"}},
      {"a\tb\t c", '\t', {"a", "b", "c"}},
      {"", ',', {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitFields(c.line, c.separator), c.fields) << c.line;
}

// Reads a text that is expected to be a price file. It returns a value, so it can only use EXPECT:
// after a failure the test goes on with whatever the file holds. With the order left Unknown, the
// dates themselves must settle the form.
PriceFile Read(const std::string& text, DateForm order = DateForm::Unknown) {
  PriceFile file;
  std::string error;
  EXPECT_TRUE(ReadPriceFile(text, kYear, order, file, error)) << error << "\n" << text;
  return file;
}

TEST(PriceFileShapes, TheShapesBrokersAndPriceSitesGive) {
  struct Case {
    const char* name;
    std::string text;
    // Both are worked out from the text, as the call passes neither.
    char separator, decimal;
    // For slash dates a number above 12 decides: 01/16/2024 must be month first, 13/01/2024 day
    // first.
    DateForm form;
    // Zero stands for a column the file does not have, as in the one with only Date and Close.
    double high, low, close, volume;  // of the first row
  } cases[] = {
      {"site csv", "Date,Open,High,Low,Close,Adj Close,Volume\n2024-01-05,10,10.5,9.5,10.25,10.1,1000\n", ',', '.',
       DateForm::IsoDashes, 10.5, 9.5, 10.25, 1000},
      {"any order and case, quoted, CR LF", "\"close\",\"DATE\",\"Volume\",\"low\",\"HIGH\"\r\n"
                                            "\"10.25\",\"01/05/2024\",\"1,234,567\",\"9.5\",\"10.5\"\r\n"
                                            "10.5,01/16/2024,1,9.6,10.6\r\n",
       ',', '.', DateForm::MonthDaySlash, 10.5, 9.5, 10.25, 1234567},
      {"semicolons, decimal comma", "Date;Open;High;Low;Close;Volume\n"
                                    "x;1;1;1;1;1\n05.01.2024;10;10,5;9,5;10,25;1.234.567\n",
       ';', ',', DateForm::DayMonthDots, 10.5, 9.5, 10.25, 1234567},
      {"timestamp for the date", "timestamp,open,high,low,close,volume\n2024-01-05,10,10.5,9.5,10.25,1000\n", ',',
       '.', DateForm::IsoDashes, 10.5, 9.5, 10.25, 1000},
      {"tabs", "date\thigh\tlow\tclose\tvolume\n20240105\t10.5\t9.5\t10.25\t1000\n", '\t', '.', DateForm::Compact,
       10.5, 9.5, 10.25, 1000},
      {"classic headerless", "01/05/2024,10.5,9.5,10.25,1000\n01/16/2024,10.6,9.6,10.5,900\n", ',', '.',
       DateForm::MonthDaySlash, 10.5, 9.5, 10.25, 1000},
      {"day first from a day above 12", "Date,Close\n05/01/2024,10.25\n13/01/2024,10.5\n", ',', '.',
       DateForm::DayMonthSlash, 0, 0, 10.25, 0},
      {"Close/Last with dollars, volume in millions", "Date,Close/Last,Volume,Open,High,Low\n"
                                                    "01/05/2024,$10.25,1.5M,$10,$10.5,$9.5\n"
                                                    "01/16/2024,$10.3,2K,$10,$10.5,$9.5\n",
       ',', '.', DateForm::MonthDaySlash, 10.5, 9.5, 10.25, 1500000},
  };
  for (const Case& c : cases) {
    PriceFile file = Read(c.text);
    EXPECT_EQ(file.separator, c.separator) << c.name;
    EXPECT_EQ(file.decimalMark, c.decimal) << c.name;
    EXPECT_EQ(file.dateForm, c.form) << c.name;
    // Holds because each slash date case has a later row with a day above 12; its first row alone
    // would fit both orders.
    EXPECT_FALSE(file.datesAmbiguous) << c.name;
    ASSERT_FALSE(file.rows.empty()) << c.name;
    const PriceRow& row = file.rows[0];
    // Each case starts on the same day, so one date serves for all. In the semicolon case the line
    // with x is not a row, which makes the next line the first.
    EXPECT_EQ(row.date, (CalendarDate{2024, 1, 5})) << c.name;
    // High and low are compared only when the file has a High column.
    if (file.Has(PriceColumn::High)) {
      EXPECT_EQ(row.high, c.high) << c.name;
      EXPECT_EQ(row.low, c.low) << c.name;
    }
    EXPECT_EQ(row.close, c.close) << c.name;
    // Letters scale the volume, so 1.5M is 1500000. A file with no Volume column gives 0.
    EXPECT_EQ(row.volume, c.volume) << c.name;
  }
}

// Rows of empty cells a spreadsheet saves below the last day are no lines to
// refuse; nor are the CR-only line ends of an old file lines run together.
TEST(PriceFileShapes, EmptyCellRowsAndCarriageReturnsAlone) {
  struct Case {
    const char* name;
    std::string text;
    // A row of empty cells counts in neither number, whichever separator it uses. One filled cell
    // makes it a line to judge, so ,,,10, is counted as refused.
    std::size_t rows, refused;
  } cases[] = {
      {"empty cells below", "Date,High,Low,Close,Volume\n2024-01-05,10.5,9.5,10,100\n,,,,\n;;\n\"\",\"\"\n", 1, 0},
      {"CR alone", "Date,High,Low,Close,Volume\r2024-01-05,10.5,9.5,10,100\r2024-01-08,10.5,9.5,10,100\r", 2, 0},
      {"a row with one cell is still read", "Date,High,Low,Close,Volume\n2024-01-05,10.5,9.5,10,100\n,,,10,\n", 1,
       1},
  };
  for (const Case& c : cases) {
    PriceFile file = Read(c.text);
    EXPECT_EQ(file.rows.size(), c.rows) << c.name;
    EXPECT_EQ(file.refused.size(), c.refused) << c.name;
  }
}

TEST(PriceFileShapes, SlashDatesThatFitBothOrdersAreAmbiguousUntilTold) {
  // No number here is above 12, so 03/04 may be 4 March or 3 April.
  const std::string text = "Date,Close\n03/04/2024,10\n03/05/2024,11\n";
  PriceFile file = Read(text);
  // Reading still succeeds; the flag is what tells the caller that the order is not settled.
  EXPECT_TRUE(file.datesAmbiguous);
  // An order given by the caller settles the matter and clears the flag.
  PriceFile dayFirst = Read(text, DateForm::DayMonthSlash);
  EXPECT_FALSE(dayFirst.datesAmbiguous);
  EXPECT_EQ(dayFirst.rows[0].date, (CalendarDate{2024, 4, 3}));
  PriceFile monthFirst = Read(text, DateForm::MonthDaySlash);
  EXPECT_EQ(monthFirst.rows[0].date, (CalendarDate{2024, 3, 4}));
}

TEST(PriceFileShapes, NoPriceFileAtAll) {
  struct Case {
    const char* name;
    std::string text;
    // Part of the message expected. In the case of both slash orders, 13/01 can only be day first
    // and 01/13 only month first, so no single form covers the file. Four fields without a header
    // are not taken for the classic five.
    const char* reason;
  } cases[] = {
      {"empty", "", "no lines"},
      {"blank lines", "\n \r\n\t\n", "no lines"},
      {"no close column", "Date,Open,High\n2024-01-05,1,2\n", "no Close column"},
      {"a header and nothing else", "Date,High,Low,Close,Volume\r\n,,,,\r\n\r\n", "its header line and no days"},
      {"no date column", "Close,Volume\n1,2\n", "no Date column"},
      {"garbage", "\x01\x02 hello world\nmore garbage\n", "names no columns"},
      {"no date in a known form", "Date,Close\nJan 2024,10\nQ1 2024,11\n", "no line has a date"},
      {"both slash orders", "Date,Close\n13/01/2024,1\n01/13/2024,2\n", "fit neither"},
      {"four fields headerless", "2024-01-05,1,2,3\n", "names no columns"},
  };
  for (const Case& c : cases) {
    PriceFile file;
    std::string error;
    EXPECT_FALSE(ReadPriceFile(c.text, kYear, DateForm::Unknown, file, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

TEST(PriceFileShapes, LinesThatCannotBeReadAreRefusedWithTheirNumbers) {
  const std::string text =
      "Date,Open,High,Low,Close,Adj Close,Volume\n"
      "2024-01-02,1,10.5,9.5,10,10,100\n"
      "\n"
      "2024-01-03,null,null,null,null,null,null\n"
      "2024-13-01,1,10.5,9.5,10,10,100\n"
      "2024-01-04,1,10.5,9.5\n"
      "2024-01-05,garbage,10.5,9.5,10,x,100\n"  // Open and Adj Close are not read
      "2024-01-08,1,10.5,9.5,10,10,-5\n"
      "2024-01-09,1,10.5,9.5,10,10,\n"          // an empty volume reads 0
      "Date,Open,High,Low,Close,Adj Close,Volume\n";
  PriceFile file = Read(text);
  ASSERT_EQ(file.rows.size(), 3u);
  EXPECT_EQ(file.rows[0].line, 2);
  EXPECT_EQ(file.rows[1].line, 7);
  EXPECT_EQ(file.rows[2].volume, 0);
  std::vector<int> lines;
  for (const RefusedLine& r : file.refused) lines.push_back(r.line);
  EXPECT_EQ(lines, (std::vector<int>{4, 5, 6, 8, 10}));
  EXPECT_NE(file.refused[0].reason.find("\"null\" is no number"), std::string::npos) << file.refused[0].reason;
  EXPECT_NE(file.refused[1].reason.find("is no date"), std::string::npos) << file.refused[1].reason;
  // The same fault on several lines is named once, with its first line.
  EXPECT_EQ(RefusedSummary(file.refused, 2),
            "5 lines cannot be read: 2 lines (the close \"null\" is no number; first at line 4), "
            "2 lines (\"2024-13-01\" is no date of the form YYYY-MM-DD; first at line 5), ...");
  EXPECT_EQ(RefusedSummary(file.refused),
            "5 lines cannot be read: 2 lines (the close \"null\" is no number; first at line 4), "
            "2 lines (\"2024-13-01\" is no date of the form YYYY-MM-DD; first at line 5), "
            "line 8 (the volume \"-5\" is no number of shares)");
  EXPECT_EQ(file.firstLines.size(), 5u);
  EXPECT_EQ(file.firstLines[2].first, 4);  // blank lines are passed over
}

}  // namespace
}  // namespace stock::fixtures
