// presets.cfg as any text: it parses whole or is refused with a message,
// the presets untouched then; what parses holds only what the file can
// hold (colours 0 to 15, lengths 0 to 999 with the long one the longer,
// an entry mode of 1 to 3), and written out again reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "stock/common/presets.h"

namespace {

bool Colour(int c) { return c >= 0 && c <= 15; }
bool Length(const std::optional<int>& l) { return !l || (*l >= 0 && *l <= stock::MaxPresetLength); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  stock::StockPresets presets = stock::DefaultPresets();
  presets.entryMode = 2;  // marked, to see that a refused file leaves it
  const stock::StockPresets untouched = presets;
  std::string error;
  if (!stock::ParsePresets(text, presets, error)) {
    if (error.empty() || !(presets == untouched)) std::abort();
    return 0;
  }
  for (int i = 0; i < 16; ++i)
    if (!Colour(presets.foreground[static_cast<std::size_t>(i)]) ||
        !Colour(presets.background[static_cast<std::size_t>(i)]))
      std::abort();
  if (!Length(presets.longLength) || !Length(presets.shortLength) || !Length(presets.chordLength)) std::abort();
  if (stock::PresetLengthsFault(presets)) std::abort();
  if (presets.entryMode < 1 || presets.entryMode > 3) std::abort();
  stock::StockPresets again;
  if (!stock::ParsePresets(stock::PresetsText(presets), again, error) || !(again == presets)) std::abort();
  return 0;
}
