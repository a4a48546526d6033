// quotefeed DATADIR STOCKNAME FILE: the import without a terminal.
#include <filesystem>
#include <ostream>

#include "kits/dos/folder_lock.h"
#include "kits/dos/terminal_text.h"
#include "kits/usage/usage.h"
#include "stock/common/number_text.h"
#include "stock/common/price_file_text.h"
#include "stock/quotefeed/quotefeed_app.h"

namespace stock {

namespace {

// Runs one import from the command line with nobody to ask: the arguments are parsed, the data
// folder is locked, the price file is read and planned against the stock's header and window, and
// the planned days are written. Where the screens would put a question, the run stops with the
// reason and names the option that answers it. The exit status is 0 for a finished run, help or
// version, 1 when nothing was imported and 2 for arguments that cannot be used.
constexpr const char* kUsage =
    "usage: quotefeed [--data DIR]   (the import screen)\n"
    "       quotefeed DATADIR STOCKNAME FILE [--dates=mdy|dmy] [--yes]\n"
    "  imports the days of FILE after the newest stored day of STOCKNAME into DATADIR/stock;\n"
    "  --dates says how to read dates like 03/04/2024 (month first or day first),\n"
    "  --yes posts days that change by more than 5% and files whose prices differ from the stored ones;\n"
    "  --help shows this text, --version the version";

struct Options {
  std::string dataDir, stockName, file;
  DateForm dateOrder = DateForm::Unknown;
  bool yes = false;
};

// Options may stand anywhere among the three plain arguments, and the last --dates wins. The three
// names are filled only after the count is right, so a false return leaves them empty.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
  std::vector<std::string> plain;
  for (const std::string& a : args) {
    if (a == "--yes") options.yes = true;
    else if (a == "--dates=mdy") options.dateOrder = DateForm::MonthDaySlash;
    else if (a == "--dates=dmy") options.dateOrder = DateForm::DayMonthSlash;
    else if (a.rfind("--", 0) == 0) {
      // The known options are tested first, so a misspelt one such as --date=mdy ends here and is
      // not taken for a name. An argument with a single dash counts as plain.
      error = "unknown option " + a;
      return false;
    } else plain.push_back(a);
  }
  if (plain.size() != 3) {
    error = "three arguments are needed, " + std::to_string(plain.size()) + " were given";
    return false;
  }
  options.dataDir = plain[0];
  options.stockName = plain[1];
  options.file = plain[2];
  return true;
}

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const CalendarDate& today) {
  const int currentYear = today.year;
  Options options;
  std::string error;
  // Captures options by reference, so a message carries the stock's name once ParseOptions has
  // filled it in.
  auto fail = [&](const std::string& reason) {
    err << "quotefeed: " << (options.stockName.empty() ? "" : options.stockName + ": ") << "nothing imported: "
        << reason << "\n";
    return 1;
  };
  // Looked for ahead of the parsing, so --help answers even beside wrong or missing arguments.
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      out << kUsage << "\n";
      return 0;
    }
    if (a == "--version") {
      out << usage::VersionLine("quotefeed") << "\n";
      return 0;
    }
  }
  if (!ParseOptions(args, options, error)) {
    err << "quotefeed: " << error << "\n" << kUsage << "\n";
    return 2;
  }
  const std::string folder = (std::filesystem::path(options.dataDir) / "stock").string();
  std::error_code ec;
  // The form with an error code does not throw: a folder that cannot be examined gives the same
  // message as one that is absent.
  if (!std::filesystem::is_directory(folder, ec)) return fail(folder + " is no folder (DATADIR must hold stock/)");

  // One writer per data folder: a tracker or another import at work on it
  // is named and nothing is touched.
  dos::FolderLock lock;
  std::string why;
  // The import has to write, so a read-only folder ends it just as a folder in use does.
  switch (lock.Acquire(folder, "quotefeed", dos::LockMode::Exclusive, why)) {
    case dos::LockOutcome::Held: break;
    case dos::LockOutcome::ReadOnlyFolder:
    case dos::LockOutcome::InUse:
    case dos::LockOutcome::Failed: return fail(why);
  }
  // What the start finished or set aside is said, as the screens' box does;
  // the exit status stays the import's.
  if (!lock.RecoveryReport().empty()) err << "quotefeed: " << folder << ": " << lock.RecoveryReport() << "\n";

  // Read a chunk at a time: the days are held, never the whole text beside them.
  dos::FileTextSource source;
  if (!OpenPriceFile(options.file, source, error)) return fail(error);
  PriceFile file;
  // The result is kept and the source asked for a fault first: a failed read can look like a bad
  // or a short file, and the fault is the truer reason.
  const bool read = ReadPriceFile(source, currentYear, options.dateOrder, file, error);
  if (std::string fault = PriceFileReadFault(options.file, source); !fault.empty()) return fail(fault);
  if (!read) return fail(options.file + ": " + error);
  if (file.datesAmbiguous)
    return fail("the dates of " + options.file +
                " can be read month first or day first; say which with --dates=mdy or --dates=dmy");
  // Must come before PlanImport, which gives up the whole file over one such day; taken out here,
  // the other days can still be imported.
  RefuseDaysNotHeld(file, today);

  StockDatabase db(folder);
  StockList list;
  // Kept in a variable so that the recovery report is printed whether or not the load succeeded.
  const bool loaded = db.LoadStockList(list, error);
  if (std::string report = db.TakeRecoveryReport(); !report.empty())
    err << "quotefeed: " << folder << ": " << report << " (" << db.RecoveredFiles() << ")\n";
  if (!loaded) {
    lock.ReleaseUntouched();  // no stock folder: left as it was found
    return fail("the stock files cannot be read: " + error);
  }
  // Slot 0 stands for no match, with the reason in error.
  int slot = FindStockNamed(list, options.stockName, error);
  if (slot == 0) return fail(error);
  const int record = list.slots[static_cast<size_t>(slot)].headerRecord;
  StockHeader header;
  PriceWindow window;
  // The order matters: the window is found through header.firstRecord, which ReadHeader has just
  // filled.
  if (!db.ReadHeader(record, header, error) || !db.ReadWindow(header.firstRecord, window, error))
    return fail("the stock's records cannot be read: " + error);

  ImportPlan plan;
  if (!PlanImport(file, header, window, today, plan, error)) return fail(error);
  // With 7 shared days and 2 far off, the message begins "on 2 of the 7 days both hold".
  if (plan.farOff > 0 && !options.yes)
    return fail(OverlapText("on", plan) + " both hold, the file's close is more than 5% from the stored one (" +
                plan.farOffExample + "); is it the file of another stock, or of prices split since? --yes imports it all the same");
  // Only the first jump is described, the count stands for the rest; --yes accepts them all at
  // once.
  if (!plan.jumps.empty() && !options.yes) {
    const ImportJump& first = plan.jumps.front();
    return fail(CountText(plan.jumps.size(), "day") + (plan.jumps.size() == 1 ? " changes" : " change") +
                " by more than 5% from the day before (the first: " + JumpPlace(first) + ", " + first.notice.firstLabel +
                TrimRight(first.notice.firstValue) + ", " + first.notice.secondLabel +
                TrimRight(first.notice.secondValue) + "); --yes posts them");
  }
  // A file without new days writes nothing and still ends with its summary and status 0.
  if (DaysWritten(plan) > 0) {
    ApplyImport(plan, window, header);
    if (!ReplaceStockWindow(db, record, header, window, error, ImportDescription(plan, options.file, TrimRight(header.name)))) return fail(error);
  }
  out << "quotefeed: " << TrimRight(header.name) << ": " << ImportSummary(plan, file.refused.size());
  if (!file.refused.empty()) out << "; " << RefusedSummary(file.refused);
  out << "\n";
  return 0;
}

}  // namespace

int RunQuotefeedCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                        const CalendarDate& today) {
  // Names from the arguments, the price file and the stock files reach the
  // terminal with their control characters shown as '?'.
  dos::TerminalSafeStream safeOut(out), safeErr(err);
  return RunCommand(args, safeOut, safeErr, today);
}

}  // namespace stock
