// The draw macro on a framebuffer, from a pen placed anywhere on or near the
// screen. Inputs are cut to a few hundred bytes: every command's cost is
// bounded (a move by the largest number, a fill of the whole screen), so the
// cut bounds a run's time. A refused macro must say why.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "kits/graphics/draw_macro.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kLongestMacro = 512;
  fuzz::InputCursor input(data, size);
  gfx::Pen pen;
  pen.x = static_cast<std::int16_t>(input.Word()) % 1000;
  pen.y = static_cast<std::int16_t>(input.Word()) % 1000;
  pen.colour = input.Byte() & 15;
  const std::string_view commands = input.Take(kLongestMacro);

  gfx::Framebuffer frame;
  std::string error;
  if (!gfx::RunDrawMacro(frame, pen, commands, error) && error.empty()) std::abort();
  if (pen.colour > 15) std::abort();
  return 0;
}
