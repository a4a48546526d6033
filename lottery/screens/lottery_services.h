#pragma once
// What the lottery programs' routines draw and act through.
#include "kits/dos/printer.h"
#include "kits/sound_clip/audio_output.h"
#include "kits/window_kit/window_kit.h"

namespace dos {
class DosServices;
}  // namespace dos

namespace lottery {

struct LotteryServices {
  kit::WindowKit& kit;
  dos::DosServices& dos;
  dos::Printer& printer;
  sound::AudioOutput& audio;
};

}  // namespace lottery
