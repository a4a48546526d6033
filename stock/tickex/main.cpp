// tickex: wires the real terminal, dos layer and printer together and runs
// the stock tracker.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "kits/dos/dos.h"
#include "kits/dos/printer.h"
#include "kits/terminal/terminal_face.h"
#include "kits/window_kit/window_kit.h"
#include "stock/common/stock_handover.h"
#include "stock/tickex/tickex_app.h"

namespace {

std::string WorkingDirectory() {
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

}  // namespace

int main() {
  stock::StockHandover handover;
  if (!stock::DeserializeHandover(dos::TakeHandoverBlock(), handover))
    std::fprintf(stderr, "tickex: the hand-over block was not understood; starting afresh\n");
  dos::DosServices dos;
  std::string started = WorkingDirectory();
  if (handover.inDataDirectory == 0) {
    if (int error = dos.ChangeDirectory("stock")) {
      std::fprintf(stderr,
                   "tickex: cannot enter the data directory \"stock\" in %s: %s. "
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
    std::fprintf(stderr, "tickex: %s\n", error.c_str());
    return 1;
  }
  dos.beforeStart = [&face] { face->PrepareHandOver(); };
  dos.afterFailedStart = [&face] { face->ResumeAfterFailedHandOver(); };

  kit::WindowKit kit(*face, *face);
  kit.KitStart(5);
  dos::SpoolPrinter printer(started);
  stock::TickexApp app(stock::StockServices{kit, dos, printer});
  app.handover = handover;
  stock::TickexExit exit = stock::TrackerMenu(app);
  return exit == stock::TickexExit::DataError ? 1 : 0;
}
