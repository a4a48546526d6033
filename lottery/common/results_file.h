#pragma once
// Results files: the drawings a lottery or an open-data portal publishes as
// comma-separated text with a line of column names. The reader finds which
// column holds the draw date, which the regular numbers (one column each, or
// several in one column separated by blanks, bars or dashes) and which the
// extra ball ("Mega Ball", "Powerball", "Bonus", "Extra", ...), passes over
// the rest (multipliers and the like), and turns every row into a drawing
// as the lottery stores it, or says why it cannot.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lottery/common/draw_date.h"
#include "lottery/common/lottery_data.h"

namespace lottery {

// What a drawing of the lottery looks like.
struct LotteryShape {
  int drawSize = 0;  // numbers per drawing, the power ball included
  bool hasPowerBall = false;
  int highestNumber = 0;

  static LotteryShape Of(const LotteryData& data);
  int RegularCount() const { return hasPowerBall ? drawSize - 1 : drawSize; }
  // "5 of 69 and a power ball", "6 of 49".
  std::string Text() const;
};

enum class ColumnUse { Ignored, Date, Numbers, ExtraBall };

struct ResultsColumn {
  std::string name;  // as the first line writes it
  ColumnUse use = ColumnUse::Ignored;
};

struct ResultsRow {
  int line = 0;  // in the file, from 1
  DrawDate date;
  // Positions 1..drawSize as the lottery stores them (the power ball last).
  std::array<std::int16_t, MaxDrawSize + 1> numbers{};
  std::string refusal;  // why the row cannot be used; empty when it can

  bool Usable() const { return refusal.empty(); }
};

struct ResultsFile {
  std::string fault;  // why the whole file cannot be used; empty when it was read
  std::vector<ResultsColumn> columns;
  // The lottery's power ball is the last number of the numbers column(s),
  // there being no column of its own.
  bool ballFromNumbers = false;
  // The extra ball column is taken as the last number (a lottery without a
  // power ball that counts its bonus number among its numbers).
  bool extraAsLastNumber = false;
  std::vector<ResultsRow> rows;  // every row after the column names, in file order

  // One line per column the import takes: what it became.
  std::vector<std::string> Mapping(const LotteryShape& shape) const;
};

// "5 numbers and a power ball", "6 numbers": what one drawing holds.
std::string DrawnText(const LotteryShape& shape);

// The largest results file read (about a hundred thousand drawings).
inline constexpr std::size_t MaxResultsFileBytes = 16u << 20;

// Reads the text of a results file for a lottery of `shape`. Dates after
// `today` are refused.
ResultsFile ReadResultsFile(std::string_view text, const LotteryShape& shape, const DrawDate& today);

// "line 17: the number 70 is outside 1 to 69".
std::string RefusalText(const ResultsRow& row);

}  // namespace lottery
