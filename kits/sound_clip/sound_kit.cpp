/*
 * Reads clips from a library file that stays open between calls. OpenLibrary checks the header and
 * records the file size and directory offset; LoadClip then searches the directory on disk, checks
 * the clip record and expands its data into the caller's buffer. Reads made after opening go
 * through ReadAt, which holds them to the recorded size. Play works on the caller's buffer alone
 * and needs no open library.
 */
#include "kits/sound_clip/sound_kit.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "kits/dos/le_bytes.h"
#include "kits/sound_clip/clip_format.h"

namespace sound {

namespace {

unsigned Word(const std::uint8_t* p) { return dos::Load16(p); }

std::uint32_t Long(const std::uint8_t* p) { return dos::Load32(p); }

}  // namespace

SoundKit::SoundKit() = default;
SoundKit::~SoundKit() = default;

// Succeeds only when the whole span is filled. Testing the offset first keeps the subtraction from
// wrapping, and no sum is formed that could overflow.
bool SoundKit::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) {
  if (offset > fileSize_ || into.size() > fileSize_ - offset) return false;
  std::size_t got = 0;
  return file_.ReadAt(into.data(), into.size(), static_cast<std::int64_t>(offset), got) == 0 && got == into.size();
}

// The new file stays in a local until the checks pass, so after a failed open no library is open,
// not even the earlier one.
int SoundKit::OpenLibrary(const std::string& fileName) {
  file_.Close();
  // A pipe or device in place of the library is refused, never waited on.
  dos::File f;
  if (dos::OpenFile(fileName, dos::OpenMode::Read, f) != 0) return kStatusNoLibrary;
  std::array<std::uint8_t, kLibraryHeaderSize> header{};
  std::size_t got = 0;
  if (f.ReadAt(header.data(), header.size(), 0, got) != 0 || got != header.size()) return kStatusNoLibrary;
  if (std::memcmp(header.data(), kLibrarySignature.data(), kLibrarySignature.size()) != 0 ||
      header[kLibrarySignature.size()] != kSignatureEnd) {
    return kStatusNoLibrary;
  }
  std::int64_t size = 0;
  if (f.Size(size) != 0) return kStatusNoLibrary;
  fileSize_ = static_cast<std::uint64_t>(size);
  // Not checked here: an offset at or beyond the end of the file makes LoadClip's walk stop at
  // once with kStatusNotFound.
  directoryOffset_ = Long(header.data() + 18);
  file_ = std::move(f);
  return kStatusOk;
}

int SoundKit::LoadClip(const std::string& clipName, std::span<std::uint8_t> storedBuffer,
                       std::span<std::uint8_t> playBuffer, std::size_t& expandedLength) {
  if (!file_.IsOpen()) return kStatusNoLibrary;
  const std::string name = UpperClipName(clipName);
  if (name.empty() || name.size() > kMaxClipName) return kStatusBadName;

  // Walk the directory to the end of the file; each entry must start with its mark.
  std::uint64_t pos = directoryOffset_;
  std::uint32_t clipOffset = 0;
  bool found = false;
  while (pos < fileSize_ && !found) {
    std::array<std::uint8_t, 3> head{};
    if (!ReadAt(pos, head) || Word(head.data()) != kEntryMark) return kStatusNotFound;
    const std::size_t length = head[2];
    // Room for the longest name a length byte can give, plus the four offset bytes.
    std::array<std::uint8_t, 255 + 4> rest{};
    std::span<std::uint8_t> entry(rest.data(), length + 4);
    if (!ReadAt(pos + 3, entry)) return kStatusNotFound;
    // Only the requested name is upper-cased, so an entry must be stored in upper case to match.
    // With duplicate names the first entry wins.
    found = length == name.size() && std::memcmp(entry.data(), name.data(), length) == 0;
    clipOffset = Long(entry.data() + length);
    // Mark and length take 3 bytes and the offset 4, so an entry with a 5-letter name is 12 bytes
    // long.
    pos += 3 + length + 4;
  }
  if (!found) return kStatusNotFound;

  std::array<std::uint8_t, kClipHeaderSize> clip{};
  if (!ReadAt(clipOffset, clip) || Word(clip.data() + 4) != kClipMark) return kStatusNotFound;
  if (clip[6] != kClipVersion) return kStatusBadVersion;
  const std::uint8_t method = clip[7];
  if (method > 2) return kStatusNotFound;
  // Cutting to the buffer size happens before the read, so the end-of-file check covers just the
  // bytes wanted.
  const std::size_t storedLength = std::min<std::size_t>(Word(clip.data() + 8), storedBuffer.size());
  const auto stored = storedBuffer.first(storedLength);
  if (!ReadAt(static_cast<std::uint64_t>(clipOffset) + kClipHeaderSize, stored)) return kStatusNotFound;
  expandedLength = ExpandClip(method, stored, playBuffer);
  return kStatusOk;
}

// A length of zero never reaches the audio output.
void SoundKit::Play(AudioOutput& audio, std::span<const std::uint8_t> playBuffer, std::size_t length) {
  length = std::min(length, playBuffer.size());
  if (length > 0) audio.Play1Bit(playBuffer.data(), length);
}

int SoundKit::CloseLibrary() {
  if (!file_.IsOpen()) return kStatusNoLibrary;
  file_.Close();
  return kStatusOk;
}

}  // namespace sound
