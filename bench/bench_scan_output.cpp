// What the winning-ticket scan sends to the terminal: the bytes and the
// screen refreshes from the answer to "Print Winning Tickets" until the
// table's "Do You Want to Print the Screen" box is up, through the real
// terminal face in a pseudo-terminal. Two drawings on the shipped 5/69 power
// ball lottery: its newest real drawing, and the drawing that hits the
// Highest Hit ranking's top numbers (the most winning tickets, so the most
// cells to draw). Beside each, the same scan with a refresh after every
// winning ticket, as the scan used to draw it.
#include <pty.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "kits/dos/dos_services.h"
#include "kits/dos/printer.h"
#include "kits/sound_clip/audio_output.h"
#include "kits/terminal/terminal_face.h"
#include "kits/test_face/test_face.h"
#include "lottery/analysis/ranking.h"
#include "lottery/analysis/scan_engine.h"
#include "lottery/common/sample_lotteries.h"
#include "lottery/numbix/commands.h"
#include "lottery/numbix/numbix_windows.h"
#include "lottery/numbix/scan_table_screen.h"

namespace {

constexpr char kBegin[] = "\x1e@scan-begin@";
constexpr char kEnd[] = "\x1e@scan-end@";

void WriteRaw(const std::string& bytes) {
  std::fflush(stdout);
  if (::write(STDOUT_FILENO, bytes.data(), bytes.size()) < 0) _exit(3);
}

// Forwards to the terminal and counts the refreshes.
class CountingDisplay : public kit::Display {
 public:
  explicit CountingDisplay(kit::Display& inner) : inner_(inner) {}
  void Show(const kit::CellScreen& screen, const kit::DisplayOptions& options) override {
    ++shows;
    inner_.Show(screen, options);
  }
  void Beep() override { inner_.Beep(); }
  kit::ColourDepth Depth() const override { return inner_.Depth(); }
  int shows = 0;

 private:
  kit::Display& inner_;
};

// Hands out the script; writes the begin mark into the terminal stream when
// the answer to the print question is taken, and the end mark (with the
// refreshes counted since) when the script runs dry.
class MarkingInput : public kit::InputSource {
 public:
  MarkingInput(kit::ScriptedInput& script, CountingDisplay& display) : script_(script), display_(display) {}
  kit::InputEvent Next() override {
    if (script_.Remaining() == 1) {
      WriteRaw(kBegin);
      showsAtBegin_ = display_.shows;
    }
    if (script_.Remaining() == 0)
      WriteRaw(std::string(kEnd) + std::to_string(display_.shows - showsAtBegin_) + "@");
    return script_.Next();
  }
  bool Pending() override { return script_.Pending(); }

