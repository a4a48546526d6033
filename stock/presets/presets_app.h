#pragma once
// PRESETS, the defaults of the stock programs: the 32 palette colours, the
// index lengths a new stock is offered and the price entry offered first,
// edited on one screen with samples of the tracker's own colours, saved in
// presets.cfg of the stock folder.
#include <string>
#include <vector>

#include "stock/common/presets.h"
#include "stock/screens/outside_program.h"

namespace stock {

// The program's routine: the defaults read (a damaged file is said and the
// defaults shown), edited, then saved or left. A saved palette goes into
// the block handed back, so the tracker shows it at once.
void RunPresets(OutsideProgram& app);

// "Black", "Blue", ... "White" for the colours 0 to 15.
std::string ColourName(int colour);

// One line of the screen's samples: a text of the tracker's screens in the
// colour Fi + Bj it is shown in there (background -1: the chart's own black).
struct PaletteSample {
  const char* text;
  int foreground;
  int background;
};
const std::vector<PaletteSample>& PaletteSamples();

// The text attribute a sample shows in under `presets`.
std::uint8_t SampleAttribute(const StockPresets& presets, const PaletteSample& sample);

}  // namespace stock
