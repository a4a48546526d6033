/*
 * Resamples by area: a running sum of the bit levels gives the mean over any stretch of input as a
 * difference of two lookups. One pass then sends these means through a low-pass filter, a DC
 * blocker, the gain and the closing fade.
 */
#include "kits/sound_clip/pcm.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kits/sound_clip/audio_output.h"

namespace sound {

namespace {

constexpr double kAmplitude = 14000.0;  // well below full scale: a square wave is loud
constexpr double kLowPassHz = 5000.0;
constexpr double kDcBlock = 0.995;      // about 35 Hz at 44.1 kHz
constexpr double kFadeSeconds = 0.004;

}  // namespace

std::vector<std::int16_t> OneBitToPcm(const std::uint8_t* data, std::size_t bytes, int rate) {
  const std::size_t bits = bytes * 8;
  if (bits == 0 || rate <= 0) return {};
  auto level = [&](std::size_t bit) { return (data[bit / 8] >> (7 - bit % 8)) & 1 ? 1.0 : -1.0; };
  // prefix[k] = sum of the levels of bits 0..k-1: the area under the stream.
  std::vector<double> prefix(bits + 1, 0.0);
  for (std::size_t k = 0; k < bits; ++k) prefix[k + 1] = prefix[k] + level(k);
  // Area from 0 to x, with a partial last bit: x = 10.25 gives prefix[10] plus a quarter of bit
  // 10's level. Clamping to `bits` keeps rounding at the end from reading past the data.
  auto area = [&](double x) {
    const auto whole = std::min(static_cast<std::size_t>(x), bits);
    const double part = whole < bits ? (x - static_cast<double>(whole)) * level(whole) : 0.0;
    return prefix[whole] + part;
  };

  // About 0.376 at 44100 Hz, so one input byte yields 21 output samples.
  const double step = kSampleRate / rate;  // input bits per output sample
  const auto count = static_cast<std::size_t>(static_cast<double>(bits) / step);
  std::vector<std::int16_t> out(count);
  const double alpha = 1.0 - std::exp(-2.0 * std::numbers::pi * kLowPassHz / rate);
  const auto fade = static_cast<std::size_t>(kFadeSeconds * rate);
  // Starting the filter at the first level avoids a jump from zero at the start.
  double smooth = level(0), previous = smooth, blocked = 0.0;
  for (std::size_t n = 0; n < count; ++n) {
    const double mean = (area(static_cast<double>(n + 1) * step) - area(static_cast<double>(n) * step)) / step;
    smooth += alpha * (mean - smooth);
    blocked = smooth - previous + kDcBlock * blocked;
    previous = smooth;
    double gain = kAmplitude;
    // At 44100 Hz the fade covers 176 samples, falling from 176/177 of the gain to 1/177 at the
    // last one.
    if (count - n <= fade) gain *= static_cast<double>(count - n) / static_cast<double>(fade + 1);
    out[n] = static_cast<std::int16_t>(std::clamp(std::lround(blocked * gain), -32767L, 32767L));
  }
  return out;
}

}  // namespace sound
