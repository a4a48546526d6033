// Quit: hands the block back to the tracker, which starts in its place.
#include "kits/window_kit/dialogs.h"
#include "kits/dos/dos_services.h"
#include "stock/folio/folio_app.h"

namespace stock {

bool QuitToTracker(FolioApp& app) {
  app.kit().CloseAllWindows();
  // This program always runs inside the data folder, so the tracker must
  // not look for "stock" below it.
  StockHandover block = app.handover;
  block.inDataDirectory = 1;
  std::string error = app.services.dos.StartProgram("tickex", SerializeHandover(block));
  if (error.empty()) return true;
  kit::ShowFaultBox(app.kit(), "QUIT", "The stock tracker cannot be started:", error);
  return false;
}

}  // namespace stock
