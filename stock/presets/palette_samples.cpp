// The samples PRESETS shows: texts of the tracker's screens in the palette
// colours they are drawn in there.
#include "stock/presets/presets_app.h"

namespace stock {

std::string ColourName(int colour) {
  static constexpr const char* kNames[16] = {"Black",      "Blue",        "Green",      "Cyan",
                                             "Red",        "Magenta",     "Brown",      "Light grey",
                                             "Dark grey",  "Light blue",  "Light green", "Light cyan",
                                             "Light red",  "Light magenta", "Yellow",   "White"};
  return colour >= 0 && colour < 16 ? kNames[colour] : "?";
}

const std::vector<PaletteSample>& PaletteSamples() {
  static const std::vector<PaletteSample> kSamples = {
      {"THE MARKETEER", 8, 7},            // the title's frame
      {"TRADING DATE BEING USED", 12, 1},  // the title's text, the modules' frames
      {"DEMO AIR  29.28", 1, 3},          // the grid and the menu
      {"(A)DD A STOCK", 4, 3},            // the menu's highlighted item
      {"Use mouse, arrow keys", 0, 3},
      {"Todays Close:", 1, 7},            // entry fields
      {"  Full Price Entry", 14, 1},      // lists and the modules' help
      {"Accept  Cancel  Retry", 7, 4},
      {"Accept  Cancel  Retry", 7, 1},
      {"NO ZERO VALUES", 14, 6},          // refusals and warnings
      {"INDEX SETTING", 15, 12},
      {"Adjust  Do Not Adjust", 12, 8},
      {"RECALCULATING", 14, 4},
      {"A question box's text", 15, 1},
      {"Chart: short index", 2, -1},
      {"Chart: long index, volume", 4, -1},
  };
  return kSamples;
}

std::uint8_t SampleAttribute(const StockPresets& presets, const PaletteSample& sample) {
  const int foreground = presets.foreground[static_cast<std::size_t>(sample.foreground)] & 0x0F;
  const int background =
      sample.background < 0 ? 0 : presets.background[static_cast<std::size_t>(sample.background)] & 0x0F;
  return static_cast<std::uint8_t>(foreground + 16 * background);
}

}  // namespace stock
