// Lottery data files, the settings records, the hand-over block, the
// recency weights and the data drive search.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "kits/dos/dos_services.h"
#include "lottery/common/handover.h"
#include "lottery/common/lottery_data.h"
#include "lottery/common/settings_file.h"
#include "lottery/common/startup.h"
#include "tests/support/temp_dir.h"

namespace lottery {
namespace {

// A count of zero gives an empty string, which the zero draw size case and other generated texts
// can rely on without a special branch.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A whole file of the given header (ticket size, draw size, highest
// number as the file spells them): a count of 1 for each number and 104
// drawings of 1, 2, 3, ..., so only the header can make it refused.
std::string WholeFileOfHeader(const std::string& ticket, const std::string& draw, int drawSize,
                              const std::string& highest, int highestNumber) {
  // The record lists the numbers in rising order from 1, so no drawing holds a number twice and
  // none passes the highest number as long as drawSize is no larger than highestNumber. A draw
  // size of 3 gives "01/05/91" , 1 , 2 , 3 in each of the 104 lines.
  std::string record = "\"01/05/91\"";
  for (int j = 0; j < drawSize; ++j) record += " , " + std::to_string(j + 1);
  return "\"" + ticket + "\",\"" + draw + "\",\"" + highest + "\"\r\n" + Repeat("1\r\n", highestNumber) +
         Repeat(record + " \r\n", 104);
}

// A six-number lottery of 44 numbers with hits 3, 7, 7, 1 at the first four
// positions (none after them) and one drawing.
LotteryData SmallLottery() {
  // The arrays count from 1, so element 0 is left alone. positionOrder is not filled here either:
  // the file has no place for it, and the reader has to work it out from the hits.
  LotteryData data;
  data.fileName = PadName("SMALL.LOT");
  data.ticketSize = 6;
  data.drawSize = 6;
  data.highestNumber = 44;
  data.positionHits[1] = 3;
  data.positionHits[2] = 7;
  data.positionHits[3] = 7;
  data.positionHits[4] = 1;
  data.drawDates[1] = "01/05/91";
  const std::int16_t numbers[] = {5, 12, 23, 34, 40, 44};
  for (int j = 1; j <= 6; ++j) data.drawings[1][j] = numbers[j - 1];
  return data;
}

// The text has to agree with SmallLottery byte for byte: one header line, 4 + 40 = 44 counts and 1
// + 103 = 104 drawings. Drawn numbers carry a blank on both sides while the counts carry none, and
// an unused drawing is a date of eight blanks followed by six zeros.
const std::string SmallLotteryText = "\" 6\",\" 6\",\" 44\"\r\n3\r\n7\r\n7\r\n1\r\n" + Repeat("0\r\n", 40) +
                                     "\"01/05/91\", 5 , 12 , 23 , 34 , 40 , 44 \r\n" +
                                     Repeat("\"        \", 0 , 0 , 0 , 0 , 0 , 0 \r\n", 103);

// Formatting, parsing and formatting again must end in the same bytes. The middle checks look at
// single fields, so that an error made alike by the writer and the reader cannot cancel itself
// out.
TEST(LotteryFileLayout, AnalyserLayoutIsByteExactAndReadsBack) {
  LotteryData data = SmallLottery();
  EXPECT_EQ(FormatLotteryFile(data), SmallLotteryText);

  LotteryData loaded;
  ASSERT_EQ(ParseLotteryFile(SmallLotteryText, loaded), lottery::NoticeCode::None);
  EXPECT_EQ(loaded.ticketSize, 6);
  EXPECT_EQ(loaded.drawSize, 6);
  EXPECT_EQ(loaded.hasPowerBall, 0);
  EXPECT_EQ(loaded.highestNumber, 44);
  EXPECT_EQ(std::vector<int>(loaded.positionHits.begin() + 1, loaded.positionHits.begin() + 5),
            (std::vector<int>{3, 7, 7, 1}));
  // The order comes from the hits and lists positions by falling count. With 3, 7, 7, 1 the
  // positions 2 and 3 lead with 7 each, the tie leaving the lower position first, then position 1
  // with 3 and position 4 with 1.
  EXPECT_EQ(std::vector<int>(loaded.positionOrder.begin() + 1, loaded.positionOrder.begin() + 5),
            (std::vector<int>{2, 3, 1, 4}));
  EXPECT_EQ(loaded.drawDates[1], "01/05/91");
  EXPECT_EQ(loaded.drawings[1], data.drawings[1]);
  // The text holds no file name, so parsing it cannot supply one. It is copied over to make the
  // two structures alike before the second formatting.
  loaded.fileName = data.fileName;
  EXPECT_EQ(FormatLotteryFile(loaded), SmallLotteryText);
}

TEST(LotteryFileLayout, PowerBallAndNegativeValuesInAnalyserLayout) {
  LotteryData data = SmallLottery();
  data.hasPowerBall = 1;
  const std::string text = FormatLotteryFile(data);
  // The header takes 17 bytes with its line end and each of the four counts takes 3, which makes
  // 29. The P stands behind the 6 in place of the leading blank, so the item keeps its width of
  // two.
  EXPECT_EQ(text.substr(0, 29), "\" 6\",\"6P\",\" 44\"\r\n3\r\n7\r\n7\r\n1\r\n");
  LotteryData loaded;
  ASSERT_EQ(ParseLotteryFile(text, loaded), lottery::NoticeCode::None);
  EXPECT_EQ(loaded.hasPowerBall, 1);

  // The layout writes a negative value with its minus sign; read back, such
  // a value is impossible (a count below 0, a drawn number below 0) and the
  // file is refused as damaged.
  data.positionHits[4] = -2;
  // On a drawn number the minus sign takes the place of the leading blank, which is why the search
  // below looks for ",-9 " and not ", -9 ". A count has no leading blank, so -2 makes the text one
  // byte longer: 30 instead of 29.
  data.drawings[1][6] = -9;
  const std::string negative = FormatLotteryFile(data);
  EXPECT_EQ(negative.substr(0, 30), "\" 6\",\"6P\",\" 44\"\r\n3\r\n7\r\n7\r\n-2\r\n");
  EXPECT_NE(negative.find(", 40 ,-9 \r\n"), std::string::npos);
  EXPECT_EQ(ParseLotteryFile(negative, loaded), lottery::NoticeCode::OlderFile);
}

// A new file is written more tightly than a saved one: its dates are a single blank and its zeros
// have no blanks around them. The reader must take both forms, and the values must survive the
// change from one form to the other.
TEST(LotteryFileLayout, BuilderLayoutForPowerBallLotteryIsByteExactAndReadsEmpty) {
  const std::string expected = "\" 5\",\"6P\",\" 49\"\r\n" + Repeat("0\r\n", 49) + Repeat("\" \",0,0,0,0,0,0\r\n", 104);
  EXPECT_EQ(FormatNewLotteryFile(5, 6, true, 49), expected);
  // 21 bytes are the 17 of the header, one whole count line of 3 and the first digit of the next.
  // That is enough to show that a lottery without a power ball gets a blank where the P would
  // stand.
  EXPECT_EQ(FormatNewLotteryFile(6, 7, false, 40).substr(0, 21), "\" 6\",\" 7\",\" 40\"\r\n0\r\n0");

  LotteryData loaded;
  ASSERT_EQ(ParseLotteryFile(expected, loaded), lottery::NoticeCode::None);
  EXPECT_EQ(loaded.ticketSize, 5);
  EXPECT_EQ(loaded.drawSize, 6);
  EXPECT_EQ(loaded.hasPowerBall, 1);
  EXPECT_EQ(loaded.highestNumber, 49);
  for (int i = 1; i <= 49; ++i) EXPECT_EQ(loaded.positionHits[i], 0);
  for (int k = 1; k <= HistorySlots; ++k) {
    // The one blank in the file comes back filled up to eight characters, so an empty slot looks
    // the same in memory whichever layout it was read from.
    EXPECT_EQ(loaded.drawDates[k], "        ");
    EXPECT_EQ(loaded.drawings[k][1], 0);
  }
  // Saved by the analyser and read again: the same values.
  LotteryData again;
  ASSERT_EQ(ParseLotteryFile(FormatLotteryFile(loaded), again), lottery::NoticeCode::None);
  EXPECT_EQ(again.drawings, loaded.drawings);
  EXPECT_EQ(again.positionHits, loaded.positionHits);
  EXPECT_EQ(again.drawDates, loaded.drawDates);
  EXPECT_EQ(again.hasPowerBall, 1);
}

// The size is read from the front of the item and the flag from its end, so "6 P" still gives 6
// with a power ball. Only a capital P counts: "6p" gives 6 and no power ball.
TEST(LotteryFileReading, PowerBallFlagComesFromTheLastCharacterOfTheDrawSizeItem) {
  struct Case {
    const char* item;
    int drawSize;
    int powerBall;
  } cases[] = {{"6", 6, 0}, {"6P", 6, 1}, {" 6P", 6, 1}, {" 6", 6, 0}, {"6 P", 6, 1}, {"6p", 6, 0}};
  for (const auto& c : cases) {
    // The highest number is 4, so four count lines are due before the drawings. Each drawing has
    // six numbers because all the items stand for a draw size of 6, with or without the P; a case
    // with another size would need other records.
    const std::string text = "\" 6\",\"" + std::string(c.item) + "\",\" 4\"\r\n" + Repeat("0\r\n", 4) +
                             Repeat("\" \",0,0,0,0,0,0\r\n", 104);
    LotteryData loaded;
    ASSERT_EQ(ParseLotteryFile(text, loaded), lottery::NoticeCode::None) << c.item;
    EXPECT_EQ(loaded.drawSize, c.drawSize) << c.item;
    EXPECT_EQ(loaded.hasPowerBall, c.powerBall) << c.item;
  }
}

TEST(LotteryFileReading, ItemsMayBeSplitOverLinesAndUnquoted) {
  const std::string oneLine = "\" 5\",\" 5\",\" 5\"\r\n1\r\n2\r\n3\r\n4\r\n5\r\n\"02/03/04\", 1 , 2 , 3 , 4 , 5 \r\n" +
                              Repeat("\" \",0,0,0,0,0\r\n", 103);
  // After the header, a comma and a line end separate items equally well, and blanks around a
  // number do not matter. The same five counts, date and five numbers are therefore spread over
  // different lines here. The header itself keeps to its own line in both texts.
  const std::string split = "\" 5\",\" 5\",\" 5\"\r\n1,2\r\n3\r\n4,5\r\n02/03/04\r\n 1 ,\r\n2\r\n 3 , 4\r\n5\r\n" +
                            Repeat("\" \",0,0,0,0,0\r\n", 103);
  LotteryData a, b;
  ASSERT_EQ(ParseLotteryFile(oneLine, a), lottery::NoticeCode::None);
  ASSERT_EQ(ParseLotteryFile(split, b), lottery::NoticeCode::None);
  EXPECT_EQ(a.drawings, b.drawings);
  EXPECT_EQ(a.drawDates, b.drawDates);
  EXPECT_EQ(a.positionHits, b.positionHits);
}

TEST(LotteryFileReading, DamagedFilesGiveTheOlderFileNoticeAndKeepWhatWasRead) {
  // Six counts follow the header because the highest number is 6. Texts built from this header and
  // 104 records are whole, so a case that swaps in one bad record differs in that record alone.
  const std::string header = "\" 6\",\" 6\",\" 6\"\r\n3\r\n7\r\n7\r\n1\r\n0\r\n0\r\n";
  const std::string record = "\"01/05/91\", 1 , 2 , 3 , 4 , 5 , 6 \r\n";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty file", ""},
      {"blank lines only", "\r\n\r\n  "},
      {"garbage", "hello world"},
      {"header only", "\" 6\",\" 6\",\" 4\"\r\n"},
      {"text where a count is due", "\" 6\",\" 6\",\" 6\"\r\n3\r\nseven\r\n"},
      {"number running into text", header + "\"01/05/91\", 5x , 12 \r\n"},
      {"unclosed date quote", header + "\"01/05/91, 5 , 12 \r\n"},
      {"cut after the 50th record", header + Repeat(record, 50)},
      {"cut inside a record", header + Repeat(record, 103) + "\"01/05/91\", 5 , 12 "},
      // Whole files but for one impossible value: only the value refuses them.
      {"highest number above 104", WholeFileOfHeader(" 6", " 6", 6, " 105", 105)},
      {"draw size above 11", WholeFileOfHeader(" 6", " 12", 12, " 49", 49)},
      {"zero draw size", WholeFileOfHeader(" 6", " 0", 0, " 49", 49)},
      {"negative highest number", "\" 6\",\" 6\",\"-4\"\r\n"},
      {"ticket size above 7", WholeFileOfHeader(" 8", " 6", 6, " 49", 49)},
      {"count beyond 16 bits", "\" 6\",\" 6\",\" 6\"\r\n3\r\n40000\r\n7\r\n1\r\n0\r\n0\r\n" + Repeat(record, 104)},
      {"negative count", "\" 6\",\" 6\",\" 6\"\r\n3\r\n-1\r\n7\r\n1\r\n0\r\n0\r\n" + Repeat(record, 104)},
      {"drawn number above the highest",
       header + "\"01/05/91\", 1 , 2 , 3 , 4 , 500 , 6 \r\n" + Repeat(record, 103)},
      {"drawn number just above the highest",
       header + "\"01/05/91\", 1 , 2 , 3 , 4 , 7 , 6 \r\n" + Repeat(record, 103)},
      {"negative drawn number", header + Repeat(record, 7) + "\"01/05/91\", 1 , -2 , 3 , 4 , 5 , 6 \r\n" +
                                    Repeat(record, 96)},
  };
  LotteryData whole;
  ASSERT_EQ(ParseLotteryFile(header + Repeat(record, 104), whole), lottery::NoticeCode::None)
      << "the damaged files above differ from this one in one value or in being cut short";
  ASSERT_EQ(ParseLotteryFile(WholeFileOfHeader(" 7", "11P", 11, " 104", 104), whole), lottery::NoticeCode::None)
      << "the largest header is taken";
  // Each case starts from a fresh structure, so nothing stored by one damaged file can hide what
  // the next one does.
  for (const auto& c : cases) {
    LotteryData data;
    data.drawings[104][6] = 99;  // an old value that a short file must not reach
    EXPECT_EQ(ParseLotteryFile(c.text, data), lottery::NoticeCode::OlderFile) << c.what;
    // The full-length cases have their bad value in the header, the counts or one of the first
    // eight drawings. An unchanged 99 in the last slot therefore shows that nothing behind the
    // fault is stored, even when the rest of the file is there.
    EXPECT_EQ(data.drawings[104][6], 99) << c.what;
  }

