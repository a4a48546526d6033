#pragma once
// Where a program shows a picture: the graphics screen that takes the place
// of the text screen while the picture is up. A program gives it a terminal
// implementation (kits/graphics/terminal); tests give a recording one.
#include "kits/graphics/framebuffer.h"

namespace gfx {

class GraphicsScreen {
 public:
  virtual ~GraphicsScreen() = default;
  // Shows the picture in place of the text screen (again, when it changed).
  virtual void Show(const Framebuffer& frame) = 0;
  // Blocks until a key is pressed while the picture is up; other input
  // (mouse events) is passed over.
  virtual int WaitKey() = 0;
  // Back to the text screen, redrawn as it was.
  virtual void Leave() = 0;
};

}  // namespace gfx
