// Results files as lotteries and open-data portals publish them: the column
// layouts, the date forms, the rows that cannot be used and the files that
// cannot be read at all.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>

#include "lottery/common/draw_date.h"
#include "lottery/common/results_file.h"

namespace lottery {
namespace {

// The first value counts the power ball: 6 with true stands for five numbers plus the ball. The
// last value limits both: the row tests refuse a number 70 and a power ball 70 as outside 1 to 69.
const LotteryShape kPowerBall{6, true, 69};  // five of 69 and a power ball
const LotteryShape kSixOf49{6, false, 49};
const LotteryShape kSevenOf40{7, false, 40};
// Passed to the reader as the current day, so results don't depend on when the tests run:
// 01/07/2027 is refused as later than this, while 09/05/26 is accepted as 2026.
const DrawDate kToday{2026, 12, 20};
// Expected by two cases below, a header without a date column and a block of binary bytes. It is
// compared character by character, so a change of the reader's wording must be repeated here.
constexpr const char* kNoDateColumn =
    "no column on its first line names the draw date (such as \"Draw Date\"), and its rows are not of the form "
    "GAME,MONTH,DAY,YEAR,N1,...,BALL read without names";

// Row numbers are stored from index 1, with the power ball, if the lottery has one, in the last
// drawn place. For drawSize 6 this copies entries 1 to 6 and leaves out entry 0, so the row must
// hold at least drawSize + 1 entries.
std::vector<int> Numbers(const ResultsRow& row, const LotteryShape& shape) {
  return std::vector<int>(row.numbers.begin() + 1, row.numbers.begin() + 1 + shape.drawSize);
}

// Each text is a header line and one drawing, read under the case's own shape. The same header
// word can change meaning with the shape: a "Bonus" column is left unused when six numbers are
// already found for a draw of six, but becomes number 7 when a draw of seven has six.
TEST(ResultsFile, ColumnLayoutsOfPublishedFiles) {
  struct Case {
    const char* what;
    LotteryShape shape;
    std::string text;
    DrawDate date;
    // In drawing order with the ball last. The ball may repeat a main number, as in 1 2 3 4 5 with
    // ball 5, whereas a repeat among the main numbers makes a row unusable.
    std::vector<int> numbers;
    // The lines come in a fixed order, date, numbers, ball, then unused columns, even where the
    // date is the file's last column.
    std::vector<std::string> mapping;
  } cases[] = {
      {"numbers in one column split by bars, the ball beside, a multiplier",
       kPowerBall,
       "date,white_balls,red_ball,power_play\n10/07/2015,18|30|40|48|52,9,3X\n",
       {2015, 10, 7},
       {18, 30, 40, 48, 52, 9},
       {"Date: column 1 \"date\"", "Numbers: column 2 \"white_balls\"", "Power ball: column 3 \"red_ball\"",
        "Not used: \"power_play\""}},
      {"quoted names, numbers split by blanks, a Mega Ball column",
       kPowerBall,
       "\"Draw Date\",\"Winning Numbers\",\"Mega Ball\",\"Multiplier\"\r\n\"09/05/2017\",\"01 02 03 04 05\",\"06\",\"03\"\r\n",
       {2017, 9, 5},
       {1, 2, 3, 4, 5, 6},
       {"Date: column 1 \"Draw Date\"", "Numbers: column 2 \"Winning Numbers\"", "Power ball: column 3 \"Mega Ball\"",
        "Not used: \"Multiplier\""}},
      {"the power ball as the last of six numbers in one column",
       kPowerBall,
       "Draw Date,Winning Numbers,Multiplier\n09/26/2020 12:00:00 AM,11 21 27 36 62 24,3\n",
       {2020, 9, 26},
       {11, 21, 27, 36, 62, 24},
       {"Date: column 1 \"Draw Date\"", "Numbers: column 2 \"Winning Numbers\" (the last one is the power ball)",
        "Not used: \"Multiplier\""}},
      {"one column per number, year first",
       kPowerBall,
       "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Powerball\n2015-10-07,18,30,40,48,52,9\n",
       {2015, 10, 7},
       {18, 30, 40, 48, 52, 9},
       {"Date: column 1 \"Date\"",
        "Numbers: columns 2 to 6 (\"Ball 1\" to \"Ball 5\")",
        "Power ball: column 7 \"Powerball\""}},
      {"semicolons, two-digit years, a bonus the lottery does not draw",
       kSixOf49,
       "DRAW DATE;N1;N2;N3;N4;N5;N6;BONUS\n01/05/91;5;12;23;34;40;44;7\n",
       {1991, 1, 5},
       {5, 12, 23, 34, 40, 44},
       {"Date: column 1 \"DRAW DATE\"",
        "Numbers: columns 2 to 7 (\"N1\" to \"N6\")",
        "Not used: \"BONUS\""}},
      {"a bonus counted as the last number",
       kSevenOf40,
       "Draw Date,Numbers,Bonus\n3/4/2024,1-2-3-4-5-6,40\n",
       {2024, 3, 4},
       {1, 2, 3, 4, 5, 6, 40},
       {"Date: column 1 \"Draw Date\"", "Numbers: column 2 \"Numbers\"", "Number 7: column 3 \"Bonus\""}},
      {"tabs, a byte order mark, a draw number and an ISO time",
       kPowerBall,
       "\xEF\xBB\xBF" "Draw #\tDraw Date\tMain Numbers\tExtra\r\n1234\t2016-02-29T00:00:00.000\t1 2 3 4 5\t5\r\n",
       {2016, 2, 29},
       {1, 2, 3, 4, 5, 5},
       {"Date: column 2 \"Draw Date\"", "Numbers: column 3 \"Main Numbers\"", "Power ball: column 4 \"Extra\"",
        "Not used: \"Draw #\""}},
      {"one column per number, the date last with a two-digit year",
       kPowerBall,
       "Number 1,Number 2,Number 3,Number 4,Number 5,Powerball,Draw Date\n4,8,15,16,23,26,09/05/26\n",
       {2026, 9, 5},
       {4, 8, 15, 16, 23, 26},
       {"Date: column 7 \"Draw Date\"", "Numbers: columns 1 to 5 (\"Number 1\" to \"Number 5\")",
        "Power ball: column 6 \"Powerball\""}},
      {"numbered columns and a ball column named only \"Mega\"",
       kPowerBall,
       "Date,1,2,3,4,5,Mega\n9/5/2026,4,8,15,16,23,26\n",
       {2026, 9, 5},
       {4, 8, 15, 16, 23, 26},
       {"Date: column 1 \"Date\"", "Numbers: columns 2 to 6 (\"1\" to \"5\")", "Power ball: column 7 \"Mega\""}},
      {"saved from a spreadsheet: numbers split by commas, a jackpot, rows of empty cells after the last",
       kPowerBall,
       "Draw Date,Numbers,Extra,Jackpot\r\n09/05/2026,\"4, 8, 15, 16, 23\",26,\"$1,000,000\"\r\n,,,\r\n,,,\r\n",
       {2026, 9, 5},
       {4, 8, 15, 16, 23, 26},
       {"Date: column 1 \"Draw Date\"", "Numbers: column 2 \"Numbers\"", "Power ball: column 3 \"Extra\"",
        "Not used: \"Jackpot\""}},
  };
  for (const Case& c : cases) {
    const ResultsFile file = ReadResultsFile(c.text, c.shape, kToday);
    // Stops the test here, because the row read below exists only if the file was accepted.
    ASSERT_EQ(file.fault, "") << c.what;
    // Exactly one row also proves that the spreadsheet's trailing lines of bare commas are dropped
    // rather than reported as rows without a date.
    ASSERT_EQ(file.rows.size(), 1u) << c.what;
    const ResultsRow& row = file.rows[0];
    EXPECT_EQ(row.refusal, "") << c.what;
    EXPECT_EQ(row.line, 2) << c.what;
    EXPECT_EQ(row.date, c.date) << c.what;
    EXPECT_EQ(Numbers(row, c.shape), c.numbers) << c.what;
    EXPECT_EQ(file.Mapping(c.shape), c.mapping) << c.what;
  }
}

TEST(ResultsFile, RowsThatCannotBeUsedSayWhyWithTheirLine) {
  const std::string text =
      "Draw Date,Winning Numbers,Mega Ball\n"
      "01/02/2020,1 2 3 4 5,6\n"       // line 2: usable
      "01/03/2020,1 2 3 4 70,6\n"      // 3
      "01/04/2020,1 2 3 4,6\n"         // 4
      "01/05/2020,1 2 3 4 4,6\n"       // 5
      "13/45/2020,1 2 3 4 5,6\n"       // 6
      "01/07/2027,1 2 3 4 5,6\n"       // 7
      "01/08/2020,1 2 x 4 5,6\n"       // 8
      "01/09/2020,1 2 3 4 5,\n"        // 9
      "\n"                             // 10: an empty line is no row
      "01/11/2020,1 2 3 4 5,70\n"      // 11
      ",1 2 3 4 5,6\n"                 // 12
      "\"01/13/2020\",\"1 2\n3 4 5\",1\n"  // 13: a quoted field over two lines
      "01/14/2020,1 2 3 4 5,1\n"       // 15
      "01/15/2020,-1 2 3 4 5,1\n"      // 16
      "01/16/2020,1 2 3 4 5,-6\n"      // 17
      "01/17/2020,1 2 3 4 123456789,6\n";  // 18: too large to keep, said as written
  const ResultsFile file = ReadResultsFile(text, kPowerBall, kToday);
  // Bad rows do not condemn the file: the fault stays empty although most rows here are refused.
  ASSERT_EQ(file.fault, "");
  std::vector<std::string> seen;
  // A row's refusal holds the bare reason; RefusalText puts the line number in front. Usable rows
  // get a text of their own, so that one list shows the fate and position of every row.
  for (const ResultsRow& row : file.rows) seen.push_back(row.Usable() ? "line " + std::to_string(row.line) + " used" : RefusalText(row));
  // A leading minus is kept as a sign, giving -1 and -6 here, although the layout test above
  // splits 1-2-3-4-5-6 at its dashes into six numbers.
  const std::vector<std::string> expected = {
      "line 2 used",
      "line 3: the number 70 is outside 1 to 69",
      "line 4: 4 numbers where the lottery draws 5 numbers and a power ball",
      "line 5: 4 is drawn twice",
      "line 6: the date \"13/45/2020\" cannot be read",
      "line 7: the date 01/07/2027 is after today",
      "line 8: \"x\" in \"Winning Numbers\" is not a number",
      "line 9: no power ball",
      "line 11: the power ball 70 is outside 1 to 69",
      "line 12: no date",
      "line 13 used",
      "line 15 used",
      "line 16: the number -1 is outside 1 to 69",
      "line 17: the power ball -6 is outside 1 to 69",
      "line 18: the number 123456789 is outside 1 to 69",
  };
  // Comparing whole lists also catches a row that is missing, added or out of order.
  EXPECT_EQ(seen, expected);
}

TEST(ResultsFile, FilesThatCannotBeReadAtAll) {
  struct Case {
    // A std::string rather than a C string, because the binary case contains zero bytes: its
    // explicit length of 16 keeps them, where a plain literal would end at the first one.
    std::string text;
    const char* fault;
  } cases[] = {
      {"", "it is empty"},
      {"\r\n\r\n", "it is empty"},
      {"Draw Date,Winning Numbers,Mega Ball\n", "it names its columns but holds no drawings"},
      {"Numbers,Mega Ball\n1 2 3 4 5,6\n", kNoDateColumn},
      {"10/07/2015,18|30|40|48|52,9\n10/10/2015,1|2|3|4|5,9\n", "its first line holds a drawing, not the names of the columns"},
      {"Draw Date,Jackpot\n01/02/2020,$40 Million\n", "no column holds the drawn numbers"},
      {"Draw Date,Numbers,Bonus,Extra\n01/02/2020,1 2 3 4 5,6,7\n",
       "it holds 5 numbers (1 to 5) and 2 extra balls (1 to 7) a drawing, drawn from two ranges, which a lottery file "
       "cannot keep; a lottery of 5 of 5 takes its main numbers"},
      {"Draw Date,Numbers,Cash\n01/02/2020,1 2 3 4 5,6\n",
       "no column holds the power ball (5 numbers a row); one named like \"Powerball\", \"Mega Ball\", \"Bonus\" or "
       "\"Extra\" is taken for it"},
      {"Draw Date,Numbers,Ball\n01/02/2020,\"1 2 3 4 5,6\n01/03/2020,1 2 3 4 5,6\n",
       "a quote opened on line 2 is never closed"},
      {std::string("\x7F" "ELF\x02\x01\x01\0\0\0\n\x03\0>\0", 16), kNoDateColumn},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadResultsFile(c.text, kPowerBall, kToday).fault, c.fault) << c.text;

  // A day above the 12th read month first settles the order: a first part
  // above 12 elsewhere is then one unreadable row, not a day-first file.
  const ResultsFile mixed =
      ReadResultsFile("Draw Date,Numbers,Ball\n01/25/2020,1 2 3 4 5,6\n13/01/2020,1 2 3 4 5,6\n", kPowerBall, kToday);
  EXPECT_EQ(mixed.fault, "");
  ASSERT_EQ(mixed.rows.size(), 2u);
  // 13/01/2020 is not reread as 13 January, since 01/25/2020 can only be month first and one order
  // holds for the whole file.
  EXPECT_EQ(mixed.rows[1].refusal, "the date \"13/01/2020\" cannot be read");
  // With no day read month first, a first part above 12 shows the file puts the day first.
  const ResultsFile dayFirst =
      ReadResultsFile("Draw Date,Numbers,Ball\n05/01/2020,1 2 3 4 5,6\n13/01/2020,1 2 3 4 5,6\n", kPowerBall, kToday);
  ASSERT_EQ(dayFirst.fault, "");
  // 05/01/2020 alone would read as 1 May; the later 13/01/2020 turns it into 5 January, so the
  // order must be settled before any row's date is final. The extra parentheses keep the macro
  // from splitting the braces at their commas.
  EXPECT_EQ(dayFirst.rows[0].date, (DrawDate{2020, 1, 5}));
  EXPECT_EQ(dayFirst.rows[1].date, (DrawDate{2020, 1, 13}));
  // The mapping names the order when the day comes first; the month-first files above get no such
  // suffix.
  EXPECT_EQ(dayFirst.Mapping(kPowerBall)[0], "Date: column 1 \"Draw Date\" (day/month/year)");
}

TEST(ResultsFile, SharedRealFilesReadWithoutARefusal) {
  struct Case {
    const char* name;
    std::size_t rows;
    DrawDate first;
    std::vector<int> numbers;
  } cases[] = {
      {"powerball-draws.csv", 1390, {2015, 10, 7}, {18, 30, 40, 48, 52, 9}},
      {"megamillions-draws.csv", 916, {2017, 10, 31}, {6, 28, 31, 52, 53, 12}},
  };
  for (const Case& c : cases) {
    // Binary mode hands the reader the file's bytes unchanged, line ends included.
    std::ifstream in(std::string(SUITE_SOURCE_DIR) + "/assets/results/" + c.name, std::ios::binary);
    // Without this stop a file that cannot be opened would look like an empty one and fail with a
    // misleading fault.
    ASSERT_TRUE(in) << c.name;
    std::stringstream bytes;
    bytes << in.rdbuf();
    // One shape with a limit of 70 serves both files; a number above it would show up as a refusal
    // in the loop below.
    const LotteryShape shape{6, true, 70};
    const ResultsFile file = ReadResultsFile(bytes.str(), shape, kToday);
    ASSERT_EQ(file.fault, "") << c.name;
    ASSERT_EQ(file.rows.size(), c.rows) << c.name;
    // Continues after a failure, so one run lists every refused row with its line.
    for (const ResultsRow& row : file.rows) EXPECT_EQ(row.refusal, "") << c.name << " line " << row.line;
    EXPECT_EQ(file.rows[0].date, c.first);
    EXPECT_EQ(Numbers(file.rows[0], shape), c.numbers);
  }
}

// A refusal's copies share its text: each outlives the others, and one
// given a new text leaves the rest as they were.
TEST(RowRefusal, CopiesShareATextThatOutlivesEachOfThem) {
  // Declared outside the block so that it outlives the object it is copied from.
  RowRefusal copy;
  {
    const RowRefusal made("count", "4 numbers where the lottery draws 5");
    copy = made;
    // Equal addresses show that the assignment shares the text instead of duplicating it.
    EXPECT_EQ(copy.View().data(), made.View().data());
  }
  // The original is destroyed by now, so the text must be kept alive by the copy alone.
  EXPECT_EQ(copy, "4 numbers where the lottery draws 5");
  EXPECT_EQ(copy.Kind(), "count");
  // Initialised from left to right: the copy is taken before the source is moved from, and the
  // source is not read again.
  RowRefusal other(copy), moved(std::move(copy));
  const RowRefusal& same = other;
  // Assignment to itself through the reference: the text must not be released before it is taken
  // again.
  other = same;
  EXPECT_EQ(other, "4 numbers where the lottery draws 5");
  // Assigning a plain text replaces this object's share and clears its kind, "count" becoming
  // empty, while the moved object still holds the old text.
  other = "no date";
  EXPECT_EQ(other, "no date");
  EXPECT_EQ(other.Kind(), "");
  EXPECT_EQ(moved, "4 numbers where the lottery draws 5");
  moved = std::move(other);
  EXPECT_EQ(moved, "no date");
  // An empty text is the state of no refusal, which the other tests compare with "".
  moved = "";
  EXPECT_TRUE(moved.empty());
  EXPECT_EQ(moved.Kind(), "");
}

TEST(DrawDate, FormsOfResultsFilesAndOfLotteryFiles) {
  struct Case {
    const char* text;
    // A time of day after the date is accepted, but other trailing text such as "noon" or a fifth
    // year digit makes the whole date unreadable.
    std::optional<DrawDate> results;  // read as a results file's date
    // Takes two-digit years only, in fields two characters wide that may be padded with a blank,
    // as in "1 /5 /99". Year 68 becomes 2068 and 69 becomes 1969.
    std::optional<DrawDate> stored;   // read as a lottery file's date item
  } cases[] = {
      {"10/07/2015", DrawDate{2015, 10, 7}, std::nullopt},
      {"1/5/2024", DrawDate{2024, 1, 5}, std::nullopt},
      {"08/05/26", DrawDate{2026, 8, 5}, DrawDate{2026, 8, 5}},
      {"01/05/91", DrawDate{1991, 1, 5}, DrawDate{1991, 1, 5}},
      {"12/31/87", DrawDate{1987, 12, 31}, DrawDate{1987, 12, 31}},  // 69..99 are the 1900s
      {"12/31/68", DrawDate{2068, 12, 31}, DrawDate{2068, 12, 31}},
      {"01/01/69", DrawDate{1969, 1, 1}, DrawDate{1969, 1, 1}},
      {"1 /5 /99", std::nullopt, DrawDate{1999, 1, 5}},
      {"2024-02-29", DrawDate{2024, 2, 29}, std::nullopt},
      {"2023-02-29", std::nullopt, std::nullopt},
      {"02/29/95", std::nullopt, DrawDate{1995, 2, 29}},  // the entry form takes any 29th of February
      {"2015-10-07 00:00:00", DrawDate{2015, 10, 7}, std::nullopt},
      {"10/07/2015 noon", std::nullopt, std::nullopt},
      {"10/07/20155", std::nullopt, std::nullopt},
      {"--/--/--", std::nullopt, std::nullopt},
      {"        ", std::nullopt, std::nullopt},
      {"13/07/15", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // A single date is read month first, so 13/07/15 fails here; the day-first order is found only
    // by looking at a whole file.
    EXPECT_EQ(ParseResultsDate(c.text), c.results) << c.text;
    EXPECT_EQ(ParseStoredDate(c.text), c.stored) << c.text;
  }
  // The century is dropped, and 08/05/26 reads back as 2026 by the table above.
  EXPECT_EQ(StoredDateText({2026, 8, 5}), "08/05/26");
  EXPECT_EQ(FullDateText({1991, 1, 5}), "01/05/1991");
}

}  // namespace
}  // namespace lottery
