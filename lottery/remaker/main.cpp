// remaker: with no arguments the full-screen converter in the lottery data
// folder (started by numbix with its hand-over block, or from a shell);
// with DATADIR NAME.LOT FILE the import for scripts, without a terminal.
#include <cstdio>
#include <cstring>
#include <string>

#include "kits/dos/printer.h"
#include "kits/dos/program_start.h"
#include "kits/sound_clip/audio_output.h"
#include "kits/terminal/program_host.h"
#include "kits/dos/terminal_text.h"
#include "kits/usage/usage.h"
#include "lottery/common/handover.h"
#include "lottery/remaker/command_line.h"
#include "lottery/remaker/remaker_app.h"

int main(int argc, char** argv) {
  const usage::Program program{
      "remaker",
      {"remaker [--data DIR]", "remaker DATADIR NAME.LOT FILE"},
      "The lottery file converter: full screen, it lists the lottery files, converts older ones\n"
      "into today's layout and imports a results file after a preview (started by numbix's\n"
      "UTILITIES > FILE CONVERSION, or from a shell in a data folder). With DATADIR NAME.LOT FILE it\n"
      "imports the new drawings of the results FILE into DATADIR/lotto/NAME.LOT without a terminal\n"
      "and prints one summary line (exit 0 imported or nothing new, 1 refused).\n"};
  if (const int status = usage::AnswerHelpOrVersion(program, argc, argv); status >= 0) return status;
  std::string dataOption;
  if (argc > 1 && std::strncmp(argv[1], "--data", 6) == 0) {
    if (const int status = usage::ParseScreenProgram(program, argc, argv, dataOption); status >= 0) return status;
  } else if (argc == 4) {
    const dos::DateTime now = dos::DosServices().Now();
    const lottery::CommandOutcome outcome =
        lottery::RunImportCommand(argv[1], argv[2], argv[3], {now.year, now.month, now.day});
    // Names from the arguments and the files reach the terminal with their
    // control characters shown as '?'.
    for (const std::string& line : outcome.errors)
      std::fprintf(stderr, "remaker: %s\n", dos::TerminalSafe(line).c_str());
    if (!outcome.summary.empty()) std::printf("%s\n", dos::TerminalSafe(outcome.summary).c_str());
    return outcome.status;
  } else if (argc != 1) {
    return usage::WrongCommandLine(program, "takes no arguments, --data DIR, or DATADIR NAME.LOT FILE");
  }
  const std::vector<std::uint8_t> bytes = dos::TakeHandoverBlock();
  const lottery::HandoverBlock block = lottery::DeserializeHandover(bytes);
  term::ProgramHost host;
  host.UseDataOption(dataOption);
  if (!host.Start("remaker", "lotto", block.inDataDirectory != 0)) return 1;
  // The converter prints nothing and plays nothing.
  dos::MemoryPrinter printer;
  sound::SilentOutput audio;
  lottery::RemakerApp app{{{host.Kit(), host.Dos(), printer, audio}, block, {}}, bytes.empty(),
                          host.ReadOnlyFolder() ? host.ReadOnlyReason() : std::string()};
  return lottery::RunRemaker(app) == lottery::RemakerExit::StartFailed ? 1 : 0;
}
