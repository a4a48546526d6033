#pragma once
// The graphics screen in a real terminal. What it can show comes from the
// terminal's answers to the face's start-up questions (term::TerminalAnswers): the kitty graphics protocol where it answers for it, sixel
// graphics where its device attributes offer them (within the size limit it
// gives), and Unicode half blocks with the screen's texts as real text
// otherwise. A resize draws the picture again at the new size.
#include <memory>
#include <optional>
#include <string>

#include "kits/graphics/graphics_screen.h"
#include "kits/graphics/terminal/present.h"
#include "kits/terminal/terminal_face.h"

namespace gfx {

class TerminalGraphicsScreen : public GraphicsScreen {
 public:
  explicit TerminalGraphicsScreen(term::TerminalFace& face) : face_(face) {}

  void Show(const Framebuffer& frame) override;
  int WaitKey() override;
  void Leave() override;

  // How pictures are shown, once the terminal has been asked (for tests and
  // the curious).
  std::optional<PresentMode> Mode() const { return mode_; }

 private:
  void Probe();
  void Draw();

  term::TerminalFace& face_;
  bool active_ = false;
  std::optional<PresentMode> mode_;
  TerminalSize answered_;  // what the terminal said of its pixels and sixel limit
  std::unique_ptr<Framebuffer> shown_;  // the picture shown last
};

}  // namespace gfx
