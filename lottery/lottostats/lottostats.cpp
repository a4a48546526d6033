/*
 * Runs the command from its arguments to the exit status. The options are parsed first, then the
 * lotto folder is locked for reading, and the lottery file and settings file are checked before
 * any figure is worked out. The wheels, the backtest and the figures follow in that order, each
 * feeding the next, and the report is printed before the picture is written. Any step that cannot
 * go on ends the run with one message on the error stream.
 */
#include "lottery/lottostats/lottostats.h"

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <filesystem>
#include <optional>

#include "kits/dos/count_text.h"
#include "kits/dos/dos_names.h"
#include "kits/dos/file_io.h"
#include "kits/dos/folder_lock.h"
#include "kits/dos/terminal_text.h"
#include "kits/graphics/png_writer.h"
#include "kits/usage/usage.h"
#include "lottery/common/lottery_data.h"
#include "lottery/common/settings_file.h"
#include "lottery/lottostats/backtest.h"
#include "lottery/lottostats/figures.h"
#include "lottery/lottostats/report.h"

namespace lottostats {

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: lottostats [--csv] [--png FILE] [--power-balls N] DATADIR NAME.LOT\n"
    "  Backtests every strategy of the analyser on DATADIR/lotto/NAME.LOT against\n"
    "  pure chance and shows what the wheel guarantees.\n"
    "  --csv            the raw figures as CSV instead of the tables\n"
    "  --png FILE       also draws each strategy's winners over time into FILE\n"
    "  --power-balls N  the power ball is drawn from 1..N (default: the largest held)\n"
    "  --help           shows this text\n"
    "  --version        shows the version\n";

// The parsed command line. An empty png means no picture, powerBalls 0 means the range is taken
// from the file, and operands holds the data folder and then the lottery file.
struct Options {
  bool csv = false;
  std::string png;
  int powerBalls = 0;
  std::vector<std::string> operands;
};

// The options, or the message of what is wrong with them.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& problem) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--csv") {
      options.csv = true;
    } else if (a == "--png" || a == "--power-balls") {
      // An option at the very end of the line has no value to take, so this test must come before
      // the index moves on.
      if (i + 1 >= args.size()) {
        problem = a + " needs a value";
        return std::nullopt;
      }
      // Moving the index here keeps the value from being read again as an option or operand. The
      // value is taken as it stands, even if it starts with a dash.
      const std::string& value = args[++i];
      if (a == "--png") {
        options.png = value;
      } else {
        // At most three digits are let through, so std::stoi can neither throw nor overflow.
        // Signs, blanks and longer numbers become 0 and are refused below, as is a plain 0: "45"
        // gives 45, while "+5" and "1000" are turned down.
        const bool digits = !value.empty() && value.size() <= 3 &&
                            std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c); });
        options.powerBalls = digits ? std::stoi(value) : 0;
        if (options.powerBalls < 1) {
          problem = "--power-balls needs a whole number from 1 up, not \"" + value + "\"";
          return std::nullopt;
        }
      }
    } else if (a.size() > 1 && a[0] == '-') {
      problem = "unknown option " + a;
      return std::nullopt;
    } else {
      options.operands.push_back(a);
    }
  }
  // Checked after the loop, so options may stand before, between or after the two operands.
  if (options.operands.size() != 2) {
    problem = "give the data folder and the lottery file";
    return std::nullopt;
  }
  return options;
}

// Compares without regard to case: "five.lot" passes, while a name shorter than four characters
// has no room for the ending.
bool EndsWithLot(const std::string& name) {
  if (name.size() < 4) return false;
  std::string end = name.substr(name.size() - 4);
  std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::toupper(c); });
  return end == ".LOT";
}

// The largest power ball among the held drawings.
int LargestPowerBall(const lottery::LotteryData& data) {
  // Stays 0 when no slot holds a drawing. The ball is read at index drawSize of its drawing, so
  // this is meant for a lottery that has a power ball.
  int largest = 0;
  for (int k = 1; k <= lottery::HistorySlots; ++k)
    if (HoldsDrawing(data, k)) largest = std::max<int>(largest, data.drawings[static_cast<std::size_t>(k)][data.drawSize]);
  return largest;
}

