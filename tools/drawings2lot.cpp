// A new lottery file with the drawings of a results file: the empty file
// the builder would write for the shape given, then the same import as
// `remaker DATADIR NAME.LOT FILE`, every drawing posted oldest first.
//
//   drawings2lot RESULTS.csv OUT.LOT TICKET DRAW HIGHEST
//
// DRAW is the draw count, "6P" for five numbers and a power ball. The
// sample lotteries were made this way:
//   drawings2lot assets/results/powerball-draws.csv FIVE69PB.LOT 6 6P 69

#include <cstdio>
#include <cstring>
#include <string>

#include "kits/dos/date_time.h"
#include "kits/dos/dos_services.h"
#include "kits/dos/file_io.h"
#include "kits/dos/folder_lock.h"
#include "kits/dos/terminal_text.h"
#include "kits/usage/usage.h"
#include "lottery/common/drawing_import.h"
#include "lottery/common/lottery_data.h"
#include "lottery/common/new_lottery_rules.h"
#include "lottery/common/settings_file.h"

namespace {

// A whole number as typed, or -1 when it is none.
int WholeNumber(const std::string& text) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(text);
}

}  // namespace

int main(int argc, char** argv) {
  const usage::Program program{
      "drawings2lot",
      {"drawings2lot RESULTS.csv OUT.LOT TICKET DRAW HIGHEST"},
      "Makes the new lottery file OUT.LOT, TICKET numbers a ticket, DRAW drawn (6P: five and a\n"
      "power ball) from 1 to HIGHEST, holding the drawings of the results file RESULTS.csv.\n"};
  if (const int status = usage::AnswerHelpOrVersion(program, argc, argv); status >= 0) return status;
  if (argc != 6) return usage::WrongCommandLine(program, "takes five arguments");
  const std::string results = argv[1], out = argv[2];
  const std::string draw = argv[4];
  const bool powerBall = draw == "6P" || draw == "6p";
  const int ticketSize = WholeNumber(argv[3]);
  const int drawSize = powerBall ? 6 : WholeNumber(draw);
  const int highest = WholeNumber(argv[5]);
  const std::size_t slash = out.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : out.substr(0, slash + 1);
  const std::string name = out.substr(folder.size());
  // The builder's rules for a new lottery, name and shape alike.
  const std::string listed = lottery::ListedLotteryName(name);
  std::string fault;
  if (ticketSize < 0 || drawSize < 0 || highest < 0)
    fault = "TICKET, DRAW and HIGHEST are whole numbers (DRAW 6P: five and a power ball)";
  else if (listed == name || !lottery::UsableLotteryName(listed))
    fault = "\"" + name + "\" is no lottery file name: NAME.LOT, with no dot, slash or : * ? \" < > | in NAME";
  else
    fault = lottery::NewLotteryShapeFault(ticketSize, drawSize, highest);
  if (!fault.empty()) {
    std::fprintf(stderr, "drawings2lot: %s; nothing was written\n", dos::TerminalSafe(fault).c_str());
    return 1;
  }
  // Into a data folder (one with a lock file, or the settings file mkdata
  // lays out, should the lock file have been removed) only while no program
  // has it: one writer per folder. Any other folder is left without a lock file.
  dos::FolderLock lock;
  const std::string lockFolder = folder.empty() ? "." : folder;
  dos::DosServices probe;
  if (probe.FileProbe(lockFolder + "/" + dos::FolderLockFileName) == 1 ||
      probe.FileProbe(lockFolder + "/" + lottery::SettingsFileName) == 1) {
    std::string why;
    if (lock.Acquire(lockFolder, "drawings2lot", dos::LockMode::Exclusive, why) != dos::LockOutcome::Held) {
      std::fprintf(stderr, "drawings2lot: %s; nothing was written\n", dos::TerminalSafe(why).c_str());
      return 1;
    }
  }
  if (int error = lottery::WriteNewLotteryFile(out, ticketSize, drawSize, powerBall, highest); error != 0) {
    std::fprintf(stderr, "drawings2lot: cannot create %s: %s\n", dos::TerminalSafe(out).c_str(), std::strerror(error));
    return 1;
  }
  const dos::DateTime now = dos::DosServices().Now();
  const lottery::ImportRun run = lottery::ImportIntoLotteryFile(folder, name, results, {now.year, now.month, now.day});
  for (const std::string& line : lottery::RefusalLines(run.plan.refused))
    std::fprintf(stderr, "drawings2lot: %s %s\n", dos::TerminalSafe(results).c_str(), dos::TerminalSafe(line).c_str());
  if (!run.fault.empty()) {
    static_cast<void>(dos::RemoveFile(out));  // the file it created, holding nothing of use
    std::fprintf(stderr, "drawings2lot: %s\n", dos::TerminalSafe(run.fault).c_str());
    return 1;
  }
  std::printf("%s\n", dos::TerminalSafe(lottery::ImportSummary(name, run.plan)).c_str());
  // Rows it could not use are a fault of the input: said above, and the
  // exit status tells a script, though the file holds the rows that were good.
  return run.plan.refused.empty() ? 0 : 1;
}
