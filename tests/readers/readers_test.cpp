// The results reader and the price reader on the same published shapes:
// the same separators, quotes, line ends and date forms give the same days,
// and each reader keeps only its own columns on top of the shared layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lottery/common/results_file.h"
#include "stock/common/price_file.h"

namespace {

using text::CalendarDate;

// Builds the same small table twice, once with drawing columns and once with price columns, and
// expects both readers to find the same days on the same lines. In the first case a Shape says how
// the text is written, Cell and Line turn it into a header and rows, and the days listed in the
// Shape are the answer for both readers. The second case uses fixed text in which a quoted note
// runs over a line end, and checks the line numbers after it.
const lottery::LotteryShape kPowerBall{6, true, 69};
// A fixed day instead of the clock's, so the result does not depend on when the test runs. It lies
// after every date in the tables.
const lottery::DrawDate kToday{2026, 12, 20};

// dates and days go together by index: days[i] is what both readers must make of dates[i], so the
// two lists need the same length.
struct Shape {
  const char* what;
  char separator;
  bool quoted;
  const char* lineEnd;
  // Put once in front of the header line, not in front of each line.
  const char* bom;
  std::vector<const char*> dates;
  std::vector<CalendarDate> days;
};

// Quotes inside the text are not doubled, so a cell must not contain one. The quotes are what
// keeps "Dec 27, 2024" one field in a comma file.
std::string Cell(const Shape& s, const std::string& text) { return s.quoted ? "\"" + text + "\"" : text; }

std::string Line(const Shape& s, const std::vector<std::string>& cells) {
  std::string line;
  // The separator goes before each cell but the first, so a line ends in its last cell and then
  // lineEnd: {"2024-12-27", "10"} in the first shape gives 2024-12-27,10 and a line feed.
  for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? std::string(1, s.separator) : "") + Cell(s, cells[i]);
  return line + s.lineEnd;
}

TEST(BothReaders, ThePublishedShapesGiveTheSameDays) {
  const Shape shapes[] = {
      {"ISO, commas", ',', false, "\n", "", {"2024-12-27", "2024-12-30"}, {{2024, 12, 27}, {2024, 12, 30}}},
      {"ISO with a time, semicolons, CR LF", ';', false, "\r\n", "", {"2024-12-27T00:00:00", "2024-12-30 00:00:00"},
       {{2024, 12, 27}, {2024, 12, 30}}},
      {"month first, four-digit years, quoted", ',', true, "\r\n", "", {"12/27/2024", "1/2/2025"},
       {{2024, 12, 27}, {2025, 1, 2}}},
      {"month first, two-digit years, tabs", '\t', false, "\n", "", {"12/27/24", "12/30/24"},
       {{2024, 12, 27}, {2024, 12, 30}}},
      {"day first, shown by a day above 12", ';', false, "\n", "", {"02/01/2025", "27/12/2024"},
       {{2025, 1, 2}, {2024, 12, 27}}},
      {"day first with dots, a byte order mark", ';', false, "\r\n", "\xEF\xBB\xBF", {"27.12.2024", "30.12.24"},
       {{2024, 12, 27}, {2024, 12, 30}}},
      {"year first without marks, CR alone", ',', false, "\r", "", {"20241227", "20241230"},
       {{2024, 12, 27}, {2024, 12, 30}}},
      {"month names day first", ',', false, "\n", "", {"27-Dec-2024", "30-DEC-24"}, {{2024, 12, 27}, {2024, 12, 30}}},
      {"month names month first, quoted for their commas", ',', true, "\n", "", {"Dec 27, 2024", "December 30, 2024"},
       {{2024, 12, 27}, {2024, 12, 30}}},
      {"month names with blanks, tabs", '\t', false, "\n", "", {"27 Dec 2024", "30 dec 2024"},
       {{2024, 12, 27}, {2024, 12, 30}}},
      {"Unix time", ',', false, "\n", "", {"1735257600", "1735516800000"}, {{2024, 12, 27}, {2024, 12, 30}}},
      {"a comma file whose lines end in a tab", ',', false, "\t\r\n", "", {"2024-12-27", "2024-12-30"},
       {{2024, 12, 27}, {2024, 12, 30}}},
  };
  for (const Shape& s : shapes) {
    std::string results = s.bom + Line(s, {"Draw Date", "Winning Numbers", "Powerball"});
    std::string prices = s.bom + Line(s, {"Date", "Close"});
    for (const char* date : s.dates) {
      // The five numbers share one cell and are parted by blanks, which no shape uses as its
      // separator.
      results += Line(s, {date, "1 2 3 4 5", "6"});
      prices += Line(s, {date, "10"});
    }
    const lottery::ResultsFile drawings = lottery::ReadResultsFile(results, kPowerBall, kToday);
    stock::PriceFile file;
    std::string error;
    // Each shape is checked on its own: one that fails does not hide the others.
    EXPECT_EQ(drawings.fault, "") << s.what;
    // With the form given as Unknown, the reader has to settle it from the rows: 02/01/2025 could
    // be either order, but 27/12/2024 can only be day first, so the first row must become 2
    // January.
    EXPECT_TRUE(stock::ReadPriceFile(prices, 2026, stock::DateForm::Unknown, file, error)) << s.what << ": " << error;
    EXPECT_EQ(drawings.rows.size(), s.days.size()) << s.what;
    EXPECT_EQ(file.rows.size(), s.days.size()) << s.what << ": " << stock::RefusedSummary(file.refused);
    EXPECT_EQ(file.separator, s.separator) << s.what;
    // The checks above do not stop the test, so a short list of rows would be read past its end
    // below.
    if (drawings.rows.size() != s.days.size() || file.rows.size() != s.days.size()) continue;
    for (std::size_t i = 0; i < s.days.size(); ++i) {
      EXPECT_EQ(drawings.rows[i].refusal, "") << s.what;
      EXPECT_EQ(drawings.rows[i].date, s.days[i]) << s.what << " results row " << i;
      EXPECT_EQ(file.rows[i].date, s.days[i]) << s.what << " price row " << i;
      EXPECT_EQ(drawings.rows[i].line, file.rows[i].line) << s.what;
    }
  }
}

// A quoted field may hold a line end in either file: the rows after it keep
// their own line numbers.
TEST(BothReaders, AQuotedFieldOverTwoLines) {
  const lottery::ResultsFile drawings = lottery::ReadResultsFile(
      "Draw Date,Winning Numbers,Powerball,Notes\n2024-12-27,1 2 3 4 5,6,\"two\nlines\"\n2024-12-30,1 2 3 4 5,6,\n",
      kPowerBall, kToday);
  stock::PriceFile file;
  std::string error;
  ASSERT_TRUE(stock::ReadPriceFile("Date,Close,Notes\n2024-12-27,10,\"two\nlines\"\n2024-12-30,11,\n", 2026,
                                   stock::DateForm::Unknown, file, error))
      << error;
  ASSERT_EQ(drawings.fault, "");
  ASSERT_EQ(drawings.rows.size(), 2u);
  ASSERT_EQ(file.rows.size(), 2u) << stock::RefusedSummary(file.refused);
  EXPECT_EQ(drawings.rows[1].line, 4);
  EXPECT_EQ(file.rows[1].line, 4);
  EXPECT_EQ(file.rows[1].close, 11);
  EXPECT_TRUE(file.refused.empty()) << stock::RefusedSummary(file.refused);
  ASSERT_EQ(file.firstLines.size(), 3u);
  EXPECT_EQ(file.firstLines[1], (std::pair<int, std::string>{2, "2024-12-27,10,\"two"}));
}

}  // namespace
