#pragma once
// Start-up helpers of the analyser: the recency weights and the search for
// the drive that holds the data files.
#include <array>
#include <functional>
#include <string>



namespace dos {
class DosServices;
}  // namespace dos

namespace lottery {

// Weight per history slot 1..104 (index 0 unused): 1.0 for slots 1..5, then
// 1 / ln(slot - 2), falling with age.
using BiasWeights = std::array<double, 105>;
BiasWeights BuildBiasWeights();

// The three lines of the box shown while the second program disk is missing.
inline constexpr const char* DiskBoxLines[3] = {
    "YOU HAVE PLACED THE PROGRAM ON  ", "TWO 360K DISKS.  THE OTHER DISK ", "IS NOT IN THE DRIVE."};

// The prefix of the data files: "" when the program runs from drive C: or
// later, or finds remaker.exe beside it; "a:" or "b:" when the other floppy
// holds it. Otherwise `showDiskBox` (which shows DiskBoxLines and waits for
// a key) runs and the search starts again, for as long as it takes.
std::string LocateDataDrive(dos::DosServices& dos, const std::function<void()>& showDiskBox);

}  // namespace lottery
