/*
 * Carries the stockstats command from its arguments to its exit status. RunStockstats wraps both
 * streams and hands on to Run, which has ParseOptions turn the arguments into Options and then
 * gathers the days, either from a price file through ReadFileSeries or from a stock's records
 * under a shared folder lock. Those days go to Analyse, and its one result feeds the tables or the
 * CSV and, if asked for, the picture. The command line and the picture's place are checked before
 * any price data is read. A command line that cannot be used gives 2, a failure after that 1.
 */
#include "stock/stockstats/stockstats.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <random>

#include "kits/dos/count_text.h"
#include "kits/dos/file_io.h"
#include "kits/dos/folder_lock.h"
#include "kits/dos/terminal_text.h"
#include "kits/graphics/png_writer.h"
#include "kits/usage/usage.h"
#include "stock/common/number_text.h"
#include "stock/common/price_file.h"
#include "stock/common/price_file_days.h"
#include "stock/common/price_file_text.h"
#include "stock/common/stock_files.h"
#include "stock/stockstats/analysis.h"
#include "stock/stockstats/report.h"

namespace stockstats {

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: stockstats [options] FILE\n"
    "       stockstats [options] DATADIR STOCKNAME [FILE]\n"
    "Trades the tracker's BUY and SELL signals over a price file (FILE, any shape\n"
    "quotefeed imports: the stock added on its first day, every later day posted)\n"
    "or over a stock's 100 stored days (DATADIR/stock, with the stock's own lengths;\n"
    "with FILE, the file's days and the stock's lengths), and sets the result beside\n"
    "buy-and-hold and beside random timing. In at the close of the day after a BUY,\n"
    "out at the close of the day after the next SELL. Reads only.\n"
    "  --long L --short S --chord C  the lengths with FILE alone (default 30 10 5)\n"
    "  --cost PERCENT   paid on every purchase and every sale (default 0.1)\n"
    "  --tries N        random timings (default 10000)\n"
    "  --seed N         the random timings' seed (default: a new one, printed)\n"
    "  --sweep          also a grid of lengths, the best with their p-values\n"
    "  --dates=mdy|dmy  how to read dates such as 03/04/2024 (month or day first)\n"
    "  --csv            every figure and every trade as CSV instead of the tables\n"
    "  --png FILE       also the money over time as a picture (a new file)\n"
    "  --help           shows this text\n"
    "  --version        shows the version\n"
    "Exit 0 done, 1 input that cannot be used, 2 a wrong command line.\n";

// Each length falls back on its own, so giving one option leaves the other two at these values.
constexpr Lengths kDefaultLengths{30, 10, 5};
// ParseOptions allows --tries seven digits, just enough for this limit; a higher limit needs that
// check widened too.
constexpr long long kMostTries = 1'000'000;

struct Options {
  bool csv = false;
  bool sweep = false;
  std::string png;
  // Empty means not given. ParseOptions must tell that from a given default, because a stock of
  // the data folder refuses these options even when their values would be the usual ones.
  std::optional<int> longLength, shortLength, chordLength;
  double costPercent = 0.1;
  long long tries = 10000;
  // Optional because 0 is a valid seed and so cannot stand for "none given".
  std::optional<std::uint64_t> seed;
  stock::DateForm dateOrder = stock::DateForm::Unknown;
  std::vector<std::string> operands;
};

// Twenty digits are the length of the largest 64-bit number, 18446744073709551615. A 20-digit text
// can still be too large, so the caller has to check for overflow. The unsigned char matters:
// isdigit is undefined for negative values.
bool Digits(const std::string& text) {
  return !text.empty() && text.size() <= 20 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Options and operands may be mixed in any order, and a repeated option takes its last value. On
// failure the result is empty and `problem` holds the message for the user.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& problem) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    std::optional<std::string> inlineValue;
    // Only arguments that begin with "--" are split, and at the first '=': "--png=a=b.png" gives
    // the value "a=b.png", while a price file named "a=b.csv" stays whole.
    if (a.rfind("--", 0) == 0 && a.find('=') != std::string::npos) {
      inlineValue = a.substr(a.find('=') + 1);
      a = a.substr(0, a.find('='));
    }
    const bool takesValue = a == "--png" || a == "--long" || a == "--short" || a == "--chord" || a == "--cost" ||
                            a == "--tries" || a == "--seed" || a == "--dates";
    if (!takesValue && inlineValue) {
      problem = a + " takes no value";
      return std::nullopt;
    }
    std::string value;
    if (takesValue) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args.size()) {
        // The next argument is taken whatever it looks like, and the index moves past it so that
        // it is not read again as an operand. "--cost -1" therefore reaches the check of the cost
        // and is refused there.
        value = args[++i];
      } else {
        problem = a + " needs a value";
        return std::nullopt;
      }
    }
    if (a == "--csv") {
      o.csv = true;
    } else if (a == "--sweep") {
      o.sweep = true;
    } else if (a == "--png") {
      // "--png=" gets this far with an empty value. It has to be refused, since Run reads an empty
      // name as no picture asked for.
      if (value.empty()) {
        problem = "--png needs a file name";
        return std::nullopt;
      }
      o.png = value;
    } else if (a == "--long" || a == "--short" || a == "--chord") {
      // Three digits at most, so the conversion cannot overflow. Whether long is longer than short
      // is left to Run, which knows the defaults as well.
      if (!Digits(value) || value.size() > 3) {
        problem = a + " needs a whole number from 0 to 999, not \"" + value + "\"";
        return std::nullopt;
      }
      (a == "--long" ? o.longLength : a == "--short" ? o.shortLength : o.chordLength) = std::stoi(value);
    } else if (a == "--cost") {
      char* end = nullptr;
      const double cost = std::strtod(value.c_str(), &end);
      // strtod alone would also take signs, exponents, hexadecimal, "inf" and leading blanks;
      // allowing just digits and points shuts these out. What still passes, such as "1.2.3" or a
      // lone ".", is caught by where strtod stopped.
      const bool plain = !value.empty() && std::all_of(value.begin(), value.end(), [](unsigned char c) {
        return std::isdigit(c) != 0 || c == '.';
      });
      if (!plain || end == value.c_str() || *end != '\0' || !(cost >= 0.0 && cost < 100.0)) {
        problem = "--cost needs a percentage from 0 up to below 100, such as 0.1, not \"" + value + "\"";
        return std::nullopt;
      }
      o.costPercent = cost;
    } else if (a == "--tries") {
      // The order counts: the digits and the length are checked first, so stoll is reached only
      // with a text it can convert without throwing.
      if (!Digits(value) || value.size() > 7 || std::stoll(value) < 1 || std::stoll(value) > kMostTries) {
        problem = "--tries needs a whole number from 1 to " + std::to_string(kMostTries) + ", not \"" + value + "\"";
        return std::nullopt;
      }
      o.tries = std::stoll(value);
    } else if (a == "--seed") {
      // strtoull reports overflow through errno but does not clear it on success, so an older
      // value must be removed first. 99999999999999999999 has 20 digits, passes Digits and is
      // refused by ERANGE.
      errno = 0;
      const unsigned long long seed = Digits(value) ? std::strtoull(value.c_str(), nullptr, 10) : 0;
      if (!Digits(value) || errno == ERANGE) {
        problem = "--seed needs a whole number from 0 to 18446744073709551615, not \"" + value + "\"";
        return std::nullopt;
      }
      o.seed = seed;
    } else if (a == "--dates") {
      if (value == "mdy") o.dateOrder = stock::DateForm::MonthDaySlash;
      else if (value == "dmy") o.dateOrder = stock::DateForm::DayMonthSlash;
      else {
        problem = "--dates takes mdy or dmy, not \"" + value + "\"";
        return std::nullopt;
      }
    } else if (a.size() > 1 && a[0] == '-') {
      // Any argument left that starts with a dash ends here, a bare "--" included. A single "-"
      // goes on as an operand.
      problem = "unknown option " + a;
      return std::nullopt;
    } else {
      o.operands.push_back(a);
    }
  }
  // One operand is a price file, two are a data folder and a stock, and three add a file whose
  // days replace the stored ones. Run chooses its path by this count.
  if (o.operands.empty() || o.operands.size() > 3) {
    problem = o.operands.empty() ? "give a price file, or a data folder and a stock's name"
                                 : "too many arguments: " + std::to_string(o.operands.size());
    return std::nullopt;
  }
  if (o.operands.size() > 1 && (o.longLength || o.shortLength || o.chordLength)) {
    problem = "a stock of the data folder is traded with its own lengths: --long, --short and --chord go with a "
              "price file alone";
    return std::nullopt;
  }
  return o;
}

