#pragma once
// The operating-system services the programs rely on, in the shape the
// programs use them, behind one class a test can fake: working directory,
// file search and probe with DOS name matching (no regard to case), drives,
// the clock, starting a sibling program with a hand-over block. One fixed
// drive, C:, exists here.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kits/dos/date_time.h"

namespace dos {

inline constexpr int kAttrDirectory = 16;

struct FoundFile {
  std::string name;  // as stored on disk
  bool directory = false;
};

// Everything a program asks of the system that a test may want to fake.
class DosServices {
 public:
  virtual ~DosServices() = default;

  // 0 on success, otherwise an errno value.
  virtual int ChangeDirectory(const std::string& path);
  // Matches `pattern` ("*.lot", "a:*.lot", "PICK?.LOT") against the names
  // in its folder without regard to case, in a stable (sorted) order.
  // Directories are listed only when attributes include kAttrDirectory.
  virtual std::vector<FoundFile> FindFiles(const std::string& pattern, int attributes);
  // 1 file, 2 directory, 0 nothing, negative errno otherwise.
  virtual int FileProbe(const std::string& path);
  // 1 = A:, 2 = B:, 3 = C:. This platform has only C:.
  virtual int CurrentDrive();
  // 0 when a disk can be read, 15 when there is no such drive.
  virtual int DriveReady(int drive);
  virtual DateTime Now();

  // Starts the sibling program `name` (found by FindSuiteProgram: the
  // running program's own folder, then the suite's), with `block` as its hand-over block. Returns only when the
  // start failed, with a message saying why.
  virtual std::string StartProgram(const std::string& name, const std::vector<std::uint8_t>& block);
  // Run just before the process is replaced (the terminal hands over);
  // told whether the program is one of the suite's own (IsSuiteProgram).
  std::function<void(bool suiteProgram)> beforeStart;
  std::function<void()> afterFailedStart;
  // Asked first: a text refuses the start with that reason, nothing changed
  // (the data folder's lock could not be handed over).
  std::function<std::string()> startRefusal;
};

}  // namespace dos
