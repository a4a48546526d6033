/*
 * Writes a framebuffer as a PNG file and reads it back with a separate test reader, comparing the
 * decoded colours with the palette. The other cases cover replacing an existing file and a path
 * that cannot be written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kits/graphics/png_writer.h"
#include "tests/support/png_reader.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::DecodedPng;
using testsupport::ReadPng;

TEST(GraphicsPng, WrittenPictureReadsBackWithItsSizeAndColours) {
  testsupport::TempDir dir;
  gfx::Framebuffer fb;
  // Sixteen bands, each 40 pixels wide, put every colour index into the picture: colour 3 fills
  // columns 120 to 159.
  for (int c = 0; c < 16; ++c) fb.FilledBox(c * 40, 0, c * 40 + 39, 9, static_cast<std::uint8_t>(c));
  fb.Line(0, 349, 639, 349, gfx::kLightRed);
  fb.SetPixel(639, 0, gfx::kWhite);
  fb.Text(2, 3, gfx::kYellow, "#");
  std::string error;
  ASSERT_TRUE(gfx::WritePng(fb, "chart.png", error)) << error;
  DecodedPng png;
  ASSERT_TRUE(ReadPng("chart.png", png));
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 350);
  // Column 5 of each band, five rows down, lies well inside it. The last band is checked at its
  // far corner below.
  for (int c = 0; c < 15; ++c) EXPECT_EQ(png.At(c * 40 + 5, 5), gfx::Palette()[c]) << c;
  EXPECT_EQ(png.At(639, 0), gfx::Palette()[gfx::kWhite]);
  EXPECT_EQ(png.At(320, 349), gfx::Palette()[gfx::kLightRed]);
  EXPECT_EQ(png.At(320, 348), gfx::Palette()[gfx::kBlack]);
  // Every pixel, not just a few: the whole picture matches the framebuffer.
  for (int y = 0; y < 350; ++y) {
    // Stops at the first difference instead of reporting up to 224000 of them.
    for (int x = 0; x < 640; ++x) ASSERT_EQ(png.At(x, y), gfx::Palette()[fb.Pixel(x, y)]) << x << "," << y;
  }
}

TEST(GraphicsPng, ReplacesAnOldFileAndLeavesNoTemporaryBehind) {
  testsupport::TempDir dir;
  dir.Write("chart.png", "old contents");
  gfx::Framebuffer fb;
  fb.Clear(gfx::kBlue);
  std::string error;
  ASSERT_TRUE(gfx::WritePng(fb, "chart.png", error)) << error;
  DecodedPng png;
  ASSERT_TRUE(ReadPng("chart.png", png));
  EXPECT_EQ(png.At(100, 100), gfx::Palette()[gfx::kBlue]);
  int files = 0;
  // Adds 1 for each regular file, so a temporary file left beside the picture would make the count
  // 2.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(GraphicsPng, UnwritablePathFailsWithAReason) {
  testsupport::TempDir dir;
  gfx::Framebuffer fb;
  std::string error;
  EXPECT_FALSE(gfx::WritePng(fb, "no-such-folder/chart.png", error));
  // The reason has to name the path, so that a user can see what failed.
  EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
}

}  // namespace