 private:
  kit::ScriptedInput& script_;
  CountingDisplay& display_;
  int showsAtBegin_ = 0;
};

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

enum class Drawing { Newest, TopOfHighestHit };
enum class Drawer { Scan, RefreshPerWinner };

// The old way of showing the scan: a refresh after every winning ticket.
void ScanRefreshingPerWinner(lottery::NumbixApp& app) {
  kit::WindowKit& kit = app.kit();
  app.OpenFramedWindow(1, 1, 80, 25, 4, 0x71, "SYNAPTOR - WINNING TICKET SCAN MODE - " + app.state.lottery.fileName,
                       0x8F);
  lottery::DrawScanTable(app, 0x8F);
  lottery::AskScanQuestion(app, lottery::numbix_windows::ScanDialog, "Print Winning Tickets");
  kit::SaveBuffer save;
  kit.OpenWindow(14, 22, 70, 24, 7, 0x4E, "", save, lottery::numbix_windows::ScanStatus);
  kit.ShowWindow(lottery::numbix_windows::ScanStatus);
  lottery::ScanCallbacks callbacks;
  callbacks.onCombination = [&](int, int, const std::string& title) {
    kit.ClearWindow(lottery::numbix_windows::ScanStatus);
    kit.PrintCentred(lottery::numbix_windows::ScanStatus, 0, 0x4E, "SCANNING - " + title);
    kit.Refresh();
  };
  callbacks.onCell = [&](int row, int wheel, int hits, int) {
    lottery::ShowScanCell(app, row, wheel, hits, 0x8F, false);
    kit.Refresh();
  };
  lottery::RunScan(app.state, false, callbacks);
  lottery::ShowScanTable(app, lottery::ScanTablePrint::AskFirst);
}

// Runs in the pseudo-terminal: one scan, marked in the output stream.
[[noreturn]] void RunChild(Drawing drawing, Drawer drawer) {
  char folder[] = "/tmp/bench-scan-output-XXXXXX";
  if (mkdtemp(folder) == nullptr || ::chdir(folder) != 0) _exit(2);
  std::string lot;
  for (const auto& [name, bytes] : lottery::SampleLotteries())
    if (name == "FIVE69PB.LOT") lot = bytes;
  lottery::WriteDefaultSettingsFile("RANDOMNO.DAT");

  std::string error;
  auto face = term::TerminalFace::Open(error);
  if (!face) _exit(4);
  CountingDisplay display(*face);
  kit::ScriptedInput script;
  MarkingInput input(script, display);
  kit::WindowKit kit(display, input);
  dos::DosServices dos;
  dos::MemoryPrinter printer;
  sound::SilentOutput audio;
  lottery::NumbixApp app{{kit, dos, printer, audio}, {}, {}};
  lottery::ParseLotteryFile(lot, app.state.lottery);
  app.state.lottery.fileName = lottery::PadName("FIVE69PB.LOT");
  lottery::DerivePositionOrder(app.state.lottery);

  std::array<int, 7> numbers{};
  if (drawing == Drawing::TopOfHighestHit) {
    lottery::RankNumbers(app.state, lottery::RankMode::HighestHit);
    for (int j = 1; j <= 5; ++j) numbers[j] = app.state.analysis.rankedNumbers[j];
    numbers[6] = app.state.analysis.rankedPowerBalls[1];
  } else {
    for (int j = 1; j <= 6; ++j) numbers[j] = app.state.lottery.drawings[1][j];
  }
  if (drawer == Drawer::Scan) {
    script.Type("081095");
    for (int j = 1; j <= 6; ++j) script.Type(TwoDigits(numbers[j]));
    script.Type("AN");  // accept, post no further drawing
  } else {
    for (int j = 1; j <= 6; ++j) app.state.lottery.drawings[0][j] = static_cast<std::int16_t>(numbers[j]);
  }
  script.Type("N");  // no printing of the winning tickets
  try {
    if (drawer == Drawer::Scan) lottery::WinningTicketScan(app);
    else ScanRefreshingPerWinner(app);
  } catch (const kit::ScriptExhausted&) {
  }
  face.reset();
  std::filesystem::remove_all(folder);
  _exit(0);
}

struct Figures {
  long bytes = -1;
  int refreshes = -1;
};

Figures Measure(Drawing drawing, Drawer drawer) {
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  int fd = -1;
  const pid_t pid = forkpty(&fd, nullptr, nullptr, &size);
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    RunChild(drawing, drawer);
  }
  std::string seen;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO once the child has closed the terminal
    seen.append(buffer, static_cast<size_t>(n));
  }
  ::waitpid(pid, nullptr, 0);
  ::close(fd);
  Figures f;
  const size_t begin = seen.find(kBegin);
  const size_t end = seen.find(kEnd);
  if (begin == std::string::npos || end == std::string::npos || end < begin) return f;
  f.bytes = static_cast<long>(end - begin - std::strlen(kBegin));
  f.refreshes = std::atoi(seen.c_str() + end + std::strlen(kEnd));
  return f;
}

}  // namespace

int main() {
  std::printf("winning-ticket scan on FIVE69PB.LOT, 80 x 25 xterm-256color, bytes sent and refreshes\n");
  std::printf("  %-34s %22s %24s\n", "", "now", "refresh per winner");
  const struct {
    const char* name;
    Drawing drawing;
  } cases[] = {{"its newest drawing", Drawing::Newest},
               {"Highest Hit's top numbers", Drawing::TopOfHighestHit}};
  for (const auto& c : cases) {
    const Figures now = Measure(c.drawing, Drawer::Scan);
    const Figures old = Measure(c.drawing, Drawer::RefreshPerWinner);
    std::printf("  %-34s %10ld B %4d shows %12ld B %4d shows\n", c.name, now.bytes, now.refreshes, old.bytes,
                old.refreshes);
  }
  return 0;
}
