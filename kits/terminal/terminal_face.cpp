#include "kits/terminal/terminal_face.h"

#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>

// ncurses after the standard headers: it defines macros with common names.
#include <curses.h>

#include "kits/codepage/cp437.h"

namespace term {
namespace {

// Button press and release reports, in the SGR form that has no column limit.
constexpr char kMouseOn[] = "\033[?1000h\033[?1006h";
constexpr char kMouseOff[] = "\033[?1006l\033[?1000l";

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// A terminfo string without its padding marks ($<5>), or "" when absent.
std::string Capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  std::string out;
  for (const char* p = value; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end) {
        p = end;
        continue;
      }
    }
    out.push_back(*p);
  }
  return out;
}

// The screen is shown as Unicode, so the character type must be UTF-8. The
// user's locale is used when it is; otherwise the C library's UTF-8 locale.
void UseUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0)) return;
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "en_US.UTF-8");
}

// Breaks a message into lines of at most `width` characters at blanks.
std::vector<std::string> WrapWords(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    while (static_cast<int>(word.size()) > width && width > 0) {
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

std::unique_ptr<TerminalFace> TerminalFace::Open(std::string& error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "This program needs a terminal: its input and output must not be redirected.";
    return nullptr;
  }
  if (RestoreArmed()) {
    error = "The terminal is already in use by this program.";
    return nullptr;
  }
  std::unique_ptr<TerminalFace> face(new TerminalFace());
  if (!face->Start(error)) return nullptr;
  return face;
}

bool TerminalFace::Start(std::string& error) {
  if (tcgetattr(inputFd_, &saved_) != 0) {
    error = std::string("Cannot read the terminal's settings: ") + std::strerror(errno) + ".";
    return false;
  }
  UseUtf8Characters();

  int pipeFds[2];
  if (pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) {
    error = std::string("Cannot set up the terminal: ") + std::strerror(errno) + ".";
    return false;
  }
  wakeRead_ = pipeFds[0];
  wakeWrite_ = pipeFds[1];

  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    error = "This terminal's type is not known; set TERM to one this system knows, such as xterm-256color.";
    return false;
  }
  set_term(screen_);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);  // keys are parsed here, from the raw bytes
  typeahead(-1);          // never break off a screen update because a key is waiting
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);

  if (has_colors()) {
    start_color();
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);  // pair 0: light grey on black
  }
  depth_ = DepthOf(has_colors(), COLORS, COLOR_PAIRS);
  pairReady_.assign(256, false);

  // Raw bytes in: no signals from keys (Ctrl+C is read as a key), no flow
  // control, no translation of CR.
  tcgetattr(inputFd_, &raw_);
  raw_.c_iflag &= ~(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | INPCK | PARMRK);
  raw_.c_lflag &= ~(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  raw_.c_cc[VMIN] = 1;
  raw_.c_cc[VTIME] = 0;
  tcsetattr(inputFd_, TCSANOW, &raw_);
  def_prog_mode();

  RestorePlan plan;
  plan.inputFd = inputFd_;
  plan.outputFd = outputFd_;
  plan.saved = saved_;
  plan.resetSequence = std::string(kMouseOff) + Capability("sgr0") + Capability("cnorm") +
                       Capability("rmcup");
  plan.resizeWakeFd = wakeWrite_;
  ArmRestore(plan);  // after newterm, so these handlers replace ncurses' own

  curs_set(0);
  cursorState_ = 0;
  ReadSize();
  werase(stdscr);
  wnoutrefresh(stdscr);
  doupdate();
  EnableMouse();
  return true;
}

TerminalFace::~TerminalFace() {
  if (screen_ != nullptr) {
    DisableMouse();
    curs_set(1);
    endwin();  // back to the main screen and the saved modes
    tcsetattr(inputFd_, TCSANOW, &saved_);
    DisarmRestore();
    delscreen(screen_);
  } else {
    DisarmRestore();
  }
  if (wakeRead_ >= 0) close(wakeRead_);
  if (wakeWrite_ >= 0) close(wakeWrite_);
}

