// Real exports read exactly: a German broker's price file, a price site's
// file with month names, European results files with month names, a game of
// two extra balls, rows without column names, and the faults of many rows
// said once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lottery/common/results_file.h"
#include "stock/common/price_file.h"

namespace {

using text::CalendarDate;

// Feeds whole export texts to the price reader and the results reader and compares the values,
// column choices and messages that come back. ReadPriceFile reports success or an error and keeps
// refused lines in a list apart from its rows. ReadResultsFile returns a file whose fault concerns
// the whole text, while a refusal belongs to one row and stays with it, so the cases look at the
// error or fault before they touch the rows. The day taken as today is fixed, so no outcome
// depends on the clock.
const lottery::DrawDate kToday{2026, 12, 20};

// The numbers of a row start at index 1, so the first element is left out. The draw size includes
// the power ball where the lottery has one, and the ball then comes last.
std::vector<int> Numbers(const lottery::ResultsRow& row, const lottery::LotteryShape& shape) {
  return std::vector<int>(row.numbers.begin() + 1, row.numbers.begin() + 1 + shape.drawSize);
}

// The single-byte spelling is written as two literals because a hex escape takes in every hex
// digit after it: without the break, the two letters f would become part of the character code.
TEST(PriceExports, AGermanBrokersExportImportsExactly) {
  // Semicolons, decimal commas, thousands dots, DD.MM.YYYY; the header with
  // umlauts in UTF-8, written out, or in the single-byte Western code page.
  for (const std::string open : {"Eröffnung", "Eroeffnung", "Er\xF6" "ffnung"}) {
    const std::string text = "Datum;" + open + ";Hoch;Tief;Schluss;Volumen\r\n"
                             "27.12.2024;12,50;13,10;12,00;12,80;1.234.567\r\n"
                             "30.12.2024;12,80;13,00;12,40;12,45;987\r\n";
    stock::PriceFile file;
    std::string error;
    ASSERT_TRUE(stock::ReadPriceFile(text, 2026, stock::DateForm::Unknown, file, error)) << open << ": " << error;
    // The separator and the decimal mark have to be told apart first, as a comma taken for a
    // separator would split 12,50 into two fields.
    EXPECT_EQ(file.separator, ';');
    EXPECT_EQ(file.decimalMark, ',');
    EXPECT_EQ(file.dateForm, stock::DateForm::DayMonthDots);
    // Columns count from 0 here, so the opening price stands right after the date.
    EXPECT_EQ(file.Column(stock::PriceColumn::Open), 1) << open;
    ASSERT_EQ(file.rows.size(), 2u);
    EXPECT_TRUE(file.refused.empty());
    EXPECT_EQ(file.rows[0].date, (CalendarDate{2024, 12, 27}));
    // High and low are optional values, hence the dereference, while the close is a plain number.
    // Comparing without a tolerance demands the very same double that the literal gives.
    EXPECT_EQ(*file.rows[0].high, 13.10);
    EXPECT_EQ(*file.rows[0].low, 12.00);
    EXPECT_EQ(file.rows[0].close, 12.80);
    // In this file dots group the thousands, so 1.234.567 is a whole number of shares and not a
    // fraction.
    EXPECT_EQ(file.rows[0].volume, 1234567);
    EXPECT_EQ(file.rows[1].date, (CalendarDate{2024, 12, 30}));
    EXPECT_EQ(file.rows[1].close, 12.45);
  }
}

// The headers name the same first six columns in the same order, so one data line serves them all.
// A header word that is not recognised shows up as a failed read or a missing value.
TEST(PriceExports, TheHeaderWordsOfFrenchSpanishItalianAndDutchExports) {
  struct Case {
    const char* header;
  } cases[] = {
      {"Date;Ouverture;Plus haut;Plus bas;Clôture;Volume"},
      {"Fecha;Apertura;Máximo;Mínimo;Cierre;Volumen"},
      {"Data;Apertura;Massimo;Minimo;Chiusura;Volume"},
      {"Datum;Open;Hoog;Laag;Slot;Volume"},
      // A price site's exports in its German, Spanish, Italian and Dutch pages.
      {"Datum;Eröffn.;Hoch;Tief;Zuletzt;Vol."},
      {"Fecha;Apertura;Máximo;Mínimo;Último;Vol."},
      {"Data;Apertura;Massimo;Minimo;Ultimo;Vol."},
      {"Datum;Openen;Hoog;Laag;Laatst;Vol."},
      // An exchange's: the turnover in shares and in euros both given.
      {"Datum;Eröffnung;Tageshoch;Tagestief;Schlusskurs;Umsatz in Stück;Umsatz in Euro"},
  };
  for (const Case& c : cases) {
    stock::PriceFile file;
    std::string error;
    // The seventh field has a name only in the exchange's header; under the others it lies beyond
    // the last column and must not spoil the row. The 27 cannot be a month, which settles the
    // order of the date. The volume is to be the 100 shares, not the 1.280,00 euros.
    ASSERT_TRUE(stock::ReadPriceFile(std::string(c.header) + "\n27/12/2024;12,5;13,1;12;12,8;100;1.280,00\n", 2026,
                                     stock::DateForm::Unknown, file, error))
        << c.header << ": " << error;
    ASSERT_EQ(file.rows.size(), 1u) << c.header;
    EXPECT_EQ(file.rows[0].date, (CalendarDate{2024, 12, 27})) << c.header;
    EXPECT_EQ(*file.rows[0].high, 13.1) << c.header;
    EXPECT_EQ(*file.rows[0].low, 12) << c.header;
    EXPECT_EQ(file.rows[0].close, 12.8) << c.header;
    EXPECT_EQ(file.rows[0].volume, 100) << c.header;
  }
}

TEST(PriceExports, APriceSitesFileWithMonthNames) {
  // The close is called Price and stands before the open, so columns must be found by name and not
  // by their usual place. The dates contain a comma, which only the quotes keep from ending the
  // field.
  const std::string text =
      "\"Date\",\"Price\",\"Open\",\"High\",\"Low\",\"Vol.\",\"Change %\"\n"
      "\"Dec 30, 2024\",\"252.20\",\"252.23\",\"253.50\",\"250.75\",\"35.56M\",\"-1.33%\"\n"
      "\"Dec 27, 2024\",\"255.59\",\"257.83\",\"258.70\",\"253.06\",\"42.36M\",\"-1.32%\"\n";
  stock::PriceFile file;
  std::string error;
  ASSERT_TRUE(stock::ReadPriceFile(text, 2026, stock::DateForm::Unknown, file, error)) << error;
  EXPECT_EQ(file.dateForm, stock::DateForm::MonthName);
  ASSERT_EQ(file.rows.size(), 2u) << stock::RefusedSummary(file.refused);
  EXPECT_EQ(file.rows[1].date, (CalendarDate{2024, 12, 27}));
  // Rows keep the order of the file, newest first here, so the second row is the earlier day.
  EXPECT_EQ(file.rows[1].close, 255.59);
  EXPECT_EQ(*file.rows[1].high, 258.70);
  // The M stands for millions: 42.36M is 42,360,000 shares.
  EXPECT_EQ(file.rows[1].volume, 42360000);
}

TEST(PriceExports, AFaultOnEveryLineIsSaidOnce) {
  std::string text = "Date,Close\n";
  // The dates differ from line to line, running from 2024-13-2 up to day 28 and round again. They
  // can be said once only if lines are grouped by the kind of fault and not by the text quoted.
  for (int day = 1; day <= 150; ++day) text += "2024-13-" + std::to_string(day % 28 + 1) + ",10\n";
  text += "2024-12-02,x\n";
  stock::PriceFile file;
  std::string error;
  // The read succeeds although not one line is usable; the caller learns of that from the refused
  // lines.
  ASSERT_TRUE(stock::ReadPriceFile(text, 2026, stock::DateForm::Unknown, file, error)) << error;
  EXPECT_EQ(stock::RefusedSummary(file.refused),
            "151 lines cannot be read: 150 lines (\"2024-13-2\" is no date of the form YYYY-MM-DD; first at line 2), "
            "line 152 (the close \"x\" is no number)");
}

// Two-digit years keep 1969 to 2068: a day outside would come back in the
// other century, so neither reader takes it.
TEST(BothReadersRefuse, DaysTheFilesCannotKeep) {
  // The four days lie on both sides of each limit: 1968 and 2069 are refused, while 1969-01-02 and
  // 2068-12-31 are kept with closes 2 and 3.
  stock::PriceFile file;
  std::string error;
  ASSERT_TRUE(stock::ReadPriceFile("Date,Close\n1968-12-31,1\n1969-01-02,2\n2068-12-31,3\n2069-01-02,4\n", 2026,
                                   stock::DateForm::Unknown, file, error))
      << error;
  ASSERT_EQ(file.rows.size(), 2u);
  EXPECT_EQ(file.rows[0].close, 2);
  EXPECT_EQ(file.rows[1].close, 3);
  EXPECT_EQ(stock::RefusedSummary(file.refused),
            "2 lines cannot be read: 2 lines (the date 1968-12-31 is outside 1969 to 2068, the years the stock files "
            "keep; first at line 2)");
  // Unlike the price reader, this one leaves the refused row among the rows with its reason, so
  // both rows are counted and the good one has an empty refusal.
  const lottery::ResultsFile drawings = lottery::ReadResultsFile(
      "Draw Date,Winning Numbers,Powerball\n12/31/1968,1 2 3 4 5,6\n01/02/1969,1 2 3 4 5,6\n", {6, true, 69}, kToday);
  ASSERT_EQ(drawings.rows.size(), 2u);
  EXPECT_EQ(drawings.rows[0].refusal, "the date 12/31/1968 is before 1969, which a lottery file cannot keep");
  EXPECT_EQ(drawings.rows[1].refusal, "");
}

// A shape gives the numbers in a drawing, whether the last of them is a power ball, and the
// highest number. Six of 49 without a ball is thus {6, false, 49}, and five numbers with a ball
// are {6, true, 69}.
const lottery::LotteryShape kSixOf49{6, false, 49};
const lottery::LotteryShape kFiveOf50{5, false, 50};
const lottery::LotteryShape kSevenOf50{7, false, 50};

TEST(ResultsExports, EuropeanResultsWithMonthNames) {
  // The bonus ball and the ball set are also small numbers that would pass as drawn ones, so only
  // the six ball columns may be taken.
  const std::string text =
      "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Ball Set,Machine\n"
      "28-Dec-2024,3,14,22,31,40,45,7,5,Arthur\n"
      "25-Dec-2024,1,2,3,4,5,49,8,5,Arthur\n";
  const lottery::ResultsFile file = lottery::ReadResultsFile(text, kSixOf49, kToday);
  ASSERT_EQ(file.fault, "");
  ASSERT_EQ(file.rows.size(), 2u);
  EXPECT_EQ(file.rows[0].refusal, "");
  EXPECT_EQ(file.rows[0].date, (lottery::DrawDate{2024, 12, 28}));
  EXPECT_EQ(Numbers(file.rows[0], kSixOf49), (std::vector<int>{3, 14, 22, 31, 40, 45}));
  EXPECT_EQ(file.rows[1].date, (lottery::DrawDate{2024, 12, 25}));
}

TEST(ResultsExports, GermanHeaderWordsAndDayFirstDates) {
  // The two rows write their dates with different marks, dots and slashes, and both have to be
  // read with the day first.
  const std::string text =
      "Ziehungsdatum;Zahl 1;Zahl 2;Zahl 3;Zahl 4;Zahl 5;Zahl 6;Superzahl;Spieleinsatz\n"
      "28.12.2024;3;14;22;31;40;45;7;1.234.567,00\n"
      "25/12/2024;1;2;3;4;5;49;8;1.000,00\n";
  const lottery::ResultsFile file = lottery::ReadResultsFile(text, kSixOf49, kToday);
  ASSERT_EQ(file.fault, "");
  ASSERT_EQ(file.rows.size(), 2u);
  EXPECT_EQ(file.rows[0].refusal, "");
  EXPECT_EQ(Numbers(file.rows[0], kSixOf49), (std::vector<int>{3, 14, 22, 31, 40, 45}));
  EXPECT_EQ(file.rows[1].date, (lottery::DrawDate{2024, 12, 25}));
  // The mapping is text for the user and counts columns from 1. It also names the columns left
  // out, so that an ignored Superzahl does not go unnoticed.
  EXPECT_EQ(file.Mapping(kSixOf49),
            (std::vector<std::string>{"Date: column 1 \"Ziehungsdatum\" (day/month/year)",
                                      "Numbers: columns 2 to 7 (\"Zahl 1\" to \"Zahl 6\")",
                                      "Not used: \"Superzahl\", \"Spieleinsatz\""}));
}

// Months run through 9 values and days through 28, so a date would come again only after 252 rows
// and the 150 here are all different. No day is above 28, so each exists in its month.
TEST(ResultsExports, AGameOfTwoExtraBallsIsSaidOnce) {
  std::string text = "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Lucky Star 1,Lucky Star 2\n";
  for (int day = 1; day <= 150; ++day)
    text += "2024-0" + std::to_string(day % 9 + 1) + "-" + std::to_string(day % 28 + 1) + ",3,14,22,31,50,2,12\n";
  // A lottery of 7 of 50 cannot keep them; one of 5 of 50 takes the main numbers.
  const lottery::ResultsFile seven = lottery::ReadResultsFile(text, kSevenOf50, kToday);
  // Five numbers and two stars add up to the seven this lottery draws, so a matching count is not
  // enough to accept the file: the stars come from a range of their own.
  EXPECT_EQ(seven.fault,
            "it holds 5 numbers (1 to 50) and 2 extra balls (1 to 12) a drawing, drawn from two ranges, which a "
            "lottery file cannot keep; a lottery of 5 of 50 takes its main numbers");
  // A fault refuses the file as a whole, so no rows are handed on.
  EXPECT_TRUE(seven.rows.empty());
  const lottery::ResultsFile five = lottery::ReadResultsFile(text, kFiveOf50, kToday);
  ASSERT_EQ(five.fault, "");
  ASSERT_EQ(five.rows.size(), 150u);
  EXPECT_EQ(five.rows[0].refusal, "");
  EXPECT_EQ(Numbers(five.rows[0], kFiveOf50), (std::vector<int>{3, 14, 22, 31, 50}));
}

TEST(ResultsExports, RowsWithoutColumnNamesOfTheOperatorsShape) {
  const lottery::LotteryShape powerBall{6, true, 69};
  // Each row has 11 fields: the game, month, day and year, five numbers, the ball and a
  // multiplier. In the first row 11 is the ball and the 2 after it must not be taken for a drawn
  // number.
  const std::string withMultiplier = "Powerball,12,28,2024,3,9,17,22,38,11,2\nPowerball,12,30,2024,1,2,3,4,5,26,3\n";
  const lottery::ResultsFile file = lottery::ReadResultsFile(withMultiplier, powerBall, kToday);
  ASSERT_EQ(file.fault, "");
  ASSERT_EQ(file.rows.size(), 2u);
  EXPECT_EQ(file.rows[0].refusal, "");
  EXPECT_EQ(file.rows[0].line, 1);
  EXPECT_EQ(file.rows[0].date, (lottery::DrawDate{2024, 12, 28}));
  EXPECT_EQ(Numbers(file.rows[0], powerBall), (std::vector<int>{3, 9, 17, 22, 38, 11}));
  // The column names quoted here do not occur in the text; the reader supplies them from the shape
  // it recognised.
  EXPECT_EQ(file.Mapping(powerBall),
            (std::vector<std::string>{"Date: columns 2 to 4 (month, day, year)",
                                      "Numbers: columns 5 to 9 (\"N1\" to \"N5\")", "Power ball: column 10 \"BALL\"",
                                      "Not used: \"GAME\", \"MULTIPLIER\""}));
  // The multiplier may be absent: ten fields give the same six numbers as eleven.
  const lottery::ResultsFile plain =
      lottery::ReadResultsFile("Powerball,12,28,2024,3,9,17,22,38,11\n", powerBall, kToday);
  ASSERT_EQ(plain.fault, "");
  EXPECT_EQ(Numbers(plain.rows[0], powerBall), (std::vector<int>{3, 9, 17, 22, 38, 11}));
  // A day that is none is a row refused, not a file.
  const lottery::ResultsFile bad =
      lottery::ReadResultsFile("Powerball,2,30,2024,3,9,17,22,38,11\nPowerball,12,30,2024,1,2,3,4,5,26\n", powerBall, kToday);
  // 30 February refuses its own row only, and the row after it is still read. Seven fields after
  // the date for a lottery of six numbers without a ball are another matter: the fields cannot be
  // assigned, so the whole file is refused.
  ASSERT_EQ(bad.fault, "");
  EXPECT_EQ(bad.rows[0].refusal, "the date 2/30/2024 is no day");
  EXPECT_EQ(bad.rows[1].refusal, "");
  // Where the lottery's shape does not settle which field is the ball, the
  // file is refused with what it would need.
  EXPECT_EQ(lottery::ReadResultsFile(withMultiplier, kSixOf49, kToday).fault,
            "its rows name no columns and read as GAME,MONTH,DAY,YEAR and 7 fields more, where the lottery draws 6 "
            "numbers (N1,...,BALL and an optional MULTIPLIER); a first line naming the columns, such as \"Draw "
            "Date\", would say which field is which");
}

TEST(ResultsExports, AFaultOnEveryRowIsSaidOnceAndOthersApart) {
  std::string text = "Draw Date,Winning Numbers,Powerball\n";
  for (int row = 0; row < 150; ++row) text += "30-Dex-2026,1 2 3 4 5,6\n";
  text += "2024-12-28,1 2 3 4 70,6\n2024-12-29,1 2 3 4 5,6\n";
  const lottery::ResultsFile file = lottery::ReadResultsFile(text, {6, true, 69}, kToday);
  ASSERT_EQ(file.fault, "");
  EXPECT_EQ(lottery::RefusalLines(file.rows),
            (std::vector<std::string>{"150 rows: the date \"30-Dex-2026\" cannot be read (first at line 2)",
                                      "line 152: the number 70 is outside 1 to 69"}));
}

}  // namespace
