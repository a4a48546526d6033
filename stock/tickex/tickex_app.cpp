// The tracker's fault box and program starts.
#include "stock/tickex/tickex_app.h"

namespace stock {
namespace keys = kit::keys;
namespace win = tickex_windows;

void ShowFault(TickexApp& app, std::string_view line1, std::string_view line2) {
  kit::WindowKit& kit = app.kit();
  kit.EndControls();
  app.Open(win::Message, 6, 9, 75, 15, 53, 0x4E, " PROBLEM ");
  kit.PrintCentred(win::Message, 1, 0x4F, line1.substr(0, 66));
  kit.PrintCentred(win::Message, 2, 0x4F, line2.substr(0, 66));
  kit.PrintCentred(win::Message, 4, 0x4E, "Press any key to continue");
  kit.Beep();
  kit.WaitKey();
  app.Close(win::Message);
}

bool StartStockProgram(TickexApp& app, const std::string& name) {
  app.handover.SetStocks(app.stocks);
  // The working directory is the data directory by now, so the started
  // program must not look for "stock" inside it.
  app.handover.inDataDirectory = 1;
  app.db.Close();
  app.kit().CloseAllWindows();
  std::string error = app.services.dos.StartProgram(name, SerializeHandover(app.handover));
  if (error.empty()) return true;
  std::string second;
  if (error.size() > 66) {
    second = error.substr(66);
    error.resize(66);
  }
  ShowFault(app, error, second);
  return false;
}

}  // namespace stock
