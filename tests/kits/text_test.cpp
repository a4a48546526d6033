// The reading layer both sides share: dates written as text, CSV records,
// the header words of six languages and the summary of repeated row faults.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kits/text/calendar_date.h"
#include "kits/text/csv_records.h"
#include "kits/text/date_text.h"
#include "kits/text/header_words.h"
#include "kits/text/row_faults.h"
#include "kits/text/trim.h"

namespace text {
namespace {

using D = CalendarDate;

// Each text is read twice, once per slash order. The two expected dates agree where the order has
// no say, and differ or go missing where it does: "12/28/2024" has no day-first reading, since
// there is no month 28. Eight digits are year, month and day, while longer runs count from 1970 in
// UTC: 1735344000 / 86400 is exactly 20085 days, which is 2024-12-28, and 1735430399 is one second
// short of day 20086.
TEST(DateText, EveryFormWithItsTwoAndFourDigitYear) {
  struct Case {
    const char* text;
    std::optional<D> monthFirst;  // slashed dates read month first
    std::optional<D> dayFirst;    // and day first
  } cases[] = {
      {"2024-12-28", D{2024, 12, 28}, D{2024, 12, 28}},
      {"2024/12/28", D{2024, 12, 28}, D{2024, 12, 28}},
      {"2024-1-5", D{2024, 1, 5}, D{2024, 1, 5}},
      {"2024-12-28T16:00:00Z", D{2024, 12, 28}, D{2024, 12, 28}},
      {"20241228", D{2024, 12, 28}, D{2024, 12, 28}},
      {"28.12.2024", D{2024, 12, 28}, D{2024, 12, 28}},
      {"28.12.24", D{2024, 12, 28}, D{2024, 12, 28}},
      {"1.2.1999", D{1999, 2, 1}, D{1999, 2, 1}},
      {"12/28/2024", D{2024, 12, 28}, std::nullopt},
      {"12/28/24", D{2024, 12, 28}, std::nullopt},
      {"1/5/7", D{2007, 1, 5}, D{2007, 5, 1}},  // one year digit: 2007
      {"03/04/99", D{1999, 3, 4}, D{1999, 4, 3}},
      {"28/12/2024", std::nullopt, D{2024, 12, 28}},
      {"28-12-2024", std::nullopt, D{2024, 12, 28}},  // dashes as the Dutch write them
      {"12/31/68", D{2068, 12, 31}, std::nullopt},   // 00..68 are the 2000s
      {"01/01/69", D{1969, 1, 1}, D{1969, 1, 1}},     // 69..99 the 1900s
      {"10/07/2015 12:00:00 AM", D{2015, 10, 7}, D{2015, 7, 10}},
      {"28-Dec-2024", D{2024, 12, 28}, D{2024, 12, 28}},
      {"28-dec-24", D{2024, 12, 28}, D{2024, 12, 28}},
      {"Dec 28, 2024", D{2024, 12, 28}, D{2024, 12, 28}},
      {"DECEMBER 28 2024", D{2024, 12, 28}, D{2024, 12, 28}},
      {"28 Dec 2024", D{2024, 12, 28}, D{2024, 12, 28}},
      {"28 December 1999", D{1999, 12, 28}, D{1999, 12, 28}},
      {"Sept. 3, 2024", D{2024, 9, 3}, D{2024, 9, 3}},
      {"Sat, Dec 28, 2024", D{2024, 12, 28}, D{2024, 12, 28}},
      {"2024-Dec-28", D{2024, 12, 28}, D{2024, 12, 28}},
      {"Dec 28, 2024 4:00 PM", D{2024, 12, 28}, D{2024, 12, 28}},
      {"1735344000", D{2024, 12, 28}, D{2024, 12, 28}},     // seconds, UTC
      {"1735430399", D{2024, 12, 28}, D{2024, 12, 28}},     // the day's last second
      {"1735344000000", D{2024, 12, 28}, D{2024, 12, 28}},  // milliseconds
      {"951782400", D{2000, 2, 29}, D{2000, 2, 29}},
      // Impossible days and texts that are no date.
      {"2023-02-29", std::nullopt, std::nullopt},
      {"2024-02-30", std::nullopt, std::nullopt},
      {"1900-02-29", std::nullopt, std::nullopt},
      {"31.04.2024", std::nullopt, std::nullopt},
      {"30-Feb-2024", std::nullopt, std::nullopt},
      {"13/13/2024", std::nullopt, std::nullopt},
      {"00/10/2024", std::nullopt, std::nullopt},
      {"12/28/202", std::nullopt, std::nullopt},  // three year digits
      {"12/28/20245", std::nullopt, std::nullopt},
      {"12/28-2024", std::nullopt, std::nullopt},
      {"28 Dez 2024", std::nullopt, std::nullopt},  // English month names only
      {"Dec 2024", std::nullopt, std::nullopt},
      {"10/07/2015 noon", std::nullopt, std::nullopt},
      {"2024", std::nullopt, std::nullopt},
      {"Date", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // An empty optional equals only another empty one, so a refused text must be refused and not
    // read as some other date.
    EXPECT_EQ(ReadDateText(c.text, SlashOrder::MonthFirst), c.monthFirst) << c.text;
    EXPECT_EQ(ReadDateText(c.text, SlashOrder::DayFirst), c.dayFirst) << c.text;
  }
}

// Zero means no month. "Decem" begins a month's name but is neither its full nor its short form,
// so a match on the beginning alone would fail here; September has two short forms.
TEST(DateText, MonthNamesFullAndShortInAnyCase) {
  EXPECT_EQ(MonthNamed("jan"), 1);
  EXPECT_EQ(MonthNamed("FEBRUARY"), 2);
  EXPECT_EQ(MonthNamed("Sept"), 9);
  EXPECT_EQ(MonthNamed("sep"), 9);
  EXPECT_EQ(MonthNamed("Dec"), 12);
  EXPECT_EQ(MonthNamed("Decem"), 0);
  EXPECT_EQ(MonthNamed("Mai"), 0);
}

TEST(DateText, TheSlashOrderOfAFileComesFromItsDays) {
  struct Case {
    std::vector<const char*> dates;
    SlashOrderCheck::Verdict verdict;
    int dayFirstLine, monthFirstLine;
  } cases[] = {
      {{"2024-01-05", "28-Dec-2024"}, SlashOrderCheck::Verdict::NoSlashedDates, 0, 0},
      {{"03/04/2024", "03/05/2024"}, SlashOrderCheck::Verdict::EitherOrder, 0, 0},
      {{"03/04/2024", "03/25/2024"}, SlashOrderCheck::Verdict::MonthFirst, 0, 2},
      {{"03/04/2024", "25/03/2024", "26/03/2024"}, SlashOrderCheck::Verdict::DayFirst, 2, 0},
      {{"25/03/2024", "03/25/2024"}, SlashOrderCheck::Verdict::NeitherOrder, 1, 2},
      {{"13/45/2024", "01/02/2024"}, SlashOrderCheck::Verdict::EitherOrder, 0, 0},  // 13/45 is no day either way
      {{"00/12/2024", "12/00/2024"}, SlashOrderCheck::Verdict::EitherOrder, 0, 0},  // nor is a part 0
  };
  for (const Case& c : cases) {
    // Notes add up within one check, so each case needs a fresh one.
    SlashOrderCheck check;
    int line = 0;
    // Lines count from 1, which leaves 0 free to mean that no date settled that order.
    for (const char* d : c.dates) check.Note(SplitDateText(d), ++line);
    EXPECT_EQ(check.Result(), c.verdict) << c.dates[0];
    EXPECT_EQ(check.DayFirstLine(), c.dayFirstLine) << c.dates[0];
    EXPECT_EQ(check.MonthFirstLine(), c.monthFirstLine) << c.dates[0];
  }
}

// Copies every field into a string of its own, so that a whole set of records can be compared with
// a nested list in one step.
std::vector<std::vector<std::string>> AllFields(const CsvRecords& records) {
  std::vector<std::vector<std::string>> out;
  for (std::size_t r = 0; r < records.size(); ++r) {
    out.emplace_back();
    for (const std::string_view f : records.Fields(r)) out.back().emplace_back(f);
  }
  return out;
}

TEST(CsvRecords, QuotesSeparatorsAndLineNumbers) {
  const CsvRecords records = ReadCsvRecords("a;\"b;c\";\"say \"\"hi\"\"\"\r\n\r\n  x ; \"two\nlines\" ;z\rlast");
  EXPECT_EQ(records.separator, ';');
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(AllFields(records), (std::vector<std::vector<std::string>>{
                                    {"a", "b;c", "say \"hi\""}, {"x", "two\nlines", "z"}, {"last"}}));
  EXPECT_EQ(records.Line(0), 1);
  EXPECT_EQ(records.Line(1), 3);
  EXPECT_EQ(records.Line(2), 5);
  EXPECT_EQ(records.Text(2), "last");
  EXPECT_EQ(records.Field(2, 5), "");  // beyond the record
  // Zero means that every quote was closed.
  EXPECT_EQ(records.unclosedQuoteLine, 0);
}

// The reader gives the records one at a time as ReadCsvRecords keeps
// them: a field the reader copies (a doubled quote unescaped, text after a
// closing quote) is valid for its record and kept whole by ReadCsvRecords
// after the reader has moved on; a quote left open shows at the end.
TEST(CsvRecords, TheReaderGivesTheRecordsOneAtATime) {
  const std::string text = "n,\"say \"\"hi\"\"\"\n;;\n\"a\"b,\"two\nlines\"\nlast,\"open\n";
  const CsvRecords records = ReadCsvRecords(text);
  CsvReader reader(text);
  std::vector<std::vector<std::string>> read;
  std::vector<int> lines;
  while (reader.Next()) {
    // The fields are copied before the next call of Next, which may overwrite the text they point
    // to.
    read.emplace_back(reader.Fields().begin(), reader.Fields().end());
    lines.push_back(reader.Line());
  }
  EXPECT_EQ(read, (std::vector<std::vector<std::string>>{{"n", "say \"hi\""}, {"ab", "two\nlines"}, {"last", "open\n"}}));
  EXPECT_EQ(lines, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(AllFields(records), read);
  EXPECT_EQ(reader.UnclosedQuoteLine(), 5);
  EXPECT_EQ(records.unclosedQuoteLine, 5);
}

// A text read in pieces gives the records the whole text gives, wherever
// the pieces part it: each case is read in pieces of every size from one
// byte to the whole text, asked for in chunks of 1, 2 and 3 bytes and of
// the reader's own size (more than the text: a file smaller than a chunk).
TEST(CsvRecords, PiecesPartingTheTextAnywhereGiveTheSameRecords) {
  // The cases put something that spans several bytes where a piece can end: CR LF must still count
  // as one line end, a doubled quote must not close its field, and the three bytes of the mark at
  // the start must still be recognised. The separator is chosen from what stands outside quotes:
  // the first record of "a;b\nc;d",e has two semicolons inside quotes and one comma outside, so
  // the comma wins. A text with no separator at all reports a comma.
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::vector<std::string>> fields;
    std::vector<int> lines;
    char separator;
    int unclosedQuoteLine;
  } cases[] = {
      {"a quoted field over a line end", "a,\"two\r\nlines, \"\"quoted\"\"\"\nb,c\n",
       {{"a", "two\r\nlines, \"quoted\""}, {"b", "c"}}, {1, 3}, ',', 0},
      {"CR LF line ends, and CR alone", "x;y\r\n\r\nz;1\r2;3\r\n", {{"x", "y"}, {"z", "1"}, {"2", "3"}}, {1, 3, 4}, ';', 0},
      {"a byte order mark, text after a closing quote", "\xEF\xBB\xBF\"12\" 5\tx\n", {{"12 5", "x"}}, {1}, '\t', 0},
      {"rows of empty cells, no line end at the end", "a,b\n,,\n\"\",\"\"\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 4}, ',', 0},
      {"the first line's separators inside quotes", "\"a;b\nc;d\",e\n1,2\n", {{"a;b\nc;d", "e"}, {"1", "2"}}, {1, 3}, ',', 0},
      {"a quote left open", "n,v\n1,\"open\r\nrest\n", {{"n", "v"}, {"1", "open\r\nrest\n"}}, {1, 2}, ',', 2},
      {"one short line", "7", {{"7"}}, {1}, ',', 0},
  };
  for (const Case& c : cases) {
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, CsvChunkBytes}) {
      // The last size is the whole text in one piece, so the one-byte text "7" is read once for
      // each chunk size.
      for (std::size_t piece = 1; piece <= c.text.size(); ++piece) {
        // The source and the reader are both new for each pair of sizes, so every run begins at
        // the first byte and carries nothing over.
        TextInMemory source(c.text, piece);
        CsvReader reader(source, 0, chunk);
        std::vector<std::vector<std::string>> read;
        std::vector<int> lines;
        while (reader.Next()) {
          read.emplace_back(reader.Fields().begin(), reader.Fields().end());
          lines.push_back(reader.Line());
        }
        // Names both sizes, as a failure may show only where one certain byte is parted from the
        // next.
        const std::string where = std::string(c.what) + ", pieces of " + std::to_string(piece) + ", chunks of " +
                                  std::to_string(chunk);
        EXPECT_EQ(reader.separator(), c.separator) << where;
        EXPECT_EQ(read, c.fields) << where;
        EXPECT_EQ(lines, c.lines) << where;
        EXPECT_EQ(reader.UnclosedQuoteLine(), c.unclosedQuoteLine) << where;
      }
    }
    // And the same as the text read whole.
    const CsvRecords whole = ReadCsvRecords(c.text);
    EXPECT_EQ(AllFields(whole), c.fields) << c.what;
    EXPECT_EQ(whole.unclosedQuoteLine, c.unclosedQuoteLine) << c.what;
  }
}

// Trimmed and TrimmedRight take blanks and tabs, the Spaces pair takes spaces only and stops at
// the first tab. From "  ab c\t " SpacesTrimmed removes two spaces in front and one behind, then
// leaves the tab: "ab c\t". Blanks inside the text always stay, and a text of blanks alone becomes
// empty.
TEST(Trim, BlanksAndTabsOrSpacesAlone) {
  struct Case {
    std::string_view text, trimmed, right, spaces, spacesRight;
  } cases[] = {
      {"  ab c\t ", "ab c", "  ab c", "ab c\t", "  ab c\t"},
      {"\t x", "x", "\t x", "\t x", "\t x"},
      {"   ", "", "", "", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Trimmed(c.text), c.trimmed) << c.text;
    EXPECT_EQ(TrimmedRight(c.text), c.right) << c.text;
    EXPECT_EQ(SpacesTrimmed(c.text), c.spaces) << c.text;
    EXPECT_EQ(SpacesTrimmedRight(c.text), c.spacesRight) << c.text;
  }
}

// The first line can hold as many of one separator as of another. "05.01.2024;12,5;13,1" has two
// semicolons and two commas, and the semicolon must win or the decimal commas would split the
// prices. "Date,Close\t" has one comma and one tab; the comma wins and the tab is trimmed away.
// Empty cells keep their place as long as some cell of the row holds text, and a quote opens a
// quoted field only at the field's start.
TEST(CsvRecords, TheShapesSpreadsheetsAndSitesSave) {
  struct Case {
    const char* what;
    std::string text;
    char separator;
    std::vector<std::vector<std::string>> fields;
  } cases[] = {
      {"a comma file whose lines end in a tab", "Date,Close\t\r\n2024-01-05,10\t\r\n", ',',
       {{"Date", "Close"}, {"2024-01-05", "10"}}},
      {"tabs", "Date\tClose\n2024-01-05\t10\n", '\t', {{"Date", "Close"}, {"2024-01-05", "10"}}},
      {"semicolons with decimal commas, as many as the semicolons", "05.01.2024;12,5;13,1\n", ';',
       {{"05.01.2024", "12,5", "13,1"}}},
      {"a byte order mark and CR alone", "\xEF\xBB\xBF" "Date,Close\r2024-01-05,10\r", ',',
       {{"Date", "Close"}, {"2024-01-05", "10"}}},
      {"empty trailing cells keep their place", "a,b,,\n", ',', {{"a", "b", "", ""}}},
      {"rows of empty cells are no records", "a,b\n,,,\n;;\n\"\",\"\"\n  \n", ',', {{"a", "b"}}},
      {"text after a closing quote stays with its field", "\"12\" 5,x\n", ',', {{"12 5", "x"}}},
      {"a quote inside an unquoted field is a character", "5\" disk,x\n", ',', {{"5\" disk", "x"}}},
  };
  for (const Case& c : cases) {
    const CsvRecords records = ReadCsvRecords(c.text);
    EXPECT_EQ(records.separator, c.separator) << c.what;
    EXPECT_EQ(AllFields(records), c.fields) << c.what;
  }
  const CsvRecords open = ReadCsvRecords("a,b\n1,\"2\n3,4\n");
  EXPECT_EQ(open.unclosedQuoteLine, 2);
}

// HeaderKey first brings the spellings of a word to one form, then RoleNamed looks up the whole
// key. "Eröffnung", "Eroeffnung" and "ERÖFFNUNG" therefore all give Open. A header that is not
// known as a whole gives None: "Umsatz in EUR" must not be taken for a price or volume column.
TEST(HeaderWords, EveryLanguageNamesTheColumnsOfAPriceFile) {
  struct Case {
    const char* header;
    ColumnRole role;
  } cases[] = {
      {"Date", ColumnRole::Date},         {"Datum", ColumnRole::Date},          {"Fecha", ColumnRole::Date},
      {"Data", ColumnRole::Date},         {"Jour", ColumnRole::Date},           {"Open", ColumnRole::Open},
      {"Eröffnung", ColumnRole::Open},    {"Eroeffnung", ColumnRole::Open},     {"ERÖFFNUNG", ColumnRole::Open},
      {"Ouverture", ColumnRole::Open},    {"Apertura", ColumnRole::Open},       {"Hoch", ColumnRole::High},
      {"Höchst", ColumnRole::High},       {"Plus haut", ColumnRole::High},      {"Máximo", ColumnRole::High},
      {"Massimo", ColumnRole::High},      {"Hoog", ColumnRole::High},           {"Tief", ColumnRole::Low},
      {"Plus bas", ColumnRole::Low},      {"Mínimo", ColumnRole::Low},          {"Laag", ColumnRole::Low},
      {"Schluss", ColumnRole::Close},     {"Schlusskurs", ColumnRole::Close},   {"Clôture", ColumnRole::Close},
      {"Cierre", ColumnRole::Close},      {"Chiusura", ColumnRole::Close},      {"Slot", ColumnRole::Close},
      {"Close/Last", ColumnRole::Close},  {"Adj Close", ColumnRole::AdjClose},  {"Volumen", ColumnRole::Volume},
      {"Stücke", ColumnRole::Volume},     {"Volume", ColumnRole::Volume},       {"Vol.", ColumnRole::Volume},
      {"Change %", ColumnRole::None},     {"Umsatz in EUR", ColumnRole::None},
  };
  for (const Case& c : cases) EXPECT_EQ(RoleNamed(HeaderKey(c.header)), c.role) << c.header;
  // The single-byte Western code page many broker exports are written in.
  EXPECT_EQ(HeaderKey("Er\xF6" "ffnung"), "eroeffnung");
  EXPECT_EQ(HeaderKey("Cl\xF4ture"), "cloture");
}

// KeyNames answers yes or no for one role, and accepts headers that say more than the bare word:
// "Ziehungsdatum" ends in "datum", and "Lucky Star 2" carries a number. The last check guards the
// other side, that a looser match does not turn "Draw #" into a date column.
TEST(HeaderWords, TheColumnsOfAResultsFileInPart) {
  EXPECT_TRUE(KeyNames(HeaderKey("Ziehungsdatum"), ColumnRole::Date));
  EXPECT_TRUE(KeyNames(HeaderKey("Date du tirage"), ColumnRole::Date));
  EXPECT_TRUE(KeyNames(HeaderKey("Superzahl"), ColumnRole::ExtraNumber));
  EXPECT_TRUE(KeyNames(HeaderKey("Étoile 1"), ColumnRole::ExtraNumber));
  EXPECT_TRUE(KeyNames(HeaderKey("Lucky Star 2"), ColumnRole::ExtraNumber));
  EXPECT_TRUE(KeyNames(HeaderKey("Gewinnzahl"), ColumnRole::DrawnNumber));
  EXPECT_TRUE(KeyNames(HeaderKey("Boule"), ColumnRole::DrawnNumber));
  EXPECT_TRUE(KeyNames(HeaderKey("Jackpot"), ColumnRole::NotDrawn));
  EXPECT_FALSE(KeyNames(HeaderKey("Draw #"), ColumnRole::Date));
}

// The second argument of Add decides what counts as the same fault. The 150 "date" faults each
// quote a different text, yet they become one line that shows the first of them. The two with an
// empty kind have the same text and are joined as well.
TEST(RowFaults, ARepeatedFaultIsSaidOnceWithItsCountAndFirstLine) {
  RowFaults faults;
  for (int line = 2; line <= 151; ++line)
    faults.Add(line, "date", "the date \"" + std::to_string(line) + "-Dec-2026\" cannot be read");
  faults.Add(152, "range", "the number 70 is outside 1 to 69");
  faults.Add(153, "", "repeats the drawing of line 9");
  faults.Add(154, "", "repeats the drawing of line 9");
  // Counts the faulty rows, not the summary lines or the last line number: 150 + 1 + 2 = 153.
  EXPECT_EQ(faults.Rows(), 153);
  // The summary keeps the order in which the faults first came up, and a fault met once names its
  // line instead of a count.
  EXPECT_EQ(faults.Lines(), (std::vector<std::string>{
                                "150 rows: the date \"2-Dec-2026\" cannot be read (first at line 2)",
                                "line 152: the number 70 is outside 1 to 69",
                                "2 rows: repeats the drawing of line 9 (first at line 153)"}));
}

// 2000 is a leap year because 400 divides it; 2100 is not, as only 100 does. LongestDay knows no
// year, so February gives 29, and a month past 12 gives 31. It is an upper limit, and only
// IsRealDate settles whether a day exists.
TEST(CalendarDate, LeapYearsAndTheLongestDays) {
  EXPECT_TRUE(IsRealDate({2000, 2, 29}));
  EXPECT_FALSE(IsRealDate({2100, 2, 29}));
  EXPECT_FALSE(IsRealDate({2024, 4, 31}));
  EXPECT_FALSE(IsRealDate({2024, 13, 1}));
  EXPECT_EQ(LongestDay(2), 29);
  EXPECT_EQ(LongestDay(4), 30);
  EXPECT_EQ(LongestDay(12), 31);
  EXPECT_EQ(LongestDay(13), 31);
}

}  // namespace
}  // namespace text
