#pragma once
// The loaded lottery and its data file (name + ".LOT"): the reader that
// turns the item stream into LotteryData, and the two writer layouts (the
// analyser's full rewrite and the builder's new empty file).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lottery/common/notice_code.h"

namespace lottery {

// The 13-character value of a file name, strategy name or wheel size text
// while nothing is chosen.
inline constexpr std::string_view NoneMarker = "None         ";

inline constexpr int MaxNumbers = 104;   // highest number a lottery may use
inline constexpr int HistorySlots = 104; // stored drawings, slot 1 = newest
inline constexpr int MaxDrawSize = 11;   // numbers per drawing, power ball included
inline constexpr int MaxTicketSize = 7;  // numbers per ticket, power ball included
// The largest lottery file any reader takes: 104 drawings and the counts
// fit many times over; a larger one is damaged, and refused unread.
inline constexpr std::int64_t MaxLotteryFileBytes = 1 << 20;
// The analyser wheels 12, 14, 16 or 18 numbers; a lottery with fewer than
// the smallest wheel cannot be wheeled at all.
inline constexpr int SmallestWheel = 12;

struct LotteryData {
  std::string fileName{NoneMarker};  // 13 characters, blank padded, with ".LOT"
  std::int16_t ticketSize = 0;
  std::int16_t drawSize = 0;
  std::int16_t hasPowerBall = 0;
  std::int16_t highestNumber = 0;
  // Entry r: how many drawn numbers stood at Highest Hit rank r when posted.
  std::array<std::int16_t, MaxNumbers + 1> positionHits{};
  // Positions 1..highestNumber by positionHits, largest first, ties ascending.
  std::array<std::int16_t, MaxNumbers + 1> positionOrder{};
  // Slot 0 is the drawing being entered; 1 newest .. 104 oldest. 8 characters each.
  std::array<std::string, HistorySlots + 1> drawDates;
  // [slot][position 1..drawSize]; position 0 unused; 0 = no number.
  std::array<std::array<std::int16_t, MaxDrawSize + 1>, HistorySlots + 1> drawings{};

  LotteryData() { drawDates.fill(std::string(8, ' ')); }
};

// A name padded with blanks (or cut) to the 13 characters of a choice field.
std::string PadName(std::string_view name);
// "PICK6.LOT    " -> "PICK6.LOT": the name as it is used in a path.
std::string TrimmedName(std::string_view paddedName);
// The name a lottery file is listed under: its whole name without the final
// ".LOT" (in any case), so "A.B.LOT" is listed as "A.B", never as "A".
std::string ListedLotteryName(std::string_view nameOnDisk);
// The fileName of a listed lottery: the name and ".LOT", padded with blanks
// to 13 characters. A longer name is kept whole, so the file opened is
// always the one listed.
std::string LotteryFileName(std::string_view listedName);
// A lottery's name shortened to fit a field of `width` characters: a name
// that fits is kept (blanks after it dropped); a longer one loses its
// ".LOT" first, and when still too long keeps its start and its last few
// characters around a "~" ("CALIFORNIA_SUPERLOTTO" in 12: "CALIFOR~OTTO"),
// so two lotteries told apart by a number at the end stay apart.
std::string FittedLotteryName(std::string_view name, std::size_t width);

// Orders positionOrder from positionHits (stable, largest count first).
void DerivePositionOrder(LotteryData& data);

// The date the history editor gives an inserted line until it is corrected.
inline constexpr std::string_view PlaceholderDate = "--/--/--";

// Why history slot `slot` of `data` is no drawing a lottery file may hold,
// or "" when it holds one or is empty (every number 0). A drawing has all
// its numbers, its regular numbers distinct, and a date that is a real day
// under the suite's year rule; a line the history editor inserted and no one
// has corrected yet (PlaceholderDate) is let through as the editor left it.
// The numbers' range is the reader's to check.
std::string StoredDrawingFault(const LotteryData& data, int slot);

// Reads the item stream of a lottery file into `data`. Returns None on
// success or the notice to show (OlderFile for a damaged, short or
// empty file, a header beyond the limits or with more than its three items
// on the first line, a negative hit count, a drawn number outside
// 0..highestNumber, or a drawing StoredDrawingFault refuses). Fields read
// before the fault keep their new values; the rest keep their old ones. Slot
// 0 is left alone. `fault`, when given, says what was refused and on which
// line ("line 80: ...") whenever a complete file was refused for its content.
NoticeCode ParseLotteryFile(std::string_view content, LotteryData& data, std::string* fault = nullptr);

// Loads dataDrive + fileName. Returns None, LoadError when the file
// cannot be opened, or OlderFile when it cannot be read to its end.
NoticeCode LoadLotteryFile(const std::string& dataDrive, const std::string& fileName, LotteryData& data);

// The analyser's layout of the whole file.
std::string FormatLotteryFile(const LotteryData& data);
// Writes FormatLotteryFile to dataDrive + fileName, replacing the old file
// only once the new one is complete. 0 or an errno value.
int SaveLotteryFile(const std::string& dataDrive, const LotteryData& data);

// The builder's layout of a new, empty lottery file. With a power ball the
// draw size item is "6P" and every drawing line holds six zeros.
std::string FormatNewLotteryFile(int ticketSize, int drawSize, bool hasPowerBall, int highestNumber);
// Writes a new file at `path`; 0 or an errno value (EEXIST when it exists).
int WriteNewLotteryFile(const std::string& path, int ticketSize, int drawSize, bool hasPowerBall,
                        int highestNumber);

}  // namespace lottery
