// The tracker's program starts.
#include "stock/tickex/tickex_app.h"
#include "kits/dos/dos_services.h"
#include "kits/window_kit/dialogs.h"

namespace stock {

bool StartStockProgram(TickexApp& app, const std::string& name) {
  app.handover.SetStocks(app.stocks);
  // The working directory is the data directory by now, so the started
  // program must not look for "stock" inside it.
  app.handover.inDataDirectory = 1;
  app.db.Close();
  app.kit().CloseAllWindows();
  std::string error = app.services.dos.StartProgram(name, SerializeHandover(app.handover));
  if (error.empty()) return true;
  kit::ShowFaultBox(app.kit(), "PROBLEM", error);
  return false;
}

}  // namespace stock
