#pragma once
// The graphics screen in a real terminal: sixel graphics when the terminal
// answers the device attributes query with sixel support, otherwise Unicode
// half blocks fitted into the terminal's cells. Header only, because it needs
// the terminal face, which only the program itself links.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "kits/graphics/present.h"
#include "kits/terminal/terminal_face.h"
#include "stock/tickex/graphics_screen.h"

namespace stock {

class TerminalGraphicsScreen : public GraphicsScreen {
 public:
  explicit TerminalGraphicsScreen(term::TerminalFace& face) : face_(face) {}

  void Show(const gfx::Framebuffer& frame) override {
    if (!active_) {
      face_.SuspendForGraphics();
      active_ = true;
      if (!probed_) {
        // Asked once per run; a terminal that does not answer in time gets
        // half blocks.
        sixel_ = gfx::TerminalSupportsSixel(face_.InputFd(), face_.OutputFd(), kReplyTimeoutMs);
        probed_ = true;
      }
    }
    gfx::PresentOptions options;
    options.mode = sixel_ ? gfx::PresentMode::Sixel : gfx::PresentMode::HalfBlocks;
    options.depth = gfx::ColourDepthFor(Env("COLORTERM"), Env("TERM"));
    options.terminal = gfx::QueryTerminalSize(face_.InputFd(), face_.OutputFd(), sixel_ ? kReplyTimeoutMs : 0);
    const auto [columns, lines] = face_.SizeInCells();
    if (options.terminal.columns == 0) options.terminal.columns = columns;
    if (options.terminal.rows == 0) options.terminal.rows = lines;
    Write("\033[0m\033[2J");
    std::string error;
    gfx::Present(frame, face_.OutputFd(), options, error);
  }

  int WaitKey() override {
    for (;;) {
      kit::InputEvent event = face_.Next();
      if (event.kind == kit::InputEvent::Kind::Key) return event.key;
    }
  }

  void Leave() override {
    if (!active_) return;
    active_ = false;
    Write("\033[0m\033[2J");
    face_.ResumeFromGraphics();
  }

 private:
  static constexpr int kReplyTimeoutMs = 400;

  static std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
  }

  void Write(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
      ssize_t n = ::write(face_.OutputFd(), text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }

  term::TerminalFace& face_;
  bool active_ = false;
  bool probed_ = false;
  bool sixel_ = false;
};

}  // namespace stock
