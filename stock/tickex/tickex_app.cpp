// The tracker's window helpers, fault box and program starts.
#include "stock/tickex/tickex_app.h"

namespace stock {
namespace keys = kit::keys;
namespace win = tickex_windows;

void TickexApp::Open(int window, int left, int top, int right, int bottom, int frameCode, int attr,
                     std::string_view title) {
  kit().OpenWindow(left, top, right, bottom, frameCode, static_cast<std::uint8_t>(attr), title,
                   saves[static_cast<size_t>(window)], window);
}

void TickexApp::Close(int window) {
  if (kit().WindowOpen(window)) kit().CloseWindow(window, saves[static_cast<size_t>(window)]);
}

void TickexApp::ClearAll() {
  kit().CloseAllWindows();
  kit().ClearScreen(0x17);
}

void FreeMouse(TickexApp& app) {
  kit::WindowKit& kit = app.kit();
  kit.MouseLimitX(0, 80 * 8);
  kit.MouseLimitY(0, 25 * 8);
  kit.MouseShow();
}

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
