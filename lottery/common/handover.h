#pragma once
// The block of four 16-bit values that travels between the analyser and the
// file builder when one starts the other.
#include <cstdint>
#include <vector>

namespace lottery {

// What the analyser starts the file builder to do, held in the block's
// command word.
enum class BuilderCommand : std::int16_t { None = 0, AddLottery = 1, DeleteLottery = 2 };

struct HandoverBlock {
  std::int16_t inDataDirectory = 0;  // 0: change into "lotto" at start-up
  std::int16_t mousePresent = 0;     // -1 when a mouse answered the reset
  std::int16_t monochrome = 0;
  std::int16_t commandWord = 0;      // a BuilderCommand when the builder is started

  bool operator==(const HandoverBlock&) const = default;
};

// Eight bytes: the fields in order, little-endian.
std::vector<std::uint8_t> SerializeHandover(const HandoverBlock& block);
// Missing bytes read as 0, so an empty block is a zeroed one.
HandoverBlock DeserializeHandover(const std::vector<std::uint8_t>& bytes);

// The job the block's command word names; None for a word that names none,
// so a block made by anything else starts no job.
BuilderCommand BuilderCommandOf(const HandoverBlock& block);

}  // namespace lottery
