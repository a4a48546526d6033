#include "lottery/analysis/scan_history.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "kits/dos/dos.h"
#include "lottery/common/lottery_data.h"

namespace lottery {

namespace {

constexpr int FirstHit = 3;

int LastHit(int ticketSize) { return std::clamp(ticketSize, FirstHit - 1, MaxTicketSize); }

// Hit columns of the printed table: 3, 4 and 5 always, 6 and 7 up to the ticket size.
int LastPrintedHit(int ticketSize) { return std::clamp(ticketSize, 5, MaxTicketSize); }

int HitLimit(int h) { return h <= 4 ? 925 : 90; }

const char* const RowLabels[ScanRows + 1] = {"",         "LOW +B  ", "LOW -B  ", "HIGH +B ",
                                              "HIGH -B ", "HOT     ", "SCAT +B ", "SCAT -B "};

const std::string V = "\xB3";  // vertical rule
const std::string H = "\xC4";  // horizontal rule

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

int ColumnWidth(int h) { return h <= 4 ? 15 : 11; }

// A rule: left end, 8 lines, a junction and the column's lines per column, right end.
std::string Rule(const char* left, const char* junction, const char* right, int lastHit) {
  std::string line = std::string(left) + Repeat(H, 8);
  for (int h = FirstHit; h <= lastHit; ++h) line += std::string(junction) + Repeat(H, ColumnWidth(h));
  return line + right + "\r\n";
}

// The count right-aligned in `width` digits; a wider number in full after "%".
std::string Field(int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) > width) return "%" + digits;
  return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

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
  const std::size_t needed = static_cast<std::size_t>(ScanRows * WheelIndexes * std::max(LastHit(ticketSize) - 2, 0));
  const HistoryResult damaged{HistoryStatus::Damaged, "The scan history file is damaged - it was not used."};
  std::vector<std::int16_t> read;
  std::size_t pos = 0;
  auto isSpace = [](char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; };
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
      if (value > 32767) return damaged;
    }
    if (digits == 0 || negative || (pos < content.size() && !isSpace(content[pos]) && content[pos] != ','))
      return damaged;
    if (pos < content.size() && content[pos] == ',') ++pos;
    read.push_back(static_cast<std::int16_t>(value));
  }
  values = std::move(read);
  return {};
}

std::string ScanHistoryText(const ScanTable& table, int ticketSize) {
  std::string content;
  for (int s = 1; s <= ScanRows; ++s)
    for (int w = 1; w <= WheelIndexes; ++w)
      for (int h = FirstHit; h <= LastHit(ticketSize); ++h) content += HistoryLineText(table.at(s, w, h)) + "\r\n";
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
  for (int s = 1; s <= ScanRows; ++s)
    for (int w = 1; w <= WheelIndexes; ++w)
      for (int h = FirstHit; h <= lastHit; ++h) {
        const int sum = merged.at(s, w, h) + values[next++];
        if (sum > 32767) return {HistoryStatus::Damaged, "The scan history file is damaged - it was not used."};
        merged.at(s, w, h) = static_cast<std::int16_t>(sum);
        if (sum > HitLimit(h)) halveColumn = h;
      }
  if (halveColumn != 0)
    for (int s = 1; s <= ScanRows; ++s)
      for (int w = 1; w <= WheelIndexes; ++w) {
        auto& cell = merged.at(s, w, halveColumn);
        cell = static_cast<std::int16_t>(std::nearbyint(cell / 2.0));
      }
  state.scanTable = merged;
  return {};
}

std::string ScanTablePrintout(const ScanTable& table, int ticketSize) {
  const int lastHit = LastPrintedHit(ticketSize);
  std::string out = "         " + V + " 3 WINNING #'S " + V + " 4 WINNING #'S " + V;
  for (int h = 5; h <= lastHit; ++h) out += std::to_string(h) + " WINNING #" + V;
  out += "\r\n";
  out += Rule("\xDA", "\xC5", "\xB4", lastHit);
  out += V + "WHL.SIZE" + V + " 12  14  16  18" + V + " 12  14  16  18" + V;
  for (int h = 5; h <= lastHit; ++h) out += "12 14 16 18" + V;
  out += "\r\n";
  const std::string separator = Rule("\xC3", "\xC5", "\xB4", lastHit);
  out += separator;
  out += V + "STRATEGY" + V;
  for (int h = FirstHit; h <= lastHit; ++h) out += std::string(static_cast<std::size_t>(ColumnWidth(h)), ' ') + V;
  out += "\r\n";
  out += separator;
  for (int s = 1; s <= ScanRows; ++s) {
    out += V + RowLabels[s] + V;
    for (int h = FirstHit; h <= lastHit; ++h) {
      const int width = h <= 4 ? 3 : 2;
      for (int w = 1; w <= WheelIndexes; ++w) {
        if (w > 1) out += ' ';
        out += Field(table.at(s, w, h), width);
      }
      out += V;
    }
    out += "\r\n";
    if (s < ScanRows) out += separator;
  }
  out += Rule("\xC0", "\xC1", "\xD9", lastHit);
  out += "\f\r\n";
  return out;
}

}  // namespace lottery
