#pragma once
// marketeer, the launcher of the stock programs: it reads the defaults of
// the stock folder, fills the colours and the data folder flag of the block
// the stock programs hand each other, and starts the tracker with it.
#include <string>

#include "kits/window_kit/window_kit.h"
#include "stock/common/presets.h"
#include "stock/common/stock_handover.h"

namespace dos {
class DosServices;
}  // namespace dos

namespace stock {

// The block the tracker starts with: the palette of `presets`, the working
// directory already the stock folder, nothing else.
StockHandover LauncherBlock(const StockPresets& presets);

enum class LauncherExit {
  Started,         // tickex was started in the launcher's place (only seen by tests)
  TrackerMissing,  // tickex could not be started; the user was told, the screen cleared
};

// Expects the working directory to be the stock folder. What taking the
// folder's lock finished at start-up (`folderRecoveryReport`, FolderLock::
// RecoveryReport) is said in a box, as the stock programs say it: the
// tracker, handed the lock, finds nothing left to finish. A damaged
// presets.cfg is said in a box and the defaults are used.
LauncherExit RunLauncher(kit::WindowKit& kit, dos::DosServices& dos, std::string folderRecoveryReport = {});

}  // namespace stock
