#include "stock/common/stock_handover.h"

#include <algorithm>

namespace stock {

namespace {

constexpr std::uint8_t kMark[4] = {'S', 'H', 'O', '1'};

class Writer {
 public:
  void Int16(std::int16_t v) {
    auto u = static_cast<std::uint16_t>(v);
    bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  void Int64(std::int64_t v) {
    auto u = static_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  void Text(const std::string& s) {
    std::size_t n = std::min<std::size_t>(s.size(), 0xFFFF);
    Int16(static_cast<std::int16_t>(static_cast<std::uint16_t>(n)));
    bytes.insert(bytes.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
  }
  template <std::size_t N>
  void List(const std::array<std::int16_t, N>& list) {
    for (std::int16_t v : list) Int16(v);
  }
  std::vector<std::uint8_t> bytes;
};

class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& b) : bytes_(b) {}
  bool ok() const { return ok_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }
  bool Take(std::size_t n) {
    if (!ok_ || bytes_.size() - pos_ < n) return ok_ = false;
    return true;
  }
  std::int16_t Int16() {
    if (!Take(2)) return 0;
    auto v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return static_cast<std::int16_t>(v);
  }
  std::int64_t Int64() {
    if (!Take(8)) return 0;
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += 8;
    return static_cast<std::int64_t>(v);
  }
  std::string Text() {
    std::size_t n = static_cast<std::uint16_t>(Int16());
    if (!Take(n)) return {};
    std::string s(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                  bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
    pos_ += n;
    return s;
  }
  template <std::size_t N>
  void List(std::array<std::int16_t, N>& list) {
    for (std::int16_t& v : list) v = Int16();
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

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
  StockHandover cleared;
  names = cleared.names;
  headerRecords = headerRecordsCopy = longLengths = shortLengths = chordLengths = firstRecords = cleared.firstRecords;
  lastCloses = cleared.lastCloses;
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
  Writer w;
  w.bytes.assign(std::begin(kMark), std::end(kMark));
  w.List(h.palette);
  for (const std::string& name : h.names) w.Text(name);
  w.List(h.headerRecords);
  w.List(h.headerRecordsCopy);
  for (FixedAmount a : h.lastCloses) w.Int64(a.Units());
  w.List(h.longLengths);
  w.List(h.shortLengths);
  w.List(h.chordLengths);
  w.List(h.spareA);
  w.List(h.spareB);
  w.Int16(h.inDataDirectory);
  w.List(h.firstRecords);
  w.Text(h.tradingDate);
  w.Int16(h.count);
  return w.bytes;
}

bool DeserializeHandover(const std::vector<std::uint8_t>& block, StockHandover& handover) {
  handover = StockHandover{};
  if (block.empty()) return true;
  if (block.size() < 4 || !std::equal(std::begin(kMark), std::end(kMark), block.begin())) return false;
  std::vector<std::uint8_t> body(block.begin() + 4, block.end());
  Reader r(body);
  StockHandover h;
  r.List(h.palette);
  for (std::string& name : h.names) name = r.Text();
  r.List(h.headerRecords);
  r.List(h.headerRecordsCopy);
  for (FixedAmount& a : h.lastCloses) a = FixedAmount::FromUnits(r.Int64());
  r.List(h.longLengths);
  r.List(h.shortLengths);
  r.List(h.chordLengths);
  r.List(h.spareA);
  r.List(h.spareB);
  h.inDataDirectory = r.Int16();
  r.List(h.firstRecords);
  h.tradingDate = r.Text();
  h.count = r.Int16();
  if (!r.ok() || !r.AtEnd() || h.count < 0 || h.count > MaxStocks) return false;
  handover = std::move(h);
  return true;
}

}  // namespace stock
