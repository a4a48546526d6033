#pragma once
// The clip library file: header, directory and clip records, and the three
// ways a clip's data may be stored. Everything here is pure (no files).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sound {

// Header: signature, 0x1A, 32-bit offset of the directory.
inline constexpr std::string_view kLibrarySignature = "CLIP LIBRARY FILE";
inline constexpr std::uint8_t kSignatureEnd = 0x1A;
inline constexpr std::size_t kLibraryHeaderSize = 22;
// Directory entry: mark, name length, name, 32-bit offset of the clip.
inline constexpr std::uint16_t kEntryMark = 0x55BB;
inline constexpr std::size_t kMaxClipName = 40;
// Clip: 4 spare bytes, mark, version, method, stored length, 2 spare bytes.
inline constexpr std::uint16_t kClipMark = 0x55AA;
inline constexpr std::uint8_t kClipVersion = 1;
inline constexpr std::size_t kClipHeaderSize = 12;

enum class Method : std::uint8_t { kPlain = 0, kHighBitRuns = 1, kEscapeRuns = 2 };

// Expands `stored` by `method` into `out`, writing no more than out.size()
// bytes; a run or copy that would go past the end is cut there. Returns the
// number of bytes written. An unknown method writes nothing.
std::size_t ExpandClip(std::uint8_t method, std::span<const std::uint8_t> stored, std::span<std::uint8_t> out);

// The reverse, for the library builder. Method 1 can hold only bytes with
// bit 7 clear: CompressMethod1 gives false for other data.
std::vector<std::uint8_t> CompressMethod0(std::span<const std::uint8_t> data);
bool CompressMethod1(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& stored);
// Picks the least used byte value as the escape mark (below 256).
std::vector<std::uint8_t> CompressMethod2(std::span<const std::uint8_t> data);

struct ClipSource {
  std::string name;                 // stored upper-cased
  std::vector<std::uint8_t> data;   // expanded 1-bit samples
};

struct BuiltClip {
  std::string name;
  std::uint8_t method = 0;
  std::size_t expandedBytes = 0;
  std::size_t storedBytes = 0;
};

// Lays out a whole library: header, each clip stored by the method that
// gives the fewest bytes, then the directory. False (and `error` set) when a
// name is empty or too long, or a clip's stored data exceeds 65 535 bytes.
bool BuildLibrary(const std::vector<ClipSource>& clips, std::string& file, std::vector<BuiltClip>& built,
                  std::string& error);

// ASCII upper case, the way the kit compares clip names.
std::string UpperClipName(std::string_view name);

}  // namespace sound
