#pragma once
// Turns the speaker's 1-bit stream into 16-bit PCM a sound server accepts.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sound {

inline constexpr int kPcmRate = 44100;

// Resamples the 1-bit stream (kSampleRate samples/s, MSB first) to `rate`
// mono 16-bit samples. Each output sample is the mean of the bits it
// covers; a gentle low-pass takes the edge off the square wave, and the
// steady level of a cone held out or in fades to silence, as a speaker's
// does. A short fade at the end keeps the last sample from clicking.
std::vector<std::int16_t> OneBitToPcm(const std::uint8_t* data, std::size_t bytes, int rate = kPcmRate);

}  // namespace sound
