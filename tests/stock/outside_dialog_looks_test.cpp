// The current button stands out in the dialogs of the tracker's outside
// programs, on sixteen colours, on eight and on a monochrome terminal, as
// tickex_dialog_focus_test.cpp checks the tracker's own boxes (the shared
// choice box, folio, quotefeed and tickedit have tests beside their screens).
#include <gtest/gtest.h>

#include <functional>

#include "stock/presets/presets_app.h"
#include "stock/tickprint/tickprint_app.h"
#include "tests/stock/outside_fixture.h"
#include "tests/stock/stock_test_util.h"
#include "tests/support/button_looks.h"

namespace stock::fixtures {
namespace {
namespace keys = kit::keys;

struct Case {
  const char* name;
  const char* program;
  std::function<void(OutsideFixture&)> run;  // queues the keys and runs the program
  std::vector<testsupport::ShownButton> buttons;
  int current;
  int plainColumn, plainLine;  // a cell of the dialog's plain text
};

void Keys(OutsideFixture& f, int key, int times) {
  for (int i = 0; i < times; ++i) f.input().Key(key);
}

TEST(OutsideDialogs, TheCurrentButtonOfEveryDialogStandsOutOnEveryDisplay) {
  // PRESETS: lines 4.. the colour entries, 24 the buttons (window interior
  // from line 3).
  const std::vector<testsupport::ShownButton> presetButtons = {{24, " Save "}, {24, " Defaults "}, {24, " Cancel "}};
  auto presets = [](int tabs, int rights) {
    return [=](OutsideFixture& f) {
      Keys(f, keys::Tab, tabs);
      Keys(f, keys::Right, rights);
      RunPresets(f.app);
    };
  };
  const Case cases[] = {
      {"PRESETS, Save", "PRESETS", presets(5, 0), presetButtons, 1, 2, 24},
      {"PRESETS, Cancel", "PRESETS", presets(5, 2), presetButtons, 3, 2, 24},
      // While a colour entry is current, no button looks like it.
      {"PRESETS, F0 against the buttons", "PRESETS", presets(0, 0),
       {{4, "F0 "}, {24, " Save "}, {24, " Defaults "}, {24, " Cancel "}}, 1, 2, 24},
      {"tickprint, Print", "tickprint", [](OutsideFixture& f) { RunOutsideProgram(f.app, RunTickprint); },
       {{16, "Print"}, {16, "Cancel"}}, 1, 8, 16},
      {"tickprint, Cancel", "tickprint",
       [](OutsideFixture& f) {
         f.input().Key(keys::Right);
         RunOutsideProgram(f.app, RunTickprint);
       },
       {{16, "Print"}, {16, "Cancel"}}, 2, 8, 16},
  };
  for (kit::ColourDepth depth : testsupport::kEveryDepth)
    for (const Case& c : cases) {
      OutsideFixture f(c.program);
      f.face.display.depth = depth;
      PutStock("ACME", {12, 10, 11.5f, 5000});
      ASSERT_TRUE(f.RunsDry([&] { c.run(f); })) << c.name;
      EXPECT_TRUE(testsupport::CurrentButtonStandsOut(f.face, c.buttons, c.current, f.AttrAt(c.plainColumn, c.plainLine)))
          << c.name << ", depth " << static_cast<int>(depth) << "\n" << f.Dump();
    }
}

}  // namespace
}  // namespace stock::fixtures
