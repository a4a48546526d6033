// Esc goes back one step on every screen of the tracker and of the
// programs it starts, and nothing is written on the way out: each case
// walks to a screen, presses Esc (as often as it takes steps back to the
// menu), and the routine returns with the script spent and the stock files
// as they were.
#include <gtest/gtest.h>

#include <functional>

#include "stock/folio/folio_app.h"
#include "stock/halver/halver_app.h"
#include "stock/presets/presets_app.h"
#include "stock/quotefeed/quotefeed_app.h"
#include "stock/tickedit/tickedit_app.h"
#include "stock/tickex/stock_graph.h"
#include "stock/tickprint/tickprint_app.h"
#include "tests/stock/outside_fixture.h"
#include "tests/stock/tickex_fixture.h"

namespace stock::fixtures {
namespace {
namespace keys = kit::keys;

// Walks into the screens with scripted keys, leaves them by Esc and compares the stock files
// before and after. A case pairs a key list with the routine that reads it; Keys queues the list
// first, then the routine runs under RunsDry, which tells whether it asked for more keys than
// there were. Tracker screens are called directly, outside programs go through RunOutsideProgram,
// and the portfolio manager is checked for starting the tracker instead of handing back.
struct Case {
  const char* screen;
  std::vector<int> keys;  // the way there, then the Esc presses
  std::function<void(TickexFixture&)> run;
};

void Keys(kit::ScriptedInput& in, const std::vector<int>& keys) {
  for (const int key : keys) in.Key(key);
}

TEST(EscWalk, EveryScreenOfTheTrackerStepsBackWithNothingWritten) {
  const int E = keys::Esc, N = keys::Enter;
  // SetTradingDate takes more than the app, so it is wrapped to fit the signature the table's
  // other routines have.
  auto date = [](TickexFixture& f) {
    std::string unused, typed;
    SetTradingDate(f.app, unused, typed, 0);
  };
  // The number of Esc presses follows from how deep the screen lies. In Add the name needs one,
  // the entry kind two and the price fields three, as each press goes back one screen; the
  // confirmation reached straight from the prices leaves Add with a single press.
  const Case cases[] = {
      {"Add: the name", {E}, [](TickexFixture& f) { AddStock(f.app); }},
      {"Add: the entry kind", {'X', N, E, E}, [](TickexFixture& f) { AddStock(f.app); }},
      {"Add: the price fields", {'X', N, N, '1', E, E, E}, [](TickexFixture& f) { AddStock(f.app); }},
      {"Add: the confirmation", {'X', N, N, '9', N, '8', N, '9', N, N, E}, [](TickexFixture& f) { AddStock(f.app); }},
      {"Add: the index lengths, then the confirmation", {'X', N, N, '9', N, '8', N, '9', N, N, 'a', E, E},
       [](TickexFixture& f) { AddStock(f.app); }},
      {"Update: the loading method", {E}, [](TickexFixture& f) { DailyUpdate(f.app); }},
      {"Update: the stock list", {N, E}, [](TickexFixture& f) { DailyUpdate(f.app); }},
      {"Update: the date box", {N, N, 'a', E}, [](TickexFixture& f) { DailyUpdate(f.app); }},
      {"Update: the price fields", {N, N, 'a', 'k', E}, [](TickexFixture& f) { DailyUpdate(f.app); }},
      {"Delete: the stock list", {E}, [](TickexFixture& f) { DeleteStock(f.app); }},
      {"Delete: the confirmation", {N, E}, [](TickexFixture& f) { DeleteStock(f.app); }},
      {"Rename: the stock list", {E}, [](TickexFixture& f) { RenameStock(f.app); }},
      {"Rename: the new name", {N, 'a', E}, [](TickexFixture& f) { RenameStock(f.app); }},
      {"Recalculate: the stock list", {E}, [](TickexFixture& f) { RecalculateIndexes(f.app); }},
      {"Recalculate: Adjust or not", {N, 'a', E}, [](TickexFixture& f) { RecalculateIndexes(f.app); }},
      {"Indicators: the stock list", {E}, [](TickexFixture& f) { ChangeIndicators(f.app); }},
      {"Indicators: the lengths", {N, 'a', E}, [](TickexFixture& f) { ChangeIndicators(f.app); }},
      {"Graph: the stock list", {E}, [](TickexFixture& f) { StockGraph(f.app); }},
      {"Graph: the chart, then the list", {N, 'a', E, E}, [](TickexFixture& f) { StockGraph(f.app); }},
      {"Trading date", {E}, date},
  };
  for (const Case& c : cases) {
    // Each case gets a fixture of its own, so neither keys nor files carry over from the case
    // before.
    TickexFixture f;
    // The walks through a stock list press Enter to choose a stock, so the list needs one.
    f.Put("ACME", {10, 9.5f, 10, 100});
    f.app.tradingDate() = "04/01/93";
    // Taken after the stock is put in, so that only what the routine itself writes can make a
    // difference.
    const std::string before = f.Files();
    Keys(f.input(), c.keys);
    // Running dry means the routine still waited for a key after the last Esc, so the case has too
    // few presses or a screen ignored one.
    EXPECT_FALSE(f.RunsDry([&] { c.run(f); })) << c.screen << ": Esc did not leave\n" << f.Dump();
    // The opposite check: a key left over means the routine returned too early. Together the two
    // pin the exact number of presses.
    EXPECT_EQ(f.input().Remaining(), 0u) << c.screen;
    EXPECT_EQ(f.Files(), before) << c.screen;
  }
  // The menu: Esc is Quit.
  TickexFixture m;
  m.input().Key(keys::Esc);
  EXPECT_FALSE(m.RunsDry([&] { TrackerMenu(m.app); }));
}

TEST(EscWalk, EveryOutsideProgramHandsBackOnEscWithNothingWritten) {
  const int E = keys::Esc;
  struct Program {
    const char* name;
    void (*routine)(OutsideProgram&);
    std::vector<int> keys;
  } programs[] = {
      {"PRESETS", RunPresets, {E}},          {"tickprint", RunTickprint, {E}}, {"tickedit", RunTickedit, {E}},
      {"HALVER", RunHalver, {E}},            {"quotefeed", RunQuotefeed, {E}},
      {"tickedit", RunTickedit, {keys::Enter, 'a', E, E}},  // a stock's days, then the list
      {"tickedit", RunTickedit, {keys::Enter, 'a', keys::Enter, E, E, E}},  // a day's fields too
  };
  for (const Program& p : programs) {
    OutsideFixture f(p.name);
    PutStock("ACME", {10, 9.5f, 10, 100});
    const std::string before = f.Files();
    Keys(f.input(), p.keys);
    // Starts at the expected value, so a run that goes dry before the assignment is reported by
    // the RunsDry check alone.
    OutsideExit exit = OutsideExit::HandedBack;
    EXPECT_FALSE(f.RunsDry([&] { exit = RunOutsideProgram(f.app, p.routine); })) << p.name << "\n" << f.Dump();
    EXPECT_EQ(exit, OutsideExit::HandedBack) << p.name;
    EXPECT_EQ(f.input().Remaining(), 0u) << p.name;
    EXPECT_EQ(f.Files(), before) << p.name;
  }
}

TEST(EscWalk, FolioGoesBackToTheTrackerOnEsc) {
  testsupport::StockFixture f;
  StockHandover block;
  block.tradingDate = "07/04/93";
  FolioApp app{f.services, block};
  f.input().Key(keys::Esc);
  // Esc on this menu acts as Quit: the routine ends by starting tickex, so there is a start to
  // check rather than a return to a caller.
  EXPECT_EQ(RunFolio(app), FolioExit::StartedTracker);
  ASSERT_EQ(f.dos.starts.size(), 1u);
  EXPECT_EQ(f.dos.starts[0].name, "tickex");
}

}  // namespace
}  // namespace stock::fixtures
