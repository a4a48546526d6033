// The 1-bit stream turned into PCM for the sound server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "kits/sound_clip/audio_output.h"
#include "kits/sound_clip/pcm.h"

namespace {

// Mean absolute sample over a range.
double Loudness(const std::vector<std::int16_t>& pcm, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += std::abs(pcm[i]);
  return sum / static_cast<double>(to - from);
}

// Zero crossings per second over the second half.
double Frequency(const std::vector<std::int16_t>& pcm, int rate) {
  std::size_t crossings = 0;
  for (std::size_t i = pcm.size() / 2 + 1; i < pcm.size(); ++i) crossings += (pcm[i - 1] < 0) != (pcm[i] < 0);
  return static_cast<double>(crossings) / 2.0 / (static_cast<double>(pcm.size() / 2) / rate);
}

TEST(SoundPcm, LengthFollowsTheSampleRates) {
  const std::vector<std::uint8_t> data(16572 / 8, 0xF0);  // about one second
  for (int rate : {44100, 48000, 22050}) {
    const auto pcm = sound::OneBitToPcm(data.data(), data.size(), rate);
    const double seconds = static_cast<double>(data.size() * 8) / sound::kSampleRate;
    EXPECT_NEAR(static_cast<double>(pcm.size()), seconds * rate, 2.0) << rate;
  }
  EXPECT_TRUE(sound::OneBitToPcm(data.data(), 0).empty());
}

TEST(SoundPcm, SquareWaveKeepsItsPitch) {
  // 0xF0 per byte: four samples out, four in, a period of eight samples.
  const std::vector<std::uint8_t> tone(4000, 0xF0);
  const auto pcm = sound::OneBitToPcm(tone.data(), tone.size());
  EXPECT_NEAR(Frequency(pcm, sound::kPcmRate), sound::kSampleRate / 8, 30.0);
  EXPECT_GT(Loudness(pcm, pcm.size() / 2, pcm.size()), 3000.0);
  // Never clipped to full scale: the low-pass takes the corners off.
  const auto peak = *std::max_element(pcm.begin(), pcm.end());
  EXPECT_LT(peak, 32767);
}

TEST(SoundPcm, ConeHeldStillIsSilent) {
  for (std::uint8_t held : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
    std::vector<std::uint8_t> data(2000, held);
    const auto pcm = sound::OneBitToPcm(data.data(), data.size());
    EXPECT_LT(Loudness(pcm, 0, pcm.size()), 1.0) << int(held);
  }
  // A step (cone pushed out after being held in) is heard, then fades.
  std::vector<std::uint8_t> step(4000, 0x00);
  std::fill(step.begin() + 2000, step.end(), 0xFF);
  const auto pcm = sound::OneBitToPcm(step.data(), step.size());
  const std::size_t edge = pcm.size() / 2;
  EXPECT_GT(Loudness(pcm, edge, edge + 200), 3000.0);
  EXPECT_LT(Loudness(pcm, pcm.size() - 300, pcm.size()), 300.0);
}

}  // namespace
