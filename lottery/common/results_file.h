#pragma once
// Results files: the drawings a lottery or an open-data portal publishes as
// comma-separated text (kits/text/csv_records.h) with a line of column names
// in any of the languages of kits/text/header_words.h. The reader finds which
// column holds the draw date, which the regular numbers (one column each, or
// several in one column separated by blanks, bars or dashes) and which the
// extra ball ("Mega Ball", "Powerball", "Bonus", "Extra", ...), passes over
// the rest (multipliers and the like), and turns every row into a drawing
// as the lottery stores it, or says why it cannot. The dates are read in
// every form of kits/text/date_text.h; slashed dates month first unless a
// day above 12 shows the file puts the day first.
//
// Rows without column names are read in one shape, that of a large
// operator's files: GAME,MONTH,DAY,YEAR,N1,...,BALL[,MULTIPLIER], for a
// lottery with a power ball.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "kits/text/csv_records.h"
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

enum class ColumnUse { Ignored, Date, DatePart, Numbers, ExtraBall };

struct ResultsColumn {
  std::string name;  // as the first line writes it
  ColumnUse use = ColumnUse::Ignored;
};

// Why a row cannot be used, empty when it can: one pointer in the row, so
// that the usable rows (most of a large file) carry no string of their own.
// The text is never changed once made, so a copy shares it (a count in the
// same allocation): the many repeats of one drawing hold one text. The
// kind of the refusal ("date", "count", ...), so that a fault repeated on
// many rows is said once, is kept beside the text: always a word written in
// the code, so a view of it is kept.
class RowRefusal {
 public:
  RowRefusal() = default;
  RowRefusal(const RowRefusal& other) noexcept : text_(other.text_) { Hold(); }
  RowRefusal(RowRefusal&& other) noexcept : text_(other.text_) { other.text_ = nullptr; }
  RowRefusal& operator=(const RowRefusal& other) noexcept {
    if (text_ != other.text_) {
      Release();
      text_ = other.text_;
      Hold();
    }
    return *this;
  }
  RowRefusal& operator=(RowRefusal&& other) noexcept {
    if (this != &other) {
      Release();
      text_ = other.text_;
      other.text_ = nullptr;
    }
    return *this;
  }
  RowRefusal& operator=(std::string_view text) { return Set({}, text); }
  RowRefusal(std::string_view kind, std::string_view text) { Set(kind, text); }
  ~RowRefusal() { Release(); }

  bool empty() const { return !text_; }
  std::string_view View() const;
  std::string_view Kind() const;
  operator std::string_view() const { return View(); }
  friend bool operator==(const RowRefusal& a, std::string_view b) { return a.View() == b; }
  friend std::ostream& operator<<(std::ostream& out, const RowRefusal& r);

 private:
  struct Kept;  // the holders' count, the kind, the length, then the text
  RowRefusal& Set(std::string_view kind, std::string_view text);
  void Hold() noexcept;
  void Release() noexcept;
  Kept* text_ = nullptr;
};

struct ResultsRow {
  int line = 0;  // in the file, from 1
  DrawDate date;
  // Positions 1..drawSize as the lottery stores them (the power ball last).
  std::array<std::int16_t, MaxDrawSize + 1> numbers{};
  RowRefusal refusal;  // why the row cannot be used, and its kind; empty when it can

  bool Usable() const { return refusal.empty(); }
  std::string_view RefusalKind() const { return refusal.Kind(); }
  void Refuse(std::string_view kind, const std::string& text) { refusal = RowRefusal(kind, text); }
  // Refuses the row with a refusal already made, sharing its text.
  void Refuse(const RowRefusal& made) { refusal = made; }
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
  // The slashed dates put the day first (a first part above 12 showed it).
  bool dayFirst = false;
  // The rows had no column names and were read as GAME,MONTH,DAY,YEAR,...
  bool headerless = false;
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
// The same over a text read in pieces (a file read a chunk at a time): it is
// passed over a few times, never held whole.
ResultsFile ReadResultsFile(text::TextSource& text, const LotteryShape& shape, const DrawDate& today);

// "line 17: the number 70 is outside 1 to 69".
std::string RefusalText(const ResultsRow& row);

// The refusals of `rows` for the user: one line per kind of fault, a fault
// of many rows with its count and first line ("150 rows: the date
// \"30-Dec-2026\" cannot be read (first at line 2)").
std::vector<std::string> RefusalLines(const std::vector<ResultsRow>& rows);

}  // namespace lottery
