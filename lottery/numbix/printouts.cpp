/*
 * Turns the stored drawings and the ranking in force into finished text, without touching the
 * screen or the printer. Columns are made by padding strings with blanks, so each field's width
 * decides where the next one starts. The popularity lines are built once by position and can be
 * shown in a list or joined into a print job, while the history goes straight to one string.
 * Arrays are read from index 1, and sizes from the data are clamped before they are used as
 * bounds.
 */
#include "lottery/numbix/printouts.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "kits/dos/date_text.h"

namespace lottery {

namespace {

// Pads `line` with blanks so the next text starts at `column` (from 1).
void PadTo(std::string& line, std::size_t column) {
  // A line already at or past the column is left alone, so nothing is cut and the next text
  // follows directly. Column 6 on an empty line gives five blanks.
  if (line.size() < column - 1) line.resize(column - 1, ' ');
}

// Sets an exact width: a shorter text is padded and a longer one is cut.
std::string LeftAligned(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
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
  // The larger of the two widths keeps LeftAligned from cutting a name longer than 13 characters.
  heading += LeftAligned(name, std::max<std::size_t>(name.size(), 13));
  PadTo(heading, 64);
  heading += date;

  std::string out = "\r\n" + heading + "\r\n\r\n";
  const int drawSize = std::clamp<int>(data.drawSize, 0, MaxDrawSize);
  // Each number takes four columns, so two blanks less per number keep the rows centred: 5 numbers
  // give 23 blanks and a 53-column line, 6 give 21 and 55.
  const std::string indent(static_cast<std::size_t>(std::max(33 - 2 * drawSize, 0)), ' ');
  for (int k = 1; k <= HistorySlots; ++k) {
    // A first number of 0 marks an unused slot and ends the list.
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
    const int number = ranked[i];
    const std::string numberText = number < 0 ? std::to_string(number) : " " + std::to_string(number);
    // The cut to 8 characters keeps the columns straight: a score of 0.30000000000000004 is listed
    // as " 0.30000".
    lines.push_back(LeftAligned(numberText, 4) + LeftAligned(ScoreText(scores[i]), 8));
  }
  return lines;
}

std::string PopularityPrintout(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out + PageBreak;
}

}  // namespace lottery
