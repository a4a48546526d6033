// The tracker's hand-over block: any bytes decode without fault; a block
// that is refused leaves a zeroed handover, and one that is taken encodes to
// a block that decodes to the same values.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "stock/common/stock_handover.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  stock::StockHandover handover;
  handover.count = 7;  // something a refusal must clear
  if (!stock::DeserializeHandover(bytes, handover)) {
    if (!(handover == stock::StockHandover{})) std::abort();
    return 0;
  }
  if (handover.count < 0 || handover.count > stock::MaxStocks) std::abort();
  // What the receiving program does with it.
  const stock::StockList list = handover.Stocks();
  for (int i = 0; i < 16; ++i) (void)handover.Colour(i, i);
  (void)list;

  stock::StockHandover again;
  if (!stock::DeserializeHandover(stock::SerializeHandover(handover), again)) std::abort();
  if (!(again == handover)) std::abort();
  return 0;
}
