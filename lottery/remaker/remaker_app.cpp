// The converter's start, its file list and the hand-back to the analyser.
#include "lottery/remaker/remaker_app.h"

#include <algorithm>
#include <utility>

#include "kits/dos/dos_services.h"
#include "kits/window_kit/layout.h"
#include "lottery/common/settings_file.h"
#include "lottery/screens/screen_routines.h"
#include "lottery/remaker/remaker_windows.h"

namespace lottery {
namespace {

namespace win = remaker_windows;

namespace keys = kit::keys;

// The list fills window rows 1 to 11, between the heading on row 0 and the hints on rows 12 and
// 13; a larger value would run into them.
constexpr int kListLines = 11;
constexpr int kNewButton = 2;
constexpr int kBackButton = 3;

// `entry` counts from 0 into the entries FileList was given and has a meaning only with
// Kind::File.
struct ListChoice {
  enum class Kind { File, NewLottery, Back } kind = Kind::Back;
  std::size_t entry = 0;
};

// Only a to z change; Esc and other key numbers pass through, so one value serves both the letter
// and the Esc tests.
int UpperKey(int key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

// The result is exactly `width` characters: at width 12, a text of 15 keeps its first 9 and gains
// "...", while a shorter one is padded with blanks. `width` must be at least 3, or the unsigned
// subtraction wraps round.
std::string Fitted(std::string text, std::size_t width) {
  if (text.size() > width) text = text.substr(0, width - 3) + "...";
  text.resize(width, ' ');
  return text;
}

// The main screen: the title, the list of lottery files, what to do.
ListChoice FileList(RemakerApp& app, const std::vector<LotteryEntry>& entries, int current) {
  kit::WindowKit& kit = app.kit();
  kit.MouseHide();
  kit.CloseAllWindows();
  kit.ClearScreen(0x07);
  app.DrawBackground(0x78, 8, 7);
  app.OpenFramedWindow(14, 2, 67, 4, 54, 0x74, "", 0x71);
  kit.PrintCentred(win::MainWindow, 0, 0x71, "LOTTERY FILE CONVERSION AND DRAWING IMPORT");
  // The title and the list are both printed to as MainWindow, so the title's window is released
  // before the list's is opened.
  kit.ReleaseWindow(win::MainWindow);

  app.OpenFramedWindow(3, 6, 78, 23, 53, 0x74, "LOTTERY FILES", 0x47);
  kit.PrintAt(win::MainWindow, 1, 0, 0x71, Fitted(" NAME         STATE      WHAT IT HOLDS", 72));
  kit.PrintAt(win::MainWindow, 1, 12, 0x71, "Enter on a file: convert an older one, or import drawings into a current");
  kit.PrintAt(win::MainWindow, 1, 13, 0x71, "one from a results file (.csv) in this folder or in the folder ../import.");
  std::vector<std::string> lines;
  for (const LotteryEntry& e : entries) lines.push_back(EntryLine(e));
  // Controls 1 (the list), kNewButton and kBackButton, in that order.
  kit::Layout(kit, win::MainWindow)
      .At(1, 1)
      .PickList(72, kListLines, current, std::move(lines), 0x17, 0x71, 0x17, 1)
      .At(14, 15)
      .Button(" New Lottery ", 0x17, 0x71)
      .At(38, 15)
      .Button(" Back to Ballvane ", 0x17, 0x71)
      .Define(1);
  ShowPointer(app);

  ListChoice choice;
  for (;;) {
    const kit::PollResult r = kit.PollEvent();
    const int key = UpperKey(r.key);
    // A nonzero flag marks a control's answer, and for the list `key` is then the row counted from
    // 1. The range test also means that an empty list can never yield an index.
    if (r.flag != 0 && r.item == 1 && r.key >= 1 && r.key <= static_cast<int>(entries.size())) {
      choice = {ListChoice::Kind::File, static_cast<std::size_t>(r.key - 1)};
      break;
    }
    // Letters count only with flag 0, since a control's answer carries a number in `key` that
    // could equal a letter's code.
    if ((r.flag != 0 && r.item == kNewButton) || (r.flag == 0 && key == 'N')) {
      choice.kind = ListChoice::Kind::NewLottery;
      break;
    }
    // Leaving needs no assignment, as `choice` still holds Back from its initialiser.
    if ((r.flag != 0 && r.item == kBackButton) || (r.flag == 0 && (key == keys::Esc || key == 'B'))) break;
  }
  kit.MouseHide();
  kit.EndControls();
  kit.CloseAllWindows();
  return choice;
}

// The entry (from 1) the list starts on: the file last acted on, or where it
// stood when it is gone.
int EntryToStartOn(const std::vector<LotteryEntry>& entries, const std::string& actedOn, std::size_t actedAt) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].fileName == actedOn) return static_cast<int>(i) + 1;
  // If the fifth of five files is gone, `actedAt` 4 is cut to 3 and the list starts on entry 4,
  // now the last. An empty list gives 1.
  return static_cast<int>(std::min(actedAt, entries.empty() ? 0 : entries.size() - 1)) + 1;
}

}  // namespace

