// The stock database's byte forms: header and price records decode from any
// bytes and encode back to the same bytes; a header becomes a stock list
// slot; stock.idx text parses or is refused, and what parses is written and
// read back to the same record numbers.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "stock/common/stock_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputCursor input(data, size);
  std::uint8_t header[stock::HeaderRecordSize] = {};
  std::uint8_t price[stock::PriceRecordSize] = {};
  const std::string_view h = input.Take(sizeof header);
  std::copy(h.begin(), h.end(), header);
  const std::string_view p = input.Take(sizeof price);
  std::copy(p.begin(), p.end(), price);

  const stock::StockHeader decoded = stock::DecodeHeader(header);
  const auto reencoded = stock::EncodeHeader(decoded);
  if (!std::equal(reencoded.begin(), reencoded.end(), header)) std::abort();
  const stock::StockSlot slot = stock::SlotFromHeader(1, decoded);
  (void)slot.lastClose.BareText();

  const stock::PriceRecord record = stock::DecodePrice(price);
  const auto priceBytes = stock::EncodePrice(record);
  if (!std::equal(priceBytes.begin(), priceBytes.end(), price)) std::abort();
  (void)stock::MarksFreeWindow(record);

  const std::string index(input.Rest());
  std::vector<int> records{99};
  std::string error;
  if (!stock::ParseIndexFile(index, records, error)) {
    if (error.empty() || records != std::vector<int>{99}) std::abort();
    return 0;
  }
  if (records.size() > static_cast<std::size_t>(stock::MaxStocks)) std::abort();
  std::vector<int> again;
  if (!stock::ParseIndexFile(stock::IndexFileText(records), again, error) || again != records) std::abort();
  return 0;
}
