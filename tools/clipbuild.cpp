// clipbuild: makes a clip library from WAV recordings.
//
//   clipbuild [--buffers P S] [--shaped] [--emphasis K] OUTPUT.slb NAME=INPUT.wav ...
//
// Each input (16-bit PCM WAV, any rate; several channels are mixed) is
// resampled to the speaker rate, levelled, turned into 1-bit samples and
// stored by whichever method gives the fewest bytes. With --buffers the
// tool refuses clips whose expanded or stored data would not fit buffers of
// P+1 and S+1 16-bit words. The 1-bit conversion keeps the sign of the
// pre-emphasised signal (clipped speech stays clear to the ear), or with
// --shaped uses error feedback, which keeps loudness but adds a strong hiss;
// either way quiet stretches become a cone held still, so silence stays
// silent. --emphasis K sets the pre-emphasis (x[n] - K x[n-1]; 0.9 unless
// given; 0 for tones, whose flat tops would otherwise turn to noise).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "kits/dos/file_io.h"
#include "kits/dos/terminal_text.h"
#include "kits/sound_clip/audio_output.h"
#include "kits/sound_clip/clip_format.h"
#include "kits/sound_clip/wav_file.h"
#include "kits/usage/usage.h"

namespace {

bool ReadWav(const std::string& path, sound::WavSound& wav, std::string& error) {
  std::string file;
  int readError = 0;
  if (!dos::ReadWholeFile(path, file, readError)) {
    error = "cannot read " + path + ": " + dos::FileErrorText(readError);
    return false;
  }
  if (!sound::ParseWav(file, wav, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

// A whole number from 0 to 32767, or -1.
long WordCount(const std::string& text) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
  const long value = std::stol(text);
  return value <= 32767 ? value : -1;
}

// A number from 0 to 1 (a decimal fraction as typed), or -1.
double Fraction(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !(value >= 0 && value <= 1)) return -1;
  return value;
}

// Windowed-sinc resampling with a low-pass below the lower Nyquist rate.
std::vector<double> Resample(const std::vector<double>& in, double inRate, double outRate) {
  const double ratio = std::min(1.0, outRate / inRate) * 0.9;
  const double halfWidth = 16.0 / ratio;  // in input samples
  const auto count = static_cast<std::size_t>(static_cast<double>(in.size()) * outRate / inRate);
  std::vector<double> out(count);
  for (std::size_t n = 0; n < count; ++n) {
    const double t = static_cast<double>(n) * inRate / outRate;
    const auto first = static_cast<long>(std::ceil(t - halfWidth));
    const auto last = static_cast<long>(std::floor(t + halfWidth));
    double sum = 0;
    for (long k = std::max(first, 0L); k <= last && k < static_cast<long>(in.size()); ++k) {
      const double d = t - static_cast<double>(k);
      const double x = std::numbers::pi * ratio * d;
      const double sinc = d == 0 ? 1.0 : std::sin(x) / x;
      const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * d / halfWidth);
      sum += in[static_cast<std::size_t>(k)] * ratio * sinc * window;
    }
    out[n] = sum;
  }
  return out;
}

// Lifts the upper speech band (nearly a first difference for `emphasis`
// near 1: consonants survive the coarse samples better) and scales the
// loudest sample to `peak`.
void Level(std::vector<double>& s, double emphasis, double peak) {
  double previous = 0;
  for (double& x : s) {
    const double raw = x;
    x = raw - emphasis * previous;
    previous = raw;
  }
  double top = 0;
  for (double x : s) top = std::max(top, std::abs(x));
  if (top > 0)
    for (double& x : s) x *= peak / top;
}

// Samples whose neighbourhood (about 12 ms each way) stays below `gate`.
std::vector<bool> QuietStretches(const std::vector<double>& s, double gate) {
  const std::size_t reach = 200;
  std::vector<bool> loud(s.size(), false);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (std::abs(s[i]) < gate) continue;
    const std::size_t from = i > reach ? i - reach : 0;
    const std::size_t to = std::min(s.size(), i + reach + 1);
    std::fill(loud.begin() + static_cast<std::ptrdiff_t>(from), loud.begin() + static_cast<std::ptrdiff_t>(to), true);
  }
  loud.flip();
  return loud;
}

std::vector<std::uint8_t> ToOneBit(const std::vector<double>& s, bool shaped) {
  const std::vector<bool> quiet = QuietStretches(s, 0.03);
  std::vector<std::uint8_t> bytes((s.size() + 7) / 8, 0);
  double error = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    bool out = false;
    if (quiet[i]) {
      error = 0;
    } else if (!shaped) {
      out = s[i] > 0;
    } else {
      const double want = s[i] + error;
      out = want >= 0;
      error = want - (out ? 1.0 : -1.0);
    }
    if (out) bytes[i / 8] |= static_cast<std::uint8_t>(0x80 >> (i % 8));
  }
  return bytes;
}

// Signal-to-error ratio of the 1-bit stream against its source, both
// heard through the same 4 kHz low-pass: a rough measure of how clearly
// the clip will come across.
double ClarityDb(const std::vector<double>& source, const std::vector<std::uint8_t>& bits) {
  const double alpha = 1.0 - std::exp(-2.0 * std::numbers::pi * 4000.0 / sound::kSampleRate);
  double a = 0, b = 0, signal = 0, noise = 0, cross = 0, power = 0;
  std::vector<double> x(source.size()), y(source.size());
  for (std::size_t i = 0; i < source.size(); ++i) {
    a += alpha * (source[i] - a);
    b += alpha * ((bits[i / 8] >> (7 - i % 8) & 1 ? 1.0 : -1.0) - b);
    x[i] = a;
    y[i] = b;
    cross += a * b;
    power += b * b;
  }
  const double gain = power > 0 ? cross / power : 0;  // best scale of the output
  for (std::size_t i = 0; i < source.size(); ++i) {
    signal += x[i] * x[i];
    noise += (x[i] - gain * y[i]) * (x[i] - gain * y[i]);
  }
  return noise > 0 ? 10 * std::log10(signal / noise) : 99;
}

