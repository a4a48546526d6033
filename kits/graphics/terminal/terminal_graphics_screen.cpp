#include "kits/graphics/terminal/terminal_graphics_screen.h"

#include <cstdlib>
#include <string>

#include "kits/graphics/terminal/graphics_probe.h"
#include "kits/graphics/terminal/kitty_picture.h"

namespace gfx {
namespace {

// Every terminal answers the device attributes at once; one that does not
// within this time gets half blocks.
constexpr int kReplyTimeoutMs = 400;
constexpr int kPictureId = 1;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// tmux and screen take an application string for a window title, so the
// graphics protocol is not asked about inside them.
bool InsideMultiplexer() {
  const std::string term = Env("TERM");
  return !Env("TMUX").empty() || term.rfind("screen", 0) == 0 || term.rfind("tmux", 0) == 0;
}

}  // namespace

void TerminalGraphicsScreen::Probe() {
  const TerminalSize window = WindowSizeOf(face_.OutputFd());
  GraphicsQuestionsFor which;
  which.kitty = !InsideMultiplexer();
  which.pixelSize = window.pixelWidth == 0 || window.pixelHeight == 0;
  std::string typed;
  const GraphicsAnswers answers =
      ProbeTerminalGraphics(face_.InputFd(), face_.OutputFd(), kReplyTimeoutMs, which, typed);
  // Keys pressed while the terminal answered are the user's: they are read next.
  face_.TakeInput(typed);
  const auto [columns, lines] = face_.SizeInCells();
  answered_.columns = window.columns > 0 ? window.columns : columns;
  answered_.rows = window.rows > 0 ? window.rows : lines;
  answered_.pixelWidth = answers.pixelWidth;
  answered_.pixelHeight = answers.pixelHeight;
  answered_.sixelMaxWidth = answers.sixelMaxWidth;
  answered_.sixelMaxHeight = answers.sixelMaxHeight;
  mode_ = answers.kitty ? PresentMode::Kitty : answers.sixel ? PresentMode::Sixel : PresentMode::HalfBlocks;
}

void TerminalGraphicsScreen::Show(const Framebuffer& frame) {
  if (!active_) {
    face_.SuspendForGraphics();
    active_ = true;
  }
  if (!mode_) Probe();
  shown_ = frame;
  Draw();
}

void TerminalGraphicsScreen::Draw() {
  PresentOptions options;
  options.mode = *mode_;
  options.depth = ColourDepthFor(Env("COLORTERM"), Env("TERM"));
  options.pictureId = kPictureId;
  options.terminal = WindowSizeOf(face_.OutputFd());
  const auto [columns, lines] = face_.SizeInCells();
  if (options.terminal.columns == 0) options.terminal.columns = columns;
  if (options.terminal.rows == 0) options.terminal.rows = lines;
  if ((options.terminal.pixelWidth == 0 || options.terminal.pixelHeight == 0) && answered_.columns > 0 &&
      answered_.rows > 0) {
    // Asked once: after a resize the cells keep their size, so the answer
    // grows with the number of cells.
    options.terminal.pixelWidth = answered_.pixelWidth * options.terminal.columns / answered_.columns;
    options.terminal.pixelHeight = answered_.pixelHeight * options.terminal.rows / answered_.rows;
  }
  options.terminal.sixelMaxWidth = answered_.sixelMaxWidth;
  options.terminal.sixelMaxHeight = answered_.sixelMaxHeight;
  std::string bytes, error;
  if (!RenderForTerminal(shown_, options, bytes, error)) return;
  WriteAllTo(face_.OutputFd(), bytes, error);
}

int TerminalGraphicsScreen::WaitKey() {
  for (;;) {
    const std::optional<kit::InputEvent> event = face_.NextOrResize();
    if (!event) {
      Draw();  // the terminal changed size: the picture again, fitted anew
      continue;
    }
    if (event->kind == kit::InputEvent::Kind::Key) return event->key;
  }
}

void TerminalGraphicsScreen::Leave() {
  if (!active_) return;
  active_ = false;
  std::string error;
  if (mode_ == PresentMode::Kitty) WriteAllTo(face_.OutputFd(), KittyDelete(kPictureId), error);
  face_.ResumeFromGraphics();  // every cell drawn again, on black
}

}  // namespace gfx