  // What was read before the end of a short file stays in the structure: slot 50 holds its record
  // and slot 51 is still zero. A caller that gets OlderFile must not take the structure to be
  // unchanged.
  LotteryData cut;
  ASSERT_EQ(ParseLotteryFile(header + Repeat(record, 50), cut), lottery::NoticeCode::OlderFile);
  EXPECT_EQ(cut.highestNumber, 6);
  EXPECT_EQ(cut.positionHits[2], 7);
  EXPECT_EQ(cut.drawings[50][4], 4);
  EXPECT_EQ(cut.drawings[51][1], 0);

  // The header is taken as a whole or not at all. The ticket size of 6 is fine by itself, but 200
  // is above the limit of 104, so the old 5 and 30 both stay.
  LotteryData limits;
  limits.ticketSize = 5;
  limits.highestNumber = 30;
  ASSERT_EQ(ParseLotteryFile("\" 6\",\" 6\",\" 200\"\r\n", limits), lottery::NoticeCode::OlderFile);
  EXPECT_EQ(limits.ticketSize, 5);
  EXPECT_EQ(limits.highestNumber, 30);
}

TEST(LotteryFileReading, ImpossibleDrawingsAreRefusedWithTheLineAndWhy) {
  // Five numbers of 1-69 and a power ball; the fifth drawing line (file
  // line 75) is replaced by each case.
  std::string ball = "\" 6\",\"6P\",\" 69\"\r\n" + Repeat("0\r\n", 69);
  const std::string good = "\"01/24/26\", 3 , 9 , 17 , 22 , 38 , 11 \r\n";
  // Four records before the replaced one and 99 after it keep the total at 104, so a file is never
  // refused merely for its length.
  auto withFifth = [&](const std::string& fifth) {
    return ball + Repeat(good, 4) + fifth + Repeat(good, 99);
  };
  struct Case {
    std::string fifth;
    const char* fault;  // "" when the line is taken
  } cases[] = {
      {"\"99/99/99\", 3 , 9 , 17 , 22 , 38 , 11 \r\n", "line 75: the drawing's date \"99/99/99\" is no real day"},
      {"\"1\", 3 , 9 , 17 , 22 , 38 , 11 \r\n", "line 75: the drawing's date \"1       \" is no real day"},
      {"\"02/29/25\", 3 , 9 , 17 , 22 , 38 , 11 \r\n", "line 75: the drawing's date \"02/29/25\" is no real day"},
      {"\"02/30/24\", 3 , 9 , 17 , 22 , 38 , 11 \r\n", "line 75: the drawing's date \"02/30/24\" is no real day"},
      {"\"        \", 3 , 9 , 17 , 22 , 38 , 11 \r\n", "line 75: the drawing's date \"        \" is no real day"},
      {"\"01/24/26\", 7 , 7 , 7 , 7 , 7 , 11 \r\n", "line 75: a drawing holds the number 7 twice"},
      {"\"01/24/26\", 3 , 9 , 17 , 22 , 3 , 11 \r\n", "line 75: a drawing holds the number 3 twice"},
      {"\"01/24/26\", 3 , 9 , 17 , 22 , 38 , 0 \r\n", "line 75: a drawing with a number missing (0)"},
      {"\"01/24/26\", 3 , 0 , 17 , 0 , 38 , 11 \r\n", "line 75: a drawing with a number missing (0)"},
      {"\"99/99/99\", 0 , 0 , 0 , 0 , 0 , 0 \r\n", "line 75: the date \"99/99/99\" of an empty line is no date"},
      // Taken: the power ball may repeat a regular number; 02/29/24 is a
      // real day; an empty line, or the editor's inserted line, as it is.
      {"\"01/24/26\", 3 , 9 , 17 , 22 , 38 , 38 \r\n", ""},
      {"\"02/29/24\", 3 , 9 , 17 , 22 , 38 , 11 \r\n", ""},
      {"\" 2/ 9/70\", 3 , 9 , 17 , 22 , 38 , 11 \r\n", ""},
      {"\"        \", 0 , 0 , 0 , 0 , 0 , 0 \r\n", ""},
      {"\"--/--/--\", 1 , 1 , 1 , 1 , 1 , 1 \r\n", ""},
  };
  // A taken line must give None and an empty fault, a refused one OlderFile and the exact message.
  // The all-ones line passes the check for repeated numbers only because of its "--/--/--" date;
  // the same repetition under a real date is refused.
  for (const Case& c : cases) {
    LotteryData data;
    std::string fault;
    const NoticeCode notice = ParseLotteryFile(withFifth(c.fifth), data, &fault);
    EXPECT_EQ(notice, *c.fault ? NoticeCode::OlderFile : NoticeCode::None) << c.fifth;
    EXPECT_EQ(fault, c.fault) << c.fifth;
  }

  // A first line of 100,000 items is no header, though its first three are.
  std::string wide = "\" 6\",\"6P\",\" 69\"";
  // The counts and drawings that follow are complete and valid, so the surplus on the first line
  // is the only ground for refusal. The size also makes the reader face a very long line.
  for (int i = 0; i < 100000; ++i) wide += ",1";
  LotteryData data;
  std::string fault;
  EXPECT_EQ(ParseLotteryFile(wide + "\r\n" + Repeat("0\r\n", 69) + Repeat(good, 104), data, &fault),
            NoticeCode::OlderFile);
  EXPECT_EQ(fault, "line 1: the first line holds more than the three items of the header");
}

TEST(LotteryFileReading, DatesAreEightCharactersAndTrailingItemsAreIgnored) {
  const std::string text = "\" 5\",\" 5\",\" 5\"\r\n" + Repeat("0\r\n", 5) + "\" \",0,0,0,0,0\r\n\"01/02/1991X\",1,2,3,4,5\r\n" +
                           Repeat("\" \",0,0,0,0,0\r\n", 102) + "anything after the last record\r\n";
  LotteryData data;
  ASSERT_EQ(ParseLotteryFile(text, data), lottery::NoticeCode::None);
  EXPECT_EQ(data.drawDates[1], "        ");
  // The eleven characters are cut to the first eight, giving 01/02/19. That still reads as a real
  // day, so the drawing is taken, though with another year than the text spelled out.
  EXPECT_EQ(data.drawDates[2], "01/02/19");
  data.fileName = PadName("X.LOT");
  // The header is 16 bytes here, as its last item is one shorter than " 44", and five counts add
  // 15, so the first drawing starts at byte 31. Its quoted eight blanks and the comma are the 11
  // bytes compared.
  EXPECT_EQ(FormatLotteryFile(data).substr(31, 11), "\"        \",");
}

TEST(LotteryFileWriting, QuoteInAnUnquotedDateIsWrittenAsAnApostrophe) {
  // Read as it stands, the quote would end the written date early and the
  // rest of the saved file would be read out of step. (The reader refuses
  // such a date on a drawing; it reaches the writer only from memory.)
  LotteryData data = SmallLottery();
  data.drawDates[1] = "1\"2";
  const std::string written = FormatLotteryFile(data);
  EXPECT_NE(written.find("\"1'2     \", 5 , 12 , 23"), std::string::npos) << written;
  std::string fault;
  LotteryData again;
  EXPECT_EQ(ParseLotteryFile(written, again, &fault), lottery::NoticeCode::OlderFile);
  EXPECT_EQ(fault, "line 46: the drawing's date \"1'2     \" is no real day") << "refused for the date, not out of step";
}

TEST(LotteryFileReading, LoadLeavesSlotZeroAloneAndReportsMissingFiles) {
  // The test mixes dir.Write with plain relative paths and needs both to reach the same folder, so
  // the TempDir has to exist before the first file call and until the last.
  testsupport::TempDir dir;
  std::filesystem::create_directory("drive");
  dir.Write("drive/SMALL.LOT", SmallLotteryText);
  LotteryData data;
  // The file fills slots 1 to 104 only. A value put in slot 0 beforehand must outlive a load, as
  // that slot is not part of what is stored.
  data.drawings[0][1] = 17;
  EXPECT_EQ(LoadLotteryFile("drive/", PadName("SMALL.LOT"), data), lottery::NoticeCode::None);
  EXPECT_EQ(data.drawings[0][1], 17);
  EXPECT_EQ(data.positionHits[2], 7);
  // The drive text is simply put before the name: with an empty one the file is sought in the
  // current folder, where it does not exist. A file that cannot be read gives LoadError, whereas
  // one with bad contents gives OlderFile.
  EXPECT_EQ(LoadLotteryFile("", PadName("SMALL.LOT"), data), lottery::NoticeCode::LoadError);
  EXPECT_EQ(LoadLotteryFile("drive/", PadName("NONE.LOT"), data), lottery::NoticeCode::LoadError);
  // Past the one size limit of lottery files: refused unread.
  dir.Write("drive/BIG.LOT", SmallLotteryText + std::string(MaxLotteryFileBytes, ' '));
  // Text after the last record is otherwise ignored, so the added blanks would do no harm by
  // themselves. The result is LoadError and not OlderFile because the size is what refuses the
  // file.
  EXPECT_EQ(LoadLotteryFile("drive/", PadName("BIG.LOT"), data), lottery::NoticeCode::LoadError);
}

TEST(LotteryFileWriting, SaveReplacesTheFileUnderTheDataDrive) {
  testsupport::TempDir dir;
  std::filesystem::create_directory("drive");
  dir.Write("drive/SMALL.LOT", "old content");
  const LotteryData data = SmallLottery();
  // Zero means success and any other value failure. The padded name in the data must lead to the
  // plain SMALL.LOT, and the old content must be gone entirely, not just overwritten at its start.
  EXPECT_EQ(SaveLotteryFile("drive/", data), 0);
  EXPECT_EQ(dir.Read("drive/SMALL.LOT"), SmallLotteryText);
  EXPECT_NE(SaveLotteryFile("missing-folder/", data), 0);
}

TEST(LotteryFileWriting, NewFileIsNeverWrittenOverAnExistingOne) {
  testsupport::TempDir dir;
  EXPECT_EQ(WriteNewLotteryFile("PICK6.LOT", 6, 6, false, 49), 0);
  EXPECT_EQ(dir.Read("PICK6.LOT"), FormatNewLotteryFile(6, 6, false, 49));
  dir.Write("KEEP.LOT", "mine");
  // The failure code alone would not be enough: the content is read back as well, since a writer
  // that emptied the file before failing would also return a nonzero value.
  EXPECT_NE(WriteNewLotteryFile("KEEP.LOT", 6, 6, false, 49), 0);
  EXPECT_EQ(dir.Read("KEEP.LOT"), "mine");
}

TEST(SettingsFile, MissingOrShortFilesReadAsZero) {
  testsupport::TempDir dir;
  const Settings missing = LoadSettings("RANDOMNO.DAT");
  EXPECT_EQ(missing.monochrome, 0);
  EXPECT_EQ(missing.soundOn, 0);
  EXPECT_EQ(missing.biasOn, 0);
  // The length has to be passed because the text contains a zero byte, at which a plain literal
  // would end. The first two bytes make record 1, and the lone 7 is the lower half of record 2.
  dir.Write("SHORT.DAT", std::string("\x05\x00\x07", 3));
  EXPECT_EQ(ReadSettingsRecord("SHORT.DAT", 1), 5);
  EXPECT_EQ(ReadSettingsRecord("SHORT.DAT", 2), 0);  // half a record is no record
  EXPECT_EQ(ReadSettingsRecord("SHORT.DAT", 5009), 0);
}

TEST(SettingsFile, RecordsAreLittleEndianAndTheLastThreeAreTheSettings) {
  testsupport::TempDir dir;
  // Records count from 1 and take two bytes, so record n starts at byte (n - 1) * 2. After 5006
  // zero records the next six bytes are records 5007 to 5009, the three settings.
  std::string bytes(5006 * 2, '\0');
  bytes += std::string("\x01\x00\x01\x00\x01\x00", 6);
  bytes[0] = '\xFF';
  bytes[1] = '\xFF';
  bytes[2] = '\x34';
  bytes[3] = '\x12';
  dir.Write("RANDOMNO.DAT", bytes);
  const Settings settings = LoadSettings("RANDOMNO.DAT");
  EXPECT_EQ(settings.monochrome, 1);
  EXPECT_EQ(settings.soundOn, 1);
  EXPECT_EQ(settings.biasOn, 1);
  // The bytes FF FF are read as a signed value, -1 and not 65535. Record 2 has 34 before 12 in the
  // file and reads as 0x1234, lower byte first.
  EXPECT_EQ(ReadSettingsRecord("RANDOMNO.DAT", 1), -1);
  EXPECT_EQ(ReadSettingsRecord("RANDOMNO.DAT", 2), 0x1234);
}

// The start reads the file once for its checks and its settings: a sound
// file gives its settings, a file that ends before them zeros, a missing
// one zeros and no problem, a damaged one the problem and no settings.
TEST(SettingsFile, TheCheckedLoadGivesTheSettingsOrTheProblem) {
  // Builds a file of any length with one value all through the index sequence, the bias always on
  // and the monochrome setting zero. A file of 5006 records stops just before the settings, and
  // one of 10 records is the 20 bytes named in the last case.
  auto file = [](int records, std::int16_t sequenceValue, std::int16_t soundOn) {
    std::string bytes;
    for (int record = 1; record <= records; ++record) {
      const std::int16_t value = record <= IndexSequenceLength ? sequenceValue
                                 : record == SoundOnRecord       ? soundOn
                                 : record == BiasOnRecord        ? 1
                                                                 : 0;
      bytes += static_cast<char>(value & 0xFF);
      bytes += static_cast<char>((value >> 8) & 0xFF);
    }
    return bytes;
  };
  struct Case {
    const char* what;
    std::string bytes;  // none: no file
    bool present;
    int soundOn, biasOn;
    const char* problem;
  } cases[] = {
      {"sound", file(5009, 7, 1), true, 1, 1, ""},
      {"ends before the settings", file(5006, 7, 1), true, 0, 0, ""},
      {"missing", "", false, 0, 0, ""},
      {"an index of 21", file(5009, 21, 1), true, 0, 0, "RANDOMNO.DAT record 1 holds 21"},
      {"a setting of 2", file(5009, 7, 2), true, 0, 0, "RANDOMNO.DAT record 5008 holds 2"},
      {"too short", file(10, 7, 1), true, 0, 0, "RANDOMNO.DAT is 20 bytes long"},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    if (c.present) dir.Write("RANDOMNO.DAT", c.bytes);
    // The text starts out filled so that a sound or missing file passes only if the load clears
    // it. A caller may thus reuse one string for several loads.
    std::string problem = "left over";
    const Settings settings = LoadSettings("RANDOMNO.DAT", problem);
    EXPECT_EQ(settings.soundOn, c.soundOn) << c.what;
    EXPECT_EQ(settings.biasOn, c.biasOn) << c.what;
    EXPECT_EQ(settings.monochrome, 0) << c.what;
    // Only the start of the message is compared, so its wording may go on after that. An empty
    // expectation would match any message this way, which is why the next line also compares
    // whether both are empty.
    EXPECT_EQ(problem.substr(0, std::string(c.problem).size()), c.problem) << c.what;
    EXPECT_EQ(problem.empty(), std::string(c.problem).empty()) << c.what << ": " << problem;
  }
}

TEST(SettingsFile, WritingBeyondTheEndExtendsWithZeroRecords) {
  testsupport::TempDir dir;
  dir.Write("RANDOMNO.DAT", std::string("\x09\x00", 2));
  // Writing record 5009 into a file of one record must fill the gap: the size becomes 5009 * 2 =
  // 10018 bytes, record 1 keeps its 9 and the records between read as zero. The later write of
  // -300 changes two bytes in place and leaves the size alone.
  ASSERT_TRUE(WriteSettingsRecord("RANDOMNO.DAT", BiasOnRecord, 1));
  EXPECT_EQ(std::filesystem::file_size("RANDOMNO.DAT"), 5009u * 2);
  EXPECT_EQ(ReadSettingsRecord("RANDOMNO.DAT", 1), 9);
  EXPECT_EQ(ReadSettingsRecord("RANDOMNO.DAT", 5008), 0);
  EXPECT_EQ(ReadSettingsRecord("RANDOMNO.DAT", BiasOnRecord), 1);
  ASSERT_TRUE(WriteSettingsRecord("RANDOMNO.DAT", SoundOnRecord, -300));
  EXPECT_EQ(ReadSettingsRecord("RANDOMNO.DAT", SoundOnRecord), -300);
  EXPECT_EQ(std::filesystem::file_size("RANDOMNO.DAT"), 5009u * 2);
}

TEST(SettingsFile, DefaultFileHoldsTheFixedSequenceAndNeverOverwrites) {
  testsupport::TempDir dir;
  ASSERT_TRUE(WriteDefaultSettingsFile("RANDOMNO.DAT"));
  EXPECT_EQ(std::filesystem::file_size("RANDOMNO.DAT"), 5009u * 2);
  const auto sequence = ReadIndexSequence("RANDOMNO.DAT");
  EXPECT_EQ(sequence, DefaultIndexSequence());
  // Twenty different values with 1 as the smallest and 20 as the largest can only be all the whole
  // numbers from 1 to 20, so the sequence leaves no index out.
  std::set<int> seen(sequence.begin(), sequence.end());
  EXPECT_EQ(seen.size(), 20u);
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 20);
  const Settings settings = LoadSettings("RANDOMNO.DAT");
  EXPECT_EQ(settings.monochrome + settings.soundOn + settings.biasOn, 0);
  for (int record = 5001; record <= 5009; ++record) EXPECT_EQ(ReadSettingsRecord("RANDOMNO.DAT", record), 0);

