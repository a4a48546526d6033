// Esc goes back one step on every screen of the analyser and of the
// programs it starts, with nothing written: each case walks to a screen,
// presses Esc as often as it takes to get back to the main screen, and the
// routine returns with the script spent and the working folder as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "lottery/analysis/ranking.h"
#include "lottery/common/settings_file.h"
#include "lottery/numbix/commands.h"
#include "lottery/numbix/pick_your_own.h"
#include "tests/lottery/analysis_fixture.h"
#include "tests/lottery/numbix_fixture.h"

namespace lottery {
namespace {

namespace keys = kit::keys;
namespace fs = std::filesystem;
using testsupport::NumbixFixture;

// Every file of the working folder with its bytes.
std::map<std::string, std::string> Folder(const NumbixFixture& f) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(f.dir.Path()))
    if (e.is_regular_file()) files[fs::relative(e.path(), f.dir.Path()).string()] = f.dir.Read(fs::relative(e.path(), f.dir.Path()).string());
  return files;
}

// A loaded 6-of-49 lottery, ranked, a wheel of twelve, its file on disk.
void Prepare(NumbixFixture& f) {
  ASSERT_TRUE(WriteDefaultSettingsFile("RANDOMNO.DAT"));
  NumbixState made = fixtures::MakeLottery(49, 6, false, 6, {{3, 9, 14, 22, 31, 40}, {2, 8, 17, 25, 34, 43}});
  f.app.state.lottery = made.lottery;
  f.app.state.lottery.fileName = PadName("TEST.LOT");
  f.dir.Write("TEST.LOT", FormatLotteryFile(f.app.state.lottery));
  f.app.state.analysis.wheelSize = 12;
  f.app.state.analysis.wheelSizeText = " 12 numbers  ";
  RankNumbers(f.app.state, RankMode::HighestHit);
}

TEST(EscWalk, EveryScreenOfTheAnalyserStepsBackWithNothingWritten) {
  const int E = keys::Esc, N = keys::Enter;
  auto cancel = [](void (*routine)(NumbixApp&, int&)) {
    return [=](NumbixApp& app) {
      int c = 0;
      routine(app, c);
    };
  };
  struct Case {
    const char* screen;
    std::vector<int> keys;
    std::function<void(NumbixApp&)> run;
  } cases[] = {
      {"FILES > LOAD", {E}, cancel(SelectLotteryFile)},
      {"FILES > EDIT", {E}, [](NumbixApp& app) {
         int first = 0;
         EditHistory(app, first);
       }},
      {"FILES > EDIT, a line's buttons", {N, E, E}, [](NumbixApp& app) {
         int first = 0;
         EditHistory(app, first);
       }},
      {"TICKET > ENTER DRAWING, the date", {E}, WinningTicketScan},
      {"TICKET > PRINT TICKETS", {E}, PrintTickets},
      {"PRINT > DRAWING HISTORY", {E}, PrintHistory},
      {"PRINT > NUMBER POPULARITY, screen or printer", {E}, PopularityReport},
      {"PRINT > NUMBER POPULARITY, on the screen", {N, E}, PopularityReport},
      {"PRINT > SYNAPTOR HISTORY", {E}, PrintScanHistory},
      {"STRATEGY > WHEEL SIZE", {E}, cancel(WheelSizeScreen)},
      {"STRATEGY > SELECTION STRATEGY", {E}, cancel(StrategyScreen)},
      {"STRATEGY > SELECTION STRATEGY, own picks", {E}, PickYourOwn},
  };
  for (const Case& c : cases) {
    NumbixFixture f;
    Prepare(f);
    const auto before = Folder(f);
    for (const int key : c.keys) f.input().Key(key);
    EXPECT_FALSE(f.RunsDry([&] { c.run(f.app); })) << c.screen << ": Esc did not leave\n" << f.Dump();
    EXPECT_EQ(f.input().Remaining(), 0u) << c.screen;
    EXPECT_EQ(Folder(f), before) << c.screen;
    EXPECT_TRUE(f.printer.jobs.empty()) << c.screen;
  }
  // The main screen: Esc leaves the analyser.
  NumbixFixture m;
  m.input().Key(keys::Esc);
  EXPECT_EQ(RunNumbix(m.app), NumbixExit::Escape);
}

}  // namespace
}  // namespace lottery