void TerminalFace::EnableMouse() { WriteAll(outputFd_, kMouseOn); }
void TerminalFace::DisableMouse() { WriteAll(outputFd_, kMouseOff); }

// --- output ---------------------------------------------------------------

void TerminalFace::ReadSize() {
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    if (size.ws_row != LINES || size.ws_col != COLS) resizeterm(size.ws_row, size.ws_col);
  }
  columns_ = COLS;
  lines_ = LINES;
}

bool TerminalFace::TooSmall() const {
  int needLines = haveLast_ ? last_.Lines() : 25;
  return columns_ < kit::CellScreen::kColumns || lines_ < needLines;
}

void TerminalFace::Show(const kit::CellScreen& screen, const kit::DisplayOptions& options) {
  last_ = screen;
  lastOptions_ = options;
  haveLast_ = true;
  if (suspended_) return;
  if (TooSmall()) {
    ShowEnlargeRequest();
    return;
  }
  Draw(false);
}

void TerminalFace::Repaint() {
  if (suspended_) return;
  clearok(curscr, TRUE);  // the terminal's own picture may be anything now
  drawnValid_ = false;
  requestShown_.clear();
  if (TooSmall()) {
    ShowEnlargeRequest();
  } else if (haveLast_) {
    Draw(true);
  } else {
    werase(stdscr);
    wnoutrefresh(stdscr);
    doupdate();
  }
}