  // The changed setting marks the file. If the second default write replaced it, the monochrome
  // value would be back at zero.
  ASSERT_TRUE(WriteSettingsRecord("RANDOMNO.DAT", MonochromeRecord, 1));
  EXPECT_FALSE(WriteDefaultSettingsFile("RANDOMNO.DAT"));
  EXPECT_EQ(LoadSettings("RANDOMNO.DAT").monochrome, 1);
}

TEST(HandoverBlock, RoundTripsAndMissingBytesReadAsZero) {
  const HandoverBlock block{1, -1, 1, 2};
  const auto bytes = SerializeHandover(block);
  // Each of the four words takes two bytes, the lower one first, so -1 becomes FF FF. In the cut
  // block below, the single FF is half a word and gives 0, not 255.
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 0, 0xFF, 0xFF, 1, 0, 2, 0}));
  EXPECT_EQ(DeserializeHandover(bytes), block);
  EXPECT_EQ(DeserializeHandover({}), HandoverBlock{});
  EXPECT_EQ(DeserializeHandover({3, 0, 0xFF}), (HandoverBlock{3, 0, 0, 0}));
}

TEST(HandoverBlock, OnlyTheBuildersTwoCommandWordsNameAJob) {
  const struct {
    std::int16_t word;
    BuilderCommand job;
  } cases[] = {{0, BuilderCommand::None},          {1, BuilderCommand::AddLottery}, {2, BuilderCommand::DeleteLottery},
               {3, BuilderCommand::None},          {-1, BuilderCommand::None},      {258, BuilderCommand::None},
               {-32768, BuilderCommand::None}};
  for (const auto& c : cases) {
    HandoverBlock block;
    block.commandWord = c.word;
    EXPECT_EQ(BuilderCommandOf(block), c.job) << c.word;
  }
}

