#pragma once
// The draw macro: a short command string that moves a pen over a
// Framebuffer, drawing as it goes (the way marker triangles are drawn).
//
//   U n, D n, L n, R n   up, down, left, right by n pixels
//   E n, F n, G n, H n   diagonally: up-right, down-right, down-left, up-left
//   M x,y                to (x, y); with a sign before x, by (x, y) instead
//   B                    the next move goes without drawing
//   N                    the next move draws, then the pen returns
//   C n                  pen colour n (0-15)
//   P fill,boundary      flood-fills from the pen with `fill` up to pixels of
//                        colour `boundary` (boundary defaults to fill)
//
// A missing n means 1; a negative n goes the other way. Letters may be
// lower case; blanks and ';' between commands are ignored. A move draws a
// line from the pen to its end point, both included, and leaves the pen there.
#include <cstdint>
#include <string>
#include <string_view>

#include "kits/graphics/framebuffer.h"

namespace gfx {

struct Pen {
  int x = 0;
  int y = 0;
  std::uint8_t colour = kWhite;
};

// Runs the commands. On a malformed command the ones before it have been
// carried out, `error` names the fault and its position, and the result is
// false.
bool RunDrawMacro(Framebuffer& frame, Pen& pen, std::string_view commands, std::string& error);

}  // namespace gfx
