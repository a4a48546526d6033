// Cost of showing one busy graphics screen: drawing it, encoding it as
// sixel graphics and as half-block characters, and writing it out.
#if __has_include(<benchmark/benchmark.h>)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "kits/graphics/draw_macro.h"
#include "kits/graphics/framebuffer.h"
#include "kits/graphics/png_writer.h"
#include "kits/graphics/terminal/present.h"

namespace {

// A chart-like frame: frame and labels, grid, 100 day bars with markers,
// volume bars, two wavy index lines, and a noisy patch that defeats
// run-length encoding.
gfx::Framebuffer BusyFrame() {
  gfx::Framebuffer fb;
  fb.Frame(1, 1, 80, 43, gfx::kWhite, "SAMPLE STOCK");
  for (int y = 30; y < 260; y += 20) {
    fb.Line(80, y, 600, y, gfx::kDarkGrey);
    fb.Text(76, y / 8 + 1, gfx::kLightGrey, "  42");
  }
  std::string error;
  for (int d = 0; d < 100; ++d) {
    const int x = 5 * d + 80;
    const int y = 150 + ((d * 37) % 80) - 40;
    const std::uint8_t colour = d % 3 == 0 ? gfx::kLightGreen : d % 3 == 1 ? gfx::kLightRed : gfx::kWhite;
    fb.Line(x + 2, y, x, y, colour);
    fb.Line(x, y - 6, x, y + 9, colour);
    gfx::Pen pen{x, y - 26, colour};
    if (d % 7 == 0) gfx::RunDrawMacro(fb, pen, "C12 E4 L8 F4 BU3 P12,12", error);
    if (d % 7 == 3) gfx::RunDrawMacro(fb, pen, "C10 R4 H4 G4 R4 BU3 P10,10", error);
    fb.Line(x, 310, x, 310 - (d * 13) % 43, gfx::kBrown);
    if (d > 0) {
      fb.Line(x - 5, 140 + (d - 1) % 30, x, 140 + d % 30, gfx::kGreen);
      fb.Line(x - 5, 170 - (d - 1) % 25, x, 170 - d % 25, gfx::kRed);
    }
  }
  for (int d = 9; d < 100; d += 10) fb.Text((5 * d + 80) / 8 - 1, 41, gfx::kLightGrey, "03/15");
  fb.Text(12, 42, gfx::kLightGreen, "Green Line - Short Term Average");
  fb.Frame(2, 2, 10, 42, gfx::kLightGrey, "100");
  unsigned seed = 12345;
  for (int y = 20; y < 120; ++y) {
    for (int x = 20; x < 70; ++x) {
      seed = seed * 1103515245u + 12345u;
      fb.SetPixel(x, y, static_cast<std::uint8_t>((seed >> 16) & 15));
    }
  }
  return fb;
}

void BM_DrawBusyFrame(benchmark::State& state) {
  for (auto _ : state) {
    gfx::Framebuffer fb = BusyFrame();
    benchmark::DoNotOptimize(fb.Pixels().data());
  }
}
BENCHMARK(BM_DrawBusyFrame)->Unit(benchmark::kMillisecond);

// One full present into memory; the argument pair is the terminal's pixel
// size (0 x 0: unknown, native 640 x 350).
void BM_PresentSixel(benchmark::State& state) {
  const gfx::Framebuffer fb = BusyFrame();
  gfx::PresentOptions options;
  options.mode = gfx::PresentMode::Sixel;
  options.terminal = {160, 48, static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out, error;
    if (!gfx::RenderForTerminal(fb, options, out, error)) state.SkipWithError(error.c_str());
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PresentSixel)->Args({0, 0})->Args({1280, 960})->Unit(benchmark::kMillisecond);

// One full present as half blocks; arguments: columns, rows, colour depth.
void BM_PresentHalfBlocks(benchmark::State& state) {
  const gfx::Framebuffer fb = BusyFrame();
  gfx::PresentOptions options;
  options.mode = gfx::PresentMode::HalfBlocks;
  options.depth = static_cast<gfx::ColourDepth>(state.range(2));
  options.terminal = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0, 0};
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out, error;
    gfx::RenderForTerminal(fb, options, out, error);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PresentHalfBlocks)
    ->Args({80, 24, static_cast<int>(gfx::ColourDepth::TrueColour)})
    ->Args({200, 60, static_cast<int>(gfx::ColourDepth::TrueColour)})
    ->Args({200, 60, static_cast<int>(gfx::ColourDepth::Colours16)})
    ->Unit(benchmark::kMillisecond);

// The whole Present call, written to /dev/null (a descriptor, not a terminal).
void BM_PresentToDescriptor(benchmark::State& state) {
  const gfx::Framebuffer fb = BusyFrame();
  const int fd = ::open("/dev/null", O_WRONLY);
  gfx::PresentOptions options;
  options.mode = state.range(0) ? gfx::PresentMode::Sixel : gfx::PresentMode::HalfBlocks;
  options.terminal = {200, 60, 0, 0};
  for (auto _ : state) {
    std::string error;
    if (!gfx::Present(fb, fd, options, error)) state.SkipWithError(error.c_str());
  }
  ::close(fd);
}
BENCHMARK(BM_PresentToDescriptor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
#else
#include <cstdio>
int main() {
  std::puts("bench_graphics: the benchmark library is not installed");
  return 0;
}
#endif