TEST(BiasWeights, RecentSlotsWeighOneAndOlderOnesFall) {
  // Slots 1 to 5 are exactly 1.0, and from slot 6 on each weight is below the one before it. The
  // last must still be above zero, so that the oldest drawing keeps some influence.
  const BiasWeights weights = BuildBiasWeights();
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(weights[k], 1.0) << k;
  EXPECT_LT(weights[6], 1.0);
  for (int k = 7; k <= 104; ++k) EXPECT_LT(weights[k], weights[k - 1]) << k;
  EXPECT_GT(weights[104], 0.0);
}

// Stands in for the DOS services with answers the test sets beforehand. The number of boxes shown
// serves as its clock: disks and files appear after a given box, so the search can be run without
// real drives or waiting.
class FakeDrives : public dos::DosServices {
 public:
  int drive = 3;
  std::set<std::string> files;
  int readyAfterBoxes = -1;  // the other drive becomes ready after this many boxes; -1 never
  int boxes = 0;

  int CurrentDrive() override { return drive; }
  // Zero means ready and 15 not ready, whichever drive is asked about. A readyAfterBoxes of 0
  // makes the drive ready before any box is shown.
  int DriveReady(int) override { return readyAfterBoxes >= 0 && boxes >= readyAfterBoxes ? 0 : 15; }
  // Paths are compared as plain text, so "remaker.exe" and "a:remaker.exe" are different files
  // here. The last case below uses this: its a: entry does not count as the file beside the
  // program on A:.
  int FileProbe(const std::string& path) override { return files.count(path) ? 1 : 0; }
};

