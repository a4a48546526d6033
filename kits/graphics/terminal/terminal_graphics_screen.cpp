#include "kits/graphics/terminal/terminal_graphics_screen.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "kits/graphics/terminal/present.h"

namespace gfx {
namespace {

constexpr int kReplyTimeoutMs = 400;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

void TerminalGraphicsScreen::Show(const Framebuffer& frame) {
  if (!active_) {
    face_.SuspendForGraphics();
    active_ = true;
    if (!probed_) {
      // Asked once per run; a terminal that does not answer in time gets
      // half blocks.
      sixel_ = TerminalSupportsSixel(face_.InputFd(), face_.OutputFd(), kReplyTimeoutMs);
      probed_ = true;
    }
  }
  PresentOptions options;
  options.mode = sixel_ ? PresentMode::Sixel : PresentMode::HalfBlocks;
  options.depth = ColourDepthFor(Env("COLORTERM"), Env("TERM"));
  options.terminal = QueryTerminalSize(face_.InputFd(), face_.OutputFd(), sixel_ ? kReplyTimeoutMs : 0);
  const auto [columns, lines] = face_.SizeInCells();
  if (options.terminal.columns == 0) options.terminal.columns = columns;
  if (options.terminal.rows == 0) options.terminal.rows = lines;
  Write("\033[0m\033[2J");
  std::string error;
  Present(frame, face_.OutputFd(), options, error);
}

int TerminalGraphicsScreen::WaitKey() {
  for (;;) {
    kit::InputEvent event = face_.Next();
    if (event.kind == kit::InputEvent::Kind::Key) return event.key;
  }
}

void TerminalGraphicsScreen::Leave() {
  if (!active_) return;
  active_ = false;
  Write("\033[0m\033[2J");
  face_.ResumeFromGraphics();
}

void TerminalGraphicsScreen::Write(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(face_.OutputFd(), text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace gfx
