#pragma once
// Where expanded 1-bit clip data is played. The stream is the PC speaker's:
// each byte holds eight samples, most significant bit first, 1 = cone out,
// at 1 193 182 / 72 samples per second.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace sound {

inline constexpr double kSampleRate = 1193182.0 / 72.0;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Plays `bytes` bytes of 1-bit samples and returns when all are out.
  // With no audio device it returns at once.
  virtual void Play1Bit(const std::uint8_t* data, std::size_t bytes) = 0;
  // Whether anything played can be heard: false without an audio device,
  // so a caller can give another signal (the terminal bell) instead.
  virtual bool HasDevice() { return true; }
};

// Plays nothing.
class SilentOutput : public AudioOutput {
 public:
  void Play1Bit(const std::uint8_t*, std::size_t) override {}
  bool HasDevice() override { return false; }
};

// Keeps what it was asked to play, for tests.
class RecordingOutput : public AudioOutput {
 public:
  void Play1Bit(const std::uint8_t* data, std::size_t bytes) override {
    played.emplace_back(data, data + bytes);
  }
  bool HasDevice() override { return device; }
  std::vector<std::vector<std::uint8_t>> played;
  bool device = true;  // false stands for a machine without audio
};

// The machine's real audio output, or a silent one when there is none.
std::unique_ptr<AudioOutput> OpenSystemAudio();

}  // namespace sound
