#pragma once
// The four clip operations the programs call: open a library, load a clip
// into caller-sized buffers, play it, close the library. Statuses are the
// kit's words: 0 success, otherwise one of the values below.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "kits/dos/file_io.h"
#include "kits/sound_clip/audio_output.h"

namespace sound {

inline constexpr int kStatusOk = 0;
// Open: missing file or wrong signature. Load: no library open.
// Close: no library open.
inline constexpr int kStatusNoLibrary = -1;
// Load: empty clip name or one longer than 40 characters.
inline constexpr int kStatusBadName = 2;
// Load: no such clip, a damaged directory or clip record, a clip whose data
// is cut short by the end of the file, or an unknown storage method.
inline constexpr int kStatusNotFound = -3;
// Load: clip record of a version other than 1.
inline constexpr int kStatusBadVersion = -7;

class SoundKit {
 public:
  SoundKit();
  ~SoundKit();
  SoundKit(const SoundKit&) = delete;
  SoundKit& operator=(const SoundKit&) = delete;

  // Closes any open library first. The name ends at its first zero byte.
  int OpenLibrary(const std::string& fileName);

  // Reads the clip's stored data into `storedBuffer` and expands it into
  // `playBuffer`. Neither buffer is written past its end: stored data longer
  // than storedBuffer is cut to what fits, and expansion stops when
  // playBuffer is full. `expandedLength` is set only on success.
  int LoadClip(const std::string& clipName, std::span<std::uint8_t> storedBuffer,
               std::span<std::uint8_t> playBuffer, std::size_t& expandedLength);

  // Plays `length` bytes of playBuffer (no more than it holds) to the end.
  void Play(AudioOutput& audio, std::span<const std::uint8_t> playBuffer, std::size_t length);

  int CloseLibrary();

  bool LibraryOpen() const { return file_.IsOpen(); }

 private:
  bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> into);

  dos::File file_;
  std::uint64_t fileSize_ = 0;
  std::uint32_t directoryOffset_ = 0;
};

}  // namespace sound