const usage::Program kProgram{
    "clipbuild",
    {"clipbuild [--buffers P S] [--shaped] [--emphasis K] OUTPUT.slb NAME=INPUT.wav ..."},
    "Makes a clip library (such as lottery.slb) from 16-bit PCM WAV recordings, each turned into\n"
    "the 1-bit samples of the speaker.\n"
    "  --buffers P S  refuses clips that would not fit buffers of P+1 and S+1 16-bit words\n"
    "  --shaped       error feedback instead of the sign (keeps loudness, adds hiss)\n"
    "  --emphasis K   the pre-emphasis x[n] - K x[n-1], 0 to 1 (default 0.9)\n"};

int Usage() { return usage::WrongCommandLine(kProgram, ""); }

}  // namespace

int main(int argc, char** argv) {
  if (const int status = usage::AnswerHelpOrVersion(kProgram, argc, argv); status >= 0) return status;
  std::vector<std::string> args(argv + 1, argv + argc);
  long playbackWords = -1, storedWords = -1;
  bool shaped = false;
  double emphasis = 0.9;
  std::size_t a = 0;
  for (; a < args.size() && args[a].starts_with("--"); ++a) {
    if (args[a] == "--buffers" && a + 2 < args.size()) {
      playbackWords = WordCount(args[a + 1]);
      storedWords = WordCount(args[a + 2]);
      if (playbackWords < 0 || storedWords < 0) {
        std::fprintf(stderr, "clipbuild: --buffers takes two word counts from 0 to 32767, not \"%s %s\"\n",
                     dos::TerminalSafe(args[a + 1]).c_str(), dos::TerminalSafe(args[a + 2]).c_str());
        return 1;
      }
      a += 2;
    } else if (args[a] == "--emphasis" && a + 1 < args.size()) {
      emphasis = Fraction(args[++a]);
      if (emphasis < 0) {
        std::fprintf(stderr, "clipbuild: --emphasis takes a number from 0 to 1, not \"%s\"\n", dos::TerminalSafe(args[a]).c_str());
        return 1;
      }
    } else if (args[a] == "--shaped") {
      shaped = true;
    } else {
      return Usage();
    }
  }
  if (args.size() - a < 2) return Usage();
  const std::string output = args[a++];

  std::vector<sound::ClipSource> clips;
  std::vector<double> clarity;
  for (; a < args.size(); ++a) {
    const std::size_t eq = args[a].find('=');
    if (eq == std::string::npos || eq == 0) return Usage();
    const std::string name = sound::UpperClipName(args[a].substr(0, eq));
    for (const sound::ClipSource& earlier : clips)
      if (sound::UpperClipName(earlier.name) == name) {
        std::fprintf(stderr, "clipbuild: the clip name %s is given twice (names ignore case)\n", dos::TerminalSafe(name).c_str());
        return 1;
      }
    sound::WavSound wav;
    std::string error;
    if (!ReadWav(args[a].substr(eq + 1), wav, error)) {
      std::fprintf(stderr, "clipbuild: %s\n", dos::TerminalSafe(error).c_str());
      return 1;
    }
    std::vector<double> samples = Resample(wav.samples, wav.rate, sound::kSampleRate);
    Level(samples, emphasis, shaped ? 0.9 : 1.0);
    clips.push_back({args[a].substr(0, eq), ToOneBit(samples, shaped)});
    clarity.push_back(ClarityDb(samples, clips.back().data));
  }

  std::string library, error;
  std::vector<sound::BuiltClip> built;
  if (!sound::BuildLibrary(clips, library, built, error)) {
    std::fprintf(stderr, "clipbuild: %s\n", dos::TerminalSafe(error).c_str());
    return 1;
  }
  bool fits = true;
  for (std::size_t c = 0; c < built.size(); ++c) {
    const sound::BuiltClip& b = built[c];
    std::printf("%-10s %6.3f s  expanded %6zu  stored %6zu  method %d  clarity %5.1f dB\n", dos::TerminalSafe(b.name).c_str(),
                static_cast<double>(b.expandedBytes) * 8 / sound::kSampleRate, b.expandedBytes, b.storedBytes,
                b.method, clarity[c]);
    if (playbackWords >= 0 && (b.expandedBytes > 2 * static_cast<std::size_t>(playbackWords + 1) ||
                               b.storedBytes > 2 * static_cast<std::size_t>(storedWords + 1))) {
      std::fprintf(stderr, "clipbuild: clip %s does not fit buffers of %ld and %ld words\n", dos::TerminalSafe(b.name).c_str(),
                   playbackWords, storedWords);
      fits = false;
    }
  }
  if (!fits) return 1;
  if (const int e = dos::WriteFileAtomically(output, library); e != 0) {
    std::fprintf(stderr, "clipbuild: cannot write %s: %s\n", dos::TerminalSafe(output).c_str(), dos::TerminalSafe(dos::FileErrorText(e)).c_str());
    return 1;
  }
  return 0;
}
