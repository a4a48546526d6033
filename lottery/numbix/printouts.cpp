/*
 * Builds complete print jobs as strings and leaves the sending to the callers. Small helpers pad,
 * align and rule the text by counting characters, which works because each code page 437 character
 * is one byte. The history and the scan table are laid out in fixed columns, so their widths
 * depend on each other. Stored drawings, rankings, table rows and list entries are all counted
 * from 1.
 */
#include "lottery/numbix/printouts.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>

#include "kits/dos/date_text.h"

namespace lottery {

namespace {

// Pads `line` with blanks so the next text starts at `column` (from 1).
void PadTo(std::string& line, std::size_t column) {
  // Only ever lengthens: a line already past the column stays as it is and the next text follows
  // directly. The column must be at least 1, as the subtraction is unsigned.
  if (line.size() < column - 1) line.resize(column - 1, ' ');
}

std::string LeftAligned(std::string text, std::size_t width) {
  // Resizing cuts as well as pads, so the result has exactly `width` characters.
  text.resize(width, ' ');
  return text;
}

constexpr int FirstHit = 3;

// Hit columns of the printed table: 3, 4 and 5 always, 6 and 7 up to the ticket size.
int LastPrintedHit(int ticketSize) { return std::clamp(ticketSize, 5, MaxTicketSize); }

const std::string V = "\xB3";  // vertical rule
const std::string H = "\xC4";  // horizontal rule

std::string Repeat(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

// Four counts with three blanks between them: 4 * 3 + 3 = 15 for three-digit cells, 4 * 2 + 3 = 11
// for two-digit cells.
int ColumnWidth(int hits) { return hits <= 4 ? 15 : 11; }

// A rule: left end, 8 lines, a junction and the column's lines per column, right end.
std::string Rule(const char* left, const char* junction, const char* right, int lastHit) {
  std::string line = std::string(left) + Repeat(H, 8);
  for (int hits = FirstHit; hits <= lastHit; ++hits) line += std::string(junction) + Repeat(H, ColumnWidth(hits));
  return line + right + "\r\n";
}

// The count right-aligned in `width` digits; a wider number in full after "%".
std::string Field(int value, int width) {
  std::string digits = std::to_string(value);
  // With width 3, 7 becomes "  7" and 1234 becomes "%1234", which pushes the rest of its row to
  // the right but loses no digits.
  if (static_cast<int>(digits.size()) > width) return "%" + digits;
  return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

}  // namespace

std::string HistoryPrintout(const LotteryData& data, const dos::DateTime& now) {
  char time[32];
  char date[32];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.hour, now.minute, now.second);
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", now.month, now.day, now.year);
  std::string heading;
  PadTo(heading, 6);
  heading += time;
  PadTo(heading, 20);
  heading += "Ballvane History - ";
  PadTo(heading, 44);
  // The name has the columns up to the date, less one blank.
  const std::string name = FittedLotteryName(data.fileName, 19);
  // The larger of the two widths keeps a name longer than 13 characters from being cut by the
  // alignment.
  heading += LeftAligned(name, std::max<std::size_t>(name.size(), 13));
  PadTo(heading, 64);
  heading += date;

  std::string out = "\r\n" + heading + "\r\n\r\n";
  const int drawSize = std::clamp<int>(data.drawSize, 0, MaxDrawSize);
  // Each number adds 4 columns and takes 2 from the indent, so the rows stay centred on the same
  // column. Five numbers give an indent of 23 and a row of 30, six give 21 and 34, and both have
  // their middle at 38.
  const std::string indent(static_cast<std::size_t>(std::max(33 - 2 * drawSize, 0)), ' ');
  for (int k = 1; k <= HistorySlots; ++k) {
    // A slot whose first number is 0 counts as empty and ends the list, so drawings must be stored
    // without gaps from slot 1.
    if (data.drawings[k][1] == 0) break;
    std::string line = indent + LeftAligned(dos::DateAsTyped(data.drawDates[k]), 8) + "  ";
    char cell[16];
    for (int j = 1; j <= drawSize; ++j) {
      std::snprintf(cell, sizeof cell, "  %2d", data.drawings[k][j]);
      line += cell;
    }
    out += line + "\r\n";
    if (k == 55) out += PageBreak;
  }
  out += PageBreak;
  return out;
}

std::string ScoreText(double score) {
  char digits[64];
  // to_chars writes no terminating zero, so the text is taken up to the returned end pointer.
  const auto end = std::to_chars(digits, digits + sizeof digits, score).ptr;
  std::string text(digits, end);
  return score < 0 ? text : " " + text;
}

std::vector<std::string> PopularityLines(const NumbixState& state, int kind) {
  const auto& ranked = kind == 1 ? state.analysis.rankedPowerBalls : state.analysis.rankedNumbers;
  const auto& scores = kind == 1 ? state.analysis.powerBallScores : state.analysis.numberScores;
  const int n = std::clamp<int>(state.lottery.highestNumber, 0, MaxNumbers);
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) {
    // The number and its score are both read at ranking position i; the score is not looked up by
    // the number.
    const int number = ranked[i];
    const std::string numberText = number < 0 ? std::to_string(number) : " " + std::to_string(number);
    // Number 7 with score 2.5 gives " 7  " and " 2.5    ". A third is cut to " 0.33333".
    lines.push_back(LeftAligned(numberText, 4) + LeftAligned(ScoreText(scores[i]), 8));
  }
  return lines;
}

std::string PopularityPrintout(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out + PageBreak;
}

std::string WinningTicketsPrintout(const ScanResult& result) {
  std::string out;
  for (int hits = 3; hits <= MaxTicketSize; ++hits) {
    // Hit counts without winners get no heading, so a scan without winners gives an empty text.
    if (result.winningLines[hits].empty()) continue;
    out += "Tickets with  " + std::to_string(hits) + "  Winning Numbers\r\n";
    for (const auto& line : result.winningLines[hits]) out += line + "\r\n";
  }
  return out;
}

std::string ScanTablePrintout(const ScanTable& table, int ticketSize) {
  const int lastHit = LastPrintedHit(ticketSize);
  // The nine blanks stand over the left rule and the eight-character label column.
  std::string out = "         " + V + " 3 WINNING #'S " + V + " 4 WINNING #'S " + V;
  for (int hits = 5; hits <= lastHit; ++hits) out += std::to_string(hits) + " WINNING #" + V;
  out += "\r\n";
  out += Rule("\xDA", "\xC5", "\xB4", lastHit);
  out += V + "WHL.SIZE" + V + " 12  14  16  18" + V + " 12  14  16  18" + V;
  for (int hits = 5; hits <= lastHit; ++hits) out += "12 14 16 18" + V;
  out += "\r\n";
  const std::string separator = Rule("\xC3", "\xC5", "\xB4", lastHit);
  out += separator;
  out += V + "STRATEGY" + V;
  for (int hits = FirstHit; hits <= lastHit; ++hits) out += std::string(static_cast<std::size_t>(ColumnWidth(hits)), ' ') + V;
  out += "\r\n";
  out += separator;
  for (int row = 1; row <= ScanRows; ++row) {
    out += V + ScanRowLabel(row) + V;
    for (int hits = FirstHit; hits <= lastHit; ++hits) {
      // These widths must agree with ColumnWidth, or the cells no longer meet the vertical rules.
      const int width = hits <= 4 ? 3 : 2;
      for (int wheel = 1; wheel <= WheelIndexes; ++wheel) {
        if (wheel > 1) out += ' ';
        out += Field(table.at(row, wheel, hits), width);
      }
      out += V;
    }
    out += "\r\n";
    // The last row gets no separator because the bottom rule closes the table.
    if (row < ScanRows) out += separator;
  }
  out += Rule("\xC0", "\xC1", "\xD9", lastHit);
  out += "\f\r\n";
  return out;
}

std::string TicketsPrintout(const TicketList& list, const std::vector<int>& marked, const dos::DateTime& now) {
  // Nothing marked gives an empty text, without even the date heading.
  if (marked.empty()) return "";
  char date[32];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", now.month, now.day, now.year);
  std::string out = std::string("TICKETS SELECTED ON ") + date + "\r\n\r\n";
  // The entry each ticket line was printed with numbers under.
  std::map<std::string, int> printed;
  for (const int entry : marked) {
    if (entry < 1 || entry > static_cast<int>(list.entries.size())) continue;
    const std::size_t i = static_cast<std::size_t>(entry - 1);
    // emplace keeps the first entry for equal numbers. If 4 and 9 are the same ticket and both are
    // marked, 9 finds 4 in the map and prints " same as #4".
    auto [at, isNew] = printed.emplace(list.lines[i], entry);
    out += TicketEntryLabel(i + 1) + (isNew ? list.lines[i] : " same as #" + std::to_string(at->second)) + "\r\n";
  }
  out += "\r\n\f\r\n";
  return out;
}

}  // namespace lottery