void TerminalFace::Draw(bool everything) {
  const int lines = last_.Lines();
  const int columns = last_.Columns();
  if (!drawnValid_ || drawnLines_ != lines ||
      drawnOptions_.monochrome != lastOptions_.monochrome ||
      drawnOptions_.brightBackgrounds != lastOptions_.brightBackgrounds) {
    everything = true;
    werase(stdscr);  // also blanks what lies beyond the cell screen
    drawn_.assign(static_cast<size_t>(lines) * columns, kit::Cell{});
  }
  for (int line = 1; line <= lines; ++line) {
    for (int column = 1; column <= columns; ++column) {
      kit::Cell cell = last_.Get(column, line);
      kit::Cell& shown = drawn_[static_cast<size_t>(line - 1) * columns + (column - 1)];
      if (!everything && shown == cell) continue;
      DrawCell(column, line, cell);
      shown = cell;
    }
  }
  drawnValid_ = true;
  drawnLines_ = lines;
  drawnOptions_ = lastOptions_;
  requestShown_.clear();
  UpdateCursor();
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalFace::DrawCell(int column, int line, kit::Cell cell) {
  CellLook look = LookOf(cell.attr, lastOptions_, depth_);
  attr_t attrs = A_NORMAL;
  if (look.bold) attrs |= A_BOLD;
  if (look.blink) attrs |= A_BLINK;
  if (look.reverse) attrs |= A_REVERSE;
  if (look.underline) attrs |= A_UNDERLINE;
  wchar_t text[2] = {look.invisible ? L' ' : static_cast<wchar_t>(codepage::Cp437ToUnicode(cell.ch)),
                     L'\0'};
  cchar_t character;
  setcchar(&character, text, attrs, PairFor(look.foreground, look.background), nullptr);
  mvwadd_wch(stdscr, line - 1, column - 1, &character);
}

short TerminalFace::PairFor(int foreground, int background) {
  int pair = PairNumberOf(foreground, background, depth_);
  if (pair > 0 && !pairReady_[pair]) {
    init_pair(static_cast<short>(pair), static_cast<short>(foreground),
              static_cast<short>(background));
    pairReady_[pair] = true;
  }
  return static_cast<short>(pair);
}

void TerminalFace::UpdateCursor() {
  bool visible = last_.cursorVisible && last_.Contains(last_.cursorColumn, last_.cursorLine);
  if (visible) {
    wmove(stdscr, last_.cursorLine - 1, last_.cursorColumn - 1);
    leaveok(stdscr, FALSE);
  } else {
    leaveok(stdscr, TRUE);
  }
  int state = visible ? 1 : 0;
  if (state != cursorState_) {
    curs_set(state);
    cursorState_ = state;
  }
}

void TerminalFace::ShowEnlargeRequest() {
  int needLines = haveLast_ ? last_.Lines() : 25;
  std::string text = "Please enlarge this terminal to at least 80 x " + std::to_string(needLines) +
                     " (it is now " + std::to_string(columns_) + " x " + std::to_string(lines_) +
                     ").";
  if (text == requestShown_) return;
  requestShown_ = text;
  drawnValid_ = false;
  werase(stdscr);
  std::vector<std::string> rows = WrapWords(text, columns_);
  int top = std::max(0, (lines_ - static_cast<int>(rows.size())) / 2);
  for (size_t i = 0; i < rows.size() && top + static_cast<int>(i) < lines_; ++i) {
    int left = std::max(0, (columns_ - static_cast<int>(rows[i].size())) / 2);
    mvwaddnstr(stdscr, top + static_cast<int>(i), left, rows[i].c_str(), columns_);
  }
  leaveok(stdscr, TRUE);
  if (cursorState_ != 0) {
    curs_set(0);
    cursorState_ = 0;
  }
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalFace::Beep() { beep(); }

// --- input ----------------------------------------------------------------

void TerminalFace::Collect() {
  while (auto event = parser_.Take()) {
    if (event->kind == kit::InputEvent::Kind::Key && event->key == 3) ExitAsInterrupted();
    if (!suspended_ && TooSmall()) continue;  // nothing to aim at while the request shows
    ready_.push_back(*event);
  }
}

void TerminalFace::Wait(bool block) {
  int timeout = block ? -1 : 0;
  if (auto deadline = parser_.Deadline(); deadline && block) {
    timeout = static_cast<int>(std::max<std::int64_t>(0, *deadline - NowMs()));
  }
  pollfd fds[2] = {{inputFd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
  int ready = poll(fds, 2, timeout);
  if (ready < 0) {
    if (errno == EINTR) return;
    Die(std::string("Waiting for the keyboard failed: ") + std::strerror(errno) + ".");
  }
  // Bytes first: keys typed before a resize belong to the old size.
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char bytes[4096];
    ssize_t n = read(inputFd_, bytes, sizeof bytes);
    if (n > 0) {
      parser_.Feed(std::string_view(bytes, static_cast<size_t>(n)), NowMs());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      ExitAsHungUp();  // the terminal has gone away
    }
  } else if (ready == 0) {
    parser_.Expire(NowMs());  // no more bytes came: a lone Esc is the Esc key
  }
  Collect();
  if (fds[1].revents & POLLIN) {
    char drain[64];
    while (read(wakeRead_, drain, sizeof drain) > 0) {
    }
    ReadSize();
    Repaint();
  }
}

kit::InputEvent TerminalFace::Next() {
  Collect();
  while (ready_.empty()) Wait(true);
  kit::InputEvent event = ready_.front();
  ready_.pop_front();
  return event;
}

bool TerminalFace::Pending() {
  Collect();
  if (ready_.empty()) Wait(false);
  return !ready_.empty();
}

// --- hand-over and graphics -------------------------------------------------

void TerminalFace::PrepareHandOver() {
  doupdate();
  DisableMouse();
  WriteAll(outputFd_, Capability("sgr0") + Capability("cnorm"));
  cursorState_ = -1;
  tcsetattr(inputFd_, TCSADRAIN, &saved_);
}

void TerminalFace::ResumeAfterFailedHandOver() {
  tcsetattr(inputFd_, TCSANOW, &raw_);
  EnableMouse();
  ReadSize();
  Repaint();
}

void TerminalFace::SuspendForGraphics() {
  if (suspended_) return;
  doupdate();
  curs_set(0);
  cursorState_ = 0;
  suspended_ = true;
}

void TerminalFace::ResumeFromGraphics() {
  if (!suspended_) return;
  suspended_ = false;
  ReadSize();
  Repaint();
}

}  // namespace term
