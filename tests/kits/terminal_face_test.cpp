// The terminal face driven through a pseudo-terminal: a child process opens
// the face on the pty's slave side and reports every event it reads through
// a pipe, while the test types bytes on the master side.
#include "kits/terminal/terminal_face.h"
#include "kits/terminal/program_host.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kits/window_kit/keys.h"
#include "tests/support/vt_screen.h"

namespace {

std::string Describe(const kit::InputEvent& e) {
  using Kind = kit::InputEvent::Kind;
  if (e.kind == Kind::Key) return "key " + std::to_string(e.key);
  std::string what = e.kind == Kind::MouseDown ? "down" : e.kind == Kind::MouseUp ? "up" : "move";
  return what + " " + std::to_string(e.button) + " " + std::to_string(e.column) + "," +
         std::to_string(e.line);
}

// The child: shows a screen, then reports events until it reads 'q'.
[[noreturn]] void RunFace(int reportFd, const char* terminal) {
  setenv("TERM", terminal, 1);
  std::string error;
  auto face = term::TerminalFace::Open(error);
  if (!face) {
    dprintf(reportFd, "error %s\n", error.c_str());
    _exit(2);
  }
  kit::CellScreen screen(25);
  screen.Write(1, 1, "HELLO", 0x1F);
  screen.Put(10, 2, 0xC9, 0x07);
  face->Show(screen, kit::DisplayOptions{});
  for (;;) {
    kit::InputEvent e = face->Next();
    dprintf(reportFd, "%s\n", Describe(e).c_str());
    if (e.kind == kit::InputEvent::Kind::Key && e.key == 'q') break;
  }
  face.reset();
  _exit(0);
}

class PtySession {
 public:
  explicit PtySession(int columns, int lines, const char* terminal = "xterm-256color") {
    int report[2];
    if (pipe(report) != 0) std::abort();
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(lines);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      close(report[0]);
      RunFace(report[1], terminal);
    }
    close(report[1]);
    report_ = report[0];
  }
  ~PtySession() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
    close(report_);
  }

  void Type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void Resize(int columns, int lines) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(lines);
    ioctl(master_, TIOCSWINSZ, &size);  // the child gets SIGWINCH
  }

  // Reads the child's screen output and reports until `done` says so, or
  // gives up after `limitMs` (meant for a hung child, not a slow one).
  template <typename Done>
  bool PumpUntil(Done done, int limitMs = 10000) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done() && std::chrono::steady_clock::now() < until) {
      pollfd fds[2] = {{masterOpen_ ? master_ : -1, POLLIN, 0}, {reportOpen_ ? report_ : -1, POLLIN, 0}};
      if (poll(fds, 2, 20) <= 0) continue;
      char buffer[4096];
      if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        ssize_t n = read(master_, buffer, sizeof buffer);
        if (n > 0) output.append(buffer, static_cast<size_t>(n));
        else masterOpen_ = false;  // the child has let go of the terminal
      }
      if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
        ssize_t n = read(report_, buffer, sizeof buffer);
        if (n > 0) reports.append(buffer, static_cast<size_t>(n));
        else reportOpen_ = false;
      }
    }
    return done();
  }
  bool WaitForReport(const std::string& line) {
    return PumpUntil([&] { return reports.find(line + "\n") != std::string::npos; });
  }
  bool WaitForOutput(const std::string& text) {
    return PumpUntil([&] { return output.find(text) != std::string::npos; });
  }
  // Waits for the child to end; returns its wait status.
  int Finish() {
    int status = 0;
    PumpUntil([&] {
      if (!reaped_ && waitpid(pid_, &status, WNOHANG) == pid_) reaped_ = true;
      return reaped_;
    });
    // What the child wrote last may still wait in the pty.
    PumpUntil([&] { return !masterOpen_; }, 2000);
    return status;
  }
  void Signal(int signal) { kill(pid_, signal); }
  termios Modes() const {
    termios modes{};
    tcgetattr(master_, &modes);
    return modes;
  }

  std::string output;
  std::string reports;

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  int report_ = -1;
  bool reaped_ = false;
  bool masterOpen_ = true;
  bool reportOpen_ = true;
};

