// numbfile: wires the real terminal and dos layer together and runs the
// lottery file builder.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "kits/dos/dos.h"
#include "kits/dos/printer.h"
#include "kits/sound_clip/audio_output.h"
#include "kits/terminal/terminal_face.h"
#include "kits/window_kit/window_kit.h"
#include "lottery/common/handover.h"
#include "lottery/numbfile/numbfile_app.h"

namespace {

std::string WorkingDirectory() {
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

}  // namespace

int main() {
  lottery::HandoverBlock block = lottery::DeserializeHandover(dos::TakeHandoverBlock());
  // Started on its own there is nothing to do: end before touching the terminal.
  if (block.commandWord != 1 && block.commandWord != 2) return 0;

  dos::DosServices dos;
  if (block.inDataDirectory == 0) {
    std::string started = WorkingDirectory();
    if (int error = dos.ChangeDirectory("lotto")) {
      std::fprintf(stderr,
                   "numbfile: cannot enter the data directory \"lotto\" in %s: %s. "
                   "Create it with: mkdata %s\n",
                   started.c_str(), std::strerror(error), started.c_str());
      return 1;
    }
  }

  std::string error;
  std::unique_ptr<term::TerminalFace> face = term::TerminalFace::Open(error);
  if (!face) {
    std::fprintf(stderr, "numbfile: %s\n", error.c_str());
    return 1;
  }
  dos.beforeStart = [&face] { face->PrepareHandOver(); };
  dos.afterFailedStart = [&face] { face->ResumeAfterFailedHandOver(); };

  kit::WindowKit kit(*face, *face);
  // The builder prints nothing and always beeps instead of playing clips.
  dos::MemoryPrinter printer;
  sound::SilentOutput audio;
  lottery::NumbfileApp app{{kit, dos, printer, audio}, block, {}};
  return lottery::RunNumbfile(app) == lottery::NumbfileExit::StartFailed ? 1 : 0;
}
