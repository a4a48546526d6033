// Half-block pictures with the screen's texts as real terminal text, read
// back through a model terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kits/codepage/cp437.h"
#include "kits/graphics/framebuffer.h"
#include "kits/graphics/terminal/half_block_picture.h"
#include "tests/support/vt_screen.h"

namespace {

using gfx::Framebuffer;

// A screen laid out as a stock chart is: a titled frame, price labels down
// the right, a box with its own title and two lines in it, dates, legends
// and the key hint on the bottom lines.
Framebuffer ChartLikeScreen() {
  Framebuffer fb;
  fb.Frame(1, 1, 80, 43, gfx::kWhite, "DEMO AIR");
  for (int line = 5; line <= 33; line += 3) fb.Text(76, line, gfx::kLightGrey, "  " + std::to_string(20 + line));
  fb.Text(74, 38, gfx::kLightGrey, "VOLUME");
  for (int column = 13; column <= 71; column += 6) fb.Text(column, 41, gfx::kLightGrey, "05/17");
  fb.Text(12, 42, gfx::kLightGreen, "Green Line - Short Term Average");
  fb.Text(48, 42, gfx::kLightBlue, "Blue Line - Purchase Price   ");
  fb.Text(3, 43, gfx::kWhite, " S: save as picture   F1/F2: start 10 days earlier/later   other keys: back ");
  fb.Frame(2, 2, 10, 42, gfx::kLightGrey, "100");
  fb.Text(5, 3, gfx::kLightGrey, "DAY");
  fb.Text(5, 4, gfx::kLightGrey, "AVG.");
  return fb;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Every label reads on the screen, at the place given, on black, in its colour.
void ExpectLabelsReadable(const Framebuffer& fb, int columns, int rows) {
  const std::string out = gfx::RenderHalfBlocks(fb, columns, rows, gfx::ColourDepth::Colours16);
  testsupport::VtScreen vt(columns, rows);
  vt.Feed(out);
  EXPECT_FALSE(vt.Scrolled());
  const std::vector<gfx::PlacedLabel> placed = gfx::PlaceLabels(fb.Labels(), columns, rows);
  ASSERT_EQ(placed.size(), fb.Labels().size()) << "a label was left out at " << columns << "x" << rows;
  static constexpr int kSgrOfPc[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (const gfx::PlacedLabel& label : placed) {
    const int length = static_cast<int>(label.text.size());
    EXPECT_EQ(vt.Text(label.column, label.row, length), codepage::Cp437TextToUtf8(label.text))
        << label.text << " at " << columns << "x" << rows;
    EXPECT_EQ(vt.At(label.column, label.row).foreground, kSgrOfPc[label.colour]) << label.text;
    EXPECT_EQ(vt.At(label.column, label.row).background, 0) << label.text;
  }
  // No two labels run together: on a row, a cell at least between them.
  for (const auto& a : placed) {
    for (const auto& b : placed) {
      if (&a == &b || a.row != b.row || a.column > b.column) continue;
      EXPECT_LT(a.column + static_cast<int>(a.text.size()), b.column) << a.text << " | " << b.text;
    }
  }
  std::vector<std::string> texts;
  for (const gfx::TextLabel& label : fb.Labels()) texts.push_back(Trimmed(label.text));
  std::vector<std::string> shown;
  for (const gfx::PlacedLabel& label : placed) shown.push_back(label.text);
  std::sort(texts.begin(), texts.end());
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, texts);
}

TEST(HalfBlockLabels, EveryLabelIsReadableAt80x25And160x50) {
  const Framebuffer fb = ChartLikeScreen();
  ExpectLabelsReadable(fb, 80, 25);
  ExpectLabelsReadable(fb, 160, 50);
  ExpectLabelsReadable(fb, 100, 36);
}

// With at least as many rows as the screen has text lines, each label sits
// where its place scales to; with fewer, the bottom lines keep their order
// and no two labels share a row where they would touch.
TEST(HalfBlockLabels, LabelsSitWhereTheirPlaceScalesToAndKeepTheirOrder) {
  const Framebuffer fb = ChartLikeScreen();
  auto find = [](const std::vector<gfx::PlacedLabel>& placed, const std::string& text) {
    for (const auto& label : placed)
      if (label.text == text) return label;
    ADD_FAILURE() << text << " not placed";
    return gfx::PlacedLabel{};
  };
  const auto large = gfx::PlaceLabels(fb.Labels(), 160, 50);
  EXPECT_EQ(find(large, "DEMO AIR").row, 1);
  EXPECT_EQ(find(large, "VOLUME").row, 37 * 50 / 43 + 1);
  EXPECT_EQ(find(large, "VOLUME").column, (73 * 8 + 24) * 160 / 640 - 3 + 1) << "centred where it was centred";
  EXPECT_EQ(find(large, "AVG.").row, 3 * 50 / 43 + 1);

  const auto small = gfx::PlaceLabels(fb.Labels(), 80, 25);
  const int dates = find(small, "05/17").row;
  const int legend = find(small, "Green Line - Short Term Average").row;
  const int hint = find(small, "S: save as picture   F1/F2: start 10 days earlier/later   other keys: back").row;
  EXPECT_LT(dates, legend);
  EXPECT_LT(legend, hint);
  EXPECT_EQ(hint, 25);
  EXPECT_EQ(find(small, "Blue Line - Purchase Price").row, legend) << "the same line stays together";
  EXPECT_LT(find(small, "DAY").row, find(small, "AVG.").row);
  EXPECT_EQ(find(small, "DAY").column, 5);
}

TEST(HalfBlockLabels, TheLabelsCellsAreLeftOutOfThePicture) {
  Framebuffer fb;
  fb.FilledBox(0, 0, 639, 349, gfx::kBlue);
  fb.Text(11, 10, gfx::kYellow, "PRICE");  // pixels 80-119, 72-79 of the blue
  const std::string out = gfx::RenderHalfBlocks(fb, 160, 50, gfx::ColourDepth::Colours16);
  testsupport::VtScreen vt(160, 50);
  vt.Feed(out);
  // The five cells of text sit in the middle of the ten the glyphs took.
  const int row = 9 * 50 / 43 + 1, column = 100 * 160 / 640 - 2 + 1;
  EXPECT_EQ(vt.Text(column, row, 5), "PRICE");
  // Beside the text no yellow: the glyphs' ink, twice as wide, is gone.
  for (int c = column - 3; c <= column + 6; ++c) {
    if (c >= column && c < column + 5) continue;
    EXPECT_NE(vt.At(c, row).foreground, 11) << c;
    EXPECT_NE(vt.At(c, row).background, 11) << c;
    EXPECT_EQ(vt.At(c, row).background, 0) << c;
  }
  EXPECT_EQ(vt.At(column + 8, row).background, 4) << "blue beyond the label";
}

}  // namespace
