#pragma once
// The graphics screen in a real terminal: sixel graphics when the terminal
// answers the device attributes query with sixel support, otherwise Unicode
// half blocks fitted into the terminal's cells.
#include "kits/graphics/graphics_screen.h"
#include "kits/terminal/terminal_face.h"

namespace gfx {

class TerminalGraphicsScreen : public GraphicsScreen {
 public:
  explicit TerminalGraphicsScreen(term::TerminalFace& face) : face_(face) {}

  void Show(const Framebuffer& frame) override;
  int WaitKey() override;
  void Leave() override;

 private:
  void Write(const std::string& text);

  term::TerminalFace& face_;
  bool active_ = false;
  bool probed_ = false;
  bool sixel_ = false;
};

}  // namespace gfx
