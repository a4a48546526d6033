// numbix: wires the real terminal, dos layer, printer and audio together and
// runs the analyser.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "kits/dos/dos.h"
#include "kits/dos/printer.h"
#include "kits/sound_clip/audio_output.h"
#include "kits/terminal/terminal_face.h"
#include "kits/window_kit/window_kit.h"
#include "lottery/common/handover.h"
#include "lottery/numbix/numbix_app.h"

namespace {

std::string WorkingDirectory() {
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

}  // namespace

int main() {
  lottery::HandoverBlock block = lottery::DeserializeHandover(dos::TakeHandoverBlock());
  dos::DosServices dos;
  // Printouts go beside the data folders, into the directory the program
  // was started from (or, once inside, the data directory's parent).
  std::string started = WorkingDirectory();
  if (block.inDataDirectory == 0) {
    if (int error = dos.ChangeDirectory("lotto")) {
      std::fprintf(stderr,
                   "numbix: cannot enter the data directory \"lotto\" in %s: %s. "
                   "Create it with: mkdata %s\n",
                   started.c_str(), std::strerror(error), started.c_str());
      return 1;
    }
  } else {
    started += "/..";
  }

  std::string error;
  std::unique_ptr<term::TerminalFace> face = term::TerminalFace::Open(error);
  if (!face) {
    std::fprintf(stderr, "numbix: %s\n", error.c_str());
    return 1;
  }
  dos.beforeStart = [&face] { face->PrepareHandOver(); };
  dos.afterFailedStart = [&face] { face->ResumeAfterFailedHandOver(); };

  kit::WindowKit kit(*face, *face);
  kit.KitStart(5);
  dos::SpoolPrinter printer(started);
  std::unique_ptr<sound::AudioOutput> audio = sound::OpenSystemAudio();
  lottery::NumbixApp app{{kit, dos, printer, *audio}, {}, {}};
  app.state.handover = block;
  lottery::RunNumbix(app);
  return 0;
}