TEST(LocateDataDrive, FindsTheDriveHoldingTheConversionProgram) {
  struct Case {
    const char* what;
    int drive;
    std::set<std::string> files;
    int readyAfterBoxes;
    const char* expected;
    int boxes;
  } cases[] = {
      {"fixed drive, nothing present", 3, {}, -1, "", 0},
      {"drive D:", 4, {}, -1, "", 0},
      {"A: with remaker beside it", 1, {"remaker.exe"}, -1, "", 0},
      {"A: and the other disk in B:", 1, {"b:remaker.exe"}, 0, "b:", 0},
      {"B: and the other disk in A:", 2, {"a:remaker.exe"}, 0, "a:", 0},
      {"A: until the disk goes into B:", 1, {"b:remaker.exe"}, 3, "b:", 3},
      {"ready drive without the file, then it is found", 1, {"a:remaker.exe"}, 0, nullptr, 2},
  };
  // A start from C: or D: returns an empty text without a box even when no file exists. From A: or
  // B: the file is sought on the current drive, then on the other one, with a box for each failed
  // round.
  for (const auto& c : cases) {
    FakeDrives fake;
    fake.drive = c.drive;
    fake.files = c.files;
    fake.readyAfterBoxes = c.readyAfterBoxes;
    const std::string result = LocateDataDrive(fake, [&] {
      ++fake.boxes;
      // The second box makes the file appear on B:, which ends the last case after two boxes. In
      // the case that needs three boxes the file is already listed, so the insertion changes
      // nothing and the drive's readiness decides.
      if (fake.boxes == 2) fake.files.insert("b:remaker.exe");
    });
    EXPECT_EQ(result, c.expected ? c.expected : "b:") << c.what;
    EXPECT_EQ(fake.boxes, c.boxes) << c.what;
  }
}

}  // namespace
}  // namespace lottery

TEST(LotteryNames, AreFittedToAFieldKeepingTheirStartAndEnd) {
  struct Case {
    const char* name;
    std::size_t width;
    const char* shown;
  } cases[] = {
      {"PICK6.LOT    ", 13, "PICK6.LOT"},             // fits: the padding goes
      {"MEGAMILLIONS.LOT", 13, "MEGAMILLIONS"},        // fits without ".LOT"
      {"MEGAMILLIONS.LOT", 16, "MEGAMILLIONS.LOT"},
      {"CALIFORNIA_SUPERLOTTO5.LOT", 13, "CALIFORN~TTO5"},
      {"CALIFORNIA_SUPERLOTTO5", 12, "CALIFOR~TTO5"},
      {"MEGAMILLIONS", 9, "MEGAM~ONS"},
      {"ABCDEFGH", 3, "ABC"},
  };
  // A name that is too long first loses ".LOT", and only then is its middle replaced by "~". At
  // width 13 that leaves 8 characters from the start, the mark and the last 4; at width 9 it is 5
  // and 3. Width 3 gets a plain cut without the mark.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lottery::FittedLotteryName(c.name, c.width), c.shown);
  }
}
