// The lottostats command on a data folder: the tables, the CSV and the
// picture; input it cannot use, with a message and exit 1; and a lotto
// folder that is never written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kits/dos/folder_lock.h"
#include "lottery/common/draw_date.h"
#include "lottery/common/lottery_data.h"
#include "lottery/common/sample_lotteries.h"
#include "lottery/common/settings_file.h"
#include "lottery/lottostats/lottostats.h"
#include "tests/support/png_reader.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct CommandRun {
  int status = -1;
  std::string out, err;
};

CommandRun Lottostats(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  CommandRun run;
  run.status = lottostats::RunLottostats(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// A data folder as mkdata lays it out: the two sample lotteries and RANDOMNO.DAT.
struct DataFolder {
  testsupport::TempDir dir;
  DataFolder() {
    for (const auto& [name, bytes] : lottery::SampleLotteries()) dir.Write("data/lotto/" + name, bytes);
    lottery::WriteDefaultSettingsFile((dir.Path() / "data/lotto/RANDOMNO.DAT").string());
  }
  std::string Data() const { return (dir.Path() / "data").string(); }
  // Every file of lotto/ with its bytes and time of change, but for the
  // folder's lock file, where a reader's shared lock names its holder.
  std::map<std::string, std::pair<std::string, fs::file_time_type>> Lotto() const {
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    for (const auto& entry : fs::directory_iterator(dir.Path() / "data/lotto")) {
      const std::string name = entry.path().filename().string();
      if (name != dos::FolderLockFileName) files[name] = {dir.Read("data/lotto/" + name), entry.last_write_time()};
    }
    return files;
  }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The fields of a CSV line (the tool quotes none of these).
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
  return fields;
}

TEST(LottostatsCommand, PrintsTheThreeTablesWithinEightyColumns) {
  DataFolder folder;
  const auto before = folder.Lotto();
  const CommandRun run = Lottostats({folder.Data(), "FIVE69PB.LOT"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  for (const std::string& line : Lines(run.out)) EXPECT_LE(line.size(), 80u) << line;
  for (const char* heading : {"1. WINNING TICKETS, 200 A DRAWING, SUMMED OVER 84 DRAWINGS",
                              "2. WHAT CHANCE GIVES: 200 RANDOM TICKETS A DRAWING, 16,800 IN ALL",
                              "3. WHAT THE WHEEL GUARANTEES", "28 pairs of strategy and wheel size tried",
                              "power ball of 1-26, tickets of 6",
                              // What the columns and the rows mean, in the table itself.
                              "p: the chance that luck alone gives it the 3+ won or more.",
                              "In the \"+ power ball\" rows the k include the drawn power ball",
                              // The wheel of 12 makes five tickets twice (pinned in the ticket tests).
                              "Different tickets among the 200: 195, 197, 199, 200 (wheels of 12, 14, 16, 18)"})
    EXPECT_NE(run.out.find(heading), std::string::npos) << heading << "\n" << run.out;
  // One line per strategy row and wheel size, in the scan's order.
  EXPECT_NE(run.out.find("\nLOW +B     12"), std::string::npos);
  EXPECT_NE(run.out.find("\nSCAT -B    18"), std::string::npos);
  EXPECT_EQ(folder.Lotto(), before);
}

TEST(LottostatsCommand, ALongLotteryNameIsShortenedToKeepTheLinesWithinEightyColumns) {
  DataFolder folder;
  folder.dir.Write("data/lotto/CALIFORNIA_SUPERLOTTO_PLUS_2026.LOT", lottery::SampleLotteries()[0].second);
  const CommandRun run = Lottostats({folder.Data(), "CALIFORNIA_SUPERLOTTO_PLUS_2026.LOT"});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const std::string& line : Lines(run.out)) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_NE(run.out.find("CALIFORNIA_SU~S_2026: 5 numbers of 1-69"), std::string::npos) << run.out;
}

TEST(LottostatsCommand, CsvHoldsEveryFigureAndThePictureIsDrawn) {
  DataFolder folder;
  const auto before = folder.Lotto();
  const std::string picture = (folder.dir.Path() / "stats.png").string();
  const CommandRun run = Lottostats({"--csv", "--png", picture, folder.Data(), "five70pb"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "section,row,wheel,winning,date,observed,chance_mean,chance_sd,p,ticket_chance,guaranteed,ways,all_held");
  int pairs = 0, drawings = 0, guarantees = 0;
  for (const std::string& line : lines) {
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 12) << line;
    if (line.starts_with("backtest,") && line.find(",3+,") != std::string::npos) ++pairs;
    if (line.starts_with("drawing,")) ++drawings;
    if (line.starts_with("guarantee")) ++guarantees;
  }
  EXPECT_EQ(pairs, 28);
  EXPECT_EQ(drawings, 28 * 84);
  // Each drawing's own chance, of which the run's is the sum.
  std::map<std::string, double> whole, summed;
  for (const std::string& line : lines) {
    const std::vector<std::string> field = Fields(line);
    if (field[0] == "backtest" && field[3] == "3+") whole[field[1] + field[2]] = std::stod(field[6]);
    if (field[0] == "drawing") summed[field[1] + field[2]] += std::stod(field[6]);
  }
  ASSERT_EQ(summed.size(), 28u);
  for (const auto& [pair, mean] : whole) EXPECT_NEAR(summed[pair], mean, 1e-6 * mean) << pair;
  EXPECT_EQ(guarantees, 4 * (3 + 4));  // k = 3..5 regular, and 3..6 with the ball, per wheel size
  testsupport::DecodedPng png;
  ASSERT_TRUE(testsupport::ReadPng(picture, png));
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 350);
  EXPECT_EQ(folder.Lotto(), before);
}

// The picture's band is what luck gives each wheel, the chance the p is
// taken from: a wheel that won more than its own chance ends above every
// mean marked in its panel, one that won less ends below them all. (Lowest
// Hit's wheels mostly hold power balls that are never drawn, so their chance
// lies well under 200 random tickets'.)
TEST(LottostatsCommand, ThePictureSetsEachWheelAgainstItsOwnChance) {
  DataFolder folder;
  const std::string picture = (folder.dir.Path() / "stats.png").string();
  const CommandRun run = Lottostats({"--csv", "--png", picture, folder.Data(), "FIVE69PB.LOT"});
  ASSERT_EQ(run.status, 0) << run.err;
  testsupport::DecodedPng png;
  ASSERT_TRUE(testsupport::ReadPng(picture, png));

  struct Pair {
    std::string row;
    int wheel;
    double winners, mean;
  };
  std::vector<Pair> pairs;
  for (const std::string& line : Lines(run.out)) {
    if (!line.starts_with("backtest,") || line.find(",3+,") == std::string::npos) continue;
    const std::vector<std::string> field = Fields(line);
    pairs.push_back({field[1], std::stoi(field[2]), std::stod(field[5]), std::stod(field[6])});
  }
  ASSERT_EQ(pairs.size(), 28u);
  const char* rows[] = {"LOW +B", "LOW -B", "HIGH +B", "HIGH -B", "HOT", "SCAT +B", "SCAT -B"};
  const gfx::Colour wheelColours[] = {gfx::kLightRed, gfx::kYellow, gfx::kLightGreen, gfx::kLightCyan};
  int above = 0, below = 0, lowAbove = 0;
  for (int panel = 0; panel < 7; ++panel) {
    // A panel is 320 by 80 pixels from line 3 of the text grid; the last
    // tested drawing stands in its pixel column 313, the plot in rows 16 to 75.
    const int x = (panel % 2) * 320 + 313, top = 24 + (panel / 2) * 80 + 16, bottom = top + 59;
    // The means marked in the last column that shows them (a line may
    // cover a mark; a few drawings move a mean by a pixel or two).
    int highestMark = bottom + 1, lowestMark = top - 1;
    for (int mx = x; mx > x - 24 && highestMark > bottom; --mx)
      for (int y = top; y <= bottom; ++y)
        if (png.At(mx, y) == gfx::Palette()[gfx::kLightGrey])
          highestMark = std::min(highestMark, y), lowestMark = std::max(lowestMark, y);
    ASSERT_LE(highestMark, bottom) << rows[panel] << ": no mean marked";
    double most = 0.0, least = 1e9;
    for (const Pair& p : pairs)
      if (p.row == rows[panel]) most = std::max(most, p.mean), least = std::min(least, p.mean);
    for (const Pair& p : pairs) {
      // The wheel of 18's dotted edge falls in this column too.
      if (p.row != rows[panel] || p.wheel == 18) continue;
      const gfx::Rgb colour = gfx::Palette()[wheelColours[(p.wheel - 12) / 2]];
      int first = -1, last = -1;
      for (int y = top; y <= bottom; ++y)
        if (png.At(x, y) == colour) last = y, first = first < 0 ? y : first;
      if (first < 0) continue;  // ends under a later wheel's line at the same height
      if (p.winners > most + 4) {
        EXPECT_LT(last, highestMark) << rows[panel] << " " << p.wheel << " won " << p.winners << " of " << p.mean;
        ++above;
        lowAbove += p.row.starts_with("LOW") ? 1 : 0;
      } else if (p.winners < least - 6) {
        EXPECT_GT(first, lowestMark) << rows[panel] << " " << p.wheel << " won " << p.winners << " of " << p.mean;
        ++below;
      }
    }
  }
  // The sample has wheels on both sides; one of Lowest Hit's won more than
  // its own chance but less than 200 random tickets would.
  EXPECT_GE(above, 3);
  EXPECT_GE(below, 3);
  EXPECT_GE(lowAbove, 1);
}

TEST(LottostatsCommand, OneDrawingTestedIsCountedInTheSingularWithItsOneDay) {
  DataFolder folder;
  lottery::LotteryData held21;
  ASSERT_EQ(lottery::ParseLotteryFile(lottery::SampleLotteries()[0].second, held21), lottery::NoticeCode::None);
  for (int k = 22; k <= lottery::HistorySlots; ++k) held21.drawings[static_cast<std::size_t>(k)] = {};
  folder.dir.Write("data/lotto/HELD21.LOT", lottery::FormatLotteryFile(held21));
  const CommandRun run = Lottostats({folder.Data(), "HELD21.LOT"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The one drawing tested is the newest: its day alone, not a range.
  EXPECT_NE(run.out.find("\n1 drawing tested (" + held21.drawDates[1] + "), ranked as on its own day.\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("SUMMED OVER 1 DRAWING\n"), std::string::npos) << run.out;
}

TEST(LottostatsCommand, InputItCannotUseGivesAMessageAndExitOne) {
  DataFolder folder;
  // Twenty drawings: one short of a backtest.
  lottery::LotteryData short20;
  ASSERT_EQ(lottery::ParseLotteryFile(lottery::SampleLotteries()[0].second, short20), lottery::NoticeCode::None);
  for (int k = 21; k <= lottery::HistorySlots; ++k) short20.drawings[static_cast<std::size_t>(k)] = {};
  folder.dir.Write("data/lotto/SHORT.LOT", lottery::FormatLotteryFile(short20));
  lottery::LotteryData one = short20;
  for (int k = 2; k <= lottery::HistorySlots; ++k) one.drawings[static_cast<std::size_t>(k)] = {};
  folder.dir.Write("data/lotto/ONE.LOT", lottery::FormatLotteryFile(one));
  folder.dir.Write("data/lotto/BROKEN.LOT", "\" 6\",\"6P\",\" 69\"\r\n12\r\n");
  // A header no ticket can have: six numbers on a ticket of the numbers 1 to 4.
  lottery::LotteryData tiny;
  tiny.ticketSize = 6;
  tiny.drawSize = 3;
  tiny.highestNumber = 4;
  for (int k = 1; k <= 30; ++k) {
    tiny.drawings[static_cast<std::size_t>(k)] = {0, 1, 2, 3};
    tiny.drawDates[static_cast<std::size_t>(k)] = lottery::StoredDateText({2026, 1, 31 - k});
  }
  // A drawing with a number twice, as a damaged file holds it.
  lottery::LotteryData twice = short20;
  twice.drawings[3][2] = twice.drawings[3][1];
  folder.dir.Write("data/lotto/TWICE.LOT", lottery::FormatLotteryFile(twice));
  folder.dir.Write("data/lotto/TINY.LOT", lottery::FormatLotteryFile(tiny));
  folder.dir.Write("empty/lotto/FIVE69PB.LOT", lottery::SampleLotteries()[0].second);
  const std::string data = folder.Data();
  const std::string empty = (folder.dir.Path() / "empty").string();
  // A picture's name already taken: by a file, or by a link leading nowhere
  // (here into the lotto folder, where it would have made NEW.LOT).
  folder.dir.Write("taken.png", "mine");
  const std::string taken = (folder.dir.Path() / "taken.png").string();
  const fs::path dangling = folder.dir.Path() / "dangling.png";
  fs::create_symlink(fs::absolute(folder.dir.Path() / "data/lotto/NEW.LOT"), dangling);
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{data, "NOSUCH.LOT"}, "NOSUCH.LOT does not exist"},
      {{data, "BROKEN.LOT"}, "BROKEN.LOT does not load"},
      {{data, "SHORT.LOT"}, "SHORT.LOT holds 20 drawings; the backtest needs at least 21"},
      {{data, "ONE.LOT"}, "ONE.LOT holds 1 drawing; the backtest needs at least 21"},
      {{data, "TINY.LOT"}, "TINY.LOT describes a lottery that cannot be drawn"},
      {{data, "TWICE.LOT"}, "TWICE.LOT does not load: line 73: a drawing holds the number"},
      {{empty, "FIVE69PB.LOT"}, "RANDOMNO.DAT is missing"},
      {{(folder.dir.Path() / "nowhere").string(), "FIVE69PB.LOT"}, "is not a folder"},
      {{data, "../FIVE69PB.LOT"}, "is not a lottery file name"},
      {{"--png", data + "/lotto/x.png", data, "FIVE69PB.LOT"}, "may not be written into the lotto folder"},
      {{"--png", taken, data, "FIVE69PB.LOT"}, "taken.png is there already: the picture is made as a new file"},
      {{"--png", dangling.string(), data, "FIVE69PB.LOT"}, "dangling.png is there already"},
      {{"--png", taken + "/x.png", data, "FIVE69PB.LOT"}, "the picture cannot be made: "},
      {{"--power-balls", "20", data, "FIVE69PB.LOT"}, "at least 26"},
  };
  const auto before = folder.Lotto();
  for (const Case& c : cases) {
    const CommandRun run = Lottostats(c.args);
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << c.message;
  }
  EXPECT_EQ(folder.Lotto(), before);
  EXPECT_FALSE(fs::exists(folder.dir.Path() / "data/lotto/x.png"));
  EXPECT_EQ(folder.dir.Read("taken.png"), "mine");
}

TEST(LottostatsCommand, RefusedWhileAWriterHoldsTheFolderAndSharesItWithReaders) {
  DataFolder folder;
  dos::FolderLock analyser;
  std::string message;
  ASSERT_EQ(analyser.Acquire(folder.Data() + "/lotto", "numbix", dos::LockMode::Exclusive, message),
            dos::LockOutcome::Held);
  const CommandRun refused = Lottostats({folder.Data(), "FIVE69PB.LOT"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("is in use by numbix"), std::string::npos) << refused.err;
  EXPECT_EQ(refused.out, "");
  analyser.Release();
  // Two readers at once are fine.
  dos::FolderLock reader;
  ASSERT_EQ(reader.Acquire(folder.Data() + "/lotto", "stockchart", dos::LockMode::Shared, message),
            dos::LockOutcome::Held);
  EXPECT_EQ(Lottostats({folder.Data(), "FIVE69PB.LOT"}).status, 0);
}

TEST(LottostatsCommand, ACommandLineItCannotUseShowsTheUsage) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{}, {"data"}, {"--bogus", "data", "A.LOT"}, {"--png"},
                                             {"--power-balls", "x", "data", "A.LOT"}}) {
    const CommandRun run = Lottostats(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("usage: lottostats"), std::string::npos) << run.err;
  }
  const CommandRun help = Lottostats({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const std::string& line : Lines(help.out)) EXPECT_LE(line.size(), 80u) << line;
}

// A name with control characters reaches the terminal with them shown as '?'.
TEST(LottostatsCommand, ControlCharactersInANameReachTheTerminalAsQuestionMarks) {
  DataFolder folder;
  const CommandRun run = Lottostats({folder.Data(), "\x1b]0;owned\x07.LOT"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("?]0;owned?.LOT"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find_first_of("\x1b\x07"), std::string::npos) << run.err;
}

// lottostats takes what the other readers take: a lottery file past the
// one size limit of lottery files is refused (remaker refuses it too), and
// a RANDOMNO.DAT whose records hold what none can is said, not wheeled.
TEST(LottostatsCommand, ALotteryFileTooLargeOrASettingsFileDamagedIsRefused) {
  DataFolder folder;
  const std::string sample = lottery::SampleLotteries()[0].second;
  folder.dir.Write("data/lotto/BIG.LOT", sample + std::string(64 << 20, ' '));
  const std::string settings = folder.dir.Read("data/lotto/RANDOMNO.DAT");
  struct Case {
    const char* what;
    std::string settings;  // RANDOMNO.DAT's bytes
    const char* lottery;
    const char* message;
  } cases[] = {
      {"64 MB appended", settings, "BIG.LOT", "BIG.LOT is larger than 1 MB, more than a lottery file holds"},
      {"a record zeroed", std::string(2, '\0') + settings.substr(2), "FIVE69PB.LOT",
       "RANDOMNO.DAT record 1 holds 0, where the index sequence holds 1 to 20"},
      {"a record overwritten", settings.substr(0, 200) + "\xff\x7f" + settings.substr(202), "FIVE69PB.LOT",
       "record 101 holds 32767, where the index sequence holds 1 to 20"},
      {"a setting overwritten", settings.substr(0, 2 * 5007) + "\x05" + settings.substr(2 * 5007 + 1), "FIVE69PB.LOT",
       "record 5008 holds 5, where a setting is 0 or 1"},
      {"cut short", settings.substr(0, 4000), "FIVE69PB.LOT", "RANDOMNO.DAT is 4000 bytes long, too short"},
      {"grown", settings + "xx", "FIVE69PB.LOT", "RANDOMNO.DAT is larger than 10018 bytes"},
  };
  for (const Case& c : cases) {
    folder.dir.Write("data/lotto/RANDOMNO.DAT", c.settings);
    const CommandRun run = Lottostats({folder.Data(), c.lottery});
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.what;
  }
  folder.dir.Write("data/lotto/RANDOMNO.DAT", settings);
  EXPECT_EQ(Lottostats({folder.Data(), "FIVE69PB.LOT"}).status, 0) << "the file as laid out is taken";
}

}  // namespace
