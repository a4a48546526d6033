// The real audio output: PulseAudio (which PipeWire desktops also speak)
// first, ALSA when no sound server answers, silence when neither is there.
// The programs own a full-screen terminal, so nothing here may ever reach
// stdout or stderr: ALSA's messages go to a handler that drops them, and
// stderr points at /dev/null while a sound library is at work.
#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kits/sound_clip/audio_output.h"
#include "kits/sound_clip/pcm.h"

namespace sound {

namespace {

// Points stderr at /dev/null for as long as it lives.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

bool IsSocket(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// Whether a sound server is there to talk to. Only then is the PulseAudio
// client started: without a server it would try to start one itself.
bool PulseServerPresent() {
  if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
  if (const char* runtime = std::getenv("PULSE_RUNTIME_PATH"); runtime && *runtime) {
    if (IsSocket(std::string(runtime) + "/native")) return true;
  }
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    if (IsSocket(std::string(runtime) + "/pulse/native")) return true;
  }
  if (IsSocket("/run/user/" + std::to_string(getuid()) + "/pulse/native")) return true;
  return IsSocket("/run/pulse/native") || IsSocket("/var/run/pulse/native");
}

bool AlsaCardPresent() {
  int card = -1;
  return snd_card_next(&card) == 0 && card >= 0;
}

bool PlayPulse(const std::vector<std::int16_t>& pcm) {
  const pa_sample_spec spec{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(kPcmRate), 1};
  int error = 0;
  pa_simple* stream =
      pa_simple_new(nullptr, "text suite", PA_STREAM_PLAYBACK, nullptr, "sound clip", &spec, nullptr, nullptr, &error);
  if (!stream) return false;
  const bool ok = pa_simple_write(stream, pcm.data(), pcm.size() * sizeof(std::int16_t), &error) == 0 &&
                  pa_simple_drain(stream, &error) == 0;
  pa_simple_free(stream);
  return ok;
}

bool PlayAlsa(const std::vector<std::int16_t>& pcm) {
  snd_pcm_t* handle = nullptr;
  // Opened without waiting, so a device held by someone else fails at once;
  // writes then block until the device has room (no polling).
  if (snd_pcm_open(&handle, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return false;
  bool ok = snd_pcm_nonblock(handle, 0) == 0 &&
            snd_pcm_set_params(handle, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                               static_cast<unsigned>(kPcmRate), 1, 100000) == 0;
  std::size_t done = 0;
  while (ok && done < pcm.size()) {
    snd_pcm_sframes_t n = snd_pcm_writei(handle, pcm.data() + done, pcm.size() - done);
    if (n < 0) n = snd_pcm_recover(handle, static_cast<int>(n), 1);
    if (n < 0) {
      ok = false;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  if (ok) snd_pcm_drain(handle);
  snd_pcm_close(handle);
  return ok;
}

class SystemOutput : public AudioOutput {
 public:
  void Play1Bit(const std::uint8_t* data, std::size_t bytes) override {
    if (bytes == 0) return;
    const bool pulse = PulseServerPresent();
    const bool alsa = AlsaCardPresent();
    if (!pulse && !alsa) return;
    const std::vector<std::int16_t> pcm = OneBitToPcm(data, bytes);
    QuietStderr quiet;
    if (pulse && PlayPulse(pcm)) return;
    if (alsa) PlayAlsa(pcm);
  }
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSystemAudio() {
  snd_lib_error_set_handler(DropAlsaMessage);
  if (!PulseServerPresent() && !AlsaCardPresent()) return std::make_unique<SilentOutput>();
  return std::make_unique<SystemOutput>();
}

}  // namespace sound
