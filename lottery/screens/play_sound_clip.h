#pragma once
// Plays one clip of a clip library through the program's audio output.
#include <string>

#include "kits/sound_clip/audio_output.h"

namespace lottery {

// Loads `clipName` from `libraryFile` into buffers of playbackWords + 1 and
// storedWords + 1 16-bit words and plays what it expanded to. Whatever goes
// wrong (no file, no such clip, a damaged library) it plays what it has,
// which may be nothing, and returns; the library is always closed again.
// Callers play a clip only while sound is on. True when a clip was played
// on an output that can be heard.
bool PlaySoundClip(sound::AudioOutput& audio, int playbackWords, int storedWords, const std::string& libraryFile,
                   const std::string& clipName);

}  // namespace lottery
