// Drawings imported from a results file: which rows are new, held, older or
// refused, and that an import leaves the same lottery file as the same
// drawings typed in one by one, scanned and saved with Save Entry.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lottery/common/drawing_import.h"
#include "lottery/common/settings_file.h"
#include "lottery/numbix/commands.h"
#include "tests/lottery/drawing_script.h"
#include "tests/lottery/numbix_fixture.h"
#include "tests/support/temp_dir.h"

namespace lottery {
namespace {

const DrawDate kToday{2026, 12, 20};

// Five numbers of 1..39 and a power ball, tickets of six, with `stored`
// drawings ("MM/DD/YY n1 n2 n3 n4 n5 pb"), newest first.
LotteryData PowerBallLottery(const std::vector<std::vector<int>>& stored, const std::vector<std::string>& dates) {
  LotteryData data;
  data.fileName = PadName("PB.LOT");
  data.ticketSize = 6;
  data.drawSize = 6;
  data.hasPowerBall = 1;
  data.highestNumber = 39;
  for (std::size_t k = 0; k < stored.size(); ++k) {
    data.drawDates[k + 1] = dates[k];
    for (std::size_t j = 0; j < stored[k].size(); ++j)
      data.drawings[k + 1][j + 1] = static_cast<std::int16_t>(stored[k][j]);
  }
  return data;
}

std::vector<std::string> Lines(const std::vector<ResultsRow>& rows) {
  std::vector<std::string> out;
  for (const ResultsRow& row : rows) out.push_back(row.Usable() ? FullDateText(row.date) : RefusalText(row));
  return out;
}

TEST(PlanImport, OnlyNewerDrawingsArePostedOldestFirst) {
  const LotteryData lottery = PowerBallLottery({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}, {"03/10/95", "03/03/95"});
  const std::string text =
      "Draw Date,Winning Numbers,Powerball\n"
      "03/24/1995,11 12 13 14 15,1\n"   // line 2: new
      "03/17/1995,21 22 23 24 25,2\n"   // 3: new, posted first
      "03/10/1995,5 4 3 2 1,6\n"        // 4: held (in another order)
      "03/03/1995,7 8 9 10 11,13\n"     // 5: stored with another power ball
      "02/24/1995,1 2 3 4 5,6\n"        // 6: older than the stored drawings
      "03/31/1995,1 2 3 4 5,40\n"       // 7: refused on reading
      "03/24/1995,11 12 13 14 15,1\n"   // 8: a repeat of line 2
      "04/07/1995,1 2 3 4 5,6\n"        // 9: a date twice with different numbers
      "04/07/1995,1 2 3 4 6,6\n";       // 10
  const ImportPlan plan = PlanImport(lottery, ReadResultsFile(text, LotteryShape::Of(lottery), kToday));
  ASSERT_EQ(plan.fault, "");
  ASSERT_TRUE(plan.newestStored);
  EXPECT_EQ(*plan.newestStored, (DrawDate{1995, 3, 10}));
  EXPECT_EQ(Lines(plan.toPost), (std::vector<std::string>{"03/17/1995", "03/24/1995"}));
  EXPECT_EQ(plan.alreadyHeld, 1);
  EXPECT_EQ(plan.older, 1);
  EXPECT_EQ(Lines(plan.refused), (std::vector<std::string>{
                                     "line 5: the lottery holds other numbers for 03/03/1995",
                                     "line 7: the power ball 40 is outside 1 to 39",
                                     "line 8: repeats the drawing of line 2",
                                     "line 9: the date 04/07/1995 is also on line 10 with other numbers",
                                     "line 10: the date 04/07/1995 is also on line 9 with other numbers",
                                 }));
  EXPECT_EQ(ImportSummary("PB.LOT", plan),
            "PB.LOT: 2 drawings posted (03/17/1995 to 03/24/1995), 2 skipped (1 already held, 1 older than the "
            "newest stored), 5 rows refused");
}

// A drawing repeated on many rows is refused with one text that all its
// repeats share, each still said as its own line and of its own kind.
TEST(PlanImport, RowsRefusedAlikeShareOneText) {
  const LotteryData lottery = PowerBallLottery({}, {});
  const std::string text =
      "Draw Date,Winning Numbers,Powerball\n"
      "03/24/1995,11 12 13 14 15,1\n"   // line 2
      "03/24/1995,11 12 13 14 15,1\n"   // 3: a repeat of line 2
      "03/17/1995,1 2 3 4 5,6\n"        // 4
      "03/24/1995,11 12 13 14 15,1\n"   // 5: a repeat of line 2
      "03/17/1995,1 2 3 4 7,6\n"        // 6: 03/17 with other numbers
      "03/17/1995,1 2 3 4 5,6\n";       // 7
  const ImportPlan plan = PlanImport(lottery, ReadResultsFile(text, LotteryShape::Of(lottery), kToday));
  ASSERT_EQ(plan.fault, "");
  EXPECT_EQ(Lines(plan.toPost), (std::vector<std::string>{"03/24/1995"}));
  ASSERT_EQ(Lines(plan.refused), (std::vector<std::string>{
                                     "line 3: repeats the drawing of line 2",
                                     "line 4: the date 03/17/1995 is also on line 6 with other numbers",
                                     "line 5: repeats the drawing of line 2",
                                     "line 6: the date 03/17/1995 is also on line 4 with other numbers",
                                     "line 7: the date 03/17/1995 is also on line 4 with other numbers",
                                 }));
  const std::vector<ResultsRow>& refused = plan.refused;
  EXPECT_EQ(refused[0].RefusalKind(), "repeat");
  EXPECT_EQ(refused[2].RefusalKind(), "repeat");
  EXPECT_EQ(refused[1].RefusalKind(), "shared");
  EXPECT_EQ(refused[4].RefusalKind(), "shared");
  EXPECT_EQ(refused[0].refusal.View().data(), refused[2].refusal.View().data());
  EXPECT_EQ(refused[3].refusal.View().data(), refused[4].refusal.View().data());
}

TEST(PlanImport, StoredDrawingsWithoutADateCannotTellWhatIsNew) {
  const LotteryData lottery = PowerBallLottery({{1, 2, 3, 4, 5, 6}}, {"--/--/--"});
  const ImportPlan plan =
      PlanImport(lottery, ReadResultsFile("Date,Numbers\n01/02/2020,1 2 3 4 5 6\n", LotteryShape::Of(lottery), kToday));
  EXPECT_EQ(plan.fault, "none of its stored drawings has a date to tell which rows are new");
  EXPECT_TRUE(plan.toPost.empty());
}

// N drawings typed into TICKET > ENTER DRAWING, each scanned and kept with
// Save Entry, against the same N drawings imported from a results file
// that also holds the stored ones: the lottery files are the same, byte for
// byte, and so are the counts the analyser built.
TEST(ImportIntoLotteryFile, GivesTheFileThatEnteringTheDrawingsOneByOneGives) {
  testsupport::NumbixFixture f;
  ASSERT_TRUE(WriteDefaultSettingsFile("RANDOMNO.DAT"));
  const LotteryData start = PowerBallLottery({{3, 17, 22, 30, 38, 4}, {1, 9, 14, 27, 33, 12}, {5, 6, 19, 21, 36, 5}},
                                             {"01/06/96", "01/03/96", "12/30/95"});
  f.dir.Write("PB.LOT", FormatLotteryFile(start));
  f.dir.Write("imported/PB.LOT", FormatLotteryFile(start));

  struct Drawing {
    const char* date;   // as typed: MM DD YY
    const char* csv;    // as the results file writes it
    const char* numbers;
  } drawings[] = {
      {"01 10 96", "01/10/1996", "02 17 25 31 39 07"}, {"01 13 96", "1/13/1996", "08 11 22 30 36 22"},
      {"01 17 96", "01/17/96", "04 09 17 26 35 04"},   {"01 20 96", "1996-01-20", "13 14 21 29 38 31"},
      {"01 24 96", "01/24/1996", "06 16 23 30 37 16"}, {"01 27 96", "01/27/1996", "01 03 17 32 39 25"},
  };
  f.app.state.lottery = start;
  for (const Drawing& d : drawings) {
    // Entry, Accept, no other drawing; no printing, no printout; Save Entry; no review.
    testsupport::Play(f.input(), std::string(d.date) + " " + d.numbers + " A N N N S N");
    WinningTicketScan(f.app);
  }

  std::string csv = "\"Draw Date\",\"Winning Numbers\",\"Powerball\",\"Power Play\"\r\n";
  for (int i = static_cast<int>(std::size(drawings)) - 1; i >= 0; --i) {
    std::string numbers = drawings[i].numbers;
    const std::string ball = numbers.substr(numbers.rfind(' ') + 1);
    numbers.erase(numbers.rfind(' '));
    csv += std::string("\"") + drawings[i].csv + "\",\"" + numbers + "\",\"" + ball + "\",\"2\"\r\n";
  }
  csv += "\"01/06/1996\",\"03 17 22 30 38\",\"04\",\"2\"\r\n\"01/03/1996\",\"01 09 14 27 33\",\"12\",\"3\"\r\n";
  f.dir.Write("results.csv", csv);
  const ImportRun run = ImportIntoLotteryFile("imported/", "PB.LOT", "results.csv", kToday);
  ASSERT_EQ(run.fault, "");
  EXPECT_TRUE(run.written);
  EXPECT_EQ(run.plan.toPost.size(), std::size(drawings));
  EXPECT_EQ(run.plan.alreadyHeld, 2);
  EXPECT_TRUE(run.plan.refused.empty());

  const std::string entered = f.dir.Read("PB.LOT");
  EXPECT_NE(entered, FormatLotteryFile(start)) << "the scans saved nothing";
  EXPECT_EQ(f.dir.Read("imported/PB.LOT"), entered);
  LotteryData loaded;
  ASSERT_EQ(ParseLotteryFile(entered, loaded), lottery::NoticeCode::None);
  EXPECT_EQ(loaded.drawDates[1], "01/27/96");
  EXPECT_EQ(loaded.drawDates[9], "12/30/95");
}

TEST(ImportIntoLotteryFile, FaultsWriteNothing) {
  testsupport::TempDir dir;
  const LotteryData start = PowerBallLottery({{3, 17, 22, 30, 38, 4}}, {"01/06/96"});
  const std::string bytes = FormatLotteryFile(start);
  dir.Write("PB.LOT", bytes);
  dir.Write("OLD.LOT", "\" 6\",\"6P\",\" 39\"\r\n\"01/06/96\", 3 , 17 , 22 , 30 , 38 , 4 \r\n");
  dir.Write("held.csv", "Date,Numbers,Ball\n01/06/1996,3 17 22 30 38,4\n");
  dir.Write("refused.csv", "Date,Numbers,Ball\n01/10/1996,3 17 22 30,4\n01/13/1996,3 17 22 30 99,4\n");
  dir.Write("one.csv", "Date,Numbers,Ball\n01/10/1996,3 17 22 30,4\n");
  dir.Write("empty.csv", "");
  std::filesystem::create_directory(dir.Path() / "folder.csv");
  dir.Write("huge.csv", "");
  std::filesystem::resize_file(dir.Path() / "huge.csv", MaxResultsFileBytes + 1);  // sparse: nothing is stored
  ASSERT_EQ(::mkfifo((dir.Path() / "fifo.csv").c_str(), 0600), 0);
  struct Case {
    const char* lottery;
    const char* results;
    const char* fault;
  } cases[] = {
      {"PB.LOT", "held.csv", ""},  // nothing new: no fault, nothing written
      {"PB.LOT", "refused.csv", "refused.csv: none of its 2 rows can be used"},
      {"PB.LOT", "one.csv", "one.csv: its one row cannot be used"},
      {"PB.LOT", "empty.csv", "empty.csv: it is empty"},
      {"PB.LOT", "folder.csv", "folder.csv: it is a folder, not a file"},
      {"PB.LOT", "huge.csv", "huge.csv: it is larger than 16 MB, more than a results file holds"},
      {"PB.LOT", "fifo.csv", "fifo.csv: it is not a regular file (a pipe, device or socket)"},
      {"PB.LOT", "missing.csv", "missing.csv: No such file or directory"},
      {"OLD.LOT", "held.csv",
       "OLD.LOT is an older lottery file (no hit counts; 1 drawing, the file ends early); convert it first"},
      {"NONE.LOT", "held.csv", "NONE.LOT cannot be read: No such file or directory"},
  };
  for (const Case& c : cases) {
    const ImportRun run = ImportIntoLotteryFile("", c.lottery, c.results, kToday);
    EXPECT_EQ(run.fault, c.fault) << c.results;
    EXPECT_FALSE(run.written) << c.results;
    EXPECT_EQ(dir.Read("PB.LOT"), bytes) << c.results;
  }
}

// A results file is read from disk a chunk at a time, pass after pass: a
// file of many chunks, with CR LF line ends, a byte order mark, quoted
// fields over line ends and refused rows, gives the rows its text gives.
TEST(LoadResultsFile, AFileOfManyChunksGivesTheRowsOfItsText) {
  testsupport::TempDir dir;
  std::string text = "\xEF\xBB\xBF" "Draw Date,Numbers,Ball,Notes\r\n";
  for (int i = 0; i < 3000; ++i) {
    const int month = 1 + i % 12, day = 1 + i % 28, year = 1990 + i / 336;
    text += std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year) + ",\"" +
            std::to_string(1 + i % 30) + " " + std::to_string(31 + i % 5) + " 36 37 " + std::to_string(i % 97 == 0 ? 99 : 38) +
            "\"," + std::to_string(1 + i % 39) + (i % 7 == 0 ? ",\"two\r\nlines\"" : ",") + "\r\n";
  }
  ASSERT_GT(text.size(), 4 * text::CsvChunkBytes);
  dir.Write("many.csv", text);
  const LotteryShape shape{6, true, 39};
  const ResultsFile loaded = LoadResultsFile("many.csv", shape, kToday);
  const ResultsFile whole = ReadResultsFile(text, shape, kToday);
  ASSERT_EQ(loaded.fault, "");
  ASSERT_EQ(loaded.rows.size(), 3000u);
  EXPECT_EQ(Lines(loaded.rows), Lines(whole.rows));
  EXPECT_EQ(loaded.Mapping(shape), whole.Mapping(shape));
  EXPECT_EQ(RefusalLines(loaded.rows), RefusalLines(whole.rows));
  EXPECT_EQ(RefusalLines(loaded.rows).size(), 1u) << "the number 99, on every 97th row";
  for (std::size_t r = 0; r < loaded.rows.size(); ++r) {
    ASSERT_EQ(loaded.rows[r].numbers, whole.rows[r].numbers) << r;
    ASSERT_EQ(loaded.rows[r].date, whole.rows[r].date) << r;
    ASSERT_EQ(loaded.rows[r].line, whole.rows[r].line) << r;
  }
}

// A lottery file's name keeps 13 characters in memory; the import writes the
// file it read, whatever the length of its name.
TEST(ImportIntoLotteryFile, WritesTheFileItReadHoweverLongItsName) {
  testsupport::TempDir dir;
  const std::string bytes = FormatLotteryFile(PowerBallLottery({{3, 17, 22, 30, 38, 4}}, {"01/06/96"}));
  dir.Write("PB.LOT", bytes);
  dir.Write("POWERBALL2026.LOT", bytes);
  dir.Write("new.csv", "Date,Numbers,Ball\n01/10/1996,2 17 25 31 39,7\n");
  ASSERT_EQ(ImportIntoLotteryFile("", "PB.LOT", "new.csv", kToday).fault, "");
  const ImportRun run = ImportIntoLotteryFile("", "POWERBALL2026.LOT", "new.csv", kToday);
  ASSERT_EQ(run.fault, "");
  EXPECT_TRUE(run.written);
  EXPECT_NE(dir.Read("PB.LOT"), bytes);
  EXPECT_EQ(dir.Read("POWERBALL2026.LOT"), dir.Read("PB.LOT"));
  EXPECT_EQ(testsupport::FileNames(dir.Path()), (std::vector<std::string>{"PB.LOT", "POWERBALL2026.LOT", "new.csv"}));
}

}  // namespace
}  // namespace lottery
