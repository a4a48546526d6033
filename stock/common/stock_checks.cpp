/*
 * Judges stock values and records already in memory and describes the first fault it finds; an
 * empty string means none was found. CheckStockFiles compares the index list with the header
 * records, then passes each listed header through HeaderFault and checks its price window. That
 * order matters, because the later steps use the record numbers to index view.headers, which is
 * within bounds only once the first steps have passed.
 */
#include "stock/common/stock_checks.h"

#include <cmath>
#include <map>

#include "stock/common/number_text.h"
#include "stock/common/stock_file_io.h"

namespace stock {
namespace {

using files::kHeaderFile;
using files::kIndexFile;
using files::kPriceFile;

// Values that are not finite are put into words here, so SingleText gets only real numbers.
std::string NumberText(float value) {
  if (std::isnan(value)) return "not a number";
  if (std::isinf(value)) return value > 0 ? "infinite" : "minus infinite";
  return SingleText(value);
}

// "a number, not negative": a price or a volume.
bool Amount(float value) { return std::isfinite(value) && value >= 0; }

// The name in brackets is left out when it is blank, so the message still points to a record by
// its number.
std::string Named(int record, const StockHeader& header) {
  const std::string name = TrimRight(header.name);
  return std::string(kHeaderFile) + " record " + std::to_string(record) + (name.empty() ? "" : " (" + name + ")");
}

// Whether a header record beyond the listed ones holds a stock: a name of
// anything but blanks (or the zero bytes of a record never written).
bool HoldsStock(const StockHeader& header) {
  // The explicit length of 2 matters: without it the set would end at its zero byte and hold only
  // the blank, and a record of zero bytes would count as a stock.
  return header.name.find_first_not_of(std::string(" \0", 2)) != std::string::npos;
}

}  // namespace

// Reports only the first fault. firstRecord is not judged here, since that takes the size of the
// price file, which CheckStockFiles knows.
std::string HeaderFault(const StockHeader& h) {
  auto length = [](int v) { return v >= 0 && v <= 999; };
  if (!length(h.longLength) || !length(h.shortLength) || !length(h.chordLength))
    return "index lengths " + std::to_string(h.longLength) + ", " + std::to_string(h.shortLength) + ", " +
           std::to_string(h.chordLength) + " (each must lie in 0 to 999)";
  if (h.entryMode < EntryFullPrice || h.entryMode > EntryCloseOnly)
    return "entry mode " + std::to_string(h.entryMode) + " (1 to 3)";
  if (h.startSignal < SignalBuy || h.startSignal > SignalNone)
    return "start signal " + std::to_string(h.startSignal) + " (1 to 3)";
  if (!Amount(h.lastClose)) return "last close " + NumberText(h.lastClose);
  return "";
}

std::string StockNameFault(std::string_view name) {
  if (name.find('"') != std::string_view::npos)
    return "A stock name cannot hold a double quote (\"): the portfolio file keeps names between double quotes.";
  return "";
}

std::string PriceFault(const PriceRecord& r) {
  const std::pair<const char*, float> amounts[] = {{"high", r.high}, {"low", r.low}, {"close", r.close}, {"volume", r.volume}};
  for (const auto& [what, value] : amounts)
    if (!Amount(value)) return std::string(what) + " " + NumberText(value);
  // Unlike prices and volume, an index may be negative, so it only has to be finite.
  if (!std::isfinite(r.longIndex)) return "long index " + NumberText(r.longIndex);
  if (!std::isfinite(r.shortIndex)) return "short index " + NumberText(r.shortIndex);
  if (r.signal < SignalBuy || r.signal > SignalNone) return "signal " + std::to_string(r.signal) + " (1 to 3)";
  return "";
}

std::string CheckStockFiles(const StockFilesView& view) {
  const int count = static_cast<int>(view.listed.size());
  const int held = static_cast<int>(view.headers.size());
  // Record numbers serve directly as subscripts, so place 0 stays unused. The larger of the two
  // counts is taken so that both loops over seen stay inside it.
  std::vector<int> seen(static_cast<std::size_t>(std::max(held, count)) + 1, 0);
  for (int record : view.listed) {
    if (record < 1 || record > held)
      return std::string(kIndexFile) + " names header record " + std::to_string(record) + ", but " + kHeaderFile +
             " holds " + std::to_string(held) + " records";
    if (++seen[static_cast<std::size_t>(record)] > 1)
      return std::string(kIndexFile) + " lists header record " + std::to_string(record) + " twice";
  }
  // Records 1 to count hold the listed stocks, with no gaps.
  for (int record = 1; record <= count; ++record)
    if (seen[static_cast<std::size_t>(record)] == 0)
      return std::string(kIndexFile) + " does not list " + Named(record, view.headers[static_cast<std::size_t>(record - 1)]) +
             ", but lists " + std::to_string(count) + " stocks";
  // With records 1 to count all listed, what follows must be empty; a name found there means the
  // index has lost a stock.
  for (int record = count + 1; record <= held && record <= MaxStocks; ++record)
    if (HoldsStock(view.headers[static_cast<std::size_t>(record - 1)]))
      return Named(record, view.headers[static_cast<std::size_t>(record - 1)]) + " holds a stock that " + kIndexFile +
             " does not list";

  // A window must fit both the file and the fixed number of blocks: with 250 records in the file,
  // a window at 201 would need record 300 and is refused.
  const int lastUsable = std::min(view.priceRecords, BlockCount * WindowDays);
  std::map<int, int> owners;  // first record -> header record
  for (int record : view.listed) {
    const StockHeader& h = view.headers[static_cast<std::size_t>(record - 1)];
    const std::string who = Named(record, h);
    if (std::string fault = HeaderFault(h); !fault.empty()) return who + " holds an impossible " + fault;
    const int first = h.firstRecord;
    // Windows start one past a multiple of 100: 201 leaves (201 - 1) % 100 = 0 and passes, 150
    // leaves 49 and is refused.
    if (first < 1 || (first - 1) % WindowDays != 0)
      return who + ": its prices start at " + kPriceFile + " record " + std::to_string(first) +
             ", not at the start of a 100-day window (1, 101, 201, ...)";
    if (first + WindowDays - 1 > lastUsable)
      return who + ": its window at " + kPriceFile + " records " + std::to_string(first) + " to " +
             std::to_string(first + WindowDays - 1) + " lies beyond the file's " + std::to_string(lastUsable) +
             " records";
    // emplace keeps an entry that is already there, so when nothing was added, at points to the
    // stock that claimed the window earlier.
    if (auto [at, added] = owners.emplace(first, record); !added)
      return who + " and " + Named(at->second, view.headers[static_cast<std::size_t>(at->second - 1)]) +
             " share the window at " + kPriceFile + " record " + std::to_string(first);
    // Counted from 0: first record 201 belongs to window 2. A window beyond the end of windowFree
    // is not tested for the mark.
    const std::size_t window = static_cast<std::size_t>((first - 1) / WindowDays);
    if (window < view.windowFree.size() && view.windowFree[window])
      return who + ": its window at " + kPriceFile + " record " + std::to_string(first) +
             " is marked free, so another stock would be given it";
  }
  return "";
}

}  // namespace stock