std::string KeyReport(int key) { return "key " + std::to_string(key); }

TEST(TerminalFace, ShowsTheScreenAndReadsKeysMouseAndLoneEsc) {
  PtySession session(100, 30);
  ASSERT_TRUE(session.WaitForOutput("HELLO")) << session.reports;
  EXPECT_TRUE(session.WaitForOutput("\xe2\x95\x94")) << "the double corner shown as Unicode";
  termios raw = session.Modes();
  EXPECT_FALSE(raw.c_lflag & (ICANON | ECHO | ISIG));
  {
    testsupport::VtScreen vt(100, 30);
    vt.Feed(session.output);
    EXPECT_TRUE(vt.Mode(1036)) << "xterm is asked to send Alt as ESC";
    EXPECT_TRUE(vt.Mode(1006) && vt.Mode(1000)) << "mouse reports";
    EXPECT_TRUE(vt.Mode(1049)) << "the alternate screen";
  }

  session.Type("\x1b[A");
  EXPECT_TRUE(session.WaitForReport(KeyReport(kit::keys::Up)));
  // A lone Esc is reported with no further byte to end its wait.
  session.Type("\x1b");
  EXPECT_TRUE(session.WaitForReport(KeyReport(kit::keys::Esc))) << session.reports;
  session.Type("\x1bx");
  EXPECT_TRUE(session.WaitForReport(KeyReport(kit::keys::Alt('x'))));
  session.Type("\x1b[<0;5;3M\x1b[<0;5;3m");
  EXPECT_TRUE(session.WaitForReport("up 1 5,3")) << session.reports;
  EXPECT_NE(session.reports.find("down 1 5,3\n"), std::string::npos);

  session.Type("q");
  int status = session.Finish();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Everything the face switched on is off again: mouse reports, the
  // alternate screen, xterm's metaSendsEscape (put back as it was saved);
  // the cursor shows.
  testsupport::VtScreen vt(100, 30);
  vt.Feed(session.output);
  for (int mode : {1000, 1006, 1049, 1036}) EXPECT_FALSE(vt.Mode(mode)) << "mode " << mode;
  EXPECT_TRUE(vt.CursorVisible());
  // A terminal that keeps the program's picture (the model has no second
  // screen, like GNU screen by default) gets the shell on a clean last line.
  EXPECT_EQ(vt.CursorLine(), 30);
  EXPECT_EQ(vt.CursorColumn(), 1);
  EXPECT_EQ(vt.At(1, 30), testsupport::VtCell{});
  termios restored = session.Modes();
  EXPECT_TRUE(restored.c_lflag & ICANON);
  EXPECT_TRUE(restored.c_lflag & ECHO);
  EXPECT_TRUE(restored.c_lflag & ISIG);
}

// The start-up questions go out with the first frame, not before it: the
// face never waits for them. A terminal that reads the direct colour back
// gets the screen again in RGB; the answers are no keys.
TEST(TerminalFace, AsksWithTheFirstFrameAndRedrawsInDirectColourWhenTold) {
  unsetenv("COLORTERM");
  unsetenv(term::kOwnPaletteVariable);
  unsetenv("TMUX");
  PtySession session(100, 30);
  ASSERT_TRUE(session.WaitForOutput("HELLO")) << session.reports;
  const std::size_t asked = session.output.find("\x1bP$qm\x1b\\");
  ASSERT_NE(asked, std::string::npos);
  EXPECT_LT(asked, session.output.find("HELLO"));
  EXPECT_EQ(session.output.find("38;2;"), std::string::npos) << "xterm-256color alone: the 256 colours";
  EXPECT_NE(session.output.find("48;5;19m"), std::string::npos) << "PC blue as the nearest of 256";
  session.Type("\x1bP1$r0;48:2::1:2:3m\x1b\\\x1b[?62;4c");
  ASSERT_TRUE(session.WaitForOutput("48;2;0;0;170m")) << "the blue background as RGB";
  session.Type("q");
  EXPECT_TRUE(session.WaitForReport(KeyReport('q')));
  EXPECT_EQ(session.reports, KeyReport('q') + "\n") << "the answers were read as no key";
  session.Finish();
}

