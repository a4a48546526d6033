/*
 * Keeps scan counts on disk as plain text and brings them back into ScanTable. Reading and writing
 * both go row by row, then wheel by wheel, then by hits; the file carries no labels, so this
 * shared order is all that ties a count to its cell. ScanHistoryIO either writes the table out or
 * merges the file into it, working on a copy so that a refused file leaves the table unchanged.
 */
#include "lottery/analysis/scan_history.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "kits/dos/file_io.h"
#include "lottery/common/lottery_data.h"

namespace lottery {

namespace {

constexpr int FirstHit = 3;

// A ticket size under 3 gives 2, so loops from FirstHit do not run and no counts are expected; one
// above MaxTicketSize is held to that limit.
int LastHit(int ticketSize) { return std::clamp(ticketSize, FirstHit - 1, MaxTicketSize); }

int HitLimit(int hits) { return hits <= 4 ? 925 : 90; }

}  // namespace

std::string HistoryFileName(const std::string& dataDrive, const std::string& fileName) {
  return dataDrive + ListedLotteryName(TrimmedName(fileName)) + ".HIS";
}

std::string HistoryLineText(int value) {
  return (value < 0 ? std::to_string(value) : " " + std::to_string(value)) + " ";
}

HistoryResult ReadHistoryValues(const std::string& path, int ticketSize, std::vector<std::int16_t>& values) {
  values.clear();
  std::string content;
  int error = 0;
  if (!dos::ReadWholeFile(path, content, error, MaxHistoryFileBytes))
    return error == EFBIG ? HistoryResult{HistoryStatus::Damaged,
                                          "The scan history file is larger than any history - it was not used."}
                          : HistoryResult{HistoryStatus::Missing, "The scan history file cannot be read."};
  // A ticket size of 6 needs 7 * 4 * 4 = 112 counts.
  const std::size_t needed = static_cast<std::size_t>(ScanRows * WheelIndexes * std::max(LastHit(ticketSize) - 2, 0));
  const HistoryResult damaged{HistoryStatus::Damaged, "The scan history file is damaged - it was not used."};
  std::vector<std::int16_t> read;
  std::size_t pos = 0;
  auto isSpace = [](char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; };
  // Stops once enough counts are read, so text after the last one needed is not looked at.
  while (read.size() < needed) {
    while (pos < content.size() && isSpace(content[pos])) ++pos;
    if (pos >= content.size()) return damaged;
    bool negative = false;
    if (content[pos] == '-') {
      negative = true;
      ++pos;
    }
    long value = 0;
    std::size_t digits = 0;
    while (pos < content.size() && content[pos] >= '0' && content[pos] <= '9') {
      value = value * 10 + (content[pos++] - '0');
      ++digits;
      // Tested after each digit, so a long run of digits is refused before the value can overflow.
      if (value > 32767) return damaged;
    }
    // The minus sign is read only to be refused, even before a 0. A count must end at a blank, a
    // line end, a comma or the end of the file.
    if (digits == 0 || negative || (pos < content.size() && !isSpace(content[pos]) && content[pos] != ','))
      return damaged;
    if (pos < content.size() && content[pos] == ',') ++pos;
    read.push_back(static_cast<std::int16_t>(value));
  }
  // Filled only here, so on every earlier return the caller's list is empty, not half read.
  values = std::move(read);
  return {};
}

std::string ScanHistoryText(const ScanTable& table, int ticketSize) {
  std::string content;
  for (int row = 1; row <= ScanRows; ++row)
    for (int wheel = 1; wheel <= WheelIndexes; ++wheel)
      for (int hits = FirstHit; hits <= LastHit(ticketSize); ++hits) content += HistoryLineText(table.at(row, wheel, hits)) + "\r\n";
  return content;
}

HistoryResult ScanHistoryIO(AnalysisContext& state, int mode) {
  const std::string path = HistoryFileName(state.dataDrive, state.lottery.fileName);
  const int lastHit = LastHit(state.lottery.ticketSize);
  if (mode == 1) {
    if (dos::WriteFileAtomically(path, ScanHistoryText(state.scanTable, state.lottery.ticketSize)) != 0)
      return {HistoryStatus::WriteFailed, "The scan history file could not be written."};
    return {};
  }

  std::vector<std::int16_t> values;
  const HistoryResult read = ReadHistoryValues(path, state.lottery.ticketSize, values);
  if (!read.ok()) return read;
  ScanTable merged = state.scanTable;
  int halveColumn = 0;
  std::size_t next = 0;
  for (int row = 1; row <= ScanRows; ++row)
    for (int wheel = 1; wheel <= WheelIndexes; ++wheel)
      for (int hits = FirstHit; hits <= lastHit; ++hits) {
        // Added as int, so a sum over 32767 is seen before it is narrowed to the cell.
        const int sum = merged.at(row, wheel, hits) + values[next++];
        if (sum > 32767) return {HistoryStatus::Damaged, "The scan history file is damaged - it was not used."};
        merged.at(row, wheel, hits) = static_cast<std::int16_t>(sum);
        // A later cell over its limit replaces an earlier choice, so one column at most is halved,
        // across all rows and wheels.
        if (sum > HitLimit(hits)) halveColumn = hits;
      }
  if (halveColumn != 0)
    for (int row = 1; row <= ScanRows; ++row)
      for (int wheel = 1; wheel <= WheelIndexes; ++wheel) {
        auto& cell = merged.at(row, wheel, halveColumn);
        // Halves go to the even neighbour: 927 becomes 464 and 925 becomes 462.
        cell = static_cast<std::int16_t>(std::nearbyint(cell / 2.0));
      }
  state.scanTable = merged;
  return {};
}

}  // namespace lottery
