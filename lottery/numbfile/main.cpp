// numbfile: wires the real terminal and dos layer together and runs the
// lottery file builder.
#include "kits/dos/printer.h"
#include "kits/dos/program_start.h"
#include "kits/sound_clip/audio_output.h"
#include "kits/terminal/program_host.h"
#include "kits/usage/usage.h"
#include "lottery/common/handover.h"
#include "lottery/numbfile/numbfile_app.h"

int main(int argc, char** argv) {
  const usage::Program program{
      "numbfile", {"numbfile   (started by numbix)"},
      "The lottery file builder: builds a new lottery file or deletes one, started by the\n"
      "analyser's FILES > ADD and FILES > DELETE, and hands back to it.\n"};
  if (const int status = usage::AnswerHelpOrVersion(program, argc, argv); status >= 0) return status;
  if (argc > 1) return usage::WrongCommandLine(program, "takes no arguments");
  lottery::HandoverBlock block = lottery::DeserializeHandover(dos::TakeHandoverBlock());
  // Started on its own there is nothing to do: say so before touching the terminal.
  if (lottery::BuilderCommandOf(block) == lottery::BuilderCommand::None)
    return usage::WrongCommandLine(program,
                                   "started on its own there is nothing to do: start numbix, and build or delete a "
                                   "lottery with its FILES > ADD or FILES > DELETE");
  term::ProgramHost host;
  if (!host.Start("numbfile", "lotto", block.inDataDirectory != 0)) return 1;
  // The builder prints nothing and always beeps instead of playing clips.
  dos::MemoryPrinter printer;
  sound::SilentOutput audio;
  lottery::NumbfileApp app{{host.Kit(), host.Dos(), printer, audio}, block, {}};
  return lottery::RunNumbfile(app) == lottery::NumbfileExit::StartFailed ? 1 : 0;
}
