#include "kits/terminal/terminal_face.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kits/dos/file_io.h"

namespace term {
namespace {

// Button press and release reports, in the SGR form that has no column limit.
constexpr char kMouseOn[] = "\033[?1000h\033[?1006h";
constexpr char kMouseOff[] = "\033[?1006l\033[?1000l";
// xterm sends Alt + letter as the letter with its high bit set unless its
// metaSendsEscape mode is on: save the mode, switch it on, and ask how it
// stands (the answer tells the input parser how Alt arrives); put back what
// was saved on the way out.
constexpr char kMetaEscapeOn[] = "\033[?1036s\033[?1036h\033[?1036$p";
constexpr char kMetaEscapeOff[] = "\033[?1036r";
// How long a request to grow the terminal is given to take effect.
constexpr int kGrowWaitMs = 250;
// Carries the size a terminal had before it was grown to the next program
// of the suite, so the last one to leave can put it back.
constexpr char kGrownFromVariable[] = "TEXTSUITE_GROWN_FROM";
// Carries the terminal's answers to the start-up questions to the next
// program of the suite, which then asks nothing.
constexpr char kAnswersVariable[] = "TEXTSUITE_TERMINAL_ANSWERS";
// How long leaving waits for answers still on their way, which would
// otherwise arrive in the shell (or the program started) as typed text.
constexpr int kLeaveAnswerWaitMs = 200;

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void WriteAll(int fd, std::string_view bytes) {
  // A terminal that cannot take more output is waited on, never spun on.
  const int error = dos::WriteAll(fd, bytes.data(), bytes.size());
  static_cast<void>(error);  // a terminal that is gone takes nothing more
}

// xterm's modes (metaSendsEscape, window size) are asked of terminals that
// go by xterm's name; tmux and screen take Alt as ESC already and keep
// their own window size.
bool SpeaksXtermModes(const TerminalCaps& caps) { return caps.name.rfind("xterm", 0) == 0; }

std::string ResizeRequest(int columns, int lines) {
  return "\033[8;" + std::to_string(lines) + ";" + std::to_string(columns) + "t";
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

std::string TerminalFace::ModesOn() const {
  std::string on = caps_.mouseReports ? kMouseOn : "";
  if (SpeaksXtermModes(caps_)) on += kMetaEscapeOn;
  return on;
}

std::string TerminalFace::ModesOff() const {
  std::string off = kMouseOff;
  if (SpeaksXtermModes(caps_)) off += kMetaEscapeOff;
  return off;
}

bool TerminalFace::Start(std::string& error) {
  if (tcgetattr(inputFd_, &saved_) != 0) {
    error = std::string("Cannot read the terminal's settings: ") + std::strerror(errno) + ".";
    return false;
  }
  if (!ReadTerminalCaps(outputFd_, caps_, error)) return false;

  int pipeFds[2];
  if (pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) {
    error = std::string("Cannot set up the terminal: ") + std::strerror(errno) + ".";
    return false;
  }
  wakeRead_ = pipeFds[0];
  wakeWrite_ = pipeFds[1];

  // Raw bytes in: no signals from keys (Ctrl+C is read as a key), no flow
  // control, no translation of CR.
  raw_ = saved_;
  raw_.c_iflag &= ~(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | INPCK | PARMRK);
  raw_.c_lflag &= ~(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  raw_.c_cc[VMIN] = 1;
  raw_.c_cc[VTIME] = 0;

  // A terminal grown by the program before this one is put back by the last.
  if (const char* grown = std::getenv(kGrownFromVariable)) {
    int columns = 0, lines = 0;
    if (std::sscanf(grown, "%d;%d", &columns, &lines) == 2 && columns > 0 && lines > 0) {
      grownFrom_ = {columns, lines};
      askedToGrow_ = true;
    }
    unsetenv(kGrownFromVariable);
  }
  // What the terminal can do beyond terminfo: the program before this one
  // may have asked already.
  std::optional<TerminalAnswers> handed;
  if (const char* text = std::getenv(kAnswersVariable)) handed = AnswersFromText(text);
  unsetenv(kAnswersVariable);
  if (handed && handed->answered) {
    caps_.answers = *handed;
    parser_.SetAnswers(*handed);
  }
  caps_.colourCodes = ColourCodesFor(caps_);
  ReadSize();
  return true;
}

// The terminal is taken over when the program first shows, beeps or reads
// something: a program that hands over to the next before it does (the
// launcher) leaves the terminal as it found it and sends it nothing.
void TerminalFace::TakeOver() {
  if (started_) return;
  tcsetattr(inputFd_, TCSANOW, &raw_);
  ReadSize();
  ArmRestore(RestorePlan{inputFd_, outputFd_, saved_, RestoreSequence(), wakeWrite_});
  started_ = true;
  out_ += caps_.enterScreen;
  out_ += ModesOn();
  // Every question goes out with the first frame, and the answers are read
  // as they come, with the keys: nothing waits for them.
  if (!caps_.answers.answered && caps_.ansi) {
    winsize size{};
    QuestionsFor which;
    which.kitty = !caps_.insideMultiplexer;
    which.pixelSize = ioctl(outputFd_, TIOCGWINSZ, &size) != 0 || size.ws_xpixel == 0 || size.ws_ypixel == 0;
    out_ += StartupQuestions(which);
    parser_.ExpectAnswers();
    asked_ = true;
  }
  writer_.HideCursor(out_);
}

// The cursor to the start of the last line, cleared in the terminal's own
// colours: where a terminal keeps no separate screen for the program (GNU
// screen as set up by default), the shell goes on below the last picture
// instead of in the middle of it.
std::string TerminalFace::BottomLineForTheShell() const {
  return CursorTo(caps_, std::max(lines_, 1), 1) + caps_.clearToLineEnd;
}

std::string TerminalFace::RestoreSequence() const {
  std::string reset =
      ModesOff() + caps_.resetAttributes + caps_.showCursor + BottomLineForTheShell() + caps_.leaveScreen;
  if (grownFrom_) reset += ResizeRequest(grownFrom_->first, grownFrom_->second);
  return reset;
}

TerminalFace::~TerminalFace() {
  if (started_) {
    Flush();
    if (AnswersOutstanding()) AwaitAnswers(kLeaveAnswerWaitMs);
    WriteAll(outputFd_, RestoreSequence());
    tcsetattr(inputFd_, TCSADRAIN, &saved_);
  }
  DisarmRestore();
  if (wakeRead_ >= 0) close(wakeRead_);
  if (wakeWrite_ >= 0) close(wakeWrite_);
}

void TerminalFace::Flush() {
  if (out_.empty()) return;
  WriteAll(outputFd_, out_);
  out_.clear();
}

// --- output ---------------------------------------------------------------

void TerminalFace::ReadSize() {
  const int linesBefore = lines_;
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    columns_ = size.ws_col;
    lines_ = size.ws_row;
  } else if (columns_ == 0) {
    columns_ = 80;  // a terminal that does not say: take the usual size
    lines_ = 24;
  }
  if (started_ && lines_ != linesBefore) SetRestoreSequence(RestoreSequence());  // its last line moved
}

bool TerminalFace::TooSmall() const {
  int needLines = haveLast_ ? last_.Lines() : 25;
  return columns_ < kit::CellScreen::kColumns || lines_ < needLines;
}

void TerminalFace::Show(const kit::CellScreen& screen, const kit::DisplayOptions& options) {
  TakeOver();
  last_ = screen;
  lastOptions_ = options;
  haveLast_ = true;
  if (suspended_) return;
  if (TooSmall()) AskToGrow();
  if (TooSmall()) {
    ShowEnlargeRequest();
    return;
  }
  Draw();
}

void TerminalFace::Repaint() {
  if (suspended_) return;
  writer_.Invalidate();
  requestShown_.clear();
  if (TooSmall()) {
    ShowEnlargeRequest();
  } else if (haveLast_) {
    Draw();
  }
  Flush();
}

void TerminalFace::Draw() {
  writer_.Draw(last_, lastOptions_, columns_, lines_, out_);
  requestShown_.clear();
  Flush();
}

// Once per run, a terminal that takes xterm's window requests is asked to
// grow to the size the screen needs, and given a moment to do so before the
// user is asked instead. The size it had is put back when the suite is left,
// only when it took the size asked for: a terminal that settled on a size of
// its own meanwhile (foot sizes its first window just after the start) was
// not grown by the program and is not shrunk by it.
void TerminalFace::AskToGrow() {
  if (askedToGrow_ || !SpeaksXtermModes(caps_)) return;
  askedToGrow_ = true;
  const std::pair<int, int> before{columns_, lines_};
  const int needLines = haveLast_ ? last_.Lines() : 25;
  const std::pair<int, int> asked{std::max(columns_, kit::CellScreen::kColumns), std::max(lines_, needLines)};
  out_ += ResizeRequest(asked.first, asked.second);
  Flush();
  const std::int64_t deadline = NowMs() + kGrowWaitMs;
  for (std::int64_t left = kGrowWaitMs; left > 0 && TooSmall(); left = deadline - NowMs()) {
    pollfd wake{wakeRead_, POLLIN, 0};
    if (poll(&wake, 1, static_cast<int>(left)) <= 0) continue;
    char drain[64];
    while (read(wakeRead_, drain, sizeof drain) > 0) {
    }
    ReadSize();
  }
  if (std::pair<int, int>{columns_, lines_} != before && std::pair<int, int>{columns_, lines_} == asked) {
    grownFrom_ = before;
    SetRestoreSequence(RestoreSequence());
    writer_.Invalidate();
  }
}

void TerminalFace::ShowEnlargeRequest() {
  int needLines = haveLast_ ? last_.Lines() : 25;
  const std::string request = "Please enlarge this terminal to at least 80 x " + std::to_string(needLines) +
                              " (it is now " + std::to_string(columns_) + " x " + std::to_string(lines_) + ").";
  const std::string leave = "Ctrl+C leaves the program.";
  if (request + leave == requestShown_) return;
  requestShown_ = request + leave;
  std::vector<std::string> rows = WrapWords(request, columns_);
  for (std::string& row : WrapWords(leave, columns_)) rows.push_back(std::move(row));
  writer_.DrawMessage(rows, columns_, lines_, out_);
  Flush();
}

void TerminalFace::Beep() {
  TakeOver();
  out_ += caps_.bell.empty() ? std::string("\a") : caps_.bell;
  Flush();
}

// --- input ----------------------------------------------------------------

void TerminalFace::NoteAnswers() {
  caps_.answers = parser_.Answers();
  const ColourCodes codes = ColourCodesFor(caps_);
  if (codes == caps_.colourCodes) return;
  caps_.colourCodes = codes;  // the terminal read the direct colour back
  Repaint();
}

void TerminalFace::AwaitAnswers(int timeoutMs) {
  const std::int64_t deadline = NowMs() + timeoutMs;
  Flush();
  while (AnswersOutstanding()) {
    const std::int64_t left = deadline - NowMs();
    if (left <= 0) break;
    pollfd in{inputFd_, POLLIN, 0};
    const int ready = poll(&in, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char bytes[1024];
    const ssize_t n = read(inputFd_, bytes, sizeof bytes);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    parser_.Feed(std::string_view(bytes, static_cast<size_t>(n)), NowMs());
    Collect();
  }
}

void TerminalFace::Collect() {
  if (!(parser_.Answers() == caps_.answers)) NoteAnswers();
  while (auto event = parser_.Take()) {
    if (event->kind == kit::InputEvent::Kind::Key && event->key == 3) ExitAsInterrupted();
    if (!suspended_ && TooSmall()) continue;  // nothing to aim at while the request shows
    ready_.push_back(*event);
  }
}

void TerminalFace::TakeInput(std::string_view bytes) {
  parser_.Feed(bytes, NowMs());
  Collect();
}

void TerminalFace::Wait(bool block) {
  Flush();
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
    if (suspended_) resizedWhileSuspended_ = true;
    Repaint();
  }
}

kit::InputEvent TerminalFace::Next() {
  TakeOver();
  Collect();
  while (ready_.empty()) Wait(true);
  kit::InputEvent event = ready_.front();
  ready_.pop_front();
  return event;
}

bool TerminalFace::Pending() {
  TakeOver();
  Collect();
  if (ready_.empty()) Wait(false);
  return !ready_.empty();
}

std::optional<kit::InputEvent> TerminalFace::NextOrResize() {
  TakeOver();
  Collect();
  for (;;) {
    if (resizedWhileSuspended_) {
      resizedWhileSuspended_ = false;
      return std::nullopt;
    }
    if (!ready_.empty()) break;
    Wait(true);
  }
  kit::InputEvent event = ready_.front();
  ready_.pop_front();
  return event;
}

// --- hand-over and graphics -------------------------------------------------

void TerminalFace::PrepareHandOver(bool suiteProgram) {
  handedOverToSuite_ = suiteProgram;
  if (!started_) {
    // Never taken over: nothing to put back; what came from the program
    // before goes on to the next one of the suite.
    if (suiteProgram && grownFrom_)
      setenv(kGrownFromVariable, (std::to_string(grownFrom_->first) + ";" + std::to_string(grownFrom_->second)).c_str(), 1);
    if (suiteProgram && caps_.answers.answered) setenv(kAnswersVariable, AnswersText(caps_.answers).c_str(), 1);
    return;
  }
  Flush();
  // A program of the suite takes answers still on their way as answers
  // (it asks again); any other program would read them as typed text.
  if (!suiteProgram && AnswersOutstanding()) AwaitAnswers(kLeaveAnswerWaitMs);
  if (suiteProgram && caps_.answers.answered) {
    setenv(kAnswersVariable, AnswersText(caps_.answers).c_str(), 1);
  } else {
    unsetenv(kAnswersVariable);
  }
  std::string bytes = ModesOff() + caps_.resetAttributes + caps_.showCursor;
  if (suiteProgram) {
    if (grownFrom_) {
      setenv(kGrownFromVariable,
             (std::to_string(grownFrom_->first) + ";" + std::to_string(grownFrom_->second)).c_str(), 1);
    }
  } else {
    bytes += BottomLineForTheShell() + caps_.leaveScreen;
    if (grownFrom_) bytes += ResizeRequest(grownFrom_->first, grownFrom_->second);
  }
  WriteAll(outputFd_, bytes);
  writer_.Invalidate();
  tcsetattr(inputFd_, TCSADRAIN, &saved_);
}

void TerminalFace::ResumeAfterFailedHandOver() {
  unsetenv(kGrownFromVariable);
  unsetenv(kAnswersVariable);
  if (!started_) return;  // taken over when the program shows something
  if (!handedOverToSuite_ && grownFrom_) {
    grownFrom_.reset();  // put back already: ask again
    askedToGrow_ = false;
    SetRestoreSequence(RestoreSequence());
  }
  tcsetattr(inputFd_, TCSANOW, &raw_);
  if (!handedOverToSuite_) out_ += caps_.enterScreen;
  out_ += ModesOn();
  ReadSize();
  Repaint();
}

void TerminalFace::SuspendForGraphics() {
  TakeOver();
  if (suspended_) return;
  writer_.HideCursor(out_);
  Flush();
  suspended_ = true;
  resizedWhileSuspended_ = false;
}

void TerminalFace::ResumeFromGraphics() {
  if (!suspended_) return;
  suspended_ = false;
  ReadSize();
  Repaint();
}

}  // namespace term
