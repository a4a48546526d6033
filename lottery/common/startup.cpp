#include "lottery/common/startup.h"

#include <cmath>

#include "kits/dos/dos_services.h"

namespace lottery {

BiasWeights BuildBiasWeights() {
  BiasWeights weights{};
  weights[0] = 1.0;  // slot 0 (a drawing not yet posted) is never counted
  for (int k = 1; k <= 104; ++k) weights[k] = k <= 5 ? 1.0 : 1.0 / std::log(static_cast<double>(k - 2));
  return weights;
}

std::string LocateDataDrive(dos::DosServices& dos, const std::function<void()>& showDiskBox) {
  for (;;) {
    const int current = dos.CurrentDrive();
    if (current >= 3) return "";
    if (dos.FileProbe("remaker.exe") == 1) return "";
    const int other = current == 1 ? 2 : 1;
    const std::string prefix = current == 1 ? "b:" : "a:";
    if (dos.DriveReady(other) == 0 && dos.FileProbe(prefix + "remaker.exe") == 1) return prefix;
    // The box waits for a key, so the search repeats only at the user's pace.
    showDiskBox();
  }
}

}  // namespace lottery
