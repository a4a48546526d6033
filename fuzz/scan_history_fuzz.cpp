// Scan history files: the reader and the merge into the scan table. A file
// that is read must give exactly the counts due, each in 0..32767; a merge
// that is refused must leave the table as it was, and one that succeeds must
// leave no cell negative.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "lottery/analysis/analysis_types.h"
#include "lottery/analysis/scan_history.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFile file("FZ.HIS");
  fuzz::InputCursor input(data, size);
  // First byte: the ticket size (a damaged lottery may hold any); second: the
  // value every cell of the table holds before the merge.
  const int ticketSize = static_cast<int>(input.Byte() % 10) - 1;
  const auto start = static_cast<std::int16_t>(input.Byte() * 128);
  file.Write(input.Rest());

  std::vector<std::int16_t> values;
  const lottery::HistoryResult read = lottery::ReadHistoryValues(file.Path(), ticketSize, values);
  if (read.ok()) {
    const int hits = std::max(std::min(ticketSize, lottery::MaxTicketSize) - 2, 0);
    if (values.size() != static_cast<std::size_t>(lottery::ScanRows * lottery::WheelIndexes * hits)) std::abort();
    for (std::int16_t v : values)
      if (v < 0) std::abort();
  } else if (!values.empty() || read.message.empty()) {
    std::abort();
  }

  lottery::AnalysisContext state;
  state.dataDrive = file.Folder();
  state.lottery.fileName = lottery::PadName("FZ.LOT");
  state.lottery.ticketSize = static_cast<std::int16_t>(ticketSize);
  for (auto& row : state.scanTable.cells)
    for (auto& wheel : row)
      for (auto& cell : wheel) cell = start;
  const lottery::ScanTable before = state.scanTable;
  const lottery::HistoryResult merged = lottery::ScanHistoryIO(state, 0);
  if (merged.ok() && !read.ok()) std::abort();
  if (!merged.ok()) {
    if (!(state.scanTable == before)) std::abort();
  } else {
    for (const auto& row : state.scanTable.cells)
      for (const auto& wheel : row)
        for (std::int16_t cell : wheel)
          if (cell < 0) std::abort();
  }
  return 0;
}
