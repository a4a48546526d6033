#pragma once
// The WAV recordings clip libraries are built from: 16-bit PCM, any rate
// from 1000 to 384000 Hz, one to eight channels (mixed to one).
#include <string>
#include <string_view>
#include <vector>

namespace sound {

struct WavSound {
  int rate = 0;
  std::vector<double> samples;  // -1 .. 1, channels mixed
};

// False, with why in words ("only 16-bit PCM WAV files are read"), for
// anything that is not such a recording with at least one sample.
bool ParseWav(std::string_view file, WavSound& wav, std::string& error);

}  // namespace sound
