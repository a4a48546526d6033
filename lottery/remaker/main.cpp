// remaker: with no arguments the full-screen converter in the lottery data
// folder (started by numbix with its hand-over block, or from a shell);
// with DATADIR NAME.LOT FILE the import for scripts, without a terminal.
#include <cstdio>
#include <string>

#include "kits/dos/printer.h"
#include "kits/sound_clip/audio_output.h"
#include "kits/terminal/program_host.h"
#include "kits/dos/terminal_text.h"
#include "lottery/common/handover.h"
#include "lottery/remaker/command_line.h"
#include "lottery/remaker/remaker_app.h"

int main(int argc, char** argv) {
  if (argc == 4) {
    const dos::DateTime now = dos::DosServices().Now();
    const lottery::CommandOutcome outcome =
        lottery::RunImportCommand(argv[1], argv[2], argv[3], {now.year, now.month, now.day});
    // Names from the arguments and the files reach the terminal with their
    // control characters shown as '?'.
    for (const std::string& line : outcome.errors)
      std::fprintf(stderr, "remaker: %s\n", dos::TerminalSafe(line).c_str());
    if (!outcome.summary.empty()) std::printf("%s\n", dos::TerminalSafe(outcome.summary).c_str());
    return outcome.status;
  }
  if (argc != 1) {
    std::fprintf(stderr,
                 "usage: remaker                      the converter in ./lotto, full screen\n"
                 "       remaker DATADIR NAME.LOT FILE  imports the new drawings of results FILE into NAME.LOT\n");
    return 2;
  }
  const std::vector<std::uint8_t> bytes = dos::TakeHandoverBlock();
  const lottery::HandoverBlock block = lottery::DeserializeHandover(bytes);
  term::ProgramHost host;
  if (!host.Start("remaker", "lotto", block.inDataDirectory != 0)) return 1;
  // The converter prints nothing and plays nothing.
  dos::MemoryPrinter printer;
  sound::SilentOutput audio;
  lottery::RemakerApp app{{{host.Kit(), host.Dos(), printer, audio}, block, {}}, bytes.empty(),
                          host.ReadOnlyFolder() ? host.ReadOnlyReason() : std::string()};
  return lottery::RunRemaker(app) == lottery::RemakerExit::StartFailed ? 1 : 0;
}
