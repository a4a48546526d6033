// The analyser's hand-over block: any bytes decode, and the whole fields of
// a block survive a decode and encode unchanged (a field cut short, like a
// missing one, reads as 0).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "lottery/common/handover.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  const lottery::HandoverBlock block = lottery::DeserializeHandover(bytes);
  const std::vector<std::uint8_t> again = lottery::SerializeHandover(block);
  if (again.size() != 8) std::abort();
  const std::size_t whole = std::min<std::size_t>(size, 8) & ~std::size_t{1};
  std::vector<std::uint8_t> expected(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(whole));
  expected.resize(8, 0);
  if (again != expected) std::abort();
  if (!(lottery::DeserializeHandover(again) == block)) std::abort();
  return 0;
}
