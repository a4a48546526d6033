// numbix: wires the real terminal, dos layer, printer and audio together and
// runs the analyser.
#include <memory>

#include "kits/dos/printer.h"
#include "kits/sound_clip/audio_output.h"
#include "kits/terminal/program_host.h"
#include "lottery/common/handover.h"
#include "lottery/numbix/numbix_app.h"

int main() {
  lottery::HandoverBlock block = lottery::DeserializeHandover(dos::TakeHandoverBlock());
  term::ProgramHost host;
  if (!host.Start("numbix", "lotto", block.inDataDirectory != 0)) return 1;
  dos::SpoolPrinter printer(host.DataRoot());
  std::unique_ptr<sound::AudioOutput> audio = sound::OpenSystemAudio();
  lottery::NumbixApp app{{host.Kit(), host.Dos(), printer, *audio}, {}, {}};
  app.state.handover = block;
  app.state.recoveryReport = host.RecoveryReport();
  if (host.ReadOnlyFolder()) app.state.readOnlyReason = host.ReadOnlyReason();
  lottery::RunNumbix(app);
  return 0;
}
