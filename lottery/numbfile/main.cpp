// numbfile: wires the real terminal and dos layer together and runs the
// lottery file builder.
#include "kits/dos/printer.h"
#include "kits/sound_clip/audio_output.h"
#include "kits/terminal/program_host.h"
#include "lottery/common/handover.h"
#include "lottery/numbfile/numbfile_app.h"

int main() {
  lottery::HandoverBlock block = lottery::DeserializeHandover(dos::TakeHandoverBlock());
  // Started on its own there is nothing to do: end before touching the terminal.
  if (block.commandWord != 1 && block.commandWord != 2) return 0;
  term::ProgramHost host;
  if (!host.Start("numbfile", "lotto", block.inDataDirectory != 0)) return 1;
  // The builder prints nothing and always beeps instead of playing clips.
  dos::MemoryPrinter printer;
  sound::SilentOutput audio;
  lottery::NumbfileApp app{{host.Kit(), host.Dos(), printer, audio}, block, {}};
  return lottery::RunNumbfile(app) == lottery::NumbfileExit::StartFailed ? 1 : 0;
}
