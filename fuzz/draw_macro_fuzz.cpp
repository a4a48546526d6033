// The draw macro on a framebuffer, from a pen placed anywhere on or near the
// screen. Every command's cost is bounded (the pen stays within the largest
// number, a fill covers at most the screen), so cutting inputs to a few
// hundred bytes bounds a run's time. A refused macro must say why, and the
// pen never leaves the drawing range.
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
  if (pen.x < -100000 || pen.x > 100000 || pen.y < -100000 || pen.y > 100000) std::abort();
  return 0;
}