// Whether `path` lies in the folder `folder` or below it.
bool Inside(const fs::path& path, const fs::path& folder) {
  // weakly_canonical resolves links in the part of the path that exists and accepts a last part
  // that does not, which a picture still to be made needs. Comparing whole components keeps
  // "data/stock2" from counting as inside "data/stock". The folder itself counts as inside.
  std::error_code ec;
  const fs::path where = fs::weakly_canonical(fs::absolute(path, ec), ec);
  const fs::path base = fs::weakly_canonical(folder, ec);
  auto w = where.begin();
  for (auto b = base.begin(); b != base.end(); ++b, ++w)
    if (w == where.end() || *w != *b) return false;
  return true;
}

// The price file read and checked as the import reads and checks it.
// Days after `today` are refused by line, as the import's command form
// refuses them, and the rest taken.
bool ReadFileSeries(const std::string& path, stock::DateForm dateOrder, std::optional<int> entryMode,
                    const std::string& stockName, const stock::CalendarDate& today, FileSeries& series,
                    std::string& error) {
  std::string text;
  if (!stock::ReadPriceFileText(path, text, error)) return false;
  stock::PriceFile file;
  if (!stock::ReadPriceFile(text, today.year, dateOrder, file, error)) {
    error = path + ": " + error;
    return false;
  }
  // A guess could swap months and days without notice, so the user has to choose; --dates settles
  // it on the next run.
  if (file.datesAmbiguous) {
    error = "the dates of " + path +
            " can be read month first or day first; say which with --dates=mdy or --dates=dmy";
    return false;
  }
  // Must come before the days are taken, so that refused days do not enter the series and are
  // listed with the other refused lines.
  stock::RefuseDaysNotHeld(file, today);
  // With a stock, its header gives the entry mode; for a file alone it is derived from the file.
  if (!TakeFileDays(file, entryMode ? *entryMode : EntryModeFor(file), stockName, series, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

std::uint64_t FreshSeed() {
  // Two draws fill the upper and lower 32 bits; the cast comes before the shift because a 32-bit
  // value cannot be shifted by 32. The clock is mixed in since the standard lets random_device be
  // deterministic.
  std::random_device device;
  const auto clock = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return (static_cast<std::uint64_t>(device()) << 32 ^ device()) ^ clock;
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const stock::CalendarDate& today) {
  // Looked for before parsing, so help and version work even when the rest of the line is wrong.
  // The first of the two wins.
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") {
      out << kUsage;
      return 0;
    } else if (a == "--version") {
      out << usage::VersionLine("stockstats") << "\n";
      return 0;
    }
  std::string problem;
  const std::optional<Options> parsed = ParseOptions(args, problem);
  if (!parsed) {
    err << "stockstats: " << problem << "\n" << kUsage;
    return 2;
  }
  const Options& o = *parsed;
  // For input and output that fail: status 1 and no usage text, unlike the command line errors,
  // which print it and give 2.
  const auto Fail = [&](const std::string& message) {
    err << "stockstats: " << message << "\n";
    return 1;
  };

  Lengths lengths{o.longLength.value_or(kDefaultLengths.longLength), o.shortLength.value_or(kDefaultLengths.shortLength),
                  o.chordLength.value_or(kDefaultLengths.chordLength)};
  // Checks the lengths after the defaults are filled in: "--long 8" alone is refused, as 8 is not
  // above the default short length of 10. With a stock these lengths go unused, because its header
  // brings its own.
  if (o.operands.size() == 1 && lengths.longLength <= lengths.shortLength) {
    err << "stockstats: the long length (" << lengths.longLength << ") must be longer than the short one ("
        << lengths.shortLength << "), as the tracker's index setting asks\n"
        << kUsage;
    return 2;
  }
  // Done before the days are read and analysed, so a name that cannot be used costs no waiting.
  // symlink_status does not follow links, so a link to nothing also counts as there, and a status
  // that cannot be read is refused as well.
  if (!o.png.empty()) {
    std::error_code ec;
    if (fs::symlink_status(o.png, ec).type() != fs::file_type::not_found)
      return Fail(o.png + " is there already: the picture is made as a new file, never over another one");
    // A bare file name has an empty parent, which stands for the current folder.
    const fs::path parent = fs::path(o.png).parent_path();
    if (!fs::is_directory(parent.empty() ? fs::path(".") : parent, ec))
      return Fail("the picture cannot be made: " + parent.string() + " is not a folder");
    if (o.operands.size() > 1 && Inside(o.png, fs::path(o.operands[0]) / "stock"))
      return Fail("the picture may not be written into the stock folder: " + o.png);
  }

  TradedDays days;
  std::vector<stock::RefusedLine> refused;
  std::string name;
  std::string error;
  // Held to the end: the tracker and the import cannot change the stock
  // files while they are read.
  dos::FolderLock lock;
  if (o.operands.size() == 1) {
    name = o.operands[0];
    FileSeries series;
    if (!ReadFileSeries(name, o.dateOrder, std::nullopt, "", today, series, error)) return Fail(error);
    if (static_cast<int>(series.days.size()) < DaysNeeded(lengths))
      return Fail(name + " holds " + dos::CountText(static_cast<long long>(series.days.size()), "day", "days") +
                  " that can be read; the long length " + std::to_string(lengths.longLength) + " and a chord of " +
                  std::to_string(std::max(lengths.chordLength, 1)) + " need at least " +
                  std::to_string(DaysNeeded(lengths)));
    refused = series.refused;
    days = FromFile(series, lengths);
  } else {
    const fs::path folder = fs::path(o.operands[0]) / "stock";
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
      return Fail(folder.string() + " is not a folder: DATADIR must hold the stock folder");
    // A reader: the shared lock keeps the tracker and the import from
    // writing the folder meanwhile and leaves what they left half done to
    // them (its holder line is the one thing written there).
    std::string why;
    const dos::LockOutcome locked = lock.Acquire(folder.string(), "stockstats", dos::LockMode::Shared, why);
    if (locked == dos::LockOutcome::InUse || locked == dos::LockOutcome::Failed) return Fail(why);
    stock::StockDatabase db(folder.string());
    db.SetReadOnly("stockstats only reads the stock files");
    stock::StockList list;
    if (!db.LoadStockList(list, error)) return Fail("the stock files cannot be read: " + error);
    // Slot 0 means no stock was found, and the reason is then in `error`.
    const int slot = stock::FindStockNamed(list, o.operands[1], error);
    if (slot == 0) return Fail(error);
    stock::StockHeader header;
    stock::PriceWindow window;
    // The header has to be read first, because it tells where the price window starts.
    if (!db.ReadHeader(list.slots[static_cast<std::size_t>(slot)].headerRecord, header, error) ||
        !db.ReadWindow(header.firstRecord, window, error))
      return Fail("the stock's records cannot be read: " + error);
    // The header and window are in memory by now. The folder lock is not released here; it lasts
    // until Run returns.
    db.Close();
    name = stock::TrimRight(header.name);
    const Lengths own{header.longLength, header.shortLength, header.chordLength};
    if (o.operands.size() == 3) {
      FileSeries series;
      if (!ReadFileSeries(o.operands[2], o.dateOrder, header.entryMode, name, today, series, error))
        return Fail(name + ": " + error);
      if (static_cast<int>(series.days.size()) < DaysNeeded(own))
        return Fail(o.operands[2] + " holds " +
                    dos::CountText(static_cast<long long>(series.days.size()), "day", "days") +
                    " that can be read; " + name + "'s long length " + std::to_string(own.longLength) +
                    " and a chord of " + std::to_string(std::max(own.chordLength, 1)) + " need at least " +
                    std::to_string(DaysNeeded(own)));
      refused = series.refused;
      // The added words reach the report's heading, so the reader sees that the days are not the
      // stored ones.
      name += ", the days of " + o.operands[2];
      days = FromFile(series, own);
    } else {
      std::vector<StoredDay> stored;
      if (!TakeStoredDays(window, stored, error)) return Fail(name + ": " + error);
      if (static_cast<int>(stored.size()) < DaysNeeded(own))
        return Fail(name + " holds " + dos::CountText(static_cast<long long>(stored.size()), "day", "days") +
                    " with a date; its long length " + std::to_string(own.longLength) + " and a chord of " +
                    std::to_string(std::max(own.chordLength, 1)) + " need at least " +
                    std::to_string(DaysNeeded(own)));
      days = FromStored(stored, own, header.entryMode);
    }
  }

  Settings settings;
  settings.costPercent = o.costPercent;
  settings.tries = o.tries;
  settings.seed = o.seed ? *o.seed : FreshSeed();
  settings.sweep = o.sweep;
  // The number of days must be taken before the next line moves them away. Without a picture the
  // setting keeps its default.
  if (!o.png.empty()) settings.bandDays = PictureBandDays(static_cast<int>(days.records.size()));
  const Analysis analysis = Analyse(std::move(days), settings);
  const Report report{name, analysis, refused};

  // The figures go out before the picture is tried, so a picture that fails still leaves them
  // printed, with status 1.
  out << (o.csv ? FormatCsv(report) : FormatTables(report));
  if (!o.png.empty()) {
    gfx::Framebuffer frame;
    DrawPicture(report, frame);
    std::string whyNot;
    bool taken = false;
    // The name can be taken between the first check and this point, so CreatePng reports that case
    // separately through `taken`.
    if (!gfx::CreatePng(frame, o.png, whyNot, taken))
      return Fail(taken ? o.png + " is there already: the picture is made as a new file, never over another one"
                        : "the picture could not be written: " + whyNot);
    // Left out with --csv, so that the output holds nothing but CSV.
    if (!o.csv) out << "\nThe picture is in " << o.png << ".\n";
  }
  return 0;
}

}  // namespace

int RunStockstats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const stock::CalendarDate& today) {
  // Names from the arguments, the files and the stock files reach the
  // terminal with their control characters shown as '?'.
  dos::TerminalSafeStream safeOut(out), safeErr(err);
  return Run(args, safeOut, safeErr, today);
}

int RunStockstats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1. The date is that of
  // the local time zone.
  return RunStockstats(args, out, err, stock::CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

}  // namespace stockstats
