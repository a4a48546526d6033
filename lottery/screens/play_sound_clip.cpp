#include "lottery/screens/play_sound_clip.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "kits/sound_clip/sound_kit.h"

namespace lottery {

bool PlaySoundClip(sound::AudioOutput& audio, int playbackWords, int storedWords, const std::string& libraryFile,
                   const std::string& clipName) {
  // Buffers indexed 0..P and 0..S: P+1 and S+1 words of two bytes.
  std::vector<std::uint8_t> playback(2 * static_cast<std::size_t>(std::max(playbackWords + 1, 0)));
  std::vector<std::uint8_t> stored(2 * static_cast<std::size_t>(std::max(storedWords + 1, 0)));
  sound::SoundKit kit;
  std::size_t length = 0;  // stays 0 when the clip does not load
  kit.OpenLibrary(libraryFile);
  kit.LoadClip(clipName, stored, playback, length);
  kit.Play(audio, playback, length);
  kit.CloseLibrary();
  return length > 0 && audio.HasDevice();
}

}  // namespace lottery