TEST(TerminalFace, InsideGnuScreenTheMouseStaysOff) {
  setenv("STY", "1234.pts-0.host", 1);  // what screen sets for the programs in it
  const char* tmux = std::getenv("TMUX");
  const std::string savedTmux = tmux ? tmux : "";
  unsetenv("TMUX");
  PtySession session(100, 30, "screen");
  unsetenv("STY");
  if (tmux) setenv("TMUX", savedTmux.c_str(), 1);
  ASSERT_TRUE(session.WaitForOutput("HELLO")) << session.reports;
  testsupport::VtScreen vt(100, 30);
  vt.Feed(session.output);
  EXPECT_FALSE(vt.Mode(1000)) << "mouse reports asked for inside GNU screen";
  EXPECT_TRUE(vt.Mode(1049)) << "the rest of the set-up as anywhere";
  session.Type("q");
  session.Finish();
}

TEST(TerminalFace, CtrlCRestoresTheTerminalAndEndsAsInterrupted) {
  PtySession session(100, 30);
  ASSERT_TRUE(session.WaitForOutput("HELLO"));
  session.Type("\x03");
  int status = session.Finish();
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status << " reports " << session.reports;
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_TRUE(session.Modes().c_lflag & ICANON);
  EXPECT_TRUE(session.Modes().c_lflag & ECHO);
}

TEST(TerminalFace, FatalSignalsRestoreTheTerminalAndKeepTheirMeaning) {
  for (int signal : {SIGTERM, SIGHUP}) {
    PtySession session(100, 30);
    ASSERT_TRUE(session.WaitForOutput("HELLO"));
    session.Type("z");  // once this is reported, the face is waiting for input
    ASSERT_TRUE(session.WaitForReport(KeyReport('z')));
    session.Signal(signal);
    int status = session.Finish();
    ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << signal << " status " << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_TRUE(session.Modes().c_lflag & ICANON) << "signal " << signal;
    EXPECT_TRUE(session.Modes().c_lflag & ECHO) << "signal " << signal;
    testsupport::VtScreen vt(100, 30);
    vt.Feed(session.output);
    EXPECT_EQ(vt.CursorLine(), 30) << "signal " << signal << ": the shell goes on below the picture";
  }
}

TEST(TerminalFace, TooSmallTerminalAsksToEnlargeAndDropsInputUntilResized) {
  // A terminal that takes no window requests (tmux, or xterm as shipped).
  PtySession session(60, 20, "tmux-256color");
  // The request is wrapped to the narrow width and says how to leave.
  EXPECT_TRUE(session.WaitForOutput("Please enlarge this terminal to at least 80 x 25"));
  EXPECT_TRUE(session.WaitForOutput("60 x 20)."));
  EXPECT_TRUE(session.WaitForOutput("Ctrl+C leaves the program."));
  EXPECT_EQ(session.output.find("HELLO"), std::string::npos);
  session.Type("a");
  // Give the pty time to pass the byte on before the resize (it does so
  // asynchronously); a lost race here would only let the test pass wrongly.
  session.PumpUntil([] { return false; }, 100);
  session.Resize(100, 30);
  EXPECT_TRUE(session.WaitForOutput("HELLO")) << "the screen comes back once it fits";
  session.Type("b");
  ASSERT_TRUE(session.WaitForReport(KeyReport('b')));
  EXPECT_EQ(session.reports.find(KeyReport('a')), std::string::npos)
      << "a key typed while the request showed was passed on";
  session.Type("q");
  session.Finish();
}

// An xterm-like terminal that grows when asked: the program asks before it
// asks the user, and puts the old size back when it ends.
TEST(TerminalFace, ATerminalThatGrowsOnRequestIsAskedFirstAndShrunkBackAtTheEnd) {
  PtySession session(80, 24);
  testsupport::VtScreen vt(80, 24);
  ASSERT_TRUE(session.PumpUntil([&] {
    vt.Feed(session.output);
    session.output.clear();
    return vt.AskedSize() == std::pair{80, 25};
  }));
  session.Resize(80, 25);  // the terminal does as asked
  EXPECT_TRUE(session.WaitForOutput("HELLO"));
  EXPECT_EQ(session.output.find("Please enlarge"), std::string::npos) << "the user was asked all the same";
  session.Type("q");
  session.Finish();
  vt.Feed(session.output);
  EXPECT_EQ(vt.AskedSize(), (std::pair{80, 24})) << "the old size is asked back";
}

