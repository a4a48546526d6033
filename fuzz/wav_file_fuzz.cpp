// WAV recordings as any bytes: a refusal says why; what is read has a rate
// within the range the resampler takes and at least one sample, each within
// -1 .. 1, no more of them than the file has bytes for.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kits/sound_clip/wav_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sound::WavSound wav;
  std::string error;
  if (!sound::ParseWav(std::string_view(reinterpret_cast<const char*>(data), size), wav, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (wav.rate < 1000 || wav.rate > 384000 || wav.samples.empty() || wav.samples.size() > size / 2) std::abort();
  for (double s : wav.samples)
    if (!(s >= -1.0 && s <= 1.0)) std::abort();
  return 0;
}
