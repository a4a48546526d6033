#include "lottery/common/handover.h"

namespace lottery {

std::vector<std::uint8_t> SerializeHandover(const HandoverBlock& block) {
  std::vector<std::uint8_t> bytes;
  for (const std::int16_t field : {block.inDataDirectory, block.mousePresent, block.monochrome, block.commandWord}) {
    const auto raw = static_cast<std::uint16_t>(field);
    bytes.push_back(static_cast<std::uint8_t>(raw & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(raw >> 8));
  }
  return bytes;
}

HandoverBlock DeserializeHandover(const std::vector<std::uint8_t>& bytes) {
  auto field = [&](std::size_t index) -> std::int16_t {
    const std::size_t at = index * 2;
    if (at + 1 >= bytes.size()) return 0;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8)));
  };
  return HandoverBlock{field(0), field(1), field(2), field(3)};
}

}  // namespace lottery
