// The current button's look stands out on every kind of display: whatever
// the colours a dialog gives its buttons and its window, the current one
// shows unlike the others and unlike the plain text, stays readable, and
// keeps off the window's ground where the buttons have one of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/test_face/test_face.h"
#include "kits/window_kit/control.h"
#include "kits/window_kit/keys.h"

namespace {

struct Display {
  const char* name;
  kit::LookRule rule;
};

const std::vector<Display>& Displays() {
  static const std::vector<Display> displays = {
      {"sixteen colours", {{}, kit::ColourDepth::Sixteen}},
      {"sixteen colours, bright backgrounds", {{false, true}, kit::ColourDepth::Sixteen}},
      {"eight colours", {{}, kit::ColourDepth::Eight}},
      {"a monochrome terminal", {{}, kit::ColourDepth::None}},
      {"the programs' monochrome setting", {{true, false}, kit::ColourDepth::Sixteen}},
  };
  return displays;
}

TEST(CurrentLook, StandsOutOnEveryDisplayForEveryPairOfColours) {
  for (const Display& d : Displays()) {
    const kit::LookRule& rule = d.rule;
    int failures = 0;
    for (int a = 0; a < 256 && failures < 5; ++a) {
      const auto attr = static_cast<std::uint8_t>(a);
      if (!rule.Readable(attr)) continue;  // buttons nobody can read are the caller's fault
      for (int w = 0; w < 256 && failures < 5; ++w) {
        const auto around = static_cast<std::uint8_t>(w);
        // The caller gave the same look for both (the swap), or a highlight
        // that is the window's own.
        for (std::uint8_t highlight : {attr, around}) {
          const std::uint8_t current = kit::CurrentLook(attr, highlight, around, rule);
          const bool ownGround = rule.Ground(attr) != rule.Ground(around);
          const bool ok = rule.Shown(current) != rule.Shown(attr) && rule.Shown(current) != rule.Shown(around) &&
                          rule.Readable(current) && (!ownGround || rule.Ground(current) != rule.Ground(around));
          if (!ok) {
            ++failures;
            ADD_FAILURE() << d.name << ": buttons " << a << ", window " << w << ", highlight " << int{highlight}
                          << " give " << int{current};
          }
        }
      }
    }
  }
}

// The displays a screen of the kit is shown on, as the test face plays them.
struct DisplayKind {
  const char* name;
  bool monochromeSetting;  // the analyser's own MONOCHROME
  kit::ColourDepth depth;
};

const std::vector<DisplayKind>& DisplayKinds() {
  static const std::vector<DisplayKind> kinds = {
      {"sixteen colours", false, kit::ColourDepth::Sixteen},
      {"eight colours", false, kit::ColourDepth::Eight},
      {"a monochrome terminal", false, kit::ColourDepth::None},
      {"the analyser's monochrome setting", true, kit::ColourDepth::Sixteen},
  };
  return kinds;
}

TEST(CurrentLook, TheKitChoosesItForTheDisplayItShowsOn) {
  // Grey-on-blue buttons with the same highlight in a window of blue on
  // cyan (the drawing form's Accept / Redo / Cancel): on sixteen colours the
  // current one is swapped to blue on grey. A monochrome screen shows grey,
  // like cyan, reversed, so the swap would look like the window's text
  // there, and the current one is bold instead.
  for (const DisplayKind& c : DisplayKinds()) {
    kit::TestFace face;
    face.display.depth = c.depth;
    face.kit.SetMonochromeMapping(c.monochromeSetting);
    kit::SaveBuffer save;
    face.kit.OpenWindow(20, 5, 50, 12, 1, 0x34, "", save, kit::WindowNumber{1});
    face.kit.BeginControls(kit::WindowNumber{1}, 2, 1);
    face.kit.DefineButton(1, 2, 2, 0, 0x17, 0, "Accept", 0x17);
    face.kit.DefineButton(2, 12, 2, 0, 0x17, 0, "Redo", 0x17);
    const kit::LookRule rule{face.kit.Monochrome() ? kit::DisplayOptions{true, false} : kit::DisplayOptions{},
                             c.depth};
    const std::uint8_t current = face.AttrAt(23, 8), other = face.AttrAt(33, 8);
    EXPECT_EQ(face.TextAt(23, 8, 6), "Accept") << face.Dump();
    EXPECT_NE(rule.Shown(current), rule.Shown(other)) << c.name;
    EXPECT_NE(rule.Shown(current), rule.Shown(0x34)) << c.name << ": the current one looks like the window's text";
  }
}

// Where the focus is, on every kind of display, in the colours the programs
// give: the open menu's title and its current entry (numbix's bar), the
// current entry of a pick list (one with a highlight of its own, one whose
// highlight is its normal look) and the current button of a swapped pair.
TEST(CurrentLook, TheFocusStandsOutOnEveryDisplay) {
  using kit::keys::Alt;
  for (const DisplayKind& k : DisplayKinds()) {
    kit::TestFace face;
    face.display.depth = k.depth;
    face.kit.SetMonochromeMapping(k.monochromeSetting);
    auto rule = [&] { return kit::LookRule{face.display.lastOptions, face.display.depth}; };
    auto shown = [&](int column, int line) { return rule().Shown(face.AttrAt(column, line)); };

    kit::SaveBuffer main;
    face.kit.OpenWindow(5, 5, 76, 11, 51, 0x5E, "Ballvane", main, kit::WindowNumber{1});
    face.kit.MenuBarCreate(kit::WindowNumber{1}, 2, {0x17, 0x1F, 0x1F, 0x17}, {"FILES   ", "TICKET     "});
    face.kit.MenuDefine(1, 3, 50, {0x70, 0x70, 0x70, 0x74}, {" LOAD", " ADD", " DELETE"});
    face.kit.MenuDefine(2, 1, 50, {0x70, 0x70, 0x70, 0x74}, {" ENTER DRAWING"});
    face.kit.MenuActivate();
    face.input.Keys({Alt('f'), kit::keys::Down});
    face.kit.MenuPoll();
    face.kit.MenuPoll();
    ASSERT_EQ(face.TextAt(7, 6, 3), "ADD") << face.Dump();
    EXPECT_NE(shown(6, 3), shown(15, 3)) << k.name << ": the open menu's title looks like the others";
    EXPECT_NE(shown(7, 6), shown(7, 5)) << k.name << ": the current entry looks like the one above";
    EXPECT_NE(shown(7, 6), shown(7, 7)) << k.name << ": the current entry looks like the one below";
    face.input.Keys({kit::keys::Esc, kit::keys::Esc});
    face.kit.MenuPoll();
    face.kit.MenuPoll();

    const std::vector<std::string> items = {"FIRST", "SECOND", "THIRD"};
    for (std::uint8_t highlight : {std::uint8_t{0x71}, std::uint8_t{0x17}}) {
      kit::SaveBuffer box;
      face.kit.OpenWindow(10, 12, 40, 20, 1, 0x17, "", box, kit::WindowNumber{2});
      face.kit.BeginControls(kit::WindowNumber{2}, 1, 1);
      face.kit.PickList(1, 2, 1, 12, 3, 0, 3, items, 0x17, highlight, 0x17, 1);
      ASSERT_EQ(face.TextAt(13, 14, 5), "FIRST") << face.Dump();
      EXPECT_NE(shown(13, 14), shown(13, 15)) << k.name << ", list highlight " << int{highlight};
      face.kit.CloseWindow(kit::WindowNumber{2}, box);
    }

    kit::SaveBuffer pair;
    face.kit.OpenWindow(20, 14, 50, 20, 1, 0x75, "", pair, kit::WindowNumber{3});
    face.kit.BeginControls(kit::WindowNumber{3}, 2, 1);
    face.kit.DefineButton(1, 2, 2, 0, 0x71, 0, "No", 0x71);
    face.kit.DefineButton(2, 12, 2, 0, 0x71, 0, "Yes", 0x71);
    ASSERT_EQ(face.TextAt(23, 17, 2), "No") << face.Dump();
    EXPECT_NE(shown(23, 17), shown(33, 17)) << k.name << ": the current button looks like the other";
    EXPECT_NE(shown(23, 17), rule().Shown(0x75))
        << k.name << ": the current button looks like the window's text";
  }
}

}  // namespace
