/*
 * Flattens a handover into one byte block and rebuilds it, moves a stock list in and out of the
 * per-slot arrays, and resolves palette entries to colours. The block carries no field names or
 * array lengths, so SerializeHandover and DeserializeHandover must visit the same fields in the
 * same order. SetStocks and Stocks both work on slots 1 to count and leave slot 0 at its default.
 */
#include "stock/common/stock_handover.h"

#include <algorithm>
#include <string_view>

#include "kits/dos/le_bytes.h"

namespace stock {

namespace {

constexpr std::uint8_t kMark[4] = {'S', 'H', 'O', '1'};

void PutText(dos::ByteWriter& w, const std::string& s) {
  // The length travels in 16 bits, so a longer text is cut to fit: 70000 bytes are stored as
  // 65535.
  const std::size_t n = std::min<std::size_t>(s.size(), 0xFFFF);
  w.U16(static_cast<std::uint16_t>(n));
  w.Bytes(std::string_view(s).substr(0, n));
}

std::string TakeText(dos::ByteReader& r) { return std::string(r.Bytes(r.U16())); }

template <std::size_t N>
void PutList(dos::ByteWriter& w, const std::array<std::int16_t, N>& list) {
  for (std::int16_t v : list) w.I16(v);
}

template <std::size_t N>
void TakeList(dos::ByteReader& r, std::array<std::int16_t, N>& list) {
  for (std::int16_t& v : list) v = r.I16();
}

// A single non-zero entry makes the whole palette count as filled, and its remaining zeros are
// then used as real values.
bool PaletteUnset(const std::array<std::int16_t, 32>& palette) {
  return std::all_of(palette.begin(), palette.end(), [](std::int16_t v) { return v == 0; });
}

}  // namespace

int StockHandover::Foreground(int i) const {
  if (i < 0 || i > 15) return 0;
  return PaletteUnset(palette) ? i : palette[i];
}

int StockHandover::Background(int j) const {
  if (j < 0 || j > 15) return 0;
  return PaletteUnset(palette) ? 16 * j : palette[16 + j];
}

void StockHandover::SetStocks(const StockList& list) {
  // Supplies the defaults for the stock fields only; palette, spare lists, trading date and
  // inDataDirectory keep their values.
  StockHandover cleared;
  names = cleared.names;
  headerRecords = headerRecordsCopy = longLengths = shortLengths = chordLengths = firstRecords = cleared.firstRecords;
  lastCloses = cleared.lastCloses;
  // Clamped before narrowing, which also keeps the loop inside the arrays.
  count = static_cast<std::int16_t>(std::clamp(list.count, 0, MaxStocks));
  for (int i = 1; i <= count; ++i) {
    const StockSlot& s = list.slots[i];
    names[i] = s.name;
    headerRecords[i] = headerRecordsCopy[i] = static_cast<std::int16_t>(s.headerRecord);
    lastCloses[i] = s.lastClose;
    longLengths[i] = static_cast<std::int16_t>(s.longLength);
    shortLengths[i] = static_cast<std::int16_t>(s.shortLength);
    chordLengths[i] = static_cast<std::int16_t>(s.chordLength);
    firstRecords[i] = static_cast<std::int16_t>(s.firstRecord);
  }
}

StockList StockHandover::Stocks() const {
  StockList list;
  // The count is a public field that may hold anything, so it is clamped again: 50 becomes 44.
  list.count = std::clamp<int>(count, 0, MaxStocks);
  for (int i = 1; i <= list.count; ++i) {
    StockSlot& s = list.slots[i];
    s.headerRecord = headerRecords[i];
    s.name = names[i];
    s.lastClose = lastCloses[i];
    s.longLength = longLengths[i];
    s.shortLength = shortLengths[i];
    s.chordLength = chordLengths[i];
    s.firstRecord = firstRecords[i];
  }
  return list;
}

std::vector<std::uint8_t> SerializeHandover(const StockHandover& h) {
  dos::ByteWriter w;
  w.Bytes(std::string_view(reinterpret_cast<const char*>(kMark), sizeof kMark));
  PutList(w, h.palette);
  for (const std::string& name : h.names) PutText(w, name);
  PutList(w, h.headerRecords);
  PutList(w, h.headerRecordsCopy);
  for (FixedAmount a : h.lastCloses) w.I64(a.Units());
  PutList(w, h.longLengths);
  PutList(w, h.shortLengths);
  PutList(w, h.chordLengths);
  PutList(w, h.spareA);
  PutList(w, h.spareB);
  w.I16(h.inDataDirectory);
  PutList(w, h.firstRecords);
  PutText(w, h.tradingDate);
  w.I16(h.count);
  const std::string bytes = w.Take();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool DeserializeHandover(const std::vector<std::uint8_t>& block, StockHandover& handover) {
  // Reset first, so every early return leaves the caller a zeroed handover.
  handover = StockHandover{};
  if (block.empty()) return true;
  // The size test must come first, because std::equal reads four bytes of the block.
  if (block.size() < 4 || !std::equal(std::begin(kMark), std::end(kMark), block.begin())) return false;
  dos::ByteReader r(std::string_view(reinterpret_cast<const char*>(block.data()) + 4, block.size() - 4));
  // Decoded into a local, so a half-read handover never reaches the caller.
  StockHandover h;
  TakeList(r, h.palette);
  for (std::string& name : h.names) name = TakeText(r);
  TakeList(r, h.headerRecords);
  TakeList(r, h.headerRecordsCopy);
  for (FixedAmount& a : h.lastCloses) a = FixedAmount::FromUnits(r.I64());
  TakeList(r, h.longLengths);
  TakeList(r, h.shortLengths);
  TakeList(r, h.chordLengths);
  TakeList(r, h.spareA);
  TakeList(r, h.spareB);
  h.inDataDirectory = r.I16();
  TakeList(r, h.firstRecords);
  h.tradingDate = TakeText(r);
  h.count = r.I16();
  // The reads above are judged only here; leftover bytes or a count of 45 refuse the whole block.
  if (!r.AtEnd() || h.count < 0 || h.count > MaxStocks) return false;
  handover = std::move(h);
  return true;
}

}  // namespace stock
