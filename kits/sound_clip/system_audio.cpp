// The real audio output: PulseAudio (which PipeWire desktops also speak)
// first, ALSA when no sound server answers, silence when neither is there.
// The programs own a full-screen terminal, so nothing here may ever reach
// stdout or stderr: ALSA's messages go to a handler that drops them, and
// stderr points at /dev/null while a sound library is at work.
//
// Both libraries are loaded only when the first clip plays: the sound client
// brings a long chain of libraries with it, and loading them at start-up
// would slow every program down for a sound most runs never make.
#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "kits/sound_clip/audio_output.h"
#include "kits/sound_clip/pcm.h"

namespace sound {

namespace {

// The entry points taken from the libraries at run time.
struct PulseApi {
  decltype(&pa_simple_new) simpleNew = nullptr;
  decltype(&pa_simple_write) write = nullptr;
  decltype(&pa_simple_drain) drain = nullptr;
  decltype(&pa_simple_free) free = nullptr;
  bool Load() {
    void* lib = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    simpleNew = reinterpret_cast<decltype(simpleNew)>(dlsym(lib, "pa_simple_new"));
    write = reinterpret_cast<decltype(write)>(dlsym(lib, "pa_simple_write"));
    drain = reinterpret_cast<decltype(drain)>(dlsym(lib, "pa_simple_drain"));
    free = reinterpret_cast<decltype(free)>(dlsym(lib, "pa_simple_free"));
    return simpleNew && write && drain && free;
  }
};

struct AlsaApi {
  decltype(&snd_lib_error_set_handler) setErrorHandler = nullptr;
  decltype(&snd_card_next) cardNext = nullptr;
  decltype(&snd_pcm_open) open = nullptr;
  decltype(&snd_pcm_nonblock) nonblock = nullptr;
  decltype(&snd_pcm_set_params) setParams = nullptr;
  decltype(&snd_pcm_writei) writei = nullptr;
  decltype(&snd_pcm_recover) recover = nullptr;
  decltype(&snd_pcm_drain) drain = nullptr;
  decltype(&snd_pcm_close) close = nullptr;
  bool Load() {
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    auto get = [lib](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      return fn != nullptr;
    };
    return get(setErrorHandler, "snd_lib_error_set_handler") && get(cardNext, "snd_card_next") &&
           get(open, "snd_pcm_open") && get(nonblock, "snd_pcm_nonblock") &&
           get(setParams, "snd_pcm_set_params") && get(writei, "snd_pcm_writei") &&
           get(recover, "snd_pcm_recover") && get(drain, "snd_pcm_drain") && get(close, "snd_pcm_close");
  }
};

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

bool AlsaCardPresent(const AlsaApi& alsa) {
  int card = -1;
  return alsa.cardNext(&card) == 0 && card >= 0;
}

bool PlayPulse(const PulseApi& api, const std::vector<std::int16_t>& pcm) {
  const pa_sample_spec format{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(kPcmRate), 1};
  int error = 0;
  pa_simple* stream =
      api.simpleNew(nullptr, "text suite", PA_STREAM_PLAYBACK, nullptr, "sound clip", &format, nullptr, nullptr, &error);
  if (!stream) return false;
  const bool ok = api.write(stream, pcm.data(), pcm.size() * sizeof(std::int16_t), &error) == 0 &&
                  api.drain(stream, &error) == 0;
  api.free(stream);
  return ok;
}

bool PlayAlsa(const AlsaApi& api, const std::vector<std::int16_t>& pcm) {
  snd_pcm_t* handle = nullptr;
  // Opened without waiting, so a device held by someone else fails at once;
  // writes then block until the device has room (no polling).
  if (api.open(&handle, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return false;
  bool ok = api.nonblock(handle, 0) == 0 &&
            api.setParams(handle, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                               static_cast<unsigned>(kPcmRate), 1, 100000) == 0;
  std::size_t done = 0;
  while (ok && done < pcm.size()) {
    snd_pcm_sframes_t n = api.writei(handle, pcm.data() + done, pcm.size() - done);
    if (n < 0) n = api.recover(handle, static_cast<int>(n), 1);
    if (n < 0) {
      ok = false;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  if (ok) api.drain(handle);
  api.close(handle);
  return ok;
}

class SystemOutput : public AudioOutput {
 public:
  void Play1Bit(const std::uint8_t* data, std::size_t bytes) override {
    if (bytes == 0) return;
    Prepare();
    if (!pulseReady_ && !alsaReady_) return;
    const std::vector<std::int16_t> pcm = OneBitToPcm(data, bytes);
    QuietStderr quiet;
    if (pulseReady_ && PlayPulse(pulse_, pcm)) return;
    if (alsaReady_) PlayAlsa(alsa_, pcm);
  }
  bool HasDevice() override {
    Prepare();
    return pulseReady_ || alsaReady_;
  }

 private:
  // Finds out once which output there is, loading only what it needs.
  void Prepare() {
    if (prepared_) return;
    prepared_ = true;
    QuietStderr quiet;
    if (alsa_.Load()) {
      alsa_.setErrorHandler(DropAlsaMessage);
      alsaReady_ = AlsaCardPresent(alsa_);
    }
    pulseReady_ = PulseServerPresent() && pulse_.Load();
  }

  bool prepared_ = false;
  bool pulseReady_ = false;
  bool alsaReady_ = false;
  PulseApi pulse_;
  AlsaApi alsa_;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSystemAudio() { return std::make_unique<SystemOutput>(); }

}  // namespace sound
