#include "kits/graphics/terminal/terminal_graphics_screen.h"

#include <string>

#include "kits/graphics/terminal/kitty_picture.h"

namespace gfx {
namespace {

// Every terminal answers the device attributes at once, and the questions
// went out with the first frame; one that has not answered within this
// time gets half blocks.
constexpr int kReplyTimeoutMs = 400;
constexpr int kPictureId = 1;

}  // namespace

void TerminalGraphicsScreen::Probe() {
  const TerminalSize window = WindowSizeOf(face_.OutputFd());
  face_.AwaitAnswers(kReplyTimeoutMs);
  const term::TerminalAnswers& answers = face_.Caps().answers;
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
  // Made at the first picture: a tracker that never shows one (most runs)
  // does not clear a framebuffer at start-up.
  if (!shown_) shown_ = std::make_unique<Framebuffer>(frame);
  else *shown_ = frame;
  Draw();
}

void TerminalGraphicsScreen::Draw() {
  PresentOptions options;
  options.mode = *mode_;
  const term::TerminalCaps& caps = face_.Caps();
  options.depth = caps.directColourNamed || caps.answers.directColour ? ColourDepth::TrueColour
                                                                       : ColourDepthFor("", caps.name);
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
  if (!RenderForTerminal(*shown_, options, bytes, error)) return;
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
