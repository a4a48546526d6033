#pragma once
// StockHandover: the block of values that travels between the tracker and
// the portfolio manager when one starts the other. The dos layer carries it
// as an opaque byte block; an empty block (a program started on its own)
// reads as a zeroed handover.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "stock/common/fixed_amount.h"
#include "stock/common/stock_files.h"

namespace stock {

inline constexpr int HandoverSlots = MaxStocks + 1;  // slots 0 to 44

struct StockHandover {
  // F0..F15 then B0..B15. Every colour of the stock screens that is not a
  // fixed number is Fi + Bj.
  std::array<std::int16_t, 32> palette{};
  std::array<std::string, HandoverSlots> names{};  // trailing blanks removed
  std::array<std::int16_t, HandoverSlots> headerRecords{};
  std::array<std::int16_t, HandoverSlots> headerRecordsCopy{};
  std::array<FixedAmount, HandoverSlots> lastCloses{};
  std::array<std::int16_t, HandoverSlots> longLengths{};
  std::array<std::int16_t, HandoverSlots> shortLengths{};
  std::array<std::int16_t, HandoverSlots> chordLengths{};
  std::array<std::int16_t, HandoverSlots> spareA{};
  std::array<std::int16_t, HandoverSlots> spareB{};
  std::int16_t inDataDirectory = 0;
  std::array<std::int16_t, HandoverSlots> firstRecords{};
  std::string tradingDate;
  std::int16_t count = 0;

  bool operator==(const StockHandover&) const = default;

  // Foreground Fi and background Bj. A palette that is all 0 (nobody filled
  // it) gives Fi = i and Bj = 16 * j.
  int Foreground(int i) const;
  int Background(int j) const;
  // Fi + Bj.
  int Colour(int foreground, int background) const { return Foreground(foreground) + Background(background); }

  // Fills the per-slot lists and the count from a loaded stock list (slots
  // beyond the count are cleared).
  void SetStocks(const StockList& list);
  // The stock list the lists describe.
  StockList Stocks() const;
};

std::vector<std::uint8_t> SerializeHandover(const StockHandover& handover);
// An empty block gives a zeroed handover and true; a block that is not a
// handover (wrong mark, cut short) gives a zeroed handover and false.
bool DeserializeHandover(const std::vector<std::uint8_t>& block, StockHandover& handover);

}  // namespace stock
