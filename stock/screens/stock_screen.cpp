// The window helpers every stock program's screens share.
#include "stock/screens/stock_screen.h"

#include <cctype>
#include <utility>

#include "kits/window_kit/dialogs.h"

namespace stock {

void StockScreen::Open(kit::WindowNumber window, int left, int top, int right, int bottom, int frameCode, int attr,
                       std::string_view title) {
  // The window's number also picks its save buffer, so it must be below stock_windows::Count, and
  // Close must be given the same number to find that buffer.
  kit().OpenWindow(left, top, right, bottom, frameCode, static_cast<std::uint8_t>(attr), title,
                   saves[static_cast<size_t>(window.Value())], window);
}

void StockScreen::Close(kit::WindowNumber window) {
  // A window that is not open is passed over, so Close may be called without knowing whether it
  // was opened.
  if (kit().WindowOpen(window)) kit().CloseWindow(window, saves[static_cast<size_t>(window.Value())]);
}

void StockScreen::ClearAll() {
  kit().CloseAllWindows();
  kit().ClearScreen(0x17);
}

void ShowRecoveryReport(StockScreen& screen, std::string report) {
  if (report.empty()) return;
  // The cast keeps a character above 127 from reaching toupper as a negative value, which is
  // undefined.
  report[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(report[0])));
  kit::ShowFaultBox(screen.kit(), "INTERRUPTED CHANGE", report + ".");
}

void ShowFolderRecoveryReport(kit::WindowKit& kit, std::string& report) {
  if (report.empty()) return;
  // The exchange empties the caller's string as it hands over the text, so a second call stops at
  // the check above.
  kit::ShowFaultBox(kit, "INTERRUPTED CHANGE", std::exchange(report, {}));
}

void StartStockKit(kit::WindowKit& kit) {
  kit.KitStart(5);
  kit.SetKitOption(2, 1);
  kit.SetKitOption(12, 254);
  kit.MouseReset();
  kit.MouseHide();
}

void FreeMouse(StockScreen& screen) {
  kit::WindowKit& kit = screen.kit();
  // Eight mouse units to a character cell: 80 columns give 640, 25 rows give 200.
  kit.MouseLimitX(0, 80 * 8);
  kit.MouseLimitY(0, 25 * 8);
  kit.MouseShow();
}

}  // namespace stock
