/*
 * Reads a WAV file already in memory into mono samples from -1 up to just under 1. ParseWav walks
 * the chunks in file order, remembers the format chunk and finishes at the first data chunk, so
 * the format has to come first. Other chunks are skipped.
 */
#include "kits/sound_clip/wav_file.h"

#include <algorithm>
#include <cstdint>

#include "kits/dos/le_bytes.h"

namespace sound {
namespace {

constexpr int kLowestRate = 1000;
constexpr int kHighestRate = 384000;
constexpr int kMostChannels = 8;

// Does no bounds check: the caller must know that four bytes are there.
std::uint32_t Long(std::string_view s, std::size_t at) {
  return dos::Load32(reinterpret_cast<const std::uint8_t*>(s.data() + at));
}

unsigned Word(std::string_view s, std::size_t at) {
  return dos::Load16(reinterpret_cast<const std::uint8_t*>(s.data() + at));
}

}  // namespace

// `wav` is reset first, so nothing from an earlier parse survives a failure.
bool ParseWav(std::string_view file, WavSound& wav, std::string& error) {
  wav = WavSound{};
  if (file.size() < 12 || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "WAVE") {
    error = "it is not a WAV file";
    return false;
  }
  unsigned channels = 0, bitsPerSample = 0, format = 0;
  std::uint32_t rate = 0;
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= file.size();) {
    const std::string_view id = file.substr(at, 4);
    const std::uint32_t size = Long(file, at + 4);
    const std::size_t body = at + 8;
    // A chunk that claims more than the file holds is cut to what is there, so a truncated
    // recording still gives its samples.
    const std::size_t length = std::min<std::size_t>(size, file.size() - body);
    if (id == "fmt " && length >= 16) {
      format = Word(file, body);
      channels = Word(file, body + 2);
      rate = Long(file, body + 4);
      bitsPerSample = Word(file, body + 14);
      // 0xFFFE marks the extensible format, whose real format code is the first word of the
      // sub-format at byte 24.
      if (format == 0xFFFE && length >= 26) format = Word(file, body + 24);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        error = "its audio data comes before its format";
        return false;
      }
      if (format != 1 || bitsPerSample != 16) {
        error = "only 16-bit PCM WAV files are read";
        return false;
      }
      if (channels < 1 || channels > kMostChannels) {
        error = "it has " + std::to_string(channels) + " channels; 1 to 8 are read";
        return false;
      }
      if (rate < kLowestRate || rate > kHighestRate) {
        error = "its sample rate of " + std::to_string(rate) + " Hz is outside 1000 to 384000 Hz";
        return false;
      }
      wav.rate = static_cast<int>(rate);
      const std::size_t frame = 2 * static_cast<std::size_t>(channels);
      // An incomplete frame at the end is dropped. Channels are averaged: a stereo frame of 16384
      // and 0 gives 0.25.
      for (std::size_t f = body; f + frame <= body + length; f += frame) {
        double sum = 0;
        for (unsigned c = 0; c < channels; ++c)
          sum += static_cast<std::int16_t>(Word(file, f + 2 * c)) / 32768.0;
        wav.samples.push_back(sum / channels);
      }
      if (wav.samples.empty()) {
        error = "it holds no samples";
        return false;
      }
      return true;
    }
    // Chunks are padded to an even length, so a size of 5 moves on by 6.
    at = body + size + (size & 1);
  }
  error = "it has no audio data";
  return false;
}

}  // namespace sound