const char* KindWord(LotteryFileKind kind) {
  switch (kind) {
    case LotteryFileKind::Current: return "current";
    case LotteryFileKind::Older: return "older";
    case LotteryFileKind::Unreadable: return "unreadable";
  }
  // Reached only by a value outside the enumerators; without a default case, compilers can warn
  // when a new kind is not handled above.
  return "";
}

std::vector<LotteryEntry> FindLotteries(dos::DosServices& dos) {
  std::vector<LotteryEntry> entries;
  for (const dos::FoundFile& found : dos.FindFiles("*.lot", dos::kAttrDirectory))
    entries.push_back({found.name, CheckLotteryFileAt(found.name)});
  return entries;
}

// The widths add up to the list's 72: 1 + 12 + 1 + 10 + 1 + 47. They put the columns at 1, 14 and
// 25, where FileList's heading has its words, so change both together.
std::string EntryLine(const LotteryEntry& entry) {
  return " " + Fitted(FittedLotteryName(ListedLotteryName(entry.fileName), 12), 12) + " " +
         Fitted(KindWord(entry.check.kind), 10) + " " + Fitted(entry.check.reason, 47);
}

void ShowPointer(RemakerApp& app) {
  if (!app.mousePresent()) return;
  kit::WindowKit& kit = app.kit();
  kit.MouseShow();
  kit.LimitMouseToControls();
}

RemakerExit RunRemaker(RemakerApp& app) {
  if (app.startedAlone) {
    // No analyser handed over its findings: ask the mouse and the settings file.
    app.handover.mousePresent = static_cast<std::int16_t>(app.kit().MouseReset());
    // A damaged settings file gives colour, as the analyser takes it.
    std::string problem;
    app.handover.monochrome = LoadSettings(SettingsFileName, problem).monochrome;
  }
  StartLotteryKit(app);
  // After an action the list comes back on the file acted on.
  std::string actedOn;
  std::size_t actedAt = 0;
  for (bool leaving = false; !leaving;) {
    // Read afresh on each round, because an action may have added or changed files. An index from
    // the round before may no longer fit, which is why the file's name is remembered too.
    const std::vector<LotteryEntry> entries = FindLotteries(app.services.dos);
    const ListChoice choice = FileList(app, entries, EntryToStartOn(entries, actedOn, actedAt));
    switch (choice.kind) {
      case ListChoice::Kind::File:
        actedOn = entries[choice.entry].fileName;
        actedAt = choice.entry;
        FileAction(app, entries[choice.entry]);
        break;
      case ListChoice::Kind::NewLottery:
        // The name comes back once the lottery is built, even if the import is then given up, so
        // the list still lands on the new file. When none was built, the earlier file stays
        // remembered.
        if (std::string made = NewLotteryAndImport(app); !made.empty()) actedOn = made;
        break;
      case ListChoice::Kind::Back: leaving = true; break;
    }
  }
  kit::WindowKit& kit = app.kit();
  kit.CloseAllWindows();
  if (app.startedAlone) {
    kit.ClearScreen(0x07);
    return RemakerExit::Ended;
  }
  // Only StartFailed makes main return 1; a start from a shell has already returned Ended above.
  return StartAnalyser(app, app.handover) ? RemakerExit::StartedNumbix : RemakerExit::StartFailed;
}

}  // namespace lottery
