// numbix: wires the real terminal, dos layer, printer and audio together and
// runs the analyser.
#include <memory>

#include "kits/dos/printer.h"
#include "kits/dos/program_start.h"
#include "kits/sound_clip/audio_output.h"
#include "kits/terminal/program_host.h"
#include "kits/usage/usage.h"
#include "lottery/common/handover.h"
#include "lottery/numbix/numbix_app.h"

int main(int argc, char** argv) {
  const usage::Program program = usage::ScreenProgram(
      "numbix", "Ballvane, the lottery number analyser, full screen on a terminal of 80 x 25 or more.\n");
  std::string dataOption;
  if (const int status = usage::ParseScreenProgram(program, argc, argv, dataOption); status >= 0) return status;
  lottery::HandoverBlock block = lottery::DeserializeHandover(dos::TakeHandoverBlock());
  term::ProgramHost host;
  host.UseDataOption(dataOption);
  if (!host.Start("numbix", "lotto", block.inDataDirectory != 0)) return 1;
  dos::SpoolPrinter printer(host.DataRoot());
  std::unique_ptr<sound::AudioOutput> audio = sound::OpenSystemAudio();
  // The state and screen buffer made by name: GCC 12 took the braces for
  // temporaries it then warned of as maybe not initialised (-O3).
  lottery::NumbixApp app{{host.Kit(), host.Dos(), printer, *audio}, lottery::NumbixState(), kit::SaveBuffer()};
  app.state.handover = block;
  app.state.recoveryReport = host.RecoveryReport();
  if (host.ReadOnlyFolder()) app.state.readOnlyReason = host.ReadOnlyReason();
  lottery::RunNumbix(app);
  return 0;
}
