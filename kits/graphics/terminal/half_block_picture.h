#pragma once
// The graphics screen in character cells: Unicode upper half blocks, two
// pixel rows per cell, with the screen's texts printed as real text at the
// matching cells, so that they stay readable at any size.
#include <cstdint>
#include <string>
#include <vector>

#include "kits/graphics/framebuffer.h"
#include "kits/graphics/terminal/resample.h"

namespace gfx {

enum class ColourDepth { TrueColour, Colours256, Colours16 };

// The colour depth a terminal offers, judged from its COLORTERM and TERM
// values (the caller reads them).
ColourDepth ColourDepthFor(const std::string& colorTerm, const std::string& term);

// The SGR parameters that make palette colour `index` the foreground or the
// background at `depth`.
std::string ColourSgr(std::uint8_t index, bool foreground, ColourDepth depth);

// Upper-half-block text for an image of `columns` x 2*`rows` pixels: each
// cell's foreground is its upper pixel, its background the lower one (a
// cell whose halves agree is a blank on that background). Every row starts
// with a cursor position, from (topRow, leftColumn) counted from 1, and
// the text ends with the colours reset.
std::string EncodeHalfBlocks(const IndexedImage& image, ColourDepth depth, int topRow = 1, int leftColumn = 1);

// A label given its cell on a terminal of some size.
struct PlacedLabel {
  int column = 1;  // counted from 1
  int row = 1;
  std::uint8_t colour = kWhite;
  std::string text;  // CP437, blanks around it taken off
  bool operator==(const PlacedLabel&) const = default;
};

// Where the labels of a screen go on a terminal of columns x rows cells
// showing the whole screen: centred where they were centred, on the row
// their line scales to, cut to fit the width. Where the terminal has fewer
// rows than the screen has text lines, two lines can meet in one row; the
// lower line then moves down a row (and, at the bottom, the upper ones up),
// so no two labels touch and the lines keep their order. A line that finds
// no row is left out.
std::vector<PlacedLabel> PlaceLabels(const std::vector<TextLabel>& labels, int columns, int rows);

// The whole screen in half blocks over columns x rows cells, its labels
// printed as text on black at their places (their pixels left out of the
// picture).
std::string RenderHalfBlocks(const Framebuffer& frame, int columns, int rows, ColourDepth depth);

}  // namespace gfx
