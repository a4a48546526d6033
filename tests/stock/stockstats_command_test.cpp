// The stockstats command as a user runs it: its command line, its tables
// and CSV, a stock's stored days, the data folder it only reads, and the
// picture it makes as a new file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "kits/dos/folder_lock.h"
#include "tests/stock/stockstats_fixture.h"
#include "tests/support/png_reader.h"

namespace stock {
namespace {

using namespace fixtures;
namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The width of a line as the terminal shows it (UTF-8 characters).
std::size_t Columns(const std::string& line) {
  std::size_t columns = 0;
  // A UTF-8 character has one byte that is not of the form 10xxxxxx, and that byte is the one
  // counted: the two bytes C3 A9 make one column.
  for (const unsigned char c : line) columns += (c & 0xC0) != 0x80 ? 1 : 0;
  return columns;
}

TEST(StockstatsCommand, AWrongCommandLineGivesTheUsageAndStatus2) {
  testsupport::TempDir dir;
  // The price file is a good one, so each refusal below comes from the arguments alone.
  dir.Write("p.csv", PriceFileOf(RandomWalk(1, 60)));
  // Among the edges tried are an option without its value, a short length not below the long one,
  // and a seed of 2 to the power 64, one more than 64 bits hold. The last line gives a length for
  // a stored stock, which brings its own.
  const std::vector<std::vector<std::string>> wrong{
      {},
      {"--bogus", "p.csv"},
      {"--tries", "0", "p.csv"},
      {"--tries", "x", "p.csv"},
      {"p.csv", "--tries"},
      {"--cost", "abc", "p.csv"},
      {"--cost", "100", "p.csv"},
      {"--cost", "-1", "p.csv"},
      {"--long", "5", "--short", "5", "p.csv"},
      {"--long", "1000", "p.csv"},
      {"--seed", "-1", "p.csv"},
      {"--seed", "18446744073709551616", "p.csv"},
      {"--dates=ymd", "p.csv"},
      {"--csv=yes", "p.csv"},
      {".", "ACME", "p.csv", "more"},
      {"--long", "20", ".", "ACME"},
  };
  for (const std::vector<std::string>& args : wrong) {
    std::string shown;
    for (const std::string& a : args) shown += a + " ";
    const CommandRun run = RunCommand(args);
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_EQ(run.out, "") << shown;
    // rfind from position 0 can match only at the start, so this asks whether the text begins with
    // the program's name.
    EXPECT_EQ(run.err.rfind("stockstats: ", 0), 0u) << shown << run.err;
    EXPECT_NE(run.err.find("\nusage: stockstats"), std::string::npos) << shown << run.err;
  }
}

TEST(StockstatsCommand, HelpFitsEightyColumns) {
  const CommandRun run = RunCommand({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind("usage: stockstats [options] FILE\n", 0), 0u) << run.out;
  for (const std::string& line : Lines(run.out)) EXPECT_LE(Columns(line), 80u) << line;
  for (const char* option : {"--long", "--cost", "--tries", "--seed", "--sweep", "--csv", "--png", "--dates"})
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

TEST(StockstatsCommand, TooFewDaysForTheLengthsIsOneClearLine) {
  testsupport::TempDir dir;
  // With the default lengths a signal needs 30 + 5 = 35 days, so 34 is the largest count that is
  // refused.
  dir.Write("p.csv", PriceFileOf(RandomWalk(1, 34)));
  CommandRun run = RunCommand({"p.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "stockstats: p.csv holds 34 days that can be read; the long length 30 and a chord of 5 need at least 35\n");
  // A chord of 0 looks back one day, as the tracker's does.
  run = RunCommand({"--long", "34", "--chord", "0", "--tries", "10", "p.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("a chord of 1 need at least 35"), std::string::npos) << run.err;
  // One day less in the long length tips it: 33 + 1 = 34 days are needed and 34 are there, while
  // 34 + 1 = 35 were one too many.
  EXPECT_EQ(RunCommand({"--long", "33", "--chord", "0", "--tries", "10", "p.csv"}).status, 0);
  run = RunCommand({"missing.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("missing.csv cannot be opened"), std::string::npos) << run.err;
  // A name's control characters reach the terminal as '?'.
  run = RunCommand({"missing\x1b]0;title\x07.csv"});
  EXPECT_EQ(run.status, 1);
  // Each control character is replaced one for one, here Escape and Bell; the printable characters
  // between them stay, so the name can still be recognised.
  EXPECT_NE(run.err.find("missing?]0;title?.csv cannot be opened"), std::string::npos) << run.err;
}

TEST(StockstatsCommand, APriceASingleCannotHoldIsRefusedWithItsLine) {
  testsupport::TempDir dir;
  dir.Write("p.csv", "Date,Close\n2010-01-04,10\n2010-01-05,1" + std::string(40, '0') + "\n2010-01-06,10\n");
  const CommandRun run = RunCommand({"--long", "1", "--short", "0", "p.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "stockstats: p.csv: line 3 (01/05/2010): the close 1e+40 is larger than the stock files can hold\n");
}

TEST(StockstatsCommand, TheTablesFitEightyColumnsAndSayTheTriesAndTheSeed) {
  testsupport::TempDir dir;
  // A line that cannot be read is left out, as the import leaves it, and said.
  dir.Write("a-price-file-with-a-rather-long-name-of-its-own.csv",
            PriceFileOf(RandomWalk(4, 700)) + "Total of the 700 days of this file,1,1,1,1\n");
  // The whole path is passed, so a heading that printed it uncut could run past 80 columns and be
  // caught below.
  const CommandRun run =
      RunCommand({"--sweep", "--tries", "300", "--seed", "5", "--cost", "0.25",
                  (dir.Path() / "a-price-file-with-a-rather-long-name-of-its-own.csv").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const std::string& line : Lines(run.out)) EXPECT_LE(Columns(line), 80u) << line;
  for (const char* said : {"STRATEGY", "BUY AND HOLD", "300 random timings (seed 5)", "0.25% paid on every purchase",
                           "SWEEP: ", "0.05 / ", "long 30, short 10, chord 5", "700 days,",
                           "1 line cannot be read: line 702"})
    EXPECT_NE(run.out.find(said), std::string::npos) << said << "\n" << run.out;
}

TEST(StockstatsCommand, TheCsvHoldsEveryFigureAndEveryTradeInSections) {
  testsupport::TempDir dir;
  dir.Write("p.csv", PriceFileOf(RandomWalk(9, 300)));
  const CommandRun run = RunCommand({"--csv", "--sweep", "--tries", "100", "--seed", "2", "--long", "20", "--short",
                                     "5", "--chord", "3", "p.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> sections;
  for (const std::string& line : Lines(run.out))
    if (line.rfind("# ", 0) == 0) sections.push_back(line.substr(2));
  // The whole list is compared, so the order of the sections is fixed too, and a section too many
  // fails as well as one missing.
  EXPECT_EQ(sections, (std::vector<std::string>{"run", "figures", "luck", "trades", "days", "sweep"}));
  EXPECT_EQ(run.out.rfind("# run\n", 0), 0u);
  const std::vector<std::string> trades = CsvSection(run.out, "trades");
  // The heading and at least three trades, so that the loop below has rows to check.
  ASSERT_GE(trades.size(), 4u);
  EXPECT_EQ(trades[0], "entry_date,entry_price,exit_date,exit_price,return");
  // The return alone may carry a minus sign or an exponent, as a very small one can be written in
  // that form.
  const std::regex row(R"((\d{4}-\d\d-\d\d),([0-9.]+),(\d{4}-\d\d-\d\d),([0-9.]+),(-?[0-9.e-]+))");
  for (std::size_t t = 1; t < trades.size(); ++t) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(trades[t], m, row)) << trades[t];
    // Dates written year first sort as text in the order of time, so a plain string comparison
    // shows that the exit is later than the entry.
    EXPECT_LT(m[1].str(), m[3].str()) << trades[t];
    // The return after 0.1% each way, from the prices as stored.
    EXPECT_NEAR(std::stod(m[5]), 0.999 * std::stod(m[4]) / std::stod(m[2]) * 0.999 - 1, 1e-6) << trades[t];
  }
  const std::vector<std::string> figures = CsvSection(run.out, "figures");
  EXPECT_EQ(figures[0], "measure,strategy,buy_and_hold,difference");
  EXPECT_EQ(Fields(figures[4])[0], "round_trips");
  // The first line of the trades section is its heading, hence one less than its size.
  EXPECT_EQ(Fields(figures[4])[1], std::to_string(trades.size() - 1));
  const std::vector<std::string> runLines = CsvSection(run.out, "run");
  // Whole lines are compared, so "seed,2" is not satisfied by a seed of 21.
  EXPECT_NE(std::find(runLines.begin(), runLines.end(), "seed,2"), runLines.end());
  EXPECT_NE(std::find(runLines.begin(), runLines.end(), "tries,100"), runLines.end());
  EXPECT_NE(std::find(runLines.begin(), runLines.end(), "cost_percent,0.1"), runLines.end());
  // One line for each of the 300 days, and the heading.
  EXPECT_EQ(CsvSection(run.out, "days").size(), 301u);
  EXPECT_TRUE(CsvSection(run.out, "refused").empty());
}

// A data folder whose stock ACME holds the last 100 of `days` days (lengths
// 12, 5, 3), posted through quotefeed's import.
struct StoredStock : ImportedStock {
  // The walk is made twice from the same seed and length, once as the file to import and once as
  // the series beside it. The two agree only because RandomWalk gives the same days for the same
  // arguments.
  explicit StoredStock(int days, unsigned seed = 6)
      : ImportedStock(PriceFileOf(RandomWalk(seed, days)), SeriesOf(PriceFileOf(RandomWalk(seed, days))), 0,
                      {12, 5, 3}) {}
};

// Keyed by file name, so comparing two of these maps shows a file added or removed as well as one
// whose bytes changed.
std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
  std::map<std::string, std::string> bytes;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    std::string content;
    dos::ReadWholeFile(e.path().string(), content);
    bytes[e.path().filename().string()] = content;
  }
  return bytes;
}

TEST(StockstatsCommand, AStocksStoredDaysAreTradedOnTheSignalsItKeeps) {
  const StoredStock stock(180);
  // The name is given in small letters although the stock is stored as ACME: case must not matter
  // in finding it.
  const CommandRun run = RunCommand({"--csv", "--tries", "50", "--seed", "1", ".", "acme"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> days = CsvSection(run.out, "days");
  // The heading and the 100 days of the window. All 100 are dated, since 180 were posted.
  ASSERT_EQ(days.size(), 101u);
  for (int d = 0; d < WindowDays; ++d) {
    const PriceRecord& stored = stock.window[static_cast<std::size_t>(d)];
    // Row 0 is the heading, so stored day d is found in row d + 1.
    const std::vector<std::string> f = Fields(days[1 + static_cast<std::size_t>(d)]);
    EXPECT_EQ(f[4], stored.signal == SignalBuy ? "BUY" : stored.signal == SignalSell ? "SELL" : "") << d;
    // Compared exactly, as singles: the CSV must print enough digits for the stored close to be
    // read back unchanged.
    EXPECT_EQ(std::stof(f[1]), stored.close) << d;
  }
  const std::vector<std::string> runLines = CsvSection(run.out, "run");
  EXPECT_NE(std::find(runLines.begin(), runLines.end(), "signals,stored"), runLines.end());
  EXPECT_NE(std::find(runLines.begin(), runLines.end(), "long,12"), runLines.end());
  // The tables say where the signals come from.
  const CommandRun tables = RunCommand({"--tries", "50", "--seed", "1", ".", "ACME"});
  EXPECT_NE(tables.out.find("as the stock keeps them (long 12, short 5, chord 3)"), std::string::npos)
      << tables.out;
}

TEST(StockstatsCommand, AYoungStocksFewDatedDaysAreRefused) {
  // One day short: the lengths 12 and 3 need 12 + 3 = 15 days. The window has room for 100, but
  // only days with a date count.
  const StoredStock stock(14);
  const CommandRun run = RunCommand({".", "ACME"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "stockstats: ACME holds 14 days with a date; its long length 12 and a chord of 3 need at least 15\n");
  EXPECT_EQ(RunCommand({".", "NOSUCH"}).err, "stockstats: there is no stock named \"NOSUCH\"\n");
}

TEST(StockstatsCommand, TheDataFolderIsOnlyRead) {
  const StoredStock stock(150);
  const std::map<std::string, std::string> before = FolderBytes("stock");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--tries", "20", ".", "ACME"}, {"--tries", "20", "--sweep", ".", "ACME", "prices.csv"},
        {"--tries", "20", "--png", "out.png", ".", "ACME"}}) {
    const CommandRun run = RunCommand(args);
    EXPECT_EQ(run.status, 0) << run.err;
    std::map<std::string, std::string> after = FolderBytes("stock");
    // The lock file is left out on both sides, since taking the lock may create or change it
    // without touching any stock data.
    after.erase(dos::FolderLockFileName);
    std::map<std::string, std::string> expected = before;
    expected.erase(dos::FolderLockFileName);
    EXPECT_EQ(after, expected) << args.back();
  }
  // The picture may not go into the stock folder; an interrupted change
  // there is left for a program that may write the folder.
  CommandRun run = RunCommand({"--tries", "20", "--png", "stock/inside.png", ".", "ACME"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("may not be written into the stock folder"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists("stock/inside.png"));
  std::string journal = "a change left half done";
  // A journal stands for a change cut short. Undoing it would mean writing to the folder, so the
  // command must refuse to run and leave the journal byte for byte as it is.
  ASSERT_EQ(dos::WriteFileAtomically("stock/stock.jnl", journal), 0);
  run = RunCommand({"--tries", "20", ".", "ACME"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("the stock files cannot be read"), std::string::npos) << run.err;
  std::string left;
  ASSERT_TRUE(dos::ReadWholeFile("stock/stock.jnl", left));
  EXPECT_EQ(left, journal);
}

TEST(StockstatsCommand, AFolderAWriterHoldsIsRefusedAReaderIsNot) {
  const StoredStock stock(150);
  dos::FolderLock other;
  std::string why;
  // An exclusive lock shuts the reader out, and the name given here is the one its message must
  // repeat.
  ASSERT_EQ(other.Acquire("stock", "tickex", dos::LockMode::Exclusive, why), dos::LockOutcome::Held) << why;
  CommandRun run = RunCommand({"--tries", "20", ".", "ACME"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("is in use by tickex"), std::string::npos) << run.err;
  other.Release();
  // The exclusive lock has to be released first. A shared lock can be held by several readers at
  // once, so the command now runs beside this one.
  ASSERT_EQ(other.Acquire("stock", "stockchart", dos::LockMode::Shared, why), dos::LockOutcome::Held) << why;
  run = RunCommand({"--tries", "20", ".", "ACME"});
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(StockstatsCommand, ThePictureIsANewFileNeverOneThatIsThere) {
  testsupport::TempDir dir;
  dir.Write("p.csv", PriceFileOf(RandomWalk(2, 400)));
  CommandRun run = RunCommand({"--tries", "200", "--seed", "1", "--png", "money.png", "p.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("The picture is in money.png."), std::string::npos);
  testsupport::DecodedPng png;
  ASSERT_TRUE(testsupport::ReadPng("money.png", png));
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 350);
  // Strategy, buy-and-hold and the band each leave pixels of their colour.
  for (const std::uint8_t colour : {gfx::kLightGreen, gfx::kYellow, gfx::kDarkGrey}) {
    bool seen = false;
    for (int y = 0; y < png.height && !seen; ++y)
      for (int x = 0; x < png.width && !seen; ++x) seen = png.At(x, y) == gfx::Palette()[colour];
    EXPECT_TRUE(seen) << static_cast<int>(colour);
  }
  // The bytes are kept so that the refused second run can be shown to have left the picture alone.
  const std::string made = dir.Read("money.png");
  run = RunCommand({"--tries", "200", "--png", "money.png", "p.csv"});
  EXPECT_EQ(run.status, 1);
  // Nothing is printed, so the refusal comes before the tables and not after them.
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("money.png is there already"), std::string::npos) << run.err;
  EXPECT_EQ(dir.Read("money.png"), made);
  // A link, even one to nothing, is not written through.
  ASSERT_EQ(::symlink("elsewhere.png", "link.png"), 0);
  run = RunCommand({"--tries", "200", "--png", "link.png", "p.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(fs::exists("elsewhere.png"));
}

}  // namespace
}  // namespace stock
