/*
 * Packs the four handover fields into eight bytes, unpacks them again, and turns the command word
 * into a job.
 */
#include "lottery/common/handover.h"

#include "kits/dos/le_bytes.h"

namespace lottery {

std::vector<std::uint8_t> SerializeHandover(const HandoverBlock& block) {
  std::vector<std::uint8_t> bytes(8);
  const std::int16_t fields[] = {block.inDataDirectory, block.mousePresent, block.monochrome, block.commandWord};
  for (std::size_t i = 0; i < 4; ++i) dos::StoreI16(&bytes[2 * i], fields[i]);
  return bytes;
}

HandoverBlock DeserializeHandover(const std::vector<std::uint8_t>& bytes) {
  // A field the block does not hold whole reads as 0.
  auto field = [&](std::size_t index) -> std::int16_t {
    const std::size_t at = index * 2;
    // Both bytes must be there: of five bytes, fields 0 and 1 are read and field 2, at bytes 4 and
    // 5, is 0.
    return at + 1 < bytes.size() ? dos::LoadI16(&bytes[at]) : std::int16_t{0};
  };
  return HandoverBlock{field(0), field(1), field(2), field(3)};
}

BuilderCommand BuilderCommandOf(const HandoverBlock& block) {
  // The enum's fixed 16-bit type can hold any word, so an unknown one such as 7 matches no case
  // and ends as None.
  switch (static_cast<BuilderCommand>(block.commandWord)) {
    case BuilderCommand::AddLottery:
      return BuilderCommand::AddLottery;
    case BuilderCommand::DeleteLottery:
      return BuilderCommand::DeleteLottery;
    case BuilderCommand::None:
      break;
  }
  return BuilderCommand::None;
}

}  // namespace lottery
