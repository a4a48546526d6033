// Older lottery files into today's layout: which files are current, older
// or unreadable and why, the counts rebuilt as the analyser builds them, and
// the original kept as NAME.OLD.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lottery/analysis/ranking.h"
#include "lottery/analysis/scan_save.h"
#include "lottery/common/lottery_conversion.h"
#include "tests/support/temp_dir.h"

namespace lottery {
namespace {

// The second field is the draw size and the third the highest number, so every text built on this
// header describes a lottery of 6 out of 20, due 20 hit counts and six numbers a drawing.
const std::string kHeader = "\" 6\",\" 6\",\" 20\"\r\n";

// Drawing i of a small six-number lottery of 1..20, dated in 1995.
std::vector<int> DrawingNumbers(int i) {
  std::vector<int> numbers;
  // The offsets j * 3 run from 0 to 15, below 20, so the six numbers of a drawing never repeat and
  // stay within 1 to 20. Drawing 1 gives 8, 11, 14, 17, 20, 3: the last is (7 + 15) % 20 + 1.
  for (int j = 0; j < 6; ++j) numbers.push_back((i * 7 + j * 3) % 20 + 1);
  return numbers;
}
std::string DrawingDate(int i) {
  char date[16];
  // The day stops at 28, so the date is real in every month. Dates neither rise with i (drawing 11
  // is 12/12/95, drawing 12 is 01/13/95) nor stay unique (drawings 1 and 85 are both 02/02/95);
  // the order of the drawings rests on their place in the file alone.
  std::snprintf(date, sizeof date, "%02d/%02d/95", i % 12 + 1, i % 28 + 1);
  return date;
}

// Drawing lines `count` down to 1 (the newest first), as the analyser writes them.
std::string Records(int count) {
  std::string out;
  for (int i = count; i >= 1; --i) {
    out += "\"" + DrawingDate(i) + "\",";
    const auto numbers = DrawingNumbers(i);
    // Each number has a space on both sides and a comma before all but the first, since the date
    // already ends in one. Drawing 1 reads "02/02/95", 8 , 11 , 14 , 17 , 20 , 3 and the bytes
    // must stay so, because damaged lines in the cases imitate them.
    for (std::size_t j = 0; j < numbers.size(); ++j) out += (j ? "," : "") + std::string(" ") + std::to_string(numbers[j]) + " ";
    out += "\r\n";
  }
  return out;
}
std::string EmptyRecords(int count) {
  std::string out;
  // A blank date with six zeros is an unused slot, not a damaged drawing. These lines fill a file
  // up to its 104 records, as in 87 + 17.
  for (int i = 0; i < count; ++i) out += "\" \",0,0,0,0,0,0\r\n";
  return out;
}
std::string Counts(int count) {
  std::string out;
  // One count a line, cycling through 0 to 3. A zero is a valid count; only the number of lines
  // matters to the check.
  for (int i = 0; i < count; ++i) out += std::to_string(i % 4) + "\r\n";
  return out;
}

// The file the analyser leaves when drawings 1..count are posted into a new
// lottery one by one (each saved as Save Entry saves after the scan).
std::string PostedByTheAnalyser(int count) {
  // One context serves all the postings, so counts and history build up from drawing to drawing as
  // they would in the running analyser.
  AnalysisContext context;
  context.lottery.fileName = PadName("SMALL.LOT");
  context.lottery.ticketSize = 6;
  context.lottery.drawSize = 6;
  context.lottery.highestNumber = 20;
  // The folder keeps this reference file apart from the SMALL.LOT being converted in the working
  // folder.
  context.dataDrive = "expected/";
  std::filesystem::create_directories("expected");
  for (int i = 1; i <= count; ++i) {
    // Slot 0 is the drawing being entered. Posting from the oldest, 1, to the newest, count,
    // leaves the newest in slot 1, the order Records writes.
    context.lottery.drawDates[0] = DrawingDate(i);
    const auto numbers = DrawingNumbers(i);
    for (int j = 1; j <= 6; ++j) context.lottery.drawings[0][j] = static_cast<std::int16_t>(numbers[static_cast<std::size_t>(j - 1)]);
    context.settings.biasOn = 0;
    EXPECT_EQ(PostDrawing(context), 0);
  }
  // Binary mode keeps the \r\n line ends, which the byte comparison with the converted file needs.
  std::ifstream in("expected/SMALL.LOT", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CheckLotteryFile, CurrentOlderAndUnreadableFilesWithTheirReason) {
  struct Case {
    std::string text;
    LotteryFileKind kind;
    std::string reason;
  } cases[] = {
      {kHeader + Counts(20) + Records(3) + EmptyRecords(101), LotteryFileKind::Current,
       "6 of 20, 3 drawings"},
      {kHeader + Records(87) + EmptyRecords(17), LotteryFileKind::Older, "no hit counts; 87 drawings"},
      {kHeader + Records(40), LotteryFileKind::Older,
       "no hit counts; 40 drawings, the file ends early"},
      {kHeader + Counts(20) + Records(50), LotteryFileKind::Older,
       "50 drawings, the file ends early"},
      {kHeader + Counts(12) + Records(104), LotteryFileKind::Older,
       "12 of 20 hit counts; 104 drawings"},
      {kHeader + Records(5) + "\"01/01/95\", 1 , 2 , 3", LotteryFileKind::Older,
       "no hit counts; 5 drawings, the last one cut short"},
      {kHeader, LotteryFileKind::Older,
       "no hit counts; 0 drawings, the file ends early"},
      {"", LotteryFileKind::Unreadable, "it is empty"},
      {"\" 6\",\" 6\"", LotteryFileKind::Unreadable, "its first line cannot be read"},
      {"\" 6\",\" 12\",\" 20\"\r\n", LotteryFileKind::Unreadable, "its draw size 12 is not 1 to 11"},
      {"\" 6\",\" 6\",\" 105\"\r\n", LotteryFileKind::Unreadable, "its highest number 105 is not 1 to 104"},
      {kHeader + Records(2) + "\"01/01/95\", 1 , 2 , x , 4 , 5 , 6 \r\n", LotteryFileKind::Unreadable,
       "line 4: \"x\" where a drawn number is due"},
      {kHeader + Records(2) + "\"01/01/95\", 1 , 2 , 30 , 4 , 5 , 6 \r\n", LotteryFileKind::Unreadable,
       "line 4: the number 30 is outside 1 to 20"},
      {kHeader + Records(1) + "\"01/01/95\", 1 , 0 , 3 , 4 , 5 , 6 \r\n", LotteryFileKind::Unreadable,
       "line 3: a drawing with a number missing"},
      {kHeader + "-1\r\n" + Records(1), LotteryFileKind::Unreadable, "line 2: a hit count below 0"},
      {kHeader + Counts(21) + Records(1), LotteryFileKind::Unreadable,
       "21 numbers where 20 hit counts are due"},
      {kHeader + Records(1) + "\"01/01/95, 1 , 2", LotteryFileKind::Unreadable, "line 3: a date whose quote is never closed"},
  };
  for (const Case& c : cases) {
    const LotteryFileCheck check = CheckLotteryFile(c.text);
    EXPECT_EQ(check.kind, c.kind) << c.text.substr(0, 200);
    EXPECT_EQ(check.reason, c.reason) << c.text.substr(0, 200);
  }
}

TEST(ConvertLotteryFile, RebuildsTheCountsAsTheAnalyserBuildsThemAndKeepsTheOriginal) {
  // 87 is padded to the full 104 records, 40 simply ends early, and 104 fills every slot with no
  // blank one left.
  for (const int count : {87, 40, 104}) {
    testsupport::TempDir dir;
    const std::string older = kHeader + Records(count) + (count == 87 ? EmptyRecords(17) : "");
    dir.Write("SMALL.LOT", older);
    const ConversionResult result = ConvertLotteryFile("", "SMALL.LOT");
    EXPECT_TRUE(result.changed) << count;
    EXPECT_EQ(result.message, "SMALL.LOT converted: " + std::to_string(count) +
                                  " drawings kept, the position hit counts rebuilt from them (it had none); the "
                                  "original is kept as SMALL.OLD.");
    EXPECT_EQ(dir.Read("SMALL.OLD"), older);
    const std::string converted = dir.Read("SMALL.LOT");
    // Comparing whole files covers the rebuilt counts, the number format and the blank records
    // that fill up a short history.
    EXPECT_EQ(converted, PostedByTheAnalyser(count)) << count;
    LotteryData loaded;
    ASSERT_EQ(ParseLotteryFile(converted, loaded), lottery::NoticeCode::None);
    EXPECT_EQ(loaded.drawDates[1], DrawingDate(count));
    // The oldest drawing sits in slot `count`. Stored numbers start at index 1, those of
    // DrawingNumbers at 0, so both sides are 8.
    EXPECT_EQ(loaded.drawings[count][1], DrawingNumbers(1)[0]);
    // The slot after the oldest drawing must be blank: 41 for 40 drawings. With 104 there is none,
    // so the index stays at 104 and the oldest drawing is checked again.
    EXPECT_EQ(loaded.drawings[count + 1 > 104 ? 104 : count + 1][1], count == 104 ? DrawingNumbers(1)[0] : 0);

    // Converting again finds a current file and changes nothing.
    const ConversionResult again = ConvertLotteryFile("", "SMALL.LOT");
    // SMALL.OLD exists by now and differs from SMALL.LOT, yet the answer is "already in today's
    // layout": a current file is recognised before an old copy can stand in the way.
    EXPECT_FALSE(again.changed);
    EXPECT_EQ(again.message, "SMALL.LOT is already in today's layout; nothing was changed.");
    EXPECT_EQ(dir.Read("SMALL.LOT"), converted);
    EXPECT_EQ(dir.Read("SMALL.OLD"), older);
  }
}

TEST(ConvertLotteryFile, LeavesFilesItCannotConvertAndNeverOverwritesAnOldCopy) {
  testsupport::TempDir dir;
  const std::string older = kHeader + Records(10);
  const std::string damaged = kHeader + Records(2) + "\"01/01/95\", 1 , 2 , 30 , 4 , 5 , 6 \r\n";
  dir.Write("OLDER.LOT", older);
  // Its bytes differ from OLDER.LOT, so it could be someone's only copy and blocks the conversion.
  dir.Write("OLDER.OLD", "something else");
  dir.Write("DAMAGED.LOT", damaged);
  std::filesystem::create_directory(dir.Path() / "FOLDER.LOT");
  // Opening a pipe that has no writer for reading would normally block, so a conversion that did
  // so would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo((dir.Path() / "PIPE.LOT").c_str(), 0600), 0);
  dir.Write("AGAIN.LOT", older);
  // The name is in small letters on purpose: the old copy has to be found whatever its case, and
  // having the same bytes it counts as the kept original, so the conversion goes ahead.
  dir.Write("again.old", older);  // left by an interrupted conversion of this very file

  struct Case {
    const char* name;
    bool changed;
    const char* message;
  } cases[] = {
      {"OLDER.LOT", false, "OLDER.OLD already exists; move it away to convert OLDER.LOT. Nothing was changed."},
      {"DAMAGED.LOT", false,
       "DAMAGED.LOT cannot be converted: line 4: the number 30 is outside 1 to 20. Nothing was changed."},
      {"FOLDER.LOT", false, "FOLDER.LOT cannot be converted: it is a folder, not a file. Nothing was changed."},
      {"PIPE.LOT", false, "PIPE.LOT cannot be converted: it is not a regular file (a pipe, device or socket). Nothing was changed."},
      {"MISSING.LOT", false, "MISSING.LOT cannot be converted: No such file or directory. Nothing was changed."},
      {"AGAIN.LOT", true,
       "AGAIN.LOT converted: 10 drawings kept, the position hit counts rebuilt from them (it had none); the original "
       "is kept as AGAIN.OLD."},
  };
  for (const Case& c : cases) {
    const ConversionResult result = ConvertLotteryFile("", c.name);
    EXPECT_EQ(result.changed, c.changed) << c.name;
    EXPECT_EQ(result.message, c.message);
  }
  EXPECT_EQ(dir.Read("OLDER.LOT"), older);
  EXPECT_EQ(dir.Read("OLDER.OLD"), "something else");
  EXPECT_EQ(dir.Read("DAMAGED.LOT"), damaged);
  EXPECT_EQ(dir.Read("again.old"), older);
  // The copy in small letters was reused, with no second one written beside it, although the
  // message names AGAIN.OLD.
  EXPECT_FALSE(dir.Exists("AGAIN.OLD"));
}

}  // namespace
}  // namespace lottery