// Whether `path` lies in the folder `folder` or below it.
bool Inside(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  const fs::path where = fs::weakly_canonical(fs::absolute(path, ec), ec);
  const fs::path base = fs::weakly_canonical(folder, ec);
  // Goes component by component rather than by text, so data/lotto2 does not count as inside
  // data/lotto. Both paths are made canonical first, which resolves links and ".." in the parts
  // that exist. The folder itself counts as inside.
  auto w = where.begin();
  for (auto b = base.begin(); b != base.end(); ++b, ++w)
    if (w == where.end() || *w != *b) return false;
  return true;
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Looked for ahead of parsing, so --help and --version answer even when the rest of the line is
  // wrong or incomplete. With both given, --help wins.
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    out << kUsage;
    return 0;
  }
  if (std::find(args.begin(), args.end(), "--version") != args.end()) {
    out << usage::VersionLine("lottostats") << "\n";
    return 0;
  }
  std::string problem;
  const std::optional<Options> parsed = ParseOptions(args, problem);
  if (!parsed) {
    err << "lottostats: " << problem << "\n" << kUsage;
    return 2;
  }
  const Options& options = *parsed;
  // Returns the status along with writing the message, so each caller can leave with a single
  // return statement.
  const auto Fail = [&](const std::string& message) {
    err << "lottostats: " << message << "\n";
    return 1;
  };

  const fs::path lotto = fs::path(options.operands[0]) / "lotto";
  std::error_code ec;
  if (!fs::is_directory(lotto, ec)) return Fail(lotto.string() + " is not a folder: DATADIR must hold the lotto folder");
  // A reader: a shared lock keeps the analyser and the builder from writing
  // the folder while it is read, and leaves whatever they left half done to
  // them. (The lock names its holder in the folder's lock file, the only
  // thing written there.)
  dos::FolderLock lock;
  std::string why;
  const dos::LockOutcome locked = lock.Acquire(lotto.string(), "lottostats", dos::LockMode::Shared, why);
  // Nothing in the folder is read before this point. The lock object is a local of Run, so it
  // lives until the report and picture are done.
  if (locked == dos::LockOutcome::InUse || locked == dos::LockOutcome::Failed) return Fail(why);

  std::string name = options.operands[1];
  // A slash or a dot name could lead out of the lotto folder, so only a plain name is joined to
  // it.
  if (name.find('/') != std::string::npos || name.empty() || name == "." || name == "..")
    return Fail("\"" + name + "\" is not a lottery file name: give the name only, such as FIVE69PB.LOT");
  if (!EndsWithLot(name)) name += ".LOT";
  const std::string path = dos::ExistingSpelling((lotto / name).string());
  // The name is taken back from the path that was found, so messages and report show the same
  // spelling as the file that is opened.
  name = fs::path(path).filename().string();

  std::string content;
  if (!fs::exists(path, ec)) return Fail(path + " does not exist");
  int readError = 0;
  if (!dos::ReadWholeFile(path, content, readError, lottery::MaxLotteryFileBytes))
    return Fail(path + (readError == EFBIG ? " is larger than 1 MB, more than a lottery file holds"
                                           : " cannot be read: " + dos::FileErrorText(readError)));
  lottery::LotteryData data;
  // A specific description of the damage is passed on when the parser gives one; otherwise the
  // general message lists the likely causes.
  if (std::string damage; lottery::ParseLotteryFile(content, data, &damage) != lottery::NoticeCode::None)
    return Fail(damage.empty() ? name + " does not load: it is damaged, cut short or of an older layout (remaker converts older files)"
                               : name + " does not load: " + damage);
  data.fileName = lottery::PadName(name);
  int held = 0;
  for (int k = 1; k <= lottery::HistorySlots; ++k) held += HoldsDrawing(data, k) ? 1 : 0;
  // The oldest drawings only serve to rank from, so one more than that number is the least that
  // leaves a drawing to test.
  if (held < kOlderDrawingsNeeded + 1)
    return Fail(name + " holds " + dos::CountText(held, "drawing", "drawings") + "; the backtest needs at least " +
                std::to_string(kOlderDrawingsNeeded + 1) + " (" + std::to_string(kOlderDrawingsNeeded) +
                " to rank from and one to test)");

  const std::string settings = dos::ExistingSpelling((lotto / lottery::SettingsFileName).string());
  if (!fs::is_regular_file(settings, ec))
    return Fail(settings + " is missing: the tickets are made from its index sequence");
  if (const std::string fault = lottery::SettingsFileFault(settings); !fault.empty())
    return Fail(settings + " " + fault + ": the tickets are made from its index sequence");

  LotteryShape shape;
  shape.powerBall = data.hasPowerBall != 0;
  shape.highestNumber = data.highestNumber;
  shape.ticketSize = data.ticketSize;
  // The sizes in the file count the power ball, and the shape keeps it apart: a ticket of 6 with a
  // ball has 5 regular slots.
  shape.regularSlots = data.ticketSize - (shape.powerBall ? 1 : 0);
  shape.regularDrawn = data.drawSize - (shape.powerBall ? 1 : 0);
  // The chance figures choose this many numbers out of highestNumber, so a count below 1 or above
  // that number has no meaning there.
  if (shape.regularDrawn < 1 || shape.regularSlots < 1 || shape.regularDrawn > shape.highestNumber ||
      shape.regularSlots > shape.highestNumber)
    return Fail(name + " describes a lottery that cannot be drawn: " + std::to_string(shape.regularDrawn) +
                " regular numbers drawn and " + std::to_string(shape.regularSlots) + " on a ticket, of 1-" +
                std::to_string(shape.highestNumber));
  if (shape.powerBall) {
    // At least 1, so the range is never empty even if no held drawing shows a ball.
    const int largest = std::max(LargestPowerBall(data), 1);
    shape.powerBallRange = options.powerBalls > 0 ? options.powerBalls : largest;
    // A range below a ball already drawn would contradict the file. With a largest ball of 26 and
    // numbers up to 69, --power-balls 30 is accepted, while 20 and 70 are refused.
    if (shape.powerBallRange < largest || shape.powerBallRange > shape.highestNumber)
      return Fail("the power balls must run from 1 to at least " + std::to_string(largest) +
                  " (the largest in the file) and at most " + std::to_string(shape.highestNumber));
  }
  if (!options.png.empty()) {
    // The picture is a new file: never written over one, nor through a link
    // (one leading nowhere could lead into the lotto folder).
    if (fs::symlink_status(options.png, ec).type() != fs::file_type::not_found)
      return Fail(options.png + " is there already: the picture is made as a new file, never over another one");
    const fs::path parent = fs::path(options.png).parent_path();
    // A bare file name has an empty parent path, which stands for the current folder.
    if (!fs::is_directory(parent.empty() ? fs::path(".") : parent, ec))
      return Fail("the picture cannot be made: " + parent.string() + " is not a folder");
    if (Inside(options.png, lotto))
      return Fail("the picture may not be written into the lotto folder: " + options.png);
  }

  std::array<WheelPattern, lottery::WheelIndexes + 1> wheels;
  const std::string wheelProblem =
      BuildWheelPatterns(lottery::ReadIndexSequence(settings), shape.ticketSize, shape.powerBall, wheels);
  if (!wheelProblem.empty()) return Fail(wheelProblem);
  const Backtest backtest = RunBacktest(data, settings);
  if (!backtest.error.empty()) return Fail(backtest.error);
  const Figures figures = WorkOutFigures(backtest, wheels, shape);
  // The report refers to the backtest and figures instead of copying them, so both must outlive
  // it.
  const Report report{name, backtest, figures};

  out << (options.csv ? FormatCsv(report) : FormatTables(report));
  if (!options.png.empty()) {
    gfx::Framebuffer frame;
    DrawPicture(report, frame);
    std::string problemWriting;
    bool taken = false;
    // The name was free when checked earlier, but a file may have appeared during the backtest,
    // which is why a taken name is reported here too. By now the tables are already out, so a
    // failure gives status 1 after a full report.
    if (!gfx::CreatePng(frame, options.png, problemWriting, taken))
      return Fail(taken ? options.png + " is there already: the picture is made as a new file, never over another one"
                        : "the picture could not be written: " + problemWriting);
    // Left out with --csv, so that the output holds nothing but CSV lines.
    if (!options.csv) out << "\nThe picture is in " << options.png << ".\n";
  }
  return 0;
}

}  // namespace

int RunLottostats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Names from the arguments and the files reach the terminal with their
  // control characters shown as '?'.
  dos::TerminalSafeStream safeOut(out), safeErr(err);
  return Run(args, safeOut, safeErr);
}

}  // namespace lottostats
