#pragma once
// Where the tracker shows a chart: the graphics screen that takes the place
// of the text screen while a chart is up. The program gives it a terminal
// implementation; tests give a recording one. Without one the tracker has
// no way to show a chart and says so.
#include "kits/graphics/framebuffer.h"

namespace stock {

class GraphicsScreen {
 public:
  virtual ~GraphicsScreen() = default;
  // Shows the picture in place of the text screen (again, when it changed).
  virtual void Show(const gfx::Framebuffer& frame) = 0;
  // Blocks until a key is pressed while the picture is up; other input
  // (mouse events) is passed over.
  virtual int WaitKey() = 0;
  // Back to the text screen, redrawn as it was.
  virtual void Leave() = 0;
};

}  // namespace stock
