// The current button stands out in every button box of the tracker and on
// its main menu, on sixteen colours, on eight and on a monochrome terminal
// (the boxes of the update module and the Adjust box have tests of their
// own beside their modules).
#include <gtest/gtest.h>

#include <functional>

#include "stock/tickex/stock_graph.h"
#include "tests/support/button_looks.h"
#include "tests/stock/tickex_fixture.h"

namespace stock::fixtures {
namespace {
namespace keys = kit::keys;

struct Case {
  const char* name;
  std::function<void(TickexFixture&)> run;  // queues the keys and runs the module
  std::string row;                          // the buttons' line from the first one on
  std::vector<std::string> captions;
  int current;
};

void Type(kit::ScriptedInput& in, std::initializer_list<const char*> fields) {
  for (const char* text : fields) in.Type(text).Key(keys::Enter);
}

// A module whose first box is the confirmation of the stock picked with
// Enter, `tabs` buttons on from Accept.
std::function<void(TickexFixture&)> Picked(void (*module)(TickexApp&), int tabs) {
  return [=](TickexFixture& f) {
    f.input().Key(keys::Enter);
    for (int i = 0; i < tabs; ++i) f.input().Key(keys::Tab);
    module(f.app);
  };
}

TEST(TickexDialogs, TheCurrentButtonOfEveryBoxStandsOutOnEveryDisplay) {
  const std::vector<std::string> confirm = {"Accept", "Cancel", "Retry"};
  const std::string confirmRow = "Accept  Cancel  Retry";
  auto date = [](TickexFixture& f) {
    std::string day, unused;
    SetTradingDate(f.app, day, unused, 0);
  };
  const Case cases[] = {
      {"trading date",
       [&](TickexFixture& f) {
         Type(f.input(), {"1", "5", "26"});
         date(f);
       },
       confirmRow, confirm, 1},
      {"trading date, Retry current",
       [&](TickexFixture& f) {
         Type(f.input(), {"1", "5", "26"});
         f.input().Key(keys::Tab).Key(keys::Tab);
         date(f);
       },
       confirmRow, confirm, 3},
      {"add a stock",
       [](TickexFixture& f) {
         f.input().Type("NEW").Key(keys::Enter).Key(keys::Enter);
         Type(f.input(), {"12", "10", "11.5", "5000"});
         AddStock(f.app);
       },
       confirmRow, confirm, 1},
      {"delete a stock", Picked(DeleteStock, 1), confirmRow, confirm, 2},
      {"rename a stock", Picked(RenameStock, 0), confirmRow, confirm, 1},
      {"graph a stock", Picked(StockGraph, 1), confirmRow, confirm, 2},
      {"recalculate a stock", Picked(RecalculateIndexes, 0), confirmRow, confirm, 1},
      {"indicator change, the stock", Picked(ChangeIndicators, 1), confirmRow, confirm, 2},
      {"indicator change, the lengths",
       [](TickexFixture& f) {
         f.input().Key(keys::Enter).Key('a');
         Type(f.input(), {"30", "5", "3"});
         ChangeIndicators(f.app);
       },
       confirmRow, confirm, 1},
      {"update, the day's prices",
       [](TickexFixture& f) {
         f.input().Key('m').Key(keys::Enter).Key('a').Key('k');
         Type(f.input(), {"10", "9.9", "10", "7"});
         f.input().Key(keys::Tab);
         DailyUpdate(f.app);
       },
       confirmRow, confirm, 2},
      {"main menu",
       [](TickexFixture& f) { TrackerMenu(f.app); },
       "  (A)DD A STOCK", {"  (A)DD A STOCK", "  (G)raph a Stock", "  (Q)uit"}, 1},
      {"main menu, moved",
       [](TickexFixture& f) {
         f.input().Key(keys::Right);
         TrackerMenu(f.app);
       },
       "  (A)dd a Stock", {"  (A)dd a Stock", "  (G)RAPH A STOCK", "  (Q)uit"}, 2},
  };
  for (kit::ColourDepth depth : testsupport::kEveryDepth)
    for (const Case& c : cases) {
      TickexFixture f;
      f.face.display.depth = depth;
      f.Put("ACME", {10, 9.5f, 10, 100});
      f.app.tradingDate() = "04/01/93";
      ASSERT_TRUE(f.RunsDry([&] { c.run(f); })) << c.name;
      EXPECT_TRUE(testsupport::CurrentCaptionStandsOut(f, c.row, c.captions, c.current))
          << c.name << ", depth " << static_cast<int>(depth);
    }
}

}  // namespace
}  // namespace stock::fixtures
