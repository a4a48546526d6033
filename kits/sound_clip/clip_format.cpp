/*
 * Expands stored clip data and builds whole libraries, working only on memory the caller passes
 * in. ExpandClip picks the decoder by method number, and the decoders share WriteRun for their
 * runs. BuildLibrary goes the other way: it tries the three compressors on a clip, keeps the
 * smallest result and appends the record while noting its offset. The directory is written after
 * the last record, because only then are the offsets known, and the header is patched to point at
 * it.
 */
#include "kits/sound_clip/clip_format.h"

#include <algorithm>
#include <array>

#include "kits/dos/le_bytes.h"

namespace sound {

namespace {

// Writes `count` copies of `value` at out[written...], cut at the end of out.
std::size_t WriteRun(std::span<std::uint8_t> out, std::size_t written, std::uint8_t value, std::size_t count) {
  // Needs written <= out.size(), or the subtraction would wrap; both decoders check this in their
  // loop condition before calling.
  const std::size_t room = out.size() - written;
  const std::size_t n = std::min(count, room);
  std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(written), n, value);
  return written + n;
}

// A byte with bit 7 clear stands for itself. One with bit 7 set carries the value in its low seven
// bits and is followed by a count, so 85 03 (hex) expands to 05 05 05. A count of zero writes
// nothing.
std::size_t ExpandMethod1(std::span<const std::uint8_t> s, std::span<std::uint8_t> out) {
  std::size_t i = 0, w = 0;
  while (i < s.size() && w < out.size()) {
    const std::uint8_t b = s[i];
    if ((b & 0x80) == 0) {
      out[w++] = b;
      ++i;
      continue;
    }
    if (i + 1 >= s.size()) break;  // a run byte without its count: the data ends here
    w = WriteRun(out, w, static_cast<std::uint8_t>(b & 0x7F), s[i + 1]);
    i += 2;
  }
  return w;
}

// The first word is the mark; below 256 it is matched as one byte, otherwise as two. After a mark
// come the count and then the value, so 07 00 41 07 05 42 (hex) gives one 41 and five 42s.
std::size_t ExpandMethod2(std::span<const std::uint8_t> s, std::span<std::uint8_t> out) {
  if (s.size() < 2) return 0;
  const auto mark = static_cast<unsigned>(dos::Load16(&s[0]));
  const bool wordMark = mark >= 256;
  std::size_t i = 2, w = 0;
  while (i < s.size() && w < out.size()) {
    bool escape;
    std::size_t markSize;
    if (wordMark) {
      // A single byte left at the end cannot hold a two-byte mark, so it is copied as a literal.
      escape = i + 1 < s.size() && static_cast<unsigned>(dos::Load16(&s[i])) == mark;
      markSize = 2;
    } else {
      escape = s[i] == mark;
      markSize = 1;
    }
    if (!escape) {
      out[w++] = s[i++];
      continue;
    }
    if (i + markSize + 1 >= s.size()) break;  // mark without count and value
    w = WriteRun(out, w, s[i + markSize + 1], s[i + markSize]);
    i += markSize + 2;
  }
  return w;
}

// Appends the low 16 bits of v, low byte first.
void PutWord(std::string& f, unsigned v) {
  std::uint8_t bytes[2];
  dos::Store16(bytes, static_cast<std::uint16_t>(v & 0xFFFFu));
  f.append(reinterpret_cast<const char*>(bytes), 2);
}

void PutLong(std::string& f, std::uint32_t v) {
  std::uint8_t bytes[4];
  dos::Store32(bytes, v);
  f.append(reinterpret_cast<const char*>(bytes), 4);
}

// Length of the run of equal bytes starting at data[i].
std::size_t RunAt(std::span<const std::uint8_t> data, std::size_t i) {
  std::size_t j = i + 1;
  while (j < data.size() && data[j] == data[i]) ++j;
  return j - i;
}

}  // namespace

std::size_t ExpandClip(std::uint8_t method, std::span<const std::uint8_t> stored, std::span<std::uint8_t> out) {
  switch (method) {
    case 0: {
      const std::size_t n = std::min(stored.size(), out.size());
      std::copy_n(stored.begin(), n, out.begin());
      return n;
    }
    case 1:
      return ExpandMethod1(stored, out);
    case 2:
      return ExpandMethod2(stored, out);
    default:
      return 0;
  }
}

std::vector<std::uint8_t> CompressMethod0(std::span<const std::uint8_t> data) {
  return {data.begin(), data.end()};
}

