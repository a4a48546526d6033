#pragma once
// The scan history file (the lottery's name + ".HIS"): one count per line
// for strategy row 1..7, wheel index 1..4, number of hits 3..ticketSize,
// merged into and written from ScanTable.
#include <cstdint>
#include <string>
#include <vector>

#include "lottery/analysis/analysis_types.h"

namespace lottery {

// dataDrive + the file name without its ".LOT" + ".HIS".
std::string HistoryFileName(const std::string& dataDrive, const std::string& fileName);

enum class HistoryStatus { Ok, Missing, Damaged, WriteFailed };

struct HistoryResult {
  HistoryStatus status = HistoryStatus::Ok;
  std::string message;  // for the screen when status is not Ok
  bool ok() const { return status == HistoryStatus::Ok; }
};

// The largest history file any reader takes: its at most 140 counts of a
// few characters each fit many times over.
inline constexpr std::int64_t MaxHistoryFileBytes = 64 * 1024;

// The 7 x 4 x (ticketSize - 2) counts of a history file in file order. A
// file that is short, holds something other than a count where one is due,
// or a count outside 0..32767 is Damaged; nothing is returned then.
HistoryResult ReadHistoryValues(const std::string& path, int ticketSize, std::vector<std::int16_t>& values);

// mode 0: adds the history file to ScanTable, then halves the one winning
// count column whose cell last passed its limit (925 for 3 and 4 winning
// numbers, 90 for more) in file order, halves going to the even neighbour.
// A damaged file, or one whose counts would overflow a cell, is refused:
// ScanTable stays as it was.
// mode 1: writes ScanTable to the file (" 12 " per line), replacing it only
// once the new file is complete.
HistoryResult ScanHistoryIO(AnalysisContext& state, int mode);

// The history file's text for `table`: every cell in file order, one per line.
std::string ScanHistoryText(const ScanTable& table, int ticketSize);

// The number as a text file holds it: blank or minus sign, digits, blank.
std::string HistoryLineText(int value);

}  // namespace lottery
