// The launcher: the defaults into the block, then the tracker.
#include "stock/launcher/launcher_app.h"

#include "kits/dos/dos_services.h"
#include "kits/window_kit/dialogs.h"
#include "stock/screens/stock_screen.h"

namespace stock {

// Shows any folder recovery report, reads the presets, packs their palette into a handover block
// and starts tickex with it, with a box for damaged presets or a failed start.
StockHandover LauncherBlock(const StockPresets& presets) {
  StockHandover block;
  block.palette = presets.Palette();
  block.inDataDirectory = 1;
  return block;
}

LauncherExit RunLauncher(kit::WindowKit& kit, dos::DosServices& dos, std::string folderRecoveryReport) {
  if (!folderRecoveryReport.empty()) {
    kit.ClearScreen(0x17);
    ShowFolderRecoveryReport(kit, folderRecoveryReport);
  }
  StockPresets presets;
  std::string error;
  // Damaged is the one result told to the user; whatever the result, the start below goes on with
  // what presets holds.
  if (ReadPresets(presets, error) == PresetsRead::Damaged) {
    kit.ClearScreen(0x17);
    kit::ShowFaultBox(kit, "DEFAULTS NOT USED", "The defaults cannot be read: " + error + ".",
                      "The tracker starts with the default colours; (M)odify Defaults writes the defaults anew.");
  }
  // An empty string means success, so the fault box and the final clearing are skipped.
  error = dos.StartProgram("tickex", SerializeHandover(LauncherBlock(presets)));
  if (error.empty()) return LauncherExit::Started;
  kit.ClearScreen(0x17);
  kit::ShowFaultBox(kit, "STOCK TRACKER", "The stock tracker cannot be started:", error);
  kit.ClearScreen(0x07);
  kit.Refresh();
  return LauncherExit::TrackerMissing;
}

}  // namespace stock
