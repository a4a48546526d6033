// folio: wires the real terminal and dos layer together and runs the
// portfolio manager.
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
#include "stock/folio/folio_app.h"

namespace {

std::string WorkingDirectory() {
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

}  // namespace

int main() {
  stock::StockHandover block;
  if (!stock::DeserializeHandover(dos::TakeHandoverBlock(), block)) {
    std::fprintf(stderr, "folio: the block handed over by the program that started it is damaged; "
                         "going on with an empty stock list.\n");
  }
  dos::DosServices dos;
  std::string started = WorkingDirectory();
  if (block.inDataDirectory == 0) {
    if (int error = dos.ChangeDirectory("stock")) {
      std::fprintf(stderr,
                   "folio: cannot enter the data directory \"stock\" in %s: %s. "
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
    std::fprintf(stderr, "folio: %s\n", error.c_str());
    return 1;
  }
  dos.beforeStart = [&face] { face->PrepareHandOver(); };
  dos.afterFailedStart = [&face] { face->ResumeAfterFailedHandOver(); };

  kit::WindowKit kit(*face, *face);
  dos::SpoolPrinter printer(started);
  stock::FolioApp app({kit, dos, printer}, block);
  stock::RunFolio(app);
  return 0;
}
