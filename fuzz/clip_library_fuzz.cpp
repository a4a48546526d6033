// Clip libraries: a crafted library file opened by the kit and a clip loaded
// into caller buffers of any size (each allocated to its exact size, so a
// write past the end is caught), and the expander on its own.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "fuzz/fuzz_input.h"
#include "kits/sound_clip/clip_format.h"
#include "kits/sound_clip/sound_kit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFile file("FUZZ.SLB");
  fuzz::InputCursor input(data, size);
  // The input: stored buffer size, play buffer size, clip name length and
  // name, then the library file itself.
  const std::size_t storedSize = input.Word() % 4096;
  const std::size_t playSize = input.Word() % 8192;
  const std::string name(input.Take(input.Byte() % 48));
  const std::string_view library = input.Rest();

  auto stored = std::make_unique<std::uint8_t[]>(storedSize);
  auto play = std::make_unique<std::uint8_t[]>(playSize);
  const std::span<std::uint8_t> storedBuffer(stored.get(), storedSize);
  const std::span<std::uint8_t> playBuffer(play.get(), playSize);

  file.Write(library);
  sound::SoundKit kit;
  if (kit.OpenLibrary(file.Path()) == sound::kStatusOk) {
    std::size_t expanded = 0;
    if (kit.LoadClip(name, storedBuffer, playBuffer, expanded) == sound::kStatusOk && expanded > playSize)
      std::abort();
    if (kit.CloseLibrary() != sound::kStatusOk) std::abort();
  }

  // The expander straight on the library bytes, by each method.
  const std::span<const std::uint8_t> raw(reinterpret_cast<const std::uint8_t*>(library.data()), library.size());
  for (std::uint8_t method = 0; method <= 3; ++method)
    if (sound::ExpandClip(method, raw, playBuffer) > playSize) std::abort();
  return 0;
}