// A terminal that takes a size of its own while the program waits for the
// one it asked for (foot settling its first window) is not shrunk at the end.
TEST(TerminalFace, ATerminalThatTookASizeOfItsOwnIsNotShrunkAtTheEnd) {
  PtySession session(80, 24);
  testsupport::VtScreen vt(80, 24);
  ASSERT_TRUE(session.PumpUntil([&] {
    vt.Feed(session.output);
    session.output.clear();
    return vt.AskedSize() == std::pair{80, 25};
  }));
  session.Resize(99, 33);
  EXPECT_TRUE(session.WaitForOutput("HELLO"));
  session.Type("q");
  session.Finish();
  vt.Feed(session.output);
  EXPECT_EQ(vt.AskedSize(), (std::pair{80, 25})) << "a size the program never gave was taken back";
}

TEST(TerminalFace, OpenFailsClearlyWithoutATerminal) {
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  pid_t pid = fork();
  if (pid == 0) {
    int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDIN_FILENO);
    dup2(devNull, STDOUT_FILENO);
    std::string error;
    auto face = term::TerminalFace::Open(error);
    dprintf(report[1], "%s|%s", face ? "opened" : "refused", error.c_str());
    _exit(0);
  }
  close(report[1]);
  std::string text;
  char buffer[512];
  ssize_t n;
  while ((n = read(report[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(report[0]);
  waitpid(pid, nullptr, 0);
  EXPECT_EQ(text.rfind("refused|", 0), 0u) << text;
  EXPECT_NE(text.find("terminal"), std::string::npos) << text;
  EXPECT_EQ(text.find('\n'), std::string::npos) << "the message is one line";
}

// A terminal that cannot place the cursor, or of no known kind, is refused
// with one line that says why, before anything is drawn on it.
TEST(TerminalFace, TerminalsWithoutCursorAddressingAreRefusedInOneLine) {
  struct Case {
    const char* term;
    const char* says;
  };
  for (const Case& c : {Case{"dumb", "cannot place the cursor"}, Case{"no-such-terminal", "is not known"}}) {
    PtySession session(80, 25, c.term);
    ASSERT_TRUE(session.PumpUntil([&] { return session.reports.find('\n') != std::string::npos; })) << c.term;
    EXPECT_EQ(session.reports.rfind("error ", 0), 0u) << session.reports;
    int status = session.Finish();
    ASSERT_TRUE(WIFEXITED(status)) << c.term;
    EXPECT_EQ(WEXITSTATUS(status), 2) << c.term;
    EXPECT_NE(session.reports.find(c.says), std::string::npos) << session.reports;
    EXPECT_EQ(session.reports.find('\n'), session.reports.size() - 1) << "one line: " << session.reports;
    EXPECT_EQ(session.output.find('\x1b'), std::string::npos) << "the terminal was written to";
  }
}

}  // namespace

// The line a program prints when its data folder is missing: started inside
// lotto/ itself, making a data folder there would nest one in the other.
TEST(ProgramHostStart, AMissingDataFolderSaysWhereToStart) {
  const std::string inside = term::DataFolderFault("lotto", "/home/u/data/lotto", ENOENT, "/opt/suite");
  EXPECT_NE(inside.find("start the program in the folder above it (/home/u/data)"), std::string::npos) << inside;
  EXPECT_EQ(inside.find("mkdata"), std::string::npos) << inside;
  const std::string elsewhere = term::DataFolderFault("lotto", "/home/u/empty", ENOENT, "/opt/suite");
  EXPECT_NE(elsewhere.find("Create it with: /opt/suite/mkdata /home/u/empty"), std::string::npos) << elsewhere;
  EXPECT_NE(elsewhere.find("cannot enter the data directory \"lotto\" in /home/u/empty"), std::string::npos);
  EXPECT_NE(term::DataFolderFault("stock", "/stock", ENOENT, "/b").find("folder above it (/)"), std::string::npos);
}
