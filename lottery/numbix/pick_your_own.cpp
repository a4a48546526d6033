// Strategy E: the user's own numbers in front of the ranking, in one pass
// for the regular numbers and, with a power ball, a second for the power
// ball candidates.
#include "lottery/numbix/pick_your_own.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "lottery/screens/screen_routines.h"
#include "lottery/numbix/commands.h"
#include "lottery/analysis/ranking.h"
#include "lottery/analysis/tickets.h"
#include "lottery/numbix/screen_helpers.h"
#include "lottery/numbix/numbix_windows.h"

namespace lottery {
namespace {

namespace win = numbix_windows;

constexpr int kMaxPicks = 18;

// Where field n (from 1) sits: three to a row, the second block of nine one
// column further left.
std::pair<int, int> FieldPlace(int n) {
  const int i = n - 1;
  if (n <= 9) return {2 + 17 * (i % 3), 2 + 2 * (i / 3)};
  const int k = i - 9;
  return {1 + 17 * (k % 3), 8 + 2 * (k / 3)};
}

// The typed value, 0 when it holds no digits.
int FieldValue(const std::string& text) {
  int value = 0;
  bool any = false;
  for (char ch : text) {
    if (ch >= '0' && ch <= '9') {
      value = value * 10 + (ch - '0');
      any = true;
    }
  }
  return any ? value : 0;
}

// One entry pass; false when the user left it with Esc.
bool EntryPass(NumbixApp& app, int pass, std::vector<std::int16_t>& picks) {
  kit::WindowKit& kit = app.kit();
  const int wheelSize = std::clamp<int>(app.state.analysis.wheelSize, 0, kMaxPicks);
  const int highest = app.state.lottery.highestNumber;
  const std::string kind = pass == 1 ? "Lottery Drawing" : "POWER BALL";

  kit.ClearScreen(app.monochrome() ? 0x07 : 0x17);
  app.DrawBackground(0x38, 8, 3);
  app.OpenFramedWindow(15, 2, 69, 24, 0x34, 0x7C, "Enter U-Pick" + kind, 0x71);
  kit.PrintCentred(win::MainWindow, 15, 0, "Enter your " + kind + " numbers");
  kit.PrintAt(win::MainWindow, 7, 16, 0, "You may enter the numbers in any order");
  kit.PrintAt(win::MainWindow, 7, 17, 0, "that you choose.  To abort and not save");
  kit.PrintAt(win::MainWindow, 7, 18, 0, "your current entries press the Esc key.");

  std::array<std::string, kMaxPicks + 1> values;
  values.fill("  ");
  kit.BeginControls(win::MainWindow, wheelSize, 1);
  for (int n = 1; n <= wheelSize; ++n) {
    auto [column, row] = FieldPlace(n);
    kit.DefineField(n, column, row, PickFieldLabel(n), 0, kit::kFieldExitWhenFull, "1234567890",
                    &values[static_cast<size_t>(n)]);
  }
  kit.FocusField(1);

  picks.clear();
  int n = 1;
  // A field that took its second digit finished by itself; an Enter typed
  // out of habit right after lands on the next, empty field and is passed over.
  bool finishedByItself = false;
  while (n <= wheelSize) {
    kit::PollResult r = kit.PollEvent();
    const bool afterFinish = finishedByItself;
    finishedByItself = false;
    if (r.flag == 0) {
      if (r.key == kit::keys::Esc) {
        kit.EndControls();
        kit.CloseWindow(win::MainWindow, app.mainSave);
        picks.clear();
        return false;
      }
      continue;
    }
    if (r.item < 1 || r.item > wheelSize) continue;
    std::string& field = values[static_cast<size_t>(r.item)];
    if (afterFinish && field.find_first_not_of(' ') == std::string::npos) continue;
    finishedByItself = field.find(' ') == std::string::npos;
    // The message line sits on screen line 17, below the fields.
    kit.PrintScreen(25, 17, 0x71, std::string(39, ' '));
    const int v = FieldValue(field);
    if (v < 1 || v > highest) {
      kit.Beep();
      kit.PrintScreen(27, 17, 0x7C, "Number Selected Out of Range");
    } else if (std::find(picks.begin(), picks.end(), v) != picks.end()) {
      kit.Beep();
      kit.PrintScreen(27, 17, 0x7C, "Duplicate Number Selected");
    } else {
      picks.push_back(static_cast<std::int16_t>(v));
      ++n;
    }
    field = "  ";
    if (n <= wheelSize) kit.FocusField(n);
  }
  kit.EndControls();
  return true;
}

}  // namespace

void PickYourOwn(NumbixApp& app) {
  // The entry asks for wheelSize numbers: never more than the lottery has.
  const AnalysisContext& st = app.state;
  if (st.analysis.wheelSizeText == NoneMarker || !WheelFits(st.analysis.wheelSize, st.lottery.highestNumber)) {
    PlayHelpClip(app, "wheel");
    int cancel = 0;
    WheelSizeScreen(app, cancel);
    if (cancel == 1) return;
  }
  const int passes = app.state.lottery.hasPowerBall != 0 ? 2 : 1;
  std::vector<std::int16_t> picks;
  for (int pass = 1; pass <= passes; ++pass) {
    if (!EntryPass(app, pass, picks)) return;
    ApplyPickedNumbers(app.state, pass, picks);
    app.kit().ShowWindow(win::MainWindow);
  }
}

}  // namespace lottery