// Stops at the first byte with bit 7 set, leaving `stored` partly filled, so the result must be
// checked before `stored` is used.
bool CompressMethod1(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& stored) {
  stored.clear();
  for (std::size_t i = 0; i < data.size();) {
    const std::uint8_t v = data[i];
    if (v & 0x80) return false;
    std::size_t run = RunAt(data, i);
    i += run;
    // A pair costs two bytes either way, so coding starts at three equal bytes.
    if (run < 3) {
      stored.insert(stored.end(), run, v);
      continue;
    }
    // The count is one byte, so long runs are split: 600 equal bytes become counts of 255, 255 and
    // 90, six stored bytes in all.
    while (run > 0) {
      const std::size_t n = std::min<std::size_t>(run, 255);
      stored.push_back(static_cast<std::uint8_t>(v | 0x80));
      stored.push_back(static_cast<std::uint8_t>(n));
      run -= n;
    }
  }
  return true;
}

std::vector<std::uint8_t> CompressMethod2(std::span<const std::uint8_t> data) {
  std::array<std::size_t, 256> uses{};
  for (std::uint8_t b : data) ++uses[b];
  // On a tie the lowest byte value wins. A value absent from the data makes the best mark, since
  // no literal then needs escaping.
  const auto mark = static_cast<std::uint8_t>(std::min_element(uses.begin(), uses.end()) - uses.begin());
  // The zero high byte keeps the mark word below 256, which tells ExpandMethod2 to use one-byte
  // marks.
  std::vector<std::uint8_t> stored{mark, 0};
  for (std::size_t i = 0; i < data.size();) {
    const std::uint8_t v = data[i];
    std::size_t run = RunAt(data, i);
    i += run;
    // A run costs three bytes; the mark itself can only travel inside one.
    if (run < 4 && v != mark) {
      stored.insert(stored.end(), run, v);
      continue;
    }
    // Even a lone mark byte goes through here, stored as mark, 1, mark.
    while (run > 0) {
      const std::size_t n = std::min<std::size_t>(run, 255);
      stored.push_back(mark);
      stored.push_back(static_cast<std::uint8_t>(n));
      stored.push_back(v);
      run -= n;
    }
  }
  return stored;
}

std::string UpperClipName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// On failure `file` and `built` keep what was laid out before the offending clip, so they are
// usable only after true.
bool BuildLibrary(const std::vector<ClipSource>& clips, std::string& file, std::vector<BuiltClip>& built,
                  std::string& error) {
  file.assign(kLibrarySignature);
  file.push_back(static_cast<char>(kSignatureEnd));
  PutLong(file, 0);  // directory offset, filled in below
  built.clear();
  std::vector<std::uint32_t> offsets;
  for (const ClipSource& clip : clips) {
    if (clip.name.empty() || clip.name.size() > kMaxClipName) {
      error = "clip name must have 1 to 40 characters: \"" + clip.name + "\"";
      return false;
    }
    std::vector<std::uint8_t> best = CompressMethod0(clip.data);
    std::uint8_t method = 0;
    std::vector<std::uint8_t> candidate;
    // The strict comparison leaves ties with the lower method number; an empty clip therefore
    // stays at method 0 with no stored bytes.
    if (CompressMethod1(clip.data, candidate) && candidate.size() < best.size()) {
      best = candidate;
      method = 1;
    }
    candidate = CompressMethod2(clip.data);
    if (candidate.size() < best.size()) {
      best = candidate;
      method = 2;
    }
    // The record holds the stored length in 16 bits.
    if (best.size() > 0xFFFF) {
      error = "clip \"" + clip.name + "\" needs " + std::to_string(best.size()) + " stored bytes; at most 65535 fit";
      return false;
    }
    // The offset points at the spare bytes, not at the mark; SoundKit::LoadClip relies on this
    // when it looks for the mark four bytes further on.
    offsets.push_back(static_cast<std::uint32_t>(file.size()));
    // The four spare bytes carry the expanded length, for anyone inspecting the file.
    PutLong(file, static_cast<std::uint32_t>(clip.data.size()));
    PutWord(file, kClipMark);
    file.push_back(static_cast<char>(kClipVersion));
    file.push_back(static_cast<char>(method));
    PutWord(file, static_cast<unsigned>(best.size()));
    PutWord(file, 0);
    file.append(best.begin(), best.end());
    built.push_back({UpperClipName(clip.name), method, clip.data.size(), best.size()});
  }
  const auto directory = static_cast<std::uint32_t>(file.size());
  std::uint8_t place[4];
  dos::Store32(place, directory);
  // The offset field sits at 18, after the 17 signature characters and the end byte.
  file.replace(18, 4, reinterpret_cast<const char*>(place), 4);
  // The directory has no entry count: the reader walks it to the end of the file, so nothing may
  // be appended after it.
  for (std::size_t c = 0; c < clips.size(); ++c) {
    PutWord(file, kEntryMark);
    const std::string name = UpperClipName(clips[c].name);
    file.push_back(static_cast<char>(name.size()));
    file += name;
    PutLong(file, offsets[c]);
  }
  return true;
}

}  // namespace sound
